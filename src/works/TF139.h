#pragma once
// TF139 "Igualas de Servicios" (option 139): the service concepts of the
// contracts, data file 115, with their default price, VAT type and long
// description (shown only when sales carry memos).
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTabWidget;

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF139 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 139;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF139(QWidget* Propietario = nullptr);
    ~TF139() override;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Panel = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
};

}  // namespace vkt
