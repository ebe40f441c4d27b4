// A service contract: contracts ticked in "Parámetros"; a service concept
// typed in its window; a customer with a contract line for January typed on
// its page "Igualas de servicios"; the monthly contract run for January; the
// delivery note it made read in the delivery notes form with its line and
// totals. Only keys and clicks on what the windows show.
#include <QDate>

#include "journeys/Igualas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

using RecorridoIgualas = igualas::RecorridosIgualas;

TEST_F(RecorridoIgualas, UnaIgualaSeAlbaranaEnSuMes) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(PrepararIgualas());

    // The service concept, and the customer with its contract line, billed
    // in January.
    ASSERT_TRUE(GrabarConcepto("MANT", "MANTENIMIENTO MENSUAL", "30"));
    ASSERT_TRUE(GrabarClienteConIguala("1", "TALLERES SUR", "MANT", "Enero", "30,00"));

    // The run for January of this year.
    QWidget* f = AbrirFormulario("Albaranado de igualas", "Procesos de Albaranado");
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
