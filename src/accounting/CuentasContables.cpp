/*
 * Turns short accounts into full sub-account numbers and creates a sub-account together with its
 * parents in the chart. The digit count read by DigitosContables drives both the completion and
 * the length check, which must agree on how many characters the rest may take. CuentaComprobada
 * runs the check before completing, and CrearSubcuenta goes through it when it builds the key from
 * an account and a number. RegistrarContabilidad hands the digit count and the completion to the
 * general rules as hooks.
 */
#include "accounting/CuentasContables.h"

#include "accounting/Asientos.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/ServiciosReglas.h"

namespace vkt {

namespace {
int LeerDigitos(int Fichero) {
    if (!LeerRegistro1(Fichero, 1)) return 0;
    QVariant v;
    LeerCampoFichero(Fichero, QStringLiteral("DIG"), v);
    return v.toInt();
}
}  // namespace

int DigitosContables() {
    try {
        return LeerDigitos(8012);
    } catch (const db::ErrorBD&) {
        // Only an error leads here: a parameters file that opens but has no record 1 gives 0
        // without trying file 12.
        return LeerDigitos(12);
    }
}

void CompletarCuenta(const QString& Cuenta, int Digitos, QString& Resultado) {
    // Resultado must not be the same object as Cuenta, which is read only after this clearing.
    Resultado.clear();
    if (Cuenta.isEmpty() || Cuenta == QLatin1String("0")) return;
    bool ok = false;
    const qlonglong prefijo = Cuenta.left(3).toLongLong(&ok);
    if (!ok) throw db::ErrorBD(QStringLiteral("'%1' no es una cuenta válida").arg(Cuenta));
    const qlonglong resto = Cuenta.mid(3).toLongLong(&ok);
    // With 3 digits or fewer nothing is left for the rest, and the result is the prefix alone.
    const int n = std::max(0, Digitos - 3);
    qlonglong factor = 1;
    for (int i = 0; i < n; ++i) factor *= 10;
    QString texto = QString::number(ok ? resto : 0).rightJustified(n, QLatin1Char('0'));
    // Keeps the first digits of a long rest: "4301234567" with 8 digits has n = 5, so 1234567
    // becomes 12345 and the result is 430 * 100000 + 12345 = 43012345.
    texto.truncate(n);
    Resultado = QString::number(prefijo * factor + texto.toLongLong());
}

QString CompletarCuenta(const QString& Cuenta, int Digitos) {
    QString r;
    CompletarCuenta(Cuenta, Digitos, r);
    return r;
}

bool CuentaExcedeDigitos(const QString& Cuenta, int Digitos) {
    if (Cuenta.isEmpty() || Cuenta == QLatin1String("0")) return false;
    const int n = std::max(0, Digitos - 3);
    const QString resto = Cuenta.mid(3).trimmed();
    bool ok = false;
    const qlonglong numero = resto.toLongLong(&ok);
    if (ok) return QString::number(numero < 0 ? -numero : numero).size() > n;
    // Digits too many to be held as a number at all: their significant part
    // counts. Anything else is not a number and counts as 0.
    if (resto.isEmpty()) return false;
    for (const QChar c : resto)
        if (!c.isDigit()) return false;
    // Stops before the last character, so a rest made only of zeros still counts as one digit.
    int i = 0;
    while (i < resto.size() - 1 && resto.at(i) == QLatin1Char('0')) ++i;
    return resto.size() - i > n;
}

QString CuentaComprobada(const QString& Cuenta, int Digitos) {
    if (CuentaExcedeDigitos(Cuenta, Digitos)) throw db::ErrorBD(TextoCuentaExcedeDigitos(Cuenta));
    return CompletarCuenta(Cuenta, Digitos);
}

QString TextoCuentaExcedeDigitos(const QString& Cuenta) {
    return QStringLiteral("La cuenta %1 excede los dígitos contables").arg(Cuenta);
}

// One record for the whole process, built on the first call; a change made through the reference
// is seen by every caller.
RegistroParametrosCon& ParametrosCon() {
    static RegistroParametrosCon p;
    return p;
}

void InicializarRegistroCuenta(RegistroCuenta& R) { R = RegistroCuenta{}; }

namespace {
// "43000012" gives 4, 43 and 430 for n = 1, 2 and 3; a text that does not start with a number
// gives 0.
int PrimerosDigitos(const QString& texto, int n) {
    bool ok = false;
    const int v = texto.left(n).toInt(&ok);
    return ok ? v : 0;
}

// Inserts a group, subgroup or account when missing, named from file 907.
void AsegurarNivel(int Fichero, int TipoReferencia, int Numero) {
    // A level that exists is left alone, so its name is not overwritten from the reference file.
    if (LeerRegistro1(Fichero, Numero)) return;
    contab::InsertarComprobado(Fichero, {QString::number(Numero)});
    if (LeerRegistro2(907, TipoReferencia, Numero)) {
        const QString nombre = campo::Txt(907, "NOM");
        if (!nombre.isEmpty())
            contab::ModificarComprobado(Fichero, {QString::number(Numero)}, QStringLiteral("NOM"), {nombre});
    }
}
}  // namespace

void CrearSubcuenta(bool FicherosPropios, bool Plan2008, const RegistroCuenta& Cuenta) {
    const int base = FicherosPropios ? 0 : 8000;
    const int grupos = base + (Plan2008 ? 411 : 1), subgrupos = base + (Plan2008 ? 412 : 2),
              cuentas = base + (Plan2008 ? 413 : 3), subcuentas = base + (Plan2008 ? 415 : 5);
    // Offset of the level kinds in file 907: 1, 2 and 3 for the chart of 1990, 11, 12 and 13 for
    // that of 2008.
    const int ref = Plan2008 ? 10 : 0;
    int grupo = 0, subgrupo = 0, cuenta = 0;
    QString clave;
    if (!Cuenta.NCuenta.isEmpty()) {
        grupo = PrimerosDigitos(Cuenta.NCuenta, 1);
        subgrupo = PrimerosDigitos(Cuenta.NCuenta, 2);
        cuenta = PrimerosDigitos(Cuenta.NCuenta, 3);
        // A given NCuenta is used as the key as it stands; only the short form below is completed.
        clave = Cuenta.NCuenta;
    } else {
        grupo = Cuenta.Cuenta / 100;
        subgrupo = Cuenta.Cuenta / 10;
        cuenta = Cuenta.Cuenta;
        const QString corta = QString::number(Cuenta.Cuenta) + QString::number(Cuenta.Numero);
        const int digitos = DigitosContables();
        // Cut to the digits it would land on another party's sub-account.
        clave = CuentaComprobada(corta, digitos);
    }
    // Returns before the parent levels are looked at, so this path writes nothing.
    if (Cuenta.NoRegrabar && LeerRegistro1(subcuentas, clave)) return;
    AsegurarNivel(grupos, ref + 1, grupo);
    AsegurarNivel(subgrupos, ref + 2, subgrupo);
    AsegurarNivel(cuentas, ref + 3, cuenta);
    contab::InsertarComprobado(subcuentas, {clave});
    // The values follow the order of the field list in the call below; a field added to one must
    // be added at the same place in the other.
    const QStringList valores = {QString::number(grupo), QString::number(subgrupo), QString::number(cuenta),
                                 Cuenta.Nombre, Cuenta.Nif, Cuenta.Comercial, Cuenta.Direccion,
                                 QString::number(Cuenta.Postal), Cuenta.Poblacion, Cuenta.Provincia,
                                 Cuenta.Telefono, QString::number(int(Cuenta.Tipo))};
    // The values travel as a list: a name or address holding "ÿ" is stored
    // whole and every later field keeps its own value.
    contab::ModificarComprobado(subcuentas, {clave}, QStringLiteral("GRU,SUB,CTA,NOM,NIF,NOMCOM,DIR,POS,POB,PRO,TEL,TIP"),
                                valores);
}

void RegistrarContabilidad() {
    ServiciosReglasDef& s = ServiciosReglas();
    s.DigitosContables = [] { return DigitosContables(); };
    s.CompletarCuenta = [](const QString& Cuenta) {
        const int d = DigitosContables();
        // Without digits the answer is empty, because completing with 0 would turn "43012" into
        // the bare "430".
        return d == 0 ? QString() : CompletarCuenta(Cuenta, d);
    };
}

}  // namespace vkt
