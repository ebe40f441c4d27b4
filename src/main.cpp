#include "accounting/CuentasContables.h"
#include "masters/Maestros.h"
#include "printing/Impresion.h"
#include "sales/TF16.h"
#include "shell/Arranque.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/Montaje.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF14.h"

int main(int argc, char** argv) {
    // The windows of every subsystem, by option number.
    vkt::RegistrarFormulariosShell();
    vkt::RegistrarTF14();
    vkt::RegistrarMaestros();
    vkt::RegistrarVentas();
    // The hooks through which the lower libraries reach the higher ones.
    vkt::MontarServiciosPrograma();
    vkt::RegistrarContabilidad();
    vkt::RegistrarImpresion();
    // The ribbon of the main window in ribbon mode.
    vkt::ServiciosDeArranque().ConstruirRibbon = vkt::ConstruirRibbonPrincipal;
    return vkt::EjecutarPrograma(argc, argv);
}
