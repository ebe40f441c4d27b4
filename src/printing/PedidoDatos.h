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

// What an order and a quotation print of their header alike: the customer
// as written on the document (with its record's account, phones and bank
// account), the letterhead, the document's key and date, the page counters,
// the work, the totals with every VAT group of the header, the report and
// page being filled and the e-mail texts.
struct TCabeceraImpresa : TLineaActualImpresion {
    // Customer.
    int CodigoCliente = 0;
    QString CuentaCliente, NombreCliente, DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente,
        ProvinciaCliente, NifCliente, TelefonoCliente, FaxCliente, CCCCliente;
    // Letterhead.
    QString NifEmpresa, NombreEmpresa, DireccionEmpresa, PostalPoblacionEmpresa, ProvinciaEmpresa, TelefonoEmpresa,
        FaxEmpresa, RegistroEmpresa, MailEmpresa, WebEmpresa;
    // The document printed.
    int Ano = 0, Codigo = 0;
    // Counting.
    int HojaActual = 0, TotalHojas = 0, LineasDocumento = 0, LineasHoja = 0;
    int Fecha = 0;  // yyyymmdd
    // Work.
    int Obra = 0;
    QString NombreObra;
    // Totals.
    double SumaNeta = 0, ImporteNeto = 0, ImporteBruto = 0, PorDescuento = 0, DtoCliente = 0, DtoArticulos = 0,
           Total = 0;
    QString FormaPago;
    // VAT groups with a base, packed from index 0 in header order.
    std::array<TFilaIvaPedido, kFilasIvaPedido> TablaIva{};
    int NumIvas = 0;
    // Report and page being filled.
    QString InformeActual, PaginaActual;
    // E-mail output.
    QString NombreDocumentoCorreo, FicheroAdjuntoCorreo, RutaTemporalCorreo;
};

struct TDatosImpresionPedido : TCabeceraImpresa {
    // Party beyond the customer's block.
    int CodigoProveedor = 0;
    QString ContactoProveedor, SuPedidoCliente, SuOfertaProveedor;
    // Representative.
    int CodRepresentantePedido = 0;
    QString NomRepresentantePedido;
    // Some line of the order carries a discount (the discount column title).
    bool HayDtoDetalle = false;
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

// The reading both customer orders and quotations share, of document (Ano,
// Codigo) of header data file Fichero and its lines in the next file: the
// header's customer block, work, date, totals, VAT groups and payment
// method, its customer's account, phone and bank account, the printed line
// count (with the work's two rows and model 15's VAT rows) and the
// letterhead. A missing header leaves those values as they were. Returns
// whether the header was read (its record stays the last read of Fichero)
// and sets *HayDto when some line carries a discount.
bool LeerCabeceraImpresa(int Fichero, int Ano, int Codigo, TCabeceraImpresa& d, bool* HayDto = nullptr);
// The values of the state a print run resets, back to empty: everything but
// the letterhead, the current line, the report and page and the e-mail
// attachment's name and folder.
void LimpiarCabeceraImpresa(TCabeceraImpresa& d);

// Description rows a line prints: its wrapped extended description when
// sales use it (at most 100 rows of Ancho characters), else its short one.
QString DescripcionLineaPedido(const QString& Des, const QString& DesExt);

}  // namespace vkt
