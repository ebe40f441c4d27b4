/*
 * Prints a purchase order on the numbered print models. The dispatcher at the end picks a routine
 * by model number and runs it once per copy; each run reads the order, its supplier and the
 * company into the shared state behind DatosPedido, which the header, row and footer helpers then
 * read back. Models 5, 7, 14 and 15 collect rows and hand them to a job with header and footer
 * callbacks, while models 6 and 8 to 11 write numbered labels page by page. The state must be
 * cleared and read before any helper runs, and the page number set before a header is drawn.
 */
#include "printing/PedidoCompra.h"

#include <QStringList>
#include <algorithm>

#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/PedidoDatos.h"
#include "printing/PedidoDisenado.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using namespace pedido;

namespace {

// Data file numbers of the suppliers, the order headers and the order lines. The reader also uses
// two files by bare number: 6 for the name of the payment method and 16, record 1, for the
// company's own data.
constexpr int kProveedores = 11, kCabeceras = 23, kLineas = 24;

// The key of one order as field conditions joined by the character 0xFF: year 2024 and order 15
// give "ANO=2024", that character, then "COD=15".
QString Clave(int Ano, int Codigo) {
    return QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
        .join(QChar(0x00FF));
}

bool ConIva() { return ParametrosActual().ComprasConIVA; }

// Skips the write altogether when the value is empty. Use Texto directly where an empty text has
// to reach the label.
void PonerSiHay(const QString& n, const QString& v) {
    if (!v.isEmpty()) Texto(n, v);
}

// Zero becomes an empty string, not "0 €", so that PonerSiHay leaves the amount's label alone.
QString Euros(double x) { return x == 0 ? QString() : Importe(x) + QStringLiteral(" €"); }

// ---------------------------------------------------------------------------
// Lines

// Walks the purchase lines in line order with their figures and the Mas
// fields.
void RecorrerLineasCompra(int Ano, int Codigo, const std::function<void(const db::TDataSet&)>& f,
                          const QString& Mas = QString()) {
    // Mas is appended to the field list as it stands, so it has to start with a comma, as
    // ",REF_9_ART,UNIMED_9_ART" does. The layouts walk the same order more than once, first to
    // count and then to write, and each walk opens and closes its own query.
    auto lineas = AbrirConsultaFichero(kLineas, QStringLiteral("ANO,COD,LIN"),
                                       QStringLiteral("LIN,ART,DES,DESEXT,CAN,PREBRU,DTO1,TOT") + Mas,
                                       Clave(Ano, Codigo));
    // A query that did not open is skipped like an empty one, so f is simply not called.
    for (; lineas && !lineas->Eof(); lineas->Next()) f(*lineas);
    CerrarConsulta(lineas);
}

// The line's figures land in the shared state, where each call replaces those of the previous
// line. Read them before moving on to the next one.
void LeerLineaCompra(const db::TDataSet& l) { LeerLinea(l, DatosPedido(), QStringLiteral("DTO1")); }

// The description rows of a purchase line at 40 characters; a line without
// description still gets the row its figures go to.
QStringList RenglonesCompra(const db::TDataSet& l) {
    // The purchases memo switch chooses the source: the extended description DESEXT or the short
    // one DES.
    const QString texto = ParametrosActual().ComprasConMemo ? l.Texto(QStringLiteral("DESEXT"))
                                                            : l.Texto(QStringLiteral("DES"));
    QStringList r = Envolver(QuitarLineasFinales(texto), 40);
    if (r.isEmpty()) r << QString();
    return r;
}

// ---------------------------------------------------------------------------
// Header variants

QString NumeroPedido() {
    // Year and code as on "2024/15", taken from the shared state, so the order must have been read
    // first.
    const TDatosImpresionPedido& d = DatosPedido();
    return QStringLiteral("%1/%2").arg(d.Ano).arg(d.Codigo);
}

void Fondos() {
    Texto(QStringLiteral("EtiTxtFondo1"), QStringLiteral("PEDIDO"));
    Texto(QStringLiteral("EtiTxtFondo2"), QStringLiteral("PROVEEDOR"));
}

// Writes the first Cuantas of six company texts to EtiEmpresa1 onwards; more than 6 would read
// past the array. The tax number is last, so passing 5 leaves it out, as model 6 does because it
// prints that number beside the registration text.
void Empresa(int Cuantas) {
    const TDatosImpresionPedido& d = DatosPedido();
    const QString v[] = {d.NombreEmpresa,    d.DireccionEmpresa, d.PostalPoblacionEmpresa,
                         d.ProvinciaEmpresa, d.TelefonoEmpresa,  d.NifEmpresa};
    for (int i = 0; i < Cuantas; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
}

// The labels and state fields named after the customer hold the supplier on a purchase order. The
// tax number is written only when there is one, and CabeceraM6 relies on being able to overwrite
// EtiNif afterwards.
void Proveedor() {
    const TDatosImpresionPedido& d = DatosPedido();
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    PonerSiHay(QStringLiteral("EtiNif"), d.NifCliente);
}

void Documento() {
    const TDatosImpresionPedido& d = DatosPedido();
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("PROVEEDOR:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(d.CodigoProveedor));
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº PEDIDO:"));
    Texto(QStringLiteral("EtiNumero"), NumeroPedido());
    Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
}

// Dto is the discount caption, which differs in spacing between models. EtiTxtSoloSiDto gets its
// own caption only when the reader found at least one line with a discount.
void Titulos(const QString& Dto) {
    Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
    Texto(QStringLiteral("EtiTxtDto"), Dto);
    if (DatosPedido().HayDtoDetalle) Texto(QStringLiteral("EtiTxtSoloSiDto"), QStringLiteral("%Dto."));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
}

void LogoUno() { Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG"))); }

void CabeceraEstandar() {
    const TDatosImpresionPedido& d = DatosPedido();
    // With the header switch off, no company text is written and the logo gets an empty path. With
    // it on, the logo file depends on the print-by-series setting: either one named after the
    // print parameters' code or the common _LOGO_1.JPG.
    if (SwitchCabecera()) {
        Empresa(6);
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
        Logo(QStringLiteral("Logo"), RutaLogo(ParametrosActual().SIImpresoPorSerie
                                                  ? QStringLiteral("_MLOGO_%1.JPG").arg(ParametrosImpresion().Codigo)
                                                  : QStringLiteral("_LOGO_1.JPG")));
    } else {
        Logo(QStringLiteral("Logo"), QString());
    }
    Op(21, QStringLiteral("MemoCliente"));
    Proveedor();
    Documento();
    Mostrar(QStringLiteral("RayaFirma"), false);
    Titulos(QStringLiteral("% Dto."));
}

// This model reuses labels for other data than their names say: EtiNumero carries the date,
// EtiCodigoCliente the order number, EtiNif the supplier code, EtiHoja the tax number and
// EtiVendedor the page number. Check the caption label beside each one before moving anything.
void CabeceraM6() {
    const TDatosImpresionPedido& d = DatosPedido();
    LogoUno();
    Fondos();
    Empresa(5);
    Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa + QStringLiteral(" - NIF: ") + d.NifEmpresa);
    // Has to run before the lines below, since it also writes the supplier's tax number to EtiNif,
    // which this model then replaces with the supplier code.
    Proveedor();
    if (!d.TelefonoCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("Tfno.: ") + d.TelefonoCliente);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("FECHA.:"));
    Texto(QStringLiteral("EtiNumero"), Fecha(d.Fecha));
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("Nº PEDIDO:"));
    Texto(QStringLiteral("EtiCodigoCliente"), NumeroPedido());
    Texto(QStringLiteral("EtiTxtNif"), QStringLiteral("PROVEEDOR:"));
    Texto(QStringLiteral("EtiNif"), QString::number(d.CodigoProveedor));
    Texto(QStringLiteral("EtiTxtHoja"), QStringLiteral("N.I.F.:"));
    Texto(QStringLiteral("EtiHoja"), d.NifCliente);
    Texto(QStringLiteral("EtiTxtVendedor"), QStringLiteral("HOJA.:"));
    Texto(QStringLiteral("EtiVendedor"), QString::number(d.HojaActual));
    Titulos(QStringLiteral("%Dto."));
    for (const char* n : {"Rectangle2", "VLine100"}) Mostrar(QString::fromLatin1(n), false);
}

void CabeceraM11() {
    const TDatosImpresionPedido& d = DatosPedido();
    Texto(QStringLiteral("EtiDatosEmpresa"), d.DireccionEmpresa + QStringLiteral(" * ") + d.PostalPoblacionEmpresa +
                                                 QStringLiteral("(") + d.ProvinciaEmpresa + QStringLiteral(")") +
                                                 QStringLiteral(" * Telfs. ") + d.TelefonoEmpresa +
                                                 QStringLiteral(" * Fax ") + d.FaxEmpresa +
                                                 QStringLiteral(" * e-mail: ") + d.MailEmpresa);
    Fondos();
    // The answer only changes the image file: a refusal loads _LOGO_999.JPG in place of
    // _LOGO_1.JPG, so the logo element is given a file either way.
    const bool conLogo = ui::Avisos().Confirmar(QStringLiteral("¿Desea imprimir la hoja con logo?"), QString(), true);
    Logo(QStringLiteral("Logo"), RutaLogo(conLogo ? QStringLiteral("_LOGO_1.JPG") : QStringLiteral("_LOGO_999.JPG")));
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("PEDIDO Nº"));
    Texto(QStringLiteral("EtiNumDocumento"), QStringLiteral("CMD-") + NumeroPedido());
    Texto(QStringLiteral("EtiNombre"), d.NombreCliente);
    Texto(QStringLiteral("EtiDomicilio"), d.DireccionCliente);
    Texto(QStringLiteral("EtiPoblacion"), PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
    Texto(QStringLiteral("EtiCif"), d.NifCliente);
    Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
}

void CabeceraM15() {
    const TDatosImpresionPedido& d = DatosPedido();
    Logo(QStringLiteral("Fondo"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO15_FONDO"))));
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    QStringList direccion;
    // The address is cut into at most two pieces of 40 characters. When the second has text, the
    // postal line moves down to EtiCliente4 and the province to EtiCliente5; otherwise they sit
    // one label higher and EtiCliente5 is not written.
    DividirTextoLineas(d.DireccionCliente, 40, 2, direccion);
    const QString postal = PostalPoblacion(d.PostalCliente, d.PoblacionCliente, QStringLiteral(" - "));
    // The split keeps its n slots: a short address leaves the second empty.
    if (direccion.size() > 1 && !direccion[1].trimmed().isEmpty()) {
        Texto(QStringLiteral("EtiCliente2"), direccion[0]);
        Texto(QStringLiteral("EtiCliente3"), direccion[1]);
        Texto(QStringLiteral("EtiCliente4"), postal);
        Texto(QStringLiteral("EtiCliente5"), d.ProvinciaCliente);
    } else {
        Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
        Texto(QStringLiteral("EtiCliente3"), postal);
        Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    }
    Texto(QStringLiteral("EtiCif"), QStringLiteral("C.I.F. :") + d.NifCliente);
    const std::pair<QString, QString> pares[] = {{QStringLiteral("Tfno:"), d.TelefonoCliente},
                                                 {QStringLiteral("Fax:"), d.FaxCliente},
                                                 {QStringLiteral("Persona contacto:"), d.ContactoProveedor}};
    const char* const nombres[][2] = {{"EtiTxtTelefono", "EtiTelefono"}, {"EtiTxtFax", "EtiFax"},
                                      {"EtiTxtContacto", "EtiContacto"}};
    // The two arrays run in parallel: row i of nombres holds the caption and value labels for row
    // i of pares. Keep their order and the count of 3 in step. A missing phone, fax or contact
    // drops its caption too.
    for (int i = 0; i < 3; ++i) {
        if (pares[i].second.isEmpty()) continue;
        Texto(QString::fromLatin1(nombres[i][0]), pares[i].first);
        Texto(QString::fromLatin1(nombres[i][1]), pares[i].second);
    }
    Texto(QStringLiteral("EtiTxtDoc"), QStringLiteral("PED. Nº"));
    Texto(QStringLiteral("EtiTxtProveedor"), QStringLiteral("PROVEEDOR"));
    Texto(QStringLiteral("EtiCliente"), QString::number(d.CodigoProveedor));
    Texto(QStringLiteral("EtiTxtFecha"), QStringLiteral("FECHA"));
    Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
    Texto(QStringLiteral("EtiDoc"), NumeroPedido());
}

// The header variants of models 7 to 14.
void Cabecera(int Modelo) {
    // Models 6 and 11 fill their whole header themselves and return. The others share the
    // supplier, document and column titles after the switch, and differ in the company part: model
    // 9 gets no logo, and only 7 and 10 get the company texts.
    const TDatosImpresionPedido& d = DatosPedido();
    switch (Modelo) {
    case 6: CabeceraM6(); return;
    case 11: CabeceraM11(); return;
    case 9: Fondos(); break;
    default:
        Fondos();
        LogoUno();
        if (Modelo == 7 || Modelo == 10) Empresa(6);
        if (Modelo == 7) Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
        if (Modelo == 10)
            Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa + QStringLiteral(" - NIF: ") + d.NifEmpresa);
        break;
    }
    Proveedor();
    Documento();
    // These pages carry the sheet number, so whoever starts a page must update HojaActual before
    // calling here.
    if (Modelo == 8 || Modelo == 9 || Modelo == 10) Texto(QStringLiteral("EtiHoja"), QString::number(d.HojaActual));
    if (Modelo == 14) Mostrar(QStringLiteral("RayaFirma"), false);
    Titulos(Modelo == 7 ? QStringLiteral("%Dto.") : QStringLiteral("% Dto."));
}

// ---------------------------------------------------------------------------
// Footer variants

// The totals titles with the purchases-with-VAT switch: the sum and VAT
// titles only with it.
void TitulosTotales(const QString& BaseImponible) {
    if (ConIva()) {
        Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUMA"));
        Texto(QStringLiteral("EtiTxtBaseImponible"), BaseImponible);
        Texto(QStringLiteral("EtiTxtIva"), QStringLiteral("I.V.A."));
        Texto(QStringLiteral("EtiTxtRecargo"), QStringLiteral("RECARGO"));
    }
    Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
}

// The sum and the VAT rows (a single one on the middle labels), then the
// total; purchase orders carry no surcharge.
void ValoresTotalesCompra(bool Iva) {
    const TDatosImpresionPedido& d = DatosPedido();
    if (Iva) {
        PonerSiHay(QStringLiteral("EtiSuma"), Importe(d.SumaNeta));
        for (int i = 0; i < d.NumIvas; ++i) {
            const TFilaIvaPedido& g = d.TablaIva[size_t(i)];
            // The suffix of the VAT labels. A single VAT row goes to the middle set, EtiBase2,
            // EtiPorcIva2 and EtiCuotaIva2; with three rows they go to sets 1, 2 and 3 in order.
            const QString n = QString::number(d.NumIvas < 2 ? 2 : i + 1);
            PonerSiHay(QStringLiteral("EtiBase") + n, Importe(g.BaseIva));
            PonerSiHay(QStringLiteral("EtiPorcIva") + n, Tasa(g.PorIva));
            PonerSiHay(QStringLiteral("EtiCuotaIva") + n, Importe(g.CuotaIva));
        }
    }
    PonerSiHay(QStringLiteral("EtiImporte"), Importe(d.Total));
}

// Names of the lines and box that frame the totals. Model 7 numbers its vertical lines VLine10 to
// VLine14, the rest VLine1 to VLine5. Hiding and showing both use this list, so the two cannot
// drift apart.
QStringList Marco(int Modelo) {
    QStringList l;
    const int primera = Modelo == 7 ? 10 : 1;
    for (int i = primera; i < primera + 5; ++i) l << QStringLiteral("VLine%1").arg(i);
    l << QStringLiteral("HLine2") << QStringLiteral("Cuadro1");
    return l;
}

const char* const kMarco11[] = {"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie"};

// Called at the start of a page so that a page without totals shows no empty frame; the footer
// routines turn the frame on again after the last row. On model 11 the retention frame is hidden
// here as well, and its footer does not bring it back.
void OcultarMarco(int Modelo) {
    if (Modelo == 11) {
        for (const char* n : kMarco11) Mostrar(QString::fromLatin1(n), false);
        for (const char* n : {"CuadroRetencion", "HLinea1Retencion", "VLinea1Retencion"})
            Mostrar(QString::fromLatin1(n), false);
        return;
    }
    for (const QString& n : Marco(Modelo)) Mostrar(n, false);
    Mostrar(QStringLiteral("Cuadro2"), false);
}

void PieEstandar() {
    Op(21, QStringLiteral("MemoRetSujetoPasivo"));
    Op(21, QStringLiteral("MemoSujetoPasivo"));
    TitulosTotales(QStringLiteral("BASE IMPONIBLE"));
    // Not every standard model draws that frame.
    Op(8, QStringLiteral("Cuadro2"), QStringLiteral("0,1"));
    ValoresTotalesCompra(ConIva());
}

// The footer of models 7 to 10. It makes visible what OcultarMarco hid, so it belongs after the
// last row, when the current page is the final one.
void PieF2(int Modelo) {
    for (const QString& n : Marco(Modelo)) Mostrar(n, true);
    TitulosTotales(Modelo == 10 ? QStringLiteral("B. IMPONIBLE") : QStringLiteral("BASE IMPONIBLE"));
    Mostrar(QStringLiteral("Cuadro2"), true);
    ValoresTotalesCompra(ConIva());
}

void PieF6() {
    const TDatosImpresionPedido& d = DatosPedido();
    for (const QString& n : Marco(6)) Mostrar(n, true);
    PonerTitulosTotales();
    Mostrar(QStringLiteral("Cuadro2"), true);
    // Passes true instead of the purchases-with-VAT switch: model 6 prints the sum and VAT rows
    // whatever that setting says.
    ValoresTotalesCompra(true);
    if (!d.FormaPago.isEmpty())
        Texto(QStringLiteral("EtiFormaPago"), d.FormaPago + QStringLiteral(" - C.C.C.: ") + d.CCCCliente);
}

// Model 11: one caption and amount per VAT row.
void PieF11() {
    const TDatosImpresionPedido& d = DatosPedido();
    // Turns the footer frame back on after OcultarMarco hid it at the start of the page.
    for (const char* n : kMarco11) Op(8, QString::fromLatin1(n), QStringLiteral("1"));
    if (ConIva()) {
        Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUBTOTAL:"));
        PonerSiHay(QStringLiteral("EtiSuma"), Euros(d.SumaNeta));
        for (int i = 0; i < d.NumIvas; ++i) {
            const TFilaIvaPedido& g = d.TablaIva[size_t(i)];
            // Caption and amount share the row number, so the first VAT group fills EtiTxtIva1 and
            // EtiIva1. The caption is written even when its amount is zero and the amount label is
            // skipped.
            Texto(QStringLiteral("EtiTxtIva%1").arg(i + 1),
                  QStringLiteral("I.V.A. ") + FormatearImporte(g.PorIva) + QLatin1Char('%'));
            PonerSiHay(QStringLiteral("EtiIva%1").arg(i + 1), Euros(g.CuotaIva));
        }
    }
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("TOTAL:"));
    PonerSiHay(QStringLiteral("EtiTotal"), Euros(d.Total));
}

void PieF14() {
    TitulosTotales(QStringLiteral("BASE IMPONIBLE"));
    Op(11, QStringLiteral("MemoPie"),
       QStringLiteral("ESTE PEDIDO SE CONSIDERA ACEPTADO SI NO HAY UNA NOTIFICACIÓN EN CONTRA ANTES DE 24 HORAS\r\n"
                      "ROGAMOS INDIQUEN EL Nº DE PEDIDO EN TODA LA DOCUMENTACION RELACIONADA (ALBARAN, FACTURA...)"));
    ValoresTotalesCompra(ConIva());
}

// The start of every layout: the model file and its report, the state
// cleared and read from the purchase order. The report's name; empty when the
// model file is missing.
QString EmpezarCompra(int Modelo, int Ano, int Codigo) {
    // Model 5 is the only one whose report is not named after its number: 5 gives
    // "ModeloEstandar", while 9 gives "Modelo9".
    const QString informe = Modelo == 5 ? QStringLiteral("ModeloEstandar") : QStringLiteral("Modelo%1").arg(Modelo);
    if (!AbrirModelo(Modelo, informe)) return QString();
    // The state is shared by all runs and the reader assigns only what it finds, so without
    // clearing first an order with a missing supplier would print the previous one's name and
    // address.
    LimpiarDatosPedido();
    LimpiarLineaPedido();
    LeerDatosPedidoCompra(Ano, Codigo);
    return informe;
}

// Models 7 and 14: one row per line with its short description, the page
// rule after each row.
void TrabajoCompra(int Modelo, int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                   const QString& Mensaje) {
    // Model 7 opens its file here rather than through EmpezarCompra, because its totals frame is
    // hidden between opening the model and reading the order. The frame returns in PieF2.
    const QString informe = Modelo == 7 ? (AbrirModelo(7, QStringLiteral("Modelo7")) ? QStringLiteral("Modelo7") : QString())
                                        : EmpezarCompra(Modelo, Ano, Codigo);
    if (informe.isEmpty()) return;
    TDatosImpresionPedido& d = DatosPedido();
    if (Modelo == 7) {
        OcultarMarco(7);
        LimpiarDatosPedido();
        LimpiarLineaPedido();
        LeerDatosPedidoCompra(Ano, Codigo);
    } else {
        Op(11, QStringLiteral("MemoPie"), QString());
    }
    int lineas = 0;
    RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet&) { ++lineas; });
    d.LineasDocumento = lineas;
    // Rows per page and blank rows between pages: model 7 works in cycles of 28 rows, model 14 in
    // cycles of 36. The same pair goes to the row filler and to the job, and both must agree on
    // where a page ends.
    const int porPagina = Modelo == 7 ? 22 : 27, hueco = Modelo == 7 ? 6 : 9;
    TFilasPedido filas;
    TSaltoTrabajo salto(filas, porPagina, hueco);
    RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) {
        LeerLineaCompra(l);
        FilaColumnas(filas, Articulo(), d.TextoLinea, true, true);
        salto.TrasFila(d.LineasDocumento);
    });
    salto.Completar();
    // The header and footer are passed as callbacks that read the shared state when the job calls
    // them, not now. Model 7 replaces the requested output with the printer.
    EjecutarTrabajo(
        Modelo, informe, filas, porPagina, hueco, {}, [&] { Cabecera(Modelo); },
        [&] { Modelo == 7 ? PieF2(7) : PieF14(); }, Modelo == 7 ? report::Salida::Impresora : Salida, Mail, Asunto, Mensaje);
}

// The number of row labels used per page. Page counting and page breaks both take it from here, so
// a change has to match the labels drawn in the model.
int FilasPorHoja(int Modelo) { return Modelo == 9 ? 24 : Modelo == 11 ? 20 : 28; }

// Writes the row labels of the lines, page after page; NuevaPagina moves to
// the next page.
void FilasEtiquetas(int Modelo, int Ano, int Codigo, const std::function<void()>& NuevaPagina) {
    TDatosImpresionPedido& d = DatosPedido();
    const int porHoja = FilasPorHoja(Modelo);
    d.LineasHoja = 0;
    RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) {
        // The break is tested before a line is written, not after. With 28 rows per page, an order
        // of 28 lines stays on one page and the 29th line calls NuevaPagina and starts again at
        // label 1. The caller has already drawn the first page's header.
        if (d.LineasHoja >= porHoja) {
            NuevaPagina();
            d.LineasHoja = 0;
        }
        LeerLineaCompra(l);
        const QString r = QString::number(++d.LineasHoja);
        // Model 11 has only quantity, text and amount columns under label names of its own; the
        // return ends this line's callback and the walk goes on with the next.
        if (Modelo == 11) {
            PonerSiHay(QStringLiteral("EtiCantidad") + r, Numero(d.CantidadLinea));
            PonerSiHay(QStringLiteral("EtiConcepto") + r, d.TextoLinea);
            PonerSiHay(QStringLiteral("EtiImporte") + r, Euros(d.ImporteLinea));
            return;
        }
        PonerSiHay(QStringLiteral("EtiCodigo") + r, Articulo());
        // Written even when empty, unlike the other columns, which are left alone when they have
        // no value.
        Texto(QStringLiteral("EtiDescripcion") + r, d.TextoLinea);
        PonerSiHay(QStringLiteral("EtiUnidades") + r, Numero(d.CantidadLinea));
        PonerSiHay(QStringLiteral("EtiPrecio") + r, Importe(d.PrecioLinea));
        PonerSiHay(QStringLiteral("EtiDto") + r, Modelo == 6 ? Tasa(d.DescuentoLinea) : Numero(d.DescuentoLinea));
        PonerSiHay(QStringLiteral("EtiTotal") + r, Importe(d.ImporteLinea));
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading

void LeerDatosPedidoCompra(int Ano, int Codigo) {
    using namespace cabecera;
    // Supplier data goes into the customer fields because the label routines read those. If the
    // header record is missing, header, VAT and supplier fields keep their current values, which
    // is why callers clear the state first; the lines and the company are read all the same.
    TDatosImpresionPedido& d = DatosPedido();
    d.Ano = Ano;
    d.Codigo = Codigo;
    if (LeerRegistro(kCabeceras, {Ano, Codigo})) {
        d.CodigoProveedor = Entero(kCabeceras, "PRO");
        d.Fecha = Entero(kCabeceras, "FEC");
        d.ImporteNeto = d.SumaNeta = Real(kCabeceras, "IMPNET");
        d.Total = Real(kCabeceras, "TOT");
        d.SuOfertaProveedor = Texto(kCabeceras, "SOFERT");
        // Every VAT group of the header with a base, in header order.
        d.NumIvas = 0;
        for (int n = 1; n <= kFilasIvaPedido; ++n) {
            const double base = Real(kCabeceras, QStringLiteral("BIVA%1").arg(n).toLatin1().constData());
            if (base == 0) continue;
            // Groups are packed without gaps: bases in groups 1 and 3 fill rows 0 and 1 and leave
            // NumIvas at 2. The footers depend on this, as they loop from 0 to NumIvas without
            // looking for empty rows.
            TFilaIvaPedido& g = d.TablaIva[size_t(d.NumIvas++)];
            g = TFilaIvaPedido{};
            g.BaseIva = base;
            g.PorIva = Real(kCabeceras, QStringLiteral("PIVA%1").arg(n).toLatin1().constData());
            g.CuotaIva = Real(kCabeceras, QStringLiteral("CIVA%1").arg(n).toLatin1().constData());
        }
        if (LeerRegistro1(kProveedores, d.CodigoProveedor)) {
            d.NombreCliente = Texto(kProveedores, "NOM");
            d.DireccionCliente = Texto(kProveedores, "DIR") + QLatin1Char(' ') + Texto(kProveedores, "DIR2");
            d.PoblacionCliente = Texto(kProveedores, "POB");
            d.ProvinciaCliente = Texto(kProveedores, "PRO");
            d.PostalCliente = QString::number(Entero(kProveedores, "POS"));
            d.NifCliente = Texto(kProveedores, "NIF");
            d.TelefonoCliente = Texto(kProveedores, "TEL");
            d.FaxCliente = Texto(kProveedores, "FAX");
            d.ContactoProveedor = Texto(kProveedores, "PER1");
            // A payment code of 0 means none, and FormaPago is then left as it was. The same
            // happens when the code has no record in file 6.
            const int pago = Entero(kProveedores, "PAG");
            if (pago != 0 && LeerRegistro1(6, pago)) d.FormaPago = Texto(6, "NOM");
        }
    }
    // The lines are those of the order's key: its year is the key's, whatever
    // the date says.
    int lineas = 0;
    bool dto = false;
    RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) {
        ++lineas;
        // One line with a discount is enough to turn the discount caption on for the whole order.
        dto = dto || l.Real(QStringLiteral("DTO1")) != 0;
    });
    d.LineasDocumento = lineas;
    d.HayDtoDetalle = dto;
    if (LeerRegistro1(16, 1)) {
        d.NifEmpresa = Texto(16, "NIF");
        d.NombreEmpresa = Texto(16, "NOM");
        d.DireccionEmpresa = Texto(16, "DIR");
        // A postal code of 0 is left out together with its dash: 28001 gives "28001 - Madrid", 0
        // gives just "Madrid".
        const int pos = Entero(16, "POS");
        d.PostalPoblacionEmpresa =
            pos != 0 ? QString::number(pos) + QStringLiteral(" - ") + Texto(16, "POB") : Texto(16, "POB");
        d.ProvinciaEmpresa = Texto(16, "PRO");
        d.RegistroEmpresa = Texto(16, "REG");
        d.TelefonoEmpresa = Texto(16, "TEL");
        d.FaxEmpresa = Texto(16, "FAX");
        d.MailEmpresa = Texto(16, "MAIL");
    }
}

// ---------------------------------------------------------------------------
// Layouts

void ImprimirPedidoCompraEstandar(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje) {
    Protegido([&] {
        // Opens model 5 whichever number the dispatcher was given, since several model numbers
        // share this layout.
        const QString informe = EmpezarCompra(5, Ano, Codigo);
        if (informe.isEmpty()) return;
        constexpr int kFilas = 27, kSalto = 9;
        TFilasPedido filas;
        int enPagina = 0;
        RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) {
            LeerLineaCompra(l);
            const QStringList r = RenglonesCompra(l);
            const QString articulo = Articulo();
            for (int i = 0; i < r.size(); ++i) {
                // A full page is closed only when another row arrives. The 28th row finds the
                // count at 28, adds the 9 blank rows of the page gap and becomes row 1 of the next
                // page; an order of exactly 27 rows adds no gap.
                if (++enPagina > kFilas) {
                    for (int k = 0; k < kSalto; ++k) filas.Blanca();
                    enPagina = 1;
                }
                // A description may take several rows: the article code goes on the first, and the
                // flag for the figures is set on the last. With a single row both fall together.
                FilaColumnas(filas, i == 0 ? articulo : QString(), r[i], i == r.size() - 1, true);
            }
        });
        // Pads the last page to its 27 rows. An order without lines gets 27 blank rows, and a page
        // that is already full gets none.
        for (; enPagina < kFilas; ++enPagina) filas.Blanca();
        EjecutarTrabajo(
            5, informe, filas, kFilas, kSalto, {QStringLiteral("BandaPie")}, [] { CabeceraEstandar(); },
            [] {
                PieEstandar();
                Op(23, QStringLiteral("BandaPieRetencion"));
            },
            Salida, Mail, Asunto, Mensaje);
    });
}

void ImprimirPedidoCompraModelo15(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje) {
    Protegido([&] {
        LimpiarDatosPedido();
        LimpiarLineaPedido();
        LeerDatosPedidoCompra(Ano, Codigo);
        TDatosImpresionPedido& d = DatosPedido();
        const bool memo = ParametrosActual().ComprasConMemo;
        // Used both to count the rows and to write them, so the two passes cannot disagree. The
        // memo text may run to any number of rows of 42 characters, the short description to two
        // at most, and a line without text still takes one.
        auto renglones = [&](const db::TDataSet& l) {
            QStringList r = memo ? Envolver(QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT"))), 42)
                                 : Envolver(l.Texto(QStringLiteral("DES")), 42).mid(0, 2);
            if (r.isEmpty()) r << QString();
            return r;
        };
        // The summary rows: label and amount.
        std::vector<std::pair<QString, QString>> resumen;
        // The totals of this model are ordinary rows after the lines, each block opened by a
        // dashed row. An order with VAT, a net amount, one VAT group and a total gives 2 + 3 + 2 =
        // 7 rows.
        const QString raya = QStringLiteral("----------");
        if (ConIva()) {
            if (d.ImporteNeto != 0) {
                resumen.push_back({QString(), raya});
                resumen.push_back({QStringLiteral("IMPORTE NETO"), Importe(d.ImporteNeto)});
            }
            for (int i = 0; i < d.NumIvas; ++i) {
                const TFilaIvaPedido& g = d.TablaIva[size_t(i)];
                resumen.push_back({QString(), raya});
                resumen.push_back({QStringLiteral("BASE IMPONIBLE"), Importe(g.BaseIva)});
                resumen.push_back({Numero(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + Importe(g.BaseIva),
                                   Importe(g.CuotaIva)});
            }
        }
        if (d.Total != 0) {
            resumen.push_back({QString(), raya});
            resumen.push_back({QStringLiteral("TOTAL"), Importe(d.Total)});
        }
        // Either text opens the payment block, after one blank row. The payment row is added even
        // when only the supplier's offer is present, and the offer row only when it has text.
        if (!d.FormaPago.isEmpty() || !d.SuOfertaProveedor.isEmpty()) {
            resumen.push_back({});
            resumen.push_back({QStringLiteral("Detalles Pago"), QString()});
            resumen.push_back({QStringLiteral("-------------"), QString()});
            for (const QString& l : Envolver(QStringLiteral("Forma de Pago: ") + d.FormaPago, 42))
                resumen.push_back({l, QString()});
            if (!d.SuOfertaProveedor.isEmpty())
                resumen.push_back({QStringLiteral("S/Oferta: ") + d.SuOfertaProveedor, QString()});
        }
        int descripcion = 0;
        RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) { descripcion += int(renglones(l).size()); });
        // Replaces the line count set by the reader with the number of printed rows, description
        // rows plus summary rows. Each row written below passes this total to TrasFila, so it must
        // be final before the first one.
        d.LineasDocumento = descripcion + int(resumen.size());
        const QString informe = QStringLiteral("Modelo15Compra");
        if (!AbrirModelo(15, informe)) return;
        constexpr int kPagina = 31, kSalto = 6;
        TFilasPedido filas;
        TSaltoTrabajo salto(filas, kPagina, kSalto);
        RecorrerLineasCompra(Ano, Codigo, [&](const db::TDataSet& l) {
            LeerLineaCompra(l);
            const QString ref = l.Texto(QStringLiteral("REF_9_ART")), unidad = l.Texto(QStringLiteral("UNIMED_9_ART"));
            const QStringList r = renglones(l);
            // Only the first row of a description carries the reference, unit and figures; the
            // rest pass empty strings. The reference falls back to the article code when REF_9_ART
            // is empty.
            for (int i = 0; i < r.size(); ++i) {
                const bool primera = i == 0;
                filas.Fila({{"TEX8", r[i]},
                            {"TEX1", primera ? (ref.isEmpty() ? Articulo() : ref) : QString()},
                            {"TEX6", primera ? unidad : QString()},
                            {"TEX2", primera ? Numero(d.CantidadLinea) : QString()},
                            {"TEX3", primera ? Importe(d.PrecioLinea) : QString()},
                            {"TEX5", primera ? Tasa(d.DescuentoLinea) : QString()},
                            {"TEX4", primera ? Importe(d.ImporteLinea) : QString()}});
                salto.TrasFila(d.LineasDocumento);
            }
        }, QStringLiteral(",REF_9_ART,UNIMED_9_ART"));
        for (const auto& [texto, importe] : resumen) {
            filas.Fila({{"TEX8", texto}, {"TEX4", importe}});
            salto.TrasFila(d.LineasDocumento);
        }
        salto.Completar();
        // The footer callback does nothing because the totals have already been written as rows.
        EjecutarTrabajo(
            15, informe, filas, kPagina, kSalto, {}, [] { CabeceraM15(); }, [] {}, Salida, Mail, Asunto, Mensaje);
    });
}

void ImprimirPedidoCompraModelo7(int Ano, int Codigo) {
    Protegido([&] { TrabajoCompra(7, Ano, Codigo, report::Salida::Impresora, {}, {}, {}); });
}

void ImprimirPedidoCompraModelo14(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje) {
    Protegido([&] { TrabajoCompra(14, Ano, Codigo, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPedidoCompraFilas(int Modelo, int Ano, int Codigo) {
    Protegido([&] {
        const QString informe = EmpezarCompra(Modelo, Ano, Codigo);
        if (informe.isEmpty()) return;
        OcultarMarco(Modelo);
        TDatosImpresionPedido& d = DatosPedido();
        // A part page counts as a whole one: 57 lines at 28 per page give 3 sheets. Model 11 sets
        // 0 and shows no sheet number in its header.
        d.TotalHojas = Modelo == 11 ? 0 : RedondearArriba(double(d.LineasDocumento) / FilasPorHoja(Modelo));
        d.HojaActual = 1;
        Cabecera(Modelo);
        // Op 3 runs on the page just filled before its labels are used again for the next one. The
        // report is then selected anew, the frame hidden and the sheet number raised, in that
        // order, before the header is drawn.
        FilasEtiquetas(Modelo, Ano, Codigo, [&] {
            Op(3, informe);
            SeleccionarInforme(informe);
            OcultarMarco(Modelo);
            ++d.HojaActual;
            Cabecera(Modelo);
        });
        if (Modelo == 6)
            PieF6();
        else if (Modelo == 11)
            PieF11();
        else
            PieF2(Modelo);
        // The last page, or the only one, is sent here, after its footer; the callback above deals
        // just with the pages before it.
        Op(3, informe);
    });
}

void ImprimirPedidoCompraModelo8(int Ano, int Codigo) {
    Protegido([&] {
        const QString informe = EmpezarCompra(8, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        // At least one page, so that an order without lines still prints its header and totals.
        d.TotalHojas = std::max(1, RedondearArriba(double(d.LineasDocumento) / 28));
        // Each page of the order is a page of its own in the run's copy of
        // the model.
        TGuardaModelo guarda;
        // The copies are made before any header or row text is written, while the page is still as
        // designed.
        CopiarPaginas(8, informe, d.TotalHojas);
        d.HojaActual = 1;
        SeleccionarInforme(informe);
        OcultarMarco(8);
        Cabecera(8);
        FilasEtiquetas(8, Ano, Codigo, [&] {
            ++d.HojaActual;
            // Later pages are selected by name, "Pagina2" for the second, and PaginaActual is set
            // to match, here "Modelo8.Pagina2", before anything is written on the page.
            SeleccionarInforme(informe, QStringLiteral("Pagina%1").arg(d.HojaActual));
            d.PaginaActual = informe + QStringLiteral(".Pagina%1").arg(d.HojaActual);
            OcultarMarco(8);
            Cabecera(8);
        });
        PieF2(8);
        // One call covers every page, from the first to the last one reached, unlike the other
        // label models, which make one call per page.
        Op(3, informe, ListaPaginas(d.HojaActual));
    });
}

// ---------------------------------------------------------------------------
// The dispatcher

namespace ProcesosPedidoCompra {

bool ImprimirPedidoCompra(int Ano, int Codigo, int Modelo, int Copias, report::Salida Salida, const QString& Mail,
                          const QString& Asunto, const QString& Mensaje) {
    // Stays empty for a number below 100 that has no case, which the check after the switch turns
    // into a false return.
    std::function<void()> rutina;
    switch (Modelo) {
    // Listed one by one because the numbers from 100 up would otherwise fall to the designed
    // layout in the default branch; 129 has its own case for the same reason.
    case 5: case 16: case 17: case 18: case 19: case 114: case 119: case 124:
        rutina = [=] { ImprimirPedidoCompraEstandar(Ano, Codigo, Salida, Mail, Asunto, Mensaje); };
        break;
    case 6: case 9: case 10: case 11: rutina = [=] { ImprimirPedidoCompraFilas(Modelo, Ano, Codigo); }; break;
    case 7: rutina = [=] { ImprimirPedidoCompraModelo7(Ano, Codigo); }; break;
    case 8: rutina = [=] { ImprimirPedidoCompraModelo8(Ano, Codigo); }; break;
    case 14: rutina = [=] { ImprimirPedidoCompraModelo14(Ano, Codigo, Salida, Mail, Asunto, Mensaje); }; break;
    case 15: rutina = [=] { ImprimirPedidoCompraModelo15(Ano, Codigo, Salida, Mail, Asunto, Mensaje); }; break;
    case 129:
        rutina = [=] { ImprimirPedidoCompraDisenadoBanco(Ano, Codigo, Modelo, Salida, Mail, Asunto, Mensaje); };
        break;
    default:
        if (Modelo >= 100)
            rutina = [=] { ImprimirPedidoCompraDisenado(Ano, Codigo, Modelo, Salida, Mail, Asunto, Mensaje); };
        break;
    }
    // False means nothing was run: an unknown model, or no copies asked for. The routines return
    // nothing, so true says only that a layout was started.
    if (!rutina || Copias <= 0) return false;
    // Models 6 to 11 print on the printer whatever was asked: said once.
    if (Modelo >= 6 && Modelo <= 11 && Salida != report::Salida::Impresora)
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 sólo se imprime en la impresora").arg(Modelo),
                           QString());
    // Each copy is a full run that clears the state and reads the order again, so nothing carries
    // over from one copy to the next.
    for (int i = 0; i < Copias; ++i) rutina();
    return true;
}

}  // namespace ProcesosPedidoCompra

}  // namespace vkt
