// TF34 "Introducción de Inventarios": the field table, creation, the new
// inventory, the date rule, saving, deleting and the functions.
#include "stock/TF34.h"

#include <QDate>
#include <QHash>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QTabBar>
#include <QTimer>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "stock/GeneracionInventario.h"
#include "stock/TF34A.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Place of a field in the table below: -1 for the header fields and labels, 0 for those of the
// lines and the lots.
constexpr int kCabecera = -1, kDetalle = 0;
constexpr unsigned kOculto = McOculto, kArriba = McTituloArriba;
// Separates the parts of conditions, value lists and keys that travel as one text. A part must
// therefore not contain this character itself.
const QChar kSep(0xFF);

// Today as a yyyymmdd number, the form in which dates are stored and compared here.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Splits a yyyymmdd number for messages: 20240309 gives 20240309 % 100 = 9, 202403 % 100 = 3 and
// 2024, written as 09/03/2024 with leading zeros.
QString FechaBarras(int f) {
    return QStringLiteral("%1/%2/%3")
        .arg(f % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 10000, 4, 10, QLatin1Char('0'));
}

// A progress message of a save step, closed however the step ends.
struct Progreso {
    // The destructor closes the message, also when an exception leaves the step. The object needs
    // a name in its block: an unnamed one would be destroyed, and the message closed, before the
    // step begins.
    explicit Progreso(const char* Texto) { AbrirMensaje(QString::fromUtf8(Texto), false); }
    ~Progreso() { CerrarMensaje(); }
};

// The number in front of each button is the code its function has; 3, 6, 8, 9 and 11 are handled
// in Barra1Funcion.
const BotonesBarra kBotones1{1, 2, 0, 3,
                             {{1, "Diskette", "Grabar registro"},
                              {2, "Borrado", "Borrar registro"},
                              {3, "Nuevo", "Insertar nuevo registro"},
                              {6, "Lupa", "Consulta de Inventarios"},
                              {8, "Proceso", "Generar Inventario Automático"},
                              {9, "Anterior", "Introducción Anterior"},
                              {11, "Siguiente", "Introducción Siguiente"}}};
const BotonesBarra kBotonesDetalle{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

}  // namespace

// One table describes the fields of all three bars and is built once, on the first call. The
// number after the column name is the bar: 1 the header, 2 the lines, 3 the lots, 0 a mere label.
// The names are what the constructor and ConstruirLotes look the controls up by, so a renamed row
// must be renamed there too.
const std::vector<CampoFormulario>& TF34::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Inventario", 1, true}.En(0, 8, 75, 85),
        C{"NIntroduccion", "NUM", 1, kCabecera, TeEdit, Entero, 5, "Nº Introduc.", 2}.En(0, 200, 50, 80),
        C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, vkt::Fecha, 0, "Fec. Inventario", 0, true}.En(0, 360, 85, 95),
        C{"Valoracion", "TIPPRE", 1, kCabecera, TeOpciones, Entero, 0, "Valoración"}.En(1, 8, 150, 85),
        C{"Almacen", "ALM", 1, kCabecera, TeEdit, Entero, 3, "Almacén", 0, true, {45, "NOM", "COD,NOM"}}
            .En(1, 280, 40, 60)
            .ConSalida(180),
        C{"Label1", "", 0, kCabecera, TeEtiqueta, Texto, 0, "Cambio"}.En(1, 640, 50),
        C{"CambiodePrecio", "CABPRE", 1, kCabecera, TeCheck, Texto, 1, "de Precio"}.En(1, 690),
        // What the proposed units are, under the date.
        C{"AvisoFecha", "", 0, kCabecera, TeEtiqueta, Texto, 0,
          "Las existencias propuestas son las del inicio del día; un recuento hecho al cierre se fecha el día siguiente"}
            .En(2, 360),
        // The lines (bar 2), keyed by the introduction and the line.
        C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 1}.Con(kOculto),
        C{"NintroduccionDetalle", "NUM", 2, kDetalle, TeEdit, Entero, 5, "", 2}.Con(kOculto),
        C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 5, "Línea", 3}.Con(kOculto),
        C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, vkt::Fecha, 0, ""}.Con(kOculto),
        C{"SiLotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),
        C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 20, "Articulo"}.En(0, 48, 130).Con(kArriba | McMayusculas),
        C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 8, "", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .En(0, 184, 1)
            .Con(kArriba)
            .ConSalida(280),
        C{"Cantidad", "UNI", 2, kDetalle, TeEdit, Numero, 8, "Unidades"}.En(0, 500, 80).Con(kArriba),
        C{"Precio", "PRE", 2, kDetalle, TeEdit, Importe, 10, "Precio"}.En(0, 590, 90).Con(kArriba),
        // The lot row being entered (bar 3), keyed by the introduction and the lot.
        C{"CodigoDetLote", "COD", 3, kDetalle, TeEdit, Entero, 8, "", 1}.Con(kOculto).EnGrupo("TableroEntradaLote"),
        C{"NumDetLotes", "NUM", 3, kDetalle, TeEdit, Entero, 5, "", 2}.Con(kOculto).EnGrupo("TableroEntradaLote"),
        C{"Lote", "LOTE", 3, kDetalle, TeEdit, Texto, 20, "Nº de Lote", 3, true}
            .EnPunto(0, 0, 150)
            .Con(kArriba)
            .EnGrupo("TableroEntradaLote"),
        C{"CantidadLote", "CAN", 3, kDetalle, TeEdit, Numero, 10, "Cantidad", 0, true}
            .EnPunto(158, 0, 80)
            .Con(kArriba)
            .EnGrupo("TableroEntradaLote"),
        C{"FechaCaducidad", "FCAD", 3, kDetalle, TeFechaCalendar, vkt::Fecha, 0, "Fec. Caducidad"}
            .EnPunto(246, 0, 85)
            .Con(kArriba)
            .EnGrupo("TableroEntradaLote"),
        C{"FechaEntrada", "FENT", 3, kDetalle, TeEdit, vkt::Fecha, 0, "Fecha Entrada"}
            .EnPunto(360, 0, 80)
            .Con(kArriba)
            .EnGrupo("TableroEntradaLote"),
    };
    return t;
}

// Builds in dependent steps: frame and bars, fields, keys and pointers, memory tables, the lots
// panel, the placing of the lines and finally the handlers. No inventory is read here; the first
// one is prepared by FormActivate when the window is shown.
TF34::TF34(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F34"));
    setWindowTitle(QStringLiteral("Introducción de Inventarios"));
    resize(1000, std::max(560, AlturaVentana(7, 0) - 28));
    const RParametrosActual& p = ParametrosActual();
    const MarcoDocumento m = CrearMarcoDocumento(
        this, 47, 48, {{"NUMCLA", "Artículo", 130}, {"ART", "", 380}, {"UNI", "Unidades", 90}, {"PRE", "Precio", 90}});
    Barra1 = m.Cabecera, Cuaderno = m.Cuaderno, Barra2 = m.Lineas, Tabla1 = m.Tabla;
    QWidget *cabecera = m.PanelPrincipal, *detalle = m.Detalle;
    cabecera->setFixedHeight(90);
    Tabla1->Columnas = QStringLiteral("1,C(9-NOM)");

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    Controles.Exigir({"Codigo", "NIntroduccion", "Fecha", "Valoracion", "Almacen", "CambiodePrecio", "Label1", "Linea",
                      "ProductoAux", "Producto", "Cantidad", "Precio", "SiLotes", "Lote", "CantidadLote",
                      "FechaCaducidad", "FechaEntrada", "TableroEntradaLote"});
    for (const CampoFormulario& c : Campos()) {
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        if (e && c.Barra >= 1) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
    }
    // Only bars 1 and 2 get their keys here. Barra3 does not exist yet; ConstruirLotes creates it
    // and sets its three keys.
    for (const CampoFormulario& c : Campos())
        if (c.Clave && (c.Barra == 1 || c.Barra == 2))
            (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Codigo = e("Codigo"), NIntroduccion = e("NIntroduccion"), Fecha = e("Fecha"), Valoracion = e("Valoracion");
    Almacen = e("Almacen"), CambiodePrecio = e("CambiodePrecio");
    Linea = e("Linea"), ProductoAux = e("ProductoAux"), Producto = e("Producto"), Cantidad = e("Cantidad");
    Precio = e("Precio"), SiLotes = e("SiLotes");
    // The position in this list, counted from 1, is the value of TIPPRE: 1 cost price, 2 average
    // price, 3 not valued.
    Valoracion->SetItems({QStringLiteral("Precio Coste"), QStringLiteral("Precio Medio"), QString::fromUtf8("Sin Valoración")});
    Valoracion->EntradaenCombo();
    Barra1->CampoFoco = Valoracion;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = LineasBotones(kBotones1);
    Barra2->Botones = LineasBotones(kBotonesDetalle);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    // With a single warehouse the field disappears with its label, but it keeps a value, which the
    // save still copies to the lines and lots.
    if (!p.SiMultialmacen) {
        Almacen->setVisible(false);
        if (QLabel* l = Controles.Etiquetas.value(QStringLiteral("Almacen"))) l->setVisible(false);
    }

    // Rows of the search list. Each introduction gets a running LIN, because the lookup returns
    // one value while an introduction is identified by two, COD and NUM.
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P34"), QStringLiteral("I_LIN*,I_COD,I_NUME,I_FEC"));
    FicBusqueda->CrearTabla();
    FicBusqueda->Open();
    // Holds the lots of all lines of the introduction on screen until it is saved. The lots bar
    // shows those of one line at a time; GuardarLotesLinea takes them from there when the user
    // leaves the line, under the line number kept in LinAnterior.
    FicTempGeneral = CrearTablaMemoria(QStringLiteral("FicTemp_P34"), QStringLiteral("I_LIN*,S20_LOTE*,R_CAN,I_FCAD,I_ART,I_FENT"));
    FicTempGeneral->CrearTabla();
    FicTempGeneral->Open();
    FicLotesAux = CrearTablaMemoria(QStringLiteral("FiclotesTemp_P34"), QStringLiteral("I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT"));
    FicLotesAux->CrearTabla();
    FicLotesAux->Open();

    BusquedaInventarios = new TEntradaConsulta(this);
    BusquedaInventarios->setObjectName(QStringLiteral("BusquedaInventarios"));
    BusquedaInventarios->SetTitulo(QStringLiteral("Inventarios"));
    BusquedaInventarios->CampoEntrada1 = QStringLiteral("LIN");
    BusquedaInventarios->CamposGrid = QStringLiteral("LIN(1),COD(100/Nº Inventario),NUME(100/Nº Introducción),FEC(80/Fecha)");
    BusquedaInventarios->setVisible(false);
    SeleccionArticulo = CrearSeleccionArticulo(this);

    // Has to come after the fields, whose lot group it moves into the panel, and before
    // ColocarLineas, which places TableroLotes under the grid.
    ConstruirLotes(detalle);
    // The lots panel stands under the lines' grid, as wide as it.
    SitioLineas sitio{74, 56, 900, 220};
    sitio.Bajo = TableroLotes, sitio.BajoTabla = true;
    ColocarLineas(detalle, Barra2, Tabla1, sitio);

    // Kits are never counted; the lookup offers the active articles.
    auto* producto = Controles.Consulta(QStringLiteral("Producto"));
    producto->SQLGrid = QStringLiteral("(KIT='' OR KIT IS NULL)");
    producto->OnPulsaBoton = [producto](QObject*) {
        producto->SQLGrid = QStringLiteral("(KIT='' OR KIT IS NULL) AND (NOACT='' OR NOACT IS NULL)");
    };

    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    // Both after saving and after deleting, the window moves on to a fresh inventory under the
    // next number.
    Barra1->OnDespuesdeGrabar = [this](QObject*) { PrepararNuevoInventario(false); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { PrepararNuevoInventario(false); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // The lines' bar passes on just function 12, the article lookup; the header functions do not
    // start from here.
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 12) Barra1Funcion(12);
    };
    Codigo->OnSalidaconCambio = [this](QObject*) { CodigoSalidaconCambio(); };
    NIntroduccion->OnSalidaconCambio = [this](QObject*) { NIntroduccionSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Valoracion->OnSalidaconCambio = [this](QObject*) { ValoracionSalidaconCambio(); };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Barra2->OnNuevo = [this](QObject*) {
        if (!ParametrosActual().SiTrazabilidad) return;
        if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
        PonerLotesBarra({});
        LinAnterior = Linea->Valor().toInt();
        ActivarLotes();
    };
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        if (!ParametrosActual().SiTrazabilidad) return;
        // Stored before the table is searched: if the line read is the one just left, its latest
        // lots are found again.
        if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
        std::vector<std::tuple<QString, double, int, int>> lotes;
        const int lin = Linea->Valor().toInt();
        for (FicTempGeneral->First(); !FicTempGeneral->Eof(); FicTempGeneral->Next())
            if (FicTempGeneral->Entero(QStringLiteral("LIN")) == lin)
                lotes.emplace_back(FicTempGeneral->Texto(QStringLiteral("LOTE")), FicTempGeneral->Real(QStringLiteral("CAN")),
                                   FicTempGeneral->Entero(QStringLiteral("FCAD")), FicTempGeneral->Entero(QStringLiteral("FENT")));
        PonerLotesBarra(lotes);
        if (Barra3) Barra3->NuevoDetalle(false);
        LinAnterior = lin;
        ActivarLotes();
    };
    Barra2->OnBorrar = [this](QObject*) {
        if (ParametrosActual().SiTrazabilidad) {
            const int lin = Linea->Valor().toInt();
            if (lin != 0)
                for (FicTempGeneral->First(); !FicTempGeneral->Eof();) {
                    // Delete leaves the cursor on the following row, so Next is called only for a
                    // row that stays; calling it after a deletion would skip a lot.
                    if (FicTempGeneral->Entero(QStringLiteral("LIN")) == lin) FicTempGeneral->Delete();
                    else FicTempGeneral->Next();
                }
            // With 0 the new line started below does not store the panel again, which would bring
            // back the lots of the deleted line.
            LinAnterior = 0;
        }
        Barra2->NuevoDetalle(true);
    };
    Cantidad->OnSalidaconCambio = [this](QObject*) {
        // Applies only to lot-tracked articles, those whose SILOTE is "*".
        if (!ParametrosActual().SiTrazabilidad || SiLotes->Text().trimmed() != QLatin1String("*")) return;
        if (Cantidad->Valor().toDouble() <= 0) return;
        double suma = 0;
        const auto lotes = LotesBarra();
        for (const auto& l : lotes) suma = Redondear(3, suma + std::get<1>(l));
        // Sends the user to the lots while they do not add up: with quantity 5, lots of 2 and 2
        // lead to the lot field, lots of 3 and 2 do not. Each step of the sum is rounded, so that
        // fractions such as 0.1 + 0.2 compare equal to 0.3.
        if (lotes.empty() || suma != Cantidad->Valor().toDouble()) Lote->setFocus();
    };
}

TF34::~TF34() = default;

// Builds the lots panel from the field group that CrearCampos made, a third bar and its own grid.
// The panel is built even without lot tracking and only hidden at the end, so the rest of the
// class can count on its controls.
void TF34::ConstruirLotes(QWidget* Pagina) {
    const RParametrosActual& p = ParametrosActual();
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Lote = e("Lote"), CantidadLote = e("CantidadLote"), FechaCaducidad = e("FechaCaducidad"), FechaEntrada = e("FechaEntrada");
    TableroLotes = new QFrame(Pagina);
    TableroLotes->setObjectName(QStringLiteral("TableroLotes"));
    QFrame* entrada = Controles.Grupo(QStringLiteral("TableroEntradaLote"));
    entrada->setParent(TableroLotes);
    entrada->setFixedSize(entrada->size());
    // setParent hides a widget in Qt, so the group must be shown again after it has moved.
    entrada->show();
    // Screens lower than 1024 get a panel of 168 instead of 200; without an application object the
    // higher one is used.
    const int alto = ObtenerAplicacion() && ObtenerAplicacion()->AlturaPantalla < 1024 ? 168 : 200;
    TableroLotes->setFixedSize(900, alto);
    Barra3 = new TBarra(TableroLotes, 3);
    Barra3->Aplicacion = Barra1->Aplicacion;
    // The lots of one line, with the fields of data file 420.
    Barra3->EspecificacionMemoria = QStringLiteral("I_COD*,I_NUM*,S20_LOTE*,R_CAN,I_FCAD,I_FENT");
    Barra3->SetTipoBarra(Detalle2);
    Barra3->Ultimo = false;
    // The lots reach data file 114 in Barra1OtrosProcesos, within the save of the header, and not
    // through this bar.
    Barra3->NoGrabarDetalle = true;
    Barra3->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[2] = Barra3;
    for (const char* n : {"CodigoDetLote", "NumDetLotes"}) Controles[QString::fromLatin1(n)]->TipodeBarra = Detalle;
    Barra3->SetCampoClave(1, Controles[QStringLiteral("CodigoDetLote")]);
    Barra3->SetCampoClave(2, Controles[QStringLiteral("NumDetLotes")]);
    Barra3->SetCampoClave(3, Lote);
    Tabla2 = new TTabla(TableroLotes);
    Tabla2->setObjectName(QStringLiteral("Tabla2"));
    Tabla2->AnadirColumna(QStringLiteral("LOTE"), QStringLiteral("Nº de Lote"), 160);
    Tabla2->AnadirColumna(QStringLiteral("CAN"), QStringLiteral("Cantidad"), 75);
    Tabla2->AnadirColumna(QStringLiteral("FCAD"), QStringLiteral("Fecha Caducidad"), 105);
    Tabla2->Columnas = QStringLiteral("1,N1,2,F");
    Barra3->SetGrid(Tabla2);
    Barra3->CampoFoco = CantidadLote;
    Barra3->Botones = LineasBotones(kBotonesDetalle);
    Barra3->SetConstruir(true);
    // The lots' bar, the lot being entered and the lots' grid, side by side.
    Barra3->setFixedSize(39, 74);
    // The two widths differ by 105, the width of the expiry column: 160 + 75 + 105 = 340 plus 22
    // makes 362, and 160 + 75 = 235 plus 22 makes 257.
    Tabla2->setFixedSize(p.SiFechaCadLotes ? 362 : 257, alto - 4);
    auto* fila = new QHBoxLayout(TableroLotes);
    fila->setContentsMargins(0, 2, 0, 2);
    fila->setSpacing(5);
    fila->addWidget(Barra3, 0, Qt::AlignTop);
    fila->addWidget(entrada, 0, Qt::AlignTop);
    fila->addSpacing(10);
    fila->addWidget(Tabla2, 0, Qt::AlignTop);
    fila->addStretch(1);
    FechaCaducidad->setVisible(p.SiFechaCadLotes);
    Tabla2->setColumnHidden(2, !p.SiFechaCadLotes);
    // The field that ends a lot row depends on whether expiry dates are kept.
    TEntrada* ultimo = p.SiFechaCadLotes ? FechaEntrada : CantidadLote;
    ultimo->UltimoDetalle = true;
    // Decides where the focus goes on leaving a lot row: back to the lot number while it is empty,
    // to the quantity of the line once the lots add up to it. With quantity 5 and lots of 2 and 3
    // entry of lots is finished; with 2 alone the focus is left where it goes by itself.
    const auto salida = [this](QObject*) {
        if (Lote->Text().trimmed().isEmpty()) {
            Lote->setFocus();
            return;
        }
        double suma = 0;
        for (const auto& l : LotesBarra()) suma = Redondear(3, suma + std::get<1>(l));
        if (suma == Cantidad->Valor().toDouble()) Cantidad->setFocus();
    };
    FechaEntrada->OnExit = salida;
    if (p.SiFechaCadLotes) FechaCaducidad->OnExit = salida;
    else CantidadLote->OnExit = salida;
    TableroLotes->setVisible(p.SiTrazabilidad);
}

void TF34::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Called on each show; FormActivate itself sees to it that the work is done once.
    FormActivate();
}

// ---------------------------------------------------------------- records

int TF34::SiguienteInventario() { return vkt::SiguienteInventario(); }

// Date of the lowest-numbered introduction of the inventory, or of the lowest one before the
// current when SoloAnteriores is set. The answer -1 means there is no such introduction, which
// callers tell apart from a stored date of 0.
int TF34::FechaPrimeraIntroduccion(bool SoloAnteriores) const {
    QStringList c{QStringLiteral("COD=%1").arg(Codigo->Valor().toInt())};
    if (SoloAnteriores) c << QStringLiteral("NUM<%1").arg(NIntroduccion->Valor().toInt());
    auto q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("FEC"), c.join(kSep));
    int r = -1;
    if (q && !q->Eof()) r = q->Entero(QStringLiteral("FEC"));
    CerrarConsulta(q);
    return r;
}

// All introductions of an inventory share one date. True when nothing is stored yet, when the
// dates agree, or when the current introduction is the first; otherwise the first one's date is
// put back in the field and the save is refused.
bool TF34::ComprobarFechaInventario() {
    const int primera = FechaPrimeraIntroduccion(false);
    if (primera <= 0 || primera == Fecha->Valor().toInt()) return true;
    // The first introduction is this one: its own date may change.
    auto q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("NUM"),
                                  QStringLiteral("COD=%1").arg(Codigo->Valor().toInt()));
    // The rows come in order of NUM, so the first row read is the first introduction.
    const bool esPrimera = q && !q->Eof() && q->Entero(QStringLiteral("NUM")) == NIntroduccion->Valor().toInt();
    CerrarConsulta(q);
    if (esPrimera) return true;
    MostrarAviso(QStringLiteral("La fecha indicada no coincide con la fecha indicada en la primera"),
                 QString::fromUtf8("introducción del inventario ") + FechaBarras(primera));
    Fecha->SetValor(primera);
    Fecha->setFocus();
    return false;
}

void TF34::ReorganizarFechaInventario() {
    // Inside the save's transaction.
    const QString c = QStringLiteral("COD=%1").arg(Codigo->Valor().toInt()) + kSep +
                      QStringLiteral("NUM<>%1").arg(NIntroduccion->Valor().toInt());
    const QString f = QString::number(Fecha->Valor().toInt());
    ModificarRegistrosCondicion(47, QStringLiteral("FEC"), f, c);
    ModificarRegistrosCondicion(48, QStringLiteral("FEC"), f, c);
    if (ParametrosActual().SiTrazabilidad) ModificarRegistrosCondicion(114, QStringLiteral("FEC"), f, c);
}

void TF34::CargarLotesIntroduccion() {
    // Emptied first, so that lots of the introduction shown before cannot be saved under this one.
    FicTempGeneral->Vaciar();
    auto q = AbrirConsultaFichero(114, QStringLiteral("COD,NUM,LIN,LOTE"), QStringLiteral("LIN,LOTE,CAN,FCAD,ART,FENT"),
                                  QStringLiteral("COD=%1").arg(Codigo->Valor().toInt()) + kSep +
                                      QStringLiteral("NUM=%1").arg(NIntroduccion->Valor().toInt()));
    for (; q && !q->Eof(); q->Next()) {
        FicTempGeneral->Append();
        for (const char* n : {"LIN", "LOTE", "CAN", "FCAD", "ART", "FENT"})
            FicTempGeneral->SetValor(QString::fromLatin1(n), q->Valor(QString::fromLatin1(n)));
        FicTempGeneral->Post();
    }
    CerrarConsulta(q);
}

// ---------------------------------------------------------------- header

void TF34::FormActivate() {
    // PrimerPaso lets this run once; showing the window again keeps the inventory being worked on.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    ModificarFechaInv = false;
    PrepararNuevoInventario(true);
}

// Puts a new inventory on screen: the next free number, introduction 1, today's date and valuation
// at cost price. PrimeraVez only decides the warehouse when there is a single one.
void TF34::PrepararNuevoInventario(bool PrimeraVez) {
    try {
        // If the next number cannot be read, the message is shown and Codigo keeps the number it
        // had; the rest is still prepared.
        Codigo->SetValor(SiguienteInventario());
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
    }
    NIntroduccion->SetValor(1);
    // The key is completed before the date and the valuation are set, so that whatever the bar
    // does with the fields on a key change does not undo them.
    Barra1->SalidaCampoClave(2, NIntroduccion);
    Fecha->SetValor(HoyNumero());
    // One warehouse: every movement is kept in warehouse 1.
    if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(PrimeraVez ? ParametrosActual().AlmacenDefecto : 1);
    // Covers a default warehouse of 0 in the parameters: the movements then go to warehouse 1.
    if (!ParametrosActual().SiMultialmacen && Almacen->Valor().toInt() == 0) Almacen->SetValor(1);
    Valoracion->SetVe(1);
    ValoracionSalidaconCambio();
}

void TF34::ValoracionSalidaconCambio() {
    // A valuation of 0, none chosen or stored, counts as 3, not valued.
    if (Valoracion->Ve() == 0) Valoracion->SetVe(3);
    const bool valorado = Valoracion->Ve() != 3;
    Precio->setVisible(valorado);
    if (QLabel* l = Controles.Etiquetas.value(QStringLiteral("Precio"))) l->setVisible(valorado);
    Controles.Etiqueta(QStringLiteral("Label1"))->setVisible(valorado);
    CambiodePrecio->setVisible(valorado);
    // Column 3 is the price; the columns count from 0.
    Tabla1->setColumnHidden(3, !valorado);
    // The last field of the line must be a visible one: the price when the inventory is valued,
    // otherwise the quantity.
    Cantidad->UltimoDetalle = !valorado;
    Precio->UltimoDetalle = valorado;
}

void TF34::Barra1Nuevo() {
    Fecha->SetValor(HoyNumero());
    if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(1);
    Valoracion->SetVe(1);
    ValoracionSalidaconCambio();
    // The panel and the table of lots are both emptied; lots left in either could be saved with
    // the new introduction.
    PonerLotesBarra({});
    FicTempGeneral->Vaciar();
    // Lots entered from now on belong to the line already open in the lines' bar.
    LinAnterior = Linea->Valor().toInt();
}

void TF34::Barra1DespuesdeLeer() {
    ModificarFechaInv = false;
    Barra2->NuevoDetalle(true);
    ValoracionSalidaconCambio();
    PonerLotesBarra({});
    // Loaded after the lines' bar has started its new line, whose handler may store lots of the
    // introduction shown before; loading empties the table first and so discards them.
    if (ParametrosActual().SiTrazabilidad) CargarLotesIntroduccion();
    // No line's lots are pending. Otherwise the first line read would store the empty panel over
    // the lots just loaded.
    LinAnterior = 0;
}

// Opens the inventory typed at its lowest introduction, which need not be 1: if only 2 and 3 are
// stored, it opens 2. For a number not in use it stays at 1, ready for a new inventory.
void TF34::CodigoSalidaconCambio() {
    const int cod = Codigo->Valor().toInt();
    if (cod != 0) {
        NIntroduccion->SetValor(1);
        auto q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("NUM"), QStringLiteral("COD=%1").arg(cod));
        if (q && !q->Eof()) NIntroduccion->SetValor(q->Entero(QStringLiteral("NUM")));
        CerrarConsulta(q);
        Barra1->SalidaCampoClave(2, NIntroduccion);
        if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(1);
    }
    if (Fecha->Valor().toInt() == 0) Fecha->SetValor(HoyNumero());
    Valoracion->setFocus();
}

void TF34::NIntroduccionSalidaconCambio() {
    // A stored introduction brings its own date. The rest is for a new one, which takes over the
    // date of the first: with introduction 1 dated 20240309, typing a free number 3 proposes
    // 20240309.
    if (NIntroduccion->Valor().toInt() == 0 || LeerRegistro2(47, Codigo->Valor().toInt(), NIntroduccion->Valor().toInt()))
        return;
    const int primera = FechaPrimeraIntroduccion(true);
    if (primera > 0) {
        Fecha->SetValor(primera);
        Valoracion->setFocus();
    }
    if (!ParametrosActual().SiMultialmacen) Almacen->SetValor(1);
}

void TF34::FechaSalidaconCambio() {
    const int fecha = Fecha->Valor().toInt();
    if (fecha == 0) return;
    const int anterior = FechaPrimeraIntroduccion(true);
    // No earlier introduction: this one decides the date of the inventory, and the flag makes the
    // save carry it to the later ones.
    if (anterior < 0) {
        ModificarFechaInv = true;
        return;
    }
    // With an earlier introduction the date is not free: any other is replaced by the first one's,
    // and the focus returns to the field.
    if (anterior != fecha) {
        MostrarAviso(QStringLiteral("La fecha indicada no coincide con la fecha indicada en la primera"),
                     QString::fromUtf8("introducción del inventario ") + FechaBarras(anterior));
        Fecha->SetValor(anterior);
        Fecha->setFocus();
    }
}

// The last checks before the save, each of which can stop it: first the common date, then, with
// lot tracking, the lots. What follows only settles values and cannot refuse.
void TF34::Barra1AntesdeGrabar(bool& NoGrabar) {
    NoGrabar = false;
    // With ModificarFechaInv set the comparison is skipped, since the save itself moves the other
    // introductions to the new date.
    if (!ModificarFechaInv && !ComprobarFechaInventario()) {
        NoGrabar = true;
        return;
    }
    if (ParametrosActual().SiTrazabilidad && !ComprobarLotes()) {
        NoGrabar = true;
        return;
    }
    if (Valoracion->Ve() == 0) Valoracion->SetVe(3);
    // An inventory without valuation has no prices, so the price change mark is cleared; its check
    // box is hidden and the user could not do it.
    if (Valoracion->Ve() == 3) CambiodePrecio->SetValor(QString());
}

void TF34::Barra1OtrosProcesos() {
    // Inside the save's transaction: the date of the other introductions,
    // the header's date and warehouse on every line, the lots.
    const int cod = Codigo->Valor().toInt(), num = NIntroduccion->Valor().toInt();
    const int fecha = Fecha->Valor().toInt(), alm = Almacen->Valor().toInt();
    if (ModificarFechaInv) {
        Progreso m("Reorganizando fecha de inventario...");
        ReorganizarFechaInventario();
    }
    const QString inv = QStringLiteral("COD=%1").arg(cod) + kSep + QStringLiteral("NUM=%1").arg(num);
    {
        Progreso m("Grabando Inventario...");
        // Without valuation the price of each line is set to 0 as well, so prices entered before
        // the valuation was changed are not kept. Fields and values correspond by position.
        if (Valoracion->Ve() == 3)
            ModificarRegistrosCondicion(48, QStringLiteral("FEC,ALM,PRE"),
                                        QStringList{QString::number(fecha), QString::number(alm), QStringLiteral("0")}.join(kSep),
                                        inv);
        else
            ModificarRegistrosCondicion(48, QStringLiteral("FEC,ALM"), QString::number(fecha) + kSep + QString::number(alm),
                                        inv);
    }
    if (!ParametrosActual().SiTrazabilidad) return;
    Progreso m("Grabando Lotes...");
    // The stored lots are replaced as a whole: deleted for this introduction and then written from
    // FicTempGeneral, which spares working out which were changed, added or removed.
    BorrarRegistrosCondicion(114, inv);
    // Lots of lines deleted meanwhile are dropped.
    QHash<int, int> articulos;
    if (db::TTablaMemoria* l = Barra1->FicheroDetalle[1].get(); l && l->Active()) {
        // An unfiltered clone sees all lines without moving the grid. The map gives the article
        // each line has now, which is the one written with its lots, not the ART held in the lots
        // table.
        auto c = l->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next()) articulos.insert(c->Entero(QStringLiteral("LIN")), c->Entero(QStringLiteral("ART")));
    }
    // A cloned cursor again, so that the position and index of FicTempGeneral stay as they are for
    // the handlers of the lines.
    auto t = FicTempGeneral->ClonarCursor();
    t->SetCamposIndice(QStringLiteral("LIN;LOTE"));
    for (t->First(); !t->Eof(); t->Next()) {
        const int lin = t->Entero(QStringLiteral("LIN"));
        if (!articulos.contains(lin)) continue;
        // The key and the values travel as lists: a lot number is the
        // user's text and may hold any character.
        InsertarRegistroMemoLista(114,
                                  {QString::number(cod), QString::number(num), QString::number(lin),
                                   t->Texto(QStringLiteral("LOTE"))},
                                  QStringLiteral("FEC,ALM,ART,CAN,FCAD,FENT"),
                                  {QString::number(fecha), QString::number(alm), QString::number(articulos.value(lin)),
                                   QString::number(t->Real(QStringLiteral("CAN")), 'g', 17),
                                   QString::number(t->Entero(QStringLiteral("FCAD"))),
                                   QString::number(t->Entero(QStringLiteral("FENT")))},
                                  QString(), {});
    }
}

void TF34::Barra1Borrar() {
    // Inside the delete's transaction: the lots of the introduction go too;
    // the inventory's other introductions stay.
    BorrarRegistrosCondicion(114, QStringLiteral("COD=%1").arg(Codigo->Valor().toInt()) + kSep +
                                      QStringLiteral("NUM=%1").arg(NIntroduccion->Valor().toInt()));
}

void TF34::MostrarIntroduccion(int Inventario, int Introduccion) {
    // Both parts of the key are filled before the bar is told about the second one, so that it
    // looks up the new pair and not a mix with the old.
    Codigo->SetValor(Inventario);
    NIntroduccion->SetValor(Introduccion);
    Barra1->SalidaCampoClave(2, NIntroduccion);
}

void TF34::BusquedaInventariosPulsaBoton() {
    // Refilled on each search, so introductions saved or deleted since the last one are taken into
    // account.
    FicBusqueda->Vaciar();
    auto q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("COD,NUM,FEC"), QString());
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        FicBusqueda->Append();
        FicBusqueda->SetValor(QStringLiteral("LIN"), ++lin);
        FicBusqueda->SetValor(QStringLiteral("COD"), q->Entero(QStringLiteral("COD")));
        FicBusqueda->SetValor(QStringLiteral("NUME"), q->Entero(QStringLiteral("NUM")));
        FicBusqueda->SetValor(QStringLiteral("FEC"), q->Entero(QStringLiteral("FEC")));
        FicBusqueda->Post();
    }
    CerrarConsulta(q);
    FicBusqueda->First();
}

void TF34::BusquedaInventariosSalidaconCambio() {
    const int lin = BusquedaInventarios->Valor().toInt();
    // 0 means nothing was chosen. Locate also places the cursor on the row from which the
    // inventory and introduction are read next.
    if (lin == 0 || !FicBusqueda->Locate({QStringLiteral("LIN")}, {lin})) return;
    MostrarIntroduccion(FicBusqueda->Entero(QStringLiteral("COD")), FicBusqueda->Entero(QStringLiteral("NUME")));
}

// Runs the header functions by code: 3 new inventory, 6 search, 8 automatic generation, 9 and 11
// previous and next introduction, 12 article lookup. Other codes do nothing here. A database error
// in any of them ends in a message and the window stays open.
void TF34::Barra1Funcion(int Funcion) {
    try {
        switch (Funcion) {
        case 3: PrepararNuevoInventario(false); break;
        case 6:
            BusquedaInventariosPulsaBoton();
            // Reset first, so that a search closed without a choice leaves 0 and the introduction
            // on screen stays.
            BusquedaInventarios->SetValor(0);
            BusquedaInventarios->FicheroDataSet = FicBusqueda.get();
            BusquedaInventarios->ClickenBoton();
            BusquedaInventariosSalidaconCambio();
            break;
        case 8: {
            if (Barra1->HayModificacion &&
                !Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                           QString::fromUtf8("¿Desea Continuar?"), false))
                return;
            // The window changes to a new inventory before the generation opens, hence the
            // question about unsaved changes above.
            PrepararNuevoInventario(true);
            auto* g = new TF34A(this);
            // Called with the number of the inventory generated, which then appears here at its
            // introduction 1.
            g->Entregar = [this](int inventario) { MostrarIntroduccion(inventario, 1); };
            g->show();
            break;
        }
        case 9: {
            const int cod = Codigo->Valor().toInt(), num = NIntroduccion->Valor().toInt();
            if (cod == 0) return;
            if (Barra1->HayModificacion &&
                !Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                           QString::fromUtf8("¿Confirma ir al registro anterior?"), false))
                return;
            // Looks first for an earlier introduction of the same inventory, highest first: from
            // 12/3 it goes to 12/2.
            auto q = AbrirConsultaFichero(47, QStringLiteral("NUM"), QStringLiteral("COD,NUM"),
                                          QStringLiteral("COD=%1").arg(cod) + kSep + QStringLiteral("NUM<%1").arg(num),
                                          ocDescendente);
            if (!q || q->Eof()) {
                CerrarConsulta(q);
                // From the first introduction the search goes on among the lower inventory
                // numbers, in descending order. With none left, the screen does not change.
                q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("COD,NUM"),
                                         QStringLiteral("COD<%1").arg(cod), ocDescendente);
            }
            if (q && !q->Eof()) MostrarIntroduccion(q->Entero(QStringLiteral("COD")), q->Entero(QStringLiteral("NUM")));
            CerrarConsulta(q);
            break;
        }
        case 11: {
            const int cod = Codigo->Valor().toInt(), num = NIntroduccion->Valor().toInt();
            if (cod == 0) return;
            if (Barra1->HayModificacion &&
                !Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                           QString::fromUtf8("¿Confirma ir al registro Siguiente?"), false))
                return;
            auto q = AbrirConsultaFichero(47, QStringLiteral("COD,NUM"), QStringLiteral("COD,NUM"),
                                          QStringLiteral("COD>=%1").arg(cod));
            int nc = cod, nn = num;
            // The rows start at the current inventory; those up to the current introduction are
            // passed over. With 12/1, 12/2 and 13/1 stored and 12/2 on screen, the first row that
            // qualifies is 13/1.
            for (; q && !q->Eof(); q->Next()) {
                const int c = q->Entero(QStringLiteral("COD")), n = q->Entero(QStringLiteral("NUM"));
                if (c != cod || n > num) {
                    nc = c, nn = n;
                    break;
                }
            }
            CerrarConsulta(q);
            // At the last introduction nc and nn still hold the current pair, which is then shown
            // again.
            MostrarIntroduccion(nc, nn);
            break;
        }
        case 12:
            // The lookup opens only when the function is called from the typed article field;
            // elsewhere the key has no effect.
            if (ProductoAux->hasFocus()) {
                Producto->setFocus();
                Controles.Consulta(QStringLiteral("Producto"))->ClickenBoton();
            }
            break;
        default: break;
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

void RegistrarInventarios() {
    RegistrarFormulario(TF34::NumeroFormulario, [](QWidget* p) { return new TF34(p); });
    // The generation from the menu: the inventory window, which opens it and
    // gets the inventory written.
    RegistrarFormulario(TF34::FormularioGeneracion, [](QWidget* p) {
        auto* f = new TF34(p);
        // A zero timer runs once control is back in the event loop, so the caller gets the window
        // before the generation opens on it. With f as context, Qt drops the call if the window is
        // destroyed first.
        QTimer::singleShot(0, f, [f] { f->Barra1Funcion(8); });
        return f;
    });
}

}  // namespace vkt
