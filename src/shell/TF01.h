#pragma once
// The zones window "Zonas" (option 1, data file 1): the pattern of every
// maintenance window. Its master record bar Barra1 saves, reads and deletes
// the zones; the grid "Tabla1" lists them (code, name, kind); the code
// "Entrada1" (the bar's key), the name "Entrada2" and the kind "Tipo"
// (option table 1) edit one of them, built from the field table Campos.
// The bar's listing choice prints "Listado de Zonas".
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTabWidget;

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF01 : public TFormulario {
public:
    static const std::vector<CampoFormulario>& Campos();

    explicit TF01(QWidget* Propietario = nullptr);
    ~TF01() override;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Panel = nullptr;  // the panel of the fields
    CamposCreados Controles;
    TEntrada* Entrada1 = nullptr;  // COD, 3 digits, mandatory
    TEntrada* Entrada2 = nullptr;  // NOM, 30 characters, mandatory
    TEntrada* Tipo = nullptr;      // TIPO, option table 1 (0 = none)
    std::unique_ptr<TInforme> Informe1;
};

}  // namespace vkt
