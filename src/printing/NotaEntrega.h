#pragma once
// The delivery note of a delivery route: the sheet the deliverer leaves with
// one customer, the day's articles with the quantities delivered and
// collected (data file 107), under the letterhead and the customer block, on
// the report "NotaEntrega" of a designed print model.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// Prints the note of customer Cliente for date Fecha (yyyymmdd), route Ruta
// and deliverer Repartidor on model Modelo, the report printing Copias
// copies. Salida: the screen, the printer, a PDF shown, e-mail to Mail with
// Asunto and Mensaje, or the document's own preview; other outputs print
// nothing.
void ImprimirNotaEntrega(int Fecha, int Ruta, int Repartidor, int Cliente, int Modelo, int Copias, report::Salida Salida,
                         const QString& Mail, const QString& Asunto, const QString& Mensaje);

// The mailed note's name: database prefix, date, route, deliverer and
// customer joined by "_".
QString NombreCorreoNotaEntrega(int Fecha, int Ruta, int Repartidor, int Cliente);

}  // namespace vkt
