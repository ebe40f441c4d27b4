/*
 * Lets the user generate, delete and print the deliveries of a day, chosen by route, deliverer and
 * date. The bar's functions arrive at Barra1Funcion, which calls one action for each and shows
 * database errors; the actions check the fields and leave the data work to the functions of
 * RepartoDia. The grid shows the deliveries that exist for the date from a memory table, refilled
 * by CargarRepartosFecha when the date changes and after generating or deleting. Entering the grid
 * copies its current row back to the fields.
 */
#include "works/TF124.h"

#include <QDate>

#include "recordbar/Barra.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kPanel = -1;

// The numbers 1, 2, 3 and 5 are the cases of Barra1Funcion; a new button needs its case there.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Proceso", "Generar reparto de día"},
                             {2, "Borrado", "Borrar Reparto de día"},
                             {3, "Nuevo", "Nuevo Reparto"},
                             {5, "Listado", "Imprimir Notas de Entrega"}}};

// Packs the date as yyyymmdd, the form data file 107 uses: 9 March 2015 gives 2015 * 10000 + 3 *
// 100 + 9 = 20150309.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The name of record Codigo of a code-and-name master.
QString NombreDe(int Fichero, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    const auto f =
        t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.Col("NOM"), t.Nombre, t.Col("COD")), {Codigo});
    // A code without a record gives an empty name, so the grid still shows its row.
    return f.empty() ? QString() : TextoDe(f[0].value(0));
}

}  // namespace

// The constructor finds the controls by the first name of each entry, so renaming one here means
// changing it there too. Files 104 and 105 are also the ones NombreDe reads for the grid.
const std::vector<CampoFormulario>& TF124::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Ruta", "", 0, kPanel, TeEdit, Entero, 3, "Ruta", 0, false, {104, "NOM", "COD,NOM"}}
            .EnPunto(20, 52, 50, 90)
            .ConSalida(250),
        C{"Repartidor", "", 0, kPanel, TeEdit, Entero, 3, "Repartidor", 0, false, {105, "NOM", "COD,NOM"}}
            .EnPunto(20, 78, 50, 90)
            .ConSalida(250),
        C{"Fecha", "", 0, kPanel, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.EnPunto(20, 104, 90, 90),
        C{"ImprimirNotas", "", 0, kPanel, TeCheck, Texto, 1, "Imprimir Notas"}.EnPunto(260, 104, 20, 100),
    };
    return t;
}

TF124::TF124(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F124"));
    setWindowTitle(QStringLiteral("Generar Reparto de dia"));
    setFixedSize(560, 420);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Tabla1 = new TTabla(this);
    Tabla1->setFixedHeight(260);
    ApilarFilas(this, {{0, {Barra1}}, {96, {Tabla1}, 10, 10}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 105;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    Controles = CrearCampos(this, nullptr, Campos());
    Ruta = Controles.Consulta("Ruta");
    Repartidor = Controles.Consulta("Repartidor");
    Fecha = Controles["Fecha"];
    ImprimirNotas = Controles["ImprimirNotas"];

    // The rest of the form uses these names without prefix or asterisk: I_LIN* is LIN, S40_NOMRUT
    // is NOMRUT. The grid columns must match them.
    FicTemp_124 = CrearTablaMemoria(QString(), QStringLiteral("I_LIN*,I_FEC,I_RUTA,S40_NOMRUT,I_REPAR,S40_NOMREP"));
    FicTemp_124->CrearTabla();
    // The line number stays out of sight; the date shows as a date.
    Tabla1->FicheroDatos = [] { return 107; };
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha"), 80);
    Tabla1->AnadirColumna(QStringLiteral("RUTA"), QStringLiteral("Ruta"), 50);
    Tabla1->AnadirColumna(QStringLiteral("NOMRUT"), QString::fromUtf8("Descripción"), 160);
    Tabla1->AnadirColumna(QStringLiteral("REPAR"), QStringLiteral("Repartidor"), 70);
    Tabla1->AnadirColumna(QStringLiteral("NOMREP"), QStringLiteral("Nombre"), 160);
    Tabla1->SetDataSet(FicTemp_124.get());
    Tabla1->OnEntrada = [this](TColumn&) { LeerFilaGrid(); };

    // This covers a change made by the user; showEvent and Nuevo set the date in code and reload
    // the list themselves.
    Fecha->OnSalidaconCambio = [this](QObject*) { CargarRepartosFecha(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF124::~TF124() {
    // The grid only borrows the memory table. Members are destroyed before the base class deletes
    // the child widgets, so without this the grid would outlive its data.
    if (Tabla1) Tabla1->SetDataSet(nullptr);
}

void TF124::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // The defaults are set on the first showing only; showing the form again keeps what the user
    // had entered.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // "*" is the checked value, the one Generar compares with.
    ImprimirNotas->SetValor(QStringLiteral("*"));
    Fecha->SetValor(Hoy());
    CargarRepartosFecha();
    Ruta->Foco();
}

// An empty field converts to 0, which Completo() reports as missing.
DiaReparto TF124::Dia() const {
    return {Fecha->Valor().toInt(), Ruta->Valor().toInt(), Repartidor->Valor().toInt()};
}

void TF124::Barra1Funcion(int Funcion) {
    // The actions let ErrorBD rise to this point. Any Progreso window is closed by its destructor
    // on the way, before the handler runs.
    try {
        switch (Funcion) {
        case 1: Generar(); break;
        case 2: Borrar(); break;
        case 3: Nuevo(); break;
        case 5: Imprimir(); break;
        default: break;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error en el reparto"), e.Mensaje());
    }
}

void TF124::Generar() {
    const DiaReparto d = Dia();
    if (!d.Completo()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar datos del reparto a Generar"), QString());
        return;
    }
    // GenerarRepartoDia inserts without looking for earlier records, so this check is what keeps a
    // day from being generated twice.
    if (ExisteRepartoDia(d)) {
        MostrarAviso(QStringLiteral("El reparto indicado ya esta generado"),
                     QString::fromUtf8("Deberá borrarle antes para volver a generarle"));
        return;
    }
    GenerarRepartoDia(d);
    // Reloading before printing lets the grid show the new day even if a note then fails to print.
    CargarRepartosFecha();
    // The notes print only once the day is committed; a failed print leaves it.
    if (ImprimirNotas->Valor().toString() == QLatin1String("*")) ImprimirNotasEntregaDia(d);
}

void TF124::Borrar() {
    const DiaReparto d = Dia();
    if (!d.Completo()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar datos del reparto a borrar"), QString());
        return;
    }
    if (!ExisteRepartoDia(d)) {
        MostrarAviso(QStringLiteral("El Reparto indicado No Existe"), QString());
        return;
    }
    if (!Confirmar(QString::fromUtf8("¿Confirma borrar el reparto Indicado"), QString(), false)) return;
    // The answer is false only when some record is on a note. BorrarRepartoDia checks it after the
    // confirmation, so a note made while the question was open is still noticed.
    if (!BorrarRepartoDia(d)) {
        MostrarAviso(QStringLiteral("Existen Conceptos del Reparto Albaranandos"),
                     QStringLiteral("No se Puede borrar el Reparto sin antes borrar los albaranes"));
        return;
    }
    CargarRepartosFecha();
}

void TF124::Nuevo() {
    Fecha->SetValor(Hoy());
    CargarRepartosFecha();
    // With route and deliverer at 0 the day is incomplete, so the other actions refuse to run
    // until both are filled in.
    Ruta->SetValor(0);
    Repartidor->SetValor(0);
    Ruta->Foco();
}

void TF124::Imprimir() {
    const DiaReparto d = Dia();
    if (!d.Completo()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar datos del reparto a imprimir"), QString());
        return;
    }
    // The notes come from the stored records, so a day not yet generated prints nothing.
    if (ExisteRepartoDia(d)) ImprimirNotasEntregaDia(d);
}

void TF124::CargarRepartosFecha() {
    // The grid is detached while the table is emptied and refilled, so that it does not follow
    // every appended row.
    Tabla1->SetDataSet(nullptr);
    FicTemp_124->Vaciar();
    const int fecha = Fecha->Valor().toInt();
    // Errors are handled here because this also runs from showEvent and from the date field,
    // outside the handler of Barra1Funcion. Rows added before the error stay, and the grid is
    // attached again in either case.
    try {
        const TablaFichero t = AbrirTablaFichero(107);
        int lin = 0;
        for (const QVariantList& f :
             t.Filas(QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1, %2")
                         .arg(t.Col("RUTA"), t.Col("REPAR"), t.Nombre, t.Col("FEC")),
                     {fecha})) {
            FicTemp_124->Append();
            FicTemp_124->SetValor("LIN", ++lin);
            FicTemp_124->SetValor("FEC", fecha);
            FicTemp_124->SetValor("RUTA", EnteroDe(f[0]));
            FicTemp_124->SetValor("NOMRUT", NombreDe(104, EnteroDe(f[0])));
            FicTemp_124->SetValor("REPAR", EnteroDe(f[1]));
            FicTemp_124->SetValor("NOMREP", NombreDe(105, EnteroDe(f[1])));
            FicTemp_124->Post();
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    // Appending leaves the table on its last row, so it goes back to the first before the grid is
    // attached.
    FicTemp_124->First();
    Tabla1->SetDataSet(FicTemp_124.get());
}

void TF124::LeerFilaGrid() {
    // With no current row the fields keep what the user typed instead of being overwritten.
    if (FicTemp_124->Eof() || FicTemp_124->RecordCount() == 0) return;
    // The row's FEC is the date the list was loaded for, so the list still matches the field and
    // needs no reload.
    Fecha->SetValor(FicTemp_124->Entero("FEC"));
    Ruta->SetValor(FicTemp_124->Entero("RUTA"));
    Repartidor->SetValor(FicTemp_124->Entero("REPAR"));
}

}  // namespace vkt
