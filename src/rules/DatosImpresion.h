#pragma once
// The records every printed document is filled from (company, other party,
// header, lines, footer, receipt), the readers of the company, customer and
// supplier blocks, and the header and footer of a document with its totals
// box. The print processes put the record fields into the page's labels by
// name.
#include <QString>
#include <array>

#include "platform/report/Salida.h"

namespace vkt {

// The kind of a document, by the number the print processes take: 1
// quotation, 2 customer order, 3 sales delivery note, 4 sales invoice,
// 5 purchase order, 7 till ticket, 8 commercial invoice.
enum ClaseDocumento : int {
    tdPresupuesto = 1,
    tdPedido = 2,
    tdAlbaran = 3,
    tdFactura = 4,
    tdPedidoProveedor = 5,
    tdTique = 7,
    tdFacturaComercial = 8
};

// The header file and the line file of a kind, and whether the kind is keyed
// by series; all 0 for a kind that is not one of the above.
struct FicherosDocumento {
    int Cabecera = 0, Lineas = 0;
    bool ConSerie = false;
};
FicherosDocumento FicherosDe(int Tipo);

struct TDatosEmpresa {
    QString NifEmpresa, NifEmpresaConTitulo, NombreFiscalEmpresa, NombreComercialEmpresa, DireccionEmpresa,
        PoblacionEmpresa;
    int PostalEmpresa = 0;
    QString Pos_Pob_ProEmpresa, Pos_PobEmpresa, ProvinciaEmpresa, PaisEmpresa, TelefonoEmpresa,
        TelefonoEmpresaConTitulo, FaxEmpresa, FaxEmpresaConTitulo, MailEmpresa, MailEmpresaConTitulo, WebEmpresa,
        WebEmpresaConTitulo, RegistroEmpresa, Libramiento, LineaPieDirEmpresa, EANVendedor, EANEmisordeFactura;
};

struct TDatosCliente {
    QString NifCliente;
    int CodCliente = 0;
    QString CtaContableCliente, NombreFiscalCliente, NombreComercialCliente, DireccionCliente;
    int PostalCliente = 0;
    QString PoblacionCliente, ProvinciaCliente, TelefonoCliente, FaxCliente, DireccionEnvioFactura;
    int PostalEnvioFactura = 0;
    QString PoblacionEnvioFactura, ProvinciaEnvioFactura;
    int Obra = 0;
    QString DesObra, Referencia;
    int Representante = 0;
    QString NomRepresentante, NProveedor;
    QString MemoCompletoCliente, MemoCompletoCliente_CIF, MemoCompletoCliente_TEL, MemoCompletoCliente_CIF_TEL,
        MemoSoloDireccion, MemoSoloDireccion_CIF, MemoCompletoEnvio, MemoSoloDireccionEnvio;
    QString EANCliente, EANComprador, EANReceptorMercancia, EANReceptorFactura, EANEmisorPago;
    bool SiPlataformaEDI = false;
    int Centro = 0;
    QString NombreCentro, DireccionCentro;
    int PostalCentro = 0;
    QString PoblacionCentro, ProvinciaCentro, TelefonoCentro, FaxCentro;
    QString Personacontacto, EmailCliente;
    int FPagoCodigo = 0;
    QString FPagoDescripcion;
    std::array<QString, 10> CentrosAdministrativos;  // [1..9] by the centre's role
};

struct TDatosDocumento {
    bool SiDatosSuPedido = false;
    int Fecha = 0, Hora = 0, Tienda = 0, AnoDocumento = 0;
    QString SerieDocumento;
    int CodigoDocumento = 0;
    QString TxtDocumento1, TxtDocumento2, TxtDocumento3, TxtDocumento4, TxtDocumento5, TxtDocumento6,
        TxtDocumento7, TxtDocumento8;
    int LineasDocumento = 0;
    bool Proforma = false, NumProforma = false, ImpCabSerie = true;
    int FEntregaPrevista = 0, HEntregaPrevista = 0, FEntregaReal = 0, HEntregaReal = 0;
    QString F_H_Prevista, F_H_Real, Titulo, SuPedido;
    int TipoSerie = 0;
    bool CriterioCaja = false;
    QString SuPedidoFecha;
    int CodRepresentante = 0;
    QString NomRepresentante;
    QString TxtAlbFactura1, TxtAlbFactura2, TxtAlbFactura3, TxtAlbFactura4, TxtAlbFactura5, TxtAlbFactura6;
    QString TextoEntregado, TextoRemitido;
    bool HayDtoDetalle = false;
    int DocumentoEmitirTIcket = 0;
    bool SujetoPasivo = false;
};

struct TDatosDetalle {
    int Articulo = 0;
    QString CodBarras, RefProveedor, Descripcion;
    double Precio = 0, Cantidad = 0, Descuento = 0, Iva = 0, Recargo = 0, Importe = 0;
    QString Medida;
    double PreConIVA = 0, ImporteConIVA = 0;
    QString RutaFoto, NAlbaran, NAlbaranAno;
    int FechaAlb = 0;
    double ImporteBruto = 0;
    QString Lote;
    int FechaCaducidad = 0;
};

struct RDesgloseIVA {
    double Base = 0, PorIva = 0, CuoIva = 0, PorRec = 0, CuoRec = 0;
};
// The VAT rows [1..4]: every VAT group of a document reaches its print.
constexpr int MaxFilasIVA = 4;
using TTablaDesglose = std::array<RDesgloseIVA, MaxFilasIVA + 1>;

struct TDatosPie {
    double Suma = 0, PorDescuento = 0, ImpDescuento = 0, ImpDtoDetalle = 0, ImporteBruto = 0, TotalIva = 0,
           TotalRecargo = 0, BaseImponibleTotal = 0;
    int NumIvas = 0;
    TTablaDesglose TablaIva{};
    bool SiRetencion = false;
    double PorRetencion = 0, BaseRetencion = 0, CuotaRetencion = 0, Total = 0;
    int FPagoCodigo = 0;
    QString FPagoDescripcion, CadenaVto, CadenaVtoSinEuro;
    int NVtos = 0;
    std::array<int, 11> FechaVto{};
    std::array<QString, 11> FechaVtoCorto;
    std::array<double, 11> ImpVto{};
    std::array<QString, 11> ConceptoVto;
    int ImpCCC = 0;
    QString Banco_CCC, CCC, BIC, CCCAsteriscos, CCCFormatoAsteriscos, Entidad, NombreEntidad, Sucursal,
        NombreSucursal, DC, DCAsteriscos, CuentaBancaria;
    QString Observaciones, ObsFijas;
    double Ecotasa = 0, Portes = 0, Sumacomercial = 0;
    int CodBanFacComercial = 0;
    QString DesBanFacComercial, IBANFacComercial, BICFacComercial;
    std::array<QString, 13> TxtTotales;
    std::array<double, 13> ImpTotales{};
    int NTotales = 0;
    double PorDtotarjeta = 0, ImpDtoTarjeta = 0, Entregado = 0, Cambio = 0;
    int Vendedor = 0;
    QString NombreVendedor;
};

struct TDatosRecibo {
    QString NumeroReciboCompleto;
    double Importe = 0;
    int FechaExpedicion = 0, FechaVencimiento = 0;
    QString CCC, Entidad, NombreEntidad, Sucursal, NombreSucursal, DC, CuentaBancaria, NifCliente;
    int CodCliente = 0;
    QString CtaContableCliente, NombreFiscalCliente, NombreComercialCliente, DireccionCliente;
    int PostalCliente = 0;
    QString PoblacionCliente, ProvinciaCliente, TelefonoCliente, FaxCliente;
};

// The company block: the print-model record's letterhead with print models
// by series, the company parameters otherwise.
void LeerDatosEmpresa(TDatosEmpresa& Empresa);
// The customer block of a sales document (Tienda for till tickets, Serie for
// the kinds keyed by series). The administrative centres are cleared first,
// so a customer never prints those of the one read before.
void LeerDatosCliente(int TipoDocumento, int Tienda, int Ano, const QString& Serie, int Codigo,
                      TDatosCliente& Cliente);
// The supplier of purchase order (Ano, Codigo), in the customer-block record.
void LeerDatosProveedor(int Ano, int Codigo, TDatosCliente& Cliente);
// A customer receipt: its invoice (Ano, Serie, Factura) and number Recibo.
void LeerDatosRecibo(int Ano, const QString& Serie, int Factura, int Recibo, TDatosRecibo& DatosRecibo,
                     TDatosDocumento& Documento);
void LimpiarDatosDetalle(TDatosDetalle& Detalle);
// Header and customer block of a delivery-route note.
void LeerDatosClienteNotaEntrega(int Fecha, int Ano, int Codigo, int CodigoCliente, TDatosCliente& Cliente,
                                 TDatosDocumento& Documento);

// ---- the blocks on the page being printed (ServiciosReglas().OperacionModelo) ----

// Letterhead, logo and background. Partes: the two background options of
// the model's layout.
struct OpcionesFondo {
    bool Fondo1 = false;  // background when not printing to the printer
    bool Fondo2 = false;  // background always
};
void AsignarEtiquetasEmpresa(const OpcionesFondo& Partes, int TipoDocumento, report::Salida Salida, const TDatosEmpresa& Empresa,
                             const TDatosDocumento& Documento);
void AsignarEtiquetasCliente(const TDatosCliente& Cliente);
void AsignarEtiquetasProveedor(const TDatosCliente& Cliente);

// Header and footer of a document. Documento.SiDatosSuPedido is an input.
// Up to four VAT rows, one per VAT group with a base.
void DatosImpresionDocumento(int TipoDocumento, int Tienda, int Ano, const QString& Serie, int Codigo,
                             int CaracteresDescripcion, TDatosDocumento& Documento, TDatosPie& Pie);
// Appends the lines of the totals box ("Suma", "Descuento 10%", "I.V.A. 21%",
// "R.E. 5,2%", "Total") after the NTotales lines already in Pie.
void TextosTotales(TDatosPie& Pie, bool SinIVA);

}  // namespace vkt
