#pragma once
// TF11, "Proveedores" (option 11): the suppliers, data file 11. No detail
// lists; pages 0 "Relación", 1 "Datos Generales", 2 "Observaciones" and 3
// "Historico" (only with the supplier history on).
#include <QTabWidget>

#include "masters/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

struct ModulosProveedores {
    bool Historico = false;  // supplier history
    bool IvaProveedor = false;  // company parameter IVAPRO "*": VAT type shown
};

class TF11 : public TFormulario {
public:
    explicit TF11(QWidget* padre = nullptr);
    explicit TF11(const ModulosProveedores& Modulos, QWidget* padre = nullptr);

    static const std::vector<CampoFormulario>& Campos();
    // Pages 0 to 2 as asked; 3 only with the history, else 2.
    static int PaginaSaltada(int Pagina, const ModulosProveedores& m);
    void Barra1Cuaderno(QObject* Sender, int Pagina);
    void FiltrarActivos(int Tipo);

    TBarra* Barra1 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    CamposCreados Controles;
    ModulosProveedores Modulos;
    int PaginaAnt = 0;
    bool Listado = false;

private:
    void NifSalidaconCambio();
    int filtro = 1;
    bool PrimerPaso = false;

protected:
    // First activation: the list starts with the active records.
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
