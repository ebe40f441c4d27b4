/*
 * Runs the entry window for work certifications, whose header lives in data file 96 and its lines
 * in 97, and keeps the matching invoice in file 19 in step with them. The field table built by
 * Filas drives both the controls and the two record bars; the constructor hangs every calculation
 * and check on the events of those bars and fields. Typed values go from a line to the hidden line
 * amounts, from there to the header totals, and the bar then stores what the controls hold. A save
 * or a deletion first takes a snapshot of the stored certification into guardadaAntes_, since the
 * later steps need the old invoice's key to remove it. Printing goes through the save where that
 * is allowed, and otherwise prints what is already stored.
 */
#include "works/TF93.h"

#include <QApplication>
#include <QDate>
#include <deque>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/SiguienteCodigo.h"
#include "data/Textos.h"
#include "masters/FormularioDocumentos_2015.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "printing/Certificacion.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "sales/TotalesFactura.h"
#include "works/Certificaciones.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Places for a field: kDetalle and kOtros are page indexes and have to follow the order of
// marco.Paginas in the constructor, while the negative values stand for the header panel and the
// totals frame, which are not pages.
constexpr int kCab = -1, kDetalle = 0, kOtros = 1, kTotales = -2;
// Joins the parts of a composite filter or line key into one string, so it must be a character
// that the values themselves do not contain.
const QChar kSep(0x00FF);

// The first number of each button is the code Barra1Funcion receives, so 5, 8, 9 and 11 here have
// to match its cases.
const BotonesBarra kBotones{1, 2, 0, 3,
                            {{1, "Diskette", "Grabar registro"},
                             {2, "Borrado", "Borrar registro"},
                             {3, "Nuevo", "Insertar nuevo registro"},
                             {5, "Impresora", "Imprimir Certificación"},
                             {8, "Proceso", "Generar Certificación"},
                             {9, "Anterior", "Certificación Anterior"},
                             {11, "Siguiente", "Certificación Siguiente"}}};
const BotonesBarra kBotonesLineas{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

const QString kSeleccionar = QStringLiteral("¿Desea seleccionarlo de todos modos?");

void Aviso(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }
QString Lista(const QStringList& l) { return l.join(kSep); }
QString N(double v) { return QString::number(v, 'g', 15); }
// Dates travel as whole numbers in year-month-day order: 7 March 2025 gives 2025 * 10000 + 3 * 100
// + 7 = 20250307. Barra1Nuevo relies on this layout when it divides by 10000 to get the year.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The window, as wide as a 1024 px screen's document area holds, and the
// lines grid within its page.
constexpr int kAnchoVentana = 1004, kAnchoLineas = 940;

// The retention fields' places: type 1 puts the retention before the net.
constexpr int kXNetoAntes = 698, kXRetencionAntes = 588, kXNeto = 588, kXRetencion = 696, kYRetencion = 30;

// Each row ties a control name to a column, to bar 1 (header) or 2 (lines) and to a place on the
// window. The number after the caption is the position in the record key: work and certification
// for the header, and work, certification and line for the detail. Hidden rows still matter,
// because the handlers use them to carry values that are stored but not shown.
std::vector<C> Filas() {
    std::vector<C> t = {
        // ---- header ----
        C{"Obra", "OBR", 1, kCab, TeEdit, Entero, 8, "Obra", 1, true, {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
            .En(0, 8, 70, 90)
            .ConSalida(216),
        C{"Codigo", "COD", 1, kCab, TeEdit, Entero, 8, "Certificación", 2, true}.En(0, 420, 70, 90),
        C{"Fecha", "FEC", 1, kCab, TeFechaCalendar, Fecha, 0, "Fecha", 0, true}.En(0, 600, 80, 50),
        C{"Cliente", "CLI", 1, kCab, TeEdit, Entero, 6, "Cliente", 0, true, {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .En(1, 8, 70, 90)
            .ConSalida(216)
            .Con(McDesactivado),
        C{"DescuentoCliente", "PORDTO", 1, kCab, TeEdit, Numero, 8, "% Dto. Cliente"}.En(1, 420, 70, 90),
        C{"FormaPago", "PAG", 1, kCab, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6}}.En(2, 8, 40, 90).ConSalida(246),
        C{"NoFacturar", "NOFAC", 1, kCab, TeCheck, Texto, 1, "No facturar"}.En(2, 420, 0, 90),
        C{"EtiDatosFactura", "", 0, kCab, TeEtiqueta, Texto, 0, "Datos factura"}.En(1, 780, 100).EnGrupo("DatosFactura"),
        C{"AnoFactura", "ANO", 1, kCab, TeEdit, Entero, 4, "Año"}.En(2, 780, 45, 40).EnGrupo("DatosFactura"),
        C{"SerieFactura", "SER", 1, kCab, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .En(3, 780, 45, 40)
            .ConSalida(1)
            .Con(McMayusculas)
            .EnGrupo("DatosFactura"),
        C{"NumeroFactura", "FAC", 1, kCab, TeEdit, Entero, 8, "Nº"}.En(4, 780, 70, 40).EnGrupo("DatosFactura"),
        C{"TipoRetencion", "APLRET", 1, kCab, TeOpciones, Entero, 0, "Retención"}.En(3, 8, 180, 90),
        C{"PorcentajeRetencion", "PORRET", 1, kCab, TeEdit, Numero, 10, "% Retención"}.En(3, 420, 70, 90),
        C{"IVAGeneral", "IVA", 1, kCab, TeEdit, Entero, 3, "Tipo I.V.A.", 0, false, {4, "NOM", "COD(50),NOM(250),IVA(70),REC(70)"}}
            .En(4, 8, 40, 90)
            .ConSalida(200),
        C{"Referencia", "REF", 1, kCab, TeEdit, Texto, 20, "Nº Referencia"}.En(4, 420, 160, 90),
        C{"DireccionExtensa", "DIREXT", 1, kCab, TeMemo, Texto, 0, "Dirección"}.Con(McOculto),
        C{"Borrado", "BOR", 1, kCab, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"Modificado", "MOD", 1, kCab, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"Bloqueado", "BLOCK", 1, kCab, TeEdit, Texto, 1, ""}.Con(McOculto),
        // ---- page "Otros Datos": the customer as invoiced ----
        C{"NIFCliente", "NIF", 1, kOtros, TeEdit, Texto, 15, "N.I.F."}.En(0, 8, 120, 90).Con(McMayusculas),
        C{"NombreCliente", "NOM", 1, kOtros, TeEdit, Texto, 40, "Nombre"}.En(1, 8, 300, 90),
        C{"DireccionCliente", "DIR", 1, kOtros, TeEdit, Texto, 40, "Dirección"}.En(2, 8, 300, 90),
        C{"PostalCliente", "POS", 1, kOtros, TeEdit, Entero, 5, "C.Postal"}.En(3, 8, 60, 90),
        C{"PoblacionCliente", "POB", 1, kOtros, TeEdit, Texto, 30, "Población"}.En(4, 8, 240, 90),
        C{"ProvinciaCliente", "PRO", 1, kOtros, TeEdit, Texto, 30, "Provincia"}.En(5, 8, 240, 90),
        C{"Telefono", "TEL", 1, kOtros, TeEdit, Texto, 30, "Teléfono"}.En(6, 8, 240, 90),
        C{"Fax", "FAX", 1, kOtros, TeEdit, Texto, 15, "Fax"}.En(7, 8, 120, 90),
        // ---- page "Detalle Factura": the line over the grid ----
        C{"ObraDetalle", "OBR", 2, kDetalle, TeEdit, Entero, 8, "", 1}.Con(McOculto),
        C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 2}.Con(McOculto),
        C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 3}.Con(McOculto),
        C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(McTituloArriba | McMayusculas),
        C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 6, "", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .Con(McOculto),
        C{"Descripcion", "DES", 2, kDetalle, TeEdit, Texto, 50, "Descripción", 0, true}.En(0, 162, 300).Con(McTituloArriba),
        C{"DescripcionExtensa", "DESEXT", 2, kDetalle, TeMemo, Texto, 0, "Descripción"}
            .En(0, 162, 300)
            .Con(McTituloArriba)
            .ConAlto(3),
        C{"IVADetalle", "IVA", 2, kDetalle, TeEdit, Entero, 3, ""}.Con(McOculto),
        C{"UnidadesAnterior", "CANANT", 2, kDetalle, TeEdit, Numero, 10, "Unid. Anterior"}
            .En(0, 466, 80)
            .Con(McTituloArriba | McDesactivado),
        C{"Cantidad", "CAN", 2, kDetalle, TeEdit, Numero, 10, "Unidades"}.En(0, 550, 80).Con(McTituloArriba),
        C{"PrecioBruto", "PREBRU", 2, kDetalle, TeEdit, Importe, 10, "Precio bruto"}.En(0, 634, 85).Con(McTituloArriba),
        C{"DescuentoDetalle", "PORDTO", 2, kDetalle, TeEdit, Numero, 6, "% Dto."}.En(0, 723, 50).Con(McTituloArriba),
        C{"PrecioNeto", "PRENET", 2, kDetalle, TeEdit, Importe, 10, "Precio Neto"}
            .En(0, 777, 85)
            .Con(McTituloArriba | McDesactivado),
        C{"ImporteDetalle", "TOT", 2, kDetalle, TeEdit, Importe, 12, "Importe"}
            .En(0, 866, 90)
            .Con(McTituloArriba | McDesactivado),
        C{"PrecioImpreso", "PRE", 2, kDetalle, TeEdit, Importe, 10, ""}.Con(McOculto),
        C{"ImporteBrutoDetalle", "IMPBRU", 2, kDetalle, TeEdit, Importe, 12, ""}.Con(McOculto),
        C{"ImporteDescuentoDetalle", "IMPDTO", 2, kDetalle, TeEdit, Importe, 12, ""}.Con(McOculto),
        C{"ImporteAnterior", "TOTANT", 2, kDetalle, TeEdit, Importe, 12, ""}.Con(McOculto),
        C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, Fecha, 0, ""}.Con(McOculto),
        C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(McOculto),
        // ---- totals ----
        C{"ImporteBruto", "IMPBRU", 1, kTotales, TeEdit, Importe, 0, "Importe Bruto"}.EnPunto(8, 4, 90).Con(McTituloArriba | McDesactivado),
        C{"DescuentoArticulos", "DTOART", 1, kTotales, TeEdit, Importe, 0, "Dto. Artículos"}
            .EnPunto(104, 4, 80)
            .Con(McTituloArriba | McDesactivado),
        C{"ImporteDescuento", "DTOCLI", 1, kTotales, TeEdit, Importe, 0, "Dto. Cliente"}
            .EnPunto(190, 4, 80)
            .Con(McTituloArriba | McDesactivado),
        C{"TotalCertificacion", "TOTCER", 1, kTotales, TeEdit, Importe, 0, "Tot. Certificación"}
            .EnPunto(276, 4, 100)
            .Con(McTituloArriba | McDesactivado),
        C{"CertificadoAnterior", "CERANT", 1, kTotales, TeEdit, Importe, 0, "Imp. Certificado"}
            .EnPunto(382, 4, 100)
            .Con(McTituloArriba | McDesactivado),
        C{"PorcentajeIVA", "PIVA1", 1, kTotales, TeEdit, Numero, 0, "% I.V.A."}.EnPunto(488, 4, 50).Con(McTituloArriba | McDesactivado),
        C{"ImporteNeto", "IMPNET", 1, kTotales, TeEdit, Importe, 0, "Importe Neto"}
            .EnPunto(kXNeto, kYRetencion, 100)
            .Con(McTituloArriba | McDesactivado),
        C{"ImporteRetencion", "CUORET", 1, kTotales, TeEdit, Importe, 0, "Imp. Retención"}
            .EnPunto(kXRetencion, kYRetencion, 100)
            .Con(McTituloArriba | McDesactivado),
        C{"ImporteIVA", "TOTIVA", 1, kTotales, TeEdit, Importe, 0, "I.V.A."}.EnPunto(804, 4, 90).Con(McTituloArriba | McDesactivado),
        C{"Total", "TOT", 1, kTotales, TeEdit, Importe, 0, "TOTAL"}.EnPunto(900, 4, 100).Con(McTituloArriba | McDesactivado),
        C{"ImporteRecargo", "TOTREC", 1, kTotales, TeEdit, Importe, 0, ""}.Con(McOculto),
        C{"BaseRetencion", "BASRET", 1, kTotales, TeEdit, Importe, 0, ""}.Con(McOculto),
    };
    // The four VAT groups, kept as the bar writes them.
    for (int k = 1; k <= 4; ++k)
        for (const char* p : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) {
            // PIVA1 already has a visible control, PorcentajeIVA; a second one would tie two
            // controls to the same column.
            if (k == 1 && QLatin1String(p) == QLatin1String("PIVA")) continue;
            // The rows are built from raw character pointers, so the generated names must outlive
            // this function. The static deque keeps them, and adding at its end does not move the
            // names already handed out.
            static std::deque<QByteArray> nombres;
            nombres.push_back(QByteArray(p) + QByteArray::number(k));
            // Control and column share one name here, which lets CalcularTotales reach a field as
            // "BIVA" plus the group number. The loop adds 4 * 5 - 1 = 19 hidden fields.
            t.push_back(C{nombres.back().constData(), nombres.back().constData(), 1, kTotales, TeEdit, Numero, 0, ""}.Con(McOculto));
        }
    return t;
}

}  // namespace

// The table is built once, on the first call, and the reference stays valid afterwards, so callers
// may keep pointers into it.
const std::vector<CampoFormulario>& TF93::Campos() {
    static const std::vector<CampoFormulario> t = Filas();
    return t;
}

// Builds the window in an order that matters: first the totals frame, which the document frame
// takes as its foot, then the bars and pages, then the fields placed on them, and last the events,
// which look the fields up by name.
TF93::TF93(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F93"));
    setWindowTitle(QStringLiteral("Introducción de certificaciones"));
    resize(kAnchoVentana, 640);
    Totales = new QFrame(this);
    Totales->setObjectName(QStringLiteral("TableroTotales"));
    Totales->setFrameShape(QFrame::StyledPanel);
    Totales->setFixedHeight(80);
    OpcionesMarco marco;
    marco.Paginas = {"Detalle Factura", "Otros Datos"};
    marco.Pie = Totales;
    // The column list names columns of file 97 with their captions and widths; the names must be
    // ones that Filas gives to bar 2, as the grid shows the lines that bar holds.
    const MarcoDocumento m = CrearMarcoDocumento(
        this, 96, 97,
        {{"NUMCLA", "Artículo", 90}, {"DES", "Descripción", 250}, {"CANANT", "Und. anterior", 95},
         {"TOTANT", "Imp. anterior", 95}, {"CAN", "Unidades", 75}, {"PREBRU", "Precio bruto", 85}, {"PORDTO", "% Dto.", 50},
         {"PRENET", "Precio Neto", 85}, {"TOT", "Importe", 90}},
        marco);
    Barra1 = m.Cabecera, Cuaderno = m.Cuaderno, Barra2 = m.Lineas, Tabla1 = m.Tabla;
    Tabla1->Columnas = QStringLiteral("2,N1,3,M1,4,N1,5,M1,6,N1,7,M1,8,M1");
    for (QPushButton* b : m.Pestanas) {
        // Each tab button carries its page index in the Tag property, copied into n because the
        // lambda runs long after the loop has ended.
        const int n = b->property("Tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, n] { Cuaderno->setCurrentIndex(n); });
    }
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Cuaderno->setCurrentIndex(pg); };
    // The save writes the invoice, its lines and its receipts.
    Barra1->FicherosDerechos = [] { return std::vector<int>{96, 97, 19, 20, 28}; };

    // From here on E() and Controles can find the fields; any lookup by name placed before this
    // line would find nothing.
    Controles = CrearCampos(m.PanelPrincipal, Cuaderno, Campos(), {Totales});
    for (const CampoFormulario& c : Campos()) {
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        // Rows with bar 0, such as the "Datos factura" caption, belong to no record and get no bar
        // type.
        if (e && (c.Barra == 1 || c.Barra == 2)) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
        // Key fields are registered by position, so Obra becomes key 1 and Codigo key 2 of Barra1,
        // and the hidden ObraDetalle, CodigoDetalle and Linea become keys 1 to 3 of Barra2.
        // IrCertificacion later names Codigo by that same position 2.
        if (c.Clave) (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);
    }
    // These names repeat those in Filas, plus the group DatosFactura, so a field renamed there has
    // to be renamed here and in the handlers too.
    Controles.Exigir({"Obra", "Codigo", "Fecha", "Cliente", "DescuentoCliente", "FormaPago", "NoFacturar", "AnoFactura",
                      "SerieFactura", "NumeroFactura", "TipoRetencion", "PorcentajeRetencion", "IVAGeneral", "Referencia",
                      "DireccionExtensa", "NIFCliente", "NombreCliente", "DireccionCliente", "PostalCliente",
                      "PoblacionCliente", "ProvinciaCliente", "Telefono", "Fax", "ProductoAux", "Producto", "Descripcion",
                      "DescripcionExtensa", "IVADetalle", "UnidadesAnterior", "Cantidad", "PrecioBruto",
                      "DescuentoDetalle", "PrecioNeto", "ImporteDetalle", "PrecioImpreso", "ImporteBrutoDetalle",
                      "ImporteDescuentoDetalle", "ImporteAnterior", "FechaDetalle", "ClienteDetalle", "ImporteBruto",
                      "DescuentoArticulos", "ImporteDescuento", "TotalCertificacion", "CertificadoAnterior",
                      "PorcentajeIVA", "ImporteNeto", "ImporteRetencion", "ImporteIVA", "Total", "ImporteRecargo",
                      "BaseRetencion", "DatosFactura"});
    // The position in this list is the stored value: 0 no retention, 1 before the tax base, 2
    // after it. ColocarRetencion and the totals test that number, so the order must not change.
    E("TipoRetencion")->SetItems({QString(), QStringLiteral("Antes de base imponible"),
                                  QStringLiteral("Después de base imponible")});
    E("TipoRetencion")->EntradaenCombo();
    Barra1->Botones = LineasBotones(kBotones);
    Barra2->Botones = LineasBotones(kBotonesLineas);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    Barra1->CampoFoco = E("Fecha");
    Barra2->CampoFoco = E("ProductoAux");
    ColocarLineas(m.Detalle, Barra2, Tabla1, {110, 60, kAnchoLineas, 250});
    // Descripcion and DescripcionExtensa share the same place over the grid, so exactly one of the
    // two is shown, according to the VentasConMemo parameter. The memo's caption has to follow it.
    const bool memo = ParametrosActual().VentasConMemo;
    E("Descripcion")->setVisible(!memo);
    Controles.Memoria("DescripcionExtensa")->setVisible(memo);
    if (QLabel* l = Controles.Etiquetas.value(QStringLiteral("DescripcionExtensa"))) l->setVisible(memo);
    Cuaderno->setCurrentIndex(0);
    AjustarAltoPanel(m.PanelPrincipal);

    SeleccionArticulo = CrearSeleccionArticulo(
        this, QStringLiteral("LIN(1),ART(80/Codigo),REF(120/Ref. Proveedor),BAR(100/Cod. Barras),NOM(340/Descripcion) "));

    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    // This check fills guardadaAntes_, which Barra1OtrosProcesos reads later in the same save.
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1->NuevoMaestro(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [this](QObject*) {
        // The invoice goes with the certification, in its transaction.
        const Guardada g = guardadaAntes_;
        // The key comes from the snapshot taken by Barra1AntesdeBorrar, not from the screen, where
        // the invoice fields may have been edited since the record was read. A certification that
        // was not invoiced, or has number 0, has nothing to remove.
        if (g.Existe && g.Facturar && g.Factura != 0) BorrarFacturaCertificacion(g.Ano, g.Serie, g.Factura);
    };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1->NuevoMaestro(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra2->OnBorrar = [this](QObject*) { CalcularTotales(); };
    Barra2->OnDespuesdeBorrar = [this](QObject*) { CalcularTotales(); };

    E("Obra")->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
    E("Cliente")->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    // The lookup offers customers without the inactive mark, but a code typed by hand can still
    // bring an inactive one; ClienteSalidaconCambio asks about those.
    Controles.Consulta("Cliente")->OnPulsaBoton = [this](QObject*) {
        Controles.Consulta("Cliente")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
    };
    // Town and province are replaced when the postal code yields a name; an unknown code leaves
    // whatever was typed.
    E("PostalCliente")->OnSalidaconCambio = [this](QObject*) {
        int municipio = 0;
        QString poblacion;
        NombreMunicipio(E("PostalCliente")->Ve(), municipio, poblacion);
        if (!poblacion.isEmpty()) E("PoblacionCliente")->SetValor(poblacion);
        QString provincia;
        NombreProvincia(E("PostalCliente")->Ve(), provincia);
        if (!provincia.isEmpty()) E("ProvinciaCliente")->SetValor(provincia);
    };
    // A town typed by hand is handed on together with the postal code on screen, so the postal
    // code has to be filled in before it.
    E("PoblacionCliente")->OnSalidaconCambio = [this](QObject*) {
        GrabarMunicipio(E("PostalCliente")->Ve(), 0, E("PoblacionCliente")->Text().trimmed());
    };
    E("NoFacturar")->OnChange = [this](QObject*) { NoFacturarChange(); };
    E("NoFacturar")->OnSalidaconCambio = [this](QObject*) { NoFacturarChange(); };
    E("SerieFactura")->OnSalidaconCambio = [this](QObject*) { SerieFacturaSalidaconCambio(); };
    // The type changes both where the two fields stand and how the amounts come out, hence the two
    // calls.
    E("TipoRetencion")->OnSalidaconCambio = [this](QObject*) {
        ColocarRetencion();
        CalcularTotales();
    };
    E("PorcentajeRetencion")->OnExit = [this](QObject*) { E("ProductoAux")->Foco(); };
    // Each of these four enters the header totals: the two percentages directly, and the VAT type
    // and the date because IVAFecha looks the rate up by both.
    for (const char* n : {"PorcentajeRetencion", "DescuentoCliente", "IVAGeneral", "Fecha"})
        E(n)->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    // Leaving the field works out the line even when nothing was changed, while the header totals
    // are redone after a change.
    E("PrecioBruto")->OnExit = [this](QObject*) { CalcularLinea(); };
    E("Cantidad")->OnExit = [this](QObject*) { CalcularLinea(); };
    E("PrecioBruto")->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    // The quantity can bring in a volume discount, so the discount is looked up again before the
    // totals are added up.
    E("Cantidad")->OnSalidaconCambio = [this](QObject*) {
        RecalcularDescuento();
        CalcularTotales();
    };
    E("DescuentoDetalle")->OnExit = [this](QObject*) {
        CalcularLinea();
        CalcularTotales();
    };
    // With the memo in use the plain Descripcion is hidden but still stored, so it gets the memo's
    // first line cut to the 50 characters of its column. A memo of "Zanja" followed by a second
    // line "con relleno" leaves "Zanja".
    Controles.Memoria("DescripcionExtensa")->OnExit = [this](QObject*) {
        const QString primera = Controles.Memoria("DescripcionExtensa")->toPlainText().section(QLatin1Char('\n'), 0, 0);
        E("Descripcion")->SetValor(primera.left(50));
    };
    E("ProductoAux")->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Controles.Consulta("Producto")->OnPulsaBoton = [this](QObject*) {
        Controles.Consulta("Producto")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
    };
    // Producto is the hidden numeric code that the lookup fills. A valid code is copied to the
    // visible ProductoAux and the article is loaded; zero or an unknown code empties the visible
    // text.
    E("Producto")->OnSalidaconCambio = [this](QObject*) {
        const int art = E("Producto")->Ve();
        if (art != 0 && LeerRegistro1(9, art)) {
            E("ProductoAux")->SetValor(QString::number(art));
            CargarArticulo();
        } else {
            E("ProductoAux")->SetValor(QString());
        }
    };
}

TF93::~TF93() = default;

// Qt sends a show event each time the window is shown again, so PrimerPaso keeps the initial
// defaults from overwriting a certification already on screen.
void TF93::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    FormActivate();
}

// Gives the empty form its starting invoice year, series, number and VAT type. Year and series
// come first because the proposed number depends on both.
void TF93::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    E("AnoFactura")->SetVe(QDate::currentDate().year());
    if (!p.SerieFacturasClientes.isEmpty()) {
        E("SerieFactura")->SetValor(p.SerieFacturasClientes);
        ProponerNumeroFactura();
    }
    ColocarRetencion();
    E("IVAGeneral")->SetVe(p.TipoIVADefecto);
    // The defaults above were set by code and are not the user's changes; left marked as such,
    // moving to another certification would ask for a needless confirmation.
    Barra1->HayModificacion = false;
}

// Proposes the next number of file 19 within the year and series on screen. The number is not
// reserved: Barra1AntesdeGrabar checks it again, and GenerarFacturaCertificacion may still replace
// it. If the search fails, the user is told and the field keeps its value.
void TF93::ProponerNumeroFactura() {
    QVariant v;
    try {
        SiguienteCodigoLista(19, {QString::number(E("AnoFactura")->Ve()), E("SerieFactura")->Text().trimmed()}, v);
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido proponer el número de factura"), e.Mensaje());
        return;
    }
    E("NumeroFactura")->SetVe(v.toInt());
}

// Reached also after reading a record and after moving between certifications, so it has to leave
// stored dates alone.
void TF93::InicializarFechas() {
    // A stored certification is the one the bar read: a number another workstation
    // stores after that read is still a new certification on this screen, and its
    // save asks for another number.
    if (!Barra1->Insertar) return;
    E("Fecha")->SetVf(Hoy());
    E("AnoFactura")->SetVe(QDate::currentDate().year());
}

// Defaults for a new certification. The date is set first because the invoice year is derived from
// it, and year and series are set before the number is proposed, as the numbering runs within
// them.
void TF93::Barra1Nuevo() {
    const RParametrosActual& p = ParametrosActual();
    InicializarFechas();
    // The fiscal regime belongs to the customer, and none has been chosen yet.
    RegimenFiscal = 0;
    E("NoFacturar")->SetValor(QString());
    Controles.Grupo("DatosFactura")->setVisible(true);
    // Integer division keeps the year: 20250307 / 10000 = 2025.
    E("AnoFactura")->SetVe(E("Fecha")->Vf() / 10000);
    E("SerieFactura")->SetValor(p.SerieFacturasClientes);
    ProponerNumeroFactura();
    E("IVAGeneral")->SetVe(p.TipoIVADefecto);
}

// Completes the screen after the bar has read a key, whether or not a record was found. What is
// not stored in the certification, such as the fiscal regime, is fetched again here.
void TF93::Barra1DespuesdeLeer() {
    InicializarFechas();
    RegimenFiscal = 0;
    // A new number of a work: the defaults of a new certification and the
    // work's customer, which the new record cleared after the work was typed.
    if (Barra1->Insertar) {
        // A number of 0 means the defaults have not been given yet; with a number already there,
        // they are not applied again over what is on screen.
        if (E("NumeroFactura")->Ve() == 0) Barra1Nuevo();
        if (E("Obra")->Ve() != 0 && E("Cliente")->Ve() == 0 && LeerRegistro1(64, E("Obra")->Ve())) {
            // Taken at once from the work record just read, since later reads may move the current
            // record of that file.
            const int c = campo::Ent(64, "CLI");
            E("Cliente")->SetVe(c);
            if (c != 0) ClienteSalidaconCambio();
        }
    }
    const int cliente = E("Cliente")->Ve();
    // REGFIS is not among the certification's fields, so it is read from the customer each time;
    // without it CalcularTotales would work with regime 0.
    if (cliente != 0 && LeerRegistro1(10, cliente)) RegimenFiscal = campo::Ent(10, "REGFIS");
    NoFacturarChange();
    ColocarRetencion();
    // Worked out again from the work and the certification number, so it reflects the earlier
    // certifications as they are now rather than the amount stored with this one.
    E("CertificadoAnterior")->SetV(CertificadoAnterior(E("Obra")->Ve(), E("Codigo")->Ve()));
}

// The check holds "*" when ticked. The group hides year, series and number, but their values stay
// in the controls, which is why the save tests the mark before using them.
void TF93::NoFacturarChange() {
    Controles.Grupo("DatosFactura")->setVisible(E("NoFacturar")->Text().trimmed() != QLatin1String("*"));
}

// Numbers run separately in each series, so the number proposed for the former series means
// nothing in the new one.
void TF93::SerieFacturaSalidaconCambio() { ProponerNumeroFactura(); }

// With type 1 the retention stands at 588 and the net at 698; with any other value the net takes
// 588 and the retention 696. It must be called as well after code changes the type, as happens on
// reading or copying a certification.
void TF93::ColocarRetencion() {
    const bool antes = E("TipoRetencion")->Ve() == 1;
    E("ImporteNeto")->move(antes ? kXNetoAntes : kXNeto, kYRetencion);
    E("ImporteRetencion")->move(antes ? kXRetencionAntes : kXRetencion, kYRetencion);
}

// Takes the customer from the work. A zero or unknown work leaves the customer as it is, while a
// work without a customer clears the field and sends the user there.
void TF93::ObraSalidaconCambio() {
    const int obra = E("Obra")->Ve();
    if (obra == 0 || !LeerRegistro1(64, obra)) return;
    const int cliente = campo::Ent(64, "CLI");
    E("Cliente")->SetVe(cliente);
    if (cliente != 0) {
        ClienteSalidaconCambio();
        E("TipoRetencion")->Foco();
    } else {
        E("Cliente")->Foco();
    }
}

// Brings the customer's data into the certification: address, tax number, discount, payment terms
// and fiscal regime. They are copies that can be edited on "Otros Datos" and are stored with the
// certification. An unknown code, including 0, clears the field and returns the focus to it.
void TF93::ClienteSalidaconCambio() {
    const int cliente = E("Cliente")->Ve();
    if (!LeerRegistro1(10, cliente)) {
        Aviso(QStringLiteral("Cliente no codificado"));
        E("Cliente")->SetVe(0);
        E("Cliente")->Foco();
        RegimenFiscal = 0;
        return;
    }
    // The question defaults to no, and a refusal stops before any of the customer's data is
    // copied.
    if (campo::Marca(10, "NOACT") &&
        !ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"), kSeleccionar, false)) {
        E("Cliente")->SetVe(0);
        E("Cliente")->Foco();
        return;
    }
    // campo reads the record of file 10 that was read last, and other code may have read another
    // customer while the question was open, so this one is read again.
    LeerRegistro1(10, cliente);
    QString avisos = campo::Txt(10, "AVI");
    while (avisos.size() < 5) avisos += u'-';
    // The fourth mark switches the customer notice on, and padding to five characters keeps this
    // index in range. "*" becomes "*----" and shows nothing; "---*" becomes "---*-" and shows the
    // text.
    if (avisos.at(3) == u'*') {
        QString texto;
        LeerCampoMemo(10, QStringLiteral("TXTAVI"), texto);
        texto = QuitarLineasFinales(texto);
        if (!texto.trimmed().isEmpty()) Aviso(QStringLiteral("Aviso del cliente"), texto);
        // Read again for the same reason as above: the message and the memo read may have left
        // another record current.
        LeerRegistro1(10, cliente);
    }
    const auto t = [](const char* c) { return campo::Txt(10, c).trimmed(); };
    // The name beside the code, as a lookup typed by hand shows it.
    Controles.Consulta("Cliente")->AsignarCampoSalida(t("NOM"));
    E("DireccionCliente")->SetValor(t("DIR"));
    E("PostalCliente")->SetVe(campo::Ent(10, "POS"));
    E("PoblacionCliente")->SetValor(t("POB"));
    E("ProvinciaCliente")->SetValor(t("PRO"));
    E("NIFCliente")->SetValor(t("NIF"));
    E("NombreCliente")->SetValor(t("NOM"));
    E("Telefono")->SetValor(t("TEL"));
    E("Fax")->SetValor(t("FAX"));
    E("DescuentoCliente")->SetV(campo::Rea(10, "DTO"));
    E("FormaPago")->SetVe(campo::Ent(10, "PAG"));
    RegimenFiscal = campo::Ent(10, "REGFIS");
    QString extendida;
    LeerCampoMemo(10, QStringLiteral("EXTFIS"), extendida);
    Controles.Memoria("DireccionExtensa")->SetText(extendida);
    // The discount and the regime have just changed, and both enter the totals.
    CalcularTotales();
}

// Works out one line from quantity, gross price and discount. The net price goes to two fields,
// the visible PRENET and the hidden PRE, and the hidden gross and discount amounts are the ones
// CalcularTotales gathers, so they must be filled before it runs.
void TF93::CalcularLinea() {
    LineaCertificacion l;
    l.Unidades = E("Cantidad")->V();
    l.PrecioBruto = E("PrecioBruto")->V();
    l.Descuento = E("DescuentoDetalle")->V();
    CalcularLineaCertificacion(l);
    E("PrecioNeto")->SetV(l.PrecioNeto);
    E("PrecioImpreso")->SetV(l.PrecioNeto);
    E("ImporteBrutoDetalle")->SetV(l.ImporteBruto);
    E("ImporteDescuentoDetalle")->SetV(l.ImporteDescuento);
    E("ImporteDetalle")->SetV(l.Importe);
    // A certification has a single VAT type, so the line takes the header's.
    E("IVADetalle")->SetVe(E("IVAGeneral")->Ve());
    // The amounts were set by code and not typed, so the bar is told explicitly that the line has
    // changed.
    Barra2->SalidaCampoDetalle(E("ImporteDetalle"), true);
}

// Rebuilds the header amounts from the lines and the header's percentages. Nothing is accumulated
// from an earlier run, so it can be called any number of times with the same result.
void TF93::CalcularTotales() {
    DatosCertificacion d;
    // The gross amount and the line discounts are taken over the lines held by the bar, not from
    // the line being edited alone.
    d.ImporteBruto = Barra1->Calculo(1, E("ImporteBrutoDetalle"));
    d.DescuentoLineas = Barra1->Calculo(1, E("ImporteDescuentoDetalle"));
    d.PorDescuento = E("DescuentoCliente")->V();
    d.CertificadoAnterior = E("CertificadoAnterior")->V();
    d.TipoRetencion = E("TipoRetencion")->Ve();
    d.PorRetencion = E("PorcentajeRetencion")->V();
    d.RegimenFiscal = RegimenFiscal;
    // Cleared on each run, so that one failed read does not go on blocking the save after the rate
    // can be read again.
    ivaIlegible_ = false;
    motivoIVA_.clear();
    try {
        IVAFecha(E("IVAGeneral")->Ve(), E("Fecha")->Vf(), d.PorIVA, d.PorRecargo);
    } catch (const db::ErrorBD& e) {
        // The totals show 0 % meanwhile; the save refuses them (Barra1AntesdeGrabar).
        ivaIlegible_ = true;
        // Kept for the save, which shows this reason; no message appears here because the totals
        // are redone on almost every change of field.
        motivoIVA_ = e.Mensaje();
    }
    const TotalesCertificacion t = CalcularTotalesCertificacion(d);
    E("ImporteBruto")->SetV(t.ImporteBruto);
    E("DescuentoArticulos")->SetV(t.DescuentoLineas);
    E("ImporteDescuento")->SetV(t.DescuentoCliente);
    E("TotalCertificacion")->SetV(t.TotalCertificado);
    E("ImporteNeto")->SetV(t.ImporteNeto);
    // Just the first VAT group is used. The other three are set to zero so that no amounts from a
    // record read earlier are stored with this one.
    for (int k = 2; k <= 4; ++k)
        for (const char* p : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) Controles[QLatin1String(p) + QString::number(k)]->SetV(0);
    Controles["BIVA1"]->SetV(t.Base);
    // PorcentajeIVA is the control of column PIVA1, which completes the first group.
    E("PorcentajeIVA")->SetV(t.PorIVA);
    Controles["CIVA1"]->SetV(t.CuotaIVA);
    Controles["PREC1"]->SetV(t.PorRecargo);
    Controles["CREC1"]->SetV(t.CuotaRecargo);
    E("ImporteIVA")->SetV(t.TotalIVA);
    E("ImporteRecargo")->SetV(t.TotalRecargo);
    E("BaseRetencion")->SetV(t.BaseRetencion);
    E("ImporteRetencion")->SetV(t.CuotaRetencion);
    E("Total")->SetV(t.Total);
}

// Describes the certification as stored, whatever the screen shows. Without a record it returns an
// untouched Guardada, whose other fields callers must not use before testing Existe. The invoice's
// lock is looked up when the certification is invoiced and its invoice is found.
TF93::Guardada TF93::LeerGuardada() const {
    Guardada g;
    if (!LeerRegistro2(96, E("Obra")->Ve(), E("Codigo")->Ve())) return g;
    g.Existe = true;
    g.Facturar = !campo::Marca(96, "NOFAC");
    g.Ano = campo::Ent(96, "ANO");
    g.Serie = campo::Txt(96, "SER").trimmed();
    g.Factura = campo::Ent(96, "FAC");
    // A locked invoice is one with collections made, as the messages of the callers say, and it
    // stops both saving and deleting.
    if (g.Facturar && LeerRegistro3(19, g.Ano, g.Serie, g.Factura)) g.Bloqueada = campo::Marca(19, "BLOCK");
    return g;
}

// Checks before a save; setting NoGrabar stops it. The totals are redone first, so that what gets
// stored matches the fields and ivaIlegible_ refers to the current VAT type and date.
void TF93::Barra1AntesdeGrabar(bool& NoGrabar) {
    CalcularTotales();
    if (ivaIlegible_) {
        Aviso(QStringLiteral("No se ha podido leer el tipo de IVA %1").arg(E("IVAGeneral")->Ve()), motivoIVA_);
        NoGrabar = true;
        return;
    }
    const Guardada g = LeerGuardada();
    // Kept because the record will already hold the new values when Barra1OtrosProcesos runs, and
    // the old invoice could no longer be identified from it.
    guardadaAntes_ = g;
    if (g.Bloqueada) {
        Aviso(QStringLiteral("La Factura de la certificación Tiene Realizado Cobros"), QStringLiteral("No se Puede modificar"));
        NoGrabar = true;
        return;
    }
    if (ComprobarMesBloqueado(7, E("Fecha")->Vf(), 1)) {
        NoGrabar = true;
        return;
    }
    const bool facturar = E("NoFacturar")->Text().trimmed() != QLatin1String("*");
    // The number is compared with file 19 when the certification is not stored yet; an invoice
    // there that carries the BOR mark does not count as taking the number. A certification already
    // stored may find its own invoice under that key, so it skips this test.
    const int ano = E("AnoFactura")->Ve(), fac = E("NumeroFactura")->Ve();
    const QString serie = E("SerieFactura")->Text().trimmed();
    // A new certification never takes an invoice's number, whether or not
    // it is to be invoiced.
    if (!g.Existe && LeerRegistro3(19, ano, serie, fac) && !campo::Marca(19, "BOR")) {
        Aviso(QStringLiteral("Existe una factura con el código asignado"), QStringLiteral("Debe cambiar el código de factura"));
        NoGrabar = true;
        return;
    }
    // Year, series and number together form the invoice's key, so none may be empty when an
    // invoice is to be generated.
    if (facturar && (ano == 0 || serie.isEmpty() || fac == 0)) {
        Aviso(QStringLiteral("Se debe de especificar el Nº de la Factura a generar"));
        NoGrabar = true;
    }
}

// Runs as part of the save. The order matters: the former invoice is removed, the lines are
// brought up to the header's data, and then the new invoice is generated from them.
void TF93::Barra1OtrosProcesos() {
    const int obra = E("Obra")->Ve(), cod = E("Codigo")->Ve();
    // The invoice of the previous save, as stored before this one.
    const Guardada g = guardadaAntes_;
    // Removing the old invoice first lets the new one take the same key, and covers a changed key
    // as well. If 2025/A/12 was stored and the user now ticks "No facturar", invoice 12 goes and
    // none replaces it.
    if (g.Existe && g.Facturar && g.Factura != 0) BorrarFacturaCertificacion(g.Ano, g.Serie, g.Factura);
    // The lines carry the header's date, customer and VAT type.
    const QString fec = QString::number(E("Fecha")->Vf()), cli = QString::number(E("Cliente")->Ve()),
                  iva = QString::number(E("IVAGeneral")->Ve());
    // The line numbers are gathered and the query is closed before anything is written, so no line
    // is changed while a query is still running over the same file.
    std::vector<int> lineas;
    auto q = AbrirConsultaFichero(97, QStringLiteral("LIN"), QStringLiteral("LIN"),
                                  Lista({QStringLiteral("OBR=") + QString::number(obra),
                                         QStringLiteral("COD=") + QString::number(cod)}));
    for (; q && !q->Eof(); q->Next()) lineas.push_back(q->Valor("LIN").toInt());
    CerrarConsulta(q);
    for (int lin : lineas)
        ModificarRegistroComprobado(97, {QString::number(obra), QString::number(cod), QString::number(lin)},
                                    QStringLiteral("FEC,CLI,IVA"), {fec, cli, iva});
    const bool facturar = E("NoFacturar")->Text().trimmed() != QLatin1String("*");
    // Both stay 0 when nothing is invoiced; Imprimir is then told so through facturar and titles
    // the document with the work and certification instead.
    int ano = 0, fac = 0;
    QString serie;
    if (facturar) {
        ano = E("AnoFactura")->Ve();
        serie = E("SerieFactura")->Text().trimmed();
        const FacturaGenerada f = GenerarFacturaCertificacion(obra, cod, ano, serie, E("NumeroFactura")->Ve(), RegimenFiscal);
        // The generation reports a VAT type it could not accept. Throwing makes the save fail, so
        // the certification is not left stored without its invoice.
        if (f.TipoIVARechazado != 0) throw db::ErrorBD(MensajeQuintoTipoIVA(f.TipoIVARechazado));
        // From here on this number counts and not the one on screen, as another workstation may
        // have taken the proposed one meanwhile.
        fac = f.Numero;
        if (f.Renumerada && Barra1->Unidad())
            Barra1->Unidad()->Despues([] {
                // Shown after the commit, so the transaction is not held open while the user reads
                // it, and a save that fails does not announce a number.
                Aviso(QStringLiteral("la Factura indicada ha sido creada por otro terminal"),
                      QStringLiteral("el Programa le asignara otro numero"));
            });
    }
    // The print follows the commit; a save undone prints nothing.
    if (Listado && Barra1->Unidad())
        Barra1->Unidad()->Despues([this, obra, cod, facturar, ano, serie, fac] { Imprimir(obra, cod, facturar, ano, serie, fac); },
                                  QStringLiteral("no se ha podido imprimir la certificación"));
}

// Applies the same locks as a save and leaves the snapshot that the deletion event uses. A
// certification that is not stored has nothing to check, and with Existe false the event removes
// no invoice.
void TF93::Barra1AntesdeBorrar(bool& NoBorrar) {
    const Guardada g = LeerGuardada();
    guardadaAntes_ = g;
    if (!g.Existe) return;
    if (g.Bloqueada) {
        Aviso(QStringLiteral("La Factura de la certificación Tiene Realizado Cobros"), QStringLiteral("No se Puede modificar"));
        NoBorrar = true;
        return;
    }
    if (ComprobarMesBloqueado(7, E("Fecha")->Vf(), 1)) NoBorrar = true;
}

// Receives the codes of kBotones that the bar does not handle itself; 12 has no button in that
// list and opens the article lookup from the line.
void TF93::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 5: ImprimirCertificacion(); break;
    case 8: CopiarCertificacionAnterior(); break;
    case 9: IrCertificacion(false); break;
    case 11: IrCertificacion(true); break;
    case 12:
        AbrirConsultaDesde(E("ProductoAux"), Controles.Consulta("Producto"));
        break;
    default: break;
    }
}

// Starts a new certification from the latest one of the same work: header data, customer and
// lines. It needs the work and the new number typed, and refuses a stored certification because
// its lines would be replaced.
void TF93::CopiarCertificacionAnterior() {
    const int obra = E("Obra")->Ve(), cod = E("Codigo")->Ve();
    if (obra == 0 || cod == 0) {
        Aviso(QStringLiteral("Faltan datos para generar certificación"));
        return;
    }
    if (!Barra1->Insertar) {
        Aviso(QStringLiteral("Para generar una certificación se debe tratar de una factura nueva"));
        return;
    }
    int origen = 0;
    auto q = AbrirConsultaFichero(96, QStringLiteral("COD,FEC"), QStringLiteral("COD"),
                                  QStringLiteral("OBR=") + QString::number(obra));
    // The query runs in ascending order, so the last value kept is the highest: with
    // certifications 1, 2 and 4 stored, origen ends as 4. It stays 0 when the work has none.
    for (; q && !q->Eof(); q->Next()) origen = q->Valor("COD").toInt();
    CerrarConsulta(q);
    if (origen == 0) {
        Aviso(QStringLiteral("No Existen Certificaciones anteriores"));
        return;
    }
    if (!LeerRegistro2(96, obra, origen)) return;
    // Reads from the current record of file 96, so the copies below must be finished before
    // anything reads another certification.
    const auto t = [](const char* c) { return campo::Valor(96, QString::fromLatin1(c)); };
    E("Cliente")->SetValor(t("CLI"));
    E("DescuentoCliente")->SetV(t("PORDTO").toDouble());
    E("FormaPago")->SetValor(t("PAG"));
    E("NoFacturar")->SetValor(t("NOFAC").toString().trimmed());
    E("TipoRetencion")->SetVe(t("APLRET").toInt());
    E("PorcentajeRetencion")->SetV(t("PORRET").toDouble());
    // Pairs of control and column. The date and the invoice's year, series and number are not
    // copied, as they belong to the new certification.
    for (auto [control, campo] : {std::pair{"NIFCliente", "NIF"}, {"NombreCliente", "NOM"}, {"DireccionCliente", "DIR"},
                                  {"PoblacionCliente", "POB"}, {"ProvinciaCliente", "PRO"}, {"Telefono", "TEL"},
                                  {"Fax", "FAX"}})
        E(control)->SetValor(t(campo).toString().trimmed());
    E("PostalCliente")->SetVe(t("POS").toInt());
    E("IVAGeneral")->SetVe(t("IVA").toInt());
    NoFacturarChange();
    RegimenFiscal = LeerRegistro1(10, E("Cliente")->Ve()) ? campo::Ent(10, "REGFIS") : 0;
    // Asked for the new number, not for the one copied, so that the copied certification counts
    // among the earlier ones.
    E("CertificadoAnterior")->SetV(CertificadoAnterior(obra, cod));

    // Lines already typed are dropped; otherwise their keys could clash with the copied ones,
    // which keep their line numbers.
    Barra1->BorrarTemporal(1);
    auto l = AbrirConsultaFichero(97, QStringLiteral("OBR,COD,LIN"),
                                  QStringLiteral("LIN,NUMCLA,ART,DES,IVA,CAN,PREBRU,PRENET,PORDTO,IMPBRU,IMPDTO,TOT"),
                                  Lista({QStringLiteral("OBR=") + QString::number(obra),
                                         QStringLiteral("COD=") + QString::number(origen)}));
    struct Fila {
        int Lin;
        QStringList Valores;
    };
    // The rows are taken out of the query and it is closed before the loop below reads the same
    // file again for the memos.
    std::vector<Fila> filas;
    for (; l && !l->Eof(); l->Next()) {
        const auto v = [&](const char* c) { return l->Valor(QString::fromLatin1(c)).toString().trimmed(); };
        // The values must follow the column list passed to AsignarCamposDetalle, position by
        // position. CAN, PRENET and TOT appear twice: a line of 10 units and 250 gives CANANT = 10
        // and CAN = 10, and TOT = 250 and TOTANT = 250, so the new line starts as a repeat of the
        // former one, with its figures kept as the previous ones.
        filas.push_back({l->Valor("LIN").toInt(),
                         {v("NUMCLA"), v("ART"), v("DES"), v("IVA"), v("CAN"), v("CAN"), v("PREBRU"), v("PRENET"),
                          v("PRENET"), v("PORDTO"), v("IMPBRU"), v("IMPDTO"), v("TOT"), v("TOT")}});
    }
    CerrarConsulta(l);
    for (const Fila& f : filas) {
        // Work and certification are those of the new record, and the line number that of the
        // copied one.
        const QString clave = Lista({QString::number(obra), QString::number(cod), QString::number(f.Lin)});
        // The line has to exist in the bar's temporary lines before its columns can be assigned.
        Barra1->InsertarRegistroDetalle(1, clave);
        Barra1->AsignarCamposDetalle(1, clave, QStringLiteral("NUMCLA,ART,DES,IVA,CANANT,CAN,PREBRU,PRENET,PRE,PORDTO,IMPBRU,IMPDTO,TOT,TOTANT"),
                                     f.Valores);
        QString memo;
        // The long description is a memo and is read from its own record, using the certification
        // copied from and not the new one.
        if (LeerRegistro3(97, obra, origen, f.Lin)) LeerCampoMemo(97, QStringLiteral("DESEXT"), memo);
        if (!memo.isEmpty()) Barra1->AsignarCamposDetalle(1, clave, QStringLiteral("DESEXT"), QStringList{memo});
    }
    CalcularTotales();
    ColocarRetencion();
    CalcularTotales();
    // Nothing is stored yet, so leaving this certification must ask for confirmation.
    Barra1->HayModificacion = true;
    Barra2->NuevoDetalle(true);
}

// Moves to the nearest certification of the same work, asking first when there are unsaved
// changes. At either end nothing happens and the screen stays as it is.
void TF93::IrCertificacion(bool Siguiente) {
    E("Cliente")->setFocus();
    if (Barra1->HayModificacion &&
        !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                Siguiente ? QStringLiteral("¿Confirma ir al registro Siguiente?")
                                          : QStringLiteral("¿Confirma ir al registro anterior?"),
                                false))
        return;
    const int obra = E("Obra")->Ve(), cod = E("Codigo")->Ve();
    // The first row is the nearest one because the order follows the direction. With 1, 2 and 5
    // stored and 2 on screen, next takes 5 from COD>2 ascending, and previous takes 1 from COD<2
    // descending.
    auto q = AbrirConsultaFichero(96, QStringLiteral("COD"), QStringLiteral("COD"),
                                  Lista({QStringLiteral("OBR=") + QString::number(obra),
                                         (Siguiente ? QStringLiteral("COD>") : QStringLiteral("COD<")) + QString::number(cod)}),
                                  Siguiente ? 0 : ocDescendente);
    const int destino = q && !q->Eof() ? q->Valor("COD").toInt() : 0;
    CerrarConsulta(q);
    if (destino == 0) return;
    // The user has accepted losing the changes, so the mark is cleared before the bar reads the
    // other record.
    Barra1->HayModificacion = false;
    E("Codigo")->SetVe(destino);
    // Setting the value from code does not count as leaving the field, so the bar is told that key
    // 2 was left, and it reads the record as if the number had been typed.
    Barra1->SalidaCampoClave(2, E("Codigo"));
    InicializarFechas();
}

// ---------------------------------------------------------------- lines

void TF93::LimpiarArticulo() {
    // Empties the article and its descriptions; quantity, price and discount stay as they were,
    // and the focus returns to the article for another try.
    E("Producto")->SetVe(0);
    E("ProductoAux")->SetValor(QString());
    E("Descripcion")->SetValor(QString());
    Controles.Memoria("DescripcionExtensa")->SetText(QString());
    E("ProductoAux")->Foco();
}

// Turns the typed text into an article code and loads it. Empty text changes nothing, so a line
// can go without an article.
void TF93::ProductoAuxSalidaconCambio() {
    const QString texto = E("ProductoAux")->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    int art = 0;
    try {
        art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt, QStringLiteral("FicSeleccionArt_93"), noCodificado,
                               elegido, 0, false, QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM"));
    } catch (const db::ErrorBD& e) {
        // A failed lookup is no unknown article.
        Aviso(QStringLiteral("No se ha podido buscar el artículo"), e.Mensaje());
        // Returns without clearing the line, so the text is still there to try again.
        return;
    }
    if (art == 0) {
        // A zero code without this mark also empties the line, but no message is shown for it.
        if (noCodificado) Aviso(QStringLiteral("Producto no codificado"));
        LimpiarArticulo();
        return;
    }
    // After a choice from the list, the text may match several articles, so it is replaced by the
    // code chosen; a direct match keeps what the user typed.
    if (elegido) E("ProductoAux")->SetValor(QString::number(art));
    E("Producto")->SetVe(art);
    CargarArticulo();
}

// Fills the line from the article: description, VAT type, price and discount. Price and discount
// come from the work's conditions, then from the customer's, and what is still missing from the
// article itself.
void TF93::CargarArticulo() {
    const RParametrosActual& p = ParametrosActual();
    const int art = E("Producto")->Ve();
    if (!LeerRegistro1(9, art)) {
        LimpiarArticulo();
        return;
    }
    if (campo::Marca(9, "NOACT") &&
        !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"), kSeleccionar, false)) {
        LimpiarArticulo();
        return;
    }
    LeerRegistro1(9, art);
    // Remembers which article was loaded on this line, so that RecalcularDescuento applies the
    // article's own discount to that one alone.
    articuloLeido_ = art;
    // Everything needed from the article is copied now, because the condition lookups further down
    // may leave another record current.
    const QString nombre = campo::Txt(9, "NOM").trimmed();
    QString extensa;
    LeerCampoMemo(9, QStringLiteral("DESEXT"), extensa);
    const int familia = campo::Ent(9, "FAM"), subfamilia = campo::Ent(9, "SUBFAM"), marca = campo::Ent(9, "MAR");
    const bool manual = campo::Marca(9, "ARTMAN");
    const double dtoVenta = campo::Rea(9, "DTOVTA");
    // Index 0 is left unused, so the customer's price list number, 1 to 6, indexes the array
    // directly.
    double precios[7] = {};
    for (int k = 1; k <= 6; ++k) precios[k] = campo::Rea(9, QStringLiteral("PRE%1").arg(k).toLatin1().constData());
    const int cliente = E("Cliente")->Ve(), obra = E("Obra")->Ve(), fecha = E("Fecha")->Vf();
    int tarifa = 0;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        tarifa = campo::Ent(10, "TAR");
        // A price list outside 1 to 6 would read past the array; 0 stands for none and gives price
        // 0 unless a condition supplies one.
        if (tarifa < 1 || tarifa > 6) tarifa = 0;
    }
    auto* memo = Controles.Memoria("DescripcionExtensa");
    // Three ways to describe the line: the name alone; the name followed by the extended text in
    // the memo; or, with SoloDesExtensa, the extended text alone, falling back to the name when
    // there is none. Descripcion is filled in each case because it is what the grid shows.
    if (!p.VentasConMemo) {
        E("Descripcion")->SetValor(nombre);
    } else if (!p.SoloDesExtensa) {
        E("Descripcion")->SetValor(nombre);
        memo->SetText(extensa.trimmed().isEmpty() ? nombre : nombre + u'\n' + extensa);
    } else if (!extensa.trimmed().isEmpty()) {
        memo->SetText(extensa);
        E("Descripcion")->SetValor(extensa.section(u'\n', 0, 0).left(50));
    } else {
        E("Descripcion")->SetValor(nombre);
        memo->SetText(nombre);
    }
    E("IVADetalle")->SetVe(E("IVAGeneral")->Ve());
    double precio = 0, dto = 0;
    PrecioCondicionesObra(cliente, obra, fecha, art, familia, subfamilia, marca, precio, dto);
    // The customer's conditions are tried when the work gives neither price nor discount. If the
    // work gives 10 % and no price, they are not consulted: the price comes from the customer's
    // price list and the 10 % stands.
    if (precio == 0 && dto == 0) PrecioCondicionesCliente(cliente, fecha, art, familia, subfamilia, marca, precio, dto);
    E("PrecioBruto")->SetV(precio != 0 ? precio : (tarifa != 0 ? precios[tarifa] : 0));
    if (dto == 0) {
        const double unidades = E("Cantidad")->V();
        // With no agreed discount, the volume discount for the quantity already typed comes next,
        // and then the article's own sales discount.
        if (unidades != 0) dto = DescuentoVolumenArticulo(art, unidades);
        if (dto == 0) dto = dtoVenta;
    }
    if (dto != 0) E("DescuentoDetalle")->SetV(dto);
    CalcularLinea();
    // An ordinary article needs just the quantity; one marked ARTMAN has its text written by hand,
    // so the focus goes to whichever description is visible.
    if (!manual) E("Cantidad")->Foco();
    else if (p.VentasConMemo) memo->setFocus();
    else E("Descripcion")->Foco();
}

// Looks up the discount again when the quantity changes, in the same order as CargarArticulo, but
// leaves the price alone, since it may have been typed by hand.
void TF93::RecalcularDescuento() {
    const int cliente = E("Cliente")->Ve(), obra = E("Obra")->Ve(), fecha = E("Fecha")->Vf(), art = E("Producto")->Ve();
    const double unidades = E("Cantidad")->V();
    double d = DescuentoCondicionesObra(cliente, obra, fecha, art);
    if (d == 0) d = DescuentoCondicionesCliente(cliente, fecha, art);
    if (d == 0 && unidades != 0) d = DescuentoVolumenArticulo(art, unidades);
    // The article's own discount is used if that article was loaded through CargarArticulo; a line
    // read from a stored certification keeps its discount instead.
    if (d == 0 && articuloLeido_ != 0 && articuloLeido_ == art && LeerRegistro1(9, art)) d = campo::Rea(9, "DTOVTA");
    // When nothing applies, a discount typed by the user is kept.
    if (d != 0) E("DescuentoDetalle")->SetV(d);
    CalcularLinea();
}

// ---------------------------------------------------------------- print

void TF93::ImprimirCertificacion() {
    // Printing normally saves first, so that paper and stored data agree. When saving is not
    // allowed, what was stored is printed, with the invoice key from storage and not from the
    // screen.
    const Guardada g = LeerGuardada();
    const int obra = E("Obra")->Ve(), cod = E("Codigo")->Ve();
    if (g.Existe && g.Bloqueada) {
        Imprimir(obra, cod, g.Facturar, g.Ano, g.Serie, g.Factura);
        return;
    }
    if (ComprobarMesBloqueado(7, E("Fecha")->Vf(), 0)) {
        // The month admits no save; a certification that was not stored has nothing to print, so
        // the function ends quietly.
        if (g.Existe) Imprimir(obra, cod, g.Facturar, g.Ano, g.Serie, g.Factura);
        return;
    }
    // Barra1OtrosProcesos reads this flag during the save and queues the print for after the
    // commit. It is lowered right after, so that the next ordinary save does not print; if the
    // save is refused, nothing comes out.
    Listado = true;
    Barra1->Grabacion();
    Listado = false;
}

// Prints the stored certification or its invoice. The subject names the document: "Factura -
// 2025/A/12" when invoiced, "Certificación - 30/4" for work 30 and certification 4 otherwise.
void TF93::Imprimir(int Obra, int Codigo, bool Facturada, int Ano, const QString& Serie, int Factura) {
    const RParametrosActual& p = ParametrosActual();
    Asunto = Facturada ? QStringLiteral("Factura - ") + QString::number(Ano) + u'/' + Serie + u'/' + QString::number(Factura)
                       : QStringLiteral("Certificación - ") + QString::number(Obra) + u'/' + QString::number(Codigo);
    // Cleared so that a customer without an address does not inherit that of the document printed
    // before.
    Mail.clear();
    int copias = p.CopiasFac;
    if (LeerRegistro2(96, Obra, Codigo)) {
        const int cliente = campo::Ent(96, "CLI");
        if (LeerRegistro1(10, cliente)) {
            Mail = campo::Txt(10, "MAIL").trimmed();
            // The customer's number of copies takes precedence over the general one; 0 means the
            // customer has none set.
            if (const int c = campo::Ent(10, "COPFAC"); c != 0) copias = c;
        }
    }
    if (p.ModeloImpreso == 5 || p.SiMail) {
        TFormularioDocumentos_2015 d;
        d.Asunto = Asunto;
        d.Mail = Mail;
        d.NoCopias = true;
        // DialogoSalida, when set, takes the place of the dialog and has to leave its choices in
        // d, which are read just below.
        if (DialogoSalida) DialogoSalida(d);
        else d.Execute();
        const report::Salida salida = report::SalidaImpresionDesdeDialogo(d.TipoSalida);
        // Several copies make sense on paper; for any other output one document is enough.
        if (salida != report::Salida::Ninguna && salida != report::Salida::Impresora) copias = 1;
        ImprimirFacturaCertificacion(Obra, Codigo, p.ModeloImpreso, copias, salida, d.Mail, d.Asunto, d.Mensaje);
        return;
    }
    // Without the dialog the document goes straight to the printer, so the mail fields are passed
    // empty.
    ImprimirFacturaCertificacion(Obra, Codigo, p.ModeloImpreso, copias, report::Salida::Impresora, QString(), QString(),
                                 QString());
}

}  // namespace vkt
