#pragma once
// TF150, "Asignación Manual de Puntos" (option 150): points given to a club
// card by hand, data file 122 keyed by card number and line; function 6
// opens the automatic assignment TF150A.
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;

class TF150 : public TFormulario {
public:
    explicit TF150(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void Ahora();
    void ImporteSalidaconCambio();
    void Barra1Funcion(unsigned char Funcion);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
};

}  // namespace vkt
