#include "Programa.h"

#include "accounting/CuentasContables.h"
#include "banking/TF30.h"
#include "banking/TF31.h"
#include "masters/Maestros.h"
#include "printing/Impresion.h"
#include "sales/TF16.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/Montaje.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF14.h"

namespace vkt {

void RegistrarPrograma() {
    // The windows of every subsystem, by option number.
    RegistrarFormulariosShell();
    RegistrarTF14();
    RegistrarMaestros();
    RegistrarVentas();
    RegistrarRecibos();
    RegistrarRemesas();
    // The hooks through which the lower libraries reach the higher ones.
    MontarServiciosPrograma();
    RegistrarContabilidad();
    RegistrarImpresion();
    // The ribbon of the main window in ribbon mode.
    ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
}

}  // namespace vkt
