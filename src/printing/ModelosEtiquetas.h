#pragma once
// The numbered-label print models of delivery notes and invoices (models 2,
// 3, 4, 6, 8 to 11 and 13) and model 7, whose header and footer are labels
// and whose lines are rows of the work table. A numbered-label page is a grid
// of labels named by role and row number ("EtiCodigo7"); a page is filled,
// printed as one run of its report and emptied for the next, the footer
// written on the last page only. Model 8 fills one page component per sheet
// and prints them all in one run with the list of the pages it filled.
//
// The page mechanism and the model files are those of the order layouts
// (printing/ImpresionPedido.h); the print state is the unit's own.
#include <QString>

#include "platform/report/Salida.h"
#include "printing/Despachadores.h"

namespace vkt {

// Puts the routines of these models in the table of a unit.
void RegistrarModelosEtiquetas(TRutinasImpresion& Rutinas, bool Factura);

// Called by the dispatchers once per request, before the copies: a model of
// this family asked for an output it cannot give says so once. False when the
// model then prints nothing at all (models 7 and 8).
bool AdmiteSalidaEtiquetas(int Modelo, report::Salida Salida, bool Factura);

// One print of delivery note (Ano, Serie, Codigo) or invoice on model Modelo
// (2 to 4, 6 to 11, 13). Valorado: delivery notes print prices, discounts,
// amounts and the footer. Salida, Mail, Asunto, Mensaje serve models 7 and
// 8; the others print on the printer (13 on the screen).
void ImprimirAlbaranEtiquetas(int Modelo, int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                              const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaEtiquetas(int Modelo, int Ano, const QString& Serie, int Codigo, report::Salida Salida,
                              const QString& Mail, const QString& Asunto, const QString& Mensaje);

}  // namespace vkt
