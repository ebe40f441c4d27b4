// TF19 "Introducción de Albaranes de compra": the field table, creation,
// the defaults, the header rules, the order import, saving, deleting,
// printing and the functions.
#include "purchases/TF19.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QTimer>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "printing/ModelosFirma.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"
#include "sales/AyudasVenta.h"
#include "sales/LotesPantalla.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;

namespace {

using C = CampoFormulario;
// The detail value doubles as a page index: ConstruirLotes takes the lots' parent from
// Cuaderno->widget(kDetalle). The header and totals use negative values, so neither can be
// mistaken for a page number.
constexpr int kCabecera = -1, kTotales = -2, kDetalle = 0;
constexpr unsigned kOculto = McOculto, kArriba = McTituloArriba, kSoloMostrar = McSoloMostrar;
constexpr int kBloqueoAlbaranesCompra = 2;

// Dates travel as whole numbers, year then month then day: 5 March 2024 gives 2024 * 10000 + 3 *
// 100 + 5 = 20240305. Zero stands for an empty date, and a later date is always the larger number.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The 40 characters of the description are applied again in ImportarPedido, which cuts the order's
// text to that length, so the two must change together. Function 2 is passed as 0 to the button
// list and handled in Barra1Funcion instead.
ConfiguracionCompra ConfiguracionAlbaranes() {
    ConfiguracionCompra c;
    c.FicheroCabecera = 25;
    c.FicheroLineas = 26;
    c.Clase = ClaseCompra::Albaran;
    c.SeleccionArticulos = "FicSeleccionArt_19";
    c.LargoDescripcion = 40;
    c.Columnas = {{"NUMCLA", "Artículo", 110},    {"DES", "Descripción", 260},   {"LINPED", "Cant.Servida", 80},
                  {"CANPED", "Cant.Pedida", 80},  {"CAN", "Cantidad", 75},       {"PREBRU", "Precio bruto", 85},
                  {"DTO1", "Dto.", 50},           {"PRENET", "Precio neto", 85}, {"TOT", "Importe", 90}};
    // The delete (2) is the form's own: its question and checks come before
    // the transaction that holds the delete and all it changes.
    c.Botones1 = BotonesCabeceraCompra(0, "Impresión de Albaran de compra", "Albarán anterior", "Albarán Siguiente");
    c.Botones2 = BotonesLineasCompra();
    return c;
}

}  // namespace

// Built on the first call and then kept for the program's life, so the returned reference stays
// valid. The first text of a row is the name the constructor and ConstruirLotes look the control
// up by; renaming a row here means renaming it there. The second text is the column, the number
// after it is the bar the field belongs to, and the key fields of a bar are numbered in order from
// 1.
const std::vector<CampoFormulario>& TF19::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35),
            C{"Serie", "SER", 1, kCabecera, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM", "COD,NOM,TIP"}}
                .En(0, 100, 50, 45)
                .ConSalida(130)
                .Con(McMayusculas),
            C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Albaran", 3, true}.En(0, 370, 70, 75),
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}.En(0, 530, 80, 45),
            C{"Almacen", "ALM", 1, kCabecera, TeEdit, Entero, 4, "Almacén", 0, false, {45, "NOM", "COD,NOM"}}
                .En(0, 690, 40, 60)
                .ConSalida(150),
            C{"Proveedor", "PRO", 1, kCabecera, TeEdit, Entero, 6, "Proveedor", 0, true, {11, "NOM", "COD,NOM,NOMCOM,NIF"}}
                .En(1, 8, 70, 60)
                .ConSalida(270),
            C{"SuAlbaran", "SALB", 1, kCabecera, TeEdit, Texto, 20, "S/ Albaran"}.En(1, 450, 150, 75),
            C{"AnoPedido", "ANOPED", 1, kCabecera, TeEdit, Entero, 4, "Año Pedido"}.En(2, 8, 45, 75),
            C{"Pedido", "PED", 1, kCabecera, TeEdit, Entero, 8, "Nº Pedido", 0, false,
              {23, "SPED", "ANO,COD,FEC,PRO,NOM_11_PRO,SPED,SOFERT,TOT", false, true, "AnoPedido", "ANO,COD"}}
                .En(2, 150, 70, 70)
                .ConSalida(1),
            C{"SerieFactura", "SERFAC", 1, kCabecera, TeEdit, Texto, 5, "Factura"}.En(2, 450, 50, 75).Con(kSoloMostrar),
            C{"AnoFactura", "ANOFAC", 1, kCabecera, TeEdit, Entero, 4, ""}.En(2, 585, 45, 0).Con(kSoloMostrar),
            C{"Factura", "CODFAC", 1, kCabecera, TeEdit, Entero, 8, ""}.En(2, 640, 70, 0).Con(kSoloMostrar),
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle", "SER", 2, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ProveedorDetalle", "PRO", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            C{"LineaPedido", "LINPED", 2, kDetalle, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"Servida", "CANSER", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"AnoPedidoDetalle", "ANOPED", 2, kDetalle, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"CodigoPedidoDetalle", "CODPED", 2, kDetalle, TeEdit, Entero, 8, ""}.Con(kOculto),
            C{"SiLotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"CantidadPedida", "CANPED", 2, kDetalle, TeEdit, Numero, 0, "Cant.Pedida"}.En(0, 500, 70).Con(kArriba | McDesactivado),
            // The lot row being entered (bar 3), keyed by the note and the lot.
            C{"AnoDetLotes", "ANO", 3, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"SerieDetLote", "SER", 3, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"CodigoDetLote", "COD", 3, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"Lote", "LOTE", 3, kDetalle, TeEdit, Texto, 20, "Nº de Lote", 4, true}
                .EnPunto(0, 0, 150)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
            C{"CantidadLote", "CAN", 3, kDetalle, TeEdit, Numero, 10, "Cantidad", 0, true}
                .EnPunto(158, 0, 80)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
            C{"FechaCaducidad", "FCAD", 3, kDetalle, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fec. Caducidad"}
                .EnPunto(246, 0, 80)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
        };
        // The line and totals rows that come from the shared purchase helpers go after the form's
        // own rows, with kDetalle and kTotales telling each group where to sit.
        for (const C& c : FilasLineaCompra(kDetalle, 40, 140, 578)) t.push_back(c);
        for (const C& c : FilasTotalesCompra(kTotales, "TotalAlbaran", "TOTAL ALBARAN")) t.push_back(c);
        return t;
    }();
    return t;
}

// The order matters here. Construir creates the controls, the lookups then fill the pointers, the
// lots' working table and board follow, and the events are connected last, when what they use
// exists. A method that can run during the build has to allow for empty pointers, as SerieConIVA
// does with SerieAlbaran.
TF19::TF19(QWidget* padre) : TDocumentoCompra(padre, ConfiguracionAlbaranes()) {
    setObjectName(QStringLiteral("F19"));
    setWindowTitle(QStringLiteral("Introducción de Albaranes de compra"));
    resize(1004, std::max(600, AlturaVentana(8, 0) - 28));
    Construir(Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    SerieAlbaran = e("Serie"), SuAlbaran = e("SuAlbaran"), Pedido = e("Pedido"), AnoPedido = e("AnoPedido");
    Almacen = e("Almacen"), Factura = e("Factura"), SerieFactura = e("SerieFactura"), AnoFactura = e("AnoFactura");
    CantidadPedida = e("CantidadPedida"), LineaPedido = e("LineaPedido"), Servida = e("Servida");
    SiLotes = e("SiLotes"), FechaDetalle = e("FechaDetalle"), ProveedorDetalle = e("ProveedorDetalle");
    AnoPedidoDetalle = e("AnoPedidoDetalle"), CodigoPedidoDetalle = e("CodigoPedidoDetalle");
    const RParametrosActual& p = ParametrosActual();
    // Hiding the warehouse does not empty it: the defaults still put AlmacenDefecto in it, and
    // that value goes with the note to the save and the lots.
    if (!p.SiMultialmacen) Almacen->setVisible(false);

    // Holds the lots of the whole note in memory, each row marked with its line number, while the
    // lot bar shows those of one line. GrabarDetalle3AFicheroTemporalGeneral moves rows from the
    // bar to this table and CargarLotesLinea brings them back.
    FicTempGeneral = CrearTablaMemoria(QStringLiteral("FicTemp_P19"), QString::fromLatin1(LotesAlbaran::kEspecificacionTrabajo));
    FicTempGeneral->CrearTabla();
    FicTempGeneral->Open();
    ConstruirLotes();

    // "Cant.Servida" shows the order line's served quantity, not its number:
    // its column's text is the event's, on the right as a quantity.
    for (TColumn& c : Tabla1->Columns())
        if (c.FieldName == QLatin1String("LINPED")) {
            Tabla1->Columnas = QString::number(c.Index) + QStringLiteral(",X");
            c.Alignment = taRightJustify;
        }
    Tabla1->OnEscritura = [this](TColumn& c, QString& v) {
        if (c.FieldName == QLatin1String("LINPED")) v = Tabla1Escritura(v);
    };

    // The value this list returns is LIN, a row number given while filling it and not a note's
    // number. BusquedaAlbaranesExit uses it to find the row and take year, series and number from
    // there.
    BusquedaAlbaranes = new TEntradaConsulta(this);
    BusquedaAlbaranes->setObjectName(QStringLiteral("BusquedaAlbaranes"));
    BusquedaAlbaranes->SetTitulo(QStringLiteral("Albarán"));
    BusquedaAlbaranes->CampoEntrada1 = QStringLiteral("LIN");
    BusquedaAlbaranes->CamposGrid = QStringLiteral(
        "LIN(1),ANO(40/Año),SER(50/Serie),COD(75/Nº Albaran),FEC(80/Fecha),SALB(120/Su Albaran),PRO(220/Proveedor),"
        "TOT(90/Total)");
    BusquedaAlbaranes->setVisible(false);

    // A second in-memory list, emptied and refilled for each article by
    // MostrarPedidosVentaPendientes. NPED is text because it joins year and number, as in
    // 2024.153.
    FicPedidosVtas = CrearTablaMemoria(QStringLiteral("FicPedidosVTA_P19"),
                                       QStringLiteral("I_LIN*,S15_NPED,I_FEC,I_CLI,S50_NOM,R_CANPED,R_CANSER,R_CANPEN"));
    FicPedidosVtas->CrearTabla();
    FicPedidosVtas->Open();
    PedidoVtaPendientes = new TEntradaConsulta(this);
    PedidoVtaPendientes->setObjectName(QStringLiteral("PedidoVtaPendientes"));
    PedidoVtaPendientes->SetTitulo(QStringLiteral("Pedido Ventas Pendientes"));
    PedidoVtaPendientes->CampoEntrada1 = QStringLiteral("LIN");
    PedidoVtaPendientes->CamposGrid = QStringLiteral(
        "LIN(1),NPED(90/Nº Pedido),FEC(80/Fecha),CLI(60/Cliente),NOM(250/Nombre),CANPED(85/Cant.Pedida),"
        "CANSER(85/Cant.Servida),CANPEN(90/Cant.Pendiente)");
    PedidoVtaPendientes->setVisible(false);

    auto* pedido = Controles.Consulta(QStringLiteral("Pedido"));
    pedido->OnPulsaBoton = [this](QObject*) { PedidoPulsaBoton(); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnPreguntasGrabar = [this](QObject*, bool& no) { Barra1PreguntasGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    // Once the note is gone the key is left again from the series, the same call FormActivate
    // makes for a preset series, and Barra1Nuevo then clears what the deleted note left in the
    // lots, the served quantities and the totals.
    Barra1->OnDespuesdeBorrar = [this](QObject*) {
        Barra1->SalidaCampoClave(2, SerieAlbaran);
        Barra1Nuevo();
    };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 12) Barra1Funcion(12);
    };
    // The lots on screen still belong to the line being left, so they are stored under LinAnterior
    // before the bar is emptied. Emptying first would lose what was typed. LinAnterior takes the
    // new line's number afterwards.
    Barra2->OnNuevo = [this](QObject*) {
        if (ParametrosActual().SiTrazabilidad) {
            if (LinAnterior != 0) GrabarDetalle3AFicheroTemporalGeneral(LinAnterior);
            PonerLotesBarra({});
            LinAnterior = Linea->Valor().toInt();
            HabilitarLotes();
        }
        CalcularTotales();
    };
    // LinAnterior goes to 0 so that the next change of line does not store the bar's rows again
    // under the number of the deleted line.
    Barra2->OnBorrar = [this](QObject*) {
        if (const int n = Linea->Valor().toInt(); n != 0) LotesAlbaran::BorrarLotesLinea(*FicTempGeneral, n);
        LinAnterior = 0;
        PonerLotesBarra({});
        CalcularTotales();
    };
    // CantidadAnterior keeps the quantity as the line was read; ComprobarCantidadPedida puts it
    // back when a larger one is refused.
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        CargarLotesLinea(Linea->Valor().toInt());
        CantidadAnterior = Cantidad->Valor().toDouble();
    };
    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    SerieAlbaran->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    SuAlbaran->OnSalidaconCambio = [this](QObject*) { SuAlbaranSalidaconCambio(); };
    // An order is identified by year and number together, so a number chosen under another year no
    // longer means the same order and is cleared.
    AnoPedido->OnSalidaconCambio = [this](QObject*) { Pedido->SetValor(0); };
    Pedido->OnSalidaconCambio = [this](QObject*) { PedidoSalidaconCambio(); };
    // A refused quantity has already been replaced by the earlier one and has the focus again, so
    // the line and the totals are left as they were.
    Cantidad->OnSalidaconCambio = [this](QObject*) {
        if (!ComprobarCantidadPedida()) return;
        CalcularLinea();
        CalcularTotales();
    };
    Cantidad->OnExit = [this](QObject*) {
        // A line with lots and none typed yet goes on to its first lot.
        if (ParametrosActual().SiTrazabilidad && SiLotes->Text().trimmed() == QLatin1String("*") && LotesBarra().empty())
            QTimer::singleShot(0, Lote, [this] { Lote->Foco(); });
    };
    // The handler already installed is captured before being replaced and runs first, so its work
    // on the article is kept. LinAnterior is then set to the line on screen, which makes the lots
    // typed next be stored under it.
    ProductoAux->OnExit = [this, previo = ProductoAux->OnExit](QObject* s) {
        if (previo) previo(s);
        LinAnterior = Linea->Valor().toInt();
    };
}

TF19::~TF19() = default;

// ---------------------------------------------------------------- lots

void TF19::ConstruirLotes() {
    // The lot controls are created even when traceability is off and the board is just hidden, so
    // the pointers stay valid for methods such as PonerLotesBarra, which are called without asking
    // for that setting.
    const RParametrosActual& p = ParametrosActual();
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    AnoDetLotes = e("AnoDetLotes"), SerieDetLote = e("SerieDetLote"), CodigoDetLote = e("CodigoDetLote");
    Lote = e("Lote"), CantidadLote = e("CantidadLote"), FechaCaducidad = e("FechaCaducidad");
    // The workstation's lot rows of one line, with the fields of data file 418.
    const LotesAlbaran::TableroLotes t = LotesAlbaran::CrearTableroLotes(
        Cuaderno->widget(kDetalle), Barra1, Controles.Grupo(QStringLiteral("TableroEntradaLote")),
        {AnoDetLotes, SerieDetLote, CodigoDetLote, Lote}, CantidadLote, FechaCaducidad, {}, "Fecha Caducidad");
    TableroLotes = t.Tablero, TableroEntradaLote = Controles.Grupo(QStringLiteral("TableroEntradaLote"));
    Barra3 = t.Barra3, Tabla2 = t.Tabla2;
    TEntrada* ultimo = t.Ultimo;
    // Leaving the last control of the lot row is what ends its entry: CompletarLote decides there
    // whether to go back to the lot or on to the price.
    ultimo->OnExit = [this](QObject*) { CompletarLote(); };
    Lote->OnSalidaconCambio = [this](QObject*) { LoteSalidaconCambio(); };
    Barra3->OnNuevo = [this](QObject*) { HabilitarLotes(); };
    TableroLotes->setVisible(p.SiTrazabilidad);
    if (p.SiTrazabilidad) PonerBajoLineas(TableroLotes);
}

// The note's key plus its warehouse and date, read from the screen at the moment of the call.
// PonerLotesBarra passes it along with the rows, so the key fields must already hold the right
// note.
LotesAlbaran::Albaran TF19::NotaLotes() const {
    return {Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt(), Almacen->Valor().toInt(),
            Fecha->Valor().toInt()};
}

LotesAlbaran::LotesLinea TF19::LotesBarra() const { return LotesAlbaran::LotesDeLaBarra(*Barra1); }

void TF19::PonerLotesBarra(const LotesAlbaran::LotesLinea& Lotes) {
    LotesAlbaran::PonerEnLaBarra(*Barra1, Tabla2, NotaLotes(), Lotes);
}

// To be called again whenever SiLotes or the line on screen changes, because the state of the lot
// entry is worked out from SiLotes at the time of the call.
void TF19::HabilitarLotes() {
    LotesAlbaran::HabilitarEntrada(SiLotes, TableroEntradaLote, Barra3, Tabla2);
}

void TF19::GrabarDetalle3AFicheroTemporalGeneral(int Lin) {
    if (Lin == 0 || !ParametrosActual().SiTrazabilidad) return;
    LotesAlbaran::GuardarLotesLinea(*FicTempGeneral, Lin, Producto->Valor().toInt(), LotesBarra());
}

void TF19::CargarLotesLinea(int Lin) {
    if (!ParametrosActual().SiTrazabilidad) return;
    if (LinAnterior != 0) GrabarDetalle3AFicheroTemporalGeneral(LinAnterior);
    PonerLotesBarra(LotesAlbaran::LotesDeLinea(*FicTempGeneral, Lin));
    Barra3->NuevoDetalle(false);
    LinAnterior = Lin;
    HabilitarLotes();
}

// Fills in what can be worked out from the lot number. It completes an expiry date and a quantity
// that are still zero and leaves typed ones alone.
void TF19::LoteSalidaconCambio() {
    const QString lote = Lote->Text().trimmed();
    if (lote.isEmpty()) return;
    if (FechaCaducidad->Valor().toInt() == 0) {
        TExistenciasLOTE lotes;
        if (ExistenciasLote(Producto->Valor().toInt(), Fecha->Valor().toInt(), 0, lotes, lote))
            for (const auto& l : lotes)
                if (l.FCAD != 0) {
                    // The first stock row of this lot that has an expiry date decides; rows
                    // without one are passed over, and if none has it the field stays empty.
                    FechaCaducidad->SetValor(l.FCAD);
                    break;
                }
    }
    // Offers what the line still lacks. With a quantity of 10 and other lots of 4 and 3.5 the
    // proposal is 2.5. Rows of the same lot are taken out of the sum first, so that a lot typed
    // again does not count against itself.
    if (CantidadLote->Valor().toDouble() == 0) {
        LotesAlbaran::LotesLinea otros = LotesBarra();
        std::erase_if(otros, [&](const LotesAlbaran::LoteLinea& l) { return l.Lote.trimmed() == lote; });
        CantidadLote->SetValor(Redondear(3, Cantidad->Valor().toDouble() - LotesAlbaran::SumaLotes(otros)));
    }
}

// An entry without a lot number is not accepted as finished: the focus returns to the lot.
// Otherwise the check waits for the event loop, since the sum is right only after the bar has
// stored the row.
void TF19::CompletarLote() {
    if (Lote->Text().trimmed().isEmpty()) {
        Lote->setFocus();
        return;
    }
    // The bar stores the row as the field is left; once the line's lots add
    // up to its quantity the price comes next.
    QTimer::singleShot(0, this, [this] {
        // The difference is rounded to three decimals before comparing with zero, because sums of
        // doubles are rarely exact: 0.1 + 0.2 - 0.3 is not 0 but a tiny remainder, and the focus
        // would never move on.
        if (Redondear(3, LotesAlbaran::SumaLotes(LotesBarra()) - Cantidad->Valor().toDouble()) == 0) PrecioBruto->setFocus();
    });
}

// Marks the line with an asterisk when the article works with lots. Barra1PreguntasGrabar looks
// for that same mark in the stored lines to decide which need their lots checked, and the exit
// from Cantidad uses it to go to the first lot.
void TF19::ArticuloCargado(const ArticuloCompra& a) {
    const RParametrosActual& p = ParametrosActual();
    if (p.SiTrazabilidad) {
        SiLotes->SetValor(a.Lotes ? QStringLiteral("*") : QString());
        HabilitarLotes();
    }
    if (p.VisualizarPedPendienteEnCompras) MostrarPedidosVentaPendientes(Producto->Valor().toInt());
}

void TF19::MostrarPedidosVentaPendientes(int Articulo) {
    if (Articulo == 0) return;
    // The table is reused between articles, so the rows of the previous one are removed before the
    // query; LIN then starts again from 1.
    FicPedidosVtas->Vaciar();
    // The article is a number; the other two conditions are fixed texts.
    const QString condiciones = QStringList{QStringLiteral("ART=") + QString::number(Articulo),
                                            QStringLiteral("(ALB='' OR ALB IS NULL)"), QStringLiteral("EST_42_ANO_COD<3")}
                                    .join(QChar(0xFF));
    int n = 0;
    try {
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            43, QStringLiteral("ANO,COD"), QStringLiteral("ANO,COD,FEC,CLI,NOM_42_ANO_COD,CANSER,CAN"), condiciones);
        if (q)
            for (; !q->Eof(); q->Next()) {
                const double can = RealDe(q->Valor(QStringLiteral("CAN")));
                const double servida = RealDe(q->Valor(QStringLiteral("CANSER")));
                FicPedidosVtas->Append();
                FicPedidosVtas->SetValor("LIN", ++n);
                FicPedidosVtas->SetValor("NPED", QString::number(EnteroDe(q->Valor(QStringLiteral("ANO")))) +
                                                     QLatin1Char('.') +
                                                     QString::number(EnteroDe(q->Valor(QStringLiteral("COD")))));
                FicPedidosVtas->SetValor("FEC", EnteroDe(q->Valor(QStringLiteral("FEC"))));
                FicPedidosVtas->SetValor("CLI", EnteroDe(q->Valor(QStringLiteral("CLI"))));
                FicPedidosVtas->SetValor("NOM", TextoDe(q->Valor(QStringLiteral("NOM_42_ANO_COD"))).left(50));
                FicPedidosVtas->SetValor("CANPED", can);
                FicPedidosVtas->SetValor("CANSER", servida);
                // What is still to be served on the sales order line: 12 ordered and 7.5 served
                // leave 4.5. The rounding removes the remainder a subtraction of doubles can
                // leave.
                FicPedidosVtas->SetValor("CANPEN", Redondear(3, can - servida));
                FicPedidosVtas->Post();
            }
    } catch (const db::ErrorBD& e) {
        // The list is an aid to the buyer, so a database error ends in a message and the purchase
        // line goes on without it.
        ui::Avisos().Aviso(QStringLiteral("No se han podido leer los pedidos de venta pendientes"), e.Mensaje());
        return;
    }
    if (n == 0) return;
    // Shown for information: choosing a row changes nothing on the line.
    PedidoVtaPendientes->FicheroDataSet = FicPedidosVtas.get();
    PedidoVtaPendientes->SetValor(0);
    PedidoVtaPendientes->ClickenBoton();
    // The table belongs to the form and is lent to the list just while it is open; the list does
    // not keep the pointer afterwards.
    PedidoVtaPendientes->FicheroDataSet = nullptr;
}

// ---------------------------------------------------------------- header

void TF19::FormActivate() {
    // The key is filled from left to right, year first and then the preset series, each followed
    // by SalidaCampoClave with its position. The bar is thus told of each part as if it had been
    // typed.
    const RParametrosActual& p = ParametrosActual();
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    SerieAlbaran->setFocus();
    if (!p.SerieAlbaranesProveedores.trimmed().isEmpty()) {
        SerieAlbaran->SetValor(p.SerieAlbaranesProveedores.trimmed());
        Barra1->SalidaCampoClave(2, SerieAlbaran);
    }
    // Barra1Funcion tests the same two models before printing. A model added in one place has to
    // be added in the other, or the icon and the function will disagree.
    if (p.ModeloImpreso != 12 && p.ModeloImpreso != 16) Barra1->DesactivarIcono(5);
    Almacen->SetValor(p.AlmacenDefecto);
    LinAnterior = 0;
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (const char* n : {"Producto", "Proveedor"}) Controles.Consulta(QString::fromLatin1(n))->NoInicializar = true;
}

// Called with true for a new document and without it after a read, where Barra1->Insertar decides
// whether the defaults apply.
void TF19::ValoresIniciales(bool Nuevo) {
    const int ano = Ano->Valor().toInt();
    // A stored document is the one the bar read: a number another workstation
    // stores after that read is still a new document on this screen, and its
    // save asks for another number.
    if (!Nuevo && !Barra1->Insertar) return;
    // Today's date is offered just for a note of the current year. For another year the date is
    // left empty, as today would not belong to that year, and AnoSalidaconCambio can send the
    // focus to it.
    Fecha->SetValor(ano == QDate::currentDate().year() ? HoyNumero() : 0);
    AnoPedido->SetValor(QDate::currentDate().year());
    Almacen->SetValor(ParametrosActual().AlmacenDefecto);
}

// Leaves no trace of the note shown before: served quantities, lots on screen, lots in memory and
// totals are all cleared. The bar is emptied directly, without storing its rows first, because
// they belong to the note being left.
void TF19::Barra1Nuevo() {
    ValoresIniciales(true);
    CantServida.clear();
    // Returns the order search to the unserved orders of whichever supplier. PedidoPulsaBoton
    // narrows it again when the search is opened with a supplier on screen.
    Controles.Consulta(QStringLiteral("Pedido"))->SQLGrid = QStringLiteral("(ALB='' OR ALB IS NULL)");
    Almacen->SetValor(ParametrosActual().AlmacenDefecto);
    PonerLotesBarra({});
    FicTempGeneral->Vaciar();
    LinAnterior = Linea->Valor().toInt();
    Totales = {};
}

// Rebuilds what the screen needs besides the stored fields: the served quantities when the note
// comes from an order, the lots of its lines and the totals.
void TF19::Barra1DespuesdeLeer() {
    ValoresIniciales();
    CantServida.clear();
    if (Pedido->Valor().toInt() != 0) CargarServidoPedido();
    // Emptied before the new rows arrive, since line numbers repeat from note to note and leftover
    // lots would appear under lines of this one.
    FicTempGeneral->Vaciar();
    if (ParametrosActual().SiTrazabilidad) {
        // The lots of the whole note are read in one query. From here on, changing line works with
        // the copy in memory and does not go back to the database.
        const TablaFichero t = AbrirTablaFichero(112);
        const auto filas = t.Filas(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND %7 = ? AND %8 = ? ORDER BY %1, %2")
                                       .arg(t.Col("LIN"), t.Col("LOTE"), t.Col("CAN"), t.Col("FCAD"), t.Nombre,
                                            t.Col("ANO"), t.Col("SER"), t.Col("COD")),
                                   {Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt()});
        for (const QVariantList& f : filas) {
            FicTempGeneral->Append();
            FicTempGeneral->SetValor("LIN", EnteroDe(f.value(0)));
            FicTempGeneral->SetValor("LOTE", TextoDe(f.value(1)));
            FicTempGeneral->SetValor("CAN", RealDe(f.value(2)));
            FicTempGeneral->SetValor("FCAD", EnteroDe(f.value(3)));
            FicTempGeneral->Post();
        }
    }
    // Without this 0, the next CargarLotesLinea would store the empty bar under the old line
    // number and could wipe lots that have just been read.
    LinAnterior = 0;
    PonerLotesBarra({});
    CalcularTotales();
}

// A blank or unknown series counts as one with IVA; the answer is false just for a stored series
// whose IVA field is not an asterisk. TextoLeido looks at the record LeerRegistro1 has just read,
// so the two calls go together.
bool TF19::SerieConIVA() const {
    const QString serie = SerieAlbaran ? SerieAlbaran->Text().trimmed() : QString();
    if (serie.isEmpty() || !LeerRegistro1(15, serie)) return true;
    return TextoLeido(15, "IVA") == QLatin1String("*");
}

// With a preset series the user does not stop at it: it is filled in and the key is left at once.
// For a year other than the current one the focus goes to the date, which the defaults leave
// empty.
void TF19::AnoSalidaconCambio() {
    const QString serie = ParametrosActual().SerieAlbaranesProveedores.trimmed();
    if (serie.isEmpty()) {
        SerieAlbaran->setFocus();
        return;
    }
    SerieAlbaran->SetValor(serie);
    Barra1->SalidaCampoClave(2, SerieAlbaran);
    if (Ano->Valor().toInt() != QDate::currentDate().year()) Fecha->setFocus();
}

// Asks just when the series exists and its type is not 1. A blank or unknown one passes without a
// question here. Answering no empties the field and returns to it.
void TF19::SerieSalidaconCambio() {
    const QString serie = SerieAlbaran->Text().trimmed();
    if (serie.isEmpty() || !LeerRegistro1(15, serie) || EnteroLeido(15, "TIP") == 1) return;
    if (!ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Albaranes"), QStringLiteral("¿Desea Continuar?"),
                                false)) {
        SerieAlbaran->SetValor(QString());
        SerieAlbaran->setFocus();
    }
}

// The columns, the three markers of the question and the controls follow the same order: year,
// series, number. Changing one list alone would show or load the wrong note.
void TF19::SuAlbaranSalidaconCambio() {
    IrAReferenciaRepetida("SALB", SuAlbaran->Text().trimmed(), {"ANO", "SER", "COD"},
                          QStringLiteral("Hay un albaran con el mismo S/Albaran"),
                          QStringLiteral("¿Desea acceder al albarán %1/%2/%3?"), {Ano, SerieAlbaran, Codigo});
}

// ---------------------------------------------------------------- the order

void TF19::PedidoPulsaBoton() {
    // Set each time the button is pressed, so that the list follows the supplier on screen at that
    // moment. With supplier 0 the orders of every supplier are offered.
    QString c = QStringLiteral("(ALB='' OR ALB IS NULL)");
    // The supplier's number is an integer of the screen.
    if (const int pro = Proveedor->Valor().toInt(); pro != 0) c += QStringLiteral(" AND (PRO=%1)").arg(pro);
    Controles.Consulta(QStringLiteral("Pedido"))->SQLGrid = c;
}

// The checks go from the order itself to its fit with the note: it must exist, must not be marked
// as served, and a different supplier needs the user's consent. The later checks use the record
// left by LeerRegistro2, so another read of data file 23 must not come between them.
void TF19::PedidoSalidaconCambio() {
    const int ped = Pedido->Valor().toInt();
    if (ped == 0) return;
    const int ano = AnoPedido->Valor().toInt();
    if (!LeerRegistro2(23, ano, ped)) {
        ui::Avisos().Aviso(QStringLiteral("Pedido inexistente"), QString());
        Pedido->SetValor(0);
        Pedido->setFocus();
        return;
    }
    if (TextoLeido(23, "ALB") == QLatin1String("*")) {
        ui::Avisos().Aviso(QStringLiteral("El pedido está servido"), QString());
        Pedido->SetValor(0);
        Pedido->setFocus();
        return;
    }
    const int pro = Proveedor->Valor().toInt();
    if (pro != 0 && pro != EnteroLeido(23, "PRO") &&
        !ui::Avisos().Confirmar(QStringLiteral("el Pedido Seleccionado no pertener al proveedor Indicado"),
                                QStringLiteral("¿Confirma importar el pedido (se cambiara el proveedor)?"), false))
        return;
    ImportarPedido();
}

// Replaces the note's lines with what remains to be served of the order. It returns without
// touching the screen if there are no lines in memory or the order cannot be read. The read is
// repeated here because the supplier is then taken from that record.
void TF19::ImportarPedido() {
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return;
    const int anoPed = AnoPedido->Valor().toInt(), ped = Pedido->Valor().toInt();
    if (!LeerRegistro2(23, anoPed, ped)) return;
    // Every line on screen goes, and the lots with them.
    d->SetFiltrado(false);
    // The filter is lifted first so that lines it was hiding are emptied too.
    d->Vaciar();
    FicTempGeneral->Vaciar();
    PonerLotesBarra({});
    LinAnterior = 0;
    Proveedor->PonerValorControl(EnteroLeido(23, "PRO"));
    const TablaFichero t = AbrirTablaFichero(24);
    const TablaFichero articulos = AbrirTablaFichero(9);
    // The position in this list is the index used with f.value further down: LIN is 0, CAN 3,
    // CANSER 4, DESEXT 11. SILOTE is added after them as 12, so inserting a column here moves
    // those that follow it.
    const QStringList campos{"LIN", "ART", "DES", "CAN", "CANSER", "PREBRU", "PRENET", "TOT", "NUMCLA", "IVA", "DTO1", "DESEXT"};
    QStringList cols;
    for (const QString& c : campos) cols << QStringLiteral("l.") + t.Col(c);
    cols << QStringLiteral("a.") + articulos.Col("SILOTE");
    // The left join keeps order lines whose article is not in data file 9; their SILOTE comes
    // empty and they count as lines without lots. Lines of the order already marked in ALB are
    // left out.
    const auto filas = t.Filas(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                   t.Nombre + QStringLiteral(" l LEFT JOIN ") + articulos.Nombre + QStringLiteral(" a ON a.") +
                                   articulos.Col("COD") + QStringLiteral(" = l.") + t.Col("ART") + QStringLiteral(" WHERE l.") +
                                   t.Col("ANO") + QStringLiteral(" = ? AND l.") + t.Col("COD") + QStringLiteral(" = ? AND (l.") +
                                   t.Col("ALB") + QStringLiteral(" = '' OR l.") + t.Col("ALB") +
                                   QStringLiteral(" IS NULL) ORDER BY l.") + t.Col("LIN"),
                               {anoPed, ped});
    // The served quantities before the lines are drawn.
    CargarServidoPedido();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = SerieAlbaran->Text().trimmed();
    int n = 0;
    for (const QVariantList& f : filas) {
        const double pedida = RealDe(f.value(3)), servida = RealDe(f.value(4));
        LineaCompra l;
        // With 10 ordered, 4 served, a gross price of 2.50 and a net one of 2.25, the line takes 6
        // units, a gross amount of 15, a net amount of 13.50 and a discount of 1.50. The discount
        // is obtained as a difference, so it agrees with the stored net price and not with a fresh
        // calculation from the percentage.
        l.Cantidad = Redondear(4, pedida - servida);
        l.PrecioBruto = RealDe(f.value(5));
        l.Descuento = RealDe(f.value(10));
        l.PrecioNeto = RealDe(f.value(6));
        l.ImporteBruto = Redondear(3, l.PrecioBruto * l.Cantidad);
        const double neto = Redondear(3, l.PrecioNeto * l.Cantidad);
        l.ImporteDescuento = Redondear(3, l.ImporteBruto - neto);
        l.Total = RedondearImporte(neto);
        d->Append();
        const std::pair<const char*, QVariant> valores[] = {
            {"ANO", ano},           {"SER", ser},
            {"COD", cod},           {"LIN", ++n},
            {"ART", EnteroDe(f.value(1))},  {"NUMCLA", TextoDe(f.value(8))},
            {"DES", TextoDe(f.value(2)).left(40)}, {"DESEXT", f.value(11).toString()},
            {"CANPED", pedida},     {"CAN", l.Cantidad},
            {"CANSER", servida},    {"PREBRU", l.PrecioBruto},
            {"PRENET", l.PrecioNeto}, {"DTO1", l.Descuento},
            {"IMPBRU", l.ImporteBruto}, {"IMPDTO", l.ImporteDescuento},
            {"TOT", l.Total},       {"LINPED", EnteroDe(f.value(0))},
            {"IVA", EnteroDe(f.value(9))}, {"SILOTE", TextoDe(f.value(12))},
            {"ANOPED", anoPed},     {"CODPED", ped},
            {"FEC", Fecha->Valor()}, {"PRO", Proveedor->Valor()}};
        for (const auto& [campo, valor] : valores) d->SetValor(campo, valor);
        d->Post();
    }
    // The lines were added straight to the memory table, so the grid and the totals have to be
    // brought up to date before a new line is opened.
    Tabla1->Refrescar();
    CalcularTotales();
    Barra2->NuevoDetalle(true);
}

// Reads the served quantity of each order line into CantServida, which the grid column and
// ComprobarCantidadPedida consult without querying again. It depends on AnoPedido and Pedido
// already holding the order.
void TF19::CargarServidoPedido() {
    CantServida.clear();
    const TablaFichero t = AbrirTablaFichero(24);
    const auto filas = t.Filas(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? ORDER BY %1")
                                   .arg(t.Col("LIN"), t.Col("CANSER"), t.Nombre, t.Col("ANO"), t.Col("COD")),
                               {AnoPedido->Valor().toInt(), Pedido->Valor().toInt()});
    for (const QVariantList& f : filas) CantServida.push_back({EnteroDe(f.value(0)), RealDe(f.value(1))});
    // Lines drawn before are drawn again with them.
    Tabla1->viewport()->update();
}

QString TF19::Tabla1Escritura(const QVariant& LineaPed) const {
    const int lin = LineaPed.toInt();
    QString texto;
    if (lin == 0) return texto;
    for (const TServida& s : CantServida)
        if (s.Linea == lin) texto = FormatoGeneral(Redondear(4, s.Cantidad), 10, QLatin1Char(','));
    return texto;
}

// Returns true when the quantity may stay, which includes a note without an order. On a refusal it
// warns, restores the earlier quantity and returns the focus to the field.
bool TF19::ComprobarCantidadPedida() {
    const int ped = Pedido->Valor().toInt();
    if (ped == 0) return true;
    const int linPed = LineaPedido->Valor().toInt();
    double servida = 0;
    for (const TServida& s : CantServida)
        if (s.Linea == linPed) servida = s.Cantidad;
    double guardada = 0;
    if (linPed != 0) {
        const TablaFichero t = AbrirTablaFichero(26);
        const auto filas = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? AND %6 = ? AND %7 = ? AND %8 = ?")
                                       .arg(t.Col("CAN"), t.Nombre, t.Col("ANOPED"), t.Col("CODPED"), t.Col("LINPED"),
                                            t.Col("ANO"), t.Col("SER"), t.Col("COD")),
                                   {AnoPedido->Valor().toInt(), ped, linPed, Ano->Valor().toInt(),
                                    SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt()});
        // Added up, since more than one line of the note may point to the same order line. Before
        // the note is first saved there are no rows and the sum is 0.
        for (const QVariantList& f : filas) guardada += RealDe(f.value(0));
    }
    const double cantidad = Cantidad->Valor().toDouble(), pedida = CantidadPedida->Valor().toDouble();
    // What this note already stored is taken off the served quantity so as not to count twice.
    // With 10 ordered and 6 served, 4 of them by this note, 8 is accepted (8 + 6 - 4 - 10 = 0) and
    // 9 is refused (1). Rounding to four decimals keeps a tiny remainder from refusing an exact
    // quantity.
    const bool excede = Redondear(4, cantidad + servida - guardada - pedida) > 0;
    if (!excede) return true;
    ui::Avisos().Aviso(QStringLiteral("La cantidad no puede superar la cantidad pedida"), QString());
    Cantidad->SetValor(CantidadAnterior);
    Cantidad->setFocus();
    return false;
}

// ---------------------------------------------------------------- saving and deleting

bool TF19::Vetado(bool Avisar) {
    // True means the note may not be changed, because it is invoiced or its month is locked. It
    // looks at the invoice on screen, so the callers first copy the stored one there. With Avisar
    // false it gives the answer without the invoice message, as printing needs.
    if (Factura->Valor().toInt() != 0) {
        if (Avisar) ui::Avisos().Aviso(QStringLiteral("No se puede modificar un albarán facturado"), QString());
        return true;
    }
    return ComprobarMesBloqueado(kBloqueoAlbaranesCompra, Fecha->Valor().toInt(), Avisar ? 1 : 0);
}

// The last checks before the save's transaction; setting NoGrabar stops it. They go from the veto
// to the totals and then the lots, and the note's earlier state is read at the end, when nothing
// has been written yet.
void TF19::Barra1PreguntasGrabar(bool& NoGrabar) {
    // The defaults put the current year in AnoPedido even when there is no order. A year without a
    // number points to nothing, so it is not stored.
    if (AnoPedido->Valor().toInt() != 0 && Pedido->Valor().toInt() == 0) AnoPedido->SetValor(0);
    // An invoiced note keeps what its invoice took: only the stored one counts.
    if (LeerRegistro3(25, Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt()) &&
        EnteroLeido(25, "CODFAC") != 0)
        Factura->SetValor(EnteroLeido(25, "CODFAC"));
    if (Vetado(true)) {
        NoGrabar = true;
        return;
    }
    // Calculated again so that the check looks at the lines as they are now and not at the totals
    // of an earlier event.
    CalcularTotales();
    if (!Totales.Correcto()) {
        ui::Avisos().Aviso(Totales.Mensaje, QString());
        NoGrabar = true;
        return;
    }
    if (ParametrosActual().SiTrazabilidad) {
        // The lots of the line on screen may still be just in the bar. They are stored first
        // because the check reads the memory table.
        if (LinAnterior != 0) GrabarDetalle3AFicheroTemporalGeneral(LinAnterior);
        std::vector<LotesAlbaran::LineaConLotes> conLotes;
        if (db::TTablaMemoria* l = LineasMemoria()) {
            // A cursor of its own, with its own filter and order, goes through the lines without
            // moving the grid or the line being edited. The filter is off so that hidden lines are
            // checked as well.
            auto c = l->ClonarCursor();
            c->SetFiltrado(false);
            c->SetCamposIndice(QStringLiteral("LIN"));
            for (c->First(); !c->Eof(); c->Next())
                if (TextoDe(c->Valor(QStringLiteral("SILOTE"))) == QLatin1String("*"))
                    conLotes.push_back({EnteroDe(c->Valor(QStringLiteral("LIN"))), RealDe(c->Valor(QStringLiteral("CAN"))),
                                        TextoDe(c->Valor(QStringLiteral("DES")))});
        }
        if (!LotesAlbaran::ComprobarCantidadLotes(conLotes, *FicTempGeneral)) {
            NoGrabar = true;
            return;
        }
    }
    // What the note pointed to before this save.
    anterior_ = LeerAlbaranCompraAnterior(Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt());
}

void TF19::Barra1OtrosProcesos() {
    // Inside the save's transaction.
    const DatosAlbaranCompra nota{Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt(),
                                  Fecha->Valor().toInt(), Proveedor->Valor().toInt(), Almacen->Valor().toInt(),
                                  AnoPedido->Valor().toInt(), Pedido->Valor().toInt()};
    // anterior_ was read in Barra1PreguntasGrabar, before the header and lines were written; read
    // here it would already show the new state. Without traceability a null table is passed in
    // place of the lots.
    ProcesosGrabarAlbaranCompra(nota, ParametrosActual().SiTrazabilidad ? FicTempGeneral.get() : nullptr, anterior_);
    // Printing waits for the commit, so a printing failure cannot undo the save and no unsaved
    // note is printed. The key is captured by value because the screen may show another note by
    // then.
    if (Listado)
        TrasConfirmar(QStringLiteral("El albarán se ha grabado, pero no se ha podido imprimir"),
                      [this, nota] { ImprimirAlbaran(nota.Ano, nota.Serie, nota.Codigo); });
}

void TF19::Barra1Borrar() {
    // Inside the delete's transaction, the header and lines gone.
    ProcesosBorrarAlbaranCompra(Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt(), anterior_);
}

// Returns true just when the delete is committed. A note that is not stored, a no to the question,
// a veto, a refusal by the bar or an error all give false with the data unchanged.
bool TF19::BorrarAlbaran() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = SerieAlbaran->Text().trimmed();
    if (!LeerRegistro3(25, ano, ser, cod)) return false;
    if (!ui::Avisos().Confirmar(QStringLiteral("¿Está seguro que desea borrar el registro?"), QString(), false)) return false;
    // The stored invoice number is used, not the one on screen, since the note may have been
    // invoiced from another workstation after it was read here.
    Factura->SetValor(EnteroLeido(25, "CODFAC"));
    if (Vetado(true)) return false;
    anterior_ = LeerAlbaranCompraAnterior(ano, ser, cod);
    // One transaction: the last purchases leave the note out while its lines
    // are still there, then the bar deletes it and the orders and lots follow.
    const TablaFichero t = AbrirTablaFichero(25);
    db::UnidadTrabajo unidad;
    unidad.SetHecho(QStringLiteral("El registro se ha borrado, pero "));
    unidad.Unir(t.Conexion);
    try {
        ActualizarUltimasCompras(ano, ser, cod, true);
        // The bar's delete raises OnBorrar, which runs Barra1Borrar inside this same transaction.
        // If the bar refuses, the last purchases already updated are undone with it.
        if (!Barra1->BorradoMaestro(false)) {
            unidad.Deshacer();
            return false;
        }
        unidad.Confirmar();
    } catch (const std::exception& e) {
        // Undone before the message appears, so the transaction does not stay open while the user
        // reads it.
        unidad.Deshacer();
        ui::Avisos().Aviso(QStringLiteral("No se ha podido borrar el registro"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- functions

void TF19::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 2: BorrarAlbaran(); break;
    case 5: {
        const int modelo = ParametrosActual().ModeloImpreso;
        if (modelo != 12 && modelo != 16) return;
        // Printing normally saves first, so that the paper matches the screen. A stored note that
        // is invoiced or in a locked month could not pass that save, so it is printed directly as
        // it is stored.
        const bool guardado =
            LeerRegistro3(25, Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt());
        if (guardado && !Barra1->Insertar) {
            if (EnteroLeido(25, "CODFAC") != 0) Factura->SetValor(EnteroLeido(25, "CODFAC"));
            if (Vetado(false)) {
                ImprimirAlbaran(Ano->Valor().toInt(), SerieAlbaran->Text().trimmed(), Codigo->Valor().toInt());
                return;
            }
        }
        // Barra1OtrosProcesos reads this mark during Grabacion and arranges the printing. It is
        // taken off right after, so that a later ordinary save does not print.
        Listado = true;
        Barra1->Grabacion();
        Listado = false;
    } break;
    case 6:
        if (!SeguirSinGrabar()) return;
        BusquedaAlbaranesPulsaBoton();
        // Starts from 0 so that closing the list without choosing leaves 0, which
        // BusquedaAlbaranesExit takes as no choice.
        BusquedaAlbaranes->SetValor(0);
        BusquedaAlbaranes->ClickenBoton();
        BusquedaAlbaranesExit();
        break;
    case 9:
    case 11:
        // If the neighbour is found, ValoresIniciales runs without forcing: a stored note keeps
        // its values and the defaults apply just when the bar is inserting.
        if (LeerDocumentoVecino(Funcion == 11)) ValoresIniciales();
        break;
    case 12: ConsultarArticuloLinea(); break;
    default: break;
    }
}

// Builds the list afresh on each search, so notes saved since the last one appear. It covers the
// year and series on screen, not the whole file.
void TF19::BusquedaAlbaranesPulsaBoton() {
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P19"),
                                    QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S40_PRO,S20_SALB,R_TOT"));
    FicBusqueda->CrearTabla();
    FicBusqueda->Open();
    const TablaFichero t = AbrirTablaFichero(25);
    const TablaFichero p = AbrirTablaFichero(11);
    // The first arg call fills the markers %1 to %9 and the second the two left, %10 and %11. The
    // left join keeps notes whose supplier is not found, with an empty name.
    const auto filas = t.Filas(QStringLiteral("SELECT c.%1, c.%2, c.%3, c.%4, c.%5, p.%6, c.%7 FROM %8 c LEFT JOIN %9 p ON p.%10 = c.%11 "
                                              "WHERE c.%1 = ? AND c.%2 = ? ORDER BY c.%1, c.%2, c.%3")
                                   .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("FEC"), t.Col("SALB"), p.Col("NOM"),
                                        t.Col("TOT"), t.Nombre, p.Nombre)
                                   .arg(p.Col("COD"), t.Col("PRO")),
                               {Ano->Valor().toInt(), SerieAlbaran->Text().trimmed()});
    int n = 0;
    for (const QVariantList& f : filas) {
        FicBusqueda->Append();
        FicBusqueda->SetValor("LIN", ++n);
        FicBusqueda->SetValor("ANO", EnteroDe(f.value(0)));
        FicBusqueda->SetValor("SER", TextoDe(f.value(1)));
        FicBusqueda->SetValor("COD", EnteroDe(f.value(2)));
        FicBusqueda->SetValor("FEC", EnteroDe(f.value(3)));
        FicBusqueda->SetValor("SALB", TextoDe(f.value(4)));
        FicBusqueda->SetValor("PRO", TextoDe(f.value(5)));
        FicBusqueda->SetValor("TOT", RealDe(f.value(6)));
        FicBusqueda->Post();
    }
    BusquedaAlbaranes->FicheroDataSet = FicBusqueda.get();
}

// Loads the chosen note. Year, series and number are all in place before SalidaCampoClave(3) tells
// the bar the key is complete; leaving it earlier would work with a mixture of two keys.
void TF19::BusquedaAlbaranesExit() {
    if (!FicBusqueda) return;
    const int elegido = BusquedaAlbaranes->Valor().toInt();
    if (elegido != 0 && FicBusqueda->Locate({QStringLiteral("LIN")}, {elegido})) {
        Ano->SetValor(EnteroDe(FicBusqueda->Valor("ANO")));
        SerieAlbaran->SetValor(TextoDe(FicBusqueda->Valor("SER")));
        Codigo->SetValor(EnteroDe(FicBusqueda->Valor("COD")));
        Barra1->SalidaCampoClave(3, Codigo);
    }
    // The list lets go of the table before it is destroyed; in the opposite order it would hold a
    // pointer to freed memory.
    BusquedaAlbaranes->FicheroDataSet = nullptr;
    FicBusqueda.reset();
}

// Takes the key as parameters instead of reading the screen, because after a save it runs once the
// transaction is committed. The number of copies and whether the prices are shown come from the
// settings.
void TF19::ImprimirAlbaran(int AnoNota, const QString& SerieNota, int CodigoNota) {
    const RParametrosActual& p = ParametrosActual();
    // The purchase delivery note prints on its own model, on screen.
    ImprimirAlbaranCompra(AnoNota, SerieNota, CodigoNota, 16, p.CopiasAlb, p.AlbaranValorado);
}

}  // namespace vkt
