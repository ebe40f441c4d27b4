// The tariff price update from the menu on the demo company: an article
// typed with its first tariff in the articles form, the tariffs raised by a
// general percentage for tariff 1 only, and the new gross and retail prices
// seen in the articles form. Only keys and clicks.
#include <QLineEdit>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoActualizacionTarifas : public Recorridos {};

QString TextoCampo(QWidget* f, const char* nombre) {
    QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nombre));
    QLineEdit* e = w ? w->findChild<QLineEdit*>() : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("(sin campo)");
}

TEST_F(RecorridoActualizacionTarifas, LasTarifasSubenYSeVenEnElArticulo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // An article of the general type (21 %): tariffs 1 and 2 at 10,00 and 20,00.
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "77"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "ARTICULO TARIFADO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "10,00"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 2", "20,00"));
    auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    r->Retirar(codigoBarras);
    ASSERT_TRUE(r->Cerrar(f));

    // 10 % on every tariff, only tariff 1 written.
    f = AbrirFormulario("Actualizar tarifas", "Actualización de tarifas de precios");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("% Inc. General", "10"));
    QWidget* primera = r->Campo("Tarifa 1ª", f);
    ASSERT_NE(primera, nullptr);
    r->Pulsar(primera);
    r->Tecla(Qt::Key_F6);
    r->Captura("articulos cargados");
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "ARTICULO TARIFADO")) << Recorrido::TextosVisibles(f).join("|").toStdString();
    auto confirmar = r->EsperarMensaje("Confirma actualizar los precios a los artículos indicados", "Sí");
    r->Tecla(Qt::Key_F8);
    EXPECT_TRUE(Recorrido::Esperar([&] { return confirmar->Atendida; }, 10000)) << "the update was not asked";
    r->Retirar(confirmar);
    r->Captura("tarifas actualizadas");
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo("77", "ARTICULO TARIFADO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    r->Captura("articulo con la tarifa nueva");
    EXPECT_EQ(TextoCampo(f, "Precio1"), "11");
    EXPECT_EQ(TextoCampo(f, "PVP1"), "13,31");
    EXPECT_EQ(TextoCampo(f, "Precio2"), "20");  // not ticked: as it was
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
