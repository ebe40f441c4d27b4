/*
 * Turns the record bar's events and function keys of a till-closing window into calls on the
 * closing rules and the reports, while the derived window supplies the computation and its own
 * listings. A save passes through PreguntasGrabar, AntesdeGrabar, OtrosProcesos and
 * DespuesdeGrabar, which hand their decisions on in NoSeguir, Regenerar and FecCierreGenerado. A
 * delete passes through AntesdeBorrar and Borrar and uses NoSeguir in the same way. The undo, the
 * grouping and the stored listing read the shop and date from the screen again, so those fields
 * must stay unchanged while one of these runs.
 */
#include "pos/FormularioCierreCaja.h"

#include <QDate>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "pos/CierreCaja.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Codes 5, 6 and 8 come back to Barra1Funcion, and 8 and 11 are also the indexes FormActivate uses
// in Barra1->Iconos, so a renumbering here has to be made there too.
const BotonesBarra kBotonesCierre{1, 2, 0, 3,
                                  {{1, "Diskette", "Grabar Cierre"},
                                   {2, "Borrado", "Borrar Cierre"},
                                   {3, "Nuevo", "Inicializar pantalla"},
                                   {5, "Pantalla", "Visualización del Cierre."},
                                   {6, "Listado", "Impresión del Cierre."},
                                   {8, "Listado", "Impresión del Cierre en formato Ticket."},
                                   {11, "Proceso", "Generar cierre de TPV 4B"}}};

// Packs today into one whole number: 7 March 2024 gives 20240000 + 300 + 7 = 20240307. Such
// numbers sort by date, and 0 stays free to mean no date.
int HoyAaaammdd() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString Ent(long long x) { return QString::number(x); }

}  // namespace

// Position decides the value, so the arrays must follow E1 to E9 and C1 to C6. Two 50 notes, one 2
// euro coin and three 20 cent coins give 10000 + 200 + 60 = 10260 cents, that is 102.60.
double ImporteRecuento(const int (&Euros)[9], const int (&Centimos)[6]) {
    static const int kEuros[9] = {500, 200, 100, 50, 20, 10, 5, 2, 1};
    static const int kCentimos[6] = {50, 20, 10, 5, 2, 1};
    // Counted in cents, so the sum is exact.
    long long cents = 0;
    // Widened before multiplying: 50000 notes of 500 are 2500000000 cents, more than a 32-bit int
    // holds.
    for (int i = 0; i < 9; ++i) cents += static_cast<long long>(Euros[i]) * kEuros[i] * 100;
    for (int i = 0; i < 6; ++i) cents += static_cast<long long>(Centimos[i]) * kCentimos[i];
    return RedondearImporte(cents / 100.0);
}

// Builds and wires only; shop, date and checks wait for FormActivate. A pure virtual such as
// ComprobarAgrupacion cannot be called from here, because the derived part does not exist yet.
TFormularioCierreCaja::TFormularioCierreCaja(const std::vector<CampoFormulario>& Campos, QWidget* padre)
    : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Cierre de Caja"));
    resize(800, 700);
    const DisposicionMaestro d = DisponerMaestro(this, 412, kBotonesCierre, 450);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("TIE"), QStringLiteral("Tienda"), 60);
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha Cierre"), 90);
    Tabla1->AnadirColumna(QStringLiteral("FECAPE"), QStringLiteral("Fecha apertura"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe Cierre"), 100);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos);
    // The field list comes from the derived window, so the names this class looks up are demanded
    // here; a new lookup by name needs its name added.
    Controles.Exigir({"Tienda", "Fecha", "FechaApertura", "ImporteEuros", "Observaciones", "E1", "E2", "E3", "E4",
                      "E5", "E6", "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6", "FormasPago", "Familias",
                      "Vendedores", "EspecificarSalidas", "EspecificarDevoluciones", "EspecificarVales",
                      "EspecificarEntradas"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Fecha"]);
    Barra1->CampoFoco = Controles["ImporteEuros"];
    // The closing record is deleted by the delete's own handler, after its
    // undo has read what the closing kept.
    Barra1->NoBorrarMaestro = true;
    Controles["FechaApertura"]->setToolTip(QStringLiteral("Fecha de la Apertura."));
    Controles["ImporteEuros"]->setToolTip(QStringLiteral("Importe del cierre en Euros"));

    const RParametrosActual& p = ParametrosActual();
    // The voucher field is emptied as well as hidden, so DatosDePantalla reads it as not marked.
    if (!p.SiVales) {
        Controles["EspecificarVales"]->setVisible(false);
        Controles["EspecificarVales"]->SetText(QString());
    }
    // Hidden but still in use: FormActivate puts shop 1 in it and the later steps read the shop
    // from there.
    if (!p.SiMultiTienda) Controles["Tienda"]->setVisible(false);
    if (!p.SiVales || !p.SiMultiTienda) CerrarHuecos(this);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->TamanoLetra = 10;
    Informe2 = std::make_unique<TInforme>();
    Informe2->Aplicacion = ObtenerAplicacion();
    Informe2->Fichero = 413;
    Informe2->TamanoLetra = 8;

    Controles["Tienda"]->OnSalidaconCambio = [this](QObject*) { TiendaSalidaconCambio(); };
    // One handler serves all the counts, since the amount is recomputed from the whole set.
    for (const char* n : {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { E1SalidaconCambio(); };
    Barra1->OnPreguntasGrabar = [this](QObject*, bool& no) { Barra1PreguntasGrabar(no); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

// Defined here because the header only forward-declares the report and memory table types, and
// their unique_ptr members need the complete types to be destroyed. Informe1 drops its data set
// pointer before it is destroyed itself.
TFormularioCierreCaja::~TFormularioCierreCaja() {
    if (Informe1) Informe1->FicheroDataSet = nullptr;
}

// Qt sends a show event each time the window is shown again, so PrimerPaso limits the checks to
// the first. It is cleared before FormActivate runs, so a show event arriving meanwhile cannot
// start them twice.
void TFormularioCierreCaja::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // A missing setting closes the window once the message is read.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

// The shop is set first because BuscarAperturaPendiente reads it, and the checks that end in false
// come before that search. A missing ticket printer is no reason to close: it only disables button
// 8.
bool TFormularioCierreCaja::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    if (p.SiMultiTienda) {
        if (p.TiendaDefecto != 0) {
            Controles["Tienda"]->SetValor(p.TiendaDefecto);
            Controles["Tienda"]->setEnabled(false);  // the workstation closes only its own shop
        }
    } else {
        // The bar is told by hand that the key field was left, because no user passes through a
        // hidden field.
        Controles["Tienda"]->SetValor(1);
        Barra1->SalidaCampoClave(1, Controles["Tienda"]);
    }
    if (p.ClienteDefectoTPV == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar en parámetros un clientes por defecto para TPV"), QString());
        return false;
    }
    if (!ComprobarAgrupacion()) return false;
    if (p.NomImpresoraTicket.trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se ha Configurado la impresora de ticket en Parametos del TPV"),
                           QStringLiteral("No se podra imprimir el cierre en formato ticket"));
        if (QWidget* b = Barra1->Iconos[8]) b->setEnabled(false);
    }
    BuscarAperturaPendiente();
    MarcarDetalles();
    if (QWidget* b = Barra1->Iconos[11]) b->setEnabled(false);
    // With no shop chosen the search returned early without placing the focus, so it goes to the
    // field still needed.
    if (Controles["Tienda"]->Valor().toInt() == 0) Controles["Tienda"]->setFocus();
    return true;
}

// An asterisk is the mark DatosDePantalla tests for. The voucher mark is set only when vouchers
// are in use, which keeps the hidden field empty.
void TFormularioCierreCaja::MarcarDetalles() {
    for (const char* n : {"FormasPago", "Vendedores", "Familias", "EspecificarSalidas", "EspecificarDevoluciones"})
        Controles[n]->SetText(QStringLiteral("*"));
    Controles["EspecificarEntradas"]->SetText(QString());
    if (ParametrosActual().SiVales) Controles["EspecificarVales"]->SetText(QStringLiteral("*"));
}

// Today becomes the closing date even when no opening is pending; the opening field is then left
// alone. The opening is written only after the bar has taken the date as a key, so nothing the bar
// does to the fields at that moment can replace it.
void TFormularioCierreCaja::BuscarAperturaPendiente() {
    const int tienda = Controles["Tienda"]->Valor().toInt();
    if (tienda == 0) return;  // no shop chosen yet: its change searches
    const int hoy = HoyAaaammdd();
    const int apertura = AperturaPendienteCierre(tienda, hoy);
    if (apertura == 0) ui::Avisos().Aviso(QStringLiteral("No existe ninguna apertura pendiente de cierre"), QString());
    Controles["Fecha"]->SetValor(hoy);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
    if (apertura == 0) return;
    Controles["FechaApertura"]->SetValor(apertura);
    Controles["FechaApertura"]->setFocus();
}

void TFormularioCierreCaja::TiendaSalidaconCambio() {
    BuscarAperturaPendiente();
    MarcarDetalles();
}

// Control names count from 1 and the arrays from 0, so E1 fills euros[0], the 500 notes. An empty
// count reads as 0, and a changed count overwrites an amount typed by hand.
void TFormularioCierreCaja::E1SalidaconCambio() {
    int euros[9], centimos[6];
    for (int i = 0; i < 9; ++i) euros[i] = Controles["E" + Ent(i + 1)]->Valor().toInt();
    for (int i = 0; i < 6; ++i) centimos[i] = Controles["C" + Ent(i + 1)]->Valor().toInt();
    Controles["ImporteEuros"]->SetValor(ImporteRecuento(euros, centimos));
}

QString TFormularioCierreCaja::ContrasenaBorrado() {
    QString clave;
    if (LeerRegistro1(16, 1)) clave = security::LeerSecreto(campo::Txt(16, "CLACIE"));
    return clave;
}

// An empty stored password means there is none to ask for. Otherwise a missing password form, a
// cancelled one (no value) and any difference in the text, case included, all refuse.
bool TFormularioCierreCaja::PedirContrasena(const QString& Guardada) {
    if (Guardada.isEmpty()) return true;
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return false;
    const std::optional<QString> t = app->Servicios.FormularioContrasena(0);
    return t && *t == Guardada;
}

// ---------------------------------------------------------------------------
// Save and delete

void TFormularioCierreCaja::Barra1PreguntasGrabar(bool& NoGrabar) {
    // Asked before the save's transaction opens.
    FecCierreGenerado = 0;
    // Cleared at each attempt, or one refused save would block the next ones.
    NoSeguir = false;
    // Taken before the record is written; OtrosProcesos relies on this value and does not ask the
    // bar again.
    Regenerar = !Barra1->Insertar;
    if (Regenerar && !PedirContrasena(ContrasenaCierre())) {
        NoSeguir = true;
        NoGrabar = true;
        return;
    }
    if (Controles["FechaApertura"]->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("No existe ninguna apertura, pediente de cierre"), QString());
        NoSeguir = true;
        NoGrabar = true;
    }
}

// Repeats at this later stage the refusal already decided in PreguntasGrabar.
void TFormularioCierreCaja::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (NoSeguir) NoGrabar = true;
}

void TFormularioCierreCaja::Barra1OtrosProcesos() {
    if (NoSeguir) return;
    // One transaction: the undo of the stored closing, its new stamps and
    // lines and the groupings; any failure leaves the previous closing.
    if (Regenerar) {
        // The undo runs in the reverse order of the making: groupings first, then the stamps they
        // were built on.
        BorrarAgrupaciones();
        BorrarCierre(false);
    }
    // Stamps come before grouping, because the grouping works on the tickets of this shop and
    // closing date.
    GenerarCierre(false);
    AgruparTickets();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    // The notice is handed to the unit of work, so no message waits for the user in the middle of
    // the save.
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre generado"), QString()); });
    // Set last: if a step above throws, it stays 0 and DespuesdeGrabar leaves the screen as it is.
    FecCierreGenerado = fecha;
}

// Hands the kept date to the bar as a key again, which brings the window back to the closing just
// generated.
void TFormularioCierreCaja::Barra1DespuesdeGrabar() {
    Controles["ImporteEuros"]->setFocus();
    if (FecCierreGenerado == 0) return;
    Controles["Fecha"]->SetValor(FecCierreGenerado);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
}

// Deleting has its own password, separate from the one for saving again or simulating.
void TFormularioCierreCaja::Barra1AntesdeBorrar(bool& NoBorrar) {
    NoSeguir = false;
    if (!PedirContrasena(ContrasenaBorrado())) {
        NoSeguir = true;
        NoBorrar = true;
    }
}

void TFormularioCierreCaja::Barra1Borrar() {
    if (NoSeguir) return;
    const QVariant tienda = Controles["Tienda"]->Valor(), fecha = Controles["Fecha"]->Valor();
    // Read afresh before anything is undone: if the record has gone in the meantime, the throw
    // leaves stamps and groupings untouched.
    if (!LeerRegistro2(412, tienda, fecha)) throw db::ErrorBD(QStringLiteral("El cierre ya no existe"));
    BorrarAgrupaciones();
    BorrarCierre(true);
    BorrarRegistro2(412, tienda, fecha);
}

// Undoes the stamps only; the row in data file 412 is removed by Barra1Borrar. Avisar is false
// when a save regenerates the closing, which gives its own notice.
void TFormularioCierreCaja::BorrarCierre(bool Avisar) {
    // Opens again exactly what this closing stamped, its opening included
    // whatever day that opening was.
    DeshacerSellosCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt(),
                         QStringLiteral("Borrando Cierre"));
    if (!Avisar) return;
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString()); });
    else
        ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString());
}

// Only gathers the parameters; the limit comes from the derived window. BancoDef is also kept in
// the member of that name as a side effect.
int TFormularioCierreCaja::AgruparTickets() {
    const RParametrosActual& p = ParametrosActual();
    ParametrosAgrupacion a;
    a.Tienda = Controles["Tienda"]->Valor().toInt();
    a.FechaCierre = Controles["Fecha"]->Valor().toInt();
    a.Limite = ImporteLimite();
    a.ClienteDefecto = p.ClienteDefectoTPV;
    a.BancoDef = BancoDef = BancoPorDefecto();
    a.MultiTienda = p.SiMultiTienda;
    return AgruparTiquesCierre(a);
}

void TFormularioCierreCaja::BorrarAgrupaciones() {
    BorrarAgrupacionesCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt());
}

// ---------------------------------------------------------------------------
// Function keys

void TFormularioCierreCaja::Barra1Funcion(int Funcion) {
    // Code 41 moves the focus backwards, to the previous control.
    if (Funcion == 41) {
        focusNextPrevChild(false);
        return;
    }
    if (Funcion != 5 && Funcion != 6 && Funcion != 8) return;
    // Without a ticket printer the ticket key does nothing, as its button.
    if (Funcion == 8 && ParametrosActual().NomImpresoraTicket.trimmed().isEmpty()) return;
    const bool nuevo = Barra1->Insertar;
    if (Funcion != 8 && (Controles["Fecha"]->Valor().toInt() == 0 || Controles["FechaApertura"]->Valor().toInt() == 0)) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado fecha de cierre o apertura"), QString());
        return;
    }
    // A database error in the listing or the simulation ends as a notice and does not escape into
    // Qt's event handling.
    try {
        // A stored closing is listed as it was kept, with no password and no recomputation.
        if (!nuevo) {
            if (Funcion == 8)
                ImprimirCierreTicket(false);
            else
                ListarCierre(Funcion);
            return;
        }
        ui::Avisos().Aviso(QStringLiteral("EL cierre no esta generado."),
                           Funcion == 5 ? QStringLiteral("Se visualizar la simulación del cierre")
                                        : QString::fromUtf8("Se imprimirá la simulación del cierre"));
        if (!PedirContrasena(ContrasenaCierre())) return;
        // Has to run before either output below, since it produces the simulated lines they show.
        GenerarCierre(true);
        if (Funcion == 8)
            ImprimirCierreTicket(true);
        else
            ListarSimulacion(Funcion);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

void TFormularioCierreCaja::ListarCierre(int Funcion) {
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    Informe2->Inicializar();
    Informe2->Titulo = Informe2->Nombre = QStringLiteral("Cierre de caja: ") + FechaTexto(fecha);
    Informe2->Linea1.clear();
    if (ParametrosActual().SiMultiTienda) {
        Informe2->Linea1 = QStringLiteral("TIENDA: ") + QString::number(tienda) + QLatin1Char(' ');
        if (LeerRegistro1(101, tienda)) Informe2->Linea1 += campo::Txt(101, "DES");
    }
    // Narrows data file 413 to one closing: shop 3 on 7 March 2024 gives TIE=3 and FEC=20240307.
    Informe2->Filtrado =
        QStringList{QStringLiteral("TIE=") + QString::number(tienda), QStringLiteral("FEC=") + QString::number(fecha)};
    Informe2->Listar(SalidaCierre(Funcion), QStringLiteral("FEC,LIN"));
}

void TFormularioCierreCaja::EnviarTicketCierre(TicketEnBloques& Ticket) {
    const RParametrosActual& p = ParametrosActual();
    if (!PausasTicket) Ticket.PausaCabecera = Ticket.PausaBloque = Ticket.PausaFinal = 0;
    Ticket.Corte = p.CaracteresEscapeCorte;
    Ticket.Impresora = p.IndiceimpresoraTicket;
    Ticket.Enviado = AlEnviarTicket;
    // Both flags are set before the call, so a callback that comes at once is not overwritten
    // afterwards.
    ImprimiendoTicket = true;
    TicketImpreso = false;
    // The print can outlast the window; the QPointer turns null when the window is destroyed and
    // the callback then does nothing.
    QPointer<TFormularioCierreCaja> yo(this);
    ImprimirTicketEnBloques(Ticket, [yo](bool hecho, const QString&) {
        if (!yo) return;
        yo->ImprimiendoTicket = false;
        yo->TicketImpreso = hecho;
    });
}

// Takes a snapshot of the screen without changing it. A breakdown counts as wanted only when its
// field holds exactly one asterisk, spaces around it ignored.
DatosCierre TFormularioCierreCaja::DatosDePantalla(bool Simulacion) const {
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    DatosCierre d;
    d.Tienda = Controles["Tienda"]->Valor().toInt();
    d.Fecha = Controles["Fecha"]->Valor().toInt();
    d.Simulacion = Simulacion;
    d.ImporteTecleado = Controles["ImporteEuros"]->Valor().toDouble();
    d.AperturaTecleada = Controles["FechaApertura"]->Valor().toInt();
    d.FormasPago = marcado("FormasPago"), d.Familias = marcado("Familias"), d.Vendedores = marcado("Vendedores");
    d.Salidas = marcado("EspecificarSalidas"), d.Devoluciones = marcado("EspecificarDevoluciones");
    d.Vales = marcado("EspecificarVales");
    return d;
}

}  // namespace vkt
