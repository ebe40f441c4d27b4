#pragma once
// The page-by-page quotation models 2, 6, 8, 9, 10 and 11: the layouts of the
// customer orders on the same model files, with the quotation's captions.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// Models 2, 6, 9, 10 and 11 of quotation (Ano, Codigo), page after page on
// the printer. SinIva prints the net amount and the remark instead of the VAT
// rows.
void ImprimirPresupuestoFilas(int Modelo, int Ano, int Codigo, bool SinIva);

// Model 8: the pages filled one by one, then output together as kind Salida
// (the screen, the printer, e-mail, the document's own preview; no PDF).
void ImprimirPresupuestoModelo8(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                const QString& Asunto, const QString& Mensaje);

}  // namespace vkt
