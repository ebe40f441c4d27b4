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

// The form fits a 1366 x 768 screen: the notebook on the left, the totals
// block on its right.
constexpr int kAnchoFormulario = 1330, kAltoFormulario = 540, kAnchoCuaderno = 910;
constexpr int kAltoPagina = kAltoFormulario - 39 - (8 + 5 * CampoFormulario::kAltoFila + 4) - 26 - 6;

// Function keys of the master bar: 1 save, 2 delete, 3 new, 5 print,
// 6 search, 8 load an existing invoice, 9 previous, 11 next. The bar has no
// listing button: the print key is the form's own command.
const BotonesBarra kBotones1{1, 2, 0, 3,
                             {{1, "Diskette", "Grabar registro"},
                              {2, "Borrado", "Borrar registro"},
                              {3, "Nuevo", "Insertar nuevo registro"},
                              {5, "Impresora", "Imprimir Factura"},
                              {6, "Buscar", "Busqueda de Facturas"},
                              {8, "Cargar", "Cargar una factura existente"},
                              {9, "Anterior", "Factura Anterior"},
                              {11, "Siguiente", "Factura Siguiente"}}};

// Button 1 deletes the line and 2 starts a new one; 3 and 4 are the form's
// commands.
const BotonesBarra kBotones2{0, 1, 0, 2,
                             {{1, "Borrado", "Borrar registro"},
                              {2, "Nuevo", "Insertar nuevo registro"},
                              {3, "Insertar", "Insertar Linea"},
                              {4, "Lotes", "Ver Detalle de lotes"}}};

}  // namespace

TF16::TF16(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F16"));
    setWindowTitle(QStringLiteral("Introducción de Facturas"));
    // The document forms take the height of their layout for the screen in
    // use; the layout fits a 1366 x 768 screen.
    resize(kAnchoFormulario, std::max(kAltoFormulario, AlturaVentana(8, 1) - 28));
    Construir();
}

TF16::~TF16() = default;

TEntrada* TF16::CampoCabecera(const QString& c) const {
    const auto i = cabecera_.find(c);
    return i == cabecera_.end() ? nullptr : i->second;
}
TEntrada* TF16::CampoLinea(const QString& c) const {
    const auto i = lineas_.find(c);
    return i == lineas_.end() ? nullptr : i->second;
}
TEntrada* TF16::CampoAnalitica(const QString& c) const {
    const auto i = analitica_.find(c);
    return i == analitica_.end() ? nullptr : i->second;
}

namespace {

using C = CampoFormulario;
constexpr int kCabecera = -1, kTotales = -2;  // the header panel and the totals block
constexpr int kDetalle = 0, kOtros = 1, kAnalitica = 2;  // pages of the notebook
constexpr unsigned kOculto = McOculto, kDesactivado = McDesactivado, kSoloMostrar = McSoloMostrar,
                   kArriba = McTituloArriba, kMayusculas = McMayusculas;
// Looked-up files of the companion accounting application.
constexpr int kGruposAnaliticos = 8443, kSubgrupos = 8447, kTablasReparto = 8026, kSubcuentas = 8415;

}  // namespace

const std::vector<CampoFormulario>& TF16::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            // ---- header: the invoice's key, customer and header data ----
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35),
            // The series is one of the document series; F12 lists them.
            C{"Serie", "SER", 1, kCabecera, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM", "COD,NOM"}}
                .En(0, 96, 45, 40).ConSalida(1).Con(kMayusculas),
            C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Factura", 3, true}.En(0, 222, 70, 78),
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}.En(0, 380, 80, 42),
            C{"AnoAlbaran", "ANOALB", 1, kCabecera, TeEdit, Entero, 4, "Año Albarán"}.En(0, 540, 45, 90).Con(kDesactivado),
            C{"SerieFactura", "SERALB", 1, kCabecera, TeEdit, Texto, 5, "Serie"}.En(0, 685, 50, 45).Con(kDesactivado),
            C{"CodigoAlbaran", "ALB", 1, kCabecera, TeEdit, Entero, 8, "Nº Albarán"}.En(0, 790, 75, 80).Con(kDesactivado),
            C{"SerieCon", "SERCON", 1, kCabecera, TeEdit, Texto, 5, "Serie Cont."}
                .En(0, 960, 45, 75).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"DocumentoCon", "DOCCON", 1, kCabecera, TeEdit, Entero, 8, "Asiento"}
                .En(0, 1088, 70, 55).Con(kDesactivado).EnGrupo("GrupoContable"),
            C{"PeriodoCon", "PERCON", 1, kCabecera, TeEdit, Entero, 4, "Periodo"}
                .En(0, 1220, 45, 52).Con(kDesactivado).EnGrupo("GrupoContable"),
            // The customer is looked up among the active ones; a code the
            // file lacks is refused by the form's own rules.
            C{"Cliente", "CLI", 1, kCabecera, TeEdit, Entero, 6, "Cliente", 0, true, {10, "NOM", "COD,NOM,NOMCOM,NIF", true, true}}
                .En(1, 8, 55, 55).ConSalida(300),
            C{"FormaPago", "PAG", 1, kCabecera, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6, "NOM", "COD,NOM"}}
                .En(1, 462, 35, 100).ConSalida(200),
            C{"DescuentoCliente", "PORDTO", 1, kCabecera, TeEdit, Numero, 0, "% Dto."}.En(1, 840, 55, 50),
            C{"Clave340", "CLAOP", 1, kCabecera, TeEdit, Entero, 2, "Clave de Operación (Modelo 340)"}.En(1, 960, 30, 215),
            C{"TipoRetencion", "TIPRET", 1, kCabecera, TeOpciones, Entero, 0, "Tipo Retención"}.En(2, 8, 170, 100),
            C{"PorcentajeRetencion", "PORRET", 1, kCabecera, TeEdit, Numero, 0, "% Retención"}.En(2, 288, 50, 80),
            C{"BaseRetencion", "BASRET", 1, kCabecera, TeEdit, Importe, 0, "Base Retención"}.En(2, 428, 90, 95),
            C{"CuotaRetencion", "CUORET", 1, kCabecera, TeEdit, Importe, 0, "Cuota Retención"}
                .En(2, 623, 90, 100).Con(kDesactivado),
            C{"CuentaRetencion", "CTARET", 1, kCabecera, TeEdit, Texto, 12, "Cuenta Retención"}.En(2, 823, 92, 110),
            C{"CobroMetalico", "COBMET", 1, kCabecera, TeCheck, Texto, 1, "Cobro en Metálico 347"}.En(2, 1035, 0, 150),
            // The transport agencies are kept by their own maintenance form.
            C{"AgenciaTransporte", "AGETRA", 1, kCabecera, TeEdit, Entero, 5, "Agencia Transporte", 0, false, {111, "NOM", "COD,NOM,POB,TEL"}}
                .En(3, 8, 43, 120).ConSalida(160).EnGrupo("GrupoPortes"),
            C{"TipoPortes", "TIPPOR", 1, kCabecera, TeOpciones, Entero, 0, "Tipo Portes"}.En(3, 375, 135, 75).EnGrupo("GrupoPortes"),
            C{"ImportePortes", "IMPPOR", 1, kCabecera, TeEdit, Importe, 0, "Importe Portes"}
                .En(3, 825, 90, 90).EnGrupo("GrupoPortes"),
            C{"IVAPortes", "IVAPOR", 1, kCabecera, TeEdit, Entero, 3, "I.V.A. Portes", 0, false, {4, "NOM", "COD,NOM"}}
                .En(3, 1015, 35, 85).ConSalida(120).EnGrupo("GrupoPortes"),
            C{"Bultos", "BULTOS", 1, kCabecera, TeEdit, Entero, 6, "Bultos"}.En(3, 595, 50, 45).EnGrupo("GrupoPortes"),
            C{"Cubicos", "M3", 1, kCabecera, TeEdit, Numero, 6, "M3 / kg"}.En(3, 700, 60, 55).EnGrupo("GrupoPortes"),
            C{"Representante", "REP", 1, kCabecera, TeEdit, Entero, 4, "Representante", 0, false, {21, "NOM", "COD,NOM"}}
                .En(4, 8, 50, 100).ConSalida(320).EnGrupo("GrupoRepresentante"),
            C{"Comision", "COMREP", 1, kCabecera, TeEdit, Numero, 0, "% Comisión"}
                .En(4, 525, 55, 85).EnGrupo("GrupoRepresentante"),
            C{"Borrada", "BOR", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Modificada", "MOD", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Bloqueada", "BLOCK", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"SiCriterioCaja", "CRICAJ", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),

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
            C{"Obra", "OBR", 1, kOtros, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD,NOM"}}
                .En(3, 460, 64, 100).ConSalida(180),
            C{"Certificacion", "CERTI", 1, kOtros, TeEdit, Entero, 8, "Certificación"}.En(4, 460, 64, 100),
            // e-invoice data: display only, on its own panel shown for customers
            // who receive e-invoices once the invoice has one.
            C{"FicheroFacturae", "FICEDI", 1, kOtros, TeEdit, Texto, 30, "Fichero Facturae"}
                .En(10, 8, 218, 110).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaFirma", "FECEDI", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Firmada el"}
                .En(10, 346, 80, 75).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"FechaValidez", "FECVAL", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Válido hasta"}
                .En(10, 535, 80, 95).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"ModificadaFacturae", "MODFE", 1, kOtros, TeCheck, Texto, 1, "Modificada"}
                .En(10, 745, 0, 80).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            C{"NombreCertificado", "NOMFIR", 1, kOtros, TeEdit, Texto, 150, "Certificado"}
                .En(11, 8, 500, 110).Con(kSoloMostrar).EnGrupo("TableroFacturae"),
            // Written at once by its own handler, never by the bar.
            C{"FechaFace", "SIFACE", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Entrada en FACe"}
                .En(11, 630, 80, 110).EnGrupo("TableroFacturae"),
            C{"BotonGenerarFacturae", "", 1, kOtros, TeBoton, Texto, 0, "Generar Factura-e"}
                .En(12, 8, 160).EnGrupo("PanelBarraFacturae"),

            // ---- page "Analitica": the analytic line over its grid ----
            C{"AnoDetalle2", "ANO", 4, kAnalitica, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle2", "SER", 4, kAnalitica, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle2", "COD", 4, kAnalitica, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"LineaDetalle2", "LIN", 4, kAnalitica, TeEdit, Entero, 4, "", 4}.Con(kOculto),
            C{"Grupo", "GRU", 4, kAnalitica, TeEdit, Texto, 3, "Grupo", 0, false, {kGruposAnaliticos, "NOM", "COD,NOM"}}
                .En(0, 48, 40).Con(kArriba | kMayusculas).ConSalida(90),
            // The subgroups of the group on screen.
            C{"Subgrupo", "SUB", 4, kAnalitica, TeEdit, Entero, 4, "Subgrupo", 0, false, {kSubgrupos, "NOM", "GRU,COD,NOM", false, false, "Grupo", "GRU,COD"}}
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

            // ---- the totals block: the four VAT groups and the totals ----
            C{"Eti1", "", 1, kTotales, TeEtiqueta, Texto, 0, "Base Imponible"}.En(0, 8 + kXGrupoIVA[0], kAnchoGrupoIVA[0]),
            C{"Eti2", "", 1, kTotales, TeEtiqueta, Texto, 0, "% IVA"}.En(0, 8 + kXGrupoIVA[1], kAnchoGrupoIVA[1]),
            C{"Eti3", "", 1, kTotales, TeEtiqueta, Texto, 0, "Cuota IVA"}.En(0, 8 + kXGrupoIVA[2], kAnchoGrupoIVA[2]),
            C{"Eti4", "", 1, kTotales, TeEtiqueta, Texto, 0, "% Rec."}.En(0, 8 + kXGrupoIVA[3], kAnchoGrupoIVA[3]),
            C{"Eti5", "", 1, kTotales, TeEtiqueta, Texto, 0, "Cuota Rec."}.En(0, 8 + kXGrupoIVA[4], kAnchoGrupoIVA[4]),
        };
        for (int g = 0; g < MaxGruposIVA; ++g)
            for (const C& c : FilaGrupoIVA(g, kTotales, 1 + g, 8)) t.push_back(c);
        const C totales[] = {
            C{"ImporteBruto", "IMPBRU", 1, kTotales, TeEdit, Importe, 0, "Importe Bruto"}.En(5, 8, kAnchoTotal, 80),
            C{"DescuentoLineas", "DTOART", 1, kTotales, TeEdit, Importe, 0, "Dto. Líneas"}.En(6, 8, kAnchoTotal, 80),
            C{"DescuentoCte", "DTOCLI", 1, kTotales, TeEdit, Importe, 0, "Dto. Cliente"}.En(7, 8, kAnchoTotal, 80),
            C{"ImporteNeto", "IMPNET", 1, kTotales, TeEdit, Importe, 0, "Importe Neto"}.En(8, 8, kAnchoTotal, 80),
            C{"TotalEcotasa", "TOTECO", 1, kTotales, TeEdit, Importe, 0, "Ecotasa"}.En(9, 8, kAnchoTotal, 80),
            C{"BaseImponibletotal", "TOTBAS", 1, kTotales, TeEdit, Importe, 0, "Base Imponible"}.En(5, 210, kAnchoTotal, 88),
            C{"TotalIVA", "TOTIVA", 1, kTotales, TeEdit, Importe, 0, "Total I.V.A."}.En(6, 210, kAnchoTotal, 88),
            C{"TotalRecargo", "TOTREC", 1, kTotales, TeEdit, Importe, 0, "Total Recargo"}.En(7, 210, kAnchoTotal, 88),
            // Second displays: shown on a read, never written.
            C{"totalretencion", "CUORET", 1, kTotales, TeEdit, Importe, 0, "Retención"}.En(8, 210, kAnchoTotal, 88).Con(kSoloMostrar),
            C{"TotalPortes", "IMPPOR", 1, kTotales, TeEdit, Importe, 0, "Portes"}.En(9, 210, kAnchoTotal, 88).Con(kSoloMostrar),
            C{"Totalfactura", "TOT", 1, kTotales, TeEdit, Importe, 0, "Total Factura"}.En(10, 210, kAnchoTotal, 88),
        };
        for (const C& c : totales) t.push_back(c.Marcas ? c : c.Con(kDesactivado));
        return t;
    }();
    return t;
}

void TF16::Construir() {
    TAplicacion* app = ObtenerAplicacion();
    const RParametrosActual& p = ParametrosActual();
    // The master bar on top, the header, the image tabs over the notebook and
    // the totals block beside the notebook.
    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Cabecera = new QWidget(this);
    Cabecera->setObjectName(QStringLiteral("Cabecera"));
    Cabecera->setFixedHeight(8 + 5 * CampoFormulario::kAltoFila + 4);
    auto* tira = new QWidget(this);
    tira->setObjectName(QStringLiteral("Tablero10"));
    tira->setFixedHeight(26);
    // The tabs of the pages in use stand side by side: a hidden one takes no place.
    auto* capaTira = new QHBoxLayout(tira);
    capaTira->setContentsMargins(4, 2, 0, 2);
    capaTira->setSpacing(5);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    Cuaderno->tabBar()->hide();
    Cuaderno->setFixedWidth(kAnchoCuaderno);
    PanelTotales = new QFrame(this);
    PanelTotales->setObjectName(QStringLiteral("PanelTotales"));
    capa->addWidget(Barra1, 0, 0, 1, 2);
    capa->addWidget(Cabecera, 1, 0, 1, 2);
    capa->addWidget(tira, 2, 0);
    capa->addWidget(Cuaderno, 3, 0);
    capa->addWidget(PanelTotales, 2, 1, 2, 1);
    capa->setRowStretch(3, 1);
    capa->setColumnStretch(1, 1);

    Barra1->Aplicacion = app;
    Barra1->Fichero = 19;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Ultimo = true;
    const char* const paginas[] = {"Detalle Factura", "Otros Datos", "Analitica", "Cobros"};
    for (int i = 0; i < 4; ++i) {
        auto* pag = new QWidget(Cuaderno);
        pag->setObjectName(i == 0 ? QStringLiteral("PaginaDetalle") : QStringLiteral("Pagina%1").arg(i));
        Cuaderno->addTab(pag, QString::fromUtf8(paginas[i]));
        Pestanas[size_t(i)] = new QPushButton(QString::fromUtf8(paginas[i]), tira);
        Pestanas[size_t(i)]->setObjectName(QStringLiteral("Pestana%1OFF").arg(i));
        Pestanas[size_t(i)]->setProperty("Tag", i);
        Pestanas[size_t(i)]->setCheckable(true);
        Pestanas[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        Pestanas[size_t(i)]->setFixedSize(125, 22);
        capaTira->addWidget(Pestanas[size_t(i)]);
        connect(Pestanas[size_t(i)], &QPushButton::clicked, this, [this, i] { Barra1Cuaderno(i); });
    }
    // The analytic page serves only with the accounting database and
    // analytic accounting in use.
    capaTira->addStretch(1);
    Cuaderno->setTabVisible(2, ConAnalitica());
    Barra1->SetCuaderno(Cuaderno);
    Barra1->Pagina = Cuaderno->widget(0);
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Barra1Cuaderno(pg); };
    QWidget* detalle = Cuaderno->widget(0);
    Barra2 = new TBarra(detalle, 2);
    Barra2->Aplicacion = app;
    Barra2->Fichero = 20;
    Barra2->SetTipoBarra(Detalle1);
    Barra2->Ultimo = true;
    Barra1->BarraRelacionada[1] = Barra2;
    Barra2->BarraRelacionada[1] = Barra1;

    Tabla1 = new TTabla(detalle);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"LIN", "Lin.", 40}, {"NUMCLA", "Artículo", 120}, {"DES", "Descripción", 300}, {"CAN", "Cantidad", 80},
             {"PREBRU", "Precio", 90}, {"PORDTO", "% Dto.", 60}, {"TOT", "Total", 90}, {"IVA", "I.V.A.", 50}})
        Tabla1->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    Barra2->SetGrid(Tabla1);

    // Every field from the table, then the form's own links between them.
    Controles = CrearCampos(Cabecera, Cuaderno, Campos(), {PanelTotales});
    // The field of a code is the one the form writes; a second display that
    // only repeats it is no field of the code.
    for (const bool segundas : {false, true})
        for (const CampoFormulario& c : Campos()) {
            // Memos and captions are no entry fields.
            TEntrada* e = Controles.Entradas.value(c.Nombre);
            if (!e || bool(c.Marcas & kSoloMostrar) != segundas) continue;
            e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
            auto& mapa = c.Barra == 1 ? cabecera_ : c.Barra == 2 ? lineas_ : analitica_;
            mapa.emplace(e->Field, e);
        }
    const auto entrada = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    const auto consulta = [this](const char* n) { return Controles.Consulta(QString::fromLatin1(n)); };
    Ano = entrada("Ano"), Serie = entrada("Serie"), Codigo = entrada("Codigo"), Fecha = entrada("Fecha");
    Cliente = entrada("Cliente"), FormaPago = entrada("FormaPago"), DescuentoCliente = entrada("DescuentoCliente");
    Clave340 = entrada("Clave340");
    NIFCliente = entrada("NIFCliente"), NombreCliente = entrada("NombreCliente");
    DireccionCliente = entrada("DireccionCliente"), DireccionCliente2 = entrada("DireccionCliente2");
    PostalCliente = entrada("PostalCliente"), PoblacionCliente = entrada("PoblacionCliente");
    ProvinciaCliente = entrada("ProvinciaCliente"), Telefono = entrada("Telefono"), Fax = entrada("Fax");
    Borrada = entrada("Borrada"), Modificada = entrada("Modificada"), Bloqueada = entrada("Bloqueada");
    SiCriterioCaja = entrada("SiCriterioCaja");
    SerieCon = entrada("SerieCon"), DocumentoCon = entrada("DocumentoCon"), PeriodoCon = entrada("PeriodoCon");
    TipoRetencion = entrada("TipoRetencion"), PorcentajeRetencion = entrada("PorcentajeRetencion");
    BaseRetencion = entrada("BaseRetencion"), CuotaRetencion = entrada("CuotaRetencion");
    CuentaRetencion = entrada("CuentaRetencion");
    TipoPortes = entrada("TipoPortes"), ImportePortes = entrada("ImportePortes"), IVAPortes = entrada("IVAPortes");
    AgenciaTransporte = entrada("AgenciaTransporte"), Bultos = entrada("Bultos"), Cubicos = entrada("Cubicos");
    NDireccion = entrada("NDireccion"), Obra = entrada("Obra"), Certificacion = entrada("Certificacion");
    Entregado = entrada("Entregado"), Remitido = entrada("Remitido"), CobroMetalico = entrada("CobroMetalico");
    Representante = entrada("Representante"), Comision = entrada("Comision");
    CodigoAlbaran = entrada("CodigoAlbaran"), SerieFactura = entrada("SerieFactura"), AnoAlbaran = entrada("AnoAlbaran");
    DireccionExtensa = Controles.Memoria(QStringLiteral("DireccionExtensa"));
    DescripcionExtensa = Controles.Memoria(QStringLiteral("DescripcionExtensa"));
    DescripcionExtensa->TipodeBarra = TMemoria::meDetalle;
    GrupoRepresentante = Controles.Grupo(QStringLiteral("GrupoRepresentante"));
    GrupoPortes = Controles.Grupo(QStringLiteral("GrupoPortes"));
    GrupoContable = Controles.Grupo(QStringLiteral("GrupoContable"));
    // Withholding and freight types come from the installation's option lists.
    TipoRetencion->TabladeOpciones = 10;
    TipoPortes->TabladeOpciones = 14;
    for (TEntrada* e : {TipoRetencion, TipoPortes}) e->EntradaenCombo();
    TableroFacturae = Controles.Grupo(QStringLiteral("TableroFacturae"));
    PanelBarraFacturae = Controles.Grupo(QStringLiteral("PanelBarraFacturae"));
    BotonGenerarFacturae = Controles.Boton(QStringLiteral("BotonGenerarFacturae"));
    connect(BotonGenerarFacturae, &QPushButton::clicked, this, [this] { PanelBarraFacturaeBotonPulsado(); });
    ImporteBruto = entrada("ImporteBruto"), DescuentoLineas = entrada("DescuentoLineas");
    DescuentoCte = entrada("DescuentoCte"), ImporteNeto = entrada("ImporteNeto");
    TotalEcotasa = entrada("TotalEcotasa"), BaseImponibletotal = entrada("BaseImponibletotal");
    TotalIVA = entrada("TotalIVA"), TotalRecargo = entrada("TotalRecargo"), Totalfactura = entrada("Totalfactura");
    for (int g = 0; g < MaxGruposIVA; ++g) {
        const QString n = QString::number(g + 1);
        Base[g] = Controles["Base" + n];
        PorcentajeIVA[g] = Controles[(g == 3 ? "PorcentajeIva" : "PorcentajeIVA") + n];
        CuotaIVA[g] = Controles[(g == 3 ? "CuotaIva" : "CuotaIVA") + n];
        PorcentajeRecargo[g] = Controles["PorcentajeRecargo" + n];
        CuotaRecargo[g] = Controles["CuotaRecargo" + n];
    }
    TotalBaseAnalitica = entrada("TotalBaseAnalitica"), totalretencion = entrada("totalretencion");
    TotalPortes = entrada("TotalPortes"), TotalExplotacion = entrada("TotalExplotacion");
    FicheroFacturae = entrada("FicheroFacturae"), FechaFirma = entrada("FechaFirma");
    NombreCertificado = entrada("NombreCertificado"), FechaValidez = entrada("FechaValidez");
    ModificadaFacturae = entrada("ModificadaFacturae"), FechaFace = entrada("FechaFace");
    AnoDetalle = entrada("AnoDetalle"), SerieDetalle = entrada("SerieDetalle"), CodigoDetalle = entrada("CodigoDetalle");
    Linea = entrada("Linea"), ProductoAux = entrada("ProductoAux"), Producto = entrada("Producto");
    Descripcion = entrada("Descripcion"), Cantidad = entrada("Cantidad"), PrecioBruto = entrada("PrecioBruto");
    DescuentoDetalle = entrada("DescuentoDetalle"), PrecioNeto = entrada("PrecioNeto");
    TotalDetalle = entrada("TotalDetalle"), BrutoDetalle = entrada("BrutoDetalle");
    ImporteDescuentoDetalle = entrada("ImporteDescuentoDetalle"), TipoIVA = entrada("TipoIVA");
    CodigoBarras = entrada("CodigoBarras"), PorEcotasa = entrada("PorEcotasa"), FijoEcotasa = entrada("FijoEcotasa");
    Ecotasa = entrada("Ecotasa"), FechaDetalle = entrada("FechaDetalle"), ClienteDetalle = entrada("ClienteDetalle");
    SILotes = entrada("SILotes");
    AnoDetalle2 = entrada("AnoDetalle2"), SerieDetalle2 = entrada("SerieDetalle2");
    CodigoDetalle2 = entrada("CodigoDetalle2"), LineaDetalle2 = entrada("LineaDetalle2");
    Grupo = consulta("Grupo"), Subgrupo = consulta("Subgrupo"), TablaReparto = consulta("TablaReparto");
    CtaIngresos = consulta("CtaIngresos"), ImporteExplotacion = entrada("ImporteExplotacion");
    // The portal date is written at once by its own handler, never by the bar.
    FechaFace->NoGrabar = true;
    TableroFacturae->setVisible(false);
    PanelBarraFacturae->setVisible(false);

    // With descriptions as memos the line shows the memo in place of the
    // one-line description, and the grid starts under it.
    const int arribaGrid = p.VentasConMemo ? 100 : 60;
    Tabla1->setGeometry(48, arribaGrid, kAnchoCuaderno - 60, kAltoPagina - arribaGrid - 8);
    ConstruirAnalitica();

    // Keys, focus fields and buttons of the bars.
    for (const CampoFormulario& c : Campos())
        if (c.Clave)
            (c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : Barra4)->SetCampoClave(c.Clave, Controles[c.Nombre]);
    DescuentoDetalle->UltimoDetalle = true;
    // The customer and the article lists offer the active ones.
    const QString activos = FiltroActivos(1);
    for (TEntradaConsulta* c : {consulta("Cliente"), consulta("Producto")})
        c->OnPulsaBoton = [c, activos](QObject*) { c->SQLGrid = activos; };
    static_cast<TEntradaConsulta*>(Obra)->OnPulsaBoton = [this](QObject*) { ObraPulsaBoton(); };
    // The representative's name is narrower when the commission stands beside it.
    static_cast<TEntradaConsulta*>(Representante)->SetWidthSalida(p.TipoComision == 1 ? 245 : 320);

    Barra1->CampoFoco = Cliente;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = LineasBotones(kBotones1);
    Barra2->Botones = LineasBotones(kBotones2);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    // The lines bar stands at the left of the line and of the grid: four buttons of 35.
    Barra2->setGeometry(4, 4, 39, 144);

    // events
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnPreguntasGrabar = [this](QObject*, bool& no) { Barra1PreguntasGrabar(no); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // A line is stored with its amounts worked out; the totals follow every
    // stored or removed line.
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    Barra2->OnNuevo = [this](QObject*) { Barra2Nuevo(); };
    Barra2->OnBorrar = [this](QObject*) {
        CalcularTotales();
        Barra2->Iconos[4]->setVisible(false);
    };
    Barra2->OnDespuesdeLeer = [this](QObject*) { Barra2DespuesdeLeer(); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) { Barra2Funcion(f); };

    // Not bound to a bar: it only offers the rows of its work table.
    SeleccionArticulo = CrearSeleccionArticulo(this);

    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    DescuentoCliente->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    ProductoAux->OnExit = [this](QObject*) { ProductoAuxExit(); };
    Cliente->OnExit = [this](QObject*) { ClienteExit(); };
    // Seen before the bar's own key handling, installed earlier.
    if (qApp) qApp->installEventFilter(this);
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Producto->OnExit = [this](QObject*) { articuloPorLeer_ = Producto->Cambiado() && Producto->Valor().toInt() != 0; };
    Cantidad->OnSalidaconCambio = [this](QObject*) { CantidadSalidaconCambio(); };
    Cantidad->OnExit = [this](QObject*) { CalcularLinea(); };
    PrecioBruto->OnExit = [this](QObject*) { CalcularLinea(); };
    DescuentoDetalle->OnExit = [this](QObject*) { CalcularLinea(); };
    TipoIVA->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    FechaFace->OnSalidaconCambio = [this](QObject*) { FechaFaceSalidaconCambio(); };

    NDireccion->OnSalidaconCambio = [this](QObject*) { NDireccionSalidaconCambio(); };
    PostalCliente->OnSalidaconCambio = [this](QObject*) { PostalClienteSalidaconCambio(); };
    PoblacionCliente->OnSalidaconCambio = [this](QObject*) { PoblacionClienteSalidaconCambio(); };
    Representante->OnSalidaconCambio = [this](QObject*) { RepresentanteSalidaconCambio(); };
    Obra->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
    TipoRetencion->OnSalidaconCambio = [this](QObject*) { TipoRetencionSalidaconCambio(); };
    PorcentajeRetencion->OnSalidaconCambio = [this](QObject*) { PorcentajeRetencionSalidaconCambio(); };
    BaseRetencion->OnSalidaconCambio = [this](QObject*) { BaseRetencionSalidaconCambio(); };
    CuentaRetencion->OnSalidaconCambio = [this](QObject*) { CuentaRetencionSalidaconCambio(); };
    TipoPortes->OnSalidaconCambio = [this](QObject*) { TipoPortesSalidaconCambio(); };
    ImportePortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    IVAPortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };

    // What the modules in use show.
    GrupoRepresentante->setVisible(p.SIRepresentantes);
    Comision->setVisible(p.SIRepresentantes && p.TipoComision == 1);
    if (!ConContabilidad()) {
        GrupoContable->setVisible(false);
        Clave340->setVisible(false);
        CobroMetalico->setVisible(false);
    }
    if (!p.SiTransporte) {
        GrupoPortes->setVisible(false);
        GrupoRepresentante->move(GrupoRepresentante->x(), GrupoPortes->y());
    }
    CuentaRetencion->setVisible(false);
    // The totals strip shows the eco-tax only with it, and the net amount
    // only when eco-tax or freight stand between it and the bases.
    TotalEcotasa->setVisible(p.SiEcotasa);
    ImporteNeto->setVisible(p.SiEcotasa || p.SiTransporte);
    TotalPortes->setVisible(p.SiTransporte);
    // With descriptions as memos the line shows the memo in place of the
    // one-line description.
    Descripcion->setVisible(!p.VentasConMemo);
    DescripcionExtensa->setVisible(p.VentasConMemo);
    Controles.Etiqueta(QStringLiteral("DescripcionExtensa"))->setVisible(p.VentasConMemo);
    DescripcionExtensa->OnExit = [this](QObject*) { DescripcionExtensaExit(); };
    // The header is as high as the rows the modules leave in it; the
    // notebook takes the rest.
    int fondo = 0;
    for (QWidget* w : Cabecera->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) fondo = std::max(fondo, w->geometry().bottom());
    Cabecera->setFixedHeight(fondo + 8);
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

void TF16::PrepararPestanas() {
    // The tabs of the pages in use; the strip's layout closes the gaps.
    for (int i = 0; i < 4; ++i) {
        Pestanas[size_t(i)]->setVisible(Cuaderno->isTabVisible(i));
        Pestanas[size_t(i)]->setChecked(Cuaderno->currentIndex() == i);
    }
}

bool TF16::ConContabilidad() const {
    TAplicacion* app = ObtenerAplicacion();
    return app && app->ExisteAplicacion[8];
}

void TF16::AntesdeGrabarLinea(bool& NoGrabar) {
    LineaIncompleta = false;
    // An article code just typed is read after this store: the line waits
    // for it, and the search tells when the code is unknown.
    if (articuloPorLeer_) {
        articuloPorLeer_ = false;
        NoGrabar = true;
        return;
    }
    const EstadoLinea estado = ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto);
    if (estado == EstadoLinea::Vacia) {
        NoGrabar = true;  // nothing typed: not a line
        return;
    }
    if (estado == EstadoLinea::SinDescripcion) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
        LineaIncompleta = true;
        NoGrabar = true;
        Descripcion->setFocus();
        return;
    }
    CalcularLinea();
}

void TF16::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

void TF16::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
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
    Totales = {};
    if (FicCobros) FicCobros->Vaciar(), Tabla2->Refrescar();
}

void TF16::AnoSalidaconCambio() {
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (serie.isEmpty()) {
        Serie->setFocus();
        return;
    }
    Serie->SetValor(serie);
    Barra1->SalidaCampoClave(2, Serie);
    Barra1Nuevo();
    if (Ano->Valor().toInt() != QDate::currentDate().year()) Fecha->setFocus();
}

void TF16::SerieSalidaconCambio() {
    if (LeerRegistro1(15, Serie->Text().trimmed()) && EnteroLeido(15, "TIP") != 2 &&
        !ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Facturas"),
                                QStringLiteral("¿Desea Continuar?"), true)) {
        Serie->SetValor(QString());
        Serie->setFocus();
    }
    Barra1Nuevo();
}

void TF16::FechaSalidaconCambio() {
    const int f = Fecha->Valor().toInt();
    if (f != 0 && f / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QStringLiteral("La fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
    } else {
        CalcularTotales();
    }
    FechaAnt = Fecha->Valor().toInt();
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
