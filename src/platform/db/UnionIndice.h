#pragma once
// How a statement over a table takes the candidates of the word index: a
// question to the engine's dialect about the SQL it reads best.
#include <QString>

namespace vkt::db {

class TDialecto;

// The candidates (Seleccion: a select of the column ART, each code once)
// taken by a statement over the rows whose code is Codigo: a line joining
// them (Union) or else a condition on Codigo (Condicion), and the column to
// order by to walk the rows in code order (Orden). TablaTexto tells that the
// select reads the engine's own text table, which gives its codes in order.
struct UnionIndice {
    QString Union, Condicion, Orden;
};
UnionIndice UnirCandidatosIndice(const TDialecto& Dialecto, bool TablaTexto, const QString& Seleccion,
                                 const QString& Codigo);

}  // namespace vkt::db
