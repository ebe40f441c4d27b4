#pragma once
// Sub-account numbers of the companion accounting application: its number of
// sub-account digits and the expansion of a short account ("430" followed by
// a customer code) to a full sub-account.
#include <QString>

namespace vkt {

// Field DIG of record 1 of the accounting parameters (data file 8012); 0
// when there is no record. When that read fails, the same read on data file
// 12; an error there reaches the caller.
int DigitosContables();

// "43012" with 8 digits gives "43000012": the first three characters, then the
// rest as a number left-padded with zeros to Digitos - 3 digits (cut to its
// first ones when longer; a rest that is not a number counts as 0). An empty
// text or "0" gives an empty result. ErrorBD when the first three characters
// are not a number.
void CompletarCuenta(const QString& Cuenta, int Digitos, QString& Resultado);
QString CompletarCuenta(const QString& Cuenta, int Digitos);

// Fills the accounting hooks of the general rules (ServiciosReglas()).
void RegistrarContabilidad();

}  // namespace vkt
