#pragma once
// Helpers shared by the units of the sales-invoice form.
#include <QString>
#include <QVariant>

#include "einvoice/FacturaeEmitida.h"

namespace vkt::f16 {

// Today as yyyymmdd.
int Hoy();
// A field of the record last read of a data file; Defecto for a null value
// or a field the company's file does not carry.
QVariant CampoLeido(int Fichero, const QString& Campo, const QVariant& Defecto);
QString TextoLeido(int Fichero, const QString& Campo);
double RealLeido(int Fichero, const QString& Campo);
int EnteroLeido(int Fichero, const QString& Campo);

// The print model an invoice of a series prints on: the series' print-model
// record with the parameter SIImpresoPorSerie, else the parameters. Falta
// holds the message for a model that is not configured.
struct ModeloFactura {
    int Modelo = 0, Copias = 0;
    bool SiMail = false, EnvioOutLook = false, AutoEnviar = false;
    QString Falta;
};
ModeloFactura ModeloEnUso(const QString& Serie);

// An abbreviated account (prefix, point, number) completed to the accounting
// sub-account length; the text as typed when that length is unknown or the
// account cannot be completed.
QString CuentaCompleta(const QString& Cuenta);

// Names of an invoice's files: the e-invoice (NombreFacturae of
// einvoice/FacturaeEmitida.h) and the PDF sent with it (prefix "_" year "_"
// series "_" number), both without extension.
QString NombrePDFFactura(int Ano, const QString& Serie, int Codigo);
// The sending folder of the e-mails with e-invoice (a Windows path of the
// program); the folder of the issued e-invoices of a year is
// CarpetaFacturaeEmitidas of einvoice/FacturaeEmitida.h.
QString CarpetaEnvios();

}  // namespace vkt::f16
