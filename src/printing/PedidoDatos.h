#pragma once
// The print state of an order, shared by the customer-order and the
// purchase-order print units: the party, the letterhead, the page counters,
// the totals with every VAT group of the header, the line being printed and
// the report and page being filled. One instance for the process; a print run
// clears what it reads and leaves the values in place at its end.
#include <QString>
#include <array>

namespace vkt {

// One VAT group of an order.
struct TFilaIvaPedido {
    double BaseIva = 0, PorIva = 0, CuotaIva = 0, PorRecargo = 0, CuotaRecargo = 0;
};
// An order header holds four VAT groups; all of them are read and printed.
constexpr int kFilasIvaPedido = 4;

// The document line being printed, as every built-in order and quotation
// layout reads it.
struct TLineaActualImpresion {
    int ArticuloLinea = 0;
    QString TextoLinea;
    double CantidadLinea = 0, PrecioLinea = 0, DescuentoLinea = 0, ImporteLinea = 0;
    QString CodigoBarrasLinea;
};
// The line back to empty.
void LimpiarLineaActual(TLineaActualImpresion& Linea);

struct TDatosImpresionPedido : TLineaActualImpresion {
    // Party.
    int CodigoCliente = 0;
    QString CuentaCliente;
    int CodigoProveedor = 0;
    QString NombreCliente, DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente, ProvinciaCliente,
        NifCliente, CCCCliente, ContactoProveedor, SuPedidoCliente, TelefonoCliente, FaxCliente, SuOfertaProveedor;
    // Letterhead.
    QString NifEmpresaPedido, NombreEmpresaPedido, DireccionEmpresaPedido, PostalPoblacionEmpresa,
        ProvinciaEmpresaPedido, TelefonoEmpresaPedido, FaxEmpresaPedido, RegistroEmpresaPedido, MailEmpresaPedido,
        WebEmpresaPedido;
    // The order printed.
    int AnoPedido = 0, CodigoPedido = 0;
    // Counting.
    int HojaActual = 0, TotalHojas = 0, LineasDocumentoPedido = 0, LineasHoja = 0;
    int FechaPedido = 0;  // yyyymmdd
    // Representative.
    int CodRepresentantePedido = 0;
    QString NomRepresentantePedido;
    // E-mail output.
    QString NombreDocumentoCorreo, FicheroAdjuntoCorreo, RutaTemporalCorreo;
    // Work.
    int ObraPedido = 0;
    QString NombreObraPedido;
    // Totals.
    double SumaNeta = 0, ImporteNetoPedido = 0, ImporteBrutoPedido = 0, PorDescuentoPedido = 0,
           DtoClientePedido = 0, DtoArticulosPedido = 0, TotalPedido = 0;
    QString FormaPagoPedido;
    // VAT groups with a base, packed from index 0 in header order.
    std::array<TFilaIvaPedido, kFilasIvaPedido> TablaIvaPedido{};
    int NumIvasPedido = 0;
    // Some line of the order carries a discount (the discount column title).
    bool HayDtoDetalle = false;
    // Report and page being filled.
    QString InformeActual, PaginaActual;
};

TDatosImpresionPedido& DatosPedido();

// Party, work, representative, counting, totals and VAT back to empty; the
// letterhead, the current line, the e-mail texts and the report stay.
void LimpiarDatosPedido();
// The current line back to empty.
void LimpiarLineaPedido();
// Fills the state from customer order (Ano, Codigo): header (data file 42)
// and its customer, representative, work and payment method, the printed
// line count (data file 43) and the letterhead (data file 124 by series, else
// record 1 of data file 16; a missing record leaves it as it was). A missing
// order leaves the state cleared.
void LeerDatosPedido(int Ano, int Codigo);

// Description rows a line prints: its wrapped extended description when
// sales use it (at most 100 rows of Ancho characters), else its short one.
QString DescripcionLineaPedido(const QString& Des, const QString& DesExt);

}  // namespace vkt
