#pragma once
// The arithmetic of a works certification (data files 96 and 97) and the
// sales invoice it produces: a line's amounts, the header's totals to date
// and of the period, the amount certified before, and the invoice (data
// files 19 and 20) rebuilt with its receipts, billing only what changed since
// the previous certification.
#include <QString>
#include <array>

namespace vkt {

// One certification line: units and price to date in, amounts out.
struct LineaCertificacion {
    double Unidades = 0;     // CAN
    double PrecioBruto = 0;  // PREBRU
    double Descuento = 0;    // PORDTO
    double PrecioNeto = 0;   // PRENET
    double ImporteBruto = 0; // IMPBRU
    double ImporteDescuento = 0;  // IMPDTO
    double Importe = 0;      // TOT
};
void CalcularLineaCertificacion(LineaCertificacion& Linea);

// What the header's totals are worked from.
struct DatosCertificacion {
    double ImporteBruto = 0;      // sum of the lines' IMPBRU
    double DescuentoLineas = 0;   // sum of the lines' IMPDTO
    double PorDescuento = 0;      // the customer discount PORDTO
    double CertificadoAnterior = 0;  // CERANT
    int TipoRetencion = 0;        // APLRET: 1 before the base, 2 after it
    double PorRetencion = 0;      // PORRET
    double PorIVA = 0, PorRecargo = 0;  // the rates of the certification's VAT type at its date
    int RegimenFiscal = 0;        // 0/1 VAT, 2 VAT and surcharge, 3 exempt
};
struct TotalesCertificacion {
    double ImporteBruto = 0, DescuentoLineas = 0, DescuentoCliente = 0;  // IMPBRU, DTOART, DTOCLI
    double TotalCertificado = 0;  // TOTCER, to date
    double ImporteNeto = 0;       // IMPNET, the period
    double Base = 0, PorIVA = 0, CuotaIVA = 0, PorRecargo = 0, CuotaRecargo = 0;  // group 1
    double TotalIVA = 0, TotalRecargo = 0, BaseRetencion = 0, CuotaRetencion = 0, Total = 0;
};
TotalesCertificacion CalcularTotalesCertificacion(const DatosCertificacion& Datos);

// The sum of IMPNET of the certifications of Obra numbered below Codigo.
double CertificadoAnterior(int Obra, int Codigo);

// The text of a type-1 retention line: "15% DE RETENCION".
QString TextoRetencion(double Porcentaje);

// Removes invoice (Ano, Serie, Numero): a posted one stays marked BOR "*", any
// other goes with its lines; its receipts go in both cases. Nothing for a
// missing invoice. Inside the caller's transaction.
void BorrarFacturaCertificacion(int Ano, const QString& Serie, int Numero);

// The outcome of writing a certification's invoice.
struct FacturaGenerada {
    int Numero = 0;           // the number used
    bool Renumerada = false;  // the number given was taken by another invoice
    int TipoIVARechazado = 0; // a fifth VAT type: nothing was written
};

// Writes the invoice of certification (Obra, Codigo) under (Ano, Serie,
// Numero), from the stored certification and its lines: its own posted
// predecessor of that number (BOR "*", the same OBR and CERTI) lends its
// accounting link and the new invoice is marked MOD "*" for the posting run;
// a number taken by another invoice moves to the next free one. Its totals, its receipts and the certification's
// link (ANO, SER, FAC) follow. RegimenFiscal is the customer's. ErrorBD on a
// database failure; the caller holds the transaction.
FacturaGenerada GenerarFacturaCertificacion(int Obra, int Codigo, int Ano, const QString& Serie, int Numero,
                                            int RegimenFiscal);

// The totals of invoice (Ano, Serie, Numero) from its lines, written into its
// header; the refused fifth VAT type (0 when none).
int CalcularTotalesFacturaCertificacion(int Ano, const QString& Serie, int Numero, int RegimenFiscal);

}  // namespace vkt
