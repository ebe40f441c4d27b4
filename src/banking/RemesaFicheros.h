#pragma once
// The bank file of a saved remittance in the format of its norm, as the
// remittance form's "Soporte Magnético" writes it: the drivers read the
// remittance, the company parameters, the bank account and the customers and
// feed the writers of norm 58, norm 19 and SEPA. Each tells the user what
// happened; none writes the database. Files go to the company parameter
// folder RUTN58 (norm 58) or RUTN19 (norm 19 and SEPA) under the company
// database code + the remittance number in 5 digits + the extension.
#include <QString>

namespace vkt {

// Norm 58 (".Q58"; an existing file is replaced without asking). True when written.
bool GenerarNorma58(int Remesa);
// Norm 19 (".Q19"; an existing file is replaced only when the user agrees).
bool GenerarNorma19(int Remesa);
// SEPA: Tipo 1 CORE flat (".TXT"), 2 CORE XML (".XML"), 3 COR1 flat, 4 COR1
// XML; an existing file is replaced only when the user agrees.
bool GenerarSEPA(int Remesa, int Tipo);

// The full name of the last file written or attempted.
QString NombreFicheroRemesa();

}  // namespace vkt
