/*
 * Builds and checks club card numbers, turns amounts into points and tests birthdays, with
 * NumeroTarjetaClub and ComprobarTarjetaClub both relying on DigitoControlEAN, so a generated
 * number also passes the check.
 */
#include "pos/Club.h"

#include <QDate>
#include <cmath>

#include "rules/PreciosCompra.h"

namespace vkt {

QString NumeroTarjetaClub(int Contador) {
    const QString doce = QStringLiteral("9999") + QStringLiteral("%1").arg(Contador, 8, 10, QLatin1Char('0'));
    return doce + DigitoControlEAN(doce);
}

AvisoTarjeta ComprobarTarjetaClub(const QString& Tarjeta) {
    const QString mal = QStringLiteral("El Codigo de la tarjeta es incorrecto");
    if (Tarjeta.size() != 13) return {mal, QString::fromUtf8("Deberá tener 13 caracteres")};
    if (!Tarjeta.startsWith(QStringLiteral("9999"))) return {mal, QString()};
    for (QChar c : Tarjeta)
        if (!c.isDigit()) return {mal, QString()};
    if (Tarjeta.mid(12, 1) != DigitoControlEAN(Tarjeta.left(12))) return {mal, QString()};
    return {};
}

int PuntosDeImporte(double Importe, double PuntosPorEuro) {
    const double porEuro = PuntosPorEuro == 0 ? 1 : PuntosPorEuro;
    // Cents are dropped before the rate applies: 9.99 at 0.5 gives 9 x 0.5 = 4.5, so 4 points.
    return int(std::trunc(std::trunc(Importe) * porEuro));
}

int CumpleanosEnAno(int Nacimiento, int Ano) {
    if (Nacimiento <= 0) return 0;
    int mes = Nacimiento / 100 % 100, dia = Nacimiento % 100;
    if (mes == 2 && dia == 29 && !QDate::isLeapYear(Ano)) dia = 28;
    return Ano * 10000 + mes * 100 + dia;
}

bool PasaVentanaCumpleanos(int Nacimiento, int Inicio, int Fin) {
    if (Inicio == 0 && Fin == 0) return true;
    if (Nacimiento <= 0) return false;
    const int md = Nacimiento % 10000;
    // Window 1215 to 115: 1220 passes as late enough, 110 as early enough, 601 fails both.
    if (Fin != 0 && Inicio > Fin) return md >= Inicio || md <= Fin;
    return Inicio <= md && (Fin == 0 || md <= Fin);
}

}  // namespace vkt
