/*
 * Describes two small reference tables as data only: form number, title, data file, edit fields,
 * listing title and listing columns. Both share the code-and-name pattern, differing in code
 * length, 5 against 3, and in their captions.
 */
#include "works/MaestrosReparto.h"

namespace vkt {

const std::vector<DefTablaPequena>& TablasReparto() {
    static const std::vector<DefTablaPequena> t = {
        {122,
         "Definición de Rutas de Reparto",
         104,
         {{"Codigo", "COD", 1, 0, TeEdit, Entero, 5, "Código", 1, true},
          {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Descripción", 0, true}},
         "Rutas de Reparto",
         {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Descripción{7}150{9}1"}},
        {123,
         "Repartidores",
         105,
         {{"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
          {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true}},
         "Repartidores",
         {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}150{9}1"}},
    };
    return t;
}

}  // namespace vkt
