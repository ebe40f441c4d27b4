/*
 * Enters warehouse movements, a header with its article lines, for entries and, through the
 * configuration, for exits. Configurar and Campos describe both kinds, the second constructor
 * builds the window from them, and Preparar adapts it to the warehouse and lot settings. The two
 * bars then drive the work: new movements get default values, lines are required before storing,
 * and the lot fields follow the lot flag of the current line. A lot is checked on leaving its
 * field, so the checks run before the line is stored.
 */
#include "stock/TF51.h"

#include <QApplication>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kCabecera = -1, kDetalle = 0;
constexpr unsigned kArriba = McTituloArriba;

}  // namespace

// Gathers everything that differs between entries and exits, so the shared code need not ask:
// files 55 and 56 hold header and lines of entries, 57 and 58 those of exits.
ConfiguracionMovimiento TF51::Configurar(ClaseMovimiento Clase) {
    const bool salida = Clase == ClaseMovimiento::Salida;
    ConfiguracionMovimiento c;
    c.Clase = Clase;
    c.FicheroCabecera = salida ? 57 : 55;
    c.FicheroLineas = salida ? 58 : 56;
    c.SeleccionArticulos = salida ? "FicSeleccionArt_52" : "FicSeleccionArt_51";
    c.Columnas = {{"NUMCLA", "Artículo", salida ? 116 : 100}, {"ART", "Descripción", 300}, {"UNI", "Unidades", 80}};
    // Observations get a grid column only when AnadirColumnasLote reports that it added no lot
    // columns.
    if (!AnadirColumnasLote(c.Columnas)) c.Columnas.push_back({"OBS", "Observaciones", 250});
    c.Botones1 = {1, 2, 0, 3,
                  {{1, "Diskette", "Grabar registro"},
                   {2, "Borrado", "Borrar registro"},
                   {3, "Nuevo", "Insertar nuevo registro"},
                   {9, "Anterior", "Movimiento anterior"},
                   {11, "Siguiente", "Siguiente movimiento"}}};
    // The exits look for the expired lots.
    if (salida) c.Botones1.Botones.push_back({7, "Lupa", "Buscar lotes Caducados"});
    c.CamposCopiados = {"FEC", "ALM"};
    return c;
}

// Lists the fields of both kinds; just the caption of the number changes. The hidden ones are
// needed too: CodigoDetalle and Linea hold the key of the line, and SILotes the flag that
// ActivarLotes reads.
std::vector<CampoFormulario> TF51::Campos(ClaseMovimiento Clase) {
    const bool salida = Clase == ClaseMovimiento::Salida;
    return {
        C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, salida ? "Nº Salida" : "Nº Entrada", 1, true}.En(0, 8, 70, 70),
        C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}.En(0, 170, 85, 45),
        C{"Almacen", "ALM", 1, kCabecera, TeEdit, Entero, 3, "Almacén", 0, true, {45, "NOM", "COD,NOM"}}
            .En(0, 330, 35, 55)
            .ConSalida(220),
        C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 1}.Con(McOculto),
        C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 2}.Con(McOculto),
        C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(kArriba | McMayusculas),
        C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 6, "", 0, false, {9, "NOM", "COD,NOM(400),BAR(150)"}}
            .En(0, 166, 45)
            .Con(kArriba)
            .ConSalida(240),
        C{"Unidades", "UNI", 2, kDetalle, TeEdit, Numero, 10, "Unidades", 0, true}.En(0, 490, 75).Con(kArriba),
        C{"Lote", "LOTE", 2, kDetalle, TeEdit, Texto, 20, "Nº Lote"}.En(0, 575, 140).Con(kArriba),
        C{"FechaCaducidad", "FCAD", 2, kDetalle, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fec. Caducidad"}
            .En(0, 725, 90)
            .Con(kArriba),
        C{"Observaciones", "OBS", 2, kDetalle, TeEdit, Texto, 40, "Observaciones"}.En(0, 845, 160).Con(kArriba),
        C{"SILotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
}

// The entry window delegates the building to the other constructor and adds what is its own: name,
// title, size and the calls to ActivarLotes. A class built on the other constructor does not get
// those calls from it.
TF51::TF51(QWidget* padre) : TF51(padre, Configurar(ClaseMovimiento::Entrada)) {
    setObjectName(QStringLiteral("F51"));
    setWindowTitle(QStringLiteral("Introducción de Entradas de Almacén"));
    // A new line and a line just read can each change the lot flag, so the lot fields are set
    // again in both cases.
    Barra2->OnNuevo = [this](QObject*) { ActivarLotes(); };
    Barra2->OnDespuesdeLeer = [this](QObject*) { ActivarLotes(); };
    // A height of 600 gives 572, while 500 would give 472 and is raised to 480; a result of 0 also
    // falls back on 480.
    const int alto = AlturaVentana(7, 0);
    resize(AnchoVentana(ParametrosActual().SiTrazabilidad && !ParametrosActual().SiFechaCadLotes ? 712 : 1010),
           std::max(480, alto > 0 ? alto - 28 : 480));
}

TF51::TF51(QWidget* padre, ConfiguracionMovimiento c) : TMovimientoAlmacen(padre, std::move(c)) {
    // The class is read from Configuracion because c has already been moved into the base and can
    // no longer be relied on.
    const std::vector<CampoFormulario> campos = Campos(Configuracion.Clase);
    // The fields exist only after this call, so the lookups below and Preparar must follow it.
    Construir(campos, nullptr);
    Almacen = Controles.Consulta(QStringLiteral("Almacen"));
    Unidades = Controles["Unidades"];
    Observaciones = Controles["Observaciones"];
    Barra1->CampoFoco = Fecha;
    Observaciones->UltimoDetalle = true;
    Preparar();
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // A changed lot is checked as it is left, before the record bar stores
    // the line: the line never holds a lot the check refused.
    Lote->OnExit = [this](QObject*) {
        if (Lote->Cambiado()) LoteSalidaconCambio();
    };
}

TF51::~TF51() = default;

// Fits the fields to three cases: lots with expiry date, lots without it, and no lots.
// Observaciones moves left into the first place that falls free. It reads positions of fields
// already built, so it has to run after Construir.
void TF51::Preparar() {
    const RParametrosActual& p = ParametrosActual();
    // One warehouse: the movement always carries the default one.
    Almacen->setVisible(p.SiMultialmacen);
    // Hidden, it carries the default warehouse as it is.
    Almacen->NoExiste = !p.SiMultialmacen;
    if (p.SiTrazabilidad) {
        if (p.SiFechaCadLotes) Tabla1->Columnas = QStringLiteral("1,C(9-NOM),2,N1,4,F");
        else {
            // The observations take the expiry date's place.
            FechaCaducidad->setVisible(false);
            Observaciones->move(FechaCaducidad->pos());
            Tabla1->Columnas = QStringLiteral("1,C(9-NOM),2,N1");
        }
    } else {
        Lote->setVisible(false);
        FechaCaducidad->setVisible(false);
        // The observations take the lot's place.
        Observaciones->move(Lote->pos());
        Observaciones->SetEdicionWidth(250);
        Tabla1->Columnas = QStringLiteral("1,C(9-NOM),2,N1");
    }
}

// Shared by the first opening and by each new movement, so both start with today's date and, with
// one warehouse, the default one that the user cannot see or change.
void TF51::ValoresIniciales() {
    Fecha->SetValor(Hoy());
    if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(ParametrosActual().AlmacenDefecto);
}

void TF51::FormActivate() { ValoresIniciales(); }

void TF51::Barra1Nuevo() { ValoresIniciales(); }

// Stops a movement without lines from being stored. A missing line table counts as empty.
void TF51::Barra1AntesdeGrabar(bool& NoGrabar) {
    NoGrabar = false;
    db::TTablaMemoria* d = LineasMemoria();
    if (!d || d->RecordCount() == 0) {
        ui::Avisos().Aviso(Configuracion.Clase == ClaseMovimiento::Salida ? QStringLiteral("No ha Inidicado ningun producto")
                                                                         : QStringLiteral("No ha inidicado ningun producto"),
                           QString());
        NoGrabar = true;
    }
}

void TF51::Barra1OtrosProcesos() { CopiarCabeceraALineas(); }

void TF51::Barra1Funcion(int Funcion) {
    // 9 and 11 are the codes given to the previous and next buttons in Configurar; the argument is
    // true for going forward.
    if (Funcion == 9 || Funcion == 11) MovimientoVecino(Funcion == 11);
    // F12 on the line's article opens the article lookup.
    if (Funcion == 12 && (ProductoAux->hasFocus() || ProductoAux->isAncestorOf(QApplication::focusWidget()))) {
        Producto->setFocus();
        Producto->ClickenBoton();
    }
}

// Opens the lot fields only for lines whose flag is "*". Without traceability there is nothing to
// do, because Preparar has hidden them.
void TF51::ActivarLotes() {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTrazabilidad) return;
    const bool lotes = SILotes->Text().trimmed() == QLatin1String("*");
    Lote->setEnabled(lotes);
    if (p.SiFechaCadLotes) FechaCaducidad->setEnabled(lotes);
}

void TF51::LoteSalidaconCambio() {
    const QString lote = Lote->Text().trimmed();
    if (lote.isEmpty()) return;
    const int art = Producto->Valor().toInt();
    // A lot belongs to an article, so without one the lot and its date are cleared and the focus
    // returns to the lot.
    if (art == 0) {
        ui::Avisos().Aviso(QStringLiteral("Debera indicar un producto"), QString());
        Lote->SetValor(QString());
        FechaCaducidad->SetValor(0);
        Lote->setFocus();
        return;
    }
    TExistenciasLOTE lotes;
    // When this returns false the date stays as it was. Otherwise the loop stops filling after the
    // first hit: expiry dates 0, 20250630 and 20251231 leave 20250630, since the field is no
    // longer 0 at the third.
    if (!ExistenciasLote(art, Fecha->Valor().toInt(), 0, lotes, lote)) return;
    // The first warehouse with an expiry date for the lot gives it; a date
    // already typed stays.
    for (const RExistenciasLOTE& l : lotes)
        if (FechaCaducidad->Valor().toInt() == 0 && l.FCAD != 0) FechaCaducidad->SetValor(l.FCAD);
}

}  // namespace vkt
