#pragma once
// Print model 5, the standard model: a delivery note or an invoice on the
// report "ModeloEstandar" of the standard model file ("ModeloEstandarAdm"
// for invoices of customers with administrative centres under electronic
// invoicing). The document lines go into a work table of printed rows, one
// record per row, that the report's detail band prints from the data
// connection Conexion1; header and footer values go into labels by name.
#include <QString>

#include "platform/report/Salida.h"
#include "printing/DisenoConfigurable.h"

namespace vkt {

// Name and specification of the work table of the line-table layouts.
extern const char* const kEspecificacionTablaEstandar;

// The data connection the line-table layouts print their rows from: it holds
// the work table of the run while the output runs, nothing otherwise.
TConexionDatos& Conexion1();

// Prints delivery note (Ano, Serie, Codigo). Valorado false prints no
// prices, discounts or footer. Salida: the screen, the printer, a PDF shown,
// e-mail to Mail with Asunto and Mensaje, or the document's own preview;
// other outputs print nothing.
void ImprimirAlbaranModelo5(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
// Prints invoice (Ano, Serie, Codigo), always valued. Salida as for delivery
// notes, and 12: a PDF file written into folder Mail under the name Asunto.
void ImprimirFacturaModelo5(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);

// Writes the built-in standard model file into the program folder when the
// folder has none (an existing model, perhaps the user's own, is kept).
// False when it could not be written.
bool InstalarModeloEstandar();

}  // namespace vkt
