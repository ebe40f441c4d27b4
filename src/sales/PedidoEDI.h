#pragma once
// The import of an EANCOM ORDERS flat file (".PLA", one segment a line,
// fields separated by "|") into a new, unsaved customer order on the orders
// form: the customer and its delivery address by GLN, the lines by the
// articles' barcodes; the file then moves into the folder of imported orders.
#include <QString>

namespace vkt {

class TF17;

// Fills the new order on Formulario from the file Fichero (its full path).
// Nothing is written to the order files: the user saves the order.
void CargarPedidoEDI(TF17& Formulario, const QString& Fichero);

// An EDI date ("yymmdd", "yyyymmdd" or "yyyymmddhhmm") as yyyymmdd; 0 for
// any other length.
int ConvertirFechaEDI(const QString& Texto);
// The time of an EDI "yyyymmddhhmm" as minutes since midnight; 0 otherwise.
int ConvertirHoraEDI(const QString& Texto);

}  // namespace vkt
