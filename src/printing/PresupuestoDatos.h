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

struct TDatosImpresionPresupuesto : TCabeceraImpresa {
    bool ProformaPresupuesto = false;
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
