/*
 * Edits the VAT types and prints their list. Campos describes the controls, which the constructor
 * creates and wires to the record bar and the report. Leaving a date checks it against the other
 * date of its period; saving gathers the controls through Periodos, lets PeriodosCorrectos refuse
 * the record, and copies the period found by PeriodoVigente into hidden fields that are saved with
 * it. The listing takes another path: FilasListado reads the stored types into a memory table, and
 * ListadoTipos lends that table to the report while it runs.
 */
#include "masters/TF04.h"

#include <QDate>
#include <QTabWidget>

#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// The first four numbers pick the buttons for save, delete, print and new, in that order, which is
// why 4 comes before 3.
const BotonesBarra kBotonesIVA{1, 2, 4, 3,
                               {{1, "Diskette", "Grabar registro"},
                                {2, "Borrado", "Borrar registro"},
                                {3, "Nuevo", "Insertar nuevo registro"},
                                {4, "Listado", "Emisión de Listado"}}};

// Gives the numbered names of the periods: N("Iva", 2) is the control "Iva2", and N("IVA", 2) the
// column "IVA2". The two sets differ in case, so they are not interchangeable.
QString N(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }

}  // namespace

// Built once, on the first call, and shared from then on. The control names given here are the
// keys the rest of the form looks up in Controles, so renaming one means changing those lookups
// too.
const std::vector<CampoFormulario>& TF04::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> r{
            CampoFormulario{"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true}.En(0, 8),
            CampoFormulario{"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre", 0, true}.En(1, 8),
        };
        // The rows of the three periods; the names stay alive with the table.
        static const char* const nombres[3][5] = {
            {"FechaIni1", "FechaFin1", "Iva1", "Recargo1", "TiendaOnline1"},
            {"FechaIni2", "FechaFin2", "Iva2", "Recargo2", "TiendaOnline2"},
            {"FechaIni3", "FechaFin3", "Iva3", "Recargo3", "TiendaOnline3"}};
        // Must keep the order of nombres, since control and column are paired by position.
        static const char* const campos[3][5] = {{"FINI1", "FFIN1", "IVA1", "REC1", "IDTIE1"},
                                                 {"FINI2", "FFIN2", "IVA2", "REC2", "IDTIE2"},
                                                 {"FINI3", "FFIN3", "IVA3", "REC3", "IDTIE3"}};
        // One row per period, read left to right: Enter runs through a
        // period before it goes on to the next.
        for (int n = 0; n < 3; ++n) {
            // The periods take rows 3 to 5, below the code and the name.
            const int fila = 3 + n;
            using C = CampoFormulario;
            // Each field starts past the calendar button of the one before.
            r.push_back(C{nombres[n][0], campos[n][0], 1, 0, TeFechaCalendar, Fecha, 8, "Desde"}.En(fila, 8, 80, 45));
            r.push_back(C{nombres[n][1], campos[n][1], 1, 0, TeFechaCalendar, Fecha, 8, "Hasta"}.En(fila, 165, 80, 45));
            r.push_back(C{nombres[n][2], campos[n][2], 1, 0, TeEdit, Numero, 8, "% I.V.A."}.En(fila, 322, 50, 60));
            r.push_back(C{nombres[n][3], campos[n][3], 1, 0, TeEdit, Numero, 8, "% Recargo Eq."}.En(fila, 442, 50, 95));
            r.push_back(C{nombres[n][4], campos[n][4], 1, 0, TeEdit, Numero, 8, "Tienda Online"}.En(fila, 597, 50, 90));
        }
        // The copy of today's period, out of sight: no place in the panel's flow.
        r.push_back(CampoFormulario{"DesdeGrid", "FIGRID", 1, 0, TeEdit, Fecha, 8, "Desde"}.Con(McOculto));
        r.push_back(CampoFormulario{"HastaGrid", "FFGRID", 1, 0, TeEdit, Fecha, 8, "Hasta"}.Con(McOculto));
        r.push_back(CampoFormulario{"IVAGrid", "IGRID", 1, 0, TeEdit, Numero, 8, "% I.V.A."}.Con(McOculto));
        r.push_back(CampoFormulario{"RecargoGrid", "RGRID", 1, 0, TeEdit, Numero, 8, "% Recargo"}.Con(McOculto));
        return r;
    }();
    return t;
}

// A period without a rate must be wholly blank. A single rated period may go without dates, but
// with two or more each needs at least one: 21 % without dates beside 18 % ending 20120831 is
// refused, and passes once the 21 % starts on 20120901. Three blank periods pass. Overlaps are not
// tested here; PeriodoVigente settles them by position.
bool TF04::PeriodosCorrectos(const PeriodosIVA& p) {
    int tasados = 0;
    for (const PeriodoIVA& x : p) {
        if (x.Tasado()) {
            ++tasados;
            continue;
        }
        if (x.Recargo != 0 || x.Inicio != 0 || x.Fin != 0) return false;
    }
    if (tasados == 1) return true;
    for (const PeriodoIVA& x : p)
        if (x.Tasado() && x.Inicio == 0 && x.Fin == 0) return false;
    return true;
}

// Dates compare correctly as plain integers because they are yyyymmdd, and a start of 0 lies
// before any day. The loop does not stop at the first match: on 20240615, a first period from
// 20200101 with no end and a second from 20240101 to 20241231 both match, and the result is 1, the
// second.
int TF04::PeriodoVigente(const PeriodosIVA& p, int Hoy) {
    int r = -1;
    for (int n = 0; n < 3; ++n) {
        const PeriodoIVA& x = p[size_t(n)];
        if (x.Tasado() && x.Inicio <= Hoy && (x.Fin >= Hoy || x.Fin == 0)) r = n;
    }
    return r;
}

TF04::TF04(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Tipos de IVA"));
    // 15 June 2024 becomes 20240000 + 600 + 15 = 20240615, the same form as the period dates it is
    // compared with.
    Hoy = QDate::currentDate().year() * 10000 + QDate::currentDate().month() * 100 + QDate::currentDate().day();
    const RParametrosActual& par = ParametrosActual();
    // Both the module and a chosen platform are needed before the shop identifiers are shown.
    const bool tienda = par.SiTiendaOnline && par.PlataformaTiendaOnline != 0;
    resize(tienda ? 800 : 665, 520);
    const DisposicionMaestro d = DisponerMaestro(this, 4, kBotonesIVA, 250);
    Barra1 = d.Barra;
    auto* tabla = Tabla1 = d.Tabla;
    QTabWidget* panel = d.Panel;
    // The columns within the window's width, "% Recargo" last in sight.
    struct Columna {
        const char* Campo;
        const char* Titulo;
        int Ancho;
    };
    for (const Columna& c : {Columna{"COD", "Código", 50}, {"NOM", "Nombre", tienda ? 80 : 274}, {"FIGRID", "Desde", 75},
                             {"FFGRID", "Hasta", 75}, {"IGRID", "% I.V.A.", 70}, {"RGRID", "% Recargo", 75}})
        tabla->AnadirColumna(c.Campo, QString::fromUtf8(c.Titulo), c.Ancho);
    Barra1->SetGrid(tabla);
    // Everything below that looks up Controles depends on this call having created them.
    Controles = CrearCampos(nullptr, panel, Campos());
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    for (const char* n : {"DesdeGrid", "HastaGrid", "IVAGrid", "RecargoGrid"}) Controles[n]->hide();
    for (int n = 1; n <= 3; ++n) {
        // Hidden, not left out: the controls exist without the shop too, so the lookups by name
        // still find them.
        Controles[N("TiendaOnline", n)]->setVisible(tienda);
        // The period number is captured by value, because the handler runs long after the loop has
        // ended.
        Controles[N("FechaIni", n)]->OnSalidaconCambio = [this, n](QObject*) { FechaSalidaconCambio(n, true); };
        Controles[N("FechaFin", n)]->OnSalidaconCambio = [this, n](QObject*) { FechaSalidaconCambio(n, false); };
    }
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        // Only the output codes that ListadoTipos accepts are handled; other functions of the bar
        // pass through without effect here.
        if (f >= 21 && f <= 25) ListadoTipos(f);
    };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 950;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Tipos de IVA");
    Informe1->Cabecera = QStringList{"{1}1{4}COD{5}Código{7}1{9}2{8}99", "{1}1{4}NOM{5}Nombre{7}100{9}1",
                                     "{1}1{4}FINI{5}Desde{7}500{9}4", "{1}1{4}FFIN{5}Hasta{7}650{9}4",
                                     "{1}1{4}IVA{5}% I.V.A.{7}800{9}3{34}2", "{1}1{4}REC{5}% Recargo{7}950{9}3{34}2"};
    // The row of a type without rated periods carries its code and name only.
    Informe1->OnListaLinea = [this](report::TCelda& c, QString& texto) {
        // Cells 5 and 6 are the two percentages. The blank IVA of an unrated type converts to 0,
        // whereas a rated row cannot hold 0, because FilasListado skips such periods.
        if ((c.Tag == 5 || c.Tag == 6) && Informe1->CampoInforme(QStringLiteral("IVA")).toDouble() == 0) texto.clear();
    };
}

// Defined here because the header only declares TInforme, and destroying the unique_ptr needs the
// complete type.
TF04::~TF04() = default;

std::unique_ptr<db::TTablaMemoria> TF04::FilasListado() {
    auto t = CrearTablaMemoria(QStringLiteral("FicListadoP04"), QStringLiteral("I_LIN*,I_COD,S40_NOM,I_FINI,I_FFIN,R_IVA,R_REC"));
    t->Open();
    // Column 1 is the name, counting from 0 in the order the constructor adds them. Each ordering
    // uses the other field as its second key.
    const QString orden = Tabla1->ColumnaOrdenacion == 1 ? QStringLiteral("NOM,COD") : QStringLiteral("COD,NOM");
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        4, orden, QStringLiteral("FINI1,FFIN1,IVA1,REC1,FINI2,FFIN2,IVA2,REC2,FINI3,FFIN3,IVA3,REC3"), QString());
    // Without a query the caller still gets an open table, only empty.
    if (!q) return t;
    int lin = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        bool primera = true;
        for (int n = 1; n <= 3; ++n) {
            const double iva = q->Real(N("IVA", n));
            if (iva == 0) continue;
            // A type with rates 21 and 18 gives two rows: the first with code and name, the second
            // with both blank. The running number lin keeps them together and in query order when
            // the report sorts by LIN.
            t->AnadirFila({++lin, primera ? q->Valor("COD") : QVariant(), primera ? q->Texto("NOM") : QString(),
                           q->Entero(N("FINI", n)), q->Entero(N("FFIN", n)), iva, q->Real(N("REC", n))});
            primera = false;
        }
        // Still true when none of the three periods had a rate, so the type appears in the list
        // all the same.
        if (primera) t->AnadirFila({++lin, q->Valor("COD"), q->Texto("NOM"), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    CerrarConsulta(q);
    return t;
}

void TF04::ListadoTipos(int Salida) {
    // The work table is freed on every path, a failed listing included.
    try {
        std::unique_ptr<db::TTablaMemoria> t = FilasListado();
        Informe1->Inicializar();
        Informe1->FicheroDataSet = t.get();
        Informe1->Listar(Salida, QStringLiteral("LIN"));
        // The report has only borrowed the table, so it must let go of it before t is destroyed at
        // the end of this block.
        Informe1->FicheroDataSet = nullptr;
    } catch (const db::ErrorBD& e) {
        // Unwinding has already destroyed t here; the pointer is cleared before the message is
        // shown.
        Informe1->FicheroDataSet = nullptr;
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

// Controls are numbered 1 to 3 and the array 0 to 2. It reads what is on screen, saved or not.
PeriodosIVA TF04::Periodos() const {
    PeriodosIVA p;
    for (int n = 1; n <= 3; ++n) {
        PeriodoIVA& x = p[size_t(n - 1)];
        x.Inicio = Controles[N("FechaIni", n)]->Vf();
        x.Fin = Controles[N("FechaFin", n)]->Vf();
        x.IVA = Controles[N("Iva", n)]->V();
        x.Recargo = Controles[N("Recargo", n)]->V();
    }
    return p;
}

// A date that breaks the order is reported, set back to 0 and given the focus again. Equal dates
// are accepted, so a period may last a single day.
void TF04::FechaSalidaconCambio(int n, bool Inicio) {
    TEntrada* ini = Controles[N("FechaIni", n)];
    TEntrada* fin = Controles[N("FechaFin", n)];
    if (Inicio) {
        // An end of 0 means open-ended, so there is nothing to compare the start with.
        if (fin->Vf() > 0 && ini->Vf() > fin->Vf()) {
            ui::Avisos().Aviso(QStringLiteral("La Fecha de Inicio no puede ser mayor que la fecha final"), QString());
            ini->SetVf(0);
            ini->Foco();
        }
    } else if (ini->Vf() > 0 && ini->Vf() > fin->Vf()) {
        ui::Avisos().Aviso(QStringLiteral("La Fecha final no puede ser menor que la fecha inicial"), QString());
        fin->SetVf(0);
        fin->Foco();
    }
}

// Runs before the record is written: setting NoGrabar stops the save, and the hidden fields have
// to be filled here to go out with the same record.
void TF04::Barra1AntesdeGrabar(bool& NoGrabar) {
    const PeriodosIVA p = Periodos();
    if (!PeriodosCorrectos(p)) {
        NoGrabar = true;
        ui::Avisos().Aviso(QStringLiteral("Fecha y Porcentajes incorrectos"), QStringLiteral("Revise los datos"));
        return;
    }
    const int v = PeriodoVigente(p, Hoy);
    if (v < 0) return;
    // These four feed the grid's columns, so they must follow the same period as a group.
    Controles["DesdeGrid"]->SetVf(p[size_t(v)].Inicio);
    Controles["HastaGrid"]->SetVf(p[size_t(v)].Fin);
    Controles["IVAGrid"]->SetV(p[size_t(v)].IVA);
    Controles["RecargoGrid"]->SetV(p[size_t(v)].Recargo);
}

}  // namespace vkt
