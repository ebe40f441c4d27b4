#include "data/Importes.h"

#include <cmath>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/os/Regional.h"

namespace vkt {

namespace {

TMoneda MonedaActual() {
    const TAplicacion* app = ObtenerAplicacion();
    return app ? app->Moneda : MoEuros;
}

}  // namespace

double RedondearImporte(double Importe) {
    if (!std::isfinite(Importe)) return Importe;
    if (MonedaActual() == MoPesetas)
        return Importe >= 0 ? std::trunc(Importe + 0.5) : std::trunc(Importe - 0.5);
    const double a = std::fabs(Importe);
    const double y = a * 100 + 0.5;                         // held as a double
    const long double conMargen = (long double)y + 0.0001L;  // the nudge, in extended precision
    const double r = static_cast<double>(std::trunc(conMargen)) / 100;
    return Importe < 0 ? -r : r;
}

void ImporteTexto(bool ConMiles, QString& Texto, double Importe) {
    const os::TRegional& reg = os::Regional();
    // Fifteen significant digits: every digit of any amount of the program
    // (2674667342.82 keeps its cents) and none of the binary noise.
    QString texto = FormatoGeneral(Importe, 15, reg.SeparadorDecimal);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    texto.remove(QLatin1Char('-'));
    QString entero = texto, decimales;
    const qsizetype p = texto.indexOf(reg.SeparadorDecimal);
    if (p >= 0) {
        entero = texto.left(p);
        decimales = reg.SeparadorDecimal + texto.mid(p + 1, 5);
    }
    if (MonedaActual() == MoEuros) {
        if (decimales.isEmpty())
            decimales = reg.SeparadorDecimal + QStringLiteral("00");
        else if (decimales.size() == 2)
            decimales += QLatin1Char('0');
    }
    if (ConMiles) entero = AgruparMiles(entero, reg.SeparadorMiles);
    // Digits that are all zeros carry no sign ("-0,00" is never written).
    bool cero = true;
    for (const QChar c : entero + decimales)
        if (c.isDigit() && c != QLatin1Char('0')) cero = false;
    Texto = (negativo && !cero ? QStringLiteral("-") : QString()) + entero + decimales;
}

QString ImporteTexto(bool ConMiles, double Importe) {
    QString r;
    ImporteTexto(ConMiles, r, Importe);
    return r;
}

}  // namespace vkt
