#include "accounting/CuentasContables.h"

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
        return LeerDigitos(12);
    }
}

void CompletarCuenta(const QString& Cuenta, int Digitos, QString& Resultado) {
    Resultado.clear();
    if (Cuenta.isEmpty() || Cuenta == QLatin1String("0")) return;
    bool ok = false;
    const qlonglong prefijo = Cuenta.left(3).toLongLong(&ok);
    if (!ok) throw db::ErrorBD(QStringLiteral("'%1' no es una cuenta válida").arg(Cuenta));
    const qlonglong resto = Cuenta.mid(3).toLongLong(&ok);
    const int n = std::max(0, Digitos - 3);
    qlonglong factor = 1;
    for (int i = 0; i < n; ++i) factor *= 10;
    QString texto = QString::number(ok ? resto : 0).rightJustified(n, QLatin1Char('0'));
    texto.truncate(n);
    Resultado = QString::number(prefijo * factor + texto.toLongLong());
}

QString CompletarCuenta(const QString& Cuenta, int Digitos) {
    QString r;
    CompletarCuenta(Cuenta, Digitos, r);
    return r;
}

void RegistrarContabilidad() {
    ServiciosReglasDef& s = ServiciosReglas();
    s.DigitosContables = [] { return DigitosContables(); };
    s.CompletarCuenta = [](const QString& Cuenta) {
        const int d = DigitosContables();
        return d == 0 ? QString() : CompletarCuenta(Cuenta, d);
    };
}

}  // namespace vkt
