#pragma once
// Helpers shared by the units of the sales-invoice form.
#include <QString>
#include <QVariant>

namespace vkt::f16 {

// Today as yyyymmdd.
int Hoy();
// A field of the record last read of a data file; Defecto for a null value
// or a field the company's file does not carry.
QVariant CampoLeido(int Fichero, const QString& Campo, const QVariant& Defecto);
QString TextoLeido(int Fichero, const QString& Campo);
double RealLeido(int Fichero, const QString& Campo);
int EnteroLeido(int Fichero, const QString& Campo);

}  // namespace vkt::f16
