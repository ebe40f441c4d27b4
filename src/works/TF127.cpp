/*
 * Gathers the choices for a run of delivery notes, checks them and hands them to
 * GenerarAlbaranesReparto. Dates travel as yyyymmdd integers, and year, series and number together
 * identify a note in data file 17. Leaving the series, number or date field after a change checks
 * that field at once, while the bar button makes its own checks before anything is generated.
 * ProponerNumero is the shared step that refills the first number: on first show, after a series
 * change, after a clash and after a run.
 */
#include "works/TF127.h"

#include <QDate>

#include "recordbar/Barra.h"

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "works/AlbaranesReparto.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Given as the page of the fields below: this form has no tabbed panel, and the constructor passes
// a null one to CrearCampos.
constexpr int kPanel = -1;
constexpr int kTitulo = 130;

// The button carries code 1, the code Barra1Funcion tests, so the two must change together.
const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Proceso", "Generar Facturas"}}};

// Packs today as year * 10000 + month * 100 + day, so 7 March 2031 gives 20310307. Dividing by
// 10000 returns the year, which FechaAlbaranSalidaconCambio relies on.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// The list is built on the first call and shared by later ones. The first string of an entry is
// the name the constructor uses to find the control, so both must be renamed together. The second
// string, the column, stays empty because these fields hold run options and not a record.
const std::vector<CampoFormulario>& TF127::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"GrupoAcotacion", "", 0, kPanel, TeEtiqueta, Texto, 0, "Acotación"}.EnPunto(10, 48, 200),
        C{"FechaInicial", "", 0, kPanel, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.EnPunto(20, 70, 90, kTitulo),
        C{"FechaFinal", "", 0, kPanel, TeFechaCalendar, vkt::Fecha, 0, "A"}.EnPunto(272, 70, 90, 20),
        C{"AlbaranesReparto", "", 0, kPanel, TeOpciones, Entero, 1, "Tipo de Generación de Albaranes"}.EnPunto(
            20, 96, 120, kTitulo + 60),
        C{"GrupoSeleccion", "", 0, kPanel, TeEtiqueta, Texto, 0, "Selección Individual"}.EnPunto(10, 130, 200),
        C{"Cliente", "", 0, kPanel, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF", true}}
            .EnPunto(20, 152, 70, kTitulo)
            .ConSalida(250),
        C{"GrupoDatos", "", 0, kPanel, TeEtiqueta, Texto, 0, "Datos Factura A Generar"}.EnPunto(10, 186, 250),
        C{"Ano", "", 0, kPanel, TeEdit, Entero, 4, "Año", 0, true}.EnPunto(20, 208, 50, kTitulo),
        C{"Serie", "", 0, kPanel, TeEdit, Texto, 5, "Serie de Albaran", 0, false, {15}}
            .EnPunto(20, 234, 50, kTitulo)
            .ConSalida(220)
            .Con(McMayusculas),
        C{"AlbaranInicial", "", 0, kPanel, TeEdit, Entero, 8, "Nº 1º Albaran", 0, true}.EnPunto(20, 260, 80, kTitulo),
        C{"FechaAlbaran", "", 0, kPanel, TeFechaCalendar, vkt::Fecha, 0, "Fecha Albaran"}.EnPunto(20, 286, 90, kTitulo),
        C{"ImprimirAlbaran", "", 0, kPanel, TeCheck, Texto, 1, "Imprimir Albaran"}.EnPunto(300, 286, 20, 100),
    };
    return t;
}

TF127::TF127(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F127"));
    setWindowTitle(QString::fromUtf8("Generación de Albaranes de Reparto"));
    setFixedSize(560, 330);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    ApilarFilas(this, {{0, {Barra1}}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 1;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    Controles = CrearCampos(this, nullptr, Campos());
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    AlbaranesReparto = Controles["AlbaranesReparto"];
    Cliente = Controles.Consulta("Cliente");
    Ano = Controles["Ano"];
    Serie = Controles.Consulta("Serie");
    AlbaranInicial = Controles["AlbaranInicial"];
    FechaAlbaran = Controles["FechaAlbaran"];
    ImprimirAlbaran = Controles["ImprimirAlbaran"];
    // Starting from the label's own font and changing only the weight keeps its family and size.
    for (const char* g : {"GrupoAcotacion", "GrupoSeleccion", "GrupoDatos"}) {
        QFont f = Controles.Etiqueta(g)->font();
        f.setBold(true);
        Controles.Etiqueta(g)->setFont(f);
    }
    // The order fixes the code sent to the run: Ve is 1 for Diario up to 4 for Mensual, the range
    // Barra1Funcion accepts. Moving an entry would change the meaning of Tipo.
    AlbaranesReparto->SetItems({QStringLiteral("Diario"), QStringLiteral("Semanal"), QStringLiteral("Quincenal"),
                                QStringLiteral("Mensual")});
    AlbaranesReparto->EntradaenCombo();
    // The grid offers series of type 1, the type SerieSalidaconCambio expects; a typed code can
    // still be of another type, and that handler then asks.
    Serie->SQLGrid = QStringLiteral("TIP=1");

    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    AlbaranInicial->OnSalidaconCambio = [this](QObject*) { AlbaranInicialSalidaconCambio(); };
    FechaAlbaran->OnSalidaconCambio = [this](QObject*) { FechaAlbaranSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF127::~TF127() = default;

// Qt sends this event each time the window is shown again, so PrimerPaso limits the defaults to
// the first time and later entries survive.
void TF127::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    AlbaranesReparto->SetVe(1);
    Ano->SetValor(QDate::currentDate().year());
    FechaAlbaran->SetValor(Hoy());
    const QString serie = ParametrosActual().SerieAlbaranesClientes.trimmed();
    if (!serie.isEmpty()) Serie->SetValor(serie);
    // Comes last because it reads the year and series from the controls just filled.
    ProponerNumero();
}

// Writes the next number for the year and series on the form over the first number, even one typed
// by hand. An empty series leaves the field untouched. A database error is shown here and does not
// reach the caller, which carries on.
void TF127::ProponerNumero() {
    const QString serie = Serie->Valor().toString().trimmed();
    if (serie.isEmpty()) return;
    try {
        AlbaranInicial->SetValor(SiguienteNumeroDocumento(17, Ano->Valor().toInt(), serie));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// The same number may exist in another year or series, so the key takes all three values. Only the
// result of the read matters and the row is dropped. Database errors pass to the callers, which
// catch them.
bool TF127::AlbaranExiste(int Numero) const {
    ValoresFila f;
    return LeerFila(AbrirTablaFichero(17), {"COD"}, {"ANO", "SER", "COD"},
                    {Ano->Valor().toInt(), Serie->Valor().toString().trimmed(), Numero}, f);
}

void TF127::SerieSalidaconCambio() {
    const QString serie = Serie->Valor().toString().trimmed();
    try {
        ValoresFila s;
        // The order of the tests matters: TIP is in the row only after a successful read, and the
        // question comes only when the type differs from 1. An empty or unknown series passes
        // without a question.
        if (!serie.isEmpty() && LeerFila(AbrirTablaFichero(15), {"TIP"}, {"COD"}, {serie}, s) &&
            EnteroDe(s.value("TIP")) != 1 &&
            !Confirmar(QStringLiteral("La Serie indicada no es de albaranes"), QString::fromUtf8("¿Desea Continuar?"),
                       false)) {
            // A refused series is cleared and the handler leaves before proposing a number, so the
            // old number stays.
            Serie->SetValor(QString());
            Serie->Foco();
            return;
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    ProponerNumero();
}

void TF127::AlbaranInicialSalidaconCambio() {
    try {
        if (!AlbaranExiste(AlbaranInicial->Valor().toInt())) return;
        MostrarAviso(QStringLiteral("El Albaran ya existe"), QString());
        ProponerNumero();
        AlbaranInicial->Foco();
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF127::FechaAlbaranSalidaconCambio() {
    const int f = FechaAlbaran->Valor().toInt();
    // A date of 20310307 gives 2031, which must equal the year field. A cleared date passes here
    // and is refused by Barra1Funcion.
    if (f == 0 || f / 10000 == Ano->Valor().toInt()) return;
    MostrarAviso(QString::fromUtf8("La Fecha no se encuentra dentro del año indicado"), QString());
    FechaAlbaran->SetValor(0);
    FechaAlbaran->Foco();
}

void TF127::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    const int ano = Ano->Valor().toInt();
    const QString serie = Serie->Valor().toString().trimmed();
    // The entry checks stop at the first failure, with the focus on the field to fill in, so
    // nothing is written until they pass.
    if (ano == 0) {
        MostrarAviso(QString::fromUtf8("Introduzca el Año para los Albaranes..."), QString());
        Ano->Foco();
        return;
    }
    if (serie.isEmpty()) {
        MostrarAviso(QStringLiteral("Introduzca la serie..."), QString());
        Serie->Foco();
        return;
    }
    if (FechaAlbaran->Valor().toInt() == 0) {
        MostrarAviso(QStringLiteral("Introduzca la fecha de los Albaranes..."), QString());
        FechaAlbaran->Foco();
        return;
    }
    if (AlbaranesReparto->Ve() < 1 || AlbaranesReparto->Ve() > 4) {
        MostrarAviso(QString::fromUtf8("Introduzca el tipo de Generación de Albaranes..."), QString());
        AlbaranesReparto->Foco();
        return;
    }
    try {
        // Tested again at the moment of the run: another user may have taken the number since it
        // was proposed, and after a change of year it refers to a different note.
        if (AlbaranExiste(AlbaranInicial->Valor().toInt())) {
            MostrarAviso(QStringLiteral("El Albaran ya existe"), QString());
            ProponerNumero();
            AlbaranInicial->Foco();
            return;
        }
        // A true result ends the run before any note is written; this form adds no notice of its
        // own.
        if (ComprobarMesBloqueado(6, FechaAlbaran->Valor().toInt(), 1)) return;
        // The previous results are dropped first, so a run that throws does not leave an old count
        // and list behind.
        NAlb = 0;
        AlbImprimir.clear();
        // The period and the customer are not required: a blank one goes to the run as 0.
        SeleccionAlbaranesReparto s;
        s.FechaInicial = FechaInicial->Valor().toInt();
        s.FechaFinal = FechaFinal->Valor().toInt();
        s.Tipo = AlbaranesReparto->Ve();
        s.Cliente = Cliente->Valor().toInt();
        s.Ano = ano;
        s.Serie = serie;
        s.AlbaranInicial = AlbaranInicial->Valor().toInt();
        s.FechaAlbaran = FechaAlbaran->Valor().toInt();
        const ResultadoAlbaranesReparto r = GenerarAlbaranesReparto(s);
        NAlb = r.NAlb;
        AlbImprimir = r.AlbImprimir;
        // The run's notices are joined into one message and do not hold back the printing.
        if (!r.Avisos.isEmpty()) MostrarAviso(r.Avisos.join(u'\n'), QString());
        // Each note is committed before it prints; a failed print leaves it.
        if (ImprimirAlbaran->Valor().toString() == QLatin1String("*"))
            for (int n : AlbImprimir) ImprimirAlbaranReparto(ano, serie, n);
        ProponerNumero();
    } catch (const db::ErrorBD& e) {
        // This form opens no progress message itself; the call clears one the run may have left
        // open when it was cut short.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error al generar los albaranes"), e.Mensaje());
    }
}

}  // namespace vkt
