#pragma once
// The commercial invoice (data files 404 and 405), an invoice kept apart
// from the sales invoices: on report "ModeloComercial" of the standard model
// file (model 5 and every model below 100 but 14), on "Modelo14Com" of model
// 14's file, both line tables that print no prices or VAT breakdown, and on
// the report "FacturaComercial" of a designed model (100 and above).
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// What a commercial invoice adds to the invoice unit's print state.
struct TEstadoFacturaComercial {
    QString DesBanFacComercial;  // name of the invoice's bank account BAN
    QString IBANFacComercial, BICFacComercial;  // IBAN and SWIFT written on the invoice
};
TEstadoFacturaComercial& EstadoFacturaComercial();

// Prints invoice (Ano, Serie, Codigo) on model Modelo: the line-table layouts
// run once and print Copias copies; a designed model runs Copias times.
// Salida: the screen, the printer, a PDF shown, e-mail to Mail with Asunto
// and Mensaje, the document's own preview, or a PDF file written into folder
// Mail under the name Asunto; other outputs print nothing.
void ImprimirFacturaComercial(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                              const QString& Mail, const QString& Asunto, const QString& Mensaje);

void ImprimirFacturaComercialModelo5(int Ano, const QString& Serie, int Codigo, int Copias, report::Salida Salida,
                                     const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaComercialModelo14(int Ano, const QString& Serie, int Codigo, int Copias, report::Salida Salida,
                                      const QString& Mail, const QString& Asunto, const QString& Mensaje);
void ImprimirFacturaComercialDisenado(int Ano, const QString& Serie, int Codigo, int Modelo, report::Salida Salida,
                                      const QString& Mail, const QString& Asunto, const QString& Mensaje);

// Loads invoice (Ano, Serie, Codigo) into the print state just reset: the
// series' letterhead switch, the customer as written on the invoice and its
// IBAN, the payment method (and its bank's IBAN for transfers), date, total,
// the bank name, IBAN and BIC written on the invoice, and the letterhead of
// record 1 of data file 16 (read whether or not the invoice is found).
void CargarCabeceraFacturaComercial(int Ano, const QString& Serie, int Codigo);

}  // namespace vkt
