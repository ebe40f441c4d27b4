#pragma once
// TF165, "Categorias" (option 165): the local table of online-shop categories,
// data file 130, kept in step with the shop's categories when the form opens.
// With the online shop on, a save or delete goes to the shop first and a
// refusal there vetoes the local one.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "shop/FormularioTienda.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

class TInforme;
class TTabla;

class TF165 : public TFormularioTienda {
public:
    explicit TF165(QWidget* padre = nullptr);
    ~TF165() override;

    static const std::vector<CampoFormulario>& Campos();
    // The shop is on for the shop forms: shop platform 1 with automatic upload.
    static bool TiendaActiva() { return TiendaActivaFormularios(); }

    // Brings file 130 into step with the shop's categories.
    void LeerDatosTienda() override;
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);

    std::unique_ptr<TInforme> Informe1;
};

void RegistrarTienda();

}  // namespace vkt
