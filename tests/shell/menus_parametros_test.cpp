// The menus after a parameters save that changed a module switch, on a real
// installation in a temporary folder: the main form rebuilds the menu and
// takes out the options the switches now leave out (and brings back those
// switched on), with no restart; once the main form is gone the parameters
// form's hook is the one it found.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"
#include "shell/TF14.h"
#include "shell/menu_comun_test.h"

using namespace vkt;

namespace {

// Whether the menu bar holds the item of an option, in any submenu.
bool TieneOpcion(const QList<QAction*>& acciones, int opcion) {
    for (QAction* a : acciones) {
        if (a->data().toInt() == opcion && !a->menu()) return true;
        if (a->menu() && TieneOpcion(a->menu()->actions(), opcion)) return true;
    }
    return false;
}

class MenusParametros : public testing::Test {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarFormulariosShell();
        anterior_ = ReconstruirMenusParametros();
        ReconstruirMenusParametros() = [this] { ++llamadasAnteriores; };
        test::PrepararInstalacion(carpeta.Ruta(), 1, {"BDEMP1=" + test::Empresa("UNICA")});
        // A menu with the warehouses (84), the representatives (370) and an
        // option always taken out (169).
        using test::LineaMenu;
        test::EscribirLineas(carpeta.Ruta() + "/VKT/VKTGES/CONFIG/VKTGES_R.VKT",
                             {LineaMenu({"1", "1", "Ficheros", "300"}), LineaMenu({"2", "2", "Maestros", "301"}),
                              LineaMenu({"3", "3", "Almacenes", "84", "Almacenes", "", "", "", "", "Almacenes"}),
                              LineaMenu({"4", "3", "Representantes", "370", "Representantes", "", "", "", "",
                                         "Representantes"}),
                              LineaMenu({"5", "3", "Antigua", "169", "Antigua", "", "", "", "", "Antigua"}),
                              LineaMenu({"6", "3", "Clientes", "10", "Clientes", "", "", "", "", "Clientes"})});
        // The switches "read" from the parameters are those of the test.
        ServiciosDeArranque().CargarParametrosPrograma = [this](TAplicacion&) { return interruptores; };
        interruptores.SiMultialmacen = interruptores.SIRepresentantes = true;
        principal = std::make_unique<TF00>();
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
    }
    void TearDown() override {
        principal.reset();
        ReconstruirMenusParametros() = anterior_;
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    bool EnMenu(int opcion) {
        QMenuBar* m = principal->Aplicacion1()->MenuAcceso;
        return m && TieneOpcion(m->actions(), opcion);
    }

    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    InterruptoresPrograma interruptores;
    std::unique_ptr<TF00> principal;
    int llamadasAnteriores = 0;

private:
    std::function<void()> anterior_;
};

TEST_F(MenusParametros, UnModuloApagadoDesapareceDelMenuSinReiniciar) {
    ASSERT_NE(principal->Aplicacion1()->MenuAcceso, nullptr);
    // Warehouses (84) and representatives (370) on at the start.
    ASSERT_TRUE(EnMenu(84));
    ASSERT_TRUE(EnMenu(370));
    struct Caso {
        const char* nombre;
        bool almacenes, representantes;
    };
    for (const Caso& c : {Caso{"almacenes apagados", false, true}, Caso{"los dos apagados", false, false},
                          Caso{"almacenes de nuevo", true, false}, Caso{"todo encendido", true, true}}) {
        SCOPED_TRACE(c.nombre);
        interruptores.SiMultialmacen = c.almacenes;
        interruptores.SIRepresentantes = c.representantes;
        // What the parameters form runs after its save.
        principal->Aplicacion1()->NumeroNudos = 0;
        ReconstruirMenusParametros()();
        EXPECT_EQ(EnMenu(84), c.almacenes);
        EXPECT_EQ(EnMenu(370), c.representantes);
        EXPECT_EQ(principal->ParametrosActuales.SiMultialmacen, c.almacenes);
        // Options no switch turns on stay out; the others stay in.
        EXPECT_FALSE(EnMenu(169));
        EXPECT_TRUE(EnMenu(10));
    }
    EXPECT_EQ(llamadasAnteriores, 0);
    // Without the main form the hook it replaced is back.
    principal.reset();
    ReconstruirMenusParametros()();
    EXPECT_EQ(llamadasAnteriores, 1);
}

}  // namespace
