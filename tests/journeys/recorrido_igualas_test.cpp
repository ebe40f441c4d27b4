// A service contract: contracts ticked in "Parámetros"; a service concept
// typed in its window; a customer with a contract line for January typed on
// its page "Igualas de servicios"; the monthly contract run for January; the
// delivery note it made read in the delivery notes form with its line and
// totals. Only keys and clicks on what the windows show.
#include <QCheckBox>
#include <QDate>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoIgualas : public Recorridos {
protected:
    bool PrepararIgualas() {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f)) return false;
        auto* marca = qobject_cast<QCheckBox*>(r->Campo("Utilización de igualas de servicios", f));
        if (!marca || (!marca->isChecked() && !r->Pulsar(marca))) return false;
        r->Captura("igualas en parametros");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
};

TEST_F(RecorridoIgualas, UnaIgualaSeAlbaranaEnSuMes) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(PrepararIgualas());

    // The service concept.
    QWidget* f = AbrirFormulario("Igualas de servicios", "Igualas de Servicios");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->IrA("Codigo", f, true));
    ASSERT_TRUE(r->Escribir("Codigo", "MANT", true, f));
    ASSERT_TRUE(r->Escribir("Titulo", "MANTENIMIENTO MENSUAL", true, f));
    ASSERT_TRUE(EscribirAlLlegar("Precio", "30", f));
    ASSERT_TRUE(EscribirAlLlegar("Tipo I.V.A.", "1", f));
    r->Captura("concepto de iguala");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "MANTENIMIENTO MENSUAL"); }, 5000));
    ASSERT_TRUE(r->Cerrar(f));

    // The customer and its contract line, billed in January.
    f = TeclearCliente("1", "TALLERES SUR");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Igualas de servicios", f));
    ASSERT_TRUE(EscribirAlLlegar("Concepto", "MANT", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "30,00"); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->Pulsar(r->Campo("Enero", f)));
    r->Captura("linea de iguala");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The run for January of this year.
    f = AbrirFormulario("Albaranado de igualas", "Procesos de Albaranado");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Mes", "1", true, f));
    if (TextoDe(r->Campo("Serie", f)).trimmed().isEmpty()) ASSERT_TRUE(r->EscribirEn("Serie", "AL", true, f));
    // The delivery-note series the run proposes (the workstation's).
    const QString serie = TextoDe(r->Campo("Serie", f)).trimmed();
    const int nota = TextoDe(r->Campo("Nº albaran", f)).toInt();
    ASSERT_GT(nota, 0);
    r->Captura("proceso de albaranado");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The note it made, read by its number: 30,00 at 21 %.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie", f)).trimmed() != serie) {
        ASSERT_TRUE(r->IrA("Serie", f, true));
        ASSERT_TRUE(r->Escribir("Serie", serie, true, f));
    }
    ASSERT_TRUE(r->IrA("Nº Albarán", f, true));
    ASSERT_TRUE(r->Escribir("Nº Albarán", QString::number(nota), true, f));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] {
            return Recorrido::MuestraTexto(f, "MANTENIMIENTO MENSUAL") && Recorrido::MuestraTexto(f, "TALLERES SUR") &&
                   Recorrido::MuestraTexto(f, "36,30");
        },
        5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("albaran de la iguala");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
