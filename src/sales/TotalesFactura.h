#pragma once
// The totals block of a sales document: gross amount, discounts, net amount,
// eco-tax, up to four VAT groups with their surcharges, withholding and the
// total, worked out from the lines held in memory and the header values.
//
// Amounts are rounded with RedondearImporte (the currency's precision); the
// bases of the groups are accumulated at four decimals.
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vkt {

namespace db {
class TDataSet;
class TTablaMemoria;
}

constexpr int MaxGruposIVA = 4;

// The fields of one line the totals read.
struct LineaTotales {
    double ImporteBruto = 0;     // IMPBRU
    double ImporteDescuento = 0; // IMPDTO
    double Ecotasa = 0;          // ECOTAS
    int TipoIVA = 0;             // IVA
};

// The header values and settings the totals depend on.
struct DatosTotales {
    double DescuentoCliente = 0;  // PORDTO, percent
    int Fecha = 0;                // yyyymmdd, for the rates
    int RegimenFiscal = 0;        // the customer's REGFIS: 0/1 VAT, 2 VAT and surcharge, 3 none
    int TipoFactura = 0;          // TIPFAC of the series: 6 carries no quotas
    bool SerieConIVA = true;      // IVA of the series ("Aplicar I.V.A.")
    bool SiEcotasa = false;
    int TipoEcotasa = 1;          // 2: the eco-tax enters the bases
    bool SiTransporte = false;
    int TipoPortes = 0;           // TIPPOR: 2 freight as a line of its own VAT type
    double ImportePortes = 0;     // IMPPOR
    int IVAPortes = 0;            // IVAPOR
    int TipoRetencion = 0;        // TIPRET: 0 none, 2 keeps the typed base
    double PorcentajeRetencion = 0;  // PORRET
    double BaseRetencion = 0;        // BASRET (typed, for type 2)
    // Invoices put the groups in descending order of their VAT rate; the other
    // sales documents (quotations, orders, delivery notes) in descending order
    // of their base, groups of base 0 after the positive ones.
    bool GruposPorBase = false;
    // Without VAT (a series that charges none, or regime 3) the bases are
    // merged into the first group; with this set, each VAT group keeps its
    // base and only its rates and amounts are 0 (contract delivery notes).
    bool BasesPorGrupoSinIVA = false;
};

struct GrupoIVA {
    int TipoIVA = 0;
    double Base = 0;
    double PorcentajeIVA = 0;
    double CuotaIVA = 0;
    double PorcentajeRecargo = 0;
    double CuotaRecargo = 0;
};

struct TotalesFactura {
    double ImporteBruto = 0, DescuentoLineas = 0, DescuentoCte = 0, ImporteNeto = 0, TotalEcotasa = 0;
    std::array<GrupoIVA, MaxGruposIVA> Grupos{};
    double BaseImponibleTotal = 0, TotalIVA = 0, TotalRecargo = 0;
    double BaseRetencion = 0, PorcentajeRetencion = 0, CuotaRetencion = 0;
    double TotalFactura = 0, TotalPortes = 0, ImportePortes = 0;
    // A document can carry four VAT types at most: a fifth one is refused
    // (its base is in no group and in no total) and named here.
    int TipoIVARechazado = 0;
    QString Mensaje;
    bool Correcto() const { return TipoIVARechazado == 0; }
};

// The VAT and surcharge percentages of a VAT type at a date.
using TasasIVA = std::function<void(int TipoIVA, int Fecha, double& PorIVA, double& PorRecargo)>;

// The totals of the lines. Without Tasas the rates come from the VAT types of
// the company (IVAFecha). A regime outside 0 to 3 is ordinary VAT.
TotalesFactura CalcularTotales(const std::vector<LineaTotales>& Lineas, const DatosTotales& Datos,
                               const TasasIVA& Tasas = {});

// The lines of a lines data set (fields IMPBRU, IMPDTO, IVA and, when it has
// it, ECOTAS), every row in order; the current row is kept. A data set being
// edited gives ErrorBD: its changes are posted or cancelled first.
std::vector<LineaTotales> LineasTotales(db::TDataSet& Lineas);

// The totals of a form's lines table kept as its rows change: a line stored
// or removed updates them from that line alone, and the table is read in
// full only when first seen (a document loaded into it). The result is the
// one CalcularTotales gives on LineasTotales of the table, to the cent; a
// change of the customer discount or of the eco-tax setting works again from
// the lines kept, without reading the table, and so does a change of the
// cursor's order (the groups are made in the order of their first line). A
// cursor filtered or in a range is read in full each time.
class TTotalesLineas {
public:
    TTotalesLineas();
    ~TTotalesLineas();
    TTotalesLineas(const TTotalesLineas&) = delete;
    TTotalesLineas& operator=(const TTotalesLineas&) = delete;

    TotalesFactura Calcular(db::TTablaMemoria& Lineas, const DatosTotales& Datos, const TasasIVA& Tasas = {});

    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};

// The message of a refused fifth VAT type.
QString MensajeQuintoTipoIVA(int TipoIVA);

// The header fields of the totals by their codes (IMPBRU, DTOART, DTOCLI,
// IMPNET, TOTECO, BIVA1..4, PIVA1..4, CIVA1..4, PREC1..4, CREC1..4, TOTBAS,
// TOTIVA, TOTREC, BASRET, PORRET, CUORET, TOT, IMPPOR).
QVariantMap CamposTotales(const TotalesFactura& Totales);

// Whether every VAT group with a base and a rate has a rate (and a surcharge
// of 0 or the matching one) that some VAT type has in force at Fecha, reading
// the VAT types of data file 4.
bool ComprobarIVAFecha(const TotalesFactura& Totales, int Fecha);

}  // namespace vkt
