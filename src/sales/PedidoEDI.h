#pragma once
// The import of an EANCOM ORDERS flat file (".PLA", one segment a line,
// fields separated by "|") into a new, unsaved customer order on the orders
// form: the customer and its delivery address by GLN, the lines by the
// articles' barcodes; the file then moves into the folder of imported orders.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vkt {

class TF17;

// Fills the new order on Formulario from the file Fichero (its full path).
// Nothing is written to the order files: the user saves the order.
void CargarPedidoEDI(TF17& Formulario, const QString& Fichero);

// The segments of an order file, one a line: UTF-8 when the bytes are valid
// UTF-8, else Windows-1252; CR LF or LF line ends.
QStringList LineasPedidoEDI(const QByteArray& Bytes);

// Whether every quantity, price and amount of the segments (and quantity by
// price, and the order's total) stays within what an order line holds;
// false with the two lines of the message for the first that does not
// ("Línea n: importe fuera de rango", "Segmento MOALIN"; n counts the
// version line as 1).
bool ImportesPedidoEDI(const QStringList& Lineas, QString& Linea1, QString& Linea2);

// An EDI date ("yymmdd", "yyyymmdd" or "yyyymmddhhmm") as yyyymmdd; 0 for
// any other length.
int ConvertirFechaEDI(const QString& Texto);
// The time of an EDI "yyyymmddhhmm" as minutes since midnight; 0 otherwise
// (also when hours and minutes are not four digits).
int ConvertirHoraEDI(const QString& Texto);

}  // namespace vkt
