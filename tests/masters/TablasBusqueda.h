#pragma once
// The articles (9) and supplier references (27) tables that the article
// search reads, with every searched column, for the search tests.
#include "comun/EmpresaPrueba.h"

namespace vkt::test {

inline void CrearTablasBusqueda(EmpresaPrueba& empresa) {
    using T = db::TipoDato;
    std::vector<db::DefColumna> articulos{Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40),
                                          Columna("FAM", T::Entero), Columna("SUBFAM", T::Entero),
                                          Columna("MAR", T::Entero), Columna("BAR", T::Texto, 16),
                                          Columna("REF", T::Texto, 20)};
    for (const char* r : {"REF1", "REF2", "REF3", "REF4"}) articulos.push_back(Columna(r, T::Texto, 20));
    articulos.push_back(Columna("NOACT", T::Texto, 1));
    empresa.CrearTabla(9, articulos);
    std::vector<db::DefColumna> referencias{Columna("ART", T::Entero, 0, 1), Columna("PRO", T::Entero, 0, 2)};
    for (const char* r : {"REF1", "REF2", "REF3", "REF4"}) referencias.push_back(Columna(r, T::Texto, 20));
    empresa.CrearTabla(27, referencias);
}

}  // namespace vkt::test
