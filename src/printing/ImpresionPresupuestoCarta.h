#pragma once
// The letter-style quotation layouts of print model 112: an optional cover
// letter (letterhead, customer, the letter body and signer of the company
// parameters, the signature picture and a footer line of contacts) and the
// quotation itself, printed from four work tables by the report's data
// bands: chapters, chapter lines, article photos and flat fees.
#include <QString>

#include "platform/report/Salida.h"
#include "printing/DisenoConfigurableInterno.h"
#include "printing/PedidoObservaciones.h"

namespace vkt {

// The data connections of the letter layouts: chapters ("FicGrupoImpPre"),
// article photos ("FicGrupoImpPreDet1", photo layout only), chapter lines
// ("FicGrupoImpPreDet2") and flat fees ("FicOpcionesImpPre"). They hold the
// run's tables while the output runs, nothing otherwise.
TConexionDatos& ConexionPFotM1();
TConexionDatos& ConexionPFotD1();
TConexionDatos& ConexionPFotD2();
// ConexionPFotM2 (flat fees) is the connection the order model 112 prints its
// observations from (printing/PedidoObservaciones.h): one name, one
// connection.
// What our page-canvas reports print the quotation from, since their data
// bands read one table: each chapter's title row (CAP) followed by its line
// rows (ART, DESEXT, CAN, PRE, DTO, TOT) and, in the photo layout, its photo
// rows (ART, DESEXT the product name and characteristics, RUTA).
TConexionDatos& ConexionPFotImpresion();

// Quotation (Ano, Codigo) on the report "PresupuestoSinFoto" of model 112
// (the letter layout without photos) and on "PresupuestoFoto" (with the
// article photos). SinIva is accepted and not used: both print the same
// amounts. Salida: the screen, the printer, PDF, e-mail to Mail with Asunto
// and Mensaje, or the document's own preview; other outputs print nothing.
void ImprimirPresupuestoCarta(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                              const QString& Asunto, const QString& Mensaje);
void ImprimirPresupuestoCartaFoto(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje);

// The header step of the quotation page of the layout without photos:
// company, customer, date, number and document texts (the first reading
// "PROYECTO Nº: " and the text), the titles of the other documents emptied,
// the proforma choice of titles, and last the "Fondo" texts emptied.
void CabeceraCartaPresupuesto(const disenado::TEjecucion& e);
// The observations of the letter: the quotation's own, else four standard
// lines (the first VAT rate not included, validity, installation time,
// payment), joined by CR LF.
QString ObservacionesCartaPresupuesto(const TDatosPie& Pie);
// Sets those observations into Pie and into the memo "PiePreObservaciones".
void PieCartaPresupuesto(TDatosPie& Pie);

}  // namespace vkt
