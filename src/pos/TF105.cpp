/*
 * Runs the till's sale screen: a ticket header of data file 407, its lines of data file 408, and a
 * button panel with the total. A code left in Barras fills the line from the article record; the
 * line is computed, written to the in-memory detail through Barra2, and the totals are then summed
 * again from that detail. Closing copies the header into DatosCerrarVenta, opens a modal window
 * over it and saves through Barra1, whose handlers check the ticket, write the vouchers and queue
 * the printing for after the commit. FormActivate loads the till's settings and has to succeed
 * before the first sale.
 */
#include "pos/TF105.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/SiguienteCodigo.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/ModelosImpresion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "pos/FinalVenta.h"
#include "pos/ImpresionClub.h"
#include "pos/TF105A.h"
#include "pos/TF106.h"
#include "printing/Tique.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "data/TablasMemoria.h"
#include "rules/AyudasDocumento.h"
#include "rules/ExistenciasLote.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// The panel on which Campos places a field: the header, the button panel, or the page of the
// lines.
constexpr int kCabecera = -1, kBotones = -2, kDetalle = 0;
constexpr unsigned kOculto = McOculto, kArriba = McTituloArriba;
// The kinds of password asked through Preguntar: the seller's own one in PedirVendedor, and the
// till's one that guards changes of price and discount.
constexpr int kContrasenaTrabajador = 5, kContrasenaOperacion = 7;
// Joins separate conditions in one condition string, as SiguientePago does with its two filters.
const QChar kSep(0x00FF);
// The lines' grid on its page: under the line being entered, and under the
// lot row as well where lots are traced.
constexpr int kAnchoTabla = 980, kAltoTabla = 300, kMargenTabla = 8;
constexpr int kArribaTabla = 64, kArribaTablaLotes = 116;
// At least this many pixels of grid however low the screen; the notebook's
// own frame around its page.
constexpr int kAltoTablaMinimo = 150, kMarcoCuaderno = 8;
// The window: its width (inside a till's screen of 1024 pixels with the
// frame around it), its height by the screen's band (window layout 9) and the
// height taken without an application to ask.
constexpr int kAnchoVentana = 996, kDisposicionVentana = 9, kAltoVentana = 560;
// The room between one header field and the next one of its row.
constexpr int kHuecoCabecera = 14;
// The total's label: its font's size in points.
constexpr int kPuntosTotal = 24;
// The fields of the voucher panel move left into the shop's place with a
// single shop; the price and total move into the discount's when it is hidden.
constexpr int kAnchoTienda = 71, kAnchoDescuento = 50;

// Today as a number, so that dates compare in order as plain integers: 5 March 2024 gives
// 20240305.
int HoyTPV() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); }
// Minutes since midnight, with the seconds dropped: 18:30 gives 18 * 60 + 30 = 1110.
int AhoraTPV() {
    const QTime t = QTime::currentTime();
    return t.hour() * 60 + t.minute();
}

// Without an application or its password form there is no answer. Both callers take an empty
// answer as a refusal, so whatever the password guards stays as it was.
std::optional<QString> Preguntar(int Tipo) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return std::nullopt;
    return app->Servicios.FormularioContrasena(Tipo);
}

// The header fields of data file 407 the screen keeps hidden, by field code
// and entry type.
struct Oculto {
    const char* Campo;
    TEntradaTipo Tipo;
    int Longitud;
};
// Campos turns each row into a hidden header entry named exactly like its column, which is why
// H("TOT") finds it. The totals, the closing and the vouchers read and write these entries by
// name, so a row taken out here breaks the code that asks for it.
const Oculto kOcultosCabecera[] = {
    {"DOCEMI", Entero, 3}, {"CLI", Entero, 6},     {"FIS", Texto, 40},    {"DIR", Texto, 40},     {"POS", Entero, 5},
    {"CIF", Texto, 15},    {"PRO", Texto, 30},     {"POB", Texto, 30},    {"PAG1", Entero, 3},    {"PAG2", Entero, 3},
    {"PAG3", Entero, 3},   {"IMP1", Importe, 0},   {"IMP2", Importe, 0},  {"IMP3", Importe, 0},   {"IMPPAG", Importe, 0},
    {"IMPPEN", Importe, 0}, {"CAM", Importe, 0},   {"IMPBRU", Importe, 0}, {"DTOART", Importe, 0}, {"PORDTO", Numero, 0},
    {"DTOCLI", Importe, 0}, {"BIDTOC", Importe, 0}, {"DTOTAR", Numero, 0}, {"IDTOT", Importe, 0}, {"BIDTOT", Importe, 0},
    {"IMPPUN", Importe, 0}, {"BIPUN", Importe, 0}, {"IMPNET", Importe, 0}, {"BIVA1", Importe, 0}, {"BIVA2", Importe, 0},
    {"BIVA3", Importe, 0}, {"BIVA4", Importe, 0},  {"PIVA1", Numero, 0},  {"PIVA2", Numero, 0},   {"PIVA3", Numero, 0},
    {"PIVA4", Numero, 0},  {"CIVA1", Importe, 0},  {"CIVA2", Importe, 0}, {"CIVA3", Importe, 0},  {"CIVA4", Importe, 0},
    {"TOTIVA", Importe, 0}, {"TOTECO", Importe, 0}, {"TOT", Importe, 0},  {"PCON", Numero, 0},    {"PCAN", Numero, 0},
    {"CVALP", Entero, 8},  {"TVALP", Entero, 3},   {"AVALP", Entero, 4},  {"SVALP", Texto, 5},    {"IVALP", Importe, 0},
    {"CIE", TEntradaTipo::Fecha, 0},
};

// The buttons of the button panel by their tag.
struct Boton {
    const char* Nombre;
    int Tag;
};
// The tag does two jobs: it picks the default action in BotonPulsado, and tag - 1 is the button's
// place in Funciones. BotonBorrarVenta, with tag 8, thus follows FUN8, held in Funciones[7].
const Boton kBotonesTPV[] = {{"BotonInicializar", 1}, {"BotonCerrarVenta", 2}, {"BotonAbrirCajon", 3},
                             {"BotonAnterior", 4},    {"BotonSiguiente", 5},   {"BotonArticulos", 6},
                             {"BotonBorrarVenta", 8}};

const BotonesBarra kBotonesLineas{0, 2, 0, 3, {{2, "Borrado", "Borrar registro"}, {3, "Nuevo", "Insertar nuevo registro"}}};

}  // namespace

struct TF105::Impl {
    std::map<QString, TEntrada*> Ocultos;
    // The vouchers of the stored version of the ticket being saved again,
    // read before its writes.
    struct Vales {
        // False for a ticket being saved for the first time. The printing step then prints its
        // voucher without asking, while a ticket saved again asks first.
        bool Existe = false;
        // The voucher the stored ticket had issued; code 0 means none.
        int TVALE = 0, AVALE = 0, CVALE = 0;
        QString SVALE;
        // The voucher the stored ticket had been paid with; code 0 means none.
        int TVALP = 0, AVALP = 0, CVALP = 0;
        QString SVALP;
    } Guardado;
};

// The table is built once, on the first call, and shared afterwards. The key numbers given here (1
// to 4 in the header, 1 to 5 in the lines) are the ones later passed to SalidaCampoClave: 3 with
// Serie, 4 with Numero, 5 with LineaDetalle. Renumbering a key field means changing those calls
// too.
const std::vector<CampoFormulario>& TF105::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            C{"Tienda", "TIE", 1, kCabecera, TeEdit, Entero, 3, "Punto Venta", 1, true, {101, "DES"}}
                .En(0, 8, 40, 70)
                .ConSalida(1),
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 2, true}.En(0, 130, 45, 30),
            C{"Serie", "SER", 1, kCabecera, TeEdit, Texto, 5, "Serie", 3, true, {15, "NOM"}}
                .En(0, 215, 50, 40)
                .ConSalida(1)
                .Con(McMayusculas),
            C{"Numero", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Ticket", 4, true}.En(0, 315, 80, 60),
            C{"Fecha", "FEC", 1, kCabecera, TeEdit, TEntradaTipo::Fecha, 0, "Fecha"}.En(0, 470, 80, 40).Con(McDesactivado),
            C{"Hora", "HOR", 1, kCabecera, TeEdit, TEntradaTipo::Hora, 5, "Hora"}.En(0, 600, 50, 35).Con(McDesactivado),
            C{"Vendedor", "VEN", 1, kCabecera, TeEdit, Entero, 3, "Vendedor", 0, false, {409, "NOM"}}
                .En(1, 8, 40, 70)
                .ConSalida(160),
            C{"Pago", "PAG", 1, kCabecera, TeEdit, Entero, 3, "Forma de Pago", 0, true, {6, "NOM"}}
                .En(1, 300, 40, 90)
                .ConSalida(160),
            C{"Almacen", "ALM", 1, kCabecera, TeEdit, Entero, 3, "Almacén", 0, false, {45, "NOM"}}
                .En(1, 620, 40, 55)
                .ConSalida(120),
            C{"CodigoClubCliente", "CCLUB", 1, kCabecera, TeEdit, Texto, 13, ""}.Con(kOculto),
            C{"NombreCliente", "NOM", 1, kCabecera, TeEdit, Texto, 40, ""}.Con(kOculto),
            // The voucher the ticket issued.
            C{"TiendaVale", "TVALE", 1, kCabecera, TeEdit, Entero, 3, "Tienda"}.En(2, 8, 40, 70).EnGrupo("PanelVale"),
            C{"AnoVale", "AVALE", 1, kCabecera, TeEdit, Entero, 4, "Año"}.En(2, 130, 45, 30).EnGrupo("PanelVale"),
            C{"SerieVale", "SVALE", 1, kCabecera, TeEdit, Texto, 5, "Serie"}.En(2, 215, 50, 40).EnGrupo("PanelVale"),
            C{"Vale", "CVALE", 1, kCabecera, TeEdit, Entero, 8, "Nº Vale"}.En(2, 315, 80, 60).EnGrupo("PanelVale"),
            C{"ImporteVale", "IVALE", 1, kCabecera, TeEdit, TEntradaTipo::Importe, 0, "Importe"}.En(2, 470, 80, 50).EnGrupo("PanelVale"),

            // The line being entered.
            C{"TiendaDetalle", "TIE", 2, kDetalle, TeEdit, Entero, 3, "", 1}.Con(kOculto),
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 2}.Con(kOculto),
            C{"SerieDetalle", "SER", 2, kDetalle, TeEdit, Texto, 5, "", 3}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 4}.Con(kOculto),
            C{"LineaDetalle", "LIN", 2, kDetalle, TeEdit, Entero, 5, "", 5}.Con(kOculto),
            C{"Barras", "NUMCLA", 2, kDetalle, TeEdit, Texto, 14, "Código Barras", 0, true}.En(0, 8, 130).Con(kArriba),
            C{"Nombre", "DES", 2, kDetalle, TeEdit, Texto, 60, "Descripción"}.En(0, 146, 300).Con(kArriba),
            C{"Unidades", "CAN", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 10, "Unidades", 0, true}.En(0, 454, 70).Con(kArriba),
            C{"Descuento", "PORDTO", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 5, "% Dto."}.En(0, 532, 50).Con(kArriba),
            C{"Importe", "PVP", 2, kDetalle, TeEdit, TEntradaTipo::Importe, 0, "P.V.P."}.En(0, 590, 80).Con(kArriba),
            C{"ImporteTotal", "NETLIN", 2, kDetalle, TeEdit, TEntradaTipo::Importe, 0, "Total"}
                .En(0, 678, 90)
                .Con(kArriba | McDesactivado),
            C{"Lote", "LOTE", 2, kDetalle, TeEdit, Texto, 20, "Nº de Lote"}.En(2, 8, 150).Con(kArriba),
            C{"BotonAyudaLotes", "", 2, kDetalle, TeBoton, Texto, 0, "..."}.En(2, 160, 24),
            C{"FecCaducidad", "FCAD", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, "Fec. Caducidad"}.En(2, 192, 80).Con(kArriba),
            C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 7, ""}.Con(kOculto),
            C{"CodigoBarras", "CODBAR", 2, kDetalle, TeEdit, Texto, 14, ""}.Con(kOculto),
            C{"TipoIVA", "IVA", 2, kDetalle, TeEdit, Entero, 3, ""}.Con(kOculto),
            C{"Base", "PRE", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"ImporteBrutoDetalle", "IMPBRU", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"ImporteDtoDetalle", "IMPDTO", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"TotalBaseLinea", "TOT", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"PorEcotasa", "PORECO", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"FijoEcotasa", "FIJECO", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"Ecotasa", "ECOTAS", 2, kDetalle, TeEdit, TEntradaTipo::Numero, 0, ""}.Con(kOculto),
            C{"SiLotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            // The lot help: a lookup that its button points at the lots'
            // work table before it opens.
            C{"AyudaLotes", "", 2, kDetalle, TeConsulta, Texto, 20, "Nº de Lote", 0, false, {9, "NOM"}}.Con(kOculto),
            C{"ArticuloConsulta", "", 2, kDetalle, TeConsulta, Entero, 7, "", 0, false,
              {9, "NOM", "COD(100),NOM(300),BAR(110)"}}
                .Con(kOculto),

            // The buttons, the total and the club card.
            C{"BotonInicializar", "", 0, kBotones, TeBoton, Texto, 0, "Inicializar "}.EnPunto(8, 8, 98),
            C{"BotonCerrarVenta", "", 0, kBotones, TeBoton, Texto, 0, "Cerrar "}.EnPunto(112, 8, 98),
            C{"BotonAbrirCajon", "", 0, kBotones, TeBoton, Texto, 0, "Cajón "}.EnPunto(216, 8, 98),
            C{"BotonAnterior", "", 0, kBotones, TeBoton, Texto, 0, "Anterior "}.EnPunto(320, 8, 98),
            C{"BotonSiguiente", "", 0, kBotones, TeBoton, Texto, 0, "Siguiente "}.EnPunto(424, 8, 98),
            C{"BotonArticulos", "", 0, kBotones, TeBoton, Texto, 0, "Búsqueda "}.EnPunto(528, 8, 98),
            C{"BotonBorrarVenta", "", 0, kBotones, TeBoton, Texto, 0, "Borrar "}.EnPunto(632, 8, 98),
            C{"Total1", "", 0, kBotones, TeEtiqueta, Texto, 0, "0,00 €"}.EnPunto(744, 4, 236),
            C{"TitClub", "", 0, kBotones, TeEtiqueta, Texto, 0, "Tarjeta Cliente"}.EnPunto(8, 44, 110),
            C{"TitCodigoClub", "", 0, kBotones, TeEtiqueta, Texto, 0, ""}.EnPunto(124, 44, 160),
        };
        for (const Oculto& o : kOcultosCabecera) t.push_back(C{o.Campo, o.Campo, 1, kCabecera, TeEdit, o.Tipo, o.Longitud, ""}.Con(kOculto));
        return t;
    }();
    return t;
}

// Takes the field's name, not its column. The two are equal for the hidden fields, while a visible
// one such as Pago (column PAG) has to be asked for by its own name.
TEntrada* TF105::H(const char* Campo) const { return Controles[QString::fromLatin1(Campo)]; }

// Builds the frame, the bars and the fields, then hides what the parameters switch off, and after
// that lays out the header and sizes the grid, because both depend on what is hidden. The handlers
// are attached last. The till's own record of data file 16 is not read here but in FormActivate,
// when the window is first shown.
TF105::TF105(QWidget* padre) : TFormulario(padre), d_(std::make_unique<Impl>()) {
    setObjectName(QStringLiteral("F105"));
    setWindowTitle(QStringLiteral("Ventas"));
    // A height of 0 or less means the screen band could not be worked out, and the constant of 560
    // pixels is taken.
    const int altoVentana = AlturaVentana(kDisposicionVentana, 0);
    setFixedSize(kAnchoVentana, altoVentana > 0 ? altoVentana : kAltoVentana);
    const RParametrosActual& p = ParametrosActual();
    TableroBotones = new QWidget(this);
    TableroBotones->setObjectName(QStringLiteral("TableroBotones"));
    TableroBotones->setFixedHeight(76);
    // The columns include the discount; FormActivate builds them again without it when the till
    // hides discounts.
    const MarcoDocumento m = CrearMarcoDocumento(this, 407, 408,
                                                 {{"DES", "Artículo", 420}, {"CAN", "Unidades", 100},
                                                  {"PORDTO", "% Dto.", 80}, {"PVP", "Importe", 120},
                                                  {"NETLIN", "Total", 130}},
                                                 TableroBotones);
    Barra1 = m.Cabecera, PanelPrincipal = m.PanelPrincipal, Cuaderno = m.Cuaderno;
    Barra2 = m.Lineas, Tabla1 = m.Tabla;
    Barra1->DesactivarEscape = true;
    Controles = CrearCampos(PanelPrincipal, Cuaderno, Campos(), {TableroBotones});
    for (const CampoFormulario& c : Campos()) {
        // Buttons and labels have no entry and give null here. They carry no key number either, so
        // the key registration below never receives a null field.
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        if (e && (c.Barra == 1 || c.Barra == 2)) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
        if (c.Clave && (c.Barra == 1 || c.Barra == 2)) (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, e);
    }
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Tienda = e("Tienda"), Ano = e("Ano"), Serie = e("Serie"), Numero = e("Numero"), Fecha = e("Fecha");
    Hora = e("Hora"), Vendedor = e("Vendedor"), Pago = e("Pago"), Almacen = e("Almacen");
    Barras = e("Barras"), Nombre = e("Nombre"), Unidades = e("Unidades"), Descuento = e("Descuento");
    Importe = e("Importe"), ImporteTotal = e("ImporteTotal"), Lote = e("Lote"), FecCaducidad = e("FecCaducidad");
    LineaDetalle = e("LineaDetalle"), Producto = e("Producto"), CodigoBarras = e("CodigoBarras");
    TipoIVA = e("TipoIVA"), SiLotes = e("SiLotes"), FechaDetalle = e("FechaDetalle");
    CodigoClubCliente = e("CodigoClubCliente");
    ArticuloConsulta = Controles.Consulta(QStringLiteral("ArticuloConsulta"));
    AyudaLotes = Controles.Consulta(QStringLiteral("AyudaLotes"));
    AyudaLotes->SetTipo(ecTexto);
    AyudaLotes->CampoEntrada1 = QStringLiteral("LOTE");
    AyudaLotes->CampoSalida1 = QStringLiteral("LOTE");
    AyudaLotes->CamposGrid = QString::fromUtf8("LOTE(150/Nº de Lote),FECCAD(100/Fec. Caducidad),EXI(90/Existencias)");
    Total1 = Controles.Etiqueta(QStringLiteral("Total1"));
    TitClub = Controles.Etiqueta(QStringLiteral("TitClub"));
    TitCodigoClub = Controles.Etiqueta(QStringLiteral("TitCodigoClub"));
    // These fields have no member of their own and are looked up by text further on, so their
    // names are listed here to be asked for at construction, as the loop below does for the hidden
    // header fields.
    Controles.Exigir({"Base", "ImporteBrutoDetalle", "ImporteDtoDetalle", "TotalBaseLinea", "PorEcotasa", "FijoEcotasa",
                      "Ecotasa", "NombreCliente", "PanelVale", "BotonAyudaLotes", "TiendaDetalle"});
    for (const Oculto& o : kOcultosCabecera) H(o.Campo);
    for (const Boton& b : kBotonesTPV) {
        QPushButton* w = Controles.Boton(QString::fromLatin1(b.Nombre));
        // A click leaves the focus in the field being typed, so pressing a button does not by
        // itself run that field's exit handler or count as leaving the line.
        w->setFocusPolicy(Qt::NoFocus);
        const int tag = b.Tag;
        connect(w, &QPushButton::clicked, this, [this, tag] { BotonPulsado(tag); });
    }
    QFont grande = Total1->font();
    grande.setPointSize(kPuntosTotal);
    grande.setBold(true);
    Total1->setFont(grande);
    // As tall as its font needs and wide enough for a total of five figures,
    // kept inside the window.
    const int anchoTotal = std::max(Total1->width(), QFontMetrics(grande).horizontalAdvance(TextoTotalTPV(-99999.99)) + 8);
    // The left edge moves when the text needs more room. The label starts at x 744; if the widest
    // total took 260 pixels, 996 - 8 - 260 = 728 is smaller than 744, so the label would start at
    // 728 and still end inside the window.
    Total1->setGeometry(std::min(Total1->x(), kAnchoVentana - kMargenTabla - anchoTotal), Total1->y(), anchoTotal,
                        Total1->sizeHint().height());
    QFont filas = Tabla1->font();
    filas.setPointSize(filas.pointSize() + 3);
    Tabla1->setFont(filas);

    Barra1->CampoFoco = Vendedor;
    Barra2->CampoFoco = Barras;
    // The function keys are the till's own (FUN1 to FUN12): the hidden
    // master bar has a plain button for each of F1 to F11, so that it
    // delivers every one of them to the till's actions, and no save, delete
    // or new button to take one itself.
    BotonesBarra teclas;
    for (int n = 1; n <= 11; ++n) teclas.Botones.push_back({n, "Proceso", "Función"});
    Barra1->Botones = LineasBotones(teclas);
    Barra2->Botones = LineasBotones(kBotonesLineas);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    Barra1->hide();
    Barra2->hide();

    // Creation: what the parameters show.
    TitClub->hide();
    TitCodigoClub->hide();
    Almacen->setVisible(p.SiMultialmacen);
    Controles.Grupo(QStringLiteral("PanelVale"))->hide();
    if (!p.SiMultiTienda) {
        Tienda->hide();
        Controles["TiendaVale"]->hide();
        for (TEntrada* c : {Controles["AnoVale"], Controles["SerieVale"], Controles["Vale"], Controles["ImporteVale"]})
            c->move(c->x() - kAnchoTienda, c->y());
    }
    ColocarCabecera();
    // The header as tall as its rows, the voucher panel's included (it shows
    // for a stored ticket that issued one); the grid takes the height the
    // header, the line fields and the buttons leave.
    {
        QWidget* vale = Controles.Grupo(QStringLiteral("PanelVale"));
        vale->show();
        AjustarAltoPanel(PanelPrincipal);
        vale->hide();
        const int arriba = p.SiTrazabilidad ? kArribaTablaLotes : kArribaTabla;
        // What is left after the other parts. In a window 560 high with a header of 120 and no
        // lots, 560 - 120 - 76 - 64 - 8 - 8 = 284, which lies between 150 and 300 and is used as
        // it is. With lots the grid starts at 116 instead of 64 and gets 232.
        const int libre = height() - PanelPrincipal->height() - TableroBotones->height() - arriba - kMargenTabla -
                          kMarcoCuaderno;
        Tabla1->setFixedSize(kAnchoTabla, std::clamp(libre, kAltoTablaMinimo, kAltoTabla));
        ApilarFilas(m.Detalle, {{arriba, {Tabla1}, kMargenTabla}});
    }
    const bool lotes = p.SiTrazabilidad;
    for (QWidget* w : {static_cast<QWidget*>(Lote), static_cast<QWidget*>(FecCaducidad),
                       static_cast<QWidget*>(Controles.Boton(QStringLiteral("BotonAyudaLotes")))})
        w->setVisible(lotes);
    FecCaducidad->setVisible(lotes && p.SiFechaCadLotes);
    // UltimoDetalle marks the field that ends the line. Importe has it from the start, and where
    // lots are traced the last visible lot field has it too. ActivarLotes and ImporteExit take the
    // mark off Importe for an article with lots, so that the entry goes on to the lot instead of
    // ending at the price.
    Importe->UltimoDetalle = true;
    if (lotes) (p.SiFechaCadLotes ? FecCaducidad : Lote)->UltimoDetalle = true;

    Timer1 = new QTimer(this);
    // The time is kept in whole minutes, so a tick every ten seconds keeps the hour of a new
    // ticket at most about ten seconds behind the clock.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    // Handlers.
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Function keys pressed in the lines reach the same dispatcher as those of the header, so a
    // key does the same wherever the cursor is.
    Barra2->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra2->OnDespuesdeLeer = [this](QObject*) { Barra2DespuesdeLeer(); };
    Barra2->OnNuevo = [this](QObject*) { Barra2Nuevo(); };
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra2AntesdeGrabar(no); };
    // The total is summed from the detail's rows, so it has to be computed again once a row is
    // gone.
    Barra2->OnBorrar = [this](QObject*) {
        CalcularTotal();
        VisualizarTotal();
    };
    Tienda->OnSalidaconCambio = [this](QObject*) { NuevaVenta(true); };
    Ano->OnSalidaconCambio = [this](QObject*) { NuevaVenta(true); };
    // Passes false so that the series just typed stays; with true, NuevaVenta would put the
    // default series back over it.
    Serie->OnSalidaconCambio = [this](QObject*) { NuevaVenta(false); };
    Vendedor->OnSalidaconCambio = [this](QObject*) { VendedorSalidaconCambio(); };
    Vendedor->OnExit = [this](QObject*) { VendedorExit(); };
    Pago->OnSalidaconCambio = [this](QObject*) { PagoSalidaconCambio(); };
    CodigoClubCliente->OnSalidaconCambio = [this](QObject*) { CodigoClubClienteSalidaconCambio(); };
    Barras->OnExit = [this](QObject*) { BarrasExit(); };
    Unidades->OnExit = [this](QObject*) { UnidadesExit(); };
    Unidades->OnSalidaconCambio = [this](QObject*) { UnidadesSalidaconCambio(); };
    Descuento->OnExit = [this](QObject*) { DescuentoExit(); };
    Descuento->OnSalidaconCambio = [this](QObject*) { ImporteTotal->setFocus(); };
    Importe->OnExit = [this](QObject*) { ImporteExit(); };
    // From here on the price counts as typed by hand, and RellenarArticulo leaves a non-zero one
    // alone when another code is entered on the same line.
    Importe->OnSalidaconCambio = [this](QObject*) { PrecioDeTarifa = false; };
    connect(Controles.Boton(QStringLiteral("BotonAyudaLotes")), &QPushButton::clicked, this,
            [this] { BotonAyudaLotesClick(); });
    ArticuloConsulta->OnPulsaBoton = [this](QObject*) {
        // The lookup offers articles without the inactive mark. One reached by typing its code can
        // still be inactive, and ArticuloActivo asks about it.
        ArticuloConsulta->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
        // Clears the earlier choice. A lookup closed without choosing then leaves 0, and
        // ArticuloConsultaSalidaconCambio returns at once instead of entering the previous article
        // again.
        ArticuloConsulta->SetValor(0);
    };
}

// Puts the article chosen in the lookup on the line. CargarArticulo stores the code of Barras in
// BArrasAnt, so the BarrasExit that follows finds the same code and returns without filling the
// line a second time.
void TF105::ArticuloConsultaSalidaconCambio() {
    {
        const int art = ArticuloConsulta->Valor().toInt();
        if (art == 0) return;
        Producto->SetValor(art);
        // This read makes the article the current record of data file 9, from which ArticuloActivo
        // and the campo calls below take their values.
        if (!LeerRegistro1(9, art)) return;
        if (!ArticuloActivo()) {
            Producto->SetValor(0);
            return;
        }
        const QString bar = campo::Txt(9, "BAR").trimmed();
        // An article without a barcode is entered by its own number: article 250 gives the text
        // "250", so the line still has a code and is not taken for an empty one.
        Barras->SetText(bar.isEmpty() ? QString::number(art) : bar);
        CargarArticulo();
        BarrasExit();
    }
}

TF105::~TF105() {
    DesconectarVisor();
    // The lookup lets go of the lots' table before the application closes it, so that it does not
    // keep a pointer to a closed table.
    if (AyudaLotes) AyudaLotes->FicheroDataSet = nullptr;
    if (FicAyudaLotes)
        if (TAplicacion* app = ObtenerAplicacion()) app->CerrarFicheroClientDataSet(FicAyudaLotes, NFicAyudaLotes);
}

// The header rows left to right, each field clear of the one before it: a
// lookup's width takes its button and its name box, so a caption never runs
// into its neighbour's.
void TF105::ColocarCabecera() {
    // Each field starts where the one before it ends plus 14 pixels. From x 8, a field 100 wide
    // puts the next one at 8 + 100 + 14 = 122. A hidden field is skipped and takes no room, so
    // with a single shop the year starts the row.
    for (std::initializer_list<TEntrada*> fila :
         {std::initializer_list<TEntrada*>{Tienda, Ano, Serie, Numero, Fecha, Hora}, {Vendedor, Pago, Almacen}}) {
        int x = kMargenTabla;
        for (TEntrada* c : fila) {
            // isHidden tells whether the field itself was hidden. isVisible would be false for the
            // whole row while the window is not yet on screen, and the constructor's call would
            // then place nothing.
            if (c->isHidden()) continue;
            c->move(x, c->y());
            x = c->x() + c->width() + kHuecoCabecera;
        }
    }
}

// The names of the seller, the payment method and the warehouse a new
// ticket was given.
void TF105::MostrarNombresCabecera() {
    for (const char* n : {"Vendedor", "Pago", "Almacen"}) Controles.Consulta(QString::fromLatin1(n))->LeerFichero();
}

void TF105::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    ColocarCabecera();
    // PrimerPaso is set by FormActivate once its checks have passed, so the settings are loaded on
    // the first successful show and tried again on the next one after a failure.
    if (PrimerPaso) return;
    // A missing setting closes the window once the message is read.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

// ---------------------------------------------------------------------------
// Window

bool TF105::FormActivate() {
    // Returns false after a message when the ticket printer, the till's record, the series, the
    // tariff or the record of the series is not there, and showEvent then closes the window. The
    // settings go into members before NuevaVenta starts the first sale, because it works from
    // those members and not from the record.
    const RParametrosActual& p = ParametrosActual();
    Total1->setText(TextoTotalTPV(0));
    // Gives the buttons their captions without a key first, so that they have a text even if one
    // of the checks below stops the activation. They are written again once the functions are
    // known.
    for (const Boton& b : kBotonesTPV) Controles.Boton(QString::fromLatin1(b.Nombre))->setText(TextoBotonTPV(b.Tag, 0));
    if (p.SiMultiTienda && p.TiendaDefecto != 0) {
        Tienda->SetValor(p.TiendaDefecto);
    } else if (!p.SiMultiTienda) {
        Tienda->SetValor(1);
    }
    if (p.NomImpresoraTicket.trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Deberá Configurar la impresora de ticket en"), QStringLiteral("Parametos del TPV"));
        return false;
    }
    if (!LeerRegistro1(16, 1)) {
        ui::Avisos().Aviso(QStringLiteral("Punto de venta no configurado"), QString());
        return false;
    }
    // Record 1 of the parameters, read at once before any other read of it.
    const int tarifa = campo::Ent(16, "TARTPV");
    // Funciones counts from 0 and the columns from 1: FUN1 goes to Funciones[0] and FUN12 to
    // Funciones[11].
    for (int i = 0; i < 12; ++i) Funciones[size_t(i)] = campo::Valor(16, QStringLiteral("FUN%1").arg(i + 1)).toInt();
    UnidadesUno = campo::Marca(16, "UNO");
    DescripcionFamilia = campo::Marca(16, "DESFAM");
    AperturaCajon = campo::Marca(16, "CAJ");
    const bool visor = campo::Marca(16, "VIS");
    DescuentosVisibles = campo::Marca(16, "DES");
    VendedorPrimero = campo::Marca(16, "ENTVEN");
    NoModificarVentasGeneral = campo::Marca(16, "NOMOD");
    // A 0 in the record keeps the value IvaDefecto already had. It is the VAT type given to
    // articles that have none of their own.
    if (const int iva = campo::Ent(16, "IVA"); iva != 0) IvaDefecto = iva;
    if (p.SerieTpv.trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Deberá especificar una serie"), QStringLiteral("como serie por defecto"));
        return false;
    }
    if (tarifa == 0) {
        ui::Avisos().Aviso(QStringLiteral("No hay indicada niguna tarifa aplicable en TPV"), QString());
        return false;
    }
    // Without its record in the series the tickets would lose their VAT groups.
    if (!LeerRegistro1(15, p.SerieTpv.trimmed())) {
        ui::Avisos().Aviso(QString::fromUtf8("La serie de tiques \"%1\" no existe en el fichero de series")
                               .arg(p.SerieTpv.trimmed()),
                           QString::fromUtf8("Dé de alta la serie o indique otra en los parámetros del TPV"));
        return false;
    }
    for (const Boton& b : kBotonesTPV)
        Controles.Boton(QString::fromLatin1(b.Nombre))->setText(TextoBotonTPV(b.Tag, Funciones[size_t(b.Tag - 1)]));
    // The pole display: without its port it stays off.
    Visor = visor && p.PuertoVisor != 0;
    if (Visor) ConectarVisor();
    if (!DescuentosVisibles) {
        Descuento->hide();
        // The same columns as in the constructor without PORDTO; the price and total fields then
        // move into the place of the hidden discount.
        Tabla1->BorrarColumnas();
        for (auto [campo, titulo, ancho] : {std::tuple{"DES", "Artículo", 420}, {"CAN", "Unidades", 100},
                                            {"PVP", "Importe", 120}, {"NETLIN", "Total", 130}})
            Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
        for (TEntrada* c : {Importe, ImporteTotal}) c->move(c->x() - kAnchoDescuento, c->y());
    }
    VendedorDefecto = p.VendedorDefecto;
    PagoDefecto = p.FormaPagoTPV;
    // The workstation's method is checked as a typed one is, before the
    // first sale: one the till cannot take is not proposed.
    if (PagoDefecto != 0 && !FormaPagoTPVValida(PagoDefecto, true)) PagoDefecto = 0;
    // Kept trimmed, because NuevaVenta copies it into the key and NuevoTique tests it for being
    // empty.
    SerieDefecto = p.SerieTpv.trimmed();
    Tarifa = tarifa;
    // The price column follows the tariff in use: with tariff 2 the lookup shows PVP2.
    ArticuloConsulta->CamposGrid = QStringLiteral("COD(100),NOM(300),BAR(110),PVP%1(80)").arg(Tarifa);
    // Set before the first sale begins; showing the window again later leaves the sale in progress
    // alone.
    PrimerPaso = true;
    // With several shops and none set for this workstation, the cashier picks the shop first, and
    // the change of that field starts the sale.
    if (p.SiMultiTienda && Tienda->Valor().toInt() == 0) {
        Tienda->Foco();
    } else if (!SerieDefecto.isEmpty()) {
        NuevaVenta(true);
    }
    CodigoClubClienteSalidaconCambio();
    TitClub->hide();
    TitCodigoClub->hide();
    return true;
}

// A workstation with a shop of its own has the field filled and locked; with 0 the cashier
// chooses. With a single shop the key still needs a value and takes 1.
void TF105::CabeceraTienda() {
    const RParametrosActual& p = ParametrosActual();
    if (p.SiMultiTienda) {
        if (p.TiendaDefecto != 0) Tienda->SetValor(p.TiendaDefecto);
        Tienda->setEnabled(p.TiendaDefecto == 0);
    } else {
        Tienda->SetValor(1);
    }
}

// Sets which document the ticket prints. It goes back to 1 first, so that nothing stays from the
// former payment method, and a non-zero TIPEMI replaces it. A method with TIPEMI 3 leaves DOCEMI
// at 3, which prints the ticket twice, the second time without amounts.
void TF105::DocumentoPago(int FormaPago) {
    H("DOCEMI")->SetValor(1);
    if (FormaPago != 0 && LeerRegistro1(6, FormaPago))
        if (const int t = campo::Ent(6, "TIPEMI"); t != 0) H("DOCEMI")->SetValor(t);
}

// Starts an empty ticket. The key is handed to Barra1 first and the date, payment and warehouse
// are set afterwards, so that nothing the bar does for the new key overwrites them. Numero is
// emptied before that call, so the previous ticket's number is not carried over.
void TF105::NuevaVenta(bool SerieDefectoPedida) {
    const RParametrosActual& p = ParametrosActual();
    CabeceraTienda();
    Ano->SetValor(QDate::currentDate().year());
    if (SerieDefectoPedida) Serie->SetText(SerieDefecto);
    Numero->SetValor(QVariant());
    Barra1->SalidaCampoClave(3, Serie);
    Fecha->SetValor(HoyTPV());
    Hora->SetValor(AhoraTPV());
    DescuentoAnt = 0;
    ImporteAnt = 0;
    Pago->SetValor(PagoDefecto);
    NoModificarVentas = NoModificarVentasGeneral;
    DocumentoPago(PagoDefecto);
    Almacen->SetValor(p.AlmacenDefecto);
    Controles.Grupo(QStringLiteral("PanelVale"))->hide();
    // Without a shop the key is incomplete: the sale waits at that field, whose change calls this
    // method again, and the seller is not asked for yet.
    if (p.SiMultiTienda && Tienda->Valor().toInt() == 0) {
        MostrarNombresCabecera();
        Tienda->Foco();
        return;
    }
    // When the till asks for the seller on each sale, the field starts at 0 and gets the focus.
    // Otherwise the default seller goes in and is taken through VendedorSalidaconCambio, which
    // asks for a password if that seller has one and then moves to the barcode.
    if (VendedorPrimero) {
        Vendedor->SetValor(0);
    } else {
        Vendedor->SetValor(VendedorDefecto);
    }
    MostrarNombresCabecera();
    if (VendedorPrimero) {
        Vendedor->Foco();
    } else if (VendedorDefecto != 0) {
        VendedorSalidaconCambio();
    }
    // Without a method the till can take, the cashier gives one first.
    if (PagoDefecto == 0 && !VendedorPrimero) Pago->Foco();
    InicializarVisor();
}

// Runs while the key is on screen but before the bar reads it. The flag stays true when no ticket
// is stored under that number, and Barra1DespuesdeLeer then fills the header with a new sale's
// defaults. The argument is not touched, so the read goes ahead in both cases.
void TF105::Barra1AntesdeLeer(bool&) {
    Ventautilizandohueco = !LeerRegistro4(407, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(),
                                          Numero->Valor().toInt());
}

// Completes the screen after a read. A number with no stored ticket gets today's date, the time
// and the default payment, warehouse and seller; a stored ticket keeps its own values and has its
// total computed from its lines.
void TF105::Barra1DespuesdeLeer() {
    CodigoClubClienteSalidaconCambio();
    if (Ventautilizandohueco) {
        InicializarVisor();
        Fecha->SetValor(HoyTPV());
        Hora->SetValor(AhoraTPV());
        Pago->SetValor(PagoDefecto);
        DocumentoPago(PagoDefecto);
        Almacen->SetValor(ParametrosActual().AlmacenDefecto);
        if (VendedorPrimero) {
            Vendedor->SetValor(0);
        } else {
            Vendedor->SetValor(VendedorDefecto);
        }
        MostrarNombresCabecera();
    }
    NoModificarVentas = NoModificarVentasGeneral;
    // The voucher panel appears for a stored ticket that issued one; on a new ticket it stays
    // hidden.
    Controles.Grupo(QStringLiteral("PanelVale"))->setVisible(!Barra1->Insertar && Controles["Vale"]->Valor().toInt() != 0);
    if (!Barra1->Insertar) {
        CalcularTotal();
        VisualizarTotal();
    }
}

// Looks for the neighbouring number within the same shop, year and series. Leaving key 4 makes
// Barra1 read that ticket, and its read handler has computed the total by the time the last line
// shows it.
void TF105::VentaAnterior() {
    Numero->SetValor(DocumentoAnteriorTienda(407, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(),
                                             Numero->Valor().toInt()));
    Barra1->SalidaCampoClave(4, Numero);
    VisualizarTotal();
}

void TF105::VentaSiguiente() {
    Numero->SetValor(DocumentoSiguienteTienda(407, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(),
                                              Numero->Valor().toInt()));
    Barra1->SalidaCampoClave(4, Numero);
    VisualizarTotal();
}

void TF105::InicializarPantalla() {
    Barra1->NuevoMaestro(false);
    NuevoTique([this] {
        Numero->SetValor(0);
        Barra1->SalidaCampoClave(3, Serie);
    });
}

// Shared by the reset and by the start of the next sale. The card is cleared first, so that it
// does not pass to the next customer. Then the default series is used, or else the one on screen;
// with neither, the caller's SinSerie decides what happens.
void TF105::NuevoTique(const std::function<void()>& SinSerie) {
    CodigoClubCliente->SetText(QString());
    CodigoClubClienteSalidaconCambio();
    if (!SerieDefecto.isEmpty()) {
        NuevaVenta(true);
    } else if (!Serie->Text().trimmed().isEmpty()) {
        NuevaVenta(false);
    } else {
        SinSerie();
    }
    // Comes last because the card handler above repaints the label with the total of whatever
    // lines were still there.
    Total1->setText(TextoTotalTPV(0));
}

// Without drawer codes in the settings the button does nothing, and no message is shown.
void TF105::PulsarCajon() {
    const QString codigos = ParametrosActual().CaracteresEscapeAperturaCajon;
    if (!codigos.isEmpty()) EnviarCaracteresTicket(codigos);
}

void TF105::Timer1Timer() {
    // A stored ticket keeps the hour it was sold at; the clock runs for a new one.
    if (Barra1->Insertar) Hora->SetValor(AhoraTPV());
}

// A button whose place in Funciones holds a value goes through the same dispatcher as the keys, so
// both do the same. With 0 there, the button runs its own default action by tag.
void TF105::BotonPulsado(int Tag) {
    if (Tag < 1 || Tag > 11) return;
    const int f = Funciones[size_t(Tag - 1)];
    if (f != 0) {
        Barra1Funcion(f);
        return;
    }
    switch (Tag) {
    case 1: InicializarPantalla(); break;
    case 2: ComprobarCierreVenta(); break;
    case 3: PulsarCajon(); break;
    case 4: VentaAnterior(); break;
    case 5: VentaSiguiente(); break;
    case 6: BotonArticulosClick(); break;
    case 8: BorrarVenta(); break;
    default: break;
    }
}

void TF105::Barra1Funcion(int Funcion) {
    // One key can stand for several actions, which run one after another in the order
    // AccionesFuncion gives them.
    for (AccionTPV a : AccionesFuncion(Funciones, Funcion & 0xFF)) {
        switch (a) {
        case AtInicializar: InicializarPantalla(); break;
        case AtCerrar: ComprobarCierreVenta(); break;
        case AtSiguienteVendedor: SiguienteVendedor(); break;
        case AtCajon: PulsarCajon(); break;
        case AtAnterior: VentaAnterior(); break;
        case AtSiguiente: VentaSiguiente(); break;
        case AtArticulos: BotonArticulosClick(); break;
        case AtSiguientePago: SiguientePago(); break;
        case AtBorrar: BorrarVenta(); break;
        case AtCampoAnterior:
            // Moving the focus back runs the exit handlers at once, inside the call. While the
            // flag is up they do not look the code up, refuse the line or ask for a password. It
            // has to drop again straight afterwards, or later exits would skip those checks too.
            NoSalidaLinea = true;
            focusNextPrevChild(false);
            NoSalidaLinea = false;
            break;
        case AtLineaAnterior: LineaAnterior(); break;
        case AtLineaSiguiente: LineaSiguiente(); break;
        case AtBorrarLinea: BorrarLinea(); break;
        }
    }
}

// Takes the first code above the current one and starts over from the lowest when there is none.
// With sellers 1, 3 and 7, seller 3 is followed by 7, and 7 by 1. Code 0 stands for nothing found,
// also when the query could not be opened. The new seller goes through the same password step as a
// typed one.
void TF105::SiguienteVendedor() {
    const int actual = Vendedor->Valor().toInt();
    auto primero = [](const QString& cond) {
        auto q = AbrirConsultaFichero(409, QStringLiteral("COD"), QStringLiteral("COD"), cond);
        const int r = q && !q->Eof() ? q->Entero(QStringLiteral("COD")) : 0;
        CerrarConsulta(q);
        return r;
    };
    int v = primero(QStringLiteral("COD>") + QString::number(actual));
    if (v == 0) v = primero(QString());
    if (v == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("No hay ningún vendedor Definido"), QString());
        return;
    }
    Vendedor->SetValor(v);
    VendedorSalidaconCambio();
}

// Goes round the payment methods as SiguienteVendedor does with the sellers, and then sets the
// document that goes with the method. With one usable method it comes back to that same one.
void TF105::SiguientePago() {
    const int actual = Pago->Valor().toInt();
    auto primero = [](const QString& cond) {
        auto q = AbrirConsultaFichero(6, QStringLiteral("COD"), QStringLiteral("COD,TIPEMI"), cond);
        const int r = q && !q->Eof() ? q->Entero(QStringLiteral("COD")) : 0;
        CerrarConsulta(q);
        return r;
    };
    // Only the methods the till can take: offered to it, with their kind of payment.
    const QString tpv = QStringLiteral("TPV='*'") + kSep + QStringLiteral("CAJ>0");
    int f = primero(QStringLiteral("COD>") + QString::number(actual) + kSep + tpv);
    if (f == 0) f = primero(tpv);
    if (f == 0) {
        ui::Avisos().Aviso(QStringLiteral("No hay ninguna forma de pago definida"), QString());
        return;
    }
    Pago->SetValor(f);
    DocumentoPago(f);
}

// Reads the ticket's rows in their order. Numeros, when given, receives the line number at the
// same position as each row; it is added to, so callers pass an empty vector. Without a detail
// table the result is empty.
std::vector<LineaTPV> TF105::LineasTique(std::vector<int>* Numeros) const {
    std::vector<LineaTPV> r;
    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    if (!d) return r;
    // A cursor of its own leaves the grid and the line being edited where they are, and taking the
    // filter off makes every row count.
    auto c = d->ClonarCursor();
    c->SetFiltrado(false);
    for (c->First(); !c->Eof(); c->Next()) {
        LineaTPV l;
        l.CAN = c->Real(QStringLiteral("CAN"));
        l.PVP = c->Real(QStringLiteral("PVP"));
        l.PORDTO = c->Real(QStringLiteral("PORDTO"));
        l.IVA = c->Entero(QStringLiteral("IVA"));
        l.NETLIN = c->Real(QStringLiteral("NETLIN"));
        l.IMPDTO = c->Real(QStringLiteral("IMPDTO"));
        l.PRE = c->Real(QStringLiteral("PRE"));
        l.IMPBRU = c->Real(QStringLiteral("IMPBRU"));
        l.TOT = c->Real(QStringLiteral("TOT"));
        l.ECOTAS = c->Real(QStringLiteral("ECOTAS"));
        r.push_back(l);
        if (Numeros) Numeros->push_back(c->Entero(QStringLiteral("LIN")));
    }
    return r;
}

void TF105::LineaAnterior() {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    if (!d) return;
    LeerLineaEntre(LineaDetalle->Valor().toInt() - 1, 1, -1);
}

void TF105::LineaSiguiente() {
    const int actual = LineaDetalle->Valor().toInt();
    if (!LeerLineaEntre(actual + 1, actual + 10, 1)) Barra2->NuevoDetalle(true);
}

// The sign of Paso sets the direction and with it which way Hasta bounds the search. The first
// number that exists is put in the key field and read by leaving key 5; false means no line was
// loaded and the screen did not change.
bool TF105::LeerLineaEntre(int Desde, int Hasta, int Paso) {
    std::vector<int> numeros;
    LineasTique(&numeros);
    for (int n = Desde; Paso > 0 ? n <= Hasta : n >= Hasta; n += Paso)
        if (std::find(numeros.begin(), numeros.end(), n) != numeros.end()) {
            LineaDetalle->SetValor(n);
            Barra2->SalidaCampoClave(5, LineaDetalle);
            return true;
        }
    return false;
}

// A line still being entered has no stored row to delete. The total is computed after the row is
// gone and shown last, once the new line is ready.
void TF105::BorrarLinea() {
    if (Barra2->Insertar) return;
    Barra2->BorradoDetalle();
    CalcularTotal();
    Barra2->NuevoDetalle(true);
    VisualizarTotal();
}

void TF105::BotonArticulosClick() {
    ArticuloConsulta->Foco();
    ArticuloConsulta->ClickenBoton();
    ArticuloConsultaSalidaconCambio();
}

// ---------------------------------------------------------------------------
// Closing a sale

bool TF105::VentaModificable() {
    // A new ticket can be changed at will. A stored one is refused when the till forbids changes
    // or a cash closing has counted it. Barra1AntesdeGrabar checks the closing again at the moment
    // of saving, since the sale may stay open for a long time after this test.
    if (Barra1->Insertar) return true;
    // A ticket a cash closing counted stays as the closing saw it.
    const bool cerrada = LeerRegistro4(407, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(),
                                       Numero->Valor().toInt()) &&
                         campo::Ent(407, "CIE") != 0;
    if (NoModificarVentas || cerrada) {
        ui::Avisos().Aviso(QStringLiteral("No se puede modificar una venta ya grabada"),
                           QStringLiteral("Inicialice la pantalla y realice una venta nueva"));
        return false;
    }
    return true;
}

void TF105::ComprobarCierreVenta() {
    if (!VentaModificable()) return;
    // The warehouse is asked for where there are several; elsewhere the field is hidden and the
    // cashier could not fill it.
    if (ParametrosActual().SiMultialmacen && Almacen->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar un almacen obligatoriamente"), QString());
        Almacen->Foco();
        return;
    }
    if (Vendedor->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar un vendedor"), QString());
        Vendedor->Foco();
        return;
    }
    CerrarVenta();
}

// Takes the sale from its lines to the saved ticket: the line on screen goes in, the header is
// copied to DatosCerrarVenta, the closing window works on it, and Barra1 saves. Cancelling the
// window and a failed save both end in RestaurarDatosVenta, so the sale can be continued.
void TF105::CerrarVenta() {
    const RParametrosActual& p = ParametrosActual();
    // The line on screen goes to the ticket first.
    if (!Barras->Text().trimmed().isEmpty()) {
        Barra2->SalidaCampoDetalle(Importe, false);
        Barra2->NuevoDetalle(false);
    } else if (Barra2->Insertar) {
        Barra2->NuevoDetalle(false);  // what a refused code left on the new line
    }
    // With no lines there is nothing to charge, and the cursor goes back to the barcode.
    if (LineasTique().empty()) {
        Barras->Foco();
        return;
    }
    // Set before the window opens, so that closing it in some way other than completing the sale
    // counts as cancelled.
    EscapeVentana = true;
    TDatosCerrarVenta& d = DatosCerrarVenta;
    // Empties what the previous sale left, since several of the fields below are filled only under
    // a condition.
    d = {};
    d.CodigoClubcliente = CodigoClubCliente->Text().trimmed();
    d.DescuentosTarjeta = H("DTOTAR")->Valor().toDouble();
    d.PuntosCanjeados = H("PCAN")->Valor().toDouble();
    d.ImporteDtoPuntos = H("IMPPUN")->Valor().toDouble();
    // ClienteClub keeps its empty value when the card is not on file. The points are asked for as
    // of this ticket's own key, date and time.
    if (p.SiUtilizacionTarjetaFidelizacion && !d.CodigoClubcliente.isEmpty()) {
        if (LeerRegistroTexto(120, QStringLiteral("BAR"), d.CodigoClubcliente)) d.ClienteClub = campo::Ent(120, "COD");
        d.PuntosDisponibles = CalcularPuntosDisponibles(d.CodigoClubcliente, Fecha->Valor().toInt(), Tienda->Valor().toInt(),
                                                        Ano->Valor().toInt(), Serie->Text().trimmed(),
                                                        Numero->Valor().toInt(), Hora->Valor().toInt());
    }
    d.Cliente = H("CLI")->Valor().toInt();
    // Without a customer these fields keep their defaults, and those are the values
    // RestaurarDatosVenta would write back to the header.
    if (d.Cliente != 0) {
        d.NombreCliente = Controles["NombreCliente"]->Text();
        d.NombreFiscalCliente = H("FIS")->Text();
        d.NifCliente = H("CIF")->Text();
        d.PostalCliente = H("POS")->Valor().toInt();
        d.DireccionCliente = H("DIR")->Text();
        d.PoblacionCliente = H("POB")->Text();
        d.ProvinciaCliente = H("PRO")->Text();
        d.DescuentoTotal = H("PORDTO")->Valor().toDouble();
    }
    d.FormaPago1 = H("PAG1")->Valor().toInt(), d.FormaPago2 = H("PAG2")->Valor().toInt();
    d.FormaPago3 = H("PAG3")->Valor().toInt();
    d.Importe1 = H("IMP1")->Valor().toDouble(), d.Importe2 = H("IMP2")->Valor().toDouble();
    d.Importe3 = H("IMP3")->Valor().toDouble();
    // The total has to include the line just stored before it is proposed as the amount to pay.
    CalcularTotal();
    // Proposes paying the whole amount with the header's method: a total of 25.40 gives Importe1 =
    // 25.40. It does not apply when a payment is already there, when the total is zero or
    // negative, or when the till works with vouchers.
    if (d.FormaPago1 == 0 && Totales.TOT > 0 && !p.SiVales) {
        d.FormaPago1 = Pago->Valor().toInt();
        d.Importe1 = Totales.TOT;
    }
    d.TiendaVale = Controles["TiendaVale"]->Valor().toInt(), d.AnoVale = Controles["AnoVale"]->Valor().toInt();
    d.SerieVale = Controles["SerieVale"]->Text(), d.Vale = Controles["Vale"]->Valor().toInt();
    d.ImporteVale = Controles["ImporteVale"]->Valor().toDouble();
    d.TiendaValePago = H("TVALP")->Valor().toInt(), d.AnoValePago = H("AVALP")->Valor().toInt();
    d.SerieValePago = H("SVALP")->Text(), d.ValePago = H("CVALP")->Valor().toInt();
    d.ImporteValePago = H("IVALP")->Valor().toDouble();
    d.DocumentoAEmitir = H("DOCEMI")->Valor().toInt();
    VisualizarTotalVisor();
    // The end of the sale (payments, change, vouchers, card): the window
    // clears EscapeVentana only when the sale was completed.
    QPointer<TF105A> ventana = new TF105A(this, this);
    // The pointer becomes null if the window destroys itself while it is open, and deleting null
    // does nothing, so the delete below is correct in both cases.
    MostrarModal(ventana, true);
    // Gone before the till goes on, so that no key reaches it any more.
    delete ventana.data();
    QApplication::setActiveWindow(window());
    if (EscapeVentana) {
        RestaurarDatosVenta();
        return;
    }
    if (!Barra1->Grabacion()) {
        // Refused or failed: the sale stays on screen as it was handed over.
        RestaurarDatosVenta();
        return;
    }
}

// The reverse of the copy made in CerrarVenta: a field added to one has to be added to the other,
// or it is lost when the cashier cancels. ClienteClub and PuntosDisponibles have no header field
// and are worked out again at the next closing.
void TF105::RestaurarDatosVenta() {
    const TDatosCerrarVenta& d = DatosCerrarVenta;
    CodigoClubCliente->SetText(d.CodigoClubcliente);
    H("DTOTAR")->SetValor(d.DescuentosTarjeta);
    H("PCAN")->SetValor(d.PuntosCanjeados);
    H("IMPPUN")->SetValor(d.ImporteDtoPuntos);
    H("CLI")->SetValor(d.Cliente);
    Controles["NombreCliente"]->SetText(d.NombreCliente);
    H("FIS")->SetText(d.NombreFiscalCliente);
    H("CIF")->SetText(d.NifCliente);
    H("POS")->SetValor(d.PostalCliente);
    H("DIR")->SetText(d.DireccionCliente);
    H("POB")->SetText(d.PoblacionCliente);
    H("PRO")->SetText(d.ProvinciaCliente);
    H("PORDTO")->SetValor(d.DescuentoTotal);
    H("IMP1")->SetValor(d.Importe1), H("IMP2")->SetValor(d.Importe2), H("IMP3")->SetValor(d.Importe3);
    H("PAG1")->SetValor(d.FormaPago1), H("PAG2")->SetValor(d.FormaPago2), H("PAG3")->SetValor(d.FormaPago3);
    Controles["TiendaVale"]->SetValor(d.TiendaVale), Controles["AnoVale"]->SetValor(d.AnoVale);
    Controles["SerieVale"]->SetText(d.SerieVale), Controles["Vale"]->SetValor(d.Vale);
    Controles["ImporteVale"]->SetValor(d.ImporteVale);
    H("TVALP")->SetValor(d.TiendaValePago), H("AVALP")->SetValor(d.AnoValePago);
    H("SVALP")->SetText(d.SerieValePago), H("CVALP")->SetValor(d.ValePago), H("IVALP")->SetValor(d.ImporteValePago);
    H("DOCEMI")->SetValor(d.DocumentoAEmitir);
    // The discounts and redeemed points written above enter into the total, so it is computed
    // after them.
    CalcularTotal();
    VisualizarTotal();
}

// Gathers article, units and net amount of each line and hands them to the points rules with the
// discounts. It reads the total from the hidden TOT field, so CalcularTotal has to run before it.
int TF105::PuntosVenta(const QString& Tarjeta, double DescuentoTotal, double DescuentoTarjeta) const {
    std::vector<LineaPuntos> lineas;
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get()) {
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next())
            lineas.push_back({c->Entero(QStringLiteral("ART")), c->Real(QStringLiteral("CAN")), c->Real(QStringLiteral("NETLIN"))});
    }
    return CalcularPuntosVenta(Tarjeta, CalculoPuntoPorLinea, Fecha->Valor().toInt(), lineas, DescuentoTotal,
                               DescuentoTarjeta, H("TOT")->Valor().toDouble(), ParametrosActual().PuntosPorEuro);
}

void TF105::Barra1AntesdeGrabar(bool& NoGrabar) {
    const RParametrosActual& p = ParametrosActual();
    // Comes first because PuntosVenta below takes the ticket's total from the header.
    CalcularTotal();
    // The points stored with the ticket are those of the card's rules.
    const QString tarjeta = CodigoClubCliente->Text().trimmed();
    // Read again here, so that the way of counting points belongs to the card on the ticket being
    // saved.
    if (!tarjeta.isEmpty() && LeerRegistroTexto(120, QStringLiteral("BAR"), tarjeta))
        CalculoPuntoPorLinea = campo::Marca(120, "CALLIN");
    H("PCON")->SetValor(p.SiUtilizacionTarjetaFidelizacion
                            ? PuntosVenta(tarjeta, H("PORDTO")->Valor().toDouble(), H("DTOTAR")->Valor().toDouble())
                            : 0);
    // The vouchers of the stored version, for the writes to compare.
    Impl::Vales& g = d_->Guardado;
    // Starts empty, so a ticket with no stored version leaves Existe false and nothing of an
    // earlier save is taken for its own.
    g = {};
    if (!LeerRegistro4(407, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(), Numero->Valor().toInt()))
        return;
    if (campo::Ent(407, "CIE") != 0) {
        ui::Avisos().Aviso(QStringLiteral("No se puede modificar una venta ya grabada"),
                           QStringLiteral("Inicialice la pantalla y realice una venta nueva"));
        NoGrabar = true;
        return;
    }
    g.Existe = true;
    // Copied now, because the save writes over the stored ticket and Barra1OtrosProcesos still has
    // to compare the old vouchers with the new ones.
    g.TVALE = campo::Ent(407, "TVALE"), g.AVALE = campo::Ent(407, "AVALE"), g.SVALE = campo::Txt(407, "SVALE").trimmed();
    g.CVALE = campo::Ent(407, "CVALE");
    g.TVALP = campo::Ent(407, "TVALP"), g.AVALP = campo::Ent(407, "AVALP"), g.SVALP = campo::Txt(407, "SVALP").trimmed();
    g.CVALP = campo::Ent(407, "CVALP");
    // A voucher this ticket issued that was spent since is never undone.
    if (g.CVALE != 0 && g.CVALE != Controles["Vale"]->Valor().toInt() &&
        LeerEstadoVale(g.TVALE, g.AVALE, g.SVALE, g.CVALE).CVUTI != 0) {
        const AvisoVale a = AvisoBorrarValeUsado();
        ui::Avisos().Aviso(a.Linea1, a.Linea2);
        NoGrabar = true;
    }
}

// Does the writes that go with the ticket: old vouchers undone, lines completed, the new voucher
// issued, the paying one spent, and the printing queued. The undoing comes first: if the ticket
// was paid with voucher 10 and now uses 12, voucher 10 is released and then 12 is spent. A failed
// statement throws instead of letting the save go on half done.
void TF105::Barra1OtrosProcesos() {
    const RParametrosActual& p = ParametrosActual();
    const int tie = Tienda->Valor().toInt(), ano = Ano->Valor().toInt(), cod = Numero->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    const int fec = Fecha->Valor().toInt(), hor = Hora->Valor().toInt();
    const Impl::Vales& g = d_->Guardado;

    // The stored version's vouchers that the screen no longer names.
    if (g.Existe && g.CVALE != 0 && g.CVALE != Controles["Vale"]->Valor().toInt())
        RetirarValeEmitido({g.TVALE, g.AVALE, g.SVALE, g.CVALE});
    // A voucher still named on the screen is not released, so it does not become free between the
    // two versions of the ticket.
    if (g.Existe && g.CVALP != 0 && g.CVALP != H("CVALP")->Valor().toInt()) LiberarValePago({g.TVALP, g.AVALP, g.SVALP, g.CVALP});

    // Every line carries the header's customer, warehouse and date.
    if (!EjecutarSentenciaFichero(
            408, QStringLiteral("UPDATE ** SET CLI=?, ALM=?, FEC=? WHERE TIE=? AND ANO=? AND SER=? AND COD=?"),
            {H("CLI")->Valor().toInt(), Almacen->Valor().toInt(), fec, tie, ano, ser, cod}))
        throw db::ErrorBD(QString::fromUtf8("No se pueden completar las líneas del tique"));

    // The voucher the ticket issues (vouchers without validity never expire),
    // and the one it pays with.
    const ClaveVale venta{tie, ano, ser, cod};
    // Not constant, because issuing can give back another number, and what follows has to use the
    // number really stored.
    int vale = Controles["Vale"]->Valor().toInt();
    const int tVale = Controles["TiendaVale"]->Valor().toInt(), aVale = Controles["AnoVale"]->Valor().toInt();
    const QString sVale = Controles["SerieVale"]->Text().trimmed();
    if (vale != 0) {
        // ValidezVales counts months from the ticket's date; an expiry of 0 stands for none.
        const int fval = p.ValidezVales != 0 ? SumarMesesFecha(fec, p.ValidezVales) : 0;
        const int emitido = EmitirVale({tVale, aVale, sVale, vale}, venta, fec, hor,
                                       Controles["ImporteVale"]->Valor().toDouble(), fval);
        // The header was written with the number shown on screen. When the voucher got a different
        // one, the stored ticket and the screen are both corrected, so that ticket, voucher and
        // printed paper name the same number.
        if (emitido != vale) {
            if (!EjecutarSentenciaFichero(407, QStringLiteral("UPDATE ** SET CVALE=? WHERE TIE=? AND ANO=? AND SER=? AND COD=?"),
                                          {emitido, tie, ano, ser, cod}))
                throw db::ErrorBD(QStringLiteral("No se ha podido grabar el vale"));
            vale = emitido;
            Controles["Vale"]->SetValor(vale);
        }
    }
    if (const int valePago = H("CVALP")->Valor().toInt(); valePago != 0)
        GastarVale({H("TVALP")->Valor().toInt(), H("AVALP")->Valor().toInt(), H("SVALP")->Text().trimmed(), valePago},
                   venta, fec, hor);

    // What follows the commit: the drawer, the document and the voucher.
    struct Impresion {
        // Plain copies of what the printing needs. By the time the step runs, the screen may
        // already hold the next sale, so reading the fields then could print the wrong ticket.
        int Tienda, Ano, Codigo, Documento, Cliente;
        QString Serie;
        bool Vale, Nuevo;
        int TVale, AVale, CVale;
        QString SVale;
    };
    const Impresion imp{tie, ano, cod, H("DOCEMI")->Valor().toInt(), H("CLI")->Valor().toInt(), ser,
                        p.SiVales && vale != 0, !g.Existe, tVale, aVale, vale, sVale};
    const bool cajon = AperturaCajon;
    const auto paso = [imp, cajon, this] {
        const RParametrosActual& p = ParametrosActual();
        const QString corte = p.CaracteresEscapeCorte;
        // The drawer opens before anything is printed, so the cashier does not wait for the paper
        // to give change.
        if (cajon && !p.CaracteresEscapeAperturaCajon.isEmpty()) AbrirCajon();
        int modelo = p.ModeloImpreso;
        // -1 means the series gave no number of copies; 0 from the series is a value and is used.
        int copiasSerie = -1;
        if (p.SIImpresoPorSerie && LeerRegistro1(15, imp.Serie)) {
            CargarParametrosImpresion(campo::Ent(15, "MODIMP"));
            modelo = ParametrosImpresion().ModeloImpreso;
            copiasSerie = ParametrosImpresion().CopiasFac;
        }
        // A setting of 0 copies still prints one.
        const int copias = std::max(1, p.ImpresionTicket.Copias);
        const auto simplificada = [&](bool sinImportes) {
            ImprimirFacturaSimplificada(imp.Tienda, imp.Ano, imp.Serie, imp.Codigo, sinImportes, modelo, copias);
            if (!corte.isEmpty()) CortarPapel();
        };
        // The document chosen by the payment method or in the closing window; a value outside 1 to
        // 4 prints no ticket, though a voucher may still follow.
        switch (imp.Documento) {
        case 1: simplificada(false); break;
        case 2:
            if (!LeerRegistro1(16, 1)) break;
            if (!campo::Marca(16, "FACTIC")) {
                // The customer's own number of copies wins when it is not 0, then the series' one,
                // then the general one. With 1 in general, 2 for the series and 3 for the
                // customer, 3 are printed.
                int c = copiasSerie >= 0 ? copiasSerie : p.CopiasFac;
                if (imp.Cliente != 0 && LeerRegistro1(10, imp.Cliente) && campo::Ent(10, "COPFAC") != 0)
                    c = campo::Ent(10, "COPFAC");
                ImprimirFacturaTicket(imp.Tienda, imp.Ano, imp.Serie, imp.Codigo, c);
            } else if (modelo != 131 && modelo != 132) {
                ImprimirTicketTexto(imp.Tienda, imp.Ano, imp.Serie, imp.Codigo, corte);
            } else {
                simplificada(false);
            }
            break;
        case 3:
        case 4:  // an older ticket's fourth document prints as the third
            simplificada(false);
            simplificada(true);
            break;
        default: break;
        }
        if (imp.Vale &&
            (imp.Nuevo || ui::Avisos().Confirmar(QString::fromUtf8("Confirma Volver a imprimir el Vale de Devolución"),
                                                 QString(), false))) {
            const int veces = std::max(1, p.CopiasVales);
            for (int i = 0; i < veces; ++i) ImprimirValeImporte(imp.TVale, imp.AVale, imp.SVale, imp.CVale, corte);
        }
    };
    // The unit's message opens with what was saved; the step adds only what failed.
    if (db::UnidadTrabajo* u = Barra1->Unidad()) {
        // The step is handed to the unit of work, so a printer that fails does not undo a sale
        // already stored.
        u->SetHecho(QStringLiteral("La venta se ha grabado, pero "));
        u->Despues(paso, QStringLiteral("no se ha podido imprimir"));
    }
}

// Sends the codes without testing whether there are any, as the cut does below; the printing step
// tests for that before calling either.
void TF105::AbrirCajon() { EnviarCaracteresTicket(ParametrosActual().CaracteresEscapeAperturaCajon); }
void TF105::CortarPapel() { EnviarCaracteresTicket(ParametrosActual().CaracteresEscapeCorte); }

// Runs after a save and after a delete. With no series to go on with, the screen is left empty for
// the cashier to start from the key.
void TF105::PrepararSiguienteVenta() {
    NuevoTique([this] {
        Serie->SetText(QString());
        Barra1->NuevoMaestro(false);
    });
}

void TF105::Barra1DespuesdeGrabar() { PrepararSiguienteVenta(); }

// Deletes a stored ticket, not one still being entered. The voucher it issued is checked here so
// the cashier is told before the delete begins; Barra1Borrar then handles both vouchers as part of
// it. If BorradoMaestro returns false the ticket stays on screen.
void TF105::BorrarVenta() {
    if (Barra1->Insertar) return;
    if (!VentaModificable()) return;
    const int vale = Controles["Vale"]->Valor().toInt();
    if (vale != 0) {
        const EstadoVale v = LeerEstadoVale(Controles["TiendaVale"]->Valor().toInt(), Controles["AnoVale"]->Valor().toInt(),
                                            Controles["SerieVale"]->Text(), vale);
        if (v.CVUTI != 0) {
            const AvisoVale a = AvisoBorrarValeUsado();
            ui::Avisos().Aviso(a.Linea1, a.Linea2);
            return;
        }
    }
    if (!Barra1->BorradoMaestro(true)) return;
    PrepararSiguienteVenta();
}

void TF105::Barra1Borrar() {
    // In the delete's transaction: the issued voucher goes (unless it was
    // spent meanwhile), the payment voucher is free again.
    if (const int vale = Controles["Vale"]->Valor().toInt(); vale != 0)
        BorrarValeEmitido({Controles["TiendaVale"]->Valor().toInt(), Controles["AnoVale"]->Valor().toInt(),
                           Controles["SerieVale"]->Text().trimmed(), vale});
    if (const int pago = H("CVALP")->Valor().toInt(); pago != 0)
        LiberarValePago({H("TVALP")->Valor().toInt(), H("AVALP")->Valor().toInt(), H("SVALP")->Text().trimmed(), pago});
}

// ---------------------------------------------------------------------------
// Pole display

void TF105::ConectarVisor() {
    // Calling it again with the port open changes nothing.
    if (PuertoCom.Conectado()) return;
    PuertoCom.Configurar();
    PuertoCom.Conectar();
}

void TF105::DesconectarVisor() {
    if (PuertoCom.Conectado()) PuertoCom.Desconectar();
}

void TF105::EnviarVisor(const QByteArray& Datos) {
    // Without a display or an open port the data is dropped, so a sale does not depend on the
    // display.
    if (Visor && PuertoCom.Conectado()) PuertoCom.Enviar(Datos);
}

void TF105::InicializarVisor() {
    const RParametrosActual& p = ParametrosActual();
    if (Visor) EnviarVisor(BytesVisor(MensajeSaludoVisor(p.TextoLineaVisor1, p.TextoLineaVisor2)));
}

void TF105::VisualizarLineaVisor() {
    // An empty line is not sent, so the display keeps its last message.
    if (Visor && !Barras->Text().trimmed().isEmpty())
        EnviarVisor(BytesVisor(MensajeLineaVisor(Nombre->Text(), ImporteTotal->Valor().toDouble())));
}

void TF105::VisualizarTotalVisor() {
    // Sends the text of the label itself, so the customer reads the same figure as the cashier.
    if (Visor) EnviarVisor(BytesVisor(MensajeTotalVisor(Total1->text())));
}

// ---------------------------------------------------------------------------
// Header fields

bool TF105::PedirVendedor(int v) {
    // A password is asked for when the seller is on file and has one stored. No answer counts as a
    // wrong one.
    if (v == 0 || !LeerRegistro1(409, v)) return true;
    const QString guardada = campo::Txt(409, "CONTRA").trimmed();
    if (guardada.isEmpty()) return true;
    const std::optional<QString> t = Preguntar(kContrasenaTrabajador);
    return t && ComprobarContrasenaVendedor(v, guardada, *t);
}

// An accepted seller moves on to the barcode. A refused one goes back to 0, and 0 returns at the
// top, so clearing the field does not start the question again.
void TF105::VendedorSalidaconCambio() {
    const int v = Vendedor->Valor().toInt();
    if (v == 0) return;
    if (PedirVendedor(v)) {
        Barras->Foco();
        return;
    }
    Vendedor->SetValor(0);
    Vendedor->Foco();
}

bool TF105::VendedorExit() {
    // Where the till asks for the seller first, the field cannot be left empty: the cursor is
    // brought back until a code is given.
    if (!VendedorPrimero || Vendedor->Valor().toInt() != 0) return true;
    ui::Avisos().Aviso(QStringLiteral("Debe de especificar obligatoriamente un vendedor"), QString());
    Vendedor->Foco();
    return false;
}

void TF105::PagoSalidaconCambio() {
    // Back to the default before the checks, so a method that is unknown or refused does not leave
    // the former one's document in place.
    H("DOCEMI")->SetValor(1);
    const int f = Pago->Valor().toInt();
    if (!LeerRegistro1(6, f)) return;
    if (!FormaPagoTPVValida(f, false)) {
        Pago->SetValor(0);
        Pago->Foco();
        return;
    }
    if (const int t = campo::Ent(6, "TIPEMI"); t != 0) H("DOCEMI")->SetValor(t);
}

// Defecto tells the check whether the method comes from the workstation's settings or was typed.
// The two warning lines come from the check, and this method shows them when it refuses.
bool TF105::FormaPagoTPVValida(int FormaPago, bool Defecto) {
    const AvisoFormaPagoTPV a = ComprobarFormaPagoTPV(FormaPago, Defecto);
    if (a.Valida()) return true;
    ui::Avisos().Aviso(a.Linea1, a.Linea2);
    return false;
}

// Called with an empty card too, which hides the labels. It reads how the card counts its points,
// but the card's discount is set by BarrasExit before calling here, so that the total computed at
// the end includes it.
void TF105::CodigoClubClienteSalidaconCambio() {
    const QString tarjeta = CodigoClubCliente->Text().trimmed();
    if (!tarjeta.isEmpty()) {
        TitClub->show();
        TitCodigoClub->setText(tarjeta);
        TitCodigoClub->show();
        if (LeerRegistroTexto(120, QStringLiteral("BAR"), tarjeta)) CalculoPuntoPorLinea = campo::Marca(120, "CALLIN");
    } else {
        TitClub->hide();
        TitCodigoClub->setText(QString());
        TitCodigoClub->hide();
    }
    CalcularTotal();
    VisualizarTotal();
}

// ---------------------------------------------------------------------------
// Lines

bool TF105::ArticuloActivo() {
    // Works on the article last read of data file 9, so that read has to come first. An active
    // article passes at once; an inactive one goes in if the cashier confirms it.
    if (!campo::Marca(9, "NOACT")) return true;
    return ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                  QStringLiteral("¿Desea seleccionarlo de todos modos?"), false);
}

void TF105::BarrasExit() {
    const QString codigo = Barras->Text().trimmed();
    // Nothing happens when the field is empty, when it still holds the code already loaded, or
    // when the cashier is moving backwards. Without the second test, passing through the field
    // again would fill the line anew.
    if (codigo.isEmpty() || codigo == BArrasAnt || NoSalidaLinea) return;
    const RParametrosActual& p = ParametrosActual();
    const BusquedaCodigo b = ClasificarCodigo(codigo, p.SiUtilizacionTarjetaFidelizacion);
    if (b.Tarjeta) {
        CodigoClubCliente->SetText(codigo);
        // Cleared before the card is looked up, so an unknown card does not inherit the discount
        // of the one read before it.
        H("DTOTAR")->SetValor(0);
        if (LeerRegistroTexto(120, QStringLiteral("BAR"), codigo)) H("DTOTAR")->SetValor(campo::Rea(120, "DTO"));
        CodigoClubClienteSalidaconCambio();
        // A card makes no line: its code is taken out and the cursor waits for an article.
        Barras->SetText(QString());
        Barras->Foco();
        return;
    }
    // Tries the barcode, then the reference, then the article's number, as far as ClasificarCodigo
    // allows each, and stops at the first match.
    bool hallado = b.PorBarras && LeerRegistroTexto(9, QStringLiteral("BAR"), codigo);
    if (!hallado && b.PorReferencia) hallado = LeerRegistroTexto(9, QStringLiteral("REF"), codigo);
    if (!hallado && b.PorCodigo) {
        bool numero = false;
        // The conversion fails for letters and for numbers too big for an int. A 13-digit barcode
        // that matched nothing above is therefore not looked up as an article number.
        const int art = codigo.toInt(&numero);
        hallado = numero && LeerRegistro1(9, art);
    }
    if (!hallado) {
        ui::Avisos().Aviso(QString::fromUtf8("Artículo no referenciado"), QString());
        Barras->SetText(QString());
        Barras->Foco();
        return;
    }
    if (!ArticuloActivo()) {
        Barras->SetText(QString());
        Nombre->SetText(QString());
        Barras->Foco();
        return;
    }
    FechaDetalle->SetValor(Fecha->Valor());
    RellenarArticulo(false);
    // Remembered after the fill, so that leaving the field again with the same code does nothing.
    BArrasAnt = codigo;
    VisualizarLineaVisor();
}

// The fill of the line from the article last read of data file 9. Cargar:
// the price and the description are always replaced (a choice in the lookup).
bool TF105::RellenarArticulo(bool Cargar) {
    const RParametrosActual& p = ParametrosActual();
    // The values of the article are taken from the record before the fields are filled, since
    // filling them and moving the focus run other code.
    const int art = campo::Ent(9, "COD");
    const QString bar = campo::Txt(9, "BAR").trimmed(), nom = campo::Txt(9, "NOM").trimmed();
    const double poreco = campo::Rea(9, "PORECO"), impeco = campo::Rea(9, "IMPECO");
    const bool lotes = campo::Marca(9, "SILOTE"), manual = campo::Marca(9, "ARTMAN");
    const int iva = campo::Ent(9, "IVA"), fam = campo::Ent(9, "FAM");
    const double dtotic = campo::Rea(9, "DTOTIC");
    // The column depends on the tariff: tariff 3 reads PVP3.
    const double precio = campo::Valor(9, QStringLiteral("PVP%1").arg(Tarifa)).toDouble();
    Producto->SetValor(art);
    CodigoBarras->SetText(bar);
    Controles["PorEcotasa"]->SetValor(poreco);
    Controles["FijoEcotasa"]->SetValor(impeco);
    if (p.SiTrazabilidad) {
        SiLotes->SetText(lotes ? QStringLiteral("*") : QString());
        ActivarLotes();
    }
    // A price taken from the tariff of the article typed before is that
    // article's, not this one's; a price typed by hand stays.
    if (Cargar || Importe->Valor().toDouble() == 0 || PrecioDeTarifa) {
        Importe->SetValor(precio);
        // The tariff's price becomes the reference for ProtegerCambio. With 12.50 from the tariff,
        // leaving the field at 12.50 asks for nothing, while typing 10 asks for the password.
        ImporteAnt = precio;
        PrecioDeTarifa = true;
    }
    TipoIVA->SetValor(iva != 0 ? iva : IvaDefecto);
    if (Cargar || Nombre->Text().trimmed().isEmpty()) {
        QString des = nom;
        if (DescripcionFamilia && LeerRegistro1(12, fam)) des = campo::Txt(12, "NOM").trimmed();
        Nombre->SetText(des);
    }
    if (DescuentosVisibles && dtotic != 0) {
        Descuento->SetValor(dtotic);
        // The article's own discount becomes the reference as well, so it passes without a
        // password.
        DescuentoAnt = dtotic;
    }
    if (Cargar) BArrasAnt = Barras->Text().trimmed();
    // Where units are typed, the cursor goes there and the line is computed on leaving that field.
    // Where one unit is assumed, the line is computed now and the cursor goes on to the discount
    // or the price. An article marked ARTMAN goes to the description in both cases.
    if (!UnidadesUno) {
        (manual ? Nombre : Unidades)->Foco();
    } else {
        // Units already typed are kept; just an empty or zero quantity becomes 1.
        if (Unidades->Valor().toDouble() == 0) Unidades->SetValor(1);
        CalcularLinea();
        CalcularTotal();
        (manual ? Nombre : DescuentosVisibles ? Descuento : Importe)->Foco();
    }
    VisualizarTotal();
    return true;
}

void TF105::CargarArticulo() {
    if (!LeerRegistro1(9, Producto->Valor().toInt())) return;
    RellenarArticulo(true);
}

void TF105::CalcularLinea() {
    // A new line nothing was typed on stays empty.
    if (Barras->Text().trimmed().isEmpty()) return;
    double por = 0, rec = 0;
    // The rate is the one in force on the ticket's date, so changing an older ticket does not
    // bring in today's VAT.
    IVAFecha(TipoIVA->Valor().toInt(), Fecha->Valor().toInt(), por, rec);
    LineaTPV l;
    l.CAN = Unidades->Valor().toDouble();
    l.PVP = Importe->Valor().toDouble();
    l.PORDTO = Descuento->Valor().toDouble();
    l.PORECO = Controles["PorEcotasa"]->Valor().toDouble();
    l.FIJECO = Controles["FijoEcotasa"]->Valor().toDouble();
    CalcularLineaTPV(l, por, ParametrosActual().SiEcotasa);
    // The results go to the visible total and to the hidden fields, which are the line's columns.
    // The last call stores them in the detail row, and that has to happen before CalcularTotal,
    // which sums the rows and not the fields.
    ImporteTotal->SetValor(l.NETLIN);
    Controles["ImporteDtoDetalle"]->SetValor(l.IMPDTO);
    Controles["Base"]->SetValor(l.PRE);
    Controles["ImporteBrutoDetalle"]->SetValor(l.IMPBRU);
    Controles["TotalBaseLinea"]->SetValor(l.TOT);
    Controles["Ecotasa"]->SetValor(l.ECOTAS);
    FechaDetalle->SetValor(Fecha->Valor());
    // The line's row of the ticket holds what was computed.
    Barra2->SalidaCampoDetalle(ImporteTotal, false);
}

void TF105::Barra2AntesdeGrabar(bool& NoGrabar) {
    // The last check before a line is stored; ImporteExit does the same one earlier and tells the
    // cashier why.
    if (!CabeIVALinea()) NoGrabar = true;
}

bool TF105::CabeIVALinea() const {
    std::vector<int> numeros;
    const std::vector<LineaTPV> l = LineasTique(&numeros);
    const auto it = std::find(numeros.begin(), numeros.end(), LineaDetalle->Valor().toInt());
    const int propia = it == numeros.end() ? -1 : int(it - numeros.begin());
    return CabeTipoIVA(l, TipoIVA->Valor().toInt(), propia);
}

void TF105::UnidadesExit() {
    RecalcularLinea();
}

void TF105::UnidadesSalidaconCambio() {
    // A line with neither code nor description has nothing to compute, so the cursor returns to
    // the barcode.
    if (!Barras->Text().trimmed().isEmpty() || !Nombre->Text().trimmed().isEmpty())
        ImporteTotal->setFocus();
    else
        Barras->Foco();
}

bool TF105::ContrasenaTPVCorrecta() {
    const QString clave = ParametrosActual().ContrasenaTPV;
    // A till without a password of its own lets prices and discounts be changed freely.
    if (clave.isEmpty()) return true;
    const std::optional<QString> t = Preguntar(kContrasenaOperacion);
    return t && *t == clave;
}

// The order matters: the line is stored, the ticket is summed from the stored lines, and then the
// screen and the pole display show the result.
void TF105::RecalcularLinea() {
    CalcularLinea();
    CalcularTotal();
    VisualizarTotal();
    VisualizarLineaVisor();
}

void TF105::ProtegerCambio(TEntrada* Campo, double Anterior) {
    // The password is the last condition, so it is asked for just when the value really changed
    // and the cashier is not moving back. If a discount of 5 becomes 10 and the password is
    // refused, 5 returns to the field.
    if (Campo->Valor().toDouble() != Anterior && !NoSalidaLinea && !ContrasenaTPVCorrecta()) Campo->SetValor(Anterior);
}

void TF105::DescuentoExit() {
    ProtegerCambio(Descuento, DescuentoAnt);
    RecalcularLinea();
    // Taken after the check: the accepted value becomes the reference and is not asked about again
    // the next time the field is left.
    DescuentoAnt = Descuento->Valor().toDouble();
}

// A line left forward from its price with no article code is refused: the
// price typed for it goes, so that it never passes to the next article.
bool TF105::LineaRechazada() {
    if (NoSalidaLinea || !Barras->Text().trimmed().isEmpty()) return false;
    QWidget* foco = QApplication::focusWidget();
    // With the focus nowhere, or in another window such as a message, the line has not really been
    // left.
    if (!foco || !isAncestorOf(foco)) return false;
    // Moving between the fields of the same line is no exit either. The ancestor test covers
    // entries whose inner editor is the widget that has the focus.
    for (QWidget* c : std::initializer_list<QWidget*>{Barras, Nombre, Unidades, Descuento, Importe, Lote, FecCaducidad})
        if (c == foco || c->isAncestorOf(foco)) return false;
    Importe->SetValor(0);
    ImporteAnt = 0;
    PrecioDeTarifa = false;
    ui::Avisos().Aviso(QString::fromUtf8("Indique el código del artículo"), QString());
    Barras->Foco();
    return true;
}

void TF105::ImporteExit() {
    // Comes before the password and the calculation, because a price without an article is dropped
    // and needs neither.
    if (LineaRechazada()) return;
    ProtegerCambio(Importe, ImporteAnt);
    const RParametrosActual& p = ParametrosActual();
    // Decided again on each exit: moving back does not end the line at the price, and neither does
    // an article with lots, which still has its lot to give.
    Importe->UltimoDetalle = !NoSalidaLinea && !(p.SiTrazabilidad && SiLotes->Text().trimmed() == QLatin1String("*"));
    // A fifth VAT type would not fit in the ticket's four groups.
    if (!Barras->Text().trimmed().isEmpty() && !CabeIVALinea()) {
        ui::Avisos().Aviso(MensajeTiposIVATique(), QString());
        // The refused line returns before RecalcularLinea, so it is not computed into the ticket.
        Barra2->NuevoDetalle(true);
        return;
    }
    RecalcularLinea();
    ImporteAnt = Importe->Valor().toDouble();
}

void TF105::Barra2DespuesdeLeer() {
    // The stored values become the references, so walking through an existing line does not load
    // its article again or ask for a password.
    BArrasAnt = Barras->Text().trimmed();
    DescuentoAnt = Descuento->Valor().toDouble();
    ImporteAnt = Importe->Valor().toDouble();
    // The price of a stored line counts as its own: typing another code over it keeps the price
    // unless it is 0.
    PrecioDeTarifa = false;
    if (ParametrosActual().SiTrazabilidad) ActivarLotes();
}

void TF105::Barra2Nuevo() {
    // Emptied so that the code of the previous line can be entered again on the new one;
    // BarrasExit would otherwise take it for a code already loaded.
    BArrasAnt.clear();
    DescuentoAnt = 0;
    ImporteAnt = 0;
    PrecioDeTarifa = false;
    VisualizarTotal();
    if (ParametrosActual().SiTrazabilidad) ActivarLotes();
}

// Follows the article's lot mark on the line: with "*" the lot becomes obligatory and the line no
// longer ends at the price; without it the lot fields are disabled. It runs when an article is
// filled in, a line is read or a new one starts, because the mark can differ from line to line.
void TF105::ActivarLotes() {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTrazabilidad) return;
    const bool lote = SiLotes->Text().trimmed() == QLatin1String("*");
    Controles.Boton(QStringLiteral("BotonAyudaLotes"))->setEnabled(lote);
    Lote->setEnabled(lote);
    Lote->Obligatorio = lote;
    Importe->UltimoDetalle = !lote;
    FecCaducidad->setEnabled(lote && p.SiFechaCadLotes);
}

// Clears the old lot in the line and in its row, builds the list of lots, opens it and takes the
// choice. The lookup is emptied first, so closing it without choosing leaves the lot blank instead
// of bringing back an earlier one.
void TF105::BotonAyudaLotesClick() {
    AyudaLotes->SetValor(QString());
    Lote->SetText(QString());
    FecCaducidad->SetValor(0);
    Barra2->SalidaCampoDetalle(Lote, false);
    FecCaducidad->Foco();
    AyudaLotesPulsaBoton();
    AyudaLotes->ClickenBoton();
    AyudaLotesSalidaconCambio(AyudaLotes->Valor().toString());
}

void TF105::AyudaLotesPulsaBoton() {
    TAplicacion* app = ObtenerAplicacion();
    // Detached and closed before the new table is made, because the list belongs to the article,
    // date and warehouse of the moment and is built again each time.
    AyudaLotes->FicheroDataSet = nullptr;
    if (FicAyudaLotes && app) app->CerrarFicheroClientDataSet(FicAyudaLotes, NFicAyudaLotes);
    FicAyudaLotes = nullptr;
    auto tabla = CrearTablaMemoria(QStringLiteral("FicAyudaLotes_P105"), QStringLiteral("S20_LOTE*,R_EXI,I_FECCAD"));
    tabla->CrearTabla();
    auto existencias = CrearTablaMemoria(QString(), QStringLiteral("I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT"));
    TExistencias almacenes;
    ExistenciasLotes(Producto->Valor().toInt(), Fecha->Valor().toInt(), Almacen->Valor().toInt(), almacenes, *existencias);
    // Lots with no stock left, or with less than none, are not offered.
    for (existencias->First(); !existencias->Eof(); existencias->Next())
        if (existencias->Real(QStringLiteral("EXI")) > 0)
            tabla->AnadirFila({existencias->Texto(QStringLiteral("LOTE")), existencias->Real(QStringLiteral("EXI")),
                               existencias->Entero(QStringLiteral("FCAD"))});
    tabla->First();
    if (!app) return;
    // The table passes to the application, which keeps it open. The pointer and the number given
    // back are what the next opening and the destructor use to close it.
    FicAyudaLotes = app->AbrirFicheroClientDataSet(std::move(tabla), NFicAyudaLotes);
    SIAyudaLote = true;
    AyudaLotes->FicheroDataSet = FicAyudaLotes;
    AyudaLotes->FicheroSalida = NFicAyudaLotes;
}

void TF105::AyudaLotesSalidaconCambio(const QString& Elegido) {
    const QString lote = Elegido.trimmed();
    if (lote.isEmpty() || !FicAyudaLotes) return;
    // Searches with a cursor of its own for the chosen lot, so that its expiry date goes in
    // together with it. A text that matches no lot leaves the line as it is.
    auto c = FicAyudaLotes->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->Texto(QStringLiteral("LOTE")).trimmed() == lote) {
            Lote->SetText(lote);
            FecCaducidad->SetValor(c->Entero(QStringLiteral("FECCAD")));
            Barra2->SalidaCampoDetalle(FecCaducidad, false);
            return;
        }
}

// ---------------------------------------------------------------------------
// Totals

void TF105::CalcularTotal() {
    // Sums the ticket from its stored lines, the discounts and the redeemed points, and writes
    // each result to its hidden header field. Nothing is added to the former totals, so it can be
    // called as often as needed; a line still on screen has to be stored first to be counted.
    DatosTotalTPV d;
    d.PORDTO = H("PORDTO")->Valor().toDouble();
    d.DTOTAR = H("DTOTAR")->Valor().toDouble();
    d.IMPPUN = H("IMPPUN")->Valor().toDouble();
    const QString serie = Serie->Text().trimmed();
    // With an empty series, or one without a record, the ticket is computed as one without VAT.
    d.SerieConIVA = !serie.isEmpty() && LeerRegistro1(15, serie) && campo::Marca(15, "IVA");
    const int fecha = Fecha->Valor().toInt();
    // The date is copied into the function, so each rate is looked up for the ticket's day.
    d.PorIVA = [fecha](int tipo) {
        double por = 0, rec = 0;
        IVAFecha(tipo, fecha, por, rec);
        return por;
    };
    Totales = CalcularTotalTPV(LineasTique(), d);
    const TotalesTPV& t = Totales;
    const std::pair<const char*, double> campos[] = {
        {"TOT", t.TOT},       {"DTOCLI", t.DTOCLI}, {"IDTOT", t.IDTOT},   {"BIDTOC", t.BIDTOC}, {"BIDTOT", t.BIDTOT},
        {"BIPUN", t.BIPUN},   {"IMPBRU", t.IMPBRU}, {"DTOART", t.DTOART}, {"TOTECO", t.TOTECO}, {"IMPNET", t.IMPNET},
        {"TOTIVA", t.TOTIVA}, {"BIVA1", t.BIVA[0]}, {"BIVA2", t.BIVA[1]}, {"BIVA3", t.BIVA[2]}, {"BIVA4", t.BIVA[3]},
        {"PIVA1", t.PIVA[0]}, {"PIVA2", t.PIVA[1]}, {"PIVA3", t.PIVA[2]}, {"PIVA4", t.PIVA[3]}, {"CIVA1", t.CIVA[0]},
        {"CIVA2", t.CIVA[1]}, {"CIVA3", t.CIVA[2]}, {"CIVA4", t.CIVA[3]},
    };
    // Every total is written, zeros included, so a VAT group no longer used does not keep its
    // former amounts.
    for (const auto& [c, v] : campos) H(c)->SetValor(v);
}

// Shows the stored total and computes nothing, so CalcularTotal has to run before it whenever a
// line or a discount changes.
void TF105::VisualizarTotal() { Total1->setText(TextoTotalTPV(H("TOT")->Valor().toDouble())); }

}  // namespace vkt
