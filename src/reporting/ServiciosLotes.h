#pragma once
// What the batch windows of documents hand each document to. The print
// processes, the e-invoice files and the receipt printing live in libraries
// above this one, so those libraries fill these hooks at start-up
// (EstablecerImpresionLotes from the printing library, RegistrarLotesRecibos
// from the receipts library); a hook still empty reports the document as not
// handled. Tests put recorders in.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/Salida.h"
#include "recordbar/BotonesBarra.h"
#include "rules/ConsultasReglas.h"

class QWidget;

namespace vkt {

class TBarra;
class TEntradaConsulta;
class TInforme;

// The outputs the batches ask of the document print processes: the printer,
// e-mail to Mail with subject Asunto, or one PDF file written into the folder
// given in Mail under the name given in Asunto (+ ".PDF"), nothing shown.
using FuncionLoteFactura = std::function<bool(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                              report::Salida Salida, const QString& Mail, const QString& Asunto,
                                              const QString& Texto)>;
using FuncionLoteAlbaran = std::function<bool(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                              bool Valorado, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                              const QString& Texto)>;
using FuncionLotePresupuesto = std::function<bool(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                                                  const QString& Mail, const QString& Asunto, const QString& Texto)>;
using FuncionLotePedido = std::function<bool(int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                                             const QString& Mail, const QString& Asunto, const QString& Texto)>;
// Writes (and signs) the Facturae file of an issued invoice; the messages of
// its failures in Errores (empty: written). Copia gives the name its "C".
using FuncionLoteFacturae =
    std::function<void(int Ano, const QString& Serie, int Codigo, QStringList& Errores, bool Copia)>;
using FuncionLoteErroresFacturae = std::function<void(const QString& Titulo, const QStringList& Errores)>;
using FuncionLoteRecibo =
    std::function<bool(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo)>;
// Sends a mail with the files of Adjuntos attached in that order; TRUE WHEN
// THE MAIL WAS NOT SENT (the document e-mail's convention).
using FuncionLoteCorreo = std::function<bool(const QString& Destino, const QString& Asunto, const QString& Mensaje,
                                             const QStringList& Adjuntos)>;
// Hands a mail to the desktop mail client; true once the client took it.
using FuncionLoteCorreoEscritorio =
    std::function<bool(const QString& Destino, const QString& Asunto, const QStringList& Adjuntos)>;

struct ServiciosLotesDef {
    FuncionLoteFactura ImprimirFactura;
    FuncionLoteAlbaran ImprimirAlbaran;
    FuncionLotePresupuesto ImprimirPresupuesto;
    FuncionLotePedido ImprimirPedido;
    FuncionLoteFacturae GenerarFacturaeEmitida;
    FuncionLoteErroresFacturae ListarErroresFacturae;
    FuncionLoteRecibo ImprimirRecibo;
    // Defaults: the program's one SMTP sender (EnviarEMailAdjuntos) and the
    // hand-over to the desktop mail client (EnviarEMailOutlook).
    FuncionLoteCorreo EnviarEMail;
    FuncionLoteCorreoEscritorio EnviarEMailEscritorio;
};
ServiciosLotesDef& ServiciosLotes();

// The printing library's registration: the four document print processes
// and the e-invoice file and its error listing the batch windows hand the
// documents to.
void EstablecerImpresionLotes(FuncionLoteFactura Factura, FuncionLoteAlbaran Albaran,
                              FuncionLotePresupuesto Presupuesto, FuncionLotePedido Pedido,
                              FuncionLoteFacturae Facturae, FuncionLoteErroresFacturae Errores);
// The receipts library's registration: the batch windows by their option
// numbers (45 invoices, 46 receipts, 47 delivery notes, 56 payments report,
// 57 quotations, 58 orders, 63 and 64 the due-date listings of collections
// and payments) and the receipt print process of the receipts' window.
void RegistrarLotesRecibos(FuncionLoteRecibo Recibo);

// ---- shared by the batch windows ----

// The pieces of a condition list (UnirCondiciones joins them): a number or
// date bound only when not 0, a text only when not blank (a quoted literal
// the data layer binds).
void CondicionEntero(QStringList& Condiciones, const char* Campo, const char* Operador, int Valor);
void CondicionTexto(QStringList& Condiciones, const char* Campo, const QString& Valor);

// Today as yyyymmdd.
int FechaHoyLote();

// A master bar across a window's top, 39 pixels high, with the buttons
// given (the user's rights read for data file Fichero), the last bar of its
// window.
TBarra* CrearBarraMaestra(QWidget* Formulario, const BotonesBarra& Botones, int Fichero = 0);
// The record bar of a batch window across its top: a master bar on data
// file 1 with the buttons given, its function codes handed to Funcion once
// the field being typed in has stored what it holds (DejarCampoEnCurso).
TBarra* CrearBarraLote(QWidget* Formulario, int Ancho, const BotonesBarra& Botones, std::function<void(int)> Funcion);
// A button or key of a batch window's bar pressed while the cursor is still
// in a field: the field's exit stores and checks what was typed before the
// function reads it, and the cursor stays in the field (a function that asks
// where the cursor is finds it where the key was pressed). Neither a click
// (the bar's buttons take no focus) nor an F-key leaves the field by itself.
void DejarCampoEnCurso(QWidget* Formulario);
// The function codes of the bar's buttons (1 to 16) and of its output choices
// (21 to 29); the bar also hands on the keys of the field being typed in
// (Home, End, the arrows), which never leave it.
bool EsFuncionDeBoton(int Funcion);
// The five output buttons of the due-date listings (function codes 1 to 5).
extern const BotonesBarra kBotonesVencimientos;

// A series typed in Serie that exists but is not of type Tipo: Mensaje is
// shown, the field emptied and focused.
void ComprobarTipoSerie(TEntradaConsulta& Serie, int Tipo, const char* Mensaje);

// Titulo with " Del " and the lower due-date bound, " Al " and the upper one
// (dd/mm/yyyy), each only when set.
QString TituloConFechas(const QString& Titulo, int Desde, int Hasta);
// The header lines of Informe: the non-empty texts of Lineas in order from
// Linea1, at most Maximo of them.
void LineasCabeceraLote(TInforme& Informe, const QStringList& Lineas, int Maximo);

}  // namespace vkt
