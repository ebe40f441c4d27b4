#include "Programa.h"

#include <QApplication>

#include "accounting/Contabilidad.h"
#include "accounting/CuentasContables.h"
#include "banking/TF30.h"
#include "banking/TF31.h"
#include "listings/Listados.h"
#include "masters/Maestros.h"
#include "pos/TPV.h"
#include "printing/Impresion.h"
#include "purchases/Compras.h"
#include "recordbar/RegistroFormularios.h"
#include "reports/Informes.h"
#include "reports/TF104.h"
#include "sales/TF16.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/Montaje.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF00.h"
#include "shell/TF14.h"
#include "shop/TF165.h"
#include "stock/Almacenes.h"
#include "stock/TF34.h"
#include "works/Obras.h"

namespace vkt {

namespace {
// The main form of the program, holder of the signed-in user's restrictions.
const TF00* FormularioPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const auto* p = qobject_cast<const TF00*>(w)) return p;
    return nullptr;
}
}  // namespace

void RegistrarPrograma() {
    // The windows of every subsystem, by option number.
    RegistrarFormulariosShell();
    RegistrarTF14();
    RegistrarMaestros();
    RegistrarVentas();
    RegistrarRecibos();
    RegistrarRemesas();
    RegistrarCompras();
    RegistrarAlmacenes();
    RegistrarInventarios();
    RegistrarTPV();
    RegistrarListados();
    RegistrarTienda();
    RegistrarObras();
    RegistrarIgualas();
    RegistrarRutas();
    RegistrarRepresentantes();
    RegistrarInformesFiscales();
    RegistrarInformesGestion();
    RegistrarFacturasComerciales();
    // The hooks through which the lower libraries reach the higher ones.
    // Every form opened by number asks the user's restrictions first.
    FijarPermisoFormularios([](int Numero) {
        const TF00* principal = FormularioPrincipal();
        return !principal || !principal->ComprobarRestricciones(Numero);
    });
    MontarServiciosPrograma();
    RegistrarContabilidad();
    RegistrarFormulariosContabilidad();
    RegistrarImpresion();
    // The ribbon of the main window in ribbon mode.
    ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
}

}  // namespace vkt
