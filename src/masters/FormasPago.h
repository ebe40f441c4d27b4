#pragma once
// The payment methods form "Forma de Pago" (option 6, data file 6) and the
// bank accounts form "Cuentas Bancarias" (option 7, data file 7): single-bar
// forms described by their field tables, and the bank-account listing text.
#include "masters/FormularioTabla.h"

namespace vkt {

// The two forms, in option order (6, 7).
const std::vector<DefTablaPequena>& FormulariosPago();

// The text of column Columna of the bank-account listing for an account
// stored as Cuenta: column 3 the IBAN in groups of four ("ES" and its check
// digits added to a 20-digit Spanish account code), column 4 the name of the
// account's bank (empty for a foreign IBAN); other columns keep Texto.
void ComponerIBAN(int Columna, const QString& Cuenta, QString& Texto);

}  // namespace vkt
