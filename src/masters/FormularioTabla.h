#pragma once
// The small reference-table forms (activities, customer types, payment
// types, brands, carriers): one record bar on one data file, a grid of its
// records and a bottom panel of entry fields, all described by a table.
#include <QString>
#include <vector>

#include "masters/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;

struct DefTablaPequena {
    int Opcion;             // menu option and form number
    const char* Titulo;     // window caption
    int Fichero;            // data file
    std::vector<CampoFormulario> Campos;  // page 0: the bottom panel
    const char* TituloListado;
};

// The small forms, in option order.
const std::vector<DefTablaPequena>& TablasPequenas();
// The form of option Opcion; nullptr when it is not a small form.
const DefTablaPequena* TablaPequena(int Opcion);

class TFormularioTabla : public TFormulario {
public:
    explicit TFormularioTabla(const DefTablaPequena& Definicion, QWidget* padre = nullptr);

    const DefTablaPequena& Definicion;
    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
};

}  // namespace vkt
