#pragma once
// What the delivery-note and the invoice print units both keep of the
// document being printed: its key and date, the letterhead, the customer as
// written on the document, the totals with their VAT groups, payment, works,
// representative, the page counters, the print row being written, the report
// and page open in the print-model project, and the print-data records the
// layouts built on the rules' print data fill and read.
//
// Each unit owns one such state for the life of the process; every print
// overwrites it and the values stay in place until the next reset.
#include <QString>

#include "rules/DatosImpresion.h"

namespace vkt {

struct TEstadoImpresionComun {
    bool ImprimirCabecera = true;  // print the company letterhead
    int NumeroPagina = 0;          // page being filled (paging layouts)
    int TotalPaginas = 0;          // pages of the document (paging layouts)
    int LineasDocumento = 0;       // printed lines, counted by the header loading
    int LineaPagina = 0;           // print row on the current page (paging layouts)

    int AnoDocumento = 0;
    QString SerieDocumento;
    int CodigoDocumento = 0;
    int FechaDocumento = 0;

    // Letterhead.
    QString NifEmpresa, NombreEmpresa, DireccionEmpresa, Pos_PobEmpresa, ProvinciaEmpresa, TelefonoEmpresa,
        FaxEmpresa, RegistroEmpresa, MailEmpresa, WebEmpresa;

    // Customer, as written on the document (and its record's phone and
    // supplier number).
    int CodCliente = 0;
    QString CtaContableCliente;
    QString NombreCliente, DireccionCliente, Direccion2Cliente, PoblacionCliente, ProvinciaCliente;
    int PostalCliente = 0;
    QString NifCliente, TelefonoCliente, NProveedor;

    // Totals.
    double Suma = 0;
    double ImporteBruto = 0, ImpDtoDetalle = 0, ImpDescuento = 0, PorDescuento = 0, BaseImponibleTotal = 0,
           TotalIva = 0, Total = 0;
    // The VAT groups of the header whose base is not 0, packed from slot 1 in
    // group order; every group the header holds is kept (slots 1 to
    // MaxFilasIVA), slots above NumIvas stay 0.
    TTablaDesglose TablaIva{};
    int NumIvas = 0;

    QString FPagoDescripcion;
    QString TextoEntregado, TextoRemitido;
    int ObraCliente = 0;
    QString DesObraCliente;
    int Obra = 0;
    QString DesObra;
    int CodRepresentante = 0;
    QString NomRepresentante;

    // The print row being written.
    int ArticuloLinea = 0;
    QString TextoLinea;
    double CantidadLinea = 0, PrecioLinea = 0, DescuentoLinea = 0, ImporteLinea = 0, CantidadLote = 0;
    QString TextoTrabajo1, TextoTrabajo2;  // work texts of the row's layout
    int LineasDescripcionLinea = 0;        // wrapped description lines of the current document line

    // The report and page of the open print model, by name.
    QString InformeActual, PaginaActual;

    // The print-data records of the rules' print data.
    TDatosEmpresa DatosEmpresa;
    TDatosCliente DatosCliente;
    TDatosDocumento DatosDocumento;
    TDatosPie DatosPie;
};

// The reset both units share: every header value back to its reset value,
// the report, page and print-data records kept.
void LimpiarCabeceraComun(TEstadoImpresionComun& e);
// Empties the print row.
void LimpiarLineaComun(TEstadoImpresionComun& e);

// The name (without extension) under which a mailed document's PDF is
// written: database prefix, year, series and number ("EMP_2015_A_00000123").
// Only letters, digits, "-" and "_" of the series are kept as they are, so
// that a series cannot make the name leave its folder.
QString NombreFicheroCorreo(int Ano, const QString& Serie, int Codigo);

}  // namespace vkt
