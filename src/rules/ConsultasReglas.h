#pragma once
// The result sets the stock, purchase-price and points routines read, opened
// through one door so that the number of queries a routine needs can be
// watched (the stock routines read a fixed number of queries whatever the
// number of warehouses). Condition items are joined with "ÿ"; every value is
// bound by the data layer.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/DataSet.h"

namespace vkt {

// AbrirConsultaFichero, counted.
std::unique_ptr<db::TDataSet> AbrirConsultaReglas(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                  const QStringList& Condiciones, int Opciones = 0);

// Queries opened by the routines of the general rules since the process
// started (only ever grows; callers compare two readings).
long long ConsultasReglasAbiertas();

// A condition item "Prefijo" + number, or nothing when the number is 0.
QString ItemNumero(const QString& Prefijo, long long Valor);
// A text compared as a text value: "Campo='texto'" with every apostrophe
// doubled, so no character of it can change the condition.
QString ItemTexto(const QString& Campo, const QString& Texto);
// The items joined by the value-list separator, empty ones left out.
QString UnirCondiciones(const QStringList& Items);

}  // namespace vkt
