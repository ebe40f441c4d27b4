#pragma once
// TF84 "Almacenes" (option 84): the warehouses, data file 45. A plain master
// form: the bar Barra1 reads, saves, deletes and lists the warehouses, the
// grid Tabla1 lists them by code, the code Entrada1 (3 digits) and the name
// Entrada2 (40 characters) edit one. Every warehouse lookup of the stock
// windows opens this form as its record card. The bar's listing choice
// prints "Listado de Zonas".
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTabWidget;

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF84 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 84;
    static const std::vector<CampoFormulario>& Campos();

    explicit TF84(QWidget* Propietario = nullptr);
    ~TF84() override;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Panel = nullptr;
    CamposCreados Controles;
    TEntrada* Entrada1 = nullptr;  // COD
    TEntrada* Entrada2 = nullptr;  // NOM
    std::unique_ptr<TInforme> Informe1;
};

}  // namespace vkt
