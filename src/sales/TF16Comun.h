#pragma once
// Helpers shared by the units of the sales-invoice form.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "einvoice/FacturaeEmitida.h"
#include "einvoice/FilasFichero.h"
#include "recordbar/CamposFormulario.h"

namespace vkt {
class TBarra;
}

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

// Sales invoice AnoOrigen/SerieOrigen/CodigoOrigen copied into the
// document Ano/Serie/Codigo on screen, whose lines the header bar Barra1
// holds (emptied first; nothing without them). With the invoice stored,
// under the message "Importando Datos de Factura...", its header fields
// Datos go to Cabecera, its lines (the fields Lineas, each keeping its
// number) become the document's, and Totales runs; the lines bar Barra2's
// grid then shows the first line. A failed read says "No se ha podido
// cargar la factura".
void ImportarFactura(TBarra* Barra1, TBarra* Barra2, int AnoOrigen, const QString& SerieOrigen, int CodigoOrigen,
                     const QStringList& Datos, const std::function<void(const ValoresFila&)>& Cabecera,
                     const QStringList& Lineas, int Ano, const QString& Serie, int Codigo,
                     const std::function<void()>& Totales);
// The controls of table Campos on bar 1 bound to the fields Datos take
// their values from Valores.
void PonerCamposCabecera(const std::vector<CampoFormulario>& Campos, const CamposCreados& Controles,
                         const QStringList& Datos, const ValoresFila& Valores);

}  // namespace vkt::f16
