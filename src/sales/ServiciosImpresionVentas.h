#pragma once
// The invoice print dispatcher as the sales documents see it. The print
// processes sit above the sales documents, so the printing library fills this
// hook at start-up (RegistrarImpresion); until then printing an invoice is
// reported as not available.
#include <QString>
#include <functional>

#include "platform/report/Salida.h"

namespace vkt {

// Outputs: the printer, PDF, e-mail (Mail recipient, Asunto subject, Mensaje
// body), Word, a spreadsheet, the document's own preview, or a PDF file
// written into the folder given in Mail under the name given in Asunto.
using FuncionImprimirFactura = std::function<bool(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                                  report::Salida Salida, const QString& Mail, const QString& Asunto,
                                                  const QString& Mensaje)>;

void EstablecerImprimirFactura(FuncionImprimirFactura f);

// Prints or sends one sales invoice on print model Modelo. False when it could
// not (the dispatcher has shown why), or when no dispatcher is installed.
bool ImprimirFactura(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                     const QString& Mail = {}, const QString& Asunto = {}, const QString& Mensaje = {});

// The customer-order print dispatcher (ImprimirPedido): Valorado prints the
// prices and amounts; the outputs are those of the invoices.
using FuncionImprimirPedido = std::function<bool(int Ano, int Codigo, int Modelo, int Copias, bool Valorado,
                                                 report::Salida Salida, const QString& Mail, const QString& Asunto,
                                                 const QString& Mensaje)>;

void EstablecerImprimirPedido(FuncionImprimirPedido f);

// Prints or sends the stored customer order (Ano, Codigo) on print model
// Modelo, once per copy. False when nothing was printed (no layout for the
// model, or no dispatcher installed).
bool ImprimirPedido(int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida, const QString& Mail = {},
                    const QString& Asunto = {}, const QString& Mensaje = {});

// The quotation print dispatchers (ImprimirPresupuesto and, with the article
// photos, ImprimirPresupuestoFoto): SinIVA 1 prints the quotation without VAT;
// the outputs are those of the invoices.
using FuncionImprimirPresupuesto = std::function<bool(int Ano, int Codigo, int Modelo, int Copias, int SinIVA,
                                                      report::Salida Salida, const QString& Mail, const QString& Asunto,
                                                      const QString& Mensaje)>;

void EstablecerImprimirPresupuesto(FuncionImprimirPresupuesto f);
void EstablecerImprimirPresupuestoFoto(FuncionImprimirPresupuesto f);

// Prints or sends the stored quotation (Ano, Codigo) on print model Modelo,
// once per copy. False when nothing was printed (no layout for the model, or
// no dispatcher installed).
bool ImprimirPresupuesto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                         const QString& Mail = {}, const QString& Asunto = {}, const QString& Mensaje = {});
// The same with the article photos; only print model 112 has that layout.
bool ImprimirPresupuestoFoto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                             const QString& Mail = {}, const QString& Asunto = {}, const QString& Mensaje = {});

// The delivery-note print dispatcher (ImprimirAlbaran): Valorado prints the
// prices and amounts; the outputs are those of the invoices.
using FuncionImprimirAlbaran = std::function<bool(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                                  bool Valorado, report::Salida Salida, const QString& Mail,
                                                  const QString& Asunto, const QString& Mensaje)>;

void EstablecerImprimirAlbaran(FuncionImprimirAlbaran f);

// Prints or sends the stored delivery note (Ano, Serie, Codigo) on print
// model Modelo. False when nothing was printed (no routine for the model, or
// no dispatcher installed: then said so).
bool ImprimirAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                     const QString& Mail = {}, const QString& Asunto = {}, const QString& Mensaje = {});

// The delivery note printed as a simplified-invoice ticket on the till
// printer (print models 131 and 132), Copias times.
using FuncionImprimirTicketAlbaran =
    std::function<bool(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias)>;

void EstablecerImprimirFacturaSimplificadaAlbaran(FuncionImprimirTicketAlbaran f);

// False when nothing was printed or no routine is installed.
bool ImprimirFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias);

}  // namespace vkt
