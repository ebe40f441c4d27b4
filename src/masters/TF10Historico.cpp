// The history page of the customers form: for the customer on screen and one
// year, its quotations, orders, delivery notes, invoices and receipts, each
// list built in memory by ordered queries on the document files and kept
// while the customer and the year stay the same. A chosen row opens its
// document in its own form.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "data/Consultas.h"
#include "masters/TF10.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

namespace {

// Separates the conditions handed to a query. It is a character that none of the conditions built
// below contains, so a condition can hold spaces, quotes and brackets and still be told apart from
// the next one.
const QChar kSep(0x00FF);

// One entry for each history tab. The position in this vector is the tab number used everywhere
// else: the cases of CargarHistorico, the form table of AbrirDocumentoHistorico and the flags in
// Modulos.Historicos follow the same order, so a tab moved here must be moved there too. The field
// list of an entry also fixes the order of the values in AnadirFila; the captions have their own
// order, as with DES and TOT in the first tab.
const std::vector<PestanaHistorico>& Tabs() {
    static const std::vector<PestanaHistorico> t = {
        {"Presupuestos", 4, "FicPresupuestos_10",
         "I_LIN*,I_ANO,I_COD,I_FEC,R_TOT,S100_DES,I_EST,I_FECACE,S1_PROFOR,S50_TXTPED",
         {{"LIN", ""}, {"ANO", "Año"}, {"COD", "Nº Presupuesto"}, {"FEC", "Fecha"},
          {"DES", "Descripción General Presupuesto"}, {"TOT", "Importe"}, {"EST", "Estado"}, {"FECACE", "Fecha"},
          {"PROFOR", "Proforma"}, {"TXTPED", "Nº Pedido"}},
         "1,E0,2,E0,3,F,5,M1,6,O6,7,F", 3},
        {"Pedidos", 5, "FicPedido_10", "I_LIN*,I_ANO,I_COD,I_FEC,S20_SPED,R_TOT,I_EST,S50_NALB",
         {{"LIN", ""}, {"ANO", "Año"}, {"COD", "Nº Pedido"}, {"FEC", "Fecha"}, {"SPED", "S/Pedido"},
          {"TOT", "Importe"}, {"EST", "Estado"}, {"NALB", "Nº albarán"}},
         "1,E0,2,E0,3,F,5,M1,6,O17", 3},
        {"Albaranes", 6, "FicAlbaranes_10", "I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,R_TOT,S20_EST,S20_FAC",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"COD", "Nº Albarán"}, {"FEC", "Fecha"}, {"TOT", "Importe"},
          {"EST", "Estado"}, {"FAC", "Nº Factura"}},
         "1,E0,3,E0,4,F,5,M1", 4},
        {"Facturas", 7, "FicFacturas_10", "I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,R_TOT",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"COD", "Nº Factura"}, {"FEC", "Fecha"}, {"TOT", "Importe"}},
         "1,E0,3,E0,4,F,5,M1", 4},
        {"Recibos", 9, "FicRecibos_10",
         "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,I_FVTO,R_TOT,I_FPAG,S40_PAG,S40_BAN,I_REM,S1_ANT,S1_DEV,S200_OBS",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"FAC", "Nº Factura"}, {"COD", "Rec."},
          {"FVTO", "Fecha Vto."}, {"TOT", "Importe"}, {"PAG", "Forma de Cobro"}, {"FPAG", "Fecha Cobro"},
          {"BAN", "Cuenta de Cobro"}, {"REM", "Remesa"}, {"ANT", "Ant"}, {"DEV", "Dev"}},
         "1,E0,3,E0,4,E0,5,F,6,M1,8,F,10,E0", 5},
    };
    return t;
}

// A field of the current row of a result set: an integer, a number or a text.
int Ent(const db::TDataSet& d, const char* c) {
    // The 0 set here is the answer when the read leaves v untouched, and a value that is not a
    // number also converts to 0. The callers rely on this where 0 means "none", as with FAC on a
    // delivery note.
    QVariant v{0};
    ValorCampoDataSet(d, QString::fromLatin1(c), v);
    return v.toInt();
}
double Num(const db::TDataSet& d, const char* c) {
    QVariant v{0.0};
    ValorCampoDataSet(d, QString::fromLatin1(c), v);
    return v.toDouble();
}
QString Tex(const db::TDataSet& d, const char* c) {
    QVariant v{QString()};
    ValorCampoDataSet(d, QString::fromLatin1(c), v);
    // Trimming lets flags stored with padding compare equal to "*", and makes a field of blanks
    // the same as an empty one.
    return v.toString().trimmed();
}

QString Condiciones(std::initializer_list<QString> c) { return QStringList(c).join(kSep); }

// (year, number) pairs compared in the order of the merge walks.
bool Menor(int a1, int n1, int a2, int n2) { return a1 < a2 || (a1 == a2 && n1 < n2); }

}  // namespace

// Builds the page once and copies the pointers of Historial into the form's own members, which the
// other methods use. The arrays of bars and grids need room for one element per entry of Tabs.
void TF10::ConstruirHistorico() {
    Historial.Construir(Cuaderno->widget(9), Tabs(), [this](int Tab, int Lin) { AbrirDocumentoHistorico(Tab, Lin); });
    CuadernoHistorico = Historial.Cuaderno;
    EtiquetaHistorial = Historial.Etiqueta;
    AtrasHistorial = Historial.Atras;
    AdelanteHistorial = Historial.Adelante;
    for (size_t i = 0; i < Tabs().size(); ++i) {
        BarrasHistorico[i] = Historial.Barras[i];
        GridsHistorico[i] = Historial.Grids[i];
        // Tabs are hidden before currentChanged is connected below, so a change of current tab
        // caused by hiding one does not start a load.
        CuadernoHistorico->setTabVisible(int(i), Modulos.Historicos[i]);
    }
    connect(AtrasHistorial, &QPushButton::clicked, this, [this] { AtrasHistorialClick(); });
    connect(AdelanteHistorial, &QPushButton::clicked, this, [this] { AdelanteHistorialClick(); });
    connect(CuadernoHistorico, &QTabWidget::currentChanged, this, [this](int tab) {
        // Until PrimerPaso is set, a tab change loads nothing.
        if (PrimerPaso) CargarHistorico(tab);
    });
    AnoHistorico = QDate::currentDate().year();
    MostrarAnoHistorico();
}

void TF10::MostrarAnoHistorico() { EtiquetaHistorial->setText(QStringLiteral("Año ") + QString::number(AnoHistorico)); }

void TF10::MarcarHistoricoNoCargado(bool Vaciar) {
    // 0 stands for "no year loaded" and matches no year on screen, so each tab is read again the
    // next time it is asked for. The year is the sole thing CargarHistorico compares, not the
    // customer, so this must be called whenever the customer changes. Without Vaciar the old rows
    // stay in the grids until a load replaces them.
    AnoHistoricoCargado.fill(0);
    if (Vaciar) Historial.Vaciar();
}

void TF10::AtrasHistorialClick() {
    // Just the current tab is reloaded. The others keep their rows and the year they were loaded
    // for: with invoices loaded for 2024 and the year moved to 2023 on another tab, choosing
    // invoices finds 2024 against 2023 and reads them then.
    --AnoHistorico;
    MostrarAnoHistorico();
    CargarHistorico(CuadernoHistorico->currentIndex());
}

void TF10::AdelanteHistorialClick() {
    ++AnoHistorico;
    MostrarAnoHistorico();
    CargarHistorico(CuadernoHistorico->currentIndex());
}

void TF10::CargarHistorico(int Tab) {
    if (Tab < 0 || Tab >= int(Tabs().size())) return;
    // The customer comes from the code on screen, and 0 means there is none, so nothing is
    // queried. A tab already loaded for this year is left as it is, which makes the method cheap
    // to call on every tab change.
    const int cliente = Controles["Codigo"]->Ve();
    if (AnoHistoricoCargado[size_t(Tab)] == AnoHistorico || cliente == 0) return;
    const QString cli = "CLI=" + QString::number(cliente), ano = QString::number(AnoHistorico);
    // The function given to Cargar fills the in-memory table it receives. lin numbers the rows
    // from 1, and that number is what AbrirDocumentoHistorico later uses to find a row again.
    const bool cargado = Historial.Cargar(Tab, [&](db::TTablaMemoria& f) {
        int lin = 0;
        switch (Tab) {
        case 0: {
            // Orders made from this year's quotations, whatever the year of the order itself.
            // PRESU>0 leaves out orders without a quotation. They must be sorted by quotation year
            // and number, the same order as the quotations below, or the single walk would miss
            // matches.
            auto pedidos = AbrirConsultaFichero(42, QStringLiteral("ANOPRE,PRESU"), QStringLiteral("ANO,COD"),
                                                Condiciones({cli, QStringLiteral("PRESU>0"), "ANOPRE=" + ano}));
            auto ds = AbrirConsultaFichero(40, QStringLiteral("ANO,COD"),
                                           QStringLiteral("FEC,TOT,DES,EST,FECACE,PROFOR"),
                                           Condiciones({cli, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const int a = Ent(*ds, "ANO"), c = Ent(*ds, "COD");
                ActualizarMensaje(QString::fromUtf8("Presupuesto Nº: ") + ano + "." + QString::number(c));
                // The orders are walked once, in step with the quotations.
                QString pedido;
                // Advances while the order's quotation is not beyond the current one, so orders of
                // quotations that are not listed are passed over. With quotations 5 and 8 and
                // orders pointing at 5, 5 and 8, quotation 5 consumes the first two and stops at
                // 8, which is still waiting when quotation 8 comes. When several orders match, the
                // last one read is shown; if the orders could not be opened, the column stays
                // empty.
                while (pedidos && !pedidos->Eof() && !Menor(a, c, Ent(*pedidos, "ANOPRE"), Ent(*pedidos, "PRESU"))) {
                    if (Ent(*pedidos, "ANOPRE") == a && Ent(*pedidos, "PRESU") == c)
                        pedido = QString::number(Ent(*pedidos, "ANO")) + "." + QString::number(Ent(*pedidos, "COD"));
                    pedidos->Next();
                }
                // The values go in by position, so they must follow the field list of this tab in
                // Tabs: TOT comes before DES here, although the grid shows them the other way
                // round.
                f.AnadirFila({++lin, a, c, Ent(*ds, "FEC"), Num(*ds, "TOT"), Tex(*ds, "DES"), Ent(*ds, "EST"),
                              Ent(*ds, "FECACE"), Tex(*ds, "PROFOR"), pedido});
            }
            CerrarConsulta(ds);
            CerrarConsulta(pedidos);
        } break;
        case 1: {
            // Lines of delivery notes that name an order of this year, sorted by that order so
            // that they can be walked in step with the orders, as in the previous case.
            auto lineas = AbrirConsultaFichero(18, QStringLiteral("ANOPED,PED"), QStringLiteral("ANO,SER,COD"),
                                               Condiciones({cli, QStringLiteral("PED>0"), "ANOPED=" + ano}));
            auto ds = AbrirConsultaFichero(42, QStringLiteral("ANO,COD"), QStringLiteral("FEC,SPED,TOT,EST"),
                                           Condiciones({cli, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const int a = Ent(*ds, "ANO"), c = Ent(*ds, "COD");
                ActualizarMensaje(QString::fromUtf8("Pedido Nº: ") + ano + "." + QString::number(c));
                QStringList albaranes;
                while (lineas && !lineas->Eof() && !Menor(a, c, Ent(*lineas, "ANOPED"), Ent(*lineas, "PED"))) {
                    if (Ent(*lineas, "ANOPED") == a && Ent(*lineas, "PED") == c) {
                        const QString nota =
                            QString::number(Ent(*lineas, "ANO")) + "." + QString::number(Ent(*lineas, "COD"));
                        // A note has one line per article, so the same note turns up many times
                        // for one order. Lines of notes 2024.10, 2024.10 and 2024.12 give "2024.10
                        // | 2024.12".
                        if (!albaranes.contains(nota)) albaranes << nota;
                    }
                    lineas->Next();
                }
                f.AnadirFila({++lin, a, c, Ent(*ds, "FEC"), Tex(*ds, "SPED"), Num(*ds, "TOT"), Ent(*ds, "EST"),
                              albaranes.join(QStringLiteral(" | "))});
            }
            CerrarConsulta(ds);
            CerrarConsulta(lineas);
        } break;
        case 2: {
            auto ds = AbrirConsultaFichero(17, QStringLiteral("ANO,SER,COD"),
                                           QStringLiteral("FEC,TOT,RETE,ANOFAC,SERFAC,FAC"),
                                           Condiciones({cli, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const QString ser = Tex(*ds, "SER");
                const int c = Ent(*ds, "COD");
                ActualizarMensaje(QString::fromUtf8("Albaran Nº: ") + ano + "." + ser + "." + QString::number(c));
                // The order of the tests sets the precedence: a retained note replaces the default
                // state, and an invoice number replaces both, so a note that is marked with RETE
                // and also invoiced shows as "Facturado".
                QString estado = QStringLiteral("No Facturado"), factura;
                if (Tex(*ds, "RETE") == QLatin1String("*")) estado = QStringLiteral("Retenido");
                if (Ent(*ds, "FAC") != 0) {
                    estado = QStringLiteral("Facturado");
                    factura = QString::number(Ent(*ds, "ANOFAC")) + "." + Tex(*ds, "SERFAC") + "." +
                              QString::number(Ent(*ds, "FAC"));
                }
                f.AnadirFila({++lin, Ent(*ds, "ANO"), ser, c, Ent(*ds, "FEC"), Num(*ds, "TOT"), estado, factura});
            }
            CerrarConsulta(ds);
        } break;
        case 3: {
            auto ds = AbrirConsultaFichero(19, QStringLiteral("ANO,SER,COD"), QStringLiteral("FEC,TOT"),
                                           Condiciones({cli, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const QString ser = Tex(*ds, "SER");
                const int c = Ent(*ds, "COD");
                ActualizarMensaje(QString::fromUtf8("Factura Nº: ") + ano + "." + ser + "." + QString::number(c));
                f.AnadirFila({++lin, Ent(*ds, "ANO"), ser, c, Ent(*ds, "FEC"), Num(*ds, "TOT")});
            }
            CerrarConsulta(ds);
        } break;
        case 4: {
            // Receipts with something in BOR or TEXTO are left out. NULL is tested apart because
            // in SQL a comparison with NULL is never true, and those rows would be lost.
            auto ds = AbrirConsultaFichero(
                28, QStringLiteral("ANO,SER,FAC,COD"),
                QStringLiteral("REM,COB,IMPPEN,FVTO,FPAG,IMPCOB,NOM_6_PAG,ANT,DEV,NOM_7_BAN,OBS"),
                Condiciones({cli, QStringLiteral("(BOR='' OR BOR=' ' OR BOR IS NULL)"),
                             QStringLiteral("(TEXTO='' OR TEXTO IS NULL)"), "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const QString ser = Tex(*ds, "SER");
                const int fac = Ent(*ds, "FAC"), c = Ent(*ds, "COD");
                ActualizarMensaje(QString::fromUtf8("Recibo Nº: ") + ano + "." + ser + "." + QString::number(fac) +
                                  "." + QString::number(c));
                // A receipt marked as collected shows the amount collected, any other one the
                // amount pending. With COB "*", IMPCOB 100 and IMPPEN 0 the list shows 100, not 0.
                const double importe = Tex(*ds, "COB") == QLatin1String("*") ? Num(*ds, "IMPCOB") : Num(*ds, "IMPPEN");
                f.AnadirFila({++lin, Ent(*ds, "ANO"), ser, fac, c, Ent(*ds, "FVTO"), importe, Ent(*ds, "FPAG"),
                              Tex(*ds, "NOM_6_PAG"), Tex(*ds, "NOM_7_BAN"), Ent(*ds, "REM"), Tex(*ds, "ANT"),
                              Tex(*ds, "DEV"), Tex(*ds, "OBS")});
            }
            CerrarConsulta(ds);
        } break;
        }
    });
    // The year is recorded only after Cargar reports success, so a load that failed is tried again
    // the next time the tab is asked for.
    if (cargado) AnoHistoricoCargado[size_t(Tab)] = AnoHistorico;
}

void TF10::AbrirDocumentoHistorico(int Tab, int Lin) {
    if (Tab < 0 || Tab >= int(Tabs().size())) return;
    // The row is fetched by tab and line number, and c owns it until the method returns, so the
    // values read through v stay available while the form is being opened.
    const std::unique_ptr<db::TTablaMemoria> c = Historial.Fila(Tab, Lin);
    if (!c) return;
    static const int kFormularios[] = {FormularioPresupuestos, FormularioPedidos, FormularioAlbaranes,
                                       FormularioFacturas, FormularioRecibos};
    // The tab number indexes the table directly, which is why it is checked on entry. A form the
    // user may not open ends the method before anything is created.
    const int formulario = kFormularios[Tab];
    if (!FormularioPermitido(formulario)) return;
    const auto v = [&c](const char* campo) { return c->Valor(QString::fromLatin1(campo)); };
    switch (Tab) {
    case 0:
    // Quotations and orders are identified by year and number; delivery notes and invoices, below,
    // also need the series between the two.
    case 1: AbrirFormularioDocumento(formulario, {v("ANO"), v("COD")}, 2, parentWidget()); break;
    case 2:
    case 3: AbrirFormularioDocumento(formulario, {v("ANO"), v("SER"), v("COD")}, 3, parentWidget()); break;
    case 4: {
        // Asked before looking for the form, so that no receipts window is created when there
        // would be no way to place it on the record.
        if (!HayVisorRegistro(formulario)) return;
        QWidget* w = FormularioAbierto(formulario);
        // A receipts form already open is reused, and a new one is created only when there is
        // none. The key starts with the customer on screen, which the history row does not carry,
        // followed by year, series, invoice and receipt number.
        if (!w) w = CrearFormulario(formulario, parentWidget());
        if (!w) return;
        MostrarRegistro(formulario, w, {Controles["Codigo"]->Ve(), v("ANO"), v("SER"), v("FAC"), v("COD")});
        w->show();
    } break;
    }
}

}  // namespace vkt
