#pragma once
// Quotation printing: the standard layout and the built-in work-table
// models 7, 14, 15, 17 and 19 on the model files the customer orders print
// on, the designed layout with the letter-style label fillers, the output
// step and the table of layouts the quotation print dispatcher chooses from.
#include <QString>
#include <functional>

#include "platform/report/Salida.h"
#include "printing/Despachadores.h"

namespace vkt {

// The layouts this library holds, by model number; the dispatcher's table
// starts with them.
TRutinasImpresion RutinasPresupuestoIniciales();

// The standard layout (models 5, 16, 119, 124). SinIva prints the net amount
// and "Precios IVA no incluido" instead of the VAT rows.
void ImprimirPresupuestoEstandar(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);
// Work-table models 7 (no PDF output), 14, 15, 17 and 19.
void ImprimirPresupuestoModelo7(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                const QString& Asunto, const QString& Mensaje);
void ImprimirPresupuestoModelo14(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);
void ImprimirPresupuestoModelo15(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);
void ImprimirPresupuestoModelo17(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);
void ImprimirPresupuestoModelo19(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);

// The start of every built-in layout: the model file of Modelo and its report
// ("Modelo" and the number, "ModeloEstandar" for 5) selected, then the state
// cleared and read from quotation (Ano, Codigo). The report's name; empty
// when the model file is missing.
QString EmpezarPresupuesto(int Modelo, int Ano, int Codigo);
// Runs a layout and shows a failure of the database or the model without
// ending the program.
void ProtegerPresupuesto(const std::function<void()>& f);

// The designed layout of model Modelo: the report "Presupuesto", else
// "Unico", of the model's layout file.
void ImprimirPresupuestoDisenado(int Ano, int Codigo, bool SinIva, int Modelo, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);

// The output step of a quotation (the screen, the printer, PDF, e-mail, the
// document's own preview) on the pages Paginas (empty: "Pagina1").
void SalidaPresupuesto(const QString& Informe, const QString& Paginas, report::Salida Salida, int Ano, int Codigo,
                       const QString& Mail, const QString& Asunto, const QString& Mensaje);

// The settings of the firm-specific quotation headers (models 15, 17 and 19),
// keys of the installation's "INSTALLIMPRESOS" settings: PRESUPUESTO15_FONDO
// (background picture), PRESUPUESTO17_CABECERA and PRESUPUESTO17_MARCAAGUA
// (pictures), PRESUPUESTO17_DIRECCION1 and PRESUPUESTO17_DIRECCION2 (address
// lines), PRESUPUESTO19_TITULOFAB and PRESUPUESTO19_FAB1 to
// PRESUPUESTO19_FAB3 (factory lines). Pictures are plain file names of the
// data folder.

}  // namespace vkt
