#pragma once
// The frame of the online-shop forms: the shop's connection made on their
// first activation (a form that cannot work without it closes once its
// message is read), and a save or delete sent to the shop before the local
// one, a refusal there vetoing it.
#include <QString>
#include <functional>
#include <memory>

#include "controls/Entrada.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Dialogos.h"
#include "recordbar/Formularios.h"
#include "shop/Prestashop.h"

namespace vkt {

class TBarra;
class TTabla;
struct BotonesBarra;

class TFormularioTienda : public TFormulario {
public:
    explicit TFormularioTienda(QWidget* padre = nullptr);
    ~TFormularioTienda() override;

    // The first activation (the form's own Activar); false when the form
    // must close. Once done, it does nothing more and answers true.
    bool FormActivate();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<shop::TPrestashop> PrestaShop;

    // Brings the form's local table into step with the shop; nothing here.
    virtual void LeerDatosTienda() {}

protected:
    // The form laid out as a small master on data file Fichero (the bar
    // with Botones, the grid of the codes and names, the panel of AltoPanel
    // pixels with the rows of Campos), the shop's id (IdPrestashop) hidden
    // and the focus starting at the name (Nombre).
    void DisponerTablaTienda(int Fichero, const BotonesBarra& Botones, int AltoPanel,
                             const std::vector<CampoFormulario>& Campos);
    // By default, with the shop on for the shop forms, its connection and
    // LeerDatosTienda, then the records not marked deleted from a new one;
    // false (with its message) when the shop's access data are missing.
    virtual bool Activar();
    // The first show runs FormActivate and closes the form when it fails.
    void showEvent(QShowEvent* e) override;

private:
    bool activado_ = false;
};

// With the shop on for the shop forms, PrestaShop connected and Leer run
// (it brings the local table into step); false (with its message) when the
// shop's access data are missing. With the shop off, nothing and true.
bool ActivarTienda(std::unique_ptr<shop::TPrestashop>& PrestaShop, const std::function<void()>& Leer);

// The master's records not marked deleted in its grid, from a new record.
void MostrarNoBorrados(TBarra* Barra);

void AvisoGrabacionTienda();
void AvisoBorradoTienda();

// The record on screen saved in the shop before the local save: the shop's
// object of the id in Id (a blank one for id 0) gets the form's values by
// Rellenar and is saved, and its id goes to Id. An existing object keeps the
// shop's values of the fields not edited here. False (with its message)
// when the shop refused it.
template <class R, class F>
bool GrabarEnTienda(const R& Recurso, TEntrada& Id, F&& Rellenar) {
    AbrirMensaje(QStringLiteral("Grabando datos en la tienda online"), false);
    const int id = Id.Ve();
    auto c = id > 0 ? Recurso.Get(id) : Recurso.GetTemplate();
    auto r = c;
    if (c.Error <= 0) {
        Rellenar(c);
        c.Id = id;
        r = Recurso.Save(c);
    }
    CerrarMensaje();
    if (r.Error > 0) {
        AvisoGrabacionTienda();
        return false;
    }
    Id.SetVe(r.Id);
    return true;
}

// The shop's object of the id in Id (0 none: nothing to do) deleted before
// the local record; false (with its message) when the shop refused it. An
// object the shop no longer has (404) counts as deleted, and Id is cleared.
template <class R>
bool BorrarEnTienda(const R& Recurso, TEntrada& Id) {
    const int id = Id.Ve();
    if (id == 0) return true;
    AbrirMensaje(QStringLiteral("Borrando datos de la tienda online"), false);
    int estado = 0;
    const bool borrado = Recurso.Delete(id, &estado);
    CerrarMensaje();
    if (!borrado && estado == 404) {
        Id.SetVe(0);
        return true;
    }
    if (!borrado) AvisoBorradoTienda();
    return borrado;
}

}  // namespace vkt
