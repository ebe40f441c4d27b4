// TF54 "Introducción de Facturas de Compra": layout, set-up, first activation,
// the header rules, the lists and the reads.
#include "purchases/TF54.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <list>
#include <string>
#include <stdexcept>
#include <tuple>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "purchases/TF54Comun.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/EventosDocumento.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace f54 {

// As on the sales documents.
QVariant Leido(int Fichero, const QString& Campo, const QVariant& Defecto) {
    return f16::CampoLeido(Fichero, Campo, Defecto);
}

int Hoy() { return f16::Hoy(); }

}  // namespace f54

using namespace f54;

namespace {

using C = CampoFormulario;
// A field with this page goes on the fixed header above the notebook instead of on one of its
// pages; CrearCampos is given both widgets for that reason.
constexpr int kCabecera = -1;
// These numbers are also the tab indexes of Cuaderno and the positions in kPaginas and Pestanas,
// so a page can't be moved or inserted without changing all of them together.
constexpr int kDatos = 0, kVencimientos = 1, kAnalitica = 2;
constexpr unsigned kOculto = McOculto, kDesactivado = McDesactivado, kSoloMostrar = McSoloMostrar,
                   kArriba = McTituloArriba, kMayusculas = McMayusculas;
// The files behind the lookups of Grupo, Subgrupo and TablaReparto. They belong to the analytic
// page, and Construir marks those lookups as not existing when the analytic module is off.
constexpr int kGruposAnaliticos = 8443, kSubgrupos = 8447, kTablasReparto = 8026;
// The columns of the VAT groups on page 0, right of the sums' caption.
constexpr int kXGrupo[5] = {98, 208, 268, 368, 428}, kAnchoGrupo[5] = {100, 50, 90, 50, 90};

// 1 save, 2 delete, 3 new, 5 print, 6 search, 9 previous, 11 next.
const BotonesBarra kBotones1{1, 2, 0, 3,
                             {{1, "Diskette", "Grabar registro"},
                              {2, "Borrado", "Borrar registro"},
                              {3, "Nuevo", "Insertar nuevo registro"},
                              {5, "Impresora", "Impresión de Factura"},
                              {6, "Buscar", "Busqueda de Facturas"},
                              {9, "Anterior", "Factura Anterior"},
                              {11, "Siguiente", "Factura Siguiente"}}};
// The detail bars: 1 deletes the line, 2 starts a new one.
const BotonesBarra kBotonesDetalle{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

// In the order of kDatos, kVencimientos and kAnalitica: Construir uses one index for the page, its
// caption and its button.
const char* const kPaginas[] = {"Datos Factura", "Vencimiento - Albaranes", "Analítica"};

// The detail keys of bar b: the invoice key hidden, then the line's own.
std::vector<C> ClaveDetalle(int b, int pagina, const char* sufijo, const char* fac) {
    // Controls are found by name, and four bars need the same three key fields, so the suffix
    // keeps the names apart: "AnoDetalle" for bar 2, "AnoDetalle2" for bar 3, "AnoDetalle3" for
    // bar 4 and "AnoDetalle4" for bar 5. The names are built at run time while a row holds a plain
    // char pointer, hence the static store below.
    const auto n = [&](const char* base) {
        // It has to be a list: its nodes don't move as it grows. A vector would relocate its
        // strings when it reallocates, and the pointers of short names already handed out by
        // c_str() would dangle. Being static, it is shared by the calls for the four bars and is
        // not emptied.
        static std::list<std::string> nombres;  // the rows keep their names for the program's life
        nombres.push_back(std::string(base) + sufijo);
        return nombres.back().c_str();
    };
    // Key positions 1 to 3 are the invoice's year, series and number; position 4 is the line's own
    // field, declared with the visible fields in Campos. The column of the invoice number is a
    // parameter because in bar 3 "COD" is already the due date's own number, so there the invoice
    // goes in "FAC".
    return {C{n("AnoDetalle"), "ANO", b, pagina, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{n("SerieDetalle"), "SER", b, pagina, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{n("CodigoDetalle"), fac, b, pagina, TeEdit, Entero, 8, "", 3}.Con(kOculto)};
}


// The four VAT groups, one a row: base, VAT rate, its quota, surcharge rate
// and its quota, under the column captions.
void AnadirGruposIVA(std::vector<C>& t) {
    // First index the column of the group, second the group. Group four spells "PorcentajeIva4"
    // and "CuotaIva4" with a small "va", and Construir asks for exactly those names, so the
    // spelling must change in both places or in neither.
    static const char* const nombres[5][4] = {
        {"Base1", "Base2", "Base3", "Base4"},
        {"PorcentajeIVA1", "PorcentajeIVA2", "PorcentajeIVA3", "PorcentajeIva4"},
        {"CuotaIVA1", "CuotaIVA2", "CuotaIVA3", "CuotaIva4"},
        {"PorcentajeRecargo1", "PorcentajeRecargo2", "PorcentajeRecargo3", "PorcentajeRecargo4"},
        {"CuotaRecargo1", "CuotaRecargo2", "CuotaRecargo3", "CuotaRecargo4"}};
    // Laid out like the names above, since the loop reads both with the same [k][g]. Both arrays
    // are four groups wide, so GruposIVACompra may not go beyond 4 without widening them.
    static const char* const campos[5][4] = {{"BIVA1", "BIVA2", "BIVA3", "BIVA4"},
                                             {"PIVA1", "PIVA2", "PIVA3", "PIVA4"},
                                             {"CIVA1", "CIVA2", "CIVA3", "CIVA4"},
                                             {"PREC1", "PREC2", "PREC3", "PREC4"},
                                             {"CREC1", "CREC2", "CREC3", "CREC4"}};
    const TEntradaTipo tipo[5] = {Importe, Numero, Importe, Numero, Importe};
    // Group g takes row 1 + g, below the captions of row 0. For g = 1 and k = 3 this gives
    // "PorcentajeRecargo2" on column PREC2, row 2, x 368, width 50.
    for (int g = 0; g < GruposIVACompra; ++g)
        for (int k = 0; k < 5; ++k) {
            C c{nombres[k][g], campos[k][g], 1, kDatos, TeEdit, tipo[k], 0, ""};
            c = c.En(1 + g, kXGrupo[k], kAnchoGrupo[k], 0);
            // The two quotas are results, so they can't be typed. Bases and rates stay open, and
            // those are the fields to which Construir ties Calculos.
            if (k == 2 || k == 4) c = c.Con(kDesactivado);
            t.push_back(c);
        }
}
}  // namespace

// The table is built once, at the first call, and then handed out by reference. Construir goes
// through it three times: to create the controls, to tell master fields from detail fields and to
// bind the keys. Names must be unique, but columns may repeat: BASIVA is shown on the three pages
// as SumaBases, SumaBases2 and SumaBases3.
const std::vector<CampoFormulario>& TF54::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            // ---- header ----
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35),
            C{"Serie", "SER", 1, kCabecera, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM", "COD,NOM"}}
                .En(0, 96, 45, 40).ConSalida(1).Con(kMayusculas),
            C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Factura", 3, true}.En(0, 222, 70, 78),
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha Operación", 0, true}
                .En(0, 380, 80, 105),
            C{"FechaExpedicion", "FECEXP", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha expedición", 0, true}
                .En(0, 600, 80, 110),
            C{"Proveedor", "PRO", 1, kCabecera, TeEdit, Entero, 8, "Proveedor", 0, true,
              {11, "NOM", "COD,NOM(310),NIF(120)", true, false}}
                .En(1, 8, 70, 95).ConSalida(300),
            C{"SuFactura", "SFAC", 1, kCabecera, TeEdit, Texto, 20, "S/Factura"}.En(1, 600, 130, 110),
            C{"FormaPago", "PAG", 1, kCabecera, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6, "NOM", "COD(80),NOM(280)"}}
                .En(2, 8, 40, 95).ConSalida(250),
            C{"Clave340", "CLAOP", 1, kCabecera, TeEdit, Entero, 2, "Clave de Operación (Modelo 340)"}.En(2, 600, 30, 215),
            C{"PeriodoCon", "PERCON", 1, kCabecera, TeEdit, Entero, 4, "Periodo"}
                .En(0, 850, 45, 60).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"SerieCon", "SERCON", 1, kCabecera, TeEdit, Texto, 5, "Serie Cont."}
                .En(1, 850, 45, 60).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"DocumentoCon", "DOCCON", 1, kCabecera, TeEdit, Entero, 6, "Asiento"}
                .En(2, 850, 60, 60).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"Borrada", "BOR", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Modificada", "MOD", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"CriterioCaja", "CRICAJ", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            // The received e-invoice: its data on two rows, shown read-only and
            // written only by the import, and its import buttons at their right.
            C{"ImportarFacturae", "", 1, kCabecera, TeBoton, Texto, 0, "Importar factura electrónica"}
                .En(3, 800, 190).EnGrupo("PanelFacturae"),
            C{"VisualizarFacturae", "", 1, kCabecera, TeBoton, Texto, 0, "Visualizar factura electrónica"}
                .En(4, 800, 190).EnGrupo("PanelFacturae"),
            C{"FicheroFacturae", "FICFAE", 1, kCabecera, TeEdit, Texto, 150, "Fichero"}
                .En(3, 8, 300, 95).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaFirma", "FECFIR", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha Firma"}
                .En(4, 8, 80, 95).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"HoraFirma", "HORFIR", 1, kCabecera, TeEdit, Hora, 0, ""}.En(4, 215, 50, 0).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"NombreCertificado", "NOMFIR", 1, kCabecera, TeEdit, Texto, 150, "Nombre Certificado"}
                .En(3, 420, 250, 120).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaValidez", "FECVAL", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha Validez"}
                .En(4, 420, 80, 120).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"HoraValidez", "HORVAL", 1, kCabecera, TeEdit, Hora, 0, ""}.En(4, 650, 50, 0).Con(kSoloMostrar).EnGrupo("TableroFacturae"),

            // ---- page "Datos Factura": VAT groups, withholding, total and expense lines ----
            C{"EtiBase", "", 1, kDatos, TeEtiqueta, Texto, 0, "Base Imponible"}.En(0, kXGrupo[0], kAnchoGrupo[0]),
            C{"EtiIVA", "", 1, kDatos, TeEtiqueta, Texto, 0, "% IVA"}.En(0, kXGrupo[1], kAnchoGrupo[1]),
            C{"EtiCuotaIVA", "", 1, kDatos, TeEtiqueta, Texto, 0, "Cuota IVA"}.En(0, kXGrupo[2], kAnchoGrupo[2]),
            C{"EtiRecargo", "", 1, kDatos, TeEtiqueta, Texto, 0, "% Rec."}.En(0, kXGrupo[3], kAnchoGrupo[3]),
            C{"EtiCuotaRecargo", "", 1, kDatos, TeEtiqueta, Texto, 0, "Cuota Rec."}.En(0, kXGrupo[4], kAnchoGrupo[4]),
        };
        AnadirGruposIVA(t);
        // The rest of the table is an array of its own because the VAT rows, made by a loop, come
        // between it and the captions above.
        const C resto[] = {
            C{"SumaBases", "BASIVA", 1, kDatos, TeEdit, Importe, 0, "Suma Bases"}.En(5, 8, kAnchoGrupo[0], kXGrupo[0] - 8).Con(kDesactivado),
            C{"TotalIVA", "TOTIVA", 1, kDatos, TeEdit, Importe, 0, ""}.En(5, kXGrupo[2], kAnchoGrupo[2], 0).Con(kDesactivado),
            C{"TotalRecargo", "TOTREC", 1, kDatos, TeEdit, Importe, 0, ""}.En(5, kXGrupo[4], kAnchoGrupo[4], 0).Con(kDesactivado),
            C{"TipoRetencion", "TIPRET", 1, kDatos, TeOpciones, Entero, 0, "Tipo Retención"}.En(7, 8, 150, 110),
            C{"CuentaRetencion", "CTARET", 1, kDatos, TeEdit, Texto, 12, "Subcuenta"}.En(7, 290, 100, 70),
            C{"BaseRetencion", "BASRET", 1, kDatos, TeEdit, Importe, 0, "Base Retención"}.En(8, 8, 100, 110),
            C{"PorcentajeRetencion", "PORRET", 1, kDatos, TeEdit, Numero, 0, "% Retención"}.En(8, 240, 50, 80),
            C{"CuotaRetencion", "CUORET", 1, kDatos, TeEdit, Importe, 0, "Cuota"}.En(8, 380, 90, 45),
            C{"TotalFactura", "TOT", 1, kDatos, TeEdit, Importe, 0, "Total Factura"}.En(10, 8, 120, 110).Con(kDesactivado),
            C{"ConceptoGasto", "CON", 2, kDatos, TeEdit, Entero, 6, "Concepto", 4, true, {39, "NOM", "COD(100),NOM(300),CTA(100)"}}
                .En(0, 565, 55, 65).ConSalida(115),
            C{"ImporteGasto", "IMP", 2, kDatos, TeEdit, Importe, 0, "Importe", 0, true}.En(0, 835, 90, 55),

            // ---- page "Vencimiento - Albaranes" ----
            C{"CodigoVencimiento", "COD", 3, kVencimientos, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"Banco", "BAN", 3, kVencimientos, TeEdit, Entero, 3, "Banco", 0, false, {7, "NOM", "COD(40),NOM(350)"}}
                .En(0, 48, 40).Con(kArriba).ConSalida(100),
            C{"Dias", "DIAPLA", 3, kVencimientos, TeEdit, Entero, 3, "Días "}.En(0, 228, 40).Con(kArriba),
            C{"FechaVto", "FVTO", 3, kVencimientos, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha Vto.", 0, true}
                .En(0, 272, 80).Con(kArriba),
            C{"TotalRecibo", "TOT", 3, kVencimientos, TeEdit, Importe, 0, "Total Recibo"}.En(0, 380, 98).Con(kArriba),
            C{"LineaAlbaran", "LIN", 4, kVencimientos, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"AnoAlbaran", "ANOALB", 4, kVencimientos, TeEdit, Entero, 4, "Año", 0, true}.En(0, 520, 45).Con(kArriba),
            C{"SerieAlbaran", "SERALB", 4, kVencimientos, TeEdit, Texto, 5, "Serie", 0, true}
                .En(0, 570, 45).Con(kArriba | kMayusculas),
            C{"CodAlbaran", "CODALB", 4, kVencimientos, TeEdit, Entero, 8, "Nº Albarán", 0, true}.En(0, 620, 70).Con(kArriba),
            C{"FechaAlbaran", "FEC", 4, kVencimientos, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}
                .En(0, 695, 80).Con(kArriba),
            C{"TotalAlbaran", "TOT", 4, kVencimientos, TeEdit, Importe, 0, "Total"}.En(0, 805, 90).Con(kArriba | kDesactivado),
            C{"SumaBases2", "BASIVA", 1, kVencimientos, TeEdit, Importe, 0, "Suma Bases"}.En(12, 48, 100, 90).Con(kSoloMostrar),
            C{"TotalAlbaranes", "TOTALB", 1, kVencimientos, TeEdit, Importe, 0, "Total Albaranes"}
                .En(12, 520, 100, 110).Con(kDesactivado),

            // ---- page "Analítica" ----
            C{"LineaAnalitica", "LIN", 5, kAnalitica, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"Grupo", "GRU", 5, kAnalitica, TeEdit, Texto, 3, "Grupo", 0, false, {kGruposAnaliticos, "NOM", "COD(80/Código),NOM(300/Descripción)"}}
                .En(0, 48, 40).Con(kArriba | kMayusculas).ConSalida(90),
            C{"Subgrupo", "SUB", 5, kAnalitica, TeEdit, Entero, 4, "Subgrupo", 0, false,
              {kSubgrupos, "NOM", "SUB(80/Código),NOM(300/Descripción)", false, false, "Grupo", "GRU,SUB"}}
                .En(0, 216, 40).Con(kArriba).ConSalida(90),
            C{"TablaReparto", "TABREP", 5, kAnalitica, TeEdit, Texto, 5, "Tabla de Reparto", 0, false,
              {kTablasReparto, "NOM", "COD(80/Código),NOM(300/Descripción)"}}
                .En(0, 384, 45).Con(kArriba | kMayusculas).ConSalida(90),
            C{"ConceptoExplotacion", "CON", 5, kAnalitica, TeEdit, Entero, 6, "Concepto", 0, true, {39, "NOM", "COD(100),NOM(300),CTA(100)"}}
                .En(0, 557, 60).Con(kArriba).ConSalida(130),
            C{"ImporteAnalitica", "IMP", 5, kAnalitica, TeEdit, Importe, 0, "Importe", 0, true}.En(0, 805, 90).Con(kArriba),
            C{"SumaBases3", "BASIVA", 1, kAnalitica, TeEdit, Importe, 0, "Suma Bases"}.En(12, 48, 100, 90).Con(kSoloMostrar),
            C{"TotalAnalitica", "TOTEXP", 1, kAnalitica, TeEdit, Importe, 0, "Total Analitica"}
                .En(12, 300, 100, 105).Con(kDesactivado),
        };
        for (const C& c : resto) t.push_back(c);
        // The hidden keys of the four detail bars. The suffixes must differ from each other, and
        // bar 3 is the one that keeps the invoice number in FAC.
        for (const C& c : ClaveDetalle(2, kDatos, "", "COD")) t.push_back(c);
        for (const C& c : ClaveDetalle(3, kVencimientos, "2", "FAC")) t.push_back(c);
        for (const C& c : ClaveDetalle(4, kVencimientos, "3", "COD")) t.push_back(c);
        for (const C& c : ClaveDetalle(5, kAnalitica, "4", "COD")) t.push_back(c);
        return t;
    }();
    return t;
}

// Only builds the form. The starting values wait for the first show, when showEvent calls
// FormActivate.
TF54::TF54(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F54"));
    setWindowTitle(QString::fromUtf8("Introducción de Facturas de Compra"));
    resize(1004, std::max(560, AlturaVentana(8, 1) - 28));
    Construir();
}

TF54::~TF54() = default;

// Without an application object the answer is no, so a form created on its own comes up without
// the accounting fields.
bool TF54::ConContabilidad() const {
    TAplicacion* app = ObtenerAplicacion();
    return app && app->ExisteAplicacion[8];
}

// The analytic page depends on accounting too: the SiAnalitica parameter alone doesn't bring it
// up.
bool TF54::ConAnalitica() const { return ConContabilidad() && ParametrosActual().SiAnalitica; }

// The order of the blocks matters. Bars, pages and grids come first, because CrearCampos places
// its controls on the header and the notebook. The member pointers are then taken from Controles,
// and the keys, focus fields and handlers after them use those pointers. A new field needs its row
// in Campos, its pointer here and then its events.
void TF54::Construir() {
    TAplicacion* app = ObtenerAplicacion();
    const RParametrosActual& p = ParametrosActual();
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    // Room for five rows, 0 to 4. The last two hold the data of the received e-invoice and its
    // buttons, and stay empty while those are hidden.
    cabecera->setFixedHeight(8 + 5 * CampoFormulario::kAltoFila + 4);
    auto* tira = new QWidget(this);
    tira->setObjectName(QStringLiteral("Tablero10"));
    tira->setFixedHeight(26);
    auto* capaTira = new QHBoxLayout(tira);
    capaTira->setContentsMargins(4, 2, 0, 2);
    capaTira->setSpacing(5);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    // The row of buttons in Tablero10 stands in for the notebook's own tabs. PrepararPestanas
    // keeps the two in step.
    Cuaderno->tabBar()->hide();
    capa->addWidget(Barra1);
    capa->addWidget(cabecera);
    capa->addWidget(tira);
    capa->addWidget(Cuaderno, 1);
    for (int i = 0; i < 3; ++i) {
        auto* pag = new QWidget(Cuaderno);
        pag->setObjectName(QStringLiteral("Pagina%1").arg(i));
        Cuaderno->addTab(pag, QString::fromUtf8(kPaginas[i]));
        Pestanas[size_t(i)] = new QPushButton(QString::fromUtf8(kPaginas[i]), tira);
        Pestanas[size_t(i)]->setObjectName(QStringLiteral("Pestana%1").arg(i));
        Pestanas[size_t(i)]->setCheckable(true);
        // Without focus of its own, a button doesn't take the cursor out of the field being typed
        // in; Barra1Cuaderno decides where the focus goes.
        Pestanas[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        Pestanas[size_t(i)]->setFixedSize(170, 22);
        capaTira->addWidget(Pestanas[size_t(i)]);
        // A checkable button flips by itself when clicked, so clicking the current page's button
        // would leave it unchecked. Barra1Cuaderno ends with PrepararPestanas, which checks it
        // again.
        connect(Pestanas[size_t(i)], &QPushButton::clicked, this, [this, i] { Barra1Cuaderno(i); });
    }
    capaTira->addStretch(1);

    Barra1->Aplicacion = app;
    // The file of the invoice headers, the same one that the search, the duplicate check and the
    // previous and next functions query.
    Barra1->Fichero = 35;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Ultimo = true;
    Barra1->SetCuaderno(Cuaderno);
    Barra1->Pagina = Cuaderno->widget(0);
    // The detail bars, each at the left of its line and grid: a page's
    // blocks side by side from the left of their pages, in this order.
    const struct {
        // Addresses of the form's own pointers, so that the loop below can fill Barra2 to Barra5
        // and their grids. The order of the rows counts twice: it gives the bars their places 1 to
        // 4 in Barra1's related bars, and two bars on one page must come from left to right,
        // because the gaps are worked out from the end of the previous block.
        TBarra** barra;
        TTabla** tabla;
        int numero, fichero, pagina, izquierda, ancho, alto;
        TiposdeBarra tipo;
    } detalles[] = {{&Barra2, &Tabla1, 2, 36, kDatos, 525, 420, 300, Detalle1},
                    {&Barra3, &Tabla2, 3, 44, kVencimientos, 8, 420, 250, Detalle2},
                    {&Barra4, &Tabla3, 4, 37, kVencimientos, 480, 420, 250, Detalle3},
                    {&Barra5, &Tabla5, 5, 109, kAnalitica, 8, 900, 250, Detalle4}};
    // The bar's width and the gap beside it; the line's entry row over the grid.
    constexpr int kAnchoBarra = 39, kLado = 1, kArribaTabla = 50;
    QHash<QWidget*, std::pair<QHBoxLayout*, int>> filas;  // a page's row and its right end so far
    int n = 1;
    for (const auto& d : detalles) {
        QWidget* pagina = Cuaderno->widget(d.pagina);
        // The first visit to a page inserts a null layout and a right end of 0; the null is what
        // tells the code below to create the row. A second bar on the same page finds the row
        // already there and continues it.
        auto& [fila, derecha] = filas[pagina];
        if (!fila) {
            fila = new QHBoxLayout(pagina);
            fila->setContentsMargins(0, 4, 0, 0);
            fila->setSpacing(0);
        }
        TBarra* b = new TBarra(pagina, d.numero);
        b->Aplicacion = app;
        b->Fichero = d.fichero;
        b->SetTipoBarra(d.tipo);
        b->Ultimo = true;
        b->setProperty("Vertical", true);
        // Master and details point at each other: Barra1 holds the detail bars at 1 to 4, and each
        // detail bar holds Barra1 at 1.
        Barra1->BarraRelacionada[size_t(n)] = b;
        b->BarraRelacionada[1] = Barra1;
        b->Botones = LineasBotones(kBotonesDetalle);
        b->setFixedSize(kAnchoBarra, 74);
        TTabla* g = new TTabla(pagina);
        // Named after the members: bars 2, 3 and 4 give Tabla1, Tabla2 and Tabla3, while bar 5
        // gives Tabla5, so there is no Tabla4.
        g->setObjectName(QStringLiteral("Tabla%1").arg(d.numero == 5 ? 5 : d.numero - 1));
        g->setFixedSize(d.ancho, d.alto);
        auto* columna = new QVBoxLayout;
        columna->setSpacing(0);
        columna->addSpacing(kArribaTabla);
        columna->addWidget(g);
        columna->addStretch(1);
        // The positions are absolute but a layout wants gaps, so the end of the previous block is
        // subtracted. On the second page the due dates start at 8 and end at 8 + 39 + 1 + 420 =
        // 468; the notes, at 480, therefore get a gap of 12.
        fila->addSpacing(d.izquierda - derecha);
        fila->addWidget(b, 0, Qt::AlignTop);
        fila->addSpacing(kLado);
        fila->addLayout(columna);
        derecha = d.izquierda + kAnchoBarra + kLado + d.ancho;
        *d.barra = b;
        *d.tabla = g;
        ++n;
    }
    // NOM_39_CON is a looked-up column: field NOM of file 39 for the code in CON, as the lookup of
    // ConceptoGasto declares. NOM_7_BAN below follows the same pattern for the bank.
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"CON", "Concepto", 70}, {"NOM_39_CON", "Descripción", 230}, {"IMP", "Importe", 90}})
        Tabla1->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"NOM_7_BAN", "Banco", 200}, {"FVTO", "Fecha Vto.", 90}, {"TOT", "Importe", 90}})
        Tabla2->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"ANOALB", "Año", 45}, {"SERALB", "Serie", 50}, {"CODALB", "Nº Albarán", 80}, {"FEC", "Fecha", 80},
             {"TOT", "Total", 90}})
        Tabla3->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"GRU", "Grupo", 60}, {"SUB", "Subgrupo", 70}, {"TABREP", "Tabla", 60}, {"CON", "Concepto", 80},
             {"IMP", "Importe", 90}})
        Tabla5->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    // Added after the loop, since a page may receive a second block until then. The stretch takes
    // the spare width and keeps the blocks at the left.
    for (const auto& [fila, derecha] : filas) fila->addStretch(1);
    Barra2->SetGrid(Tabla1);
    Barra3->SetGrid(Tabla2);
    Barra4->SetGrid(Tabla3);
    Barra5->SetGrid(Tabla5);

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    // Captions and buttons have no entry in Controles.Entradas and are passed over. Fields of bar
    // 1 become master fields, whichever page they are on, and the others detail fields.
    for (const CampoFormulario& c : Campos())
        if (TEntrada* x = Controles.Entradas.value(c.Nombre)) x->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
    Ano = e("Ano"), Serie = e("Serie"), Codigo = e("Codigo"), Fecha = e("Fecha"), FechaExpedicion = e("FechaExpedicion");
    Proveedor = e("Proveedor"), SuFactura = e("SuFactura"), FormaPago = e("FormaPago"), Clave340 = e("Clave340");
    Borrada = e("Borrada"), Modificada = e("Modificada"), CriterioCaja = e("CriterioCaja");
    PeriodoCon = e("PeriodoCon"), SerieCon = e("SerieCon"), DocumentoCon = e("DocumentoCon");
    for (int g = 0; g < GruposIVACompra; ++g) {
        const QString s = QString::number(g + 1);
        Base[g] = Controles["Base" + s];
        // The fourth group is spelled differently in AnadirGruposIVA, so its name is built to
        // match.
        PorcentajeIVA[g] = Controles[(g == 3 ? "PorcentajeIva" : "PorcentajeIVA") + s];
        CuotaIVA[g] = Controles[(g == 3 ? "CuotaIva" : "CuotaIVA") + s];
        PorcentajeRecargo[g] = Controles["PorcentajeRecargo" + s];
        CuotaRecargo[g] = Controles["CuotaRecargo" + s];
    }
    SumaBases = e("SumaBases"), TotalIVA = e("TotalIVA"), TotalRecargo = e("TotalRecargo"), TotalFactura = e("TotalFactura");
    TipoRetencion = e("TipoRetencion"), CuentaRetencion = e("CuentaRetencion"), BaseRetencion = e("BaseRetencion");
    PorcentajeRetencion = e("PorcentajeRetencion"), CuotaRetencion = e("CuotaRetencion");
    TotalAlbaranes = e("TotalAlbaranes"), TotalAnalitica = e("TotalAnalitica"), FicheroFacturae = e("FicheroFacturae");
    ConceptoGasto = e("ConceptoGasto"), ImporteGasto = e("ImporteGasto");
    CodigoVencimiento = e("CodigoVencimiento"), Banco = e("Banco"), Dias = e("Dias"), FechaVto = e("FechaVto");
    TotalRecibo = e("TotalRecibo");
    LineaAlbaran = e("LineaAlbaran"), AnoAlbaran = e("AnoAlbaran"), SerieAlbaran = e("SerieAlbaran");
    CodAlbaran = e("CodAlbaran"), FechaAlbaran = e("FechaAlbaran"), TotalAlbaran = e("TotalAlbaran");
    Grupo = e("Grupo"), Subgrupo = e("Subgrupo"), TablaReparto = e("TablaReparto");
    ConceptoExplotacion = e("ConceptoExplotacion"), ImporteAnalitica = e("ImporteAnalitica");
    Controles.Exigir({"SumaBases2", "SumaBases3", "HoraFirma", "HoraValidez", "FechaFirma", "NombreCertificado",
                      "FechaValidez"});
    GrupoContable = Controles.Grupo(QStringLiteral("GrupoContable"));
    PanelFacturae = Controles.Grupo(QStringLiteral("PanelFacturae"));
    TableroFacturae = Controles.Grupo(QStringLiteral("TableroFacturae"));
    BotonImportarFacturae = Controles.Boton(QStringLiteral("ImportarFacturae"));
    BotonVisualizarFacturae = Controles.Boton(QStringLiteral("VisualizarFacturae"));
    // Options 21 and 22 of the received e-invoices panel (TF54Facturae.cpp).
    connect(BotonImportarFacturae, &QPushButton::clicked, this, [this] { PanelBarraFacturaeBotonPulsado(21); });
    connect(BotonVisualizarFacturae, &QPushButton::clicked, this, [this] { PanelBarraFacturaeBotonPulsado(22); });
    TipoRetencion->TabladeOpciones = 7;
    TipoRetencion->EntradaenCombo();

    // Clave is the field's position in its bar's key, from 1 up, and 0 means that it is no key.
    // LineaAlbaran, for example, has bar 4 and key 4, so it becomes the fourth key field of Barra4
    // after the hidden year, series and number.
    for (const CampoFormulario& c : Campos()) {
        if (!c.Clave) continue;
        TBarra* b = c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : c.Barra == 3 ? Barra3 : c.Barra == 4 ? Barra4 : Barra5;
        b->SetCampoClave(c.Clave, Controles[c.Nombre]);
    }
    Barra1->CampoFoco = Fecha;
    Barra2->CampoFoco = ConceptoGasto;
    Barra3->CampoFoco = Banco;
    // The focus starts at the series and not at the year, because the OnNuevo handler of this bar
    // has already filled the year in.
    Barra4->CampoFoco = SerieAlbaran;
    Barra5->CampoFoco = Grupo;
    // The expense lines are keyed by their concept, not numbered.
    Barra2->Ultimo = false;
    ImporteGasto->UltimoDetalle = true;
    TotalRecibo->UltimoDetalle = true;
    // The note's date closes its line: the amount is copied, never typed.
    FechaAlbaran->UltimoDetalle = true;
    ImporteAnalitica->UltimoDetalle = true;
    Barra1->Botones = LineasBotones(kBotones1);
    // Done when the five bars have their file, key fields, grid and buttons.
    for (TBarra* b : {Barra1, Barra2, Barra3, Barra4, Barra5}) b->SetConstruir(true);

    // The lists of the form, each on a work table while it is open.
    const auto lista = [this](const char* nombre, const char* columnas) {
        // The entry itself is never shown; it is there for the list it opens. What it returns is
        // the LIN of the chosen row in the work table, and since rows are numbered from 1, a value
        // of 0 means that nothing was chosen. The form is its parent and so deletes it.
        auto* c = new TEntradaConsulta(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->CampoEntrada1 = QStringLiteral("LIN");
        c->CamposGrid = QString::fromUtf8(columnas);
        c->setVisible(false);
        return c;
    };
    AyudaAlbaranes = lista("AyudaAlbaranes",
                           "LIN(1),ANO(50/Año),SER(80/Serie Albaran),COD(90/Nº albaran),SUALB(150/Su Albaran),"
                           "FEC(75/Fecha),TOT(90/Total)");
    BusquedaFacturas = lista("BusquedaFacturas", "LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Factura),FEC(75/Fecha),"
                                                 "SFAC(120/Su Factura),PRO(280/Proveedor),TOT(80/Total)");
    FacturasProveedor = lista("FacturasProveedor",
                              "LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Factura),FEC(75/Fecha),TOT(80/Total)");
    FicAyudaAlb = CrearTablaMemoria(QStringLiteral("FicAyudaAlb"), QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,S15_SUALB,I_FEC,R_TOT"));
    FicAyudaAlb->CrearTabla();
    AyudaAlbaranes->FicheroDataSet = FicAyudaAlb.get();
    AyudaAlbaranes->OnPulsaBoton = [this](QObject*) { CargarAyudaAlbaranes(); };

    // Modules: the accounting panel, the 340 key and page 2.
    if (!ConContabilidad()) {
        GrupoContable->hide();
        Clave340->hide();
    }
    if (!ConAnalitica()) {
        // Only the tab is hidden; the page, its bar and its fields still exist, so code that
        // touches them needs no test. Barra1Cuaderno sends a request for this page to the due
        // dates.
        Cuaderno->setTabVisible(kAnalitica, false);
        for (TEntrada* x : {Grupo, Subgrupo, TablaReparto, ConceptoExplotacion})
            if (auto* c = dynamic_cast<TEntradaConsulta*>(x)) c->NoExiste = true;
    }
    TableroFacturae->hide();
    // The received e-invoices panel needs their folder, given and reachable.
    bool carpeta = false;
    // The checks run from cheap to dear: the disk is looked at only when the module is on and a
    // folder has been given.
    if (p.SiFacturae && !p.RutafacturaeRecibidas.trimmed().isEmpty()) {
        try {
            carpeta = QDir(os::RutaReal(p.RutafacturaeRecibidas.trimmed())).exists();
        } catch (const std::exception&) {
            carpeta = false;  // a folder this machine cannot map
        }
    }
    // The visibility of this panel also serves as the flag for the whole feature: Barra1Nuevo and
    // Barra1DespuesdeLeer test it before touching the buttons and the data rows.
    PanelFacturae->setVisible(carpeta);
    if (auto* c = dynamic_cast<TEntradaConsulta*>(Proveedor)) c->NoInicializar = !(app && app->VersionRemota);

    // ---- events ----
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Barra1Cuaderno(pg); };
    ConectarEventosCabecera(Barra1, this);
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Proveedor->OnSalidaconCambio = [this](QObject*) { ProveedorSalidaconCambio(); };
    // Set at each click, so that the list leaves out the inactive suppliers. An empty NOACT and a
    // null one both count as active. A code typed by hand doesn't go through this list, and
    // ProveedorSalidaconCambio asks about it instead.
    if (auto* c = dynamic_cast<TEntradaConsulta*>(Proveedor))
        c->OnPulsaBoton = [c](QObject*) { c->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL"); };
    SuFactura->OnSalidaconCambio = [this](QObject*) { SuFacturaSalidaconCambio(); };
    FormaPago->OnSalidaconCambio = [this](QObject*) { FormaPagoSalidaconCambio(); };
    // Tied to leaving the field, not to a change in it, so the cursor goes on to the first VAT
    // base even when the payment form was left as it was.
    FormaPago->OnSalida = [this](QObject*) { Base[0]->setFocus(); };
    // The number tells Calculos which field changed: the units give the group, and the tens the
    // column, 0 for bases, 1 for VAT rates and 2 for surcharge rates. The VAT rate of the third
    // group, g = 2, sends 13. The plain 0 is kept for changes in the expense lines.
    for (int g = 0; g < GruposIVACompra; ++g) {
        Base[g]->OnSalidaconCambio = [this, g](QObject*) { Calculos(1 + g); };
        PorcentajeIVA[g]->OnSalidaconCambio = [this, g](QObject*) { Calculos(11 + g); };
        PorcentajeRecargo[g]->OnSalidaconCambio = [this, g](QObject*) { Calculos(21 + g); };
    }
    BaseRetencion->OnSalidaconCambio = [this](QObject*) { SalidaRetencion(); };
    PorcentajeRetencion->OnSalidaconCambio = [this](QObject*) { SalidaRetencion(); };
    CuotaRetencion->OnSalidaconCambio = [this](QObject*) { CuotaRetencionSalidaconCambio(); };
    TipoRetencion->OnSalidaconCambio = [this](QObject*) { TipoRetencionSalidaconCambio(); };
    CuentaRetencion->OnSalidaconCambio = [this](QObject*) { CuentaRetencionSalidaconCambio(); };
    ConceptoGasto->OnSalidaconCambio = [this](QObject*) { ConceptoGastoSalidaconCambio(); };
    Barra2->OnDespuesdeGrabar = [this](QObject*) { Calculos(0); };
    Barra2->OnDespuesdeBorrar = [this](QObject*) { Calculos(0); };
    Dias->OnSalidaconCambio = [this](QObject*) { DiasSalidaconCambio(); };
    FechaVto->OnSalidaconCambio = [this](QObject*) { FechaVtoSalidaconCambio(); };
    CodAlbaran->OnSalidaconCambio = [this](QObject*) { CodAlbaranDetalle3SalidaconCambio(); };
    AyudaAlbaranes->OnSalidaconCambio = [this](QObject*) { AyudaAlbaranesSalidaconCambio(); };
    // A new note line takes the invoice year as it is prepared; left as it
    // came it is no line to save. One prepared before the invoice had its
    // year takes it when the user reaches its year or number.
    Barra4->OnNuevo = [this](QObject*) {
        TotalizarAlbaranes();
        AnoAlbaran->SetValor(Ano->Valor());
    };
    for (TEntrada* x : {AnoAlbaran, CodAlbaran})
        x->OnEnter = [this](QObject*) {
            if (AnoAlbaran->Valor().toInt() == 0) AnoAlbaran->SetValor(Ano->Valor());
        };
    Barra4->OnDespuesdeGrabar = [this](QObject*) { TotalizarAlbaranes(); };
    Barra4->OnDespuesdeBorrar = [this](QObject*) { TotalizarAlbaranes(); };
    Grupo->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
    Subgrupo->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
    ConceptoExplotacion->OnSalidaconCambio = [this](QObject*) { ConceptoExplotacionSalidaconCambio(); };
    TablaReparto->OnSalidaconCambio = [this](QObject*) { TablaRepartoSalidaconCambio(); };
    // The total of the page follows its lines, so it is worked out again whenever a line is
    // started, saved or deleted. The notes bar does the same with TotalizarAlbaranes.
    Barra5->OnNuevo = [this](QObject*) { CalcularTotalAnalitica(); };
    Barra5->OnDespuesdeGrabar = [this](QObject*) { CalcularTotalAnalitica(); };
    Barra5->OnDespuesdeBorrar = [this](QObject*) { CalcularTotalAnalitica(); };
    CuentaRetencion->hide();
    PrepararPestanas();
}

// A window can be shown many times, after being minimised for instance. PrimerPaso lets the
// activation run on the first one only, so later ones don't disturb the invoice on screen.
void TF54::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

// Copies the state of the notebook to the buttons: which pages can be seen and which is the
// current one. To be called after any change of page or of tab visibility.
void TF54::PrepararPestanas() {
    for (int i = 0; i < 3; ++i) {
        Pestanas[size_t(i)]->setVisible(Cuaderno->isTabVisible(i));
        Pestanas[size_t(i)]->setChecked(Cuaderno->currentIndex() == i);
    }
}

// Sets up the screen for the first invoice. The year goes in before the series because leaving the
// series key makes the bar work with both. PrimerPaso stays true until nearly the end, and
// meanwhile Barra1Cuaderno doesn't pull the focus to the VAT bases.
void TF54::FormActivate() {
    if (!PrimerPaso) return;
    const RParametrosActual& p = ParametrosActual();
    PrepararPestanas();
    Ano->SetValor(QDate::currentDate().year());
    const QString serie = p.SerieFacturasProveedores.trimmed();
    // With a series in the parameters, the form acts as if the user had typed it and left the
    // field. Without one, the cursor waits there.
    if (!serie.isEmpty()) {
        Serie->SetValor(serie);
        Barra1->SalidaCampoClave(2, Serie);
    } else {
        Serie->setFocus();
    }
    CuentaRetencion->hide();
    // Printing is offered only under this print model; otherwise button 5 stays disabled.
    Barra1->Iconos[5]->setEnabled(p.ModeloImpreso == 12);
    // Together with a series that carries VAT, this lets ProveedorSalidaconCambio put the
    // supplier's VAT rate in the first group. TextoLeido takes its value from the record just
    // read, so the read has to come first in the condition.
    SiUtilizanIVAFijo = LeerRegistro1(16, 1) && TextoLeido(16, QStringLiteral("IVAPRO")) == QLatin1String("*");
    SerieLeida();
    BotonVisualizarFacturae->hide();
    PrimerPaso = false;
    // No number yet: nothing stored is on screen.
    InicializarFechas(Codigo->Valor().toInt() == 0);
}

// Keeps two facts about the series on screen for other rules to use. Both are cleared first, so a
// blank or unknown series leaves type 0 and no VAT rather than the values of the previous one. An
// asterisk stands for yes in the flag columns.
void TF54::SerieLeida() {
    TipoSerie = 0;
    SerieconIVA = false;
    const QString ser = Serie->Text().trimmed();
    if (ser.isEmpty() || !LeerRegistro1(15, ser)) return;
    TipoSerie = EnteroLeido(15, QStringLiteral("TIPFAC"));
    SerieconIVA = TextoLeido(15, QStringLiteral("IVA")) == QLatin1String("*");
}

void TF54::Barra1Nuevo() {
    Barra1->NoLeer = false;
    InicializarFechas();
    CuentaRetencion->hide();
    // isHidden() tells whether the panel itself was hidden by Construir. isVisible() would also be
    // false whenever the form isn't on screen. A new invoice has no e-invoice yet, so it offers
    // the import and hides the view button and the signature data.
    if (!PanelFacturae->isHidden()) {
        BotonImportarFacturae->show();
        BotonVisualizarFacturae->hide();
        TableroFacturae->hide();
    }
}

void TF54::InicializarFechas(bool Nuevo) {
    const int ano = Ano->Valor().toInt();
    // A stored document is the one the bar read: a number another workstation
    // stores after that read is still a new document on this screen, and its
    // save asks for another number.
    if (!Nuevo && !Barra1->NoLeer && !Barra1->Insertar) return;
    // Today's date is proposed only when the invoice belongs to the current year. For any other
    // year both dates are left at 0 for the user to type, since FechaSalidaconCambio would turn
    // down a date of a different year.
    const int hoy = ano == QDate::currentDate().year() ? Hoy() : 0;
    Fecha->SetValor(hoy);
    FechaExpedicion->SetValor(hoy);
    Clave340->SetValor(1);
}

// Runs for a number that was found and for one that wasn't; Insertar tells them apart. What
// depends on the header but isn't stored with it, such as the payment type, the withholding
// account and the e-invoice buttons, is worked out again here.
void TF54::Barra1DespuesdeLeer() {
    InicializarFechas();
    // Marked on reading, not on saving: the field is tied to column MOD, so if the invoice is
    // saved again the mark goes with it. A new invoice doesn't get it.
    if (!Barra1->Insertar) Modificada->SetValor(QStringLiteral("*"));
    // Holds the TIP of the payment form on screen. It goes back to 0 first, so a blank or unknown
    // payment form doesn't keep the type of the previous invoice.
    TipoFPAux = 0;
    if (const int pag = FormaPago->Valor().toInt(); pag != 0 && LeerRegistro1(6, pag)) TipoFPAux = EnteroLeido(6, QStringLiteral("TIP"));
    MostrarCuentaRetencion();
    if (!PanelFacturae->isHidden()) {
        // The file name decides: with one, the invoice can be viewed and its signature data are
        // shown; without one, an e-invoice can be imported. The two buttons are never shown
        // together.
        const bool hay = !FicheroFacturae->Text().trimmed().isEmpty();
        BotonVisualizarFacturae->setVisible(hay);
        BotonImportarFacturae->setVisible(!hay);
        TableroFacturae->setVisible(hay);
    }
}

// Every change of page should pass through here, whether from a button of the strip or from the
// bar's own OnCuaderno, so that page, focus and checked button agree. Changing the page or the
// focus can bring a new call before this one ends, and cambiandoPagina_ makes that call do
// nothing.
void TF54::Barra1Cuaderno(int Pagina) {
    if (cambiandoPagina_ || Pagina < 0 || Pagina > 2) return;
    cambiandoPagina_ = true;
    if (Pagina == kAnalitica && !ConAnalitica()) Pagina = kVencimientos;
    Cuaderno->setCurrentIndex(Pagina);
    // During the first activation the focus stays where FormActivate puts it; otherwise each page
    // gives it to its first field.
    if (Pagina == kDatos && !PrimerPaso) Base[0]->setFocus();
    else if (Pagina == kVencimientos) Banco->setFocus();
    else if (Pagina == kAnalitica) Grupo->setFocus();
    PrepararPestanas();
    cambiandoPagina_ = false;
}

// Takes the function numbers of kBotones1, plus 12, which opens the list of delivery notes. Save
// and delete, 1 and 2, have no case here. The key and the pending-changes flag are taken at the
// start, before a function can replace what is on screen.
void TF54::Barra1Funcion(int Funcion) {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    const bool cambios = Barra1->HayModificacion;
    switch (Funcion) {
    case 3:
        // The bar has started the new invoice.
        Serie->setFocus();
        break;
    case 5: Imprimir(); break;
    // The search may read another invoice over the one on screen, so unsaved changes are asked
    // about before the list is built.
    case 6:
        if (cambios && !ui::Avisos().Confirmar(QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
                                               QStringLiteral("Desea Continuar"), false))
            return;
        BusquedaFacturasPulsaBoton();
        break;
    case 9:
    case 11:
        if (cambios && !ui::Avisos().Confirmar(QString::fromUtf8("El Registro se ha modificado y no ha realizar la grabación"),
                                               Funcion == 9 ? QString::fromUtf8("¿Confirma ir al registro anterior?")
                                                            : QString::fromUtf8("¿Confirma ir al registro Siguiente?"),
                                               false))
            return;
        // The neighbour is looked for within the same year and series, starting from the current
        // number. Setting the field doesn't read anything by itself; leaving key field 3 on the
        // next line is what makes the bar read the invoice.
        Codigo->SetValor(Funcion == 9 ? DocumentoAnterior(35, ano, ser, cod) : DocumentoSiguiente(35, ano, ser, cod));
        Barra1->SalidaCampoClave(3, Codigo);
        InicializarFechas();
        break;
    case 12:
        // The page comes first because the field to focus is on it. Barra1Cuaderno leaves the
        // cursor at the bank, and the next line moves it to the note.
        Barra1Cuaderno(kVencimientos);
        SerieAlbaran->setFocus();
        // The note chosen goes to the line by the lookup's own change handler.
        AyudaAlbaranes->SetValor(0);
        AyudaAlbaranes->ClickenBoton();
        break;
    default: break;
    }
}

// A change of year starts the key again: the series of the parameters is put back and passed on to
// the bar as if typed. For a year other than the current one the cursor goes to the date, which
// InicializarFechas leaves empty in that case.
void TF54::AnoSalidaconCambio() {
    const QString serie = ParametrosActual().SerieFacturasProveedores.trimmed();
    if (serie.isEmpty()) {
        Serie->setFocus();
        return;
    }
    Serie->SetValor(serie);
    Barra1->SalidaCampoClave(2, Serie);
    if (Ano->Valor().toInt() != QDate::currentDate().year()) Fecha->setFocus();
}

void TF54::SerieSalidaconCambio() {
    TipoSerie = 0;
    SerieconIVA = false;
    const QString ser = Serie->Text().trimmed();
    if (ser.isEmpty() || !LeerRegistro1(15, ser)) return;
    // TIP says what the series is for, while TIPFAC, read by SerieLeida, gives its invoice type;
    // they are different columns. If the user declines, the field is blanked and the two values
    // cleared above stay cleared. A series not found in the file raises no question here.
    if (EnteroLeido(15, QStringLiteral("TIP")) != 2 &&
        !ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es Tipo Facturas"), QString::fromUtf8("¿Desea Continuar?"), false)) {
        Serie->SetValor(QString());
        Serie->setFocus();
        return;
    }
    SerieLeida();
}

void TF54::FechaSalidaconCambio() {
    const int f = Fecha->Valor().toInt();
    if (f == 0) return;
    // Dates are integers in the form yyyymmdd, so dividing by 10000 leaves the year: 20240315
    // gives 2024. A date of another year is wiped and the cursor returns to it. An empty date has
    // already left the method above, without a warning.
    if (f / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QString::fromUtf8("La fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
        return;
    }
    // The issue date follows the operation date only while it is empty; one already typed is kept.
    if (FechaExpedicion->Valor().toInt() == 0) FechaExpedicion->SetValor(f);
}

// Brings the supplier's defaults into the invoice: payment form, cash-basis mark, VAT rate of the
// first group and expense concept. The number check comes first because its query depends on the
// supplier. A blank or unknown supplier changes none of these fields.
void TF54::ProveedorSalidaconCambio() {
    ComprobarSuFactura();
    TipoFPAux = 0;
    const int pro = Proveedor->Valor().toInt();
    if (pro == 0 || !LeerRegistro1(11, pro)) return;
    if (TextoLeido(11, QStringLiteral("NOACT")) == QLatin1String("*") &&
        !ui::Avisos().Confirmar(QStringLiteral("El proveedor seleccionado no se encuentra activo"),
                                QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false)) {
        Proveedor->SetValor(0);
        Proveedor->setFocus();
        return;
    }
    // Read again after the question, so that the values below come from this supplier's record.
    // The five of them are copied to variables at once, before the reads of payment forms, series,
    // VAT types and concepts that follow.
    LeerRegistro1(11, pro);
    const int pag = EnteroLeido(11, QStringLiteral("PAG"));
    const bool caja = TextoLeido(11, QStringLiteral("CRICAJ")) == QLatin1String("*");
    const int iva = EnteroLeido(11, QStringLiteral("IVA"));
    // CONGAS is a text; if it is empty or isn't a number, toInt() gives 0 and no expense line is
    // proposed.
    const int concepto = TextoLeido(11, QStringLiteral("CONGAS")).toInt();
    if (pag != 0) {
        FormaPago->SetValor(pag);
        if (LeerRegistro1(6, pag)) TipoFPAux = EnteroLeido(6, QStringLiteral("TIP"));
    }
    // Cleared first, so the mark of the previous supplier doesn't remain. It is set again when the
    // supplier is on the cash basis, unless the series opts out with NOCAJ; a series that can't be
    // read doesn't opt out.
    CriterioCaja->SetValor(QString());
    if (caja) {
        const QString ser = Serie->Text().trimmed();
        const bool noCaja = LeerRegistro1(15, ser) && TextoLeido(15, QStringLiteral("NOCAJ")) == QLatin1String("*");
        if (!noCaja) CriterioCaja->SetValor(QStringLiteral("*"));
    }
    // Four conditions must hold: fixed VAT in use, a series with VAT, a supplier with a VAT type
    // and that type on file. Values set from code need their own recalculation, and Calculos(1) is
    // the same call that leaving the first base makes.
    if (SiUtilizanIVAFijo && SerieconIVA && iva != 0 && LeerRegistro1(4, iva)) {
        PorcentajeIVA[0]->SetValor(RealLeido(4, QStringLiteral("IGRID")));
        Calculos(1);
    }
    db::TTablaMemoria* lineas = Barra1->FicheroDetalle[1].get();
    // The supplier's usual concept becomes the only expense line, but only while there are fewer
    // than two. With none or one, the list is emptied and this line put in, so a single line
    // already entered is replaced; with two or more, the user's breakdown stays. The concept is
    // read last in the condition's file access, so its name can be taken from that record below.
    if (concepto != 0 && LeerRegistro1(39, concepto) && lineas && lineas->RecordCount() < 2) {
        lineas->Vaciar();
        lineas->Append();
        lineas->SetValor(QStringLiteral("ANO"), Ano->Valor());
        lineas->SetValor(QStringLiteral("SER"), Serie->Text().trimmed());
        lineas->SetValor(QStringLiteral("COD"), Codigo->Valor());
        lineas->SetValor(QStringLiteral("CON"), concepto);
        // The description is normally a looked-up column. Writing it here makes the grid show the
        // name at once, and the test covers a work table without that column.
        if (lineas->IndiceCampo(QStringLiteral("NOM_39_CON")) >= 0)
            lineas->SetValor(QStringLiteral("NOM_39_CON"), TextoLeido(39, QStringLiteral("NOM")));
        // The amount starts at 0, and AsignarImporteGasto is called once the row is posted and can
        // be found in the table.
        lineas->SetValor(QStringLiteral("IMP"), 0.0);
        lineas->Post();
        AsignarImporteGasto();
    }
}

void TF54::SuFacturaSalidaconCambio() {
    // When the payment form is already filled, often from the supplier, the cursor skips it and
    // goes to the VAT bases. This is done before the check, whose answer may bring another invoice
    // to the screen.
    if (FormaPago->Valor().toInt() != 0) Base[0]->setFocus();
    ComprobarSuFactura();
}

void TF54::FormaPagoSalidaconCambio() {
    TipoFPAux = 0;
    if (const int pag = FormaPago->Valor().toInt(); pag != 0 && LeerRegistro1(6, pag)) TipoFPAux = EnteroLeido(6, QStringLiteral("TIP"));
}

// Looks for stored invoices with the same supplier number and, if the user wants to see them,
// lists them and reads the chosen one. It is a notice and not a veto: declining the question,
// choosing nothing or a failed query all leave the typed number in place.
void TF54::ComprobarSuFactura() {
    const QString sfac = SuFactura->Text().trimmed();
    if (sfac.isEmpty()) return;
    std::vector<QVariantList> filas;
    try {
        const TablaFichero t = AbrirTablaFichero(35);
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ?")
                          .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("FEC"), t.Col("TOT"), t.Nombre, t.Col("SFAC"));
        QVariantList v{sfac};
        // Called both from the supplier and from the number, whichever is filled in first. While
        // there is no supplier yet, the number is looked for among the invoices of all of them.
        if (const int pro = Proveedor->Valor().toInt(); pro != 0) {
            sql += QStringLiteral(" AND %1 = ?").arg(t.Col("PRO"));
            v << pro;
        }
        sql += QStringLiteral(" ORDER BY %1, %2, %3").arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"));
        filas = t.Filas(sql, v);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido comprobar el número de factura del proveedor"), e.Mensaje());
        return;
    }
    if (filas.empty()) return;
    if (!ui::Avisos().Confirmar(QStringLiteral("Ya existe el nº factura ") + sfac, QString::fromUtf8("¿Desea Ver la factura?"), true))
        return;
    FicFacturas = CrearTablaMemoria(QStringLiteral("FicFacturas_P54"), QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,R_TOT"));
    FicFacturas->CrearTabla();
    int lin = 0;
    for (const QVariantList& f : filas) {
        FicFacturas->Append();
        FicFacturas->SetValor(QStringLiteral("LIN"), ++lin);
        FicFacturas->SetValor(QStringLiteral("ANO"), EnteroDe(f[0]));
        FicFacturas->SetValor(QStringLiteral("SER"), TextoDe(f[1]));
        FicFacturas->SetValor(QStringLiteral("COD"), EnteroDe(f[2]));
        FicFacturas->SetValor(QStringLiteral("FEC"), EnteroDe(f[3]));
        FicFacturas->SetValor(QStringLiteral("TOT"), RealDe(f[4]));
        FicFacturas->Post();
    }
    FacturasProveedor->FicheroDataSet = FicFacturas.get();
    FacturasProveedor->SetValor(0);
    FacturasProveedor->ClickenBoton();
    const int elegido = FacturasProveedor->Valor().toInt();
    // The list lets go of the table before it is freed at the end; otherwise it would keep a
    // pointer to a deleted object. The chosen row is read in between, while the table still
    // exists.
    FacturasProveedor->FicheroDataSet = nullptr;
    if (elegido != 0) LeerFacturaElegida(*FicFacturas, elegido);
    FicFacturas.reset();
}

// Replaces the invoice on screen with the one in row Lin, so both callers ask the user beforehand.
// The three key fields must be set before the bar is told that the last one was left, since that
// is what reads the invoice. If the row isn't found, nothing changes.
void TF54::LeerFacturaElegida(db::TTablaMemoria& Tabla, int Lin) {
    if (!Tabla.Locate({QStringLiteral("LIN")}, {Lin})) return;
    Ano->SetValor(EnteroDe(Tabla.Valor(QStringLiteral("ANO"))));
    Serie->SetValor(TextoDe(Tabla.Valor(QStringLiteral("SER"))));
    Codigo->SetValor(EnteroDe(Tabla.Valor(QStringLiteral("COD"))));
    Barra1->SalidaCampoClave(3, Codigo);
}

void TF54::BusquedaFacturasPulsaBoton() {
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P54"),
                                    QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S40_PRO,S20_SFAC,R_TOT"));
    FicBusqueda->CrearTabla();
    AbrirMensaje(QStringLiteral("Generando Busqueda de Factura..."), true);
    try {
        const TablaFichero t = AbrirTablaFichero(35);
        const TablaFichero p = AbrirTablaFichero(11);
        // The search covers the year and series on screen. The LEFT JOIN keeps invoices whose
        // supplier is no longer on file, with an empty name. The first arg() fills %1 to %9 and
        // the second the remaining %10 and %11, so a new placeholder means renumbering both calls.
        const QString sql =
            QStringLiteral("SELECT f.%1, f.%2, f.%3, f.%4, f.%5, f.%6, p.%7 FROM %8 f LEFT JOIN %9 p ON p.%10 = f.%11 "
                           "WHERE f.%1 = ? AND f.%2 = ? ORDER BY f.%1, f.%2, f.%3")
                .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("FEC"), t.Col("SFAC"), t.Col("TOT"), p.Col("NOM"),
                     t.Nombre, p.Nombre)
                .arg(p.Col("COD"), t.Col("PRO"));
        int lin = 0;
        for (const QVariantList& f : t.Filas(sql, {Ano->Valor().toInt(), Serie->Text().trimmed()})) {
            // The answer is kept and acted on only after the row is posted. Cancelling therefore
            // stops the loading but still opens the list with the invoices gathered so far.
            const bool cancelado = ActualizarMensaje(QString::fromUtf8("Factura Nº: ") + QString::number(EnteroDe(f[0])) +
                                                     u'.' + TextoDe(f[1]) + u'.' + QString::number(EnteroDe(f[2])));
            FicBusqueda->Append();
            FicBusqueda->SetValor(QStringLiteral("LIN"), ++lin);
            FicBusqueda->SetValor(QStringLiteral("ANO"), EnteroDe(f[0]));
            FicBusqueda->SetValor(QStringLiteral("SER"), TextoDe(f[1]));
            FicBusqueda->SetValor(QStringLiteral("COD"), EnteroDe(f[2]));
            FicBusqueda->SetValor(QStringLiteral("FEC"), EnteroDe(f[3]));
            // Cut to the width declared for the column in FicBusqueda, 20 here and 40 for the
            // supplier's name; the lengths must change together.
            FicBusqueda->SetValor(QStringLiteral("SFAC"), TextoDe(f[4]).left(20));
            FicBusqueda->SetValor(QStringLiteral("TOT"), RealDe(f[5]));
            FicBusqueda->SetValor(QStringLiteral("PRO"), TextoDe(f[6]).left(40));
            FicBusqueda->Post();
            if (cancelado) break;
        }
    } catch (const db::ErrorBD& e) {
        // The progress message is closed before the warning comes up. This path leaves early, so
        // it also has to drop the half-filled table.
        CerrarMensaje();
        ui::Avisos().Aviso(QString::fromUtf8("No se ha podido generar la búsqueda de facturas"), e.Mensaje());
        FicBusqueda.reset();
        return;
    }
    CerrarMensaje();
    BusquedaFacturas->FicheroDataSet = FicBusqueda.get();
    BusquedaFacturas->SetValor(0);
    BusquedaFacturas->ClickenBoton();
    const int elegido = BusquedaFacturas->Valor().toInt();
    BusquedaFacturas->FicheroDataSet = nullptr;
    if (elegido != 0) LeerFacturaElegida(*FicBusqueda, elegido);
    FicBusqueda.reset();
}

}  // namespace vkt
