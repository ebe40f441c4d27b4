#include "accounting/CuentasContables.h"
#include "shell/Arranque.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/Montaje.h"
#include "shell/ServiciosArranque.h"

int main(int argc, char** argv) {
    // The windows of every subsystem, by option number.
    vkt::RegistrarFormulariosShell();
    // The hooks through which the lower libraries reach the higher ones.
    vkt::MontarServiciosPrograma();
    vkt::RegistrarContabilidad();
    // The ribbon of the main window in ribbon mode.
    vkt::ServiciosDeArranque().ConstruirRibbon = vkt::ConstruirRibbonPrincipal;
    return vkt::EjecutarPrograma(argc, argv);
}
