// A work report from the menu: an article, a work type and a work typed in
// their windows, then the day's report on that work with a material line of
// the article, saved with F1; the articles window then shows the article's
// stock lowered by the units taken. Only keys and clicks on what the windows
// show.
#include <QAbstractItemView>
#include <cmath>

#include "journeys/Inventario.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::inventario;
using ventas::TextoDe;

namespace {

class RecorridoPartes : public RecorridosInventario {};

TEST_F(RecorridoPartes, LosMaterialesDelParteBajanLasExistencias) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarArticulo("77", "CEMENTO GRIS"));
    EXPECT_DOUBLE_EQ(ExistenciasArticulo("77", "CEMENTO GRIS"), 0);

    // The work type and the work.
    QWidget* f = AbrirFormulario("Tipos de obras", "Tipos de Obras");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(EscribirAlLlegar(QString::fromUtf8("Descripción"), "REFORMA", f));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    f = AbrirFormulario("Introducción de obras", "Introducción de Obras");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(EscribirAlLlegar("Nombre", "NAVE DEL PUERTO", f));
    ASSERT_TRUE(EscribirAlLlegar("Tipo de Obra", "1", f));
    r->Captura("obra tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // Today's report on work 1: four units of the article on its materials page.
    f = AbrirFormulario("Partes de trabajo", QString::fromUtf8("Introducción de Partes de Trabajo"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(TextoDe(r->Campo("Fecha", f)).trimmed().isEmpty()) << "no date proposed";
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Fecha", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->Escribir("Obra", "1", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "NAVE DEL PUERTO"); }, 3000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->PulsarPestana("Materiales", f));
    // The company may warn of taking more than the stock: the user goes on.
    auto aviso = r->EsperarMensaje("Unidades por debajo", QString::fromUtf8("Sí"));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Artículo"), "77", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Unidades", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    ASSERT_TRUE(r->Escribir("Unidades", "4", true, f));
    ASSERT_TRUE(r->IrA(QString::fromUtf8("Subcapítulo"), f));
    r->Tecla(Qt::Key_Return);
    auto* materiales = f->findChild<QAbstractItemView*>("Tabla2");
    ASSERT_NE(materiales, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(materiales, "CEMENTO GRIS"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("parte tecleado");
    r->Tecla(Qt::Key_F1);
    // The saved report leaves the window on a new one.
    ASSERT_TRUE(Recorrido::Esperar([&] { return !Recorrido::MuestraTexto(materiales, "CEMENTO GRIS"); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    EXPECT_DOUBLE_EQ(ExistenciasArticulo("77", "CEMENTO GRIS"), -4);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
