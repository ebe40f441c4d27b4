#pragma once
// Sub-account numbers of the companion accounting application: its number of
// sub-account digits and the expansion of a short account ("430" followed by
// a customer code) to a full sub-account.
#include <QString>

#include "accounting/RegistrosContables.h"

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

// Whether the account is refused for that number of digits: its rest (the
// characters after the first three), read as a number as CompletarCuenta
// reads it, has more digits than Digitos - 3, so CompletarCuenta would cut it
// onto another party's sub-account. Leading zeros do not count: "4300000012"
// fits 8 digits (43000012); a rest that is not a number counts as 0.
bool CuentaExcedeDigitos(const QString& Cuenta, int Digitos);
// The one rule every path of the link applies to an account it completes:
// CompletarCuenta, or ErrorBD with TextoCuentaExcedeDigitos when the account
// exceeds the digits.
QString CuentaComprobada(const QString& Cuenta, int Digitos);
// "La cuenta x excede los dígitos contables".
QString TextoCuentaExcedeDigitos(const QString& Cuenta);

// The value separator of keys and value lists of the data access layer.
inline const QString kSepCon = QString(QChar(0x00FF));

// Makes sure the sub-account, its group, subgroup and three-digit account
// exist in the chart of 1990 (tables 1, 2, 3, 5) or of 2008 (411, 412, 413,
// 415), 8000 added unless FicherosPropios; new groups, subgroups and accounts
// are named from reference file 907. The sub-account's data are rewritten
// unless NoRegrabar and it exists. An account and number too long for the
// sub-account digits are refused with ErrorBD (TextoCuentaExcedeDigitos),
// writing nothing. Errors of the data access layer reach the caller.
void CrearSubcuenta(bool FicherosPropios, bool Plan2008, const RegistroCuenta& Cuenta);

// Fills the accounting hooks of the general rules (ServiciosReglas()).
void RegistrarContabilidad();

}  // namespace vkt
