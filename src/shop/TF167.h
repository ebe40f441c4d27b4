#pragma once
// TF167, "Carga de pedidos de tienda Online" (option 167): the shop's pending
// orders loaded into the workstation's work table 423, shown in a grid and
// marked for loading; TF168 (option 168), the processes that update the
// shop's tables. Turning the orders into documents, and the update
// processes, only answer "Proceso en Desarrollo". Nothing is written to the
// shop nor to the company's documents.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "shop/FormularioTienda.h"

namespace vkt {

class TTabla;

// The shop is configured for the order forms: a shop platform, its address
// and its key.
bool TiendaConfiguradaPedidos();

class TF167 : public TFormularioTienda {
public:
    explicit TF167(QWidget* padre = nullptr);
    ~TF167() override;
    static const std::vector<CampoFormulario>& Campos();

    void Barra1Funcion(int Funcion);
    // A line picked in the grid: its mark flips and it is saved at once.
    void Barra1DespuesdeLeer();
    // The work table emptied and filled with the shop's pending orders, all
    // marked for loading.
    void CargarPedidosPendientesProcesar();
    // Every line's mark inverted.
    void CambiarSeleccion();


protected:
    // The work table opened empty and the shop's connection; false (with
    // its message) when the workstation has no store of temporary files or
    // the shop is not configured, and the form must close. No request.
    bool Activar() override;

private:
    bool marcando_ = false;
};

class TF168 : public TFormularioTienda {
public:
    explicit TF168(QWidget* padre = nullptr);
    ~TF168() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);

protected:
    // The shop's connection; false (with its message) when it is not configured.
    bool Activar() override;
};

}  // namespace vkt
