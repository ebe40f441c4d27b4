/*
 * Drives the screen on which a customer's receipts are ticked into a settlement. The receipt lines
 * live in one memory table, FicTemporal, which the grid shows, the totals are computed from, and
 * the load, save and delete steps fill, pass on or empty. Bar buttons arrive through Barra1Funcion
 * by number, while reading a stored settlement ends in Barra1DespuesdeLeer. ClienteAnt remembers
 * the customer the lines belong to, and LineasModificadas tells whether ticks changed; both must
 * be brought up to date whenever the lines are replaced. The database work itself is done by free
 * functions of namespace vkt, whose refusals come back as a FalloLiquidacion and whose database
 * errors arrive as db::ErrorBD.
 */
#include "banking/TF31.h"
#include "banking/TF95.h"

#include <QDate>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "banking/Liquidacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/AyudasDocumento.h"

namespace vkt {

namespace {

// The first number of an entry is the code that Barra1Funcion switches on, so a button added here
// needs a case there.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Diskette", "Grabar liquidación"},
                             {2, "Borrado", "Borrar liquidación"},
                             {3, "Nuevo", "Nueva Liquidacion"},
                             {5, "Lupa", "Visualizar Recibos"},
                             {7, "BAR4", "Listado por Impresora"},
                             {9, "BAR9", "Liquidación Anterior"},
                             {11, "BAR11", "Liquidación siguiente"}}};

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// Packs today's date into one integer as yyyymmdd: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
// 20240305. A date field holding 0 counts as empty in this form.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

const std::vector<CampoFormulario>& TF95::Campos() {
    using C = CampoFormulario;
    // The names are the keys that E() looks up, so the spelling "FEcha" has to stay the same here
    // and in the calls. The last three fields are disabled because CalcularTotales fills them.
    static const std::vector<CampoFormulario> t = {
        C{"AnoLiquidacion", "ANO", 1, -1, TeEdit, Entero, 4, "Año", 1, true}.EnPunto(10, 48, 0, 100),
        C{"CodLiquidacion", "COD", 1, -1, TeEdit, Entero, 6, "Nº Liquidación", 2}.EnPunto(10, 73, 0, 100),
        C{"FEcha", "FEC", 1, -1, TeFechaCalendar, Fecha, 0, "Fecha", 0, true}.EnPunto(10, 98, 80, 100),
        C{"Cliente", "CLI", 1, -1, TeEdit, Entero, 10, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 123, 0, 100)
            .ConSalida(300),
        C{"TotalPendiente", "", 0, -1, TeEdit, Importe, 0, "Total Pendiente"}.EnPunto(560, 48, 90, 100).Con(McDesactivado),
        C{"TotalAnticipos", "", 0, -1, TeEdit, Importe, 0, "Total Anticipos"}.EnPunto(560, 73, 90, 100).Con(McDesactivado),
        C{"Saldo", "", 0, -1, TeEdit, Importe, 0, "Saldo"}.EnPunto(560, 98, 90, 100).Con(McDesactivado),
    };
    return t;
}

TF95::TF95(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F95"));
    setWindowTitle(QStringLiteral("Liquidaciones de clientes"));
    setFixedSize(860, 480);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 99;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;
    Controles = CrearCampos(this, nullptr, Campos());
    Controles.Exigir({"AnoLiquidacion", "CodLiquidacion", "FEcha", "Cliente", "TotalPendiente", "TotalAnticipos", "Saldo"});
    // Key 1 is the year and key 2 the number; the calls to SalidaCampoClave use the same
    // positions.
    Barra1->SetCampoClave(1, E("AnoLiquidacion"));
    Barra1->SetCampoClave(2, E("CodLiquidacion"));
    Barra1->CampoFoco = E("Cliente");

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(322);
    // The header's rows stand by their points between the bar and the grid.
    ApilarFilas(this, {{0, {Barra1}}, {113, {Tabla1}, 4, 4}});
    // LIN must stay the first column: the tick handler reads the line number from cell 0 of the
    // row. The first element spells out std::tuple so that the type of the list can be deduced,
    // and the others convert to it.
    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 1}, {"ANT", "Ant.", 30}, {"ANO", "Año", 40}, {"SER", "Serie", 50},
          {"FAC", "Factura", 70}, {"REC", "Recibo", 50}, {"PAG", "Forma Pago", 210}, {"FVTO", "Fecha Vto.", 80},
          {"TOT", "Total Original", 100}, {"IMP", "Nuevo Importe", 100}, {"INCLU", "", 30}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    // Columns are given here by position counted from 0, so 6 is PAG, 7 is FVTO, and 8 and 9 are
    // the two amounts. Inserting or moving a column above means renumbering this string.
    Tabla1->Columnas = QStringLiteral("2,E0,4,E0,5,E0,6,C(6-NOM),7,F,8,M1,9,M1");
    Tabla1->AplicarEstilo(Tabla1->Color);
    // The receipts are ticked by the keyboard too: Space on the current row.
    Tabla1->SetMarcarConEspacio(true);
    // A row of -1 means that the grid has no current line. The row is selected again afterwards
    // because MarcarLinea refreshes the grid.
    Tabla1->OnEntrada = [this](TColumn&) {
        const int fila = Tabla1->currentIndex().row();
        if (fila < 0) return;
        MarcarLinea(Tabla1->ValorCelda(fila, 0).toInt());
        Tabla1->selectRow(fila);
    };

    FicTemporal = trabajo_.Tabla;
    NumFicTemporal = trabajo_.Slot;
    Tabla1->SetDataSet(FicTemporal);

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    // A date already on screen is kept; today's is filled in just when the field is empty.
    Barra1->OnNuevo = [this](QObject*) {
        if (E("FEcha")->Vf() == 0) E("FEcha")->SetVf(Hoy());
        Vaciar();
    };
    E("Cliente")->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
}

// The grid is a child widget, destroyed by the base class after the members, so it outlives
// trabajo_. Detaching it here keeps it from pointing at a table that is already gone.
TF95::~TF95() {
    Tabla1->SetDataSet(nullptr);
}

// Runs its setup on the first showing alone. The year is proposed if it is still 0, so a
// settlement loaded before the form is shown keeps its own year.
void TF95::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    if (E("AnoLiquidacion")->Ve() == 0) {
        E("AnoLiquidacion")->SetVe(QDate::currentDate().year());
        Barra1->SalidaCampoClave(1, E("AnoLiquidacion"));
    }
}

// Empties the lines and brings grid, totals and change flag into step with them. ClienteAnt is
// left alone, so callers that also drop the customer set it to 0 themselves.
void TF95::Vaciar() {
    FicTemporal->Vaciar();
    Tabla1->Refrescar();
    CalcularTotales();
    LineasModificadas = false;
}

void TF95::CalcularTotales() {
    // The vkt:: prefix is needed because the member of the same name hides the free function. The
    // save and delete calls below need it for the same reason.
    const TotalesLiquidacion t = vkt::CalcularTotales(*FicTemporal);
    E("TotalPendiente")->SetV(t.Pendiente);
    E("TotalAnticipos")->SetV(t.Anticipos);
    E("Saldo")->SetV(t.Saldo);
}

// INCLU holds "*" for a ticked line and is empty otherwise. Ticking a line twice restores its
// value, yet LineasModificadas stays true, since it records that a tick was touched and not
// whether the result differs. An unknown line number changes nothing.
void TF95::MarcarLinea(int Lin) {
    if (!FicTemporal->Locate({QStringLiteral("LIN")}, {Lin})) return;
    const bool marcada = FicTemporal->Valor(QStringLiteral("INCLU")).toString().trimmed() == QLatin1String("*");
    FicTemporal->Edit();
    FicTemporal->SetValor(QStringLiteral("INCLU"), marcada ? QString() : QStringLiteral("*"));
    FicTemporal->Post();
    LineasModificadas = true;
    Tabla1->Refrescar();
    CalcularTotales();
}

void TF95::Barra1DespuesdeLeer() {
    const int ano = E("AnoLiquidacion")->Ve(), cod = E("CodLiquidacion")->Ve();
    // Without a full key, or while a new record is being entered, there are no stored lines to
    // read.
    if (ano == 0 || cod == 0 || Barra1->Insertar) return;
    try {
        LeerLineasLiquidacion(*FicTemporal, ano, cod);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    Tabla1->Refrescar();
    CalcularTotales();
    LineasModificadas = false;
    // Later customer changes are compared with the customer just loaded.
    ClienteAnt = E("Cliente")->Ve();
}

void TF95::VerLiquidacion(int Ano, int Codigo) {
    // Both keys are set before the exit of key 2 is run, so that the bar works with the complete
    // pair.
    E("AnoLiquidacion")->SetVe(Ano);
    E("CodLiquidacion")->SetVe(Codigo);
    Barra1->SalidaCampoClave(2, E("CodLiquidacion"));
}

// Lines belong to one customer, so changing it must empty them or be undone. With ClienteAnt 120
// and 130 typed, accepting clears the lines and leaves ClienteAnt at 130, while declining puts 120
// back. When ClienteAnt is 0 there is no earlier customer and no question is asked.
void TF95::ClienteSalidaconCambio() {
    const int cliente = E("Cliente")->Ve();
    if (ClienteAnt != 0 && ClienteAnt != cliente) {
        if (ui::Avisos().Confirmar(QStringLiteral("el cliente ha sido cambido"), QString::fromUtf8("¿Continuar?"), false))
            Vaciar();
        else
            E("Cliente")->SetVe(ClienteAnt);
    }
    ClienteAnt = E("Cliente")->Ve();
}

void TF95::ListarCandidatos() {
    if (E("Cliente")->Ve() == 0) {
        Aviso(QStringLiteral("Faltan datos para comenzar el proceso"), QStringLiteral("Introduzca el cliente"));
        E("Cliente")->Foco();
        return;
    }
    try {
        LeerCandidatosLiquidacion(*FicTemporal, E("Cliente")->Ve());
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    Tabla1->Refrescar();
    CalcularTotales();
    ClienteAnt = E("Cliente")->Ve();
}

// Returns true after a completed save, when the form is already blank for the next settlement of
// the same year. On any refusal or database error it returns false and leaves the header and lines
// on screen for correction.
bool TF95::GrabarLiquidacion() {
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return false;
    // A new settlement keeps the number on screen while it is free.
    DatosLiquidacion d{E("AnoLiquidacion")->Ve(), E("CodLiquidacion")->Ve(), E("FEcha")->Vf(), E("Cliente")->Ve(),
                       Barra1->Insertar};
    const int propuesto = d.Codigo;
    if (d.Ano == 0 || d.Fecha == 0) {
        Aviso(QStringLiteral("Faltan datos para grabar registro"));
        (d.Ano == 0 ? E("AnoLiquidacion") : E("FEcha"))->Foco();
        return false;
    }
    std::optional<FalloLiquidacion> f;
    try {
        // The checks and their messages come before the transaction.
        f = ComprobarLiquidacion(*FicTemporal, d.Ano, Barra1->Insertar ? 0 : d.Codigo);
        // An empty f means that the checks passed; a failed check skips the save and is reported
        // below in the same way as a failed save.
        if (!f) f = vkt::GrabarLiquidacion(d, *FicTemporal);
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido grabar el registro"), e.Mensaje());
        return false;
    }
    if (f) {
        Aviso(f->Linea1, f->Linea2);
        return false;
    }
    // The save can change d.Codigo. If 15 was on screen and 16 was assigned, the user is told
    // about 16; a proposed 0 was no number, so nothing is said.
    if (d.Nueva && propuesto != 0 && d.Codigo != propuesto)
        Aviso(QString::fromUtf8("El programa ha asignado como nuevo código el número ") + QString::number(d.Codigo));
    // The year is carried across NuevoMaestro and written back. HayModificacion is cleared after
    // the fields are set, so the blank form starts as unmodified.
    const int ano = d.Ano;
    Barra1->NuevoMaestro(false);
    E("AnoLiquidacion")->SetVe(ano);
    E("FEcha")->SetVf(Hoy());
    Barra1->HayModificacion = false;
    Vaciar();
    ClienteAnt = 0;
    E("Cliente")->Foco();
    return true;
}

bool TF95::BorrarLiquidacion() {
    const int ano = E("AnoLiquidacion")->Ve(), cod = E("CodLiquidacion")->Ve();
    if (ano == 0 || cod == 0 || Barra1->Insertar) return false;
    if (!Barra1->ConDerecho(OperacionDerecho::Borrar)) return false;
    std::optional<FalloLiquidacion> f;
    try {
        // Checked before the confirmation, so the user isn't asked about a delete that would be
        // refused.
        if (LiquidacionConRecibosCobrados(ano, cod)) {
            Aviso(QString::fromUtf8("La Liquidación tiene recibos cobrados o agruapado"), QStringLiteral("No se puede borrar"));
            return false;
        }
        if (!ui::Avisos().Confirmar(QString::fromUtf8("¿Está seguro que desea borrar el registro?"), QString(), false))
            return false;
        f = vkt::BorrarLiquidacion(ano, cod);
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido borrar el registro"), e.Mensaje());
        return false;
    }
    if (f) {
        Aviso(f->Linea1, f->Linea2);
        return false;
    }
    Barra1->NuevoMaestro(false);
    E("AnoLiquidacion")->SetVe(ano);
    Barra1->HayModificacion = false;
    Vaciar();
    ClienteAnt = 0;
    return true;
}

void TF95::Nueva() {
    const int ano = E("AnoLiquidacion")->Ve();
    Barra1->NuevoMaestro(false);
    E("AnoLiquidacion")->SetVe(ano != 0 ? ano : QDate::currentDate().year());
    E("FEcha")->SetVf(Hoy());
    Barra1->HayModificacion = false;
    Vaciar();
    ClienteAnt = 0;
    E("Cliente")->Foco();
}

// Moves to the previous settlement for code 9 and to the next for 11. The focus goes to the
// customer first, so another field being edited is left before the change flags are read. Both
// flags count: HayModificacion for the header and LineasModificadas for the ticks.
void TF95::IrA(int Funcion) {
    E("Cliente")->Foco();
    if (Barra1->HayModificacion || LineasModificadas) {
        const QString l2 = Funcion == 9 ? QString::fromUtf8("¿Confirma ir al registro anterior?")
                                        : QString::fromUtf8("¿Confirma ir al registro Siguiente?");
        if (!ui::Avisos().Confirmar(QString::fromUtf8("El Registro se ha modificado y no ha realizar la grabación"), l2,
                                    false))
            return;
    }
    const int ano = E("AnoLiquidacion")->Ve(), cod = E("CodLiquidacion")->Ve();
    int nuevo = 0;
    try {
        nuevo = Funcion == 9 ? DocumentoAnteriorSinSerie(99, ano, cod) : DocumentoSiguienteSinSerie(99, ano, cod);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
        return;
    }
    // With 0 or the same number there is nowhere to go, and the screen and its flags stay as they
    // are.
    if (nuevo == 0 || nuevo == cod) return;
    Barra1->HayModificacion = false;
    VerLiquidacion(ano, nuevo);
}

void TF95::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: GrabarLiquidacion(); return;
    case 2: BorrarLiquidacion(); return;
    case 3: Nueva(); return;
    case 5: ListarCandidatos(); return;
    case 7:
        AbrirFormularioRecibos(FormularioInforme, this, false);
        return;
    case 9:
    case 11: IrA(Funcion); return;
    default: return;
    }
}

}  // namespace vkt
