#pragma once
// TF44 "Introducción de Conceptos de gastos" (option 44): the expense
// concepts, data file 39, each with the accounting sub-account its part of a
// purchase invoice is booked to. Without the accounting application's
// database the account is not kept: its field and grid columns go, the form
// is 397 pixels wide and the bar lists with Informe2.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTabWidget;

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF44 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 44;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF44(QWidget* Propietario = nullptr);
    ~TF44() override;

    // The typed account expanded to the sub-account digits.
    void SubcuentaContableSalidaconCambio();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Panel = nullptr;
    CamposCreados Controles;
    TEntrada* Codigo = nullptr;
    TEntrada* Descripcion = nullptr;
    TEntrada* SubCuentaContable = nullptr;
    std::unique_ptr<TInforme> Informe1;
    std::unique_ptr<TInforme> Informe2;
    bool ConContabilidad = false;
};

}  // namespace vkt
