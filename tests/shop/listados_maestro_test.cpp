// The listing windows of a master with its lines (families and subfamilies,
// the shop's features and values) share one layout: the bar, the kind of
// list under it and the group of the range under that, the range's fields
// inside the group, everything inside the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>

#include "controls/Entrada.h"
#include "masters/TF12.h"
#include "recordbar/Barra.h"
#include "shop/TF166.h"

using namespace vkt;

namespace {

TEST(VentanaListadoMaestro, ElTipoSobreLaAcotacionYElRangoDentro) {
    TF12B familias(false);
    TF166B caracteristicas;
    const struct {
        const char* Nombre;
        TFormulario* Ventana;
        TBarra* Barra;
        TEntrada* Tipo;
        std::vector<TEntrada*> Rango;
    } casos[] = {
        {"familias", &familias, familias.Barra1, familias.TipoListado, {familias.FamiliaInicial, familias.FamiliaFinal}},
        {"caracteristicas", &caracteristicas, caracteristicas.Barra1, caracteristicas.Controles["TipoListado"],
         {caracteristicas.Controles["CaracteristicaInicial"], caracteristicas.Controles["CaracteristicaFinal"]}},
    };
    for (const auto& c : casos) {
        c.Ventana->show();
        QApplication::processEvents();
        const auto* grupo = c.Ventana->findChild<QGroupBox*>();
        ASSERT_TRUE(grupo) << c.Nombre;
        EXPECT_EQ(grupo->title(), QString::fromUtf8("Acotación")) << c.Nombre;
        EXPECT_LE(c.Barra->geometry().bottom(), c.Tipo->y()) << c.Nombre;
        EXPECT_LT(c.Tipo->geometry().bottom(), grupo->y()) << c.Nombre;
        EXPECT_TRUE(c.Ventana->rect().contains(grupo->geometry())) << c.Nombre;
        EXPECT_LT(c.Rango[0]->geometry().bottom(), c.Rango[1]->y()) << c.Nombre;
        for (const TEntrada* e : c.Rango) {
            EXPECT_EQ(e->parentWidget(), grupo) << c.Nombre;
            EXPECT_TRUE(grupo->rect().contains(e->geometry())) << c.Nombre;
        }
    }
}

}  // namespace
