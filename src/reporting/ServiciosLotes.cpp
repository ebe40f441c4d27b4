/*
 * Keeps the one table of functions through which batch forms print and send mail, and gives those
 * forms their common helpers. The table starts with its mail entries; the two registration
 * functions below fill in the printing ones, so they must run before a batch prints. The helpers
 * build query conditions and heading lines, check a series, and make command bars that store the
 * field being edited before a button's function runs.
 */
#include "reporting/ServiciosLotes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>

#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

#include "recordbar/RegistroFormularios.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/ImpresionLotes.h"
#include "reporting/TF45.h"
#include "reporting/TF46.h"
#include "reporting/TF56.h"
#include "reporting/TF63.h"
#include "reporting/TF64.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

// Built on the first call and returned by reference, so what one caller sets is seen by every
// later one. Only the two mail entries are filled here.
ServiciosLotesDef& ServiciosLotes() {
    static ServiciosLotesDef s = [] {
        ServiciosLotesDef d;
        d.EnviarEMail = [](const QString& Destino, const QString& Asunto, const QString& Mensaje,
                           const QStringList& Adjuntos) {
            return EnviarEMailAdjuntos(Destino, Asunto, Mensaje, Adjuntos);
        };
        d.EnviarEMailEscritorio = [](const QString& Destino, const QString& Asunto, const QStringList& Adjuntos) {
            // The attachments travel as one text: "a.pdf" and "b.pdf" become "a.pdf;b.pdf".
            return EnviarEMailOutlook(Asunto, QString(), QString(), Adjuntos.join(u';'), Destino, QString(), false);
        };
        return d;
    }();
    return s;
}

// Replaces these six entries together. ImprimirRecibo is left alone, as RegistrarLotesRecibos sets
// it.
void EstablecerImpresionLotes(FuncionLoteFactura Factura, FuncionLoteAlbaran Albaran,
                              FuncionLotePresupuesto Presupuesto, FuncionLotePedido Pedido,
                              FuncionLoteFacturae Facturae, FuncionLoteErroresFacturae Errores) {
    ServiciosLotesDef& s = ServiciosLotes();
    s.ImprimirFactura = std::move(Factura);
    s.ImprimirAlbaran = std::move(Albaran);
    s.ImprimirPresupuesto = std::move(Presupuesto);
    s.ImprimirPedido = std::move(Pedido);
    s.GenerarFacturaeEmitida = std::move(Facturae);
    s.ListarErroresFacturae = std::move(Errores);
}

void RegistrarLotesRecibos(FuncionLoteRecibo Recibo) {
    ServiciosLotes().ImprimirRecibo = std::move(Recibo);
    RegistrarFormulario(45, [](QWidget* p) { return new TF45(p); });
    RegistrarFormulario(46, [](QWidget* p) { return new TF46(p); });
    RegistrarFormulario(47, [](QWidget* p) { return new TF47(p); });
    RegistrarFormulario(56, [](QWidget* p) { return new TF56(p); });
    RegistrarFormulario(57, [](QWidget* p) { return new TF57(p); });
    RegistrarFormulario(58, [](QWidget* p) { return new TF58(p); });
    RegistrarFormulario(63, [](QWidget* p) { return new TF63(p); });
    RegistrarFormulario(64, [](QWidget* p) { return new TF64(p); });
}


// Zero means that the user set no limit, so no condition is added. With "NUM", ">=" and 5 the item
// is built from "NUM>=" and 5; a condition on the value 0 itself cannot be asked for this way.
void CondicionEntero(QStringList& Condiciones, const char* Campo, const char* Operador, int Valor) {
    if (Valor != 0) Condiciones << ItemNumero(QString::fromLatin1(Campo) + QString::fromLatin1(Operador), Valor);
}

// Campo is handed on as it comes, with no operator added here. A value of blanks alone counts as
// empty and adds nothing.
void CondicionTexto(QStringList& Condiciones, const char* Campo, const QString& Valor) {
    // The data layer reads the quoted literal back and binds it.
    if (!Valor.trimmed().isEmpty()) Condiciones << ItemTexto(QString::fromLatin1(Campo), Valor.trimmed());
}

// Packs the date as year, month, day in one number, so that comparing numbers compares dates: 5
// March 2024 gives 20240000 + 300 + 5 = 20240305.
int FechaHoyLote() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

const BotonesBarra kBotonesVencimientos{0, 0, 0, 0,
                                       {{1, "Pantalla", "Ver Listado de Pagos"},
                                        {2, "Listado", "Imprimir Listado de Pagas"},
                                        {3, "BAR6", "Generación de Fichero PDF"},
                                        {4, "BAR17", "Generación de Fichero Excel"},
                                        {5, "BAR29", "Envío por Correo Electrónico"}}};

TBarra* CrearBarraMaestra(QWidget* Formulario, const BotonesBarra& Botones, int Fichero) {
    auto* b = new TBarra(Formulario, 1);
    b->setFixedHeight(39);
    b->Aplicacion = ObtenerAplicacion();
    b->Fichero = Fichero;
    b->SetTipoBarra(TbMaestro);
    b->Botones = LineasBotones(Botones);
    b->SetConstruir(true);
    b->Ultimo = true;
    return b;
}

TBarra* CrearBarraLote(QWidget* Formulario, int Ancho, const BotonesBarra& Botones, std::function<void(int)> Funcion) {
    auto* b = CrearBarraMaestra(Formulario, Botones, 1);
    b->resize(Ancho, 39);
    // Formulario is held as a plain pointer and must outlive the bar. Functions that are not
    // buttons reach f without the current field being stored first.
    b->OnFuncion = [Formulario, f = std::move(Funcion)](QObject*, unsigned char n) {
        if (EsFuncionDeBoton(n)) DejarCampoEnCurso(Formulario);
        f(n);
    };
    return b;
}

// Does nothing when the focus is nowhere or in another form. Both walks climb from the focused
// widget, since the focus may sit on an inner part of a control; the grid walk comes first, so
// that a bound editor inside a grid is not stored either.
void DejarCampoEnCurso(QWidget* Formulario) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !ui::EnFormulario(foco, Formulario)) return;
    // A grid is no field: its keys (a tick, F12's inversion) act on the row
    // it stands on, so the cursor stays in it.
    for (QWidget* w = foco; w && w != Formulario; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return;
    // The field stores what it holds where it stands: the function that
    // follows finds the cursor in the field the key was pressed in.
    for (QWidget* w = foco; w && w != Formulario; w = w->parentWidget())
        if (ControlEnlazado* c = ComoEnlazado(w)) {
            // A database error is shown and stops here, so the caller carries on with its
            // function. The nearest bound control ends the search, whether or not it could be
            // stored.
            try {
                c->GuardarEnCurso();
            } catch (const db::ErrorBD& e) {
                MostrarAviso(e.Mensaje(), QString());
            }
            return;
        }
}

// The codes from 17 to 20 and those above 29 are not buttons: 16 and 21 give true, 20 and 30
// false.
bool EsFuncionDeBoton(int Funcion) { return (Funcion >= 1 && Funcion <= 16) || (Funcion >= 21 && Funcion <= 29); }

// Only a series that exists with another type is rejected: the message is shown, the field emptied
// and the cursor put back in it. An empty series, one not found in file 15, or a database error
// leaves the field as it is.
void ComprobarTipoSerie(TEntradaConsulta& Serie, int Tipo, const char* Mensaje) {
    const QString serie = Serie.Valor().toString().trimmed();
    if (serie.isEmpty()) return;
    try {
        if (!LeerRegistro1(15, serie)) return;
        QVariant tipo;
        LeerCampoFichero(15, QStringLiteral("TIP"), tipo);
        if (tipo.toInt() == Tipo) return;
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    MostrarAviso(QString::fromUtf8(Mensaje), QString());
    Serie.SetValor(QString());
    Serie.setFocus();
}

// A bound of 0 is open and adds no text: with Desde 0 and a Hasta, "Facturas" becomes "Facturas Al
// " and the final date.
QString TituloConFechas(const QString& Titulo, int Desde, int Hasta) {
    QString t = Titulo;
    if (Desde != 0) t += QStringLiteral(" Del ") + FechaTexto(Desde);
    if (Hasta != 0) t += QStringLiteral(" Al ") + FechaTexto(Hasta);
    return t;
}

// Empty lines are skipped and the next ones move up: "A", "", "B" fill Linea1 and Linea2. Lines
// beyond Maximo, or beyond the four that exist, are dropped, and headings not reached keep their
// earlier text.
void LineasCabeceraLote(TInforme& Informe, const QStringList& Lineas, int Maximo) {
    QString* destino[] = {&Informe.Linea1, &Informe.Linea2, &Informe.Linea3, &Informe.Linea4};
    int n = 0;
    for (const QString& l : Lineas)
        if (!l.isEmpty() && n < Maximo && n < 4) *destino[n++] = l;
}

}  // namespace vkt
