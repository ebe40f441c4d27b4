#include "shop/FormularioTienda.h"

#include <QTimer>

#include "recordbar/Barra.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

TFormularioTienda::TFormularioTienda(QWidget* padre) : TFormulario(padre) {}

TFormularioTienda::~TFormularioTienda() = default;

bool TFormularioTienda::FormActivate() {
    if (activado_) return true;
    activado_ = true;
    return Activar();
}

bool TFormularioTienda::Activar() {
    if (!ActivarTienda(PrestaShop, [this] { LeerDatosTienda(); })) return false;
    MostrarNoBorrados(Barra1);
    return true;
}

void TFormularioTienda::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (activado_) return;
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool ActivarTienda(std::unique_ptr<shop::TPrestashop>& PrestaShop, const std::function<void()>& Leer) {
    if (!TiendaActivaFormularios()) return true;
    PrestaShop = ConexionTiendaParametros(3);
    if (!PrestaShop) {
        MostrarAviso(QStringLiteral("Se deben de configurar los datos de acceso a la tienda online"), QString());
        return false;
    }
    Leer();
    return true;
}

void MostrarNoBorrados(TBarra* Barra) {
    Barra->NuevoMaestro();
    Barra->ActualizarGrid();
    Barra->AnadirFiltroTabla(QStringLiteral("(BOR='' OR BOR IS NULL)"));
}

void AvisoGrabacionTienda() {
    MostrarAviso(QStringLiteral("Se ha producido un error en la grabación en la tienda online"), QString());
}

void AvisoBorradoTienda() {
    MostrarAviso(QStringLiteral("Se ha producido un error al borrar en la tienda online"), QString());
}

}  // namespace vkt
