// The "Tienda Online" page of the articles form: the page shown for the
// articles published in the online shop, their published stock, the checks
// before a save, the removal of an unpublished or deleted article and the
// upload once the save has committed. The shop is reached through the hooks
// of masters/TiendaArticulos.h.
#include <QVariant>
#include <cmath>

#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "masters/TF09.h"
#include "masters/TiendaArticulos.h"
#include "platform/db/UnidadTrabajo.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

GanchosTiendaArticulos& TiendaArticulos() {
    static GanchosTiendaArticulos g;
    return g;
}

namespace {

bool AccesoConfigurado() {
    const RParametrosActual& p = ParametrosActual();
    return !p.URLTiendaOnline.trimmed().isEmpty() && !p.ApikeyTiendaOnline.isEmpty();
}

}  // namespace

void TF09::ActivarTiendaOnline() {
    const RParametrosActual& p = ParametrosActual();
    if (p.PlataformaTiendaOnline != 1) return;
    if (p.SubidaAutomaticaTiendaOnline) {
        NoConfiguradoTiendaOnline = !AccesoConfigurado();
        if (NoConfiguradoTiendaOnline)
            MostrarAviso(QStringLiteral("No se han configurado los datos de acceso a la tienda online"),
                         QString::fromUtf8("No se tendrá acceso a los datos de la misma"));
    }
    if (p.ExistenciasRealesTiendaOnline) C("ExistenciasTiendaOnline")->setEnabled(false);
    SiTiendaOnlineChange();
}

bool TF09::SubidaTiendaOnline() const {
    const RParametrosActual& p = ParametrosActual();
    return p.PlataformaTiendaOnline == 1 && p.SubidaAutomaticaTiendaOnline && !NoConfiguradoTiendaOnline &&
           AccesoConfigurado();
}

bool TF09::PaginaTiendaVisible() const {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTiendaOnline || C("SiTiendaOnline")->Text() != "*") return false;
    return !(p.SubidaAutomaticaTiendaOnline && (NoConfiguradoTiendaOnline || !AccesoConfigurado()));
}

void TF09::SiTiendaOnlineChange() {
    const bool visible = PaginaTiendaVisible();
    Cuaderno->setTabVisible(7, visible);
    if (visible) CalcularExistenciasTiendaOnline();
}

void TF09::CalcularExistenciasTiendaOnline() {
    const RParametrosActual& p = ParametrosActual();
    TEntrada* e = C("ExistenciasTiendaOnline");
    if (!p.ExistenciasRealesTiendaOnline) {
        e->setEnabled(true);
        return;
    }
    if (C("ArticuloManual")->Text() == "*") {
        e->setEnabled(true);
        return;
    }
    e->setEnabled(false);
    double publicadas = 0;
    const double stock = C("Existencias")->V();
    const double por = p.PorExitenciasTiendaOnline;
    if (por > 0 && por <= 100 && stock > 0) publicadas = std::floor(stock * por / 100 + 1e-9);
    e->SetV(publicadas);
}

void TF09::TiendaAntesdeGrabar(bool& NoGrabar) {
    if (NoGrabar || !SubidaTiendaOnline()) return;
    const bool publicado = C("SiTiendaOnline")->Text() == "*";
    if (publicado) {
        if (C("CategoriaTiendaOnline")->Ve() == 0) {
            MostrarAviso(QStringLiteral("Se debe de especificar la categoria en la tienda online"), QString());
            NoGrabar = true;
            return;
        }
        if (ParametrosActual().TarifaTiendaOnline == 0) {
            MostrarAviso(QStringLiteral("Se debe de especificar la tarifa de venta para la tienda online"), QString());
            NoGrabar = true;
            return;
        }
        return;
    }
    // An article that leaves the shop is removed there before it is saved.
    const int id = C("IDTiendaOnline")->Ve();
    if (id <= 0 || !TiendaArticulos().Borrar) return;
    bool estabaPublicado = false;
    try {
        if (LeerRegistro1(9, C("Codigo")->Ve())) {
            QVariant v{QString()};
            LeerCampoFichero(9, QStringLiteral("PROINT"), v);
            estabaPublicado = v.toString().trimmed() == "*";
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        NoGrabar = true;
        return;
    }
    if (!estabaPublicado) return;
    AbrirMensaje(QStringLiteral("Borrando datos de la tienda online"), false);
    const BorradoTienda borrado = TiendaArticulos().Borrar(id);
    CerrarMensaje();
    if (borrado == BorradoTienda::Fallido) {
        MostrarAviso(QStringLiteral("Se ha producido un error al borrar el articulo de la tienda online"), QString());
        NoGrabar = true;
        return;
    }
    // Removed now, the article keeps its shop id; a product the shop had
    // already lost leaves it none.
    if (borrado == BorradoTienda::NoExiste) C("IDTiendaOnline")->SetVe(0);
}

void TF09::TiendaOtrosProcesos() {
    if (!SubidaTiendaOnline() || C("SiTiendaOnline")->Text() != "*" || !TiendaArticulos().Subir) return;
    const RParametrosActual& p = ParametrosActual();
    ArticuloTienda a;
    a.Codigo = C("Codigo")->Ve();
    a.IdTienda = C("IDTiendaOnline")->Ve();
    a.TipoIVA = C("TipoIVA")->Ve();
    a.Categoria = C("CategoriaTiendaOnline")->Ve();
    if (p.TarifaTiendaOnline >= 1 && p.TarifaTiendaOnline <= 6)
        a.Precio = C(QStringLiteral("Precio%1").arg(p.TarifaTiendaOnline).toUtf8().constData())->V();
    a.Existencias = int(C("ExistenciasTiendaOnline")->V());
    a.Nombre = C("Nombre")->Text();
    a.Descripcion = QuitarLineasFinales(Controles.Memoria("DescripcionExtensa")->toPlainText());
    // The shop hears of the article once its save has committed; what
    // happens there never undoes the save.
    db::UnidadTrabajo::DespuesDeConfirmar([a] { TiendaArticulos().Subir(a); });
}

void TF09::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (!SubidaTiendaOnline() || !TiendaArticulos().Borrar) return;
    const int id = C("IDTiendaOnline")->Ve();
    if (id == 0) return;
    AbrirMensaje(QStringLiteral("Borrando datos de la tienda online"), false);
    const BorradoTienda borrado = TiendaArticulos().Borrar(id);
    CerrarMensaje();
    if (borrado == BorradoTienda::Fallido) {
        MostrarAviso(QStringLiteral("Se ha producido un error al borrar en la tienda online"), QString());
        NoBorrar = true;
        return;
    }
    // Gone from the shop already: the article is deleted all the same.
    if (borrado == BorradoTienda::NoExiste) C("IDTiendaOnline")->SetVe(0);
}

}  // namespace vkt
