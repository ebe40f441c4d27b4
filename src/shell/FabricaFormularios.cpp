#include "shell/FabricaFormularios.h"

#include "shell/Empresas.h"
#include "shell/ModelosImpreso.h"

#include "shell/ServiciosArranque.h"
#include "shell/TF01.h"

namespace vkt {

ServiciosArranque& ServiciosDeArranque() {
    static ServiciosArranque servicios;
    return servicios;
}

QString NombreFormulario(int Formulario) {
    if (Formulario < 1 || Formulario > 999) return {};
    return QStringLiteral("F") + QStringLiteral("%1").arg(Formulario, 2, 10, QLatin1Char('0'));
}

bool AbreVentana(int Formulario) { return Formulario >= 1 && Formulario < 300 && FormularioRegistrado(Formulario); }

void RegistrarFormulariosShell() {
    RegistrarFormulario(1, [](QWidget* propietario) { return new TF01(propietario); });
    RegistrarFormularioEmpresas();
    RegistrarFormularioModelosImpreso();
}

}  // namespace vkt
