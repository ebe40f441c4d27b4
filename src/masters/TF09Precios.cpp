// The article's tariffs without and with VAT, its costs and eco-tax.
#include <QDate>

#include "controls/Entrada.h"
#include "data/Textos.h"
#include "masters/TF09.h"
#include "recordbar/Dialogos.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
// Builds the name of a numbered control: "PVP" and 3 give "PVP3".
TEntrada* Campo(const CamposCreados& c, const char* prefijo, int n) {
    return c[QString::fromLatin1(prefijo) + QString::number(n)];
}
}  // namespace

int TF09::FechaDeHoy() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); }

// Amount to add to the price p, and 0 unless the company uses eco-tax of type 2. A percentage
// takes precedence over the fixed amount: 2 % of 100 gives 2.
double TF09::Ecotasa(double p) const {
    const RParametrosActual& par = ParametrosActual();
    if (!par.SiEcotasa || par.TipoEcotasa != 2) return 0;
    const double por = C("PorEcotasa")->V();
    return por != 0 ? Redondear(4, p * por / 100) : C("FijoEcotasa")->V();
}

int TF09::DecimalesBruto() const {
    const int d = C("NDecimalesBruto")->Ve();
    // Zero means that the article sets no decimals of its own, so it cannot be used to ask for
    // none.
    return d != 0 ? d : ParametrosActual().DecimalesBrutoDefecto;
}

int TF09::DecimalesPVP() const {
    const int d = C("NDecimalesPVP")->Ve();
    return d != 0 ? d : ParametrosActual().DecimalesPVPDefecto;
}

double TF09::PVPDeBruto(double p, int Intermedio) const {
    // A tariff left at zero stays at zero; otherwise a fixed eco-tax would give it a retail price.
    // Eco-tax goes in before VAT and is taxed too: 100 with 2 % eco-tax and 21 % VAT becomes 102,
    // then 123.42.
    if (p != 0) {
        p += Ecotasa(p);
        p = Redondear(Intermedio, (PorcentajeIVA / 100 + 1) * p);
    }
    return Redondear(DecimalesPVP(), p);
}

void TF09::Precio1SalidaconCambio(int Tarifa) {
    Campo(Controles, "PVP", Tarifa)->SetV(PVPDeBruto(Campo(Controles, "Precio", Tarifa)->V()));
}

void TF09::PVP1SalidaconCambio(int Tarifa) {
    TEntrada* pvp = Campo(Controles, "PVP", Tarifa);
    TEntrada* bruto = Campo(Controles, "Precio", Tarifa);
    double v = pvp->V();
    if (v != 0) {
        // Takes the steps of PVPDeBruto in reverse, first VAT and then eco-tax, holding four
        // decimals until the final rounding.
        v = Redondear(4, v / (PorcentajeIVA / 100 + 1));
        const RParametrosActual& par = ParametrosActual();
        if (par.SiEcotasa && par.TipoEcotasa == 2) {
            const double por = C("PorEcotasa")->V();
            const double g = por != 0 ? Redondear(4, v * por / 100) : C("FijoEcotasa")->V();
            v = Redondear(4, v - g);
        }
    }
    bruto->SetV(Redondear(DecimalesBruto(), v));
    // The tariff must give back the retail price typed.
    const double recalculado = PVPDeBruto(bruto->V());
    // Rounding the net price can make a retail price unreachable. At 21 % VAT, 1.24 gives 1.0248,
    // stored with two decimals as 1.02, which returns 1.23. With three decimals, 1.025 returns
    // 1.24.
    if (recalculado == Redondear(DecimalesPVP(), pvp->V())) return;
    if (Confirmar(QString::fromUtf8("Deberá utilizar mas decimales en el precio bruto"),
                  QString::fromUtf8("para obtener el PVP indicado,¿Desea utilizar 3 decimales?"), true)) {
        C("NDecimalesBruto")->SetVe(3);
        bruto->SetV(Redondear(3, v));
    } else {
        // On refusal the typed price gives way to the one the rounded net price produces, so the
        // pair stays consistent.
        pvp->SetV(recalculado);
    }
}

void TF09::CalcularPVP() {
    for (int n = 1; n <= 6; ++n) Campo(Controles, "PVP", n)->SetV(PVPDeBruto(Campo(Controles, "Precio", n)->V(), 3));
}

void TF09::CargarPorcentajesIVA() {
    // Cleared first so that the rates of the previous article or VAT type cannot stay in force;
    // every retail price depends on PorcentajeIVA.
    PorcentajeIVA = 0;
    PorcentajeRecargo = 0;
    IVAFecha(C("TipoIVA")->Ve(), FechaDeHoy(), PorcentajeIVA, PorcentajeRecargo);
}

void TF09::TipoIVASalidaconCambio() {
    CargarPorcentajesIVA();
    CalcularPVP();
}

void TF09::NDecimalesBrutoSalidaconCambio() {
    for (int n = 1; n <= 6; ++n) {
        TEntrada* e = Campo(Controles, "Precio", n);
        // The net prices are rounded before the retail prices are worked out again from them.
        e->SetV(Redondear(DecimalesBruto(), e->V()));
    }
    CalcularPVP();
}

void TF09::PorEcotasaExit() {
    if (C("PorEcotasa")->V() == 0 || C("FijoEcotasa")->V() == 0) return;
    MostrarAviso(QStringLiteral("No se puede indicar un porcentaje y un importe fijo"),
                 QStringLiteral("para el calculo de la ECOTASA a la vez"));
    // The field being left is the one cleared, here and in FijoEcotasaExit, so the value entered
    // earlier survives.
    C("PorEcotasa")->SetV(0);
}

void TF09::FijoEcotasaExit() {
    if (C("PorEcotasa")->V() == 0 || C("FijoEcotasa")->V() == 0) return;
    MostrarAviso(QStringLiteral("No se puede indicar un porcentaje y un importe fijo"),
                 QStringLiteral("para el calculo de la ECOTASA a la vez"));
    C("FijoEcotasa")->SetV(0);
}

void TF09::SiCosteManualChange() {
    const bool manual = C("SiCosteManual")->Text() == "*";
    for (const char* n : {"PrecioCosteAut", "PrecioMedioAut"}) C(n)->setVisible(!manual);
    for (const char* n : {"PrecioCosteManual", "PrecioMedioManual"}) C(n)->setVisible(manual);
    CerrarHuecos(Cuaderno);
    for (const char* n : {"PrecioBrutoCompra", "DescuentoCompra", "PrecioMedio"}) C(n)->setEnabled(manual);
}

void TF09::PrecioBrutoCompraSalidaconCambio() {
    // A gross price of 50 with a 10 % discount gives 45.
    C("PrecioCompra")->SetV(Redondear(3, C("PrecioBrutoCompra")->V() * (1 - C("DescuentoCompra")->V() / 100)));
}

}  // namespace vkt
