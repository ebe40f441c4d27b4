#pragma once
// The VAT accounts of the accounting link: the accounting application's
// VAT-account table (401 or 8401, company 1) kept in memory while a posting
// screen is open, and the account for a VAT kind and rate.
#include <QString>
#include <vector>

namespace vkt {

struct FilaCuentaIVA {
    int TIP = 0;
    double POR = 0;
    QString IVASOP;
    QString IVAREP;
};

// Loads every row of company 1 in number order (no limit on their count).
// Errors opening the table reach the caller.
void CargarCuentasIVA(bool FicherosPropios);
// The rows loaded.
const std::vector<FilaCuentaIVA>& CuentasIVACargadas();

// The output (Repercutido) or input account for an operation class (1 to 12;
// 10 is the equivalence surcharge) and rate: the specific kind of the class
// with the rate, then with rate 0, the fallback kind likewise, then kind 1.
// Empty when no row matches.
void CuentaIVA(bool Repercutido, int Clase, QString& Cuenta, double Porcentaje);

}  // namespace vkt
