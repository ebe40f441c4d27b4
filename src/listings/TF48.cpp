/*
 * Describes the expense types table as one constant structure, with its fields, its listing
 * columns and a function that adjusts the form handed to it.
 */
#include "listings/TF48.h"

#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"

namespace vkt {

const DefTablaPequena& DefinicionTiposGasto() {
    static const DefTablaPequena t{
        48,
        "Tipos de Gasto",
        49,
        {{"Codigo", "COD", 1, 0, TeEdit, Entero, 5, "Código", 1, true},
         {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Descripción", 0, true}},
        "Listado de Tipos de Gasto",
        {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}100{9}1"},
        [](TFormularioTabla& f) {
            // The code column centred; the window as tall as the screen allows.
            if (!f.Tabla1->Columns().empty()) f.Tabla1->Columns()[0].Alignment = taCenter;
            // A result of zero or less leaves the form's height unchanged; the width is kept in
            // either case.
            if (const int h = AlturaVentana(1, 0); h > 0) f.resize(f.width(), h);
        }};
    return t;
}

}  // namespace vkt
