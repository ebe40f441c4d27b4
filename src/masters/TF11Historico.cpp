// The history page of the suppliers form: for the supplier on screen and one
// year, its purchase orders, purchase delivery notes, purchase invoices and
// payments, each list built in memory by ordered queries on the purchase
// files and kept while the supplier and the year stay the same. A chosen row
// opens its document in its own form.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "data/Consultas.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

// A tab's position here is its number throughout the form: in Modulos.Historicos,
// AnoHistoricoCargado, the switch of CargarHistorico and kFormularios. Each field list also fixes
// the order of the values given to AnadirFila. The titles go by field name, which lets the
// payments title PAG before FPAG although the fields run the other way.
const std::vector<PestanaHistorico>& Tabs() {
    static const std::vector<PestanaHistorico> t = {
        {"Pedidos", 2, "FicPedido_11", "I_LIN*,I_ANO,I_COD,I_FEC,S20_SPED,R_TOT,S20_EST,S50_NALB",
         {{"LIN", ""}, {"ANO", "Año"}, {"COD", "Nº Pedido"}, {"FEC", "Fecha"}, {"SPED", "S/Pedido"},
          {"TOT", "Importe"}, {"EST", "Estado"}, {"NALB", "Nº Albaran"}},
         "1,E0,2,E0,3,F,5,M1", 3},
        {"Albaranes", 3, "FicAlbaranes_11", "I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S20_SALB,R_TOT,S20_EST,S20_FAC",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"COD", "Nº Albarán"}, {"FEC", "Fecha"},
          {"SALB", "S/ Albarán"}, {"TOT", "Importe"}, {"EST", "Estado"}, {"FAC", "Nª Factura"}},
         "1,E0,3,E0,4,F,6,M1", 4},
        {"Facturas", 4, "FicFacturas_11", "I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S20_SFAC,R_TOT",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"COD", "Nº Factura"}, {"FEC", "Fecha"},
          {"SFAC", "S/ Factura"}, {"TOT", "Importe"}},
         "1,E0,3,E0,4,F,6,M1", 4},
        {"Recibos", 5, "FicRecibos_11",
         "I_LIN*,I_ANO,S5_SER,I_FAC,I_COD,I_FVTO,R_TOT,I_FPAG,S40_PAG,S40_BAN,I_REM,S1_ANT,S1_DEV,S200_OBS",
         {{"LIN", ""}, {"ANO", "Año"}, {"SER", "Serie"}, {"FAC", "Nº Factura"}, {"COD", "Rec."},
          {"FVTO", "Fecha Vto."}, {"TOT", "Importe"}, {"PAG", "Forma de Cobro"}, {"FPAG", "Fecha Cobro"},
          {"BAN", "Cuenta de Cobro"}, {"OBS", "Observaciones"}},
         "1,E0,3,E0,4,E0,5,F,6,M1,8,F", 5},
    };
    return t;
}

// Joins separate conditions into the one text AbrirConsultaFichero takes. Supplier 7 in 2024 gives
// PRO=7 and ANO=2024 with kSep between them.
QString Condiciones(std::initializer_list<QString> c) { return QStringList(c).join(kSep); }

// (year, number) pairs compared in the order of the merge walk.
bool Menor(int a1, int n1, int a2, int n2) { return a1 < a2 || (a1 == a2 && n1 < n2); }

QString Num(int n) { return QString::number(n); }

}  // namespace

// Page 3 of Cuaderno has to exist before this runs. The widgets belong to Historial's page, and
// the form's own pointers are second names for them.
void TF11::ConstruirHistorico() {
    Historial.Construir(Cuaderno->widget(3), Tabs(), [this](int Tab, int Lin) { AbrirDocumentoHistorico(Tab, Lin); });
    CuadernoHistorico = Historial.Cuaderno;
    EtiquetaHistorial = Historial.Etiqueta;
    AtrasHistorial = Historial.Atras;
    AdelanteHistorial = Historial.Adelante;
    connect(AtrasHistorial, &QPushButton::clicked, this, [this] { AtrasHistorialClick(); });
    connect(AdelanteHistorial, &QPushButton::clicked, this, [this] { AdelanteHistorialClick(); });
    for (int tab = 0; tab < int(Tabs().size()); ++tab) CuadernoHistorico->setTabVisible(tab, Modulos.Historicos[size_t(tab)]);
    // Connected after the tabs are hidden, since hiding the current tab changes the index and
    // would raise this signal. Until PrimerPaso is set, a change of tab loads nothing.
    connect(CuadernoHistorico, &QTabWidget::currentChanged, this, [this](int tab) {
        if (PrimerPaso) CargarHistorico(tab);
    });
    AnoHistorico = QDate::currentDate().year();
    MostrarAnoHistorico();
}

void TF11::MostrarAnoHistorico() { EtiquetaHistorial->setText(QStringLiteral("Año ") + Num(AnoHistorico)); }

// AnoHistoricoCargado records the year of each list but not its supplier. When the supplier on
// screen changes, the marks have to be reset, or CargarHistorico would take the old supplier's
// rows as current. Year 0 stands for not loaded; Vaciar also drops the rows.
void TF11::MarcarHistoricoNoCargado(bool Vaciar) {
    AnoHistoricoCargado.fill(0);
    if (Vaciar) Historial.Vaciar();
}

// Reloads the tab in view and leaves the others alone. After a step from 2024 to 2023 on the
// invoices, the orders still hold 2024 until their tab is chosen, when the year comparison in
// CargarHistorico reloads them.
void TF11::AtrasHistorialClick() {
    --AnoHistorico;
    MostrarAnoHistorico();
    CargarHistorico(CuadernoHistorico->currentIndex());
}

void TF11::AdelanteHistorialClick() {
    ++AnoHistorico;
    MostrarAnoHistorico();
    CargarHistorico(CuadernoHistorico->currentIndex());
}

void TF11::CargarHistorico(int Tab) {
    if (Tab < 0 || Tab >= int(Tabs().size())) return;
    const int proveedor = Controles["Codigo"]->Ve();
    // With no supplier on screen the method leaves the rows and the year marks as they are.
    if (AnoHistoricoCargado[size_t(Tab)] == AnoHistorico || proveedor == 0) return;
    const QString pro = "PRO=" + Num(proveedor), ano = Num(AnoHistorico);
    const bool cargado = Historial.Cargar(Tab, [&](db::TTablaMemoria& f) {
        int lin = 0;
        switch (Tab) {
        case 0: {
            // The delivery-note lines that served an order of the year, walked
            // once in step with the orders.
            auto lineas = AbrirConsultaFichero(26, QStringLiteral("ANOPED,CODPED"), QStringLiteral("ANO,SER,COD"),
                                               Condiciones({pro, QStringLiteral("CODPED>0"), "ANOPED=" + ano}));
            // The orders come in the same year and number order as the lines above, which the
            // single pass needs. The lines are selected by the year of the order, not of the note,
            // so a 2024 note that served a 2023 order appears under 2023.
            auto ds = AbrirConsultaFichero(23, QStringLiteral("ANO,COD"), QStringLiteral("FEC,SPED,TOT,ALB"),
                                           Condiciones({pro, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const int a = ds->Entero("ANO"), c = ds->Entero("COD");
                ActualizarMensaje(QString::fromUtf8("Pedido Nº: ") + ano + "." + Num(c));
                QStringList albaranes;
                // Advances through the lines up to the current order and stops at the first one
                // beyond it, which waits for a later order. With orders 3 and 5 and lines for 3,
                // 3, 4 and 5, order 3 takes two lines, then order 5 passes over 4 and takes its
                // own.
                while (lineas && !lineas->Eof() && !Menor(a, c, lineas->Entero("ANOPED"), lineas->Entero("CODPED"))) {
                    if (lineas->Entero("ANOPED") == a && lineas->Entero("CODPED") == c) {
                        const QString nota = Num(lineas->Entero("ANO")) + "." + lineas->Texto("SER").trimmed() +
                                             "." + Num(lineas->Entero("COD"));
                        // A note may serve an order with several lines, so its number is added
                        // once.
                        if (!albaranes.contains(nota)) albaranes << nota;
                    }
                    lineas->Next();
                }
                // The mark in ALB decides first: a marked order counts as served even when no note
                // was found. Without the mark, one note is enough for partly served.
                const QString estado = ds->Texto("ALB").trimmed() == QLatin1String("*") ? QStringLiteral("Servido")
                                       : !albaranes.isEmpty()                         ? QStringLiteral("Servido Parcial")
                                                                                      : QStringLiteral("Pendiente");
                // The values go by position and have to follow the field list of this tab in
                // Tabs(). LIN restarts at 1 with each load.
                f.AnadirFila({++lin, a, c, ds->Entero("FEC"), ds->Texto("SPED").trimmed(), ds->Real("TOT"), estado,
                              albaranes.join(QStringLiteral(" | "))});
            }
            CerrarConsulta(ds);
            CerrarConsulta(lineas);
        } break;
        case 1: {
            auto ds = AbrirConsultaFichero(25, QStringLiteral("ANO,SER,COD"),
                                           QStringLiteral("FEC,SALB,TOT,ANOFAC,SERFAC,CODFAC"),
                                           Condiciones({pro, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const QString ser = ds->Texto("SER").trimmed();
                const int c = ds->Entero("COD");
                ActualizarMensaje(QString::fromUtf8("Albaran Nº: ") + ano + "." + ser + "." + Num(c));
                QString estado = QStringLiteral("No Facturado"), factura;
                // Invoice number 0 means not yet invoiced. Otherwise year, series and number are
                // joined, as in 2024.A.15, or 2024..15 when the series is blank.
                if (ds->Entero("CODFAC") != 0) {
                    estado = QStringLiteral("Facturado");
                    factura = Num(ds->Entero("ANOFAC")) + "." + ds->Texto("SERFAC").trimmed() + "." +
                              Num(ds->Entero("CODFAC"));
                }
                f.AnadirFila({++lin, ds->Entero("ANO"), ser, c, ds->Entero("FEC"), ds->Texto("SALB").trimmed(),
                              ds->Real("TOT"), estado, factura});
            }
            CerrarConsulta(ds);
        } break;
        case 2: {
            auto ds = AbrirConsultaFichero(35, QStringLiteral("ANO,SER,COD"), QStringLiteral("FEC,SFAC,TOT"),
                                           Condiciones({pro, "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                // The trimmed series is what the row stores, and so it is the key
                // AbrirDocumentoHistorico later uses to open the invoice.
                const QString ser = ds->Texto("SER").trimmed();
                const int c = ds->Entero("COD");
                ActualizarMensaje(QString::fromUtf8("Factura Nº: ") + ano + "." + ser + "." + Num(c));
                f.AnadirFila({++lin, ds->Entero("ANO"), ser, c, ds->Entero("FEC"), ds->Texto("SFAC").trimmed(),
                              ds->Real("TOT")});
            }
            CerrarConsulta(ds);
        } break;
        case 3: {
            // Payments with a value in BOR are left out, while empty, blank and null all count as
            // no value. Ordering by FAC and then COD keeps the payments of one invoice together.
            auto ds = AbrirConsultaFichero(38, QStringLiteral("ANO,SER,FAC,COD"),
                                           QStringLiteral("COB,IMPPEN,FVTO,FPAG,IMPCOB,NOM_6_PAG,NOM_7_BAN,OBS"),
                                           Condiciones({pro, QStringLiteral("(BOR='' OR BOR=' ' OR BOR IS NULL)"),
                                                        "ANO=" + ano}));
            for (; ds && !ds->Eof(); ds->Next()) {
                const QString ser = ds->Texto("SER").trimmed();
                const int fac = ds->Entero("FAC"), c = ds->Entero("COD");
                ActualizarMensaje(QString::fromUtf8("Recibo Nº: ") + ano + "." + ser + "." + Num(fac) + "." +
                                  Num(c));
                // A paid receipt shows what was paid, an open one what is pending.
                const double importe =
                    ds->Texto("COB").trimmed() == QLatin1String("*") ? ds->Real("IMPCOB") : ds->Real("IMPPEN");
                // The three empty values hold the places of REM, ANT and DEV. Without them the
                // remarks would land in REM.
                f.AnadirFila({++lin, ds->Entero("ANO"), ser, fac, c, ds->Entero("FVTO"), importe, ds->Entero("FPAG"),
                              ds->Texto("NOM_6_PAG").trimmed(), ds->Texto("NOM_7_BAN").trimmed(), QVariant(),
                              QVariant(), QVariant(), ds->Texto("OBS")});
            }
            CerrarConsulta(ds);
        } break;
        }
    });
    // The year is noted after a successful load, so a failed one is tried again the next time the
    // tab is asked for.
    if (cargado) AnoHistoricoCargado[size_t(Tab)] = AnoHistorico;
}

void TF11::AbrirDocumentoHistorico(int Tab, int Lin) {
    if (Tab < 0 || Tab >= int(Tabs().size())) return;
    const std::unique_ptr<db::TTablaMemoria> c = Historial.Fila(Tab, Lin);
    if (!c) return;
    // Listed in the order of Tabs(), so the tab number, whose range is checked above, serves as
    // the index.
    static const int kFormularios[] = {FormularioPedidosCompra, FormularioAlbaranesCompra, FormularioFacturasCompra,
                                       FormularioPagos};
    const int formulario = kFormularios[Tab];
    // The same restriction check as every other form the shell opens.
    if (!FormularioPermitido(formulario)) return;
    const auto v = [&c](const char* campo) { return c->Valor(QString::fromLatin1(campo)); };
    switch (Tab) {
    // Orders are identified by year and number alone; delivery notes and invoices also need the
    // series.
    case 0: AbrirFormularioDocumento(formulario, {v("ANO"), v("COD")}, 2, parentWidget()); break;
    case 1:
    case 2: AbrirFormularioDocumento(formulario, {v("ANO"), v("SER"), v("COD")}, 3, parentWidget()); break;
    case 3: {
        // Tested before a form is looked for or created, so that no payments form is opened
        // without a viewer to fill it.
        if (!HayVisorRegistro(formulario)) return;
        QWidget* w = FormularioAbierto(formulario);
        if (!w) w = CrearFormulario(formulario, parentWidget());
        if (!w) return;
        // The list has no supplier column, so that key comes from the code on screen, the one the
        // rows were loaded for. The payment needs both its invoice number and its own.
        MostrarRegistro(formulario, w, {Controles["Codigo"]->Ve(), v("ANO"), v("SER"), v("FAC"), v("COD")});
        w->show();
    } break;
    }
}

}  // namespace vkt
