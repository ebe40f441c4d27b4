/*
 * Fills and runs the batch windows that print or e-mail sales documents: three constant tables
 * hold what differs between the kinds, and one class does the work for all of them. The
 * constructor builds the fields from the table, showEvent gives them their first values, and
 * Barra1Funcion checks the mandatory ones before handing over to Emitir. Emitir turns the fields
 * into query conditions, walks the matching rows and passes each document to the print function
 * held in ServiciosLotes. When printing by series, ParametrosImpresion is reloaded inside that
 * loop, so its values hold for the current row alone.
 */
#include "reporting/ImpresionLotes.h"

#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"

#include <QDate>
#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Comprobaciones.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

// The values are positional and must follow the order of RLoteDocumentos; two neighbouring texts
// swapped would still compile. The columns named in the last three entries have to appear in the
// field list too, because Emitir reads them from the row. Here the model code is a field of the
// series, MODIMP_15_SER.
const RLoteDocumentos TF47::kDatos{tdAlbaran,
                                   "F47",
                                   "Impresión de albaranes de Ventas",
                                   17,
                                   "ANO,SER,COD",
                                   "CLI,MAIL_10_CLI,COPALB_10_CLI,ALBVAL_10_CLI,MODIMP_15_SER",
                                   "Datos Albaran",
                                   "Datos Cliente",
                                   "Envio albaranes Mail",
                                   "Imprimiendo Albaranes...",
                                   "Enviando Albaranes...",
                                   "Imprimiendo Albarán  : ",
                                   "Enviando Albarán: ",
                                   "Albarán - ",
                                   "El Albarán ",
                                   " no ha podido Generar",
                                   "No se ha configurado el modelo impreso",
                                   "MODIMP_15_SER",
                                   "COPALB_10_CLI",
                                   "ALBVAL_10_CLI"};

// The closing nullptr stands for "no valued mark" and sends Emitir to the SINIVA field instead, so
// SINIVA has to stay in the field list. The print model is the quotation's own MODIMP.
const RLoteDocumentos TF57::kDatos{tdPresupuesto,
                                   "F57",
                                   "Impresión de Presupuestos de Ventas",
                                   40,
                                   "ANO,COD",
                                   "CLI,COPPRE_10_CLI,SINIVA,MAIL_10_CLI,MODIMP",
                                   "Acotación",
                                   "Acotación individual",
                                   "Envio presupuesto Mail",
                                   "Imprimiendo Presupuestos...",
                                   "Enviando Presupuestos...",
                                   "Imprimiendo Presupuesto: ",
                                   "Enviando Presupuesto: ",
                                   "Presupuesto - ",
                                   "El presupuesto ",
                                   " no ha podido ser generado",
                                   "No se ha configurado modelo de impreso",
                                   "MODIMP",
                                   "COPPRE_10_CLI",
                                   nullptr};

// The window of this kind has no year field, so Emitir adds no condition on ANO and a number range
// can match orders of several years unless the dates narrow it.
const RLoteDocumentos TF58::kDatos{tdPedido,
                                   "F58",
                                   "Impresión de Pedidos de Ventas",
                                   42,
                                   "ANO,COD",
                                   // Orders carry no series: the print model chosen on the order.
                                   "CLI,COPPED_10_CLI,PEDVAL_10_CLI,MAIL_10_CLI,MODIMP",
                                   "Acotación",
                                   "Acotación individual",
                                   "Envio Pedido Mail",
                                   "Imprimiendo Pedidos...",
                                   "Enviando Pedidos...",
                                   "Imprimiendo Pedido  : ",
                                   "Enviando Pedido: ",
                                   "Pedido - ",
                                   "El pedido ",
                                   " no ha podido ser generado",
                                   "No se ha configurado el modelo de impreso",
                                   "MODIMP",
                                   "COPPED_10_CLI",
                                   "PEDVAL_10_CLI"};

namespace {

using C = CampoFormulario;
// Container codes of the field rows, used with the pair of group boxes {g1, g2} that the
// constructor gives to CrearCampos.
constexpr int kGrupo1 = -2, kGrupo2 = -3;

// Builds the rows from top to bottom, with y moving down 26 for each row present, so a kind
// without a row leaves no gap. Delivery notes get year, series, numbers and dates at 22, 48, 74
// and 100; quotations get year, numbers and dates at 22, 48 and 74; orders start with the numbers
// at 22 and the dates at 48. The constructor looks the fields up by the names given here.
std::vector<CampoFormulario> TablaDe(const RLoteDocumentos& d) {
    std::vector<CampoFormulario> t;
    const bool albaran = d.Tipo == tdAlbaran;
    const char* rango = albaran ? "   Albarán" : d.Tipo == tdPresupuesto ? "Presupuesto" : "Pedido";
    const int digitos = albaran ? 6 : 8;
    int y = 22;
    if (d.Tipo != tdPedido) {
        t.push_back(C{"Ano", "ANO", 0, kGrupo1, TeEdit, Entero, albaran ? 4 : 8, "Año", 0, albaran}.EnPunto(10, y, 60, 90));
        y += 26;
    }
    if (albaran) {
        t.push_back(C{"Serie", "SER", 0, kGrupo1, TeEdit, Texto, 5, "Serie", 0, true, {15}}
                        .EnPunto(10, y, 50, 90)
                        .ConSalida(200)
                        .Con(McMayusculas));
        y += 26;
    }
    t.push_back(C{"Inicial", "", 0, kGrupo1, TeEdit, Entero, digitos, rango}.EnPunto(10, y, 80, 90));
    t.push_back(C{"Final", "", 0, kGrupo1, TeEdit, Entero, digitos, rango}.EnPunto(240, y, 80, 70));
    y += 26;
    t.push_back(C{"FechaInicial", "", 0, kGrupo1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, y, 90, 90));
    t.push_back(C{"FechaFinal", "", 0, kGrupo1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(240, y, 90, 70));
    // The customer belongs to the second group box, so its position starts again at 22 and does
    // not follow y.
    t.push_back(C{"Cliente", "", 0, kGrupo2, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NIF"}}
                    .EnPunto(10, 22, 80, 90)
                    .ConSalida(220));
    return t;
}

// The number of a document in messages ("-") and in subjects ("/").
QString NumeroDocumento(const RLoteDocumentos& d, int Ano, const QString& Serie, int Codigo, QChar Separador) {
    // Year 2024, series A and number 15 give "2024-A-15" for a delivery note and "2024-15" for the
    // other kinds; with "/" as separator they read "2024/A/15" and "2024/15".
    QString n = QString::number(Ano) + Separador;
    if (d.Tipo == tdAlbaran) n += Serie + Separador;
    return n + QString::number(Codigo);
}

}  // namespace

// Gives the rows without creating a window. The list is built anew for the caller, apart from the
// shared tables the constructor keeps.
std::vector<CampoFormulario> TImpresionDocumentosLote::Campos(const RLoteDocumentos& Datos) { return TablaDe(Datos); }

// Datos is kept as a reference, so the table passed in must outlive the window; the static kDatos
// of the derived classes do.
TImpresionDocumentosLote::TImpresionDocumentosLote(const RLoteDocumentos& d, QWidget* padre)
    : TFormulario(padre), Datos(d) {
    setObjectName(QString::fromLatin1(d.Objeto));
    setWindowTitle(QString::fromUtf8(d.Ventana));
    setFixedSize(480, 250);
    // The delivery-note window's first hint reads as the others' do.
    Barra1 = CrearBarraLote(this, 480,
                            BotonesBarra{0, 0, 0, 0, {{1, "Impresora", "Imprimir Facturas"}, {2, "Correo", d.AyudaBoton2}}},
                            [this](int f) { Barra1Funcion(f); });
    // The group boxes are created before the fields because CrearCampos receives them as the
    // places to put the fields in.
    auto* g1 = new QGroupBox(QString::fromUtf8(d.Grupo1), this);
    g1->setFixedSize(460, 130);
    auto* g2 = new QGroupBox(QString::fromUtf8(d.Grupo2), this);
    g2->setFixedSize(460, 56);
    // The table lives as long as the program: the builder may keep its names.
    static std::vector<CampoFormulario> tablas[3];
    // The kind's enum value is the index, so the three batch kinds must keep the values 0 to 2.
    // The table is filled by the first window of a kind and shared by the later ones.
    std::vector<CampoFormulario>& t = tablas[int(d.Tipo)];
    if (t.empty()) t = TablaDe(d);
    Controles = CrearCampos(this, nullptr, t, {g1, g2});
    ApilarFilas(this, {{0, {Barra1}}, {5, {g1}, 10}, {6, {g2}, 10}});
    // Ano and Serie stay null for a kind that lacks the row. The rest of the class tests these
    // pointers to know whether the field exists, so they must not be set to anything else.
    if (Controles.Contiene(QStringLiteral("Ano"))) Ano = Controles["Ano"];
    if (Controles.Contiene(QStringLiteral("Serie"))) {
        Serie = Controles.Consulta("Serie");
        // The lookup offers series of type 1, the same type SerieSalidaconCambio checks when a
        // series is typed by hand.
        Serie->SQLGrid = QStringLiteral("(TIP=1)");
        Serie->setToolTip(QStringLiteral("Serie Albaran"));
        Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    }
    Inicial = Controles["Inicial"];
    Final = Controles["Final"];
    if (d.Tipo == tdPresupuesto) {
        Inicial->setToolTip(QStringLiteral("Presupuesto Inicial"));
        Final->setToolTip(QStringLiteral("Presupuesto Final"));
        // No null test is needed here: TablaDe leaves out the year row for orders alone.
        Ano->setToolTip(QString::fromUtf8("Año"));
    } else if (d.Tipo == tdPedido) {
        Inicial->setToolTip(QStringLiteral("Pedido Inicial"));
        Final->setToolTip(QStringLiteral("Pedido Final"));
    }
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Cliente = Controles.Consulta("Cliente");
}

void TImpresionDocumentosLote::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    const RParametrosActual& p = ParametrosActual();
    // First values are set on the first showing only; a window hidden and shown again keeps what
    // the user has typed.
    if (PrimerPaso) {
        PrimerPaso = false;
        if (Ano) Ano->SetValor(QDate::currentDate().year());
        const QString serie = p.SerieAlbaranesClientes.trimmed();
        // With a configured series the cursor goes straight to the first number; otherwise it
        // waits in the series field, or in the number field for the kinds that have no series.
        if (Serie && !serie.isEmpty()) {
            Serie->SetValor(serie);
            Inicial->setFocus();
        } else if (Serie) {
            Serie->setFocus();
        } else {
            Inicial->setFocus();
        }
    }
    // The e-mail run exists for print models 7 and 8 only; the rule only disables.
    if (p.ModeloImpreso != 7 && p.ModeloImpreso != 8) Barra1->DesactivarIcono(2);
}

void TImpresionDocumentosLote::SerieSalidaconCambio() { ComprobarTipoSerie(*Serie, 1, "La serie no es de albaranes"); }

void TImpresionDocumentosLote::Barra1Funcion(int Funcion) {
    if (Funcion != 1 && Funcion != 2) return;
    // Only delivery notes insist on year and series, which are part of their key. Quotations and
    // orders go on to Emitir with whatever is filled in.
    if (Datos.Tipo == tdAlbaran) {
        if (Ano->Valor().toInt() == 0) {
            MostrarAviso(QStringLiteral("Faltan datos para comenzar el proceso"), QString());
            Ano->setFocus();
            return;
        }
        if (Serie->Valor().toString().trimmed().isEmpty()) {
            MostrarAviso(QStringLiteral("Faltan datos para comenzar el proceso"), QString());
            Serie->setFocus();
            return;
        }
    }
    Emitir(Funcion == 2);
}

// Runs the whole selection. A problem with one document is reported and the loop goes on; a
// failure of the query itself ends the run.
void TImpresionDocumentosLote::Emitir(bool EnvioMail) {
    const RLoteDocumentos& d = Datos;
    const RParametrosActual& p = ParametrosActual();
    // Each field contributes its part to this list, and UnirCondiciones joins the parts into the
    // filter of the query.
    QStringList c;
    if (Ano) CondicionEntero(c, "ANO", "=", Ano->Valor().toInt());
    if (Serie) CondicionTexto(c, "SER", Serie->Valor().toString());
    CondicionEntero(c, "COD", ">=", Inicial->Valor().toInt());
    CondicionEntero(c, "COD", "<=", Final->Valor().toInt());
    CondicionEntero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionEntero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionEntero(c, "CLI", "=", Cliente->Valor().toInt());
    const ServiciosLotesDef& s = ServiciosLotes();
    AbrirMensaje(QString::fromUtf8(EnvioMail ? d.TituloEnviar : d.TituloImprimir), false);
    try {
        // The key fields go in front of the kind's own list, with a closing comma to join the two.
        // The loop below needs them to number and print each row.
        const QString claves = d.Tipo == tdAlbaran ? QStringLiteral("ANO,SER,COD,")
                                                                    : QStringLiteral("ANO,COD,");
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(d.Fichero, QString::fromLatin1(d.Orden),
                                                               claves + QString::fromLatin1(d.Campos),
                                                               UnirCondiciones(c), 0);
        // A null query counts as an empty selection. The continue statements in the body still
        // reach Next, since it stands in the loop header.
        for (; q && !q->Eof(); q->Next()) {
            const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
            const QString ser = d.Tipo == tdAlbaran ? q->Valor("SER").toString() : QString();
            const QString documento = QString::fromUtf8(d.Documento) + NumeroDocumento(d, ano, ser, cod, u'-');
            try {
                const bool porSerie = p.SIImpresoPorSerie;
                int modelo = p.ModeloImpreso;
                if (porSerie) {
                    // Printing by series takes the model from the parameters of the row's code.
                    // They must be loaded before the valued flag and the copies are worked out
                    // below, which read the same parameters. Code 0 loads nothing and leaves model
                    // 0, so the row is skipped before the parameters of an earlier row could be
                    // used.
                    const int codigo = q->Valor(QString::fromLatin1(d.CampoModelo)).toInt();
                    modelo = 0;
                    if (codigo != 0) {
                        CargarParametrosImpresion(codigo);
                        modelo = ParametrosImpresion().ModeloImpreso;
                    }
                }
                if (modelo == 0) {
                    MostrarAviso(documento + QString::fromUtf8(d.SinModelo1), QString::fromUtf8(d.SinModelo2));
                    continue;
                }
                const RParametrosImpresion& pi = ParametrosImpresion();
                // The fifth argument: the valued flag (the customer's mark
                // inverts the default) or the quotation's without-VAT mark.
                int quinto = 0;
                if (d.CampoValorado) {
                    bool valorado = d.Tipo == tdAlbaran ? (porSerie ? pi.AlbaranValorado : p.AlbaranValorado)
                                                                         : (porSerie ? pi.PedidoValorado : p.PedidoValorado);
                    // A customer marked "*" gets the opposite of the default: with valued notes as
                    // default the fifth argument becomes 0, and with unvalued ones it becomes 1.
                    if (q->Valor(QString::fromLatin1(d.CampoValorado)).toString().trimmed() == QLatin1String("*"))
                        valorado = !valorado;
                    quinto = valorado ? 1 : 0;
                } else {
                    quinto = q->Valor("SINIVA").toString().trimmed() == QLatin1String("*") ? 1 : 0;
                }
                QString mail, asunto;
                int copias = 1;
                report::Salida salida = report::Salida::Impresora;
                if (EnvioMail) {
                    mail = q->Valor("MAIL_10_CLI").toString().trimmed();
                    // A document without a usable address is named in a notice and skipped; the
                    // rest of the run continues.
                    if (mail.isEmpty()) {
                        MostrarAviso(documento + QStringLiteral(" no ha podido ser enviado"),
                                     QStringLiteral("el cliente no tiene email"));
                        continue;
                    }
                    if (mail.contains(u'\r') || mail.contains(u'\n') || !ComprobarEmail(mail)) {
                        MostrarAviso(documento + QStringLiteral(" no ha podido ser enviado"),
                                     QString::fromUtf8("La dirección de correo no es válida"));
                        continue;
                    }
                    asunto = QString::fromUtf8(d.Asunto) + NumeroDocumento(d, ano, ser, cod, u'/');
                    salida = report::Salida::Correo;
                    ActualizarMensaje(QString::fromUtf8(d.LineaEnviar) + NumeroDocumento(d, ano, ser, cod, u'-'));
                } else {
                    const int defecto = d.Tipo == tdAlbaran     ? (porSerie ? pi.CopiasAlb : p.CopiasAlb)
                                        : d.Tipo == tdPresupuesto ? (porSerie ? pi.CopiasPRE : p.CopiasPRE)
                                                                                   : (porSerie ? pi.CopiasPED : p.CopiasPED);
                    // The customer's own number of copies wins unless it is 0: with a default of
                    // 2, a customer with 0 gets 2 copies and one with 3 gets 3. E-mails keep the
                    // single copy set above.
                    const int cliente = q->Valor(QString::fromLatin1(d.CampoCopias)).toInt();
                    copias = cliente != 0 ? cliente : defecto;
                    ActualizarMensaje(QString::fromUtf8(d.LineaImprimir) + NumeroDocumento(d, ano, ser, cod, u'-'));
                }
                bool hecho = false;
                switch (d.Tipo) {
                    case tdAlbaran:
                        // A print function that has not been registered is passed over: hecho
                        // stays false and nothing is printed.
                        hecho = s.ImprimirAlbaran &&
                                s.ImprimirAlbaran(ano, ser, cod, modelo, copias, quinto != 0, salida, mail, asunto, QString());
                        break;
                    case tdPresupuesto:
                        hecho = s.ImprimirPresupuesto &&
                                s.ImprimirPresupuesto(ano, cod, modelo, copias, quinto, salida, mail, asunto, QString());
                        break;
                    case tdPedido:
                        hecho = s.ImprimirPedido &&
                                s.ImprimirPedido(ano, cod, modelo, copias, quinto != 0, salida, mail, asunto, QString());
                        break;
                    default: break;  // no other kind prints in batches
                }
                (void)hecho;  // the print process has shown its own failure
            } catch (const db::ErrorBD& e) {
                // Caught inside the loop, so a database error in one document does not stop the
                // following ones.
                MostrarAviso(e.Mensaje(), documento);
            }
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        // The progress message is closed before the notice appears.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    CerrarMensaje();
}

}  // namespace vkt
