#pragma once
// The print state of a customer quotation: the customer block copied from
// the quotation, the letterhead, the page counters, the work, the proforma
// flag, the totals with every VAT group of the header, the line being
// printed and the report and page being filled. One instance for the
// process; every built-in quotation layout clears it, reads the quotation
// into it and prints from it.
#include <QString>
#include <array>

#include "printing/PedidoDatos.h"

namespace vkt {

// A VAT group of a quotation has the fields of an order's.
using TFilaIvaPresupuesto = TFilaIvaPedido;
// A quotation header holds four VAT groups; all of them are read and printed.
constexpr int kFilasIvaPresupuesto = 4;

struct TDatosImpresionPresupuesto : TLineaActualImpresion {
    // Customer.
    int CodigoCliente = 0;
    QString CuentaCliente, NombreCliente, DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente,
        ProvinciaCliente, NifCliente, TelefonoCliente, CCCCliente;
    // Letterhead.
    QString NifEmpresaPresupuesto, NombreEmpresaPresupuesto, DireccionEmpresaPresupuesto, PostalPoblacionEmpresa,
        ProvinciaEmpresaPresupuesto, TelefonoEmpresaPresupuesto, FaxEmpresaPresupuesto, RegistroEmpresaPresupuesto,
        MailEmpresaPresupuesto, WebEmpresaPresupuesto;
    // The quotation printed.
    int AnoPresupuesto = 0, CodigoPresupuesto = 0;
    // Counting.
    int HojaActual = 0, TotalHojas = 0, LineasDocumentoPresupuesto = 0, LineasHoja = 0;
    int FechaPresupuesto = 0;  // yyyymmdd
    bool ProformaPresupuesto = false;
    int ObraPresupuesto = 0;
    QString NombreObraPresupuesto;
    // Totals.
    double SumaNeta = 0, PorDescuentoPresupuesto = 0, DtoClientePresupuesto = 0, DtoArticulosPresupuesto = 0,
           ImporteNetoPresupuesto = 0, ImporteBrutoPresupuesto = 0, TotalPresupuesto = 0;
    QString FormaPagoPresupuesto;
    // VAT groups with a base, packed from index 0 in header order.
    std::array<TFilaIvaPresupuesto, kFilasIvaPresupuesto> TablaIvaPresupuesto{};
    int NumIvasPresupuesto = 0;
    // Report and page being filled.
    QString InformeActual, PaginaActual;
    // E-mail output.
    QString NombreDocumentoCorreo, FicheroAdjuntoCorreo, RutaTemporalCorreo;
};

TDatosImpresionPresupuesto& DatosPresupuesto();

// Customer, work, proforma flag, counters, date, every amount, the payment
// method, the VAT rows and their count and the mailed document's name back
// to empty: a quotation that is not found prints empty blocks. The
// letterhead, the current line, the other e-mail names and the report stay.
void LimpiarDatosPresupuesto();
// The current line back to empty.
void LimpiarLineaPresupuesto();
// Fills the state from quotation (Ano, Codigo): header (data file 40), its
// customer's account, phone and bank account, work and payment method, the
// printed line count (data file 41) and the letterhead (data file 124 by
// series, else record 1 of data file 16; a missing record leaves it as it
// was). A missing quotation leaves the state as cleared.
void LeerDatosPresupuesto(int Ano, int Codigo);

// The mailed quotation's name: database prefix, "_", year, "-" and the
// quotation number's digits padded with zeros to 8.
QString NombreCorreoPresupuesto(int Ano, int Codigo);

}  // namespace vkt
