#pragma once
// Texts prepared for the fixed-width fields of printed layouts: trailing empty
// lines and tabs removed, wrapping at word boundaries with justification, and
// the next line number of an in-memory detail table.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/TablaMemoria.h"

namespace vkt {

void QuitarLineasFinales(const QString& Texto, QString& Resultado);
QString QuitarLineasFinales(const QString& Texto);
void QuitarTabuladores(const QString& Texto, QString& Resultado);

// Wraps Texto into Lineas[0..NumeroLineas-1] (resized to NumeroLineas, at
// least 1) at Ancho characters; lines past the last entry overwrite it.
// Returns the lines used.
int DividirTextoEnLineas(const QString& Texto, int Ancho, bool Justificar, int NumeroLineas, QStringList& Lineas);

// The extended description (DESEXT) of line Linea of document (Ano, Serie,
// Codigo) in line file Fichero (Serie empty: a file keyed without series),
// wrapped; returns the lines up to the last non-empty one.
int LineasDescripcion(int Fichero, int Ano, const QString& Serie, int Codigo, int Linea, int Ancho, bool Justificar,
                      int NumeroLineas, QStringList& Lineas);

// Linea widened to Ancho characters at its inner blanks.
void JustificarLinea(const QString& Linea, int Ancho, QString& Resultado);
QString JustificarLinea(const QString& Linea, int Ancho);

// The next value of the last field of the current index among the rows whose
// leading index fields equal the values of Clave ("ÿ"-separated); 1 when there
// is none; 0 without a dataset. The dataset keeps its position.
QVariant SiguienteLineaDataSet(db::TTablaMemoria* DataSet, const QString& Clave);

}  // namespace vkt
