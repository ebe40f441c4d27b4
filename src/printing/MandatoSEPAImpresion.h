#pragma once
// The SEPA CORE direct-debit mandate printed on the designed report
// "MandatoCORE" (the reports folder's "VKTGES_MandatoCORE.fr3"): creditor and
// debtor, the creditor identifier, the BIC and IBAN one character per box, and
// one of four outputs (reporting/MandatoSEPA.h).
#include "platform/report/Salida.h"
#include "reporting/MandatoSEPA.h"

namespace vkt::mandato {

// The labels of the mandate's address lines and boxes, as the report gets
// them.
QString Direccion2Acreedor(const RMandatoImpresionSEPACORE& Mandato);
QString Direccion2Deudor(const RMandatoImpresionSEPACORE& Mandato);
// The account as an IBAN without grouping, at most 34 characters.
QString IBANCasillas(const QString& Cuenta);

// Salida: the printer, a PDF on the screen, e-mail to Mandato.Email, or the
// PDF file "Mandato_SEPA_" + customer in eight digits + ".PDF" in
// Mandato.Ruta; other outputs fill the report and put out nothing. True when the report file
// is missing or the e-mail was not sent.
bool ImprimirMandatoSEPA(report::Salida Salida, const RMandatoImpresionSEPACORE& Mandato);

}  // namespace vkt::mandato
