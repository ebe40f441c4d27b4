#pragma once
// What the parts of TF54 share: the fields of the record last read of a data
// file, with a default when the company's file lacks them.
#include <QString>
#include <QVariant>

namespace vkt::f54 {

QVariant Leido(int Fichero, const QString& Campo, const QVariant& Defecto);
inline QString TextoLeido(int Fichero, const QString& Campo) { return Leido(Fichero, Campo, QString()).toString().trimmed(); }
inline int EnteroLeido(int Fichero, const QString& Campo) { return Leido(Fichero, Campo, 0).toInt(); }
inline double RealLeido(int Fichero, const QString& Campo) { return Leido(Fichero, Campo, 0.0).toDouble(); }
int Hoy();

}  // namespace vkt::f54
