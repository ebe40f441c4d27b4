/*
 * Moves article units from one warehouse to another, one header with its lines, and prints the
 * result. Quantity and lot are checked as they are left, against the origin's stock corrected for
 * what this transfer has stored and what its other lines on screen take. The lot help builds a
 * temporary table with that same sum and fills the line from the chosen row. Saving copies the
 * header into the lines, and a requested print waits for the commit. Which field closes a line
 * depends on the article's lots, so ActivarLotes runs on each new or read line.
 */
#include "stock/TF85.h"

#include <QApplication>
#include <QPushButton>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/report/Bandas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/Existencias.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kCabecera = -1, kDetalle = 0;
constexpr unsigned kArriba = McTituloArriba;
// The lines grid's left edge on its page (past the lines bar) and the room
// it leaves at the page's right.
constexpr int kIzquierdaTabla = 48, kDerechaTabla = 20;

ConfiguracionMovimiento ConfiguracionTraspasos() {
    const RParametrosActual& p = ParametrosActual();
    ConfiguracionMovimiento c;
    c.Clase = ClaseMovimiento::Traspaso;
    c.FicheroCabecera = 33;
    c.FicheroLineas = 34;
    c.SeleccionArticulos = "FicSeleccionArt_85";
    c.Columnas = {{"NUMCLA", "Producto", 110}, {"ART", "Descripción", p.SiTrazabilidad ? 325 : 380}, {"UNI", "Cantidad", 87}};
    AnadirColumnasLote(c.Columnas);
    c.Botones1 = {1, 2, 0, 3,
                  {{1, "Diskette", "Grabar registro"},
                   {2, "Borrado", "Borrar registro"},
                   {3, "Nuevo", "Insertar nuevo registro"},
                   {5, "Pantalla", "Visualiar informe de Traspaso"},
                   {6, "Listado", "Imprimir Informe de Traspaso"},
                   {9, "Anterior", "Traspaso Anterior"},
                   {11, "Siguiente", "Traspaso Siguiente"}}};
    // Each line carries the origin and destination of its header, which lets the stock sums and
    // the lot help select stored lines by ALMO in file 34 alone.
    c.CamposCopiados = {"FEC", "ALMO", "ALMD"};
    return c;
}

}  // namespace

// The number after the column name tells header fields (1) from line fields (2). The hidden fields
// still take part: Linea identifies the line being edited, SILotes holds the asterisk of an
// article that takes lots, and FechaEntrada is filled with the lot's entry date.
std::vector<CampoFormulario> TF85::Campos() {
    return {
        C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Traspaso", 1, true}.En(0, 8, 70, 80),
        C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}.En(0, 180, 85, 45),
        C{"AlmacenOrigen", "ALMO", 1, kCabecera, TeEdit, Entero, 3, "Almacen Origen", 0, true, {45, "NOM", "COD,NOM"}}
            .En(1, 8, 35, 100)
            .ConSalida(200),
        C{"AlmacenDestino", "ALMD", 1, kCabecera, TeEdit, Entero, 3, "Almacen Destino", 0, true, {45, "NOM", "COD,NOM"}}
            .En(1, 390, 35, 100)
            .ConSalida(200),
        C{"Comentario", "OBS", 1, kCabecera, TeEdit, Texto, 60, "Comentario"}.En(2, 8, 420, 100),
        C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 1}.Con(McOculto),
        C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 2}.Con(McOculto),
        C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 14, "Articulo"}.En(0, 48, 110).Con(kArriba | McMayusculas),
        C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 6, "", 0, false, {9, "NOM", "COD(80),NOM(350),BAR(100)"}}
            .En(0, 166, 45)
            .Con(kArriba)
            .ConSalida(250),
        C{"Cantidad", "UNI", 2, kDetalle, TeEdit, Numero, 8, " Cantidad", 0, true}.En(0, 510, 75).Con(kArriba),
        C{"Lote", "LOTE", 2, kDetalle, TeEdit, Texto, 20, "Nº Lote"}.En(0, 595, 140).Con(kArriba),
        C{"BotonAyudaLotes", "", 0, kDetalle, TeBoton, Texto, 0, "..."}.JuntoA("Lote", 142, 0, 24),
        C{"FechaCaducidad", "FCAD", 2, kDetalle, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fec. Caducidad"}
            .En(0, 770, 90)
            .Con(kArriba),
        C{"FechaEntrada", "FENT", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(McOculto),
        C{"SILotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
}

TF85::TF85(QWidget* padre) : TMovimientoAlmacen(padre, ConfiguracionTraspasos()) {
    setObjectName(QStringLiteral("F85"));
    setWindowTitle(QStringLiteral("Traspaso entre Almacenes"));
    Construir(Campos(), nullptr);
    const RParametrosActual& p = ParametrosActual();
    AlmacenOrigen = Controles.Consulta(QStringLiteral("AlmacenOrigen"));
    AlmacenDestino = Controles.Consulta(QStringLiteral("AlmacenDestino"));
    Cantidad = Controles["Cantidad"];
    FechaEntrada = Controles["FechaEntrada"];
    BotonAyudaLotes = Controles.Boton(QStringLiteral("BotonAyudaLotes"));
    // Without focus of its own, the button can be pressed while the cursor stays in the lot, so
    // pressing it does not set off the lot's exit check.
    BotonAyudaLotes->setFocusPolicy(Qt::NoFocus);
    Barra1->CampoFoco = AlmacenOrigen;
    Tabla1->Columnas = QStringLiteral("1,C(9-NOM),2,N1");

    // This lookup stays hidden; BotonAyudaLotesClick opens its list by code, and its rows come
    // from a table filled at that moment. As a child of the window it is deleted by Qt.
    AyudaLotes = new TEntradaConsulta(this);
    AyudaLotes->setObjectName(QStringLiteral("AyudaLotes"));
    AyudaLotes->SetTitulo(QStringLiteral("Lote"));
    AyudaLotes->CampoEntrada1 = QStringLiteral("LOTE");
    AyudaLotes->setVisible(false);

    // The field marked UltimoDetalle closes the line when left: the quantity without lots, the
    // expiry date where it is kept, otherwise the lot. This is the starting state; ActivarLotes
    // and the exit handlers change it line by line.
    Cantidad->UltimoDetalle = true;
    if (p.SiTrazabilidad) {
        Cantidad->UltimoDetalle = false;
        if (p.SiFechaCadLotes) {
            Tabla1->Columnas = QStringLiteral("1,C(9-NOM),2,N1,4,F");
            FechaCaducidad->UltimoDetalle = true;
        } else {
            Lote->UltimoDetalle = true;
            FechaCaducidad->setVisible(false);
        }
    } else {
        Lote->setVisible(false);
        FechaCaducidad->setVisible(false);
        BotonAyudaLotes->setVisible(false);
    }
    // The height drops by 28 with a floor of 480. The grid below takes the width less 68, up to
    // 900: a window of 713 gives 645, one of 1004 gives 900 and not 936.
    const int alto = AlturaVentana(7, 0);
    resize(AnchoVentana(!p.SiTrazabilidad ? 713 : (p.SiFechaCadLotes ? 1004 : 825)), std::max(480, alto > 0 ? alto - 28 : 480));
    // The lines grid, right of the lines bar, within the window's page.
    Tabla1->setFixedWidth(std::min(900, width() - kIzquierdaTabla - kDerechaTabla));

    // The two prints: without lots, and with the lot and expiry columns.
    const auto informe = [] {
        auto i = std::make_unique<TInforme>();
        i->Aplicacion = ObtenerAplicacion();
        i->Fichero = 34;
        i->Titulo = i->Nombre = QStringLiteral("Informe Traspaso");
        i->TipoLetra = QStringLiteral("Arial");
        i->TamanoLetra = 8;
        return i;
    };
    // Both prints start with these three columns, so in Informe2 the expiry date is column 5
    // counting from 0, which ImprimirTraspaso relies on to leave it out.
    const QStringList comunes{QStringLiteral("{1}1{3}1{4}ALMO{5}Origen{7}1{9}2{13}45{14}NOM{31}50"),
                              QStringLiteral("{1}1{3}1{4}ALMD{5}Destino{7}550{9}2{13}45{14}NOM{31}50{33}*"),
                              QStringLiteral("{1}1{4}ART{5}Producto{7}1{9}1{13}9{14}NOM{31}70")};
    Informe1 = informe();
    Informe1->Cabecera = comunes + QStringList{QStringLiteral("{1}1{4}UNI{5}Unidades{7}900{8}99{9}3{16}*")};
    Informe2 = informe();
    Informe2->Cabecera = comunes + QStringList{QStringLiteral("{1}1{4}UNI{5}Unidades{7}590{8}99{9}3{16}*"),
                                               QStringLiteral("{1}1{4}LOTE{5}Nº Lote{7}720{9}1"),
                                               QStringLiteral("{1}1{4}FCAD{5}Fec. Caducidad{7}920{8}99{9}4")};

    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    // A transfer whose origin is its destination is never stored, however
    // the two fields came to be equal.
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) {
        const int o = AlmacenOrigen->Valor().toInt();
        // An empty origin is not compared, so two empty fields do not raise this message. Setting
        // NoGrabar is what stops the save.
        if (o == 0 || o != AlmacenDestino->Valor().toInt()) return;
        ui::Avisos().Aviso(QStringLiteral("El almacén origen y destino no pueden ser iguales"), QString());
        NoGrabar = true;
    };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 12) Barra1Funcion(12);
    };
    Barra2->OnNuevo = [this](QObject*) { ActivarLotes(); };
    Barra2->OnDespuesdeLeer = [this](QObject*) { ActivarLotes(); };
    AlmacenOrigen->OnSalidaconCambio = [this](QObject*) { AlmacenOrigenSalidaconCambio(); };
    AlmacenDestino->OnSalidaconCambio = [this](QObject*) { AlmacenDestinoSalidaconCambio(); };
    Cantidad->OnExit = [this](QObject*) { CantidadExit(); };
    // A changed lot is checked as it is left, before the record bar stores
    // the line (and, when the lot closes it, starts the next one).
    Lote->OnExit = [this](QObject*) {
        if (Lote->Cambiado()) LoteSalidaconCambio();
        else LoteExit();
    };
    QObject::connect(BotonAyudaLotes, &QPushButton::clicked, this, [this] { BotonAyudaLotesClick(); });
    AyudaLotes->OnPulsaBoton = [this](QObject*) { AyudaLotesPulsaBoton(); };
}

// Runs before Qt deletes the child lookup, which therefore no longer refers to the table when its
// turn comes.
TF85::~TF85() { LiberarAyuda(); }

void TF85::FormActivate() {
    Fecha->SetValor(Hoy());
    ActivarLotes();
}

void TF85::Barra1Nuevo() { Fecha->SetValor(Hoy()); }

void TF85::Barra1DespuesdeLeer() { FechaTraspasoNuevo(); }

void TF85::FechaTraspasoNuevo() {
    // A transfer the bar read keeps its date; a new one (even a number
    // another workstation stored after that read) takes today.
    if (Barra1->Insertar) Fecha->SetValor(Hoy());
}

void TF85::AlmacenOrigenSalidaconCambio() {
    const int o = AlmacenOrigen->Valor().toInt();
    // Zero is an empty field, so two empty warehouses are not taken as equal. The field just
    // changed is the one cleared; the destination's handler does the same the other way round.
    if (o == 0 || o != AlmacenDestino->Valor().toInt()) return;
    ui::Avisos().Aviso(QStringLiteral("El almacén origen y destino no pueden ser iguales"), QString());
    AlmacenOrigen->SetValor(0);
    AlmacenOrigen->setFocus();
}

void TF85::AlmacenDestinoSalidaconCambio() {
    const int d = AlmacenDestino->Valor().toInt();
    if (d == 0 || d != AlmacenOrigen->Valor().toInt()) return;
    ui::Avisos().Aviso(QStringLiteral("El almacén origen y destino no pueden ser iguales"), QString());
    AlmacenDestino->SetValor(0);
    AlmacenDestino->setFocus();
}

void TF85::Barra1OtrosProcesos() {
    // Done as part of the save, so the lines match the header's date and warehouses even when
    // these were changed after the lines were typed.
    CopiarCabeceraALineas();
    // The print follows the commit: what is printed is what was stored.
    const int codigo = Codigo->Valor().toInt();
    const int tipo = Pantalla ? 1 : Listado ? 2 : 0;
    if (tipo == 0) return;
    // Code and type are captured by value, because Barra1Funcion clears the flags and the screen
    // may hold another transfer by the time the print runs. By then the data is stored, so a
    // failure is reported as a print failure and does not undo the save.
    db::UnidadTrabajo::DespuesDeConfirmar([this, codigo, tipo] {
        try {
            ImprimirTraspaso(codigo, tipo);
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(QStringLiteral("El traspaso se ha grabado, pero no se ha podido imprimir"), e.Mensaje());
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("El traspaso se ha grabado, pero no se ha podido imprimir"),
                               QString::fromUtf8(e.what()));
        }
    });
}

void TF85::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 5:
    case 6:
        // The save is the record bar's; the print comes only when it commits.
        (Funcion == 5 ? Pantalla : Listado) = true;
        // Grabacion leads to Barra1OtrosProcesos, which reads the flags, so they are raised before
        // it and lowered after. Left on, they would make the next plain save print as well.
        Barra1->Grabacion();
        Pantalla = Listado = false;
        break;
    case 9:
    case 11:
        if (MovimientoVecino(Funcion == 11)) FechaTraspasoNuevo();
        break;
    case 12:
        // Function 12 opens the help of the field in use: articles from the code, lots from the
        // lot, nothing elsewhere. The focus may sit in an editor inside the control, so the
        // focused child is tested as well as the control itself.
        if (ProductoAux->hasFocus() || ProductoAux->isAncestorOf(QApplication::focusWidget())) {
            Producto->setFocus();
            Controles.Consulta(QStringLiteral("Producto"))->ClickenBoton();
        } else if (Lote->hasFocus() || Lote->isAncestorOf(QApplication::focusWidget())) {
            BotonAyudaLotesClick();
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- lots and checks

void TF85::ActivarLotes() {
    // With lots in use, a line starts closed to them and is opened again when SILotes holds the
    // asterisk. Without this reset, an article without lots would inherit the mandatory lot of the
    // line before. The quantity stops closing the line when a lot must follow it.
    const RParametrosActual& p = ParametrosActual();
    Cantidad->UltimoDetalle = true;
    if (!p.SiTrazabilidad) return;
    Lote->setEnabled(false);
    Lote->Obligatorio = false;
    BotonAyudaLotes->setEnabled(false);
    if (p.SiFechaCadLotes) FechaCaducidad->setEnabled(false);
    if (SILotes->Text().trimmed() == QLatin1String("*")) {
        Cantidad->UltimoDetalle = false;
        BotonAyudaLotes->setEnabled(true);
        Lote->setEnabled(true);
        Lote->Obligatorio = true;
        if (p.SiFechaCadLotes) FechaCaducidad->setEnabled(true);
    }
}

void TF85::LoteExit() {
    if (!ParametrosActual().SiFechaCadLotes) Lote->UltimoDetalle = true;
}

void TF85::LanzarLinea() {
    if (Cantidad->OnSalidaDetalle) Cantidad->OnSalidaDetalle(Cantidad, false);
}

void TF85::LimpiarLote() {
    // Both dates come from the lot, so they go with it; a date left behind would belong to no lot.
    Lote->SetValor(QString());
    FechaCaducidad->SetValor(0);
    FechaEntrada->SetValor(0);
}

void TF85::CantidadExit() {
    // An article without lots has nothing to fill in after the quantity, so the line closes here.
    // This also restores the mark that a refused quantity takes away further down.
    if (!ParametrosActual().SiTrazabilidad || SILotes->Text().trimmed().isEmpty()) Cantidad->UltimoDetalle = true;
    const double cantidad = Cantidad->Valor().toDouble();
    const int art = Producto->Valor().toInt();
    if (cantidad == 0 || art == 0) return;
    const int origen = AlmacenOrigen->Valor().toInt();
    TExistencias existencias;
    ExistenciasArticulo(art, Fecha->Valor().toInt(), origen, existencias);
    const double exi = existencias.empty() ? 0 : existencias.front().Exi;
    // The origin's stock, with what this transfer stored from it given back
    // and what its other lines on screen take off.
    const double disponible =
        Redondear(4, exi + UnidadesGrabadas(art, nullptr, {QStringLiteral("ALMO")}, {origen}) - UnidadesEnPantalla(art));
    // With 3 in stock, 5 stored by this transfer and 2 on its other lines, 3 + 5 - 2 = 6 are
    // available: 6 passes and 7 asks. The shortage is a question, so the user can still go on.
    if (disponible >= cantidad) return;
    if (ui::Avisos().Confirmar(QStringLiteral("No hay suficientes unidades para realizar el traspaso"),
                               QStringLiteral("Existencias: ") + TextoExistencias(disponible) +
                                   QStringLiteral(", ¿Desea Continuar?"),
                               false))
        return;
    // The quantity stops being the closing field, so the zeroed line stays open for a new figure.
    Cantidad->UltimoDetalle = false;
    Cantidad->SetValor(0);
    LanzarLinea();
    Cantidad->setFocus();
}

void TF85::LoteSalidaconCambio() {
    // The expiry and entry dates are filled in from the lot below, so the lot can close the line
    // even where expiry dates are kept.
    Lote->UltimoDetalle = true;
    const QString lote = Lote->Text().trimmed();
    if (lote.isEmpty()) return;
    const int art = Producto->Valor().toInt();
    const int origen = AlmacenOrigen->Valor().toInt();
    if (art == 0 || origen == 0) {
        ui::Avisos().Aviso(art == 0 ? QStringLiteral("Debera indicar un producto")
                                    : QStringLiteral("Debera indicar el almacen de origen"),
                           QString());
        LimpiarLote();
        Lote->UltimoDetalle = false;
        LoteExit();
        Lote->setFocus();
        return;
    }
    TExistenciasLOTE lotes;
    if (!ExistenciasLote(art, Fecha->Valor().toInt(), origen, lotes, lote) || lotes.empty()) {
        ui::Avisos().Aviso(QStringLiteral("El lote indicado no existe"), QString());
        LimpiarLote();
        Lote->setFocus();
        return;
    }
    FechaCaducidad->SetValor(lotes.front().FCAD);
    FechaEntrada->SetValor(lotes.front().FENT);
    // A lot with 12 in stock, 3 stored by this transfer and 5 on its other lines leaves 12 + 3 - 5
    // = 10. A quantity of 15 is then offered as 10, 8 stays as typed, and an empty quantity takes
    // all 10.
    const double exi = Redondear(4, lotes.front().Exi +
                                        UnidadesGrabadas(art, &lote, {QStringLiteral("ALMO")}, {origen}) -
                                        UnidadesEnPantalla(art, &lote));
    if (exi == 0) {
        ui::Avisos().Aviso(QStringLiteral("No hay existencias disponibles"), QString());
        LimpiarLote();
        Lote->setFocus();
        return;
    }
    const double cantidad = Cantidad->Valor().toDouble();
    if (cantidad > exi) {
        if (ui::Avisos().Confirmar(QStringLiteral("No hay Suficiente Existencias, Disponibles: ") + TextoExistencias(exi),
                                   QStringLiteral("¿Confirma Traspasar la existencias disponibles?"), true)) {
            Cantidad->SetValor(exi);
            LanzarLinea();
            LoteExit();
        } else {
            // Refusing the smaller quantity gives up the lot; the typed quantity stays, ready for
            // another lot.
            LimpiarLote();
            Lote->setFocus();
        }
        return;
    }
    if (cantidad == 0) {
        Cantidad->SetValor(exi);
        LanzarLinea();
    }
    LoteExit();
}

void TF85::LiberarAyuda() {
    // The lookup holds a plain pointer to the table, so it is detached before the table is
    // destroyed; the other order would leave it pointing at freed memory.
    if (AyudaLotes) AyudaLotes->FicheroDataSet = nullptr;
    FicAyudaLotes.reset();
    SIAyudaLote = false;
}

void TF85::BotonAyudaLotesClick() {
    if (AlmacenOrigen->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar el almacen de origen"), QString());
        Lote->setFocus();
        return;
    }
    try {
        AyudaLotes->SetValor(QString());
        // Opening the list raises OnPulsaBoton, where AyudaLotesPulsaBoton builds the table and
        // sets SIAyudaLote. The choice comes back as text, and its dates and stock are read from
        // that table, which must stay alive until the line is filled.
        AyudaLotes->ClickenBoton();
        if (SIAyudaLote && FicAyudaLotes) {
            Lote->setFocus();
            const QString elegido = AyudaLotes->Text().trimmed();
            FicAyudaLotes->SetCamposIndice(QStringLiteral("LOTE"));
            if (!elegido.isEmpty() && FicAyudaLotes->Locate({QStringLiteral("LOTE")}, {elegido})) {
                Lote->SetValor(elegido);
                FechaCaducidad->SetValor(EnteroDe(FicAyudaLotes->Valor(QStringLiteral("FCAD"))));
                FechaEntrada->SetValor(EnteroDe(FicAyudaLotes->Valor(QStringLiteral("FENT"))));
                // EXI is already net of the other lines on screen and includes what this transfer
                // stored, so it is compared with the quantity without a second correction.
                const double disponible = RealDe(FicAyudaLotes->Valor(QStringLiteral("EXI")));
                const double cantidad = Cantidad->Valor().toDouble();
                if (cantidad > disponible) {
                    if (ui::Avisos().Confirmar(
                            QStringLiteral("No hay Suficiente Existencias, Disponibles: ") + TextoExistencias(disponible),
                            QStringLiteral("¿Confirma Traspasar la existencias disponibles?"), true)) {
                        Cantidad->SetValor(disponible);
                        LanzarLinea();
                    } else {
                        LimpiarLote();
                    }
                } else if (cantidad == 0) {
                    Cantidad->SetValor(disponible);
                    LanzarLinea();
                }
            }
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // Reached both after a normal end and after a database error, so the temporary table does not
    // outlive the help.
    LiberarAyuda();
    Lote->setFocus();
}

// Builds the lots on offer in three steps: stock by lot at the origin, plus what this transfer has
// stored, less what its other lines take. Lots with nothing left are removed only at the end, as a
// lot at 0 with 5 stored here is available again with 5.
void TF85::AyudaLotesPulsaBoton() {
    LiberarAyuda();
    FicAyudaLotes = CrearTablaMemoria(QStringLiteral("FicAyudaLotes_P15"), QStringLiteral("S20_LOTE*,R_EXI,I_FCAD,I_FENT"));
    FicAyudaLotes->Open();
    AyudaLotes->FicheroDataSet = FicAyudaLotes.get();
    SIAyudaLote = true;
    // Formats go by shown column counting from 0, so EXI is 3 with the expiry date on show and 2
    // without it.
    if (ParametrosActual().SiFechaCadLotes) {
        AyudaLotes->CamposGrid =
            QStringLiteral("FENT(100/Fecha Entrada),LOTE(200/Nº de Lote),FCAD(100/Fec. Caducidad),EXI(90/Existencias)");
        AyudaLotes->FormatosGrid = QStringLiteral("0,F,2,F,3,N1");
    } else {
        AyudaLotes->CamposGrid = QStringLiteral("FENT(100/Fecha Entrada),LOTE(200/Nº de Lote),EXI(90/Existencias)");
        AyudaLotes->FormatosGrid = QStringLiteral("0,F,2,N1");
    }
    const int art = Producto->Valor().toInt();
    const int origen = AlmacenOrigen->Valor().toInt();
    // No article on the line: no lots to offer.
    if (art == 0) return;
    db::TTablaMemoria& ayuda = *FicAyudaLotes;
    // Each lot's row, added when missing; its stock moved by Delta.
    const auto sumar = [&ayuda](const QString& lote, double delta, int fcad, int fent, bool nuevoConFecha) {
        // A lot can be missing from the stock rows and still be used by this transfer. The new row
        // is located again after Post so that Edit works on it. The expiry date is filled only
        // while it is 0; the entry date is set just when the row is created.
        if (!ayuda.Locate({QStringLiteral("LOTE")}, {lote})) {
            ayuda.Append();
            ayuda.SetValor("LOTE", lote);
            ayuda.SetValor("EXI", 0.0);
            ayuda.SetValor("FCAD", 0);
            ayuda.SetValor("FENT", nuevoConFecha ? fent : 0);
            ayuda.Post();
            ayuda.Locate({QStringLiteral("LOTE")}, {lote});
        }
        ayuda.Edit();
        ayuda.SetValor("EXI", Redondear(4, RealDe(ayuda.Valor(QStringLiteral("EXI"))) + delta));
        if (EnteroDe(ayuda.Valor(QStringLiteral("FCAD"))) == 0) ayuda.SetValor("FCAD", fcad);
        ayuda.Post();
    };
    {
        // The stock reading fills a table of its own with a warehouse column, so its rows are
        // copied across. The block frees that table once this is done.
        std::unique_ptr<db::TTablaMemoria> aux =
            CrearTablaMemoria(QStringLiteral("FicAux_P85"), QStringLiteral("I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT"));
        aux->Open();
        TExistencias existencias;
        ExistenciasLotes(art, Fecha->Valor().toInt(), origen, existencias, *aux);
        aux->SetCamposIndice(QStringLiteral("LOTE"));
        for (aux->First(); !aux->Eof(); aux->Next()) {
            ayuda.Append();
            ayuda.SetValor("LOTE", TextoDe(aux->Valor(QStringLiteral("LOTE"))));
            ayuda.SetValor("EXI", RealDe(aux->Valor(QStringLiteral("EXI"))));
            ayuda.SetValor("FCAD", EnteroDe(aux->Valor(QStringLiteral("FCAD"))));
            ayuda.SetValor("FENT", EnteroDe(aux->Valor(QStringLiteral("FENT"))));
            ayuda.Post();
        }
    }
    // What this transfer stored from the origin is given back.
    {
        const TablaFichero t = AbrirTablaFichero(34);
        // Rows are chosen by the origin stored in the line. If the origin on screen has been
        // changed since the last save, units stored from the former warehouse are not added to
        // this one.
        const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND %7 = ? AND %8 = ? ORDER BY %1")
                                .arg(t.Col("LOTE"), t.Col("UNI"), t.Col("FCAD"), t.Col("FENT"), t.Nombre, t.Col("COD"),
                                     t.Col("ALMO"), t.Col("ART"));
        for (const QVariantList& f : t.Filas(sql, {Codigo->Valor().toInt(), origen, art}))
            sumar(TextoDe(f.value(0)), RealDe(f.value(1)), EnteroDe(f.value(2)), EnteroDe(f.value(3)), true);
    }
    // What the other lines on screen take is taken off.
    if (db::TTablaMemoria* d = LineasMemoria()) {
        const int editada = Linea->Valor().toInt();
        // A cloned cursor lets the loop walk the lines without moving the one on screen, and
        // turning the filter off lets it see all of them.
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        c->SetCamposIndice(QStringLiteral("LOTE"));
        for (c->First(); !c->Eof(); c->Next()) {
            // The line being edited is left out, as its quantity is what the choice is about to
            // settle; counting it would make its own units look taken.
            if (EnteroDe(c->Valor(QStringLiteral("ART"))) != art || EnteroDe(c->Valor(QStringLiteral("LIN"))) == editada)
                continue;
            const QString lote = TextoDe(c->Valor(QStringLiteral("LOTE")));
            if (lote.isEmpty()) continue;
            sumar(lote, -RealDe(c->Valor(QStringLiteral("UNI"))), EnteroDe(c->Valor(QStringLiteral("FCAD"))),
                  EnteroDe(c->Valor(QStringLiteral("FENT"))), true);
        }
    }
    // Only the lots with stock left are offered.
    for (ayuda.First(); !ayuda.Eof();) {
        // Delete moves on to the following row, so Next is called just when the row stays; calling
        // both would skip one.
        if (RealDe(ayuda.Valor(QStringLiteral("EXI"))) <= 0) ayuda.Delete();
        else ayuda.Next();
    }
    ayuda.First();
}

void TF85::InformeListaLinea(int Columna, QString& Valor) {
    if (SiExcel) return;
    // Columns count from 1 here, so 1 and 2 are ALMO and ALMD; a spreadsheet keeps the bare
    // values.
    if (Columna == 1) Valor = QStringLiteral("Almacen Origen: ") + Valor;
    else if (Columna == 2) Valor = QStringLiteral("Almacen Destino: ") + Valor;
}

void TF85::ImprimirTraspaso(int CodigoTraspaso, int Tipo) {
    // The date comes from the stored header and not from the screen. If the header is not found,
    // nothing is printed.
    if (!LeerRegistro1(33, CodigoTraspaso)) return;
    const int fecha = campo::Ent(33, "FEC");
    const RParametrosActual& p = ParametrosActual();
    TInforme* informe = p.SiTrazabilidad ? Informe2.get() : Informe1.get();
    informe->Inicializar();
    if (p.SiTrazabilidad && !p.SiFechaCadLotes) informe->PonerMarca(5, 7, QStringLiteral("2000"));
    informe->Titulo = QStringLiteral("Informe Traspaso Nº: ") + QString::number(CodigoTraspaso) +
                      QStringLiteral(" de fecha ") + FechaTexto(fecha);
    informe->Filtrado << QStringLiteral("COD=") + QString::number(CodigoTraspaso);
    informe->OnListaLinea = [this](report::TCelda& Sender, QString& Valor) { InformeListaLinea(Sender.Tag, Valor); };
    informe->Listar(Tipo, QStringLiteral("COD,LIN"));
}

}  // namespace vkt
