#pragma once
// The small reference-table forms (activities, customer types, payment
// types, brands, carriers): one record bar on one data file, a grid of its
// records and a bottom panel of entry fields, all described by a table.
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"

class QTabWidget;

namespace vkt {

class TBarra;
class TTabla;
class TInforme;
class TFormularioTabla;

// A titled panel of the bottom page, holding the rows of page -2 - its index.
struct PanelTabla {
    const char* Nombre;
    const char* Titulo;
    QRect Geometria;
};

struct DefTablaPequena {
    int Opcion;             // menu option and form number
    const char* Titulo;     // window caption
    int Fichero;            // data file
    std::vector<CampoFormulario> Campos;  // page 0: the bottom panel
    const char* TituloListado;
    // The listing's column design; empty: code "Código" and name "Nombre".
    QStringList Listado = {};
    // The form's own layout and listing rules, run at the end of its creation.
    std::function<void(TFormularioTabla&)> Preparar = {};
    // The panels of the bottom page (rows of pages -2, -3 ...).
    std::vector<PanelTabla> Paneles = {};
    // Where the definition is written: the source of the form it builds.
    LugarFuente Origen = LugarFuente::Actual();
};

// The small forms, in option order.
const std::vector<DefTablaPequena>& TablasPequenas();
// The form of option Opcion; nullptr when it is not a small form.
const DefTablaPequena* TablaPequena(int Opcion);

class TFormularioTabla : public TFormulario {
public:
    explicit TFormularioTabla(const DefTablaPequena& Definicion, QWidget* padre = nullptr);
    ~TFormularioTabla() override;

    const DefTablaPequena& Definicion;
    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Panel = nullptr;  // the bottom panel of the fields
    CamposCreados Controles;
    // The form's listing, run by the bar's listing choice (outputs 21 to 25).
    std::unique_ptr<TInforme> Informe1;
};

}  // namespace vkt
