/*
 * Changes article prices in bulk by way of a work list: articles chosen by family, subfamily and
 * brand are copied into it, new prices are worked out there, and the articles themselves are
 * written in one final step. CargarArticulos fills the list, the exit handlers recalculate either
 * the whole list or the row in the detail panel, and ActualizarTarifas writes the result. The kind
 * in TipoActualizacion governs fields, columns and formulas: kind 1 raises each of six tariffs
 * from its own old price, kind 2 derives one tariff from another. TipoAnt remembers the kind the
 * list was laid out for.
 */
#include "masters/TF83.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVariantList>
#include <array>
#include <deque>
#include <string>
#include <memory>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosIVA.h"

namespace vkt {

namespace {

// Page numbers used in Campos(): the first places a field in the selection panel, the second in
// the detail panel of the current list row.
constexpr int kSeleccion = -1, kDetalle = -2;
constexpr int kArticulos = 9;

const BotonesBarra kBotones83{1, 2, 0, 3,
                              {{1, "Diskette", "Grabar registro"},
                               {2, "Borrado", "Borrar registro"},
                               {3, "Nuevo", "Insertar nuevo registro"},
                               {6, "Buscar", "Buscar productos"},
                               {7, "Nuevo", "Nueva actualización de precios"},
                               {8, "Proceso", "Actualizar Tarifas de Productos"}}};

// Names of the fields that exist once per tariff: K("PVP", 3) is "PVP3", the new price, and KA(3)
// is "PVP3A", the price before the change.
QString K(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }
QString KA(int n) { return QStringLiteral("PVP%1A").arg(n); }
// Fifteen significant digits keep a price whole on its way through text; with Qt's default of six,
// 12345.67 would become 12345.7.
QString Num(double v) { return QString::number(v, 'g', 15); }

const char* const kTarifas[] = {"Tarifa 1ª", "Tarifa 2ª", "Tarifa 3ª", "Tarifa 4ª", "Tarifa 5ª", "Tarifa 6ª"};

// A row of the work list as the recomputations and the update read it.
struct FilaLista {
    int Codigo = 0;
    QString Descripcion;
    int TipoIVA = 0, DecBru = 0, DecPvp = 0;
    // Used by kind 1: index n - 1 holds the old price, percentage and new price of tariff n.
    std::array<double, 6> Anterior{}, Incremento{}, Nueva{};
    // Used by kind 2: the price of the base tariff, the percentage, and the price for the tariff
    // to update.
    double Pre = 0, Inc = 0, Pvp = 0;
};

// Every row of the work list in code order, read whole before anything is
// written.
std::vector<FilaLista> LeerLista() {
    std::vector<FilaLista> r;
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(TF83::kLista, QStringLiteral("COD"), QStringLiteral("*"), QString());
    // A query that gave no data set ends as an empty list, which callers treat like a list without
    // rows.
    for (; q && !q->Eof(); q->Next()) {
        FilaLista f;
        f.Codigo = q->Entero(QStringLiteral("COD"));
        f.Descripcion = q->Texto(QStringLiteral("DES"));
        f.TipoIVA = q->Entero(QStringLiteral("TIPIVA"));
        f.DecBru = q->Entero(QStringLiteral("DECBRU"));
        f.DecPvp = q->Entero(QStringLiteral("DECPVP"));
        for (int n = 1; n <= 6; ++n) {
            f.Anterior[size_t(n - 1)] = q->Real(KA(n));
            f.Incremento[size_t(n - 1)] = q->Real(K("INC", n));
            f.Nueva[size_t(n - 1)] = q->Real(K("PVP", n));
        }
        f.Pre = q->Real(QStringLiteral("PRE"));
        f.Inc = q->Real(QStringLiteral("INC"));
        f.Pvp = q->Real(QStringLiteral("PVP"));
        r.push_back(std::move(f));
    }
    CerrarConsulta(q);
    return r;
}

// Today as a number of the form yyyymmdd, so that dates compare as integers: 5 March 2024 is
// 20240305.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// Fields of the two kinds may share a place, as PorcentajeGeneral and TarifaBase do at 420, 24.
// They belong to different groups, and DisponerTipo shows one group and hides the other.
const std::vector<CampoFormulario>& TF83::Campos() {
    using C = CampoFormulario;
    static const std::vector<C> t = [] {
        std::vector<C> r{
            // The selection (never saved).
            C{"TituloBusqueda", "", 0, kSeleccion, TeEtiqueta, Texto, 0, "Condiciones de Busqueda"}.EnPunto(10, 4, 200),
            C{"Familia", "", 0, kSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 24, 50, 80).ConSalida(200),
            C{"Subfamilia", "", 0, kSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
              {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
                .EnPunto(10, 50, 50, 80)
                .ConSalida(200),
            C{"Marca", "", 0, kSeleccion, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 76, 50, 80).ConSalida(200),
            C{"TipoActualizacion", "", 0, kSeleccion, TeOpciones, Entero, 1, "Tipo de Actualización"}.EnPunto(10, 110, 250, 130),
            // Kind 1.
            C{"TituloIncrementos", "", 0, kSeleccion, TeEtiqueta, Texto, 0, "% Incremento por tarifa"}
                .EnPunto(420, 4, 200)
                .EnGrupo("GrupoTipo1"),
            C{"PorcentajeGeneral", "", 0, kSeleccion, TeEdit, Numero, 6, "% Inc. General"}
                .EnPunto(420, 24, 60, 100)
                .EnGrupo("GrupoTipo1"),
            C{"TituloDatos", "", 0, kSeleccion, TeEtiqueta, Texto, 0, "Datos a actualizar"}.EnPunto(420, 80, 200).EnGrupo(
                "GrupoTipo1"),
            // Kind 2.
            C{"TarifaBase", "", 0, kSeleccion, TeOpciones, Entero, 1, "Tarifa Base"}.EnPunto(420, 24, 110, 110).EnGrupo(
                "GrupoTipo2"),
            C{"TarifaActualizar", "", 0, kSeleccion, TeOpciones, Entero, 1, "Tarifa actualizar"}
                .EnPunto(420, 50, 110, 110)
                .EnGrupo("GrupoTipo2"),
            C{"IncrementootraTarifa", "", 0, kSeleccion, TeEdit, Numero, 6, "% Incremento"}
                .EnPunto(420, 76, 60, 110)
                .EnGrupo("GrupoTipo2"),
            // The row of the work list.
            C{"Producto", "COD", 1, kDetalle, TeEdit, Entero, 8, "Producto", 1, true, {9, "NOM", "COD,NOM,BAR,REF"}}
                .EnPunto(10, 4, 80, 90)
                .ConSalida(300),
            C{"Descripcion", "DES", 1, kDetalle, TeEdit, Texto, 40, ""}.Con(McOculto),
            C{"TipoIVA", "TIPIVA", 1, kDetalle, TeEdit, Entero, 3, ""}.Con(McOculto),
            C{"DecBruto", "DECBRU", 1, kDetalle, TeEdit, Entero, 1, ""}.Con(McOculto),
            C{"DecPVP", "DECPVP", 1, kDetalle, TeEdit, Entero, 1, ""}.Con(McOculto),
            C{"TituloAnterior", "", 0, kDetalle, TeEtiqueta, Texto, 0, "Tarifa Anterior"}.EnPunto(10, 30, 90).EnGrupo(
                "DetalleTipo1"),
            C{"TarifaBaseDetalle", "PRE", 1, kDetalle, TeEdit, Importe, 0, "Tarifa Base"}
                .EnPunto(10, 30, 90, 90)
                .Con(McDesactivado)
                .EnGrupo("DetalleTipo2"),
            C{"IncrementoDetalle", "INC", 1, kDetalle, TeEdit, Numero, 6, "% Incremento"}.EnPunto(230, 30, 60, 90).EnGrupo(
                "DetalleTipo2"),
            C{"TarifaActDetalle", "PVP", 1, kDetalle, TeEdit, Importe, 0, "Nueva Tarifa"}.EnPunto(420, 30, 90, 90).EnGrupo(
                "DetalleTipo2"),
        };
        // The names of the rows made per tariff live as long as the table.
        static std::deque<std::string> nombres;
        // The table keeps bare pointers to these texts. Adding at the end of a deque does not move
        // the earlier ones, so the pointers hold while the table grows.
        auto nombre = [](const QString& s) {
            nombres.push_back(s.toStdString());
            return nombres.back().c_str();
        };
        for (int n = 1; n <= 6; ++n) {
            // Tariffs stand 105 apart, the first at 100 and the sixth at 625. The old price has a
            // caption of 48 before its box, so the boxes without caption below it start at x + 48.
            // Tariff 1 carries the row caption instead: 10 + 138 gives the same 148.
            const int x = 100 + (n - 1) * 105;
            r.push_back(C{nombre(QStringLiteral("IncGeneral%1").arg(n)), "", 0, kSeleccion, TeEdit, Numero, 6,
                          nombre(QString::fromUtf8("%1ª").arg(n))}
                            .EnPunto(420 + (n - 1) * 70, 50, 40, 22)
                            .EnGrupo("GrupoTipo1"));
            r.push_back(C{nombre(QStringLiteral("Tarifa%1").arg(n)), "", 0, kSeleccion, TeCheck, Texto, 1,
                          nombre(QString::fromUtf8(kTarifas[n - 1]))}
                            .EnPunto(420 + (n - 1) * 78, 100, 0, 52)
                            .EnGrupo("GrupoTipo1"));
            r.push_back(C{nombre(QStringLiteral("Precio%1Inicial").arg(n)), nombre(KA(n)), 1, kDetalle, TeEdit, Importe,
                          0, nombre(QStringLiteral("Tarifa %1").arg(n))}
                            .EnPunto(x, 30, 55, 48)
                            .Con(McDesactivado)
                            .EnGrupo("DetalleTipo1"));
            r.push_back(C{nombre(QStringLiteral("Incremento%1").arg(n)), nombre(K("INC", n)), 1, kDetalle, TeEdit, Numero,
                          6, n == 1 ? "% Incremento" : ""}
                            .EnPunto(n == 1 ? 10 : x + 48, 56, 55, n == 1 ? 138 : 0)
                            .EnGrupo("DetalleTipo1"));
            r.push_back(C{nombre(QStringLiteral("Precio%1").arg(n)), nombre(K("PVP", n)), 1, kDetalle, TeEdit, Importe, 0,
                          n == 1 ? "Nueva Tarifa" : ""}
                            .EnPunto(n == 1 ? 10 : x + 48, 82, 55, n == 1 ? 138 : 0)
                            .EnGrupo("DetalleTipo1"));
        }
        return r;
    }();
    return t;
}

TF83::TF83(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F83"));
    setWindowTitle(QString::fromUtf8("Actualización de tarifas de precios"));
    resize(900, 600);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    // The bar works on the work list and not on the article file, so saving or deleting a record
    // with its buttons changes a row of the list and leaves the article alone.
    Barra1->Fichero = kLista;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones83);
    Barra1->SetConstruir(true);
    auto* seleccion = new QWidget(this);
    seleccion->setObjectName(QStringLiteral("Seleccion"));
    seleccion->setFixedHeight(140);
    seleccion->setMinimumWidth(890);
    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    auto* detalle = new QWidget(this);
    detalle->setObjectName(QStringLiteral("TableroDetalle"));
    detalle->setFixedHeight(112);
    detalle->setMinimumWidth(890);
    Tabla1->setMinimumHeight(250);
    ApilarFilas(this, {{0, {Barra1}}, {2, {seleccion}}, {2, {Tabla1}, 4, 4}, {2, {detalle}}});
    Controles = CrearCampos(seleccion, nullptr, Campos(), {detalle});
    Controles.Exigir({"Familia", "Subfamilia", "Marca", "TipoActualizacion", "PorcentajeGeneral", "TarifaBase",
                      "TarifaActualizar", "IncrementootraTarifa", "Producto", "Descripcion", "TipoIVA", "DecBruto",
                      "DecPVP", "TarifaBaseDetalle", "IncrementoDetalle", "TarifaActDetalle", "GrupoTipo1", "GrupoTipo2",
                      "DetalleTipo1", "DetalleTipo2"});
    for (int n = 1; n <= 6; ++n)
        for (const QString& c : {QStringLiteral("IncGeneral%1"), QStringLiteral("Tarifa%1"), QStringLiteral("Precio%1Inicial"),
                                 QStringLiteral("Incremento%1"), QStringLiteral("Precio%1")})
            (void)Controles[c.arg(n)];
    TEntrada* tipo = Controles["TipoActualizacion"];
    // The position in the list is the value the code compares: 1 is the increase over the tariff
    // itself, 2 the increase over another, and 0 means nothing chosen. A new entry must therefore
    // go at the end.
    tipo->SetItems({QString::fromUtf8("% Incremento sobre la tarifa actual"),
                    QString::fromUtf8("% Incremento sobre otra tarifa")});
    tipo->EntradaenCombo();
    tipo->setToolTip(QString::fromUtf8("Tipo de Actualización"));
    // Here too the position is the value: choice n stands for tariff n and goes straight into
    // names such as "PRE3"; 0 is no tariff.
    for (const char* n : {"TarifaBase", "TarifaActualizar"}) {
        QStringList items;
        for (const char* t : kTarifas) items << QString::fromUtf8(t);
        Controles[n]->SetItems(items);
        Controles[n]->EntradaenCombo();
    }
    Barra1->SetGrid(Tabla1);
    Barra1->SetCampoClave(1, Controles["Producto"]);
    Barra1->CampoFoco = Controles["Incremento1"];
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    tipo->OnSalidaconCambio = [this](QObject*) { TipoActualizacionChange(); };
    // A subfamily is looked up within its family, so a number left over from the previous family
    // would point to a different subfamily or to none.
    Controles["Familia"]->OnSalidaconCambio = [this](QObject*) { Controles["Subfamilia"]->SetValor(0); };
    Controles["PorcentajeGeneral"]->OnSalidaconCambio = [this](QObject*) { PorcentajeGeneralSalidaconCambio(); };
    Controles["IncrementootraTarifa"]->OnSalidaconCambio = [this](QObject*) { IncrementootraTarifaSalidaconCambio(); };
    Controles["IncrementoDetalle"]->OnSalidaconCambio = [this](QObject*) { IncrementoDetalleSalidaconCambio(); };
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Controles["TarifaBase"]->OnSalidaconCambio = [this](QObject*) { TarifaBaseSalidaconCambio(); };
    Controles["TarifaActualizar"]->OnSalidaconCambio = [this](QObject*) { TarifaActualizarSalidaconCambio(); };
    // The handlers run long after this loop has ended, so n is captured by value; each one keeps
    // the number of its own tariff.
    for (int n = 1; n <= 6; ++n) {
        Controles[QStringLiteral("IncGeneral%1").arg(n)]->OnSalidaconCambio = [this, n](QObject*) {
            IncGeneralSalidaconCambio(n);
        };
        Controles[QStringLiteral("Incremento%1").arg(n)]->OnSalidaconCambio = [this, n](QObject*) {
            IncrementoSalidaconCambio(n);
        };
    }
    DisponerTipo(1);
}

TF83::~TF83() = default;

void TF83::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

// PrimerPaso is true until the first activation and is cleared before anything can fail, so a
// failed start is not tried again by a later show.
void TF83::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    try {
        // The work list has to be open before the bar is initialised, since the bar takes it as
        // its file.
        if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kLista);
        Barra1->Inicializar(false, false);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        // This still runs inside the show event, so the closing is queued and happens once control
        // is back in the event loop.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Sets kind 1 and then runs its change handler, so that the box, the visible groups, the grid
    // columns and TipoAnt agree from the start.
    Controles["TipoActualizacion"]->SetVe(1);
    TipoActualizacionChange();
    Controles["Familia"]->setFocus();
}

// Looks no further than the first row. A database error counts as an empty list, so the handlers
// that ask here skip their recalculation instead of failing.
bool TF83::HayFilas() const {
    try {
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(kLista, QStringLiteral("COD"), QStringLiteral("COD"), QString());
        const bool hay = q && !q->Eof();
        CerrarConsulta(q);
        return hay;
    } catch (const db::ErrorBD&) {
        return false;
    }
}

bool TF83::Marcada(int Tarifa) const {
    return Controles[QStringLiteral("Tarifa%1").arg(Tarifa)]->Text().trimmed() == QLatin1String("*");
}

// Database errors of the load and of the reads that prepare the update end here; ActualizarTarifas
// deals with those of its writes itself. The progress message is closed before the warning is
// shown. Other button numbers do nothing here.
void TF83::Barra1Funcion(int Funcion) {
    try {
        if (Funcion == 6) CargarArticulos();
        else if (Funcion == 7) {
            if (Confirmar(QStringLiteral("Confirma inicializar la pantalla"), QString(), false)) Reinicializar(false);
        } else if (Funcion == 8)
            ActualizarTarifas();
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
}

// ---- the grid and the detail panel by kind ----

void TF83::DisponerTipo(int Tipo) {
    // Whatever is not 2 is laid out as kind 1, including a 0 from an empty box.
    const bool uno = Tipo != 2;
    Controles.Grupo("GrupoTipo1")->setVisible(uno);
    Controles.Grupo("GrupoTipo2")->setVisible(!uno);
    Controles.Grupo("DetalleTipo1")->setVisible(uno);
    Controles.Grupo("DetalleTipo2")->setVisible(!uno);
    if (QWidget* d = findChild<QWidget*>(QStringLiteral("TableroDetalle"))) d->setFixedHeight(uno ? 112 : 75);
    // The kind's fields only are written with the row.
    for (int n = 1; n <= 6; ++n)
        for (const QString& c : {QStringLiteral("Precio%1Inicial"), QStringLiteral("Incremento%1"), QStringLiteral("Precio%1")})
            Controles[c.arg(n)]->NoGrabar = !uno;
    for (const char* c : {"TarifaBaseDetalle", "IncrementoDetalle", "TarifaActDetalle"}) Controles[c]->NoGrabar = uno;
    // The two kinds have different columns, so the grid is built again from nothing; without this
    // the new columns would be added after the old ones.
    Tabla1->BorrarColumnas();
    Tabla1->AnadirColumna(QStringLiteral("COD"), QStringLiteral("Producto"), 70);
    Tabla1->AnadirColumna(QStringLiteral("DES"), QString::fromUtf8("Descripción"), uno ? 268 : 350);
    if (uno) {
        for (int n = 1; n <= 6; ++n)
            Tabla1->AnadirColumna(K("PVP", n), QString::fromUtf8(kTarifas[n - 1]), 70, taRightJustify);
        // Columns count from 0: code and description are 0 and 1, so the six prices are 2 to 7.
        // Adding or moving a column above means changing these numbers too.
        Tabla1->Columnas = QStringLiteral("2,M1,3,M1,4,M1,5,M1,6,M1,7,M1");
    } else {
        Tabla1->AnadirColumna(QStringLiteral("PRE"), QStringLiteral("Tarifa Base"), 90, taRightJustify);
        Tabla1->AnadirColumna(QStringLiteral("INC"), QStringLiteral("% Incremento"), 90, taRightJustify);
        Tabla1->AnadirColumna(QStringLiteral("PVP"), QString::fromUtf8("Nueva Tarífa"), 90, taRightJustify);
        Tabla1->Columnas = QStringLiteral("2,M1,3,N1,4,M1");
    }
    // The constructor also calls this method, before FormActivate has initialised the bar; the
    // grid is composed and filled only once the bar is ready for it.
    if (Barra1->Inicializado) {
        Barra1->LineasGrid = Barra1->ComponerGrid();
        Barra1->ActualizarGrid();
    }
}

void TF83::TipoActualizacionChange() {
    // True while this method itself puts a value in the box, so that its own correction is not
    // taken for a new choice by the user.
    if (cambiandoTipo_) return;
    TEntrada* campo = Controles["TipoActualizacion"];
    int tipo = campo->Ve();
    // Choosing the same kind again must not empty or reload the list. A 0 goes on, because it has
    // to be replaced by a valid kind.
    if (tipo == TipoAnt && tipo != 0) return;
    bool recargar = false;
    // Loaded rows hold the values of the old kind, so changing it costs them and any prices edited
    // by hand. If the user declines, the box goes back to TipoAnt and the list stays.
    if (TipoAnt != 0 && HayFilas()) {
        if (!Confirmar(QStringLiteral("Ya hay datos cargados"), QString::fromUtf8("¿Desea cambiar el tipo de calculo?"),
                       false)) {
            cambiandoTipo_ = true;
            campo->SetVe(TipoAnt);
            cambiandoTipo_ = false;
            return;
        }
        // Another kind loads the articles again after the layout has changed. An emptied box just
        // empties the list: going from 2 to nothing ends in kind 1 with no rows.
        if (tipo != 0) {
            recargar = true;
        } else {
            if (TAplicacion* app = ObtenerAplicacion()) app->InicializarFicheroTemporal(kLista);
            Barra1->ActualizarGrid();
        }
    }
    if (tipo == 0) {
        tipo = 1;
        cambiandoTipo_ = true;
        campo->SetVe(1);
        cambiandoTipo_ = false;
    }
    DisponerTipo(tipo);
    if (tipo == 1 && isVisible()) Controles["PorcentajeGeneral"]->setFocus();
    TipoAnt = tipo;
    // Loading comes last because it reads the kind from the box and refreshes the grid, whose
    // columns must be those of the new kind by then.
    if (recargar) CargarArticulos();
}

// ---- the load ----

void TF83::CargarArticulos() {
    // Starts false at each load and turns true when the user cancels it.
    NoSeguir = false;
    TAplicacion* app = ObtenerAplicacion();
    // A load replaces the list and does not add to it: rows typed by hand and edited prices go
    // too. With a kind other than 1 or 2 the list is left empty.
    if (app) app->InicializarFicheroTemporal(kLista);
    const int tipo = Controles["TipoActualizacion"]->Ve();
    if (tipo == 1 || tipo == 2) {
        // A zero in the selection sets no condition. Family 3 and brand 5 give "FAM=3" and
        // "MAR=5"; with all three at zero nothing narrows the load and all the articles come in.
        QStringList c;
        for (auto [control, campo] : {std::pair{"Familia", "FAM"}, {"Subfamilia", "SUBFAM"}, {"Marca", "MAR"}})
            if (const int v = Controles[control]->Valor().toInt(); v != 0) c << QString::fromLatin1(campo) + "=" + QString::number(v);
        const RParametrosActual& par = ParametrosActual();
        const double general = Controles["PorcentajeGeneral"]->Valor().toDouble();
        // A tariff's own percentage goes before the general one, and 0 means none was given: with
        // 5 in general and 8 for tariff 2, that tariff takes 8 and the others 5.
        std::array<double, 6> porTarifa{};
        for (int n = 1; n <= 6; ++n) {
            const double t = Controles[QStringLiteral("IncGeneral%1").arg(n)]->Valor().toDouble();
            porTarifa[size_t(n - 1)] = t != 0 ? t : general;
        }
        const int base = Controles["TarifaBase"]->Ve();
        const double x = Controles["IncrementootraTarifa"]->Valor().toDouble();
        AbrirMensaje(QString::fromUtf8("Cargando artículos..."), true);
        // The destructor closes the progress message however the block is left, also when a
        // database error is thrown halfway.
        struct Cierre {
            ~Cierre() { CerrarMensaje(); }
        } cierre;
        QStringList campos{"COD", "NOM", "IVA", "DECBRU", "DECPVP"};
        for (int n = 1; n <= 6; ++n) campos << K("PRE", n);
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(kArticulos, QStringLiteral("COD"), campos.join(','), UnirCondiciones(c));
        // The rows are written in one transaction of the workstation's store;
        // a cancel keeps those loaded so far.
        EnTransaccionTemporales([&] {
            for (; q && !q->Eof(); q->Next()) {
                const QString nombre = q->Texto(QStringLiteral("NOM"));
                // True means the user cancelled. Leaving by break and not by an exception lets the
                // transaction's function end normally, which is what keeps the rows written so
                // far.
                if (ActualizarMensaje(QString::fromUtf8("Artículo: ") + nombre)) {
                    NoSeguir = true;
                    break;
                }
                const QString cod = QString::number(q->Entero(QStringLiteral("COD")));
                // The VAT type and the decimals, already settled against the default parameters,
                // travel with the row, so ActualizarTarifas need not read the article again.
                QStringList f{"DES", "TIPIVA", "DECBRU", "DECPVP"};
                QStringList v{nombre, QString::number(q->Entero(QStringLiteral("IVA"))),
                              QString::number(DecimalesEfectivos(q->Entero(QStringLiteral("DECBRU")), par.DecimalesBrutoDefecto, true)),
                              QString::number(DecimalesEfectivos(q->Entero(QStringLiteral("DECPVP")), par.DecimalesPVPDefecto, true))};
                if (tipo == 1) {
                    for (int n = 1; n <= 6; ++n) {
                        const double p = q->Real(K("PRE", n)), t = porTarifa[size_t(n - 1)];
                        f << KA(n) << K("INC", n) << K("PVP", n);
                        // A price of 20 with 5 % is stored as old 20, percentage 5, new 21. A
                        // price of 0 stores percentage 0, as there is nothing to raise, and
                        // without a percentage the old price is copied as it is, not rounded.
                        v << Num(p) << Num(p != 0 ? t : 0) << Num(t != 0 ? RedondearImporte(p * (1 + t / 100)) : p);
                    }
                } else if (base >= 1 && base <= 6) {
                    const double p = q->Real(K("PRE", base));
                    f << QStringLiteral("PRE") << QStringLiteral("PVP");
                    v << Num(p) << Num(x != 0 ? RedondearImporte(p * (1 + x / 100)) : p);
                    if (x != 0) {
                        f << QStringLiteral("INC");
                        v << Num(x);
                    }
                }
                InsertarRegistroComprobado(kLista, {cod});
                ModificarRegistroComprobado(kLista, {cod}, f.join(','), v);
            }
        });
        CerrarConsulta(q);
    }
    // Also done when nothing was loaded, so that the grid shows the emptied list and not the rows
    // of before.
    Barra1->ActualizarGrid();
    if (isVisible()) Controles["Producto"]->setFocus();
}

// ---- the recomputations of the whole list ----

namespace {
// Rewrites the rows of the list, read afresh, inside one transaction of the
// work files, under the progress message Mensaje with each row's
// description: Cambio puts the fields and values a row takes (none: the row
// stays as it is).
void RecalcularFilas(const QString& Mensaje,
                     const std::function<void(const FilaLista&, QStringList& Campos, QStringList& Valores)>& Cambio) {
    // The list is copied first and its query closed, so the writes below do not change a file that
    // is still being read.
    const std::vector<FilaLista> filas = LeerLista();
    AbrirMensaje(Mensaje, false);
    struct Cierre {
        ~Cierre() { CerrarMensaje(); }
    } cierre;
    EnTransaccionTemporales([&] {
        for (const FilaLista& f : filas) {
            // The answer of the message is not used: unlike the load, a recalculation cannot be
            // stopped midway, which would leave rows with two different percentages.
            ActualizarMensaje(f.Descripcion);
            QStringList campos, valores;
            Cambio(f, campos, valores);
            if (!campos.isEmpty())
                ModificarRegistroComprobado(TF83::kLista, {QString::number(f.Codigo)}, campos.join(','), valores);
        }
    });
}
}  // namespace

void TF83::RecalcularTarifa(int Tarifa, double Porcentaje) {
    // The bar goes to a new record first, so that the panel does not go on holding a row whose
    // prices are about to be rewritten.
    Barra1->NuevoMaestro(false);
    RecalcularFilas(QStringLiteral("Calculando nueva tarifa..."), [&](const FilaLista& f, QStringList& c, QStringList& v) {
        // The starting point is the old price and not the new one, so repeated runs do not pile
        // up: from 100, first 5 % and then 10 % give 105 and then 110, not 115.50.
        const double antes = f.Anterior[size_t(Tarifa - 1)];
        c << K("PVP", Tarifa) << K("INC", Tarifa);
        v << Num(RedondearImporte(antes * (1 + Porcentaje / 100))) << Num(antes != 0 ? Porcentaje : 0);
    });
}

// False means the user said no. After a database error the result is still true: the error has
// been shown, and the grid is refreshed to match whatever the list now holds.
bool TF83::Recalcular(const QString& Pregunta, const std::function<void()>& Calculo) {
    if (!Confirmar(Pregunta, QString(), false)) return false;
    try {
        Calculo();
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    Barra1->ActualizarGrid();
    return true;
}

void TF83::IncGeneralSalidaconCambio(int Tarifa) {
    const double x = Controles[QStringLiteral("IncGeneral%1").arg(Tarifa)]->Valor().toDouble();
    // With an empty list the percentage just waits in its box for the next load, which reads it.
    // Setting it back to 0 does not undo an earlier recalculation.
    if (x == 0 || !HayFilas()) return;
    Recalcular(QString::fromUtf8("Confirma incrementar la tarifa Nº ") + QString::number(Tarifa) +
                   QString::fromUtf8(" en el % indicado"),
               [&] { RecalcularTarifa(Tarifa, x); });
}

void TF83::PorcentajeGeneralSalidaconCambio() {
    const double x = Controles["PorcentajeGeneral"]->Valor().toDouble();
    if (x == 0 || !HayFilas()) return;
    // Every tariff of every row is worked out again from its old price, also those whose own
    // percentage box is filled in. A tariff without old price gets percentage 0.
    Recalcular(QString::fromUtf8("Confirma incrementar todas las tarifa en el % indicado"), [&] {
        Barra1->NuevoMaestro(false);
        RecalcularFilas(QStringLiteral("Calculando nuevas tarifas..."), [&](const FilaLista& f, QStringList& c, QStringList& v) {
            for (int n = 1; n <= 6; ++n) {
                const double antes = f.Anterior[size_t(n - 1)];
                c << K("PVP", n) << K("INC", n);
                v << Num(Redondear(f.DecBru, antes * (1 + x / 100))) << Num(antes != 0 ? x : 0);
            }
        });
    });
}

void TF83::IncrementootraTarifaSalidaconCambio() {
    const double x = Controles["IncrementootraTarifa"]->Valor().toDouble();
    if (x == 0 || !HayFilas()) return;
    Recalcular(QString::fromUtf8("Confirma calcular la tarifa con el % indicado"), [&] {
        Barra1->NuevoMaestro(false);
        RecalcularFilas(QStringLiteral("Calculando nueva tarifa..."), [&](const FilaLista& f, QStringList& c, QStringList& v) {
            // A row without base price puts no fields and so keeps the price it has, for example
            // one typed by hand. With a base of 40 and 25 % the new price is 50.
            if (f.Pre == 0) return;
            c << QStringLiteral("PVP") << QStringLiteral("INC");
            v << Num(RedondearImporte(f.Pre * (1 + x / 100))) << Num(x);
        });
    });
}

// ---- the detail panel ----

void TF83::IncrementoSalidaconCambio(int Tarifa) {
    const double antes = Controles[QStringLiteral("Precio%1Inicial").arg(Tarifa)]->Valor().toDouble();
    // Without an old price there is nothing to calculate from, and a new price typed by hand is
    // left alone.
    if (antes == 0) return;
    const double x = Controles[QStringLiteral("Incremento%1").arg(Tarifa)]->Valor().toDouble();
    // This changes the screen and not the list, which takes the value when the row is saved. An
    // old price of 80 with 2.5 % shows 82, and 0 % goes back to the old price.
    Controles[QStringLiteral("Precio%1").arg(Tarifa)]->SetValor(RedondearImporte(antes * (1 + x / 100)));
}

void TF83::IncrementoDetalleSalidaconCambio() {
    // The row's new price follows from its base price.
    const double base = Controles["TarifaBaseDetalle"]->Valor().toDouble();
    // With no base price the percentage has no effect and the new price stays as typed; with a
    // base of 50, 10 % puts 55.
    if (base == 0) return;
    const double x = Controles["IncrementoDetalle"]->Valor().toDouble();
    Controles["TarifaActDetalle"]->SetValor(RedondearImporte(base * (1 + x / 100)));
}

void TF83::ProductoSalidaconCambio() {
    const int cod = Controles["Producto"]->Valor().toInt();
    try {
        // A code of 0 or one that is not in the article file leaves the panel as it was.
        if (cod == 0 || !LeerRegistro1(kArticulos, cod)) return;
        // Takes fields from the article that LeerRegistro1 has just read, so it may be used only
        // after that call has succeeded.
        const auto leer = [](const QString& campo) {
            QVariant v;
            LeerCampoFichero(kArticulos, campo, v);
            return v;
        };
        const RParametrosActual& par = ParametrosActual();
        Controles["Descripcion"]->SetValor(leer(QStringLiteral("NOM")).toString().trimmed());
        std::array<double, 6> pre{};
        for (int n = 1; n <= 6; ++n) {
            pre[size_t(n - 1)] = leer(K("PRE", n)).toDouble();
            Controles[QStringLiteral("Precio%1Inicial").arg(n)]->SetValor(pre[size_t(n - 1)]);
            // The new price starts equal to the old one: for an article typed by hand the
            // percentages of the selection panel are not applied to the six tariffs.
            Controles[QStringLiteral("Precio%1").arg(n)]->SetValor(pre[size_t(n - 1)]);
        }
        Controles["TipoIVA"]->SetValor(leer(QStringLiteral("IVA")).toInt());
        Controles["DecBruto"]->SetValor(DecimalesEfectivos(leer(QStringLiteral("DECBRU")).toInt(), par.DecimalesBrutoDefecto, true));
        Controles["DecPVP"]->SetValor(DecimalesEfectivos(leer(QStringLiteral("DECPVP")).toInt(), par.DecimalesPVPDefecto, true));
        // A row of kind 2 typed by hand carries its base price too, so that
        // the update never writes an empty one.
        const int base = Controles["TarifaBase"]->Ve();
        if (Controles["TipoActualizacion"]->Ve() == 2 && base >= 1 && base <= 6) {
            const double x = Controles["IncrementootraTarifa"]->Valor().toDouble();
            // Choice n is at index n - 1: base tariff 3 takes pre[2]. As in the load, a percentage
            // of 0 copies the price without rounding.
            const double p = pre[size_t(base - 1)];
            Controles["TarifaBaseDetalle"]->SetValor(p);
            Controles["IncrementoDetalle"]->SetValor(x);
            Controles["TarifaActDetalle"]->SetValor(x != 0 ? RedondearImporte(p * (1 + x / 100)) : p);
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF83::TarifaBaseSalidaconCambio() {
    TEntrada* base = Controles["TarifaBase"];
    // A tariff cannot be derived from itself. The refused choice goes back to 0, which also makes
    // the next condition false, so the list is not reloaded.
    if (base->Ve() != 0 && base->Ve() == Controles["TarifaActualizar"]->Ve()) {
        MostrarAviso(QStringLiteral("La tarifa base no puede ser la misma"), QStringLiteral("que la tarifa a actualizar"));
        base->SetVe(0);
        base->setFocus();
    }
    // The base prices in the list belong to the tariff chosen before, so they are loaded again;
    // prices edited by hand are lost with them.
    if (base->Ve() != 0 && HayFilas()) {
        try {
            CargarArticulos();
        } catch (const db::ErrorBD& e) {
            MostrarAviso(e.Mensaje(), QString());
        }
    }
}

void TF83::TarifaActualizarSalidaconCambio() {
    TEntrada* t = Controles["TarifaActualizar"];
    // The same rule seen from the other side. No reload is needed here: the rows hold the base and
    // the new price, and which tariff receives it matters only to ActualizarTarifas.
    if (t->Ve() != 0 && t->Ve() == Controles["TarifaBase"]->Ve()) {
        MostrarAviso(QStringLiteral("La tarifa a actualizar no puede ser la misma"), QStringLiteral("que la tarifa base"));
        t->SetVe(0);
        t->setFocus();
    }
}

// Button 7 passes false and keeps the ticked tariffs, the two tariff choices and the percentage of
// kind 2. After an update true clears them too, so the next run has to name its tariffs again. The
// kind itself is kept in both cases.
void TF83::Reinicializar(bool TodoElFormulario) {
    if (TAplicacion* app = ObtenerAplicacion()) app->InicializarFicheroTemporal(kLista);
    Barra1->ActualizarGrid();
    Barra1->NuevoMaestro(false);
    for (const char* c : {"Familia", "Subfamilia", "Marca", "PorcentajeGeneral"}) Controles[c]->SetValor(0);
    for (int n = 1; n <= 6; ++n) Controles[QStringLiteral("IncGeneral%1").arg(n)]->SetValor(0);
    if (TodoElFormulario) {
        for (int n = 1; n <= 6; ++n) Controles[QStringLiteral("Tarifa%1").arg(n)]->SetText(QString());
        for (const char* c : {"TarifaBase", "TarifaActualizar"}) Controles[c]->SetVe(0);
        Controles["IncrementootraTarifa"]->SetValor(0);
    }
    if (isVisible()) Controles["Familia"]->setFocus();
}

// ---- the update ----

bool TF83::ActualizarTarifas() {
    // The prices come from the stored list and not from the panel, so an edit not yet saved does
    // not count. The checks that follow come before any write, and a refusal leaves the list
    // intact.
    const std::vector<FilaLista> filas = LeerLista();
    if (filas.empty()) {
        MostrarAviso(QStringLiteral("No hay datos de que actualizar"), QString());
        return false;
    }
    const int tipo = Controles["TipoActualizacion"]->Ve();
    const int t = Controles["TarifaActualizar"]->Ve();
    std::vector<int> marcadas;
    if (tipo == 2) {
        if (t < 1 || t > 6) {
            MostrarAviso(QString::fromUtf8("Deberá indicar la tarifa a actualizar"), QString());
            return false;
        }
        // Rows loaded without a base tariff carry no price: written, they
        // would wipe the tariff.
        if (Controles["TarifaBase"]->Ve() == 0) {
            MostrarAviso(QString::fromUtf8("Deberá indicar la tarifa base"), QString());
            return false;
        }
    } else {
        // The list carries all six tariffs, but only the ticked ones reach the articles; for the
        // others the new prices in the list have no effect.
        for (int n = 1; n <= 6; ++n)
            if (Marcada(n)) marcadas.push_back(n);
        if (marcadas.empty()) {
            MostrarAviso(QString::fromUtf8("Deberá indicar las tarifas a actualizar"), QString());
            return false;
        }
    }
    // The run writes the articles' prices.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {kArticulos})) return false;
    if (!Confirmar(QString::fromUtf8("Confirma actualizar los precios a los artículos indicados"), QString(), false))
        return false;

    // The VAT types are copied to memory: no cursor stays open across the writes.
    std::unique_ptr<db::TTablaMemoria> ivas;
    {
        QStringList campos;
        // A VAT type holds three periods, each with its start, end, rate and surcharge. All are
        // loaded, and TipoIVAVigente is later asked for the one valid on the day of the update.
        for (int k = 1; k <= 3; ++k) campos << K("FINI", k) << K("FFIN", k) << K("IVA", k) << K("REC", k);
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(4, QStringLiteral("COD"), campos.join(','), QString());
        if (q) ivas = AbrirConsultaMemoria(*q, QStringLiteral("COD"), QString(), QString());
        CerrarConsulta(q);
    }
    // A date in Hoy, in the yyyymmdd form of HoyNumero, replaces the system date; 0 means today.
    const int hoy = Hoy ? Hoy : HoyNumero();
    // Two columns per tariff, the price without VAT and then the one with it. The values are added
    // below in this same order, so both places must change together: ticks on 1 and 3 give PRE1,
    // PVP1, PRE3, PVP3.
    QStringList campos;
    if (tipo == 2) campos << K("PRE", t) << K("PVP", t);
    else
        for (int n : marcadas) campos << K("PRE", n) << K("PVP", n);

    QStringList ausentes;
    // Declared outside the try block so that the error message can name the article at which the
    // run stopped.
    int articulo = 0;
    AbrirMensaje(QString::fromUtf8("Actualizando Artículos..."), false);
    try {
        TablaFichero tabla = AbrirTablaFichero(kArticulos);
        QStringList asignaciones;
        for (const QString& c : campos) asignaciones << tabla.Col(c) + " = ?";
        // One statement serves all the rows, with a placeholder per column and a last one for the
        // article code. Kind 2 with tariff 4 sets the columns of PRE4 and PVP4.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(tabla.Nombre, asignaciones.join(QStringLiteral(", ")), tabla.Col(QStringLiteral("COD")));
        // The prices change together or not at all: an exception leaves this block before
        // Confirmar, the unit ends unconfirmed, and the message below can say that no price was
        // updated.
        db::UnidadTrabajo tr(*tabla.Conexion);
        int tipoIva = 0;
        double iva = 0, recargo = 0;
        // Forces the lookup for the first row; a VAT type of 0 there would otherwise look equal to
        // the starting value of tipoIva.
        bool primero = true;
        for (const FilaLista& f : filas) {
            articulo = f.Codigo;
            ActualizarMensaje(QString::fromUtf8("Artículo: ") + QString::number(f.Codigo));
            // The rate is kept while consecutive rows have the same type. The list comes in code
            // order, so types 1, 1, 2, 1 take three lookups.
            if (primero || f.TipoIVA != tipoIva) {
                tipoIva = f.TipoIVA;
                // Cleared before the lookup so that, when there is no table of VAT types, the row
                // is calculated at 0 % and not at the rate of the row before.
                iva = recargo = 0;
                if (ivas) TipoIVAVigente(*ivas, tipoIva, hoy, iva, recargo);
                primero = false;
            }
            const double factor = 1 + iva / 100;
            QVariantList v;
            if (tipo == 2) v << f.Pvp << Redondear(f.DecPvp, f.Pvp * factor);
            else
                for (int n : marcadas) {
                    const double p = f.Nueva[size_t(n - 1)];
                    // The price without VAT is written as it stands in the list, and the other is
                    // rounded to the row's decimals: 12.40 at 21 % is 15.004, stored as 15.00 with
                    // two decimals.
                    v << p << Redondear(f.DecPvp, p * factor);
                }
            // The code goes last because its placeholder is the one in the WHERE clause.
            v << f.Codigo;
            // No row changed means the article is not there. It is noted for the closing message
            // and the run goes on, since a missing article is no reason to drop the others.
            if (tabla.Ejecutar(sql, v) == 0) ausentes << QString::number(f.Codigo);
        }
        tr.Confirmar();
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(QString::fromUtf8("No se ha podido actualizar el artículo ") + QString::number(articulo) + ": " +
                         e.Mensaje(),
                     QString::fromUtf8("No se ha actualizado ningún precio"));
        // The list and the choices on screen are left as they were, so the update can be started
        // again.
        return false;
    }
    CerrarMensaje();
    if (!ausentes.isEmpty())
        MostrarAviso(QString::fromUtf8("No existen y no se han actualizado los artículos: ") + ausentes.join(", "),
                     QString::fromUtf8("Se han actualizado los demás artículos"));
    // Emptying the list after a successful run also means that pressing the button again finds
    // nothing to update.
    Reinicializar(true);
    return true;
}

}  // namespace vkt
