#pragma once
// The work tables of the listings, in the workstation's store of temporary
// files: listed through a copy (the listing's query does not reach that
// store), and written in one transaction of it.
#include <QString>
#include <functional>

#include "platform/report/Salida.h"

namespace vkt {

class TInforme;

// Lists the rows of work table Fichero (read in order OrdenLectura, those
// that meet Condicion) with Informe to output Funcion, ordered by Orden;
// the copy keeps the type of the file's fields (a whole first amount does
// not make its column one of integers), and is dropped and Informe let go
// of it on every path.
void ListarCopiaTemporal(TInforme& Informe, int Fichero, report::Salida Salida, const QString& Orden,
                         const QString& OrdenLectura = QString(), const QString& Condicion = QString());
// Funcion: the listing component's output number.
void ListarCopiaTemporal(TInforme& Informe, int Fichero, int Funcion, const QString& Orden,
                         const QString& OrdenLectura = QString(), const QString& Condicion = QString());

// Runs Escribir in one transaction of the store of temporary files (one
// commit, not one per row; a failure undoes what it wrote), or inside the
// one already open.
void EnTransaccionTemporales(const std::function<void()>& Escribir);

}  // namespace vkt
