#pragma once
// TF165, "Categorias" (option 165): the local table of online-shop categories,
// data file 130, kept in step with the shop's categories when the form opens.
// With the online shop on, a save or delete goes to the shop first and a
// refusal there vetoes the local one.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

namespace shop {
class TPrestashop;
}

class TF165 : public TFormulario {
public:
    explicit TF165(QWidget* padre = nullptr);
    ~TF165() override;

    static const std::vector<CampoFormulario>& Campos();
    // The shop is on for the shop forms: shop platform 1 with automatic upload.
    static bool TiendaActiva() { return TiendaActivaFormularios(); }

    // The first activation: the access check, the synchronisation and the
    // grid of the categories not marked deleted. False when the form must close.
    bool FormActivate();
    // Brings file 130 into step with the shop's categories.
    void LeerDatosTienda();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    std::unique_ptr<shop::TPrestashop> PrestaShop;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = false;
};

void RegistrarTienda();

}  // namespace vkt
