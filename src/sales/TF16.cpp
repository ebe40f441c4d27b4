// TF16 "Introducción de Facturas": layout, set-up, first activation, the key
// and date rules, the preparation of a new invoice and the reads.
#include "sales/TF16.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <tuple>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16Comun.h"
#include "sales/TF15.h"
#include "sales/TF17.h"
#include "sales/TF32.h"
#include "sales/TF33.h"
#include "sales/TF43.h"

namespace vkt {

namespace f16 {

int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QVariant CampoLeido(int Fichero, const QString& Campo, const QVariant& Defecto) {
    QVariant v = Defecto;
    try {
        LeerCampoFichero(Fichero, Campo, v);
    } catch (const db::ErrorBD&) {
        // A field this company's file does not carry reads as its default.
        v = Defecto;
    }
    return v.isNull() ? Defecto : v;
}

QString TextoLeido(int Fichero, const QString& Campo) {
    return CampoLeido(Fichero, Campo, QString()).toString().trimmed();
}
double RealLeido(int Fichero, const QString& Campo) { return CampoLeido(Fichero, Campo, 0.0).toDouble(); }
int EnteroLeido(int Fichero, const QString& Campo) { return CampoLeido(Fichero, Campo, 0).toInt(); }

}  // namespace f16

using namespace f16;

namespace {

// The form fits a 1024 x 768 screen: the notebook the window's width, the
// totals a strip under it and the VAT groups on the page "Otros Datos".
constexpr int kAnchoFormulario = 1004, kAltoFormulario = 600;

ConfiguracionDocumento ConfiguracionFacturas() {
    // Function keys of the master bar: 1 save, 2 delete, 3 new, 5 print,
    // 6 search, 8 load an existing invoice, 9 previous, 11 next. The bar has
    // no listing button: the print key is the form's own command. Button 1
    // of the lines bar deletes the line and 2 starts a new one; 3 and 4 are
    // the form's commands.
    ConfiguracionDocumento c =
        ConfiguracionVenta(19, 20, daFacturas, "FicSeleccionArt_16",
                           {"Detalle Factura", "Otros Datos", "Analitica", "Cobros"}, 0, false,
                           {{5, "Impresora", "Imprimir Factura"},
                            {6, "Buscar", "Busqueda de Facturas"},
                            {8, "Cargar", "Cargar una factura existente"},
                            {9, "Anterior", "Factura Anterior"},
                            {11, "Siguiente", "Factura Siguiente"}},
                           "Insertar Linea");
    // The line total shows thirteen integer digits with their decimals.
    c.Columnas = {{"LIN", "Lin.", 40},    {"NUMCLA", "Artículo", 120}, {"DES", "Descripción", 250},
                  {"CAN", "Cantidad", 80}, {"PREBRU", "Precio", 90},    {"PORDTO", "% Dto.", 60},
                  {"TOT", "Total", 140},   {"IVA", "I.V.A.", 50}};
    c.Botones2.Botones.push_back({4, "Lotes", "Ver Detalle de lotes"});
    c.Ancho = kAnchoFormulario, c.AltoMinimo = kAltoFormulario;
    // With descriptions as memos the line shows the memo in place of the
    // one-line description, and the grid starts under it; the lines bar has
    // four buttons of 35.
    c.ArribaLineas = 60, c.ArribaLineasMemo = 100, c.AnchoLineas = 940, c.AltoBarraLineas = 144;
    c.BusquedaAvanzada = false;
    c.ClienteConIntro = true;
    c.ContinuarPropuesto = true;
    c.NoCodificadoBorraDescripcion = false;
    c.TipoSerie = 2;
    c.AvisoOtraSerie = "La Serie Indicada no es de Tipo Facturas";
    c.SeriePropuesta = &RParametrosActual::SerieFacturasClientes;
    return c;
}

}  // namespace

TF16::TF16(QWidget* padre) : TDocumentoVenta(padre, ConfiguracionFacturas()) {
    setObjectName(QStringLiteral("F16"));
    setWindowTitle(QStringLiteral("Introducción de Facturas"));
    Construir();
}

TF16::~TF16() = default;

TEntrada* TF16::CampoAnalitica(const QString& c) const {
    const auto i = analitica_.find(c);
    return i == analitica_.end() ? nullptr : i->second;
}

void TF16::ClaveLinea(db::TTablaMemoria& d) {
    d.SetValor("ANO", Ano->Valor());
    d.SetValor("SER", Serie->Text().trimmed());
    d.SetValor("COD", Codigo->Valor());
}

namespace {

using namespace filas_venta;
constexpr int kDetalle = 0, kOtros = 1, kAnalitica = 2;  // pages of the notebook
// Where the VAT groups stand on the page "Otros Datos".
constexpr int kXIVA = 460;
// Looked-up files of the companion accounting application.
constexpr int kGruposAnaliticos = 8443, kSubgrupos = 8447, kTablasReparto = 8026, kSubcuentas = 8415;

}  // namespace

const std::vector<CampoFormulario>& TF16::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        // ---- header: the invoice's key, customer and header data; the
        // series is one of the document series, F12 lists them ----
        std::vector<C> t = FilasCabeceraVenta(kCabecera, {.TituloCodigo = "Nº Factura",
                                                          .ConSerie = true,
                                                          .Codigo = {0, 222, 70, 78},
                                                          .Fecha = {0, 380, 80, 42},
                                                          .FormaPago = {1, 462, 35, 100, 200},
                                                          .Descuento = {1, 840, 55, 50}});
        const C cabecera[] = {
            C{"AnoAlbaran", "ANOALB", 1, kCabecera, TeEdit, Entero, 4, "Año Albarán"}.En(0, 540, 45, 90).Con(kDesactivado),
            C{"SerieFactura", "SERALB", 1, kCabecera, TeEdit, Texto, 5, "Serie"}.En(0, 685, 50, 45).Con(kDesactivado),
            C{"CodigoAlbaran", "ALB", 1, kCabecera, TeEdit, Entero, 8, "Nº Albarán"}.En(0, 790, 75, 80).Con(kDesactivado),
            C{"TipoRetencion", "TIPRET", 1, kCabecera, TeOpciones, Entero, 0, "Tipo Retención"}.En(2, 8, 160, 95),
            C{"PorcentajeRetencion", "PORRET", 1, kCabecera, TeEdit, Numero, 0, "% Retención"}.En(2, 270, 45, 75),
            C{"BaseRetencion", "BASRET", 1, kCabecera, TeEdit, Importe, 0, "Base Retención"}.En(2, 398, 90, 90),
            C{"CuotaRetencion", "CUORET", 1, kCabecera, TeEdit, Importe, 0, "Cuota Retención"}
                .En(2, 586, 90, 95).Con(kDesactivado),
            C{"CuentaRetencion", "CTARET", 1, kCabecera, TeEdit, Texto, 12, "Cuenta Retención"}.En(2, 780, 92, 105),
            // The accounting link's row, shown with the accounting database.
            C{"SerieCon", "SERCON", 1, kCabecera, TeEdit, Texto, 5, "Serie Cont."}
                .En(5, 8, 45, 75).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"DocumentoCon", "DOCCON", 1, kCabecera, TeEdit, Entero, 8, "Asiento"}
                .En(5, 136, 70, 55).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"PeriodoCon", "PERCON", 1, kCabecera, TeEdit, Entero, 4, "Periodo"}
                .En(5, 268, 45, 52).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"Clave340", "CLAOP", 1, kCabecera, TeEdit, Entero, 2, "Clave de Operación (Modelo 340)"}.En(5, 380, 30, 215),
            C{"CobroMetalico", "COBMET", 1, kCabecera, TeCheck, Texto, 1, "Cobro en Metálico 347"}.En(5, 640, 0, 150),
            // The transport agencies are kept by their own maintenance form.
            C{"AgenciaTransporte", "AGETRA", 1, kCabecera, TeEdit, Entero, 5, "Agencia Transporte", 0, false, {111, "NOM", "COD,NOM,POB,TEL"}}
                .En(3, 8, 43, 115).ConSalida(100).EnGrupo("GrupoPortes"),
            C{"TipoPortes", "TIPPOR", 1, kCabecera, TeOpciones, Entero, 0, "Tipo Portes"}.En(3, 302, 115, 72).EnGrupo("GrupoPortes"),
            C{"Bultos", "BULTOS", 1, kCabecera, TeEdit, Entero, 6, "Bultos"}.En(3, 495, 40, 45).EnGrupo("GrupoPortes"),
            C{"Cubicos", "M3", 1, kCabecera, TeEdit, Numero, 6, "M3 / kg"}.En(3, 586, 45, 50).EnGrupo("GrupoPortes"),
            C{"ImportePortes", "IMPPOR", 1, kCabecera, TeEdit, Importe, 0, "Importe Portes"}
                .En(3, 687, 70, 88).EnGrupo("GrupoPortes"),
            C{"IVAPortes", "IVAPOR", 1, kCabecera, TeEdit, Entero, 3, "I.V.A. Portes", 0, false, {4, "NOM", "COD,NOM"}}
                .En(3, 850, 32, 80).ConSalida(1).EnGrupo("GrupoPortes"),
            C{"Representante", "REP", 1, kCabecera, TeEdit, Entero, 4, "Representante", 0, false, {21, "NOM", "COD,NOM"}}
                .En(4, 8, 50, 100).ConSalida(320).EnGrupo("GrupoRepresentante"),
            C{"Comision", "COMREP", 1, kCabecera, TeEdit, Numero, 0, "% Comisión"}
                .En(4, 525, 55, 85).EnGrupo("GrupoRepresentante"),
            C{"Borrada", "BOR", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Modificada", "MOD", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Bloqueada", "BLOCK", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"SiCriterioCaja", "CRICAJ", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
        };
        for (const C& c : cabecera) t.push_back(c);
        const C paginas[] = {
            // ---- page "Detalle Factura": the line on screen over the lines grid ----
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle", "SER", 2, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(kArriba | kMayusculas),
            // The article is looked up among the active ones.
            C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 6, "Código", 0, false, {9, "NOM", "COD,NOM,REF,BAR", true, true}}
                .En(0, 162, 50).Con(kArriba).ConSalida(1),
            // The description is required by the form's own line check (see
            // AntesdeGrabarLinea): an empty line on screen is then never stored.
            C{"Descripcion", "DES", 2, kDetalle, TeEdit, Texto, 50, "Descripción"}.En(0, 250, 190).Con(kArriba),
            C{"DescripcionExtensa", "DESEXT", 2, kDetalle, TeMemo, Texto, 0, "Descripción"}.En(0, 250, 190).Con(kArriba).ConAlto(3),
            C{"Cantidad", "CAN", 2, kDetalle, TeEdit, Numero, 10, "Cantidad"}.En(0, 444, 70).Con(kArriba),
            C{"PrecioBruto", "PREBRU", 2, kDetalle, TeEdit, Importe, 12, "Precio"}.En(0, 518, 80).Con(kArriba),
            C{"DescuentoDetalle", "PORDTO", 2, kDetalle, TeEdit, Numero, 6, "% Dto."}.En(0, 602, 45).Con(kArriba),
            C{"PrecioNeto", "PRENET", 2, kDetalle, TeEdit, Importe, 0, "Precio Neto"}.En(0, 651, 80).Con(kArriba | kDesactivado),
            C{"TotalDetalle", "TOT", 2, kDetalle, TeEdit, Importe, 0, "Total"}.En(0, 735, 85).Con(kArriba | kDesactivado),
            C{"TipoIVA", "IVA", 2, kDetalle, TeEdit, Entero, 3, "I.V.A.", 0, false, {4, "NOM", "COD,NOM"}}
                .En(0, 824, 35).Con(kArriba).ConSalida(1),
            C{"BrutoDetalle", "IMPBRU", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"ImporteDescuentoDetalle", "IMPDTO", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"CodigoBarras", "CODBAR", 2, kDetalle, TeEdit, Texto, 14, ""}.Con(kOculto),
            C{"PorEcotasa", "PORECO", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"FijoEcotasa", "FIJECO", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"Ecotasa", "ECOTAS", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            C{"SILotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),

            // ---- page "Otros Datos": the customer's data copied into the invoice ----
            C{"NIFCliente", "NIF", 1, kOtros, TeEdit, Texto, 15, "N.I.F."}.En(0, 8, 115, 100),
            C{"NombreCliente", "NOM", 1, kOtros, TeEdit, Texto, 40, "Nombre"}.En(1, 8, 288, 100),
            C{"DireccionCliente", "DIR", 1, kOtros, TeEdit, Texto, 40, "Dirección"}.En(2, 8, 288, 100),
            C{"DireccionCliente2", "DIR2", 1, kOtros, TeEdit, Texto, 40, ""}.En(3, 8, 288, 100),
            C{"PostalCliente", "POS", 1, kOtros, TeEdit, Entero, 5, "C. Postal"}.En(4, 8, 50, 100),
            C{"PoblacionCliente", "POB", 1, kOtros, TeEdit, Texto, 30, "Población"}.En(5, 8, 218, 100),
            C{"ProvinciaCliente", "PRO", 1, kOtros, TeEdit, Texto, 30, "Provincia"}.En(6, 8, 218, 100),
            C{"Telefono", "TEL", 1, kOtros, TeEdit, Texto, 30, "Teléfono"}.En(7, 8, 218, 100),
            C{"Fax", "FAX", 1, kOtros, TeEdit, Texto, 15, "Fax"}.En(8, 8, 115, 100),
            C{"DireccionExtensa", "DIREXT", 1, kOtros, TeMemo, Texto, 0, ""}.En(0, 0).Con(kOculto),
            // The delivery centres of the customer on screen; the works, of the
            // customer when one is entered (ObraPulsaBoton).
            C{"NDireccion", "NDIR", 1, kOtros, TeEdit, Entero, 6, "Nº Centro", 0, false, {22, "DES", "COD,DES,DIR,POB", false, false, "Cliente", "CLI,COD"}}
                .En(0, 460, 50, 100).ConSalida(200),
            C{"Entregado", "ENT", 1, kOtros, TeEdit, Texto, 40, "Entregado en"}.En(1, 460, 288, 100),
            C{"Remitido", "REM", 1, kOtros, TeEdit, Texto, 40, "Remitido por"}.En(2, 460, 288, 100),
            C{"Obra", "OBR", 1, kOtros, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD,NOM", false, true}}
                .En(3, 460, 64, 100).ConSalida(150),
            C{"Certificacion", "CERTI", 1, kOtros, TeEdit, Entero, 8, "Certificación"}.En(3, 812, 64, 90),
            // e-invoice data: display only, on its own panel shown for customers
            // who receive e-invoices once the invoice has one.
            C{"FicheroFacturae", "FICEDI", 1, kOtros, TeEdit, Texto, 30, "Fichero Facturae"}
                .En(9, 8, 218, 110).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaFirma", "FECEDI", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Firmada el"}
                .En(9, 346, 80, 75).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaValidez", "FECVAL", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Válido hasta"}
                .En(9, 535, 80, 95).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"ModificadaFacturae", "MODFE", 1, kOtros, TeCheck, Texto, 1, "Modificada"}
                .En(9, 745, 0, 80).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"NombreCertificado", "NOMFIR", 1, kOtros, TeEdit, Texto, 150, "Certificado"}
                .En(10, 8, 500, 110).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            // Written at once by its own handler, never by the bar.
            C{"FechaFace", "SIFACE", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Entrada en FACe"}
                .En(10, 630, 80, 110).EnGrupo("TableroFacturae"),
            C{"BotonGenerarFacturae", "", 1, kOtros, TeBoton, Texto, 0, "Generar Factura-e"}
                .En(11, 8, 160).EnGrupo("PanelBarraFacturae"),

            // ---- page "Analitica": the analytic line over its grid ----
            C{"AnoDetalle2", "ANO", 4, kAnalitica, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle2", "SER", 4, kAnalitica, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle2", "COD", 4, kAnalitica, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"LineaDetalle2", "LIN", 4, kAnalitica, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"Grupo", "GRU", 4, kAnalitica, TeEdit, Texto, 3, "Grupo", 0, false, {kGruposAnaliticos, "NOM", "COD,NOM"}}
                .En(0, 48, 40).Con(kArriba | kMayusculas).ConSalida(90),
            // The subgroups of the group on screen.
            C{"Subgrupo", "SUB", 4, kAnalitica, TeEdit, Entero, 4, "Subgrupo", 0, false, {kSubgrupos, "NOM", "GRU,SUB,NOM", false, false, "Grupo", "GRU,SUB"}}
                .En(0, 216, 40).Con(kArriba).ConSalida(90),
            C{"TablaReparto", "TABREP", 4, kAnalitica, TeEdit, Texto, 5, "Tabla de Reparto", 0, false, {kTablasReparto, "NOM", "COD,NOM"}}
                .En(0, 384, 45).Con(kArriba | kMayusculas).ConSalida(90),
            C{"CtaIngresos", "CTA", 4, kAnalitica, TeEdit, Texto, 10, "Subcuenta de Ingresos", 0, true, {kSubcuentas, "NOM", "COD,NOM"}}
                .En(0, 557, 80).Con(kArriba).ConSalida(130),
            C{"ImporteExplotacion", "IMP", 4, kAnalitica, TeEdit, Importe, 0, "Importe", 0, true}.En(0, 805, 90).Con(kArriba),
            C{"TotalBaseAnalitica", "IMPNET", 1, kAnalitica, TeEdit, Importe, 0, "Base de la Factura"}
                .En(12, 48, 100, 125).Con(kSoloMostrar),
            C{"TotalExplotacion", "TOTEXP", 1, kAnalitica, TeEdit, Importe, 0, "Total Analítica"}
                .En(12, 300, 100, 105).Con(kDesactivado),

            // ---- page "Otros Datos": the four VAT groups under the delivery data ----
            C{"Eti1", "", 1, kOtros, TeEtiqueta, Texto, 0, "Base Imponible"}.En(4, kXIVA + kXGrupoIVA[0], kAnchoGrupoIVA[0]),
            C{"Eti2", "", 1, kOtros, TeEtiqueta, Texto, 0, "% IVA"}.En(4, kXIVA + kXGrupoIVA[1], kAnchoGrupoIVA[1]),
            C{"Eti3", "", 1, kOtros, TeEtiqueta, Texto, 0, "Cuota IVA"}.En(4, kXIVA + kXGrupoIVA[2], kAnchoGrupoIVA[2]),
            C{"Eti4", "", 1, kOtros, TeEtiqueta, Texto, 0, "% Rec."}.En(4, kXIVA + kXGrupoIVA[3], kAnchoGrupoIVA[3]),
            C{"Eti5", "", 1, kOtros, TeEtiqueta, Texto, 0, "Cuota Rec."}.En(4, kXIVA + kXGrupoIVA[4], kAnchoGrupoIVA[4]),
        };
        for (const C& c : paginas) t.push_back(c);
        for (int g = 0; g < MaxGruposIVA; ++g)
            for (const C& c : FilaGrupoIVA(g, kOtros, 5 + g, kXIVA)) t.push_back(c);
        // ---- the totals strip under the notebook: the boxes in use close up
        // towards the right, the withholding (a second display) before the total ----
        std::vector<C> totales = FilasTotales(kTotales, "Totalfactura", "Total Factura", true, false, kAnchoTotal,
                                              kAnchoTotal + 4);
        totales.insert(totales.end() - 1, C{"totalretencion", "CUORET", 1, kTotales, TeEdit, Importe, 0, "Retención"}
                                              .En(0, 0, kAnchoTotal)
                                              .Con(kArriba | kSoloMostrar));
        for (const C& c : totales) t.push_back(c);
        return t;
    }();
    return t;
}

void TF16::Construir() {
    const RParametrosActual& p = ParametrosActual();
    TDocumentoVenta::Construir(Campos());
    // The analytic page serves only with the accounting database and
    // analytic accounting in use.
    Cuaderno->setTabVisible(2, ConAnalitica());
    for (const bool segundas : {false, true})
        for (const CampoFormulario& c : Campos()) {
            TEntrada* e = Controles.Entradas.value(c.Nombre);
            if (c.Barra == 4 && e && bool(c.Marcas & kSoloMostrar) == segundas) analitica_.emplace(e->Field, e);
        }
    const auto entrada = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    const auto consulta = [this](const char* n) { return Controles.Consulta(QString::fromLatin1(n)); };
    Clave340 = entrada("Clave340");
    Borrada = entrada("Borrada"), Modificada = entrada("Modificada"), Bloqueada = entrada("Bloqueada");
    SiCriterioCaja = entrada("SiCriterioCaja");
    SerieCon = entrada("SerieCon"), DocumentoCon = entrada("DocumentoCon"), PeriodoCon = entrada("PeriodoCon");
    TipoRetencion = entrada("TipoRetencion"), PorcentajeRetencion = entrada("PorcentajeRetencion");
    BaseRetencion = entrada("BaseRetencion"), CuotaRetencion = entrada("CuotaRetencion");
    CuentaRetencion = entrada("CuentaRetencion");
    AgenciaTransporte = entrada("AgenciaTransporte"), Bultos = entrada("Bultos"), Cubicos = entrada("Cubicos");
    Certificacion = entrada("Certificacion");
    Entregado = entrada("Entregado"), Remitido = entrada("Remitido"), CobroMetalico = entrada("CobroMetalico");
    CodigoAlbaran = entrada("CodigoAlbaran"), SerieFactura = entrada("SerieFactura"), AnoAlbaran = entrada("AnoAlbaran");
    GrupoContable = Controles.Grupo(QStringLiteral("GrupoContable"));
    // Withholding types come from the installation's option lists.
    TipoRetencion->TabladeOpciones = 10;
    TipoRetencion->EntradaenCombo();
    TableroFacturae = Controles.Grupo(QStringLiteral("TableroFacturae"));
    PanelBarraFacturae = Controles.Grupo(QStringLiteral("PanelBarraFacturae"));
    BotonGenerarFacturae = Controles.Boton(QStringLiteral("BotonGenerarFacturae"));
    connect(BotonGenerarFacturae, &QPushButton::clicked, this, [this] { PanelBarraFacturaeBotonPulsado(); });
    Totalfactura = TotalDocumento;
    TotalBaseAnalitica = entrada("TotalBaseAnalitica"), totalretencion = entrada("totalretencion");
    TotalExplotacion = entrada("TotalExplotacion");
    FicheroFacturae = entrada("FicheroFacturae"), FechaFirma = entrada("FechaFirma");
    NombreCertificado = entrada("NombreCertificado"), FechaValidez = entrada("FechaValidez");
    ModificadaFacturae = entrada("ModificadaFacturae"), FechaFace = entrada("FechaFace");
    AnoDetalle = entrada("AnoDetalle"), SerieDetalle = entrada("SerieDetalle"), CodigoDetalle = entrada("CodigoDetalle");
    SILotes = entrada("SILotes");
    AnoDetalle2 = entrada("AnoDetalle2"), SerieDetalle2 = entrada("SerieDetalle2");
    CodigoDetalle2 = entrada("CodigoDetalle2"), LineaDetalle2 = entrada("LineaDetalle2");
    Grupo = consulta("Grupo"), Subgrupo = consulta("Subgrupo"), TablaReparto = consulta("TablaReparto");
    CtaIngresos = consulta("CtaIngresos"), ImporteExplotacion = entrada("ImporteExplotacion");
    // The portal date is written at once by its own handler, never by the bar.
    FechaFace->NoGrabar = true;
    TableroFacturae->setVisible(false);
    PanelBarraFacturae->setVisible(false);

    ConstruirAnalitica();
    for (const CampoFormulario& c : Campos())
        if (c.Clave && c.Barra == 4) Barra4->SetCampoClave(c.Clave, Controles[c.Nombre]);
    // The representative's name is narrower when the commission stands beside it.
    static_cast<TEntradaConsulta*>(Representante)->SetWidthSalida(p.TipoComision == 1 ? 245 : 320);

    // events of the invoice's own
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) { Barra2Funcion(f); };
    // A line's amounts follow its price and discount; the totals follow the
    // stored line.
    PrecioBruto->OnExit = [this](QObject*) { CalcularLinea(); };
    DescuentoDetalle->OnExit = [this](QObject*) { CalcularLinea(); };
    FechaFace->OnSalidaconCambio = [this](QObject*) { FechaFaceSalidaconCambio(); };
    TipoRetencion->OnSalidaconCambio = [this](QObject*) { TipoRetencionSalidaconCambio(); };
    PorcentajeRetencion->OnSalidaconCambio = [this](QObject*) { PorcentajeRetencionSalidaconCambio(); };
    BaseRetencion->OnSalidaconCambio = [this](QObject*) { BaseRetencionSalidaconCambio(); };
    CuentaRetencion->OnSalidaconCambio = [this](QObject*) { CuentaRetencionSalidaconCambio(); };

    // What the modules in use show.
    if (!ConContabilidad()) {
        GrupoContable->setVisible(false);
        Clave340->setVisible(false);
        CobroMetalico->setVisible(false);
    }
    if (!p.SiTransporte) GrupoRepresentante->move(GrupoRepresentante->x(), GrupoPortes->y());
    CuentaRetencion->setVisible(false);
    // The header is as high as the rows the modules leave in it; the
    // notebook takes the rest.
    AjustarAltoPanel(PanelPrincipal);
    // The totals strip: the boxes in use close up towards the right.
    CerrarTotales();
    ComprobarAccesoFacturae();
    ConstruirBusqueda();
}

void TF16::Barra1Cuaderno(int Pagina) {
    if (cambiandoPagina_) return;
    cambiandoPagina_ = true;
    Cuaderno->setCurrentIndex(Pagina);
    switch (Pagina) {
    case 0:
        PaginaAnt = 0;
        (Cliente->Valor().toInt() != 0 ? static_cast<QWidget*>(ProductoAux) : Cliente)->setFocus();
        break;
    case 1:
        PaginaAnt = 1;
        NIFCliente->setFocus();
        break;
    case 2:
        if (ConAnalitica()) {
            PaginaAnt = 2;
            Grupo->setFocus();
            break;
        }
        // Without the analytic page the key moves on to the receipts, or
        // back to the other data when coming from them.
        if (PaginaAnt < 3) {
            Cuaderno->setCurrentIndex(3);
            PaginaAnt = 3;
        } else {
            Cuaderno->setCurrentIndex(1);
            PaginaAnt = 1;
        }
        break;
    case 3: PaginaAnt = 3; break;
    default: break;
    }
    cambiandoPagina_ = false;
    PrepararPestanas();
}

bool TF16::ConContabilidad() const {
    TAplicacion* app = ObtenerAplicacion();
    return app && app->ExisteAplicacion[8];
}

void TF16::Barra2Borrar() {
    CalcularTotales();
    Barra2->Iconos[4]->setVisible(false);
}

void TF16::FormActivate() {
    Listado = false;
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (!serie.isEmpty()) {
        Serie->SetValor(serie);
        Barra1->SalidaCampoClave(2, Serie);
        Barra1Nuevo();
    } else {
        Serie->setFocus();
    }
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    CuentaRetencion->setVisible(false);
    // On a local database the lookups of the customer and the article keep
    // their place between invoices.
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (TEntrada* e : {Cliente, Producto}) static_cast<TEntradaConsulta*>(e)->NoInicializar = true;
    PrepararPestanas();
}

void TF16::FechaFacturaNueva() {
    const int ano = Ano->Valor().toInt();
    // A stored invoice is the one the bar read: a number another workstation
    // stores after that read is still a new invoice on this screen, and its
    // save asks for another number.
    if (!Barra1->Insertar && !Barra1->NoLeer) return;
    if (ano != QDate::currentDate().year()) Fecha->SetValor(0);
    else Fecha->SetValor(FechaAnt != 0 ? FechaAnt : Hoy());
    Clave340->SetValor(1);
}

void TF16::Barra1Nuevo() {
    Listado = false;
    PaginaAnt = 0;
    // "Cargar una factura existente" serves a new invoice only.
    Barra1->ActivarIcono(8);
    Barra1->DesactivarIcono(7);
    TableroFacturae->setVisible(false);
    PanelBarraFacturae->setVisible(false);
    ClienteConFacturae = false;
    ClienteAdministracion = false;
    RegimenFiscal = 0;
    Barra1->NoLeer = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    CuentaRetencion->setVisible(false);
    FechaFacturaNueva();
    if (LeerRegistro1(15, Serie->Text().trimmed())) {
        const int tipret = EnteroLeido(15, "TIPRET");
        if (tipret != 0) {
            TipoRetencion->SetValor(tipret);
            const double porret = RealLeido(15, "PORRET");
            if (porret != 0) PorcentajeRetencion->SetValor(porret);
        }
    }
    PasoRetencion();
    Totales = {};
    if (FicCobros) FicCobros->Vaciar(), Tabla2->Refrescar();
}

void TF16::SerieSalidaconCambio() {
    TDocumentoVenta::SerieSalidaconCambio();
    Barra1Nuevo();
}

void TF16::Barra1AntesdeLeer(bool&) {
    Barra1->NoLeer = false;
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    if (LeerRegistro3(19, ano, ser, cod) && TextoLeido(19, "BOR") == QLatin1String("*")) {
        EjercicioBorrada = TextoLeido(19, "PERCON");
        SerieBorrada = TextoLeido(19, "SERCON");
        DocumentoBorrada = EnteroLeido(19, "DOCCON");
        Barra1->NoLeer = true;
    }
}

void TF16::Barra1DespuesdeLeer() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    Barra1->DesactivarIcono(8);
    Barra1->DesactivarIcono(7);
    if (!Barra1->Insertar && !Barra1->NoLeer && cod != 0) {
        if (FacturaConRecibosAgrupados(28, ano, ser, cod))
            ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos agrupados, no se podrá modificar."),
                               QStringLiteral("Deberá borrar los recibos"));
        if (FacturaConRecibosCobrados(28, ano, ser, cod)) AvisoFacturaConRecibosCobrados(0);
        if (FacturaConRecibosLiquidados(28, ano, ser, cod))
            ui::Avisos().Aviso(QStringLiteral("La factura tiene recibos liquidados, no se podrá modificar."),
                               QStringLiteral("Deberá borrar los recibos"));
    }
    FechaFacturaNueva();
    const bool portes = TipoPortes->Valor().toInt() == 2 && ParametrosActual().SiTransporte;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    if (!Barra1->Insertar && !Barra1->NoLeer) {
        Modificada->SetValor(QStringLiteral("*"));
        Borrada->SetValor(QString());
    }
    if (Barra1->Insertar || Barra1->NoLeer) Barra1->ActivarIcono(8);
    RegimenFiscal = 0;
    ClienteConFacturae = ClienteAdministracion = false;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt())) {
        RegimenFiscal = EnteroLeido(10, "REGFIS");
        if (ParametrosActual().SiFacturae && TextoLeido(10, "FACE") == QLatin1String("*")) {
            ClienteConFacturae = true;
            ClienteAdministracion = TextoLeido(10, "ADMPUB") == QLatin1String("*");
        }
    }
    CuentaRetencion->setVisible(ConContabilidad() && TipoRetencion->Valor().toInt() == 2);
    PasoRetencion();
    CalcularTotales();
    MostrarPanelesFacturae();
    CargarCobros();
}

void TF16::MostrarPanelesFacturae() {
    TableroFacturae->setVisible(false);
    PanelBarraFacturae->setVisible(false);
    // The button that writes the e-invoice is offered only where it can be
    // written: the folder exists and this workstation has a signing certificate.
    const TAplicacion* app = ObtenerAplicacion();
    if (ParametrosActual().SiFacturae && ClienteConFacturae && AccesoRutaFacturae && app && app->TipoCertificado != 0)
        PanelBarraFacturae->setVisible(true);
    if (!ParametrosActual().SiFacturae || !ClienteConFacturae || FechaFirma->Valor().toInt() == 0) return;
    // A public administration also sees the date the invoice entered its portal.
    FechaFace->setVisible(ClienteAdministracion);
    TableroFacturae->setVisible(true);
}

void TF16::ComprobarAccesoFacturae() {
    const RParametrosActual& p = ParametrosActual();
    AccesoRutaFacturae = false;
    if (!p.SiFacturae || p.RutaFacturaeEmitidas.trimmed().isEmpty()) return;
    AccesoRutaFacturae = os::ExisteRuta(p.RutaFacturaeEmitidas.trimmed());
}

void RegistrarVentas() {
    RegistrarPedidos();
    RegistrarAlbaranes();
    RegistrarPresupuestos();
    RegistrarFacturacionGeneral();
    RegistrarFacturacionCliente();
    RegistrarFormulario(16, [](QWidget* propietario) {
        auto* f = new TF16(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
