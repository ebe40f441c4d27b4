#pragma once
// The posting of one issued or received invoice as a complete journal entry:
// header (also the invoice's VAT-book record), lines, income and expense
// register, due dates, analytic and justification distributions and the
// counterparty's sub-account, all in one transaction on the accounting
// connection.
#include "accounting/RegistrosContables.h"

namespace vkt {

// 0 posted (or checked, with Simulacion); 1 no date; 2 no period; 3 the
// period or month is closed, or the entry to replace lies in one; 4 no series;
// 5 the entry cannot be right (a VAT or surcharge group without its
// sub-account, debit and credit that differ). Every refusal writes nothing
// and leaves its reason in TextoIncidencias. On return Periodo, Documento,
// TotalDebe and TotalHaber hold the values used. Errors of the data access
// layer roll the entry back and reach the caller.
int ContabilizarFactura(bool FicherosPropios, RegistroFactura& Factura);

// The operation class of a VAT group kind (TIPFAC, and the class CuentaIVA
// takes).
int ClaseOperacion(GruposdeFacturas Grupo);

}  // namespace vkt
