/*
 * Takes a shop form from its first show to a filled grid, or closes it. showEvent calls
 * FormActivate, which runs the virtual Activar once; its default has ActivarTienda make the
 * connection and read the shop's data, then MostrarNoBorrados fill the grid. The form owns the
 * connection through PrestaShop.
 */
#include "shop/FormularioTienda.h"

#include <QTimer>

#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "recordbar/DisposicionMaestro.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

TFormularioTienda::TFormularioTienda(QWidget* padre) : TFormulario(padre) {}

TFormularioTienda::~TFormularioTienda() = default;

bool TFormularioTienda::FormActivate() {
    if (activado_) return true;
    // Raised before Activar runs, so a show event arriving meanwhile does not start a second
    // activation. A failed one is not tried again either.
    activado_ = true;
    return Activar();
}

void TFormularioTienda::DisponerTablaTienda(int Fichero, const BotonesBarra& Botones, int AltoPanel,
                                            const std::vector<CampoFormulario>& Campos) {
    const DisposicionMaestro d = DisponerMaestro(this, Fichero, Botones, AltoPanel);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna("COD", QString::fromUtf8("Código"), 80);
    Tabla1->AnadirColumna("NOM", QStringLiteral("Nombre"), 300);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos);
    Controles["IdPrestashop"]->hide();
    Barra1->CampoFoco = Controles["Nombre"];
}

bool TFormularioTienda::Activar() {
    if (!ActivarTienda(PrestaShop, [this] { LeerDatosTienda(); })) return false;
    MostrarNoBorrados(Barra1);
    return true;
}

void TFormularioTienda::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (activado_) return;
    // Closing waits for the event loop, because the form is still inside its own show event here.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool ActivarTienda(std::unique_ptr<shop::TPrestashop>& PrestaShop, const std::function<void()>& Leer) {
    // True with PrestaShop still null: a form can be open without a connection.
    if (!TiendaActivaFormularios()) return true;
    if (!ConexionTiendaPermitida()) return false;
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
    // Both spellings of "not deleted" are needed, since in SQL a NULL never equals ''.
    Barra->AnadirFiltroTabla(QStringLiteral("(BOR='' OR BOR IS NULL)"));
}

void AvisoGrabacionTienda() {
    MostrarAviso(QStringLiteral("Se ha producido un error en la grabación en la tienda online"), QString());
}

void AvisoBorradoTienda() {
    MostrarAviso(QStringLiteral("Se ha producido un error al borrar en la tienda online"), QString());
}

}  // namespace vkt
