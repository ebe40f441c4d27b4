// The built-in order models other than the standard layout: the work-table
// models 7, 14, 15, 17 and 19, the row-label models 2, 6, 9, 10 and 11 and
// the multi-page model 8, with their header and footer variants.
#include <QStringList>
#include <cmath>
#include <vector>

#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionPedido.h"
#include "printing/PedidoDatos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ParametrosActual.h"
#include "platform/report/Salida.h"

namespace vkt {

using namespace pedido;

namespace {

// Year and code joined by a slash, so code 15 of 2024 reads "2024/15". TDocumentoFilas::Numero
// builds the same text from a view; this one reads the shared order directly, for model 15, whose
// header works without a view.
QString NumeroPedido() {
    const TDatosImpresionPedido& d = DatosPedido();
    return QStringLiteral("%1/%2").arg(d.Ano).arg(d.Codigo);
}

// An empty value leaves the label as it stands instead of writing an empty text over it. The row
// and footer code relies on this together with Euros, which turns a zero into an empty string.
void PonerSiHay(const QString& n, const QString& v) {
    if (!v.isEmpty()) Texto(n, v);
}

// The wrapped description rows of the whole order.
int RenglonesPedido(int Ano, int Codigo, int Ancho) { return RenglonesDocumento(43, Ano, Codigo, Ancho); }

// ---------------------------------------------------------------------------
// Header variants

// An order seen by the page-by-page layouts.
TDocumentoFilas VistaPedido(bool Valorado) {
    // Taken by non-const reference because CopiarComunes stores pointers to its page counters, VAT
    // table and current line in the view. Writing through the view therefore changes the shared
    // order, and the order must have been loaded before the view is made.
    TDatosImpresionPedido& d = DatosPedido();
    TDocumentoFilas v;
    CopiarComunes(v, d);
    // Handed on to RecorrerLineas through the view, so it has to be the same number that the
    // work-table models pass for an order.
    v.Fichero = 43;
    v.Valorado = Valorado;
    // The same caption in three wordings, one per header: TxtNumero for ClienteComun and the model
    // 6 quotation, TxtNumero2 for model 2 and TxtNumero11 for model 11.
    v.TxtNumero = QStringLiteral("Nº PEDIDO:");
    v.TxtNumero2 = QStringLiteral("Nº Pedido:");
    v.TxtNumero11 = QStringLiteral("PEDIDO Nº");
    v.Representante = d.CodRepresentantePedido;
    v.HayDtoDetalle = d.HayDtoDetalle;
    return v;
}

// The customer's four lines.
void LineasCliente(const TDocumentoFilas& v, const QString& Poblacion) {
    // The town line arrives already formatted, because the models differ in how they join the
    // postal code to the town.
    Texto(QStringLiteral("EtiCliente1"), v.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), v.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), Poblacion);
    Texto(QStringLiteral("EtiCliente4"), v.ProvinciaCliente);
}

// The customer and document block common to several headers. Models 6 and 19 write further labels
// after it, and model 19 replaces some of the texts set here, so it has to run before those
// changes.
void ClienteComun(const TDocumentoFilas& v, const QString& Poblacion) {
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(v.CodigoCliente));
    LineasCliente(v, Poblacion);
    Texto(QStringLiteral("EtiTxtDocumento"), v.TxtNumero);
    Texto(QStringLiteral("EtiNumero"), v.Numero());
    Texto(QStringLiteral("EtiFecha"), Fecha(v.Fecha));
}
// For the headers that work without a view of their own. The true passed for Valorado has no
// effect, as the block does not read it.
void ClienteComun(const QString& Poblacion) { ClienteComun(VistaPedido(true), Poblacion); }

// Writes the first Cuantas entries to EtiEmpresa1 onwards; Cuantas may not exceed the six in the
// array. Model 6 asks for 5, which leaves out the tax number because that model prints it in
// EtiRegistro.
void EmpresaEtiquetas(const TDocumentoFilas& v, int Cuantas) {
    const QString e[] = {v.NombreEmpresa,    v.DireccionEmpresa, v.PostalPoblacionEmpresa,
                         v.ProvinciaEmpresa, v.TelefonoEmpresa,  v.NifEmpresa};
    for (int i = 0; i < Cuantas; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), e[i]);
}

// A customer without a tax number leaves the label untouched.
void Nif(const TDocumentoFilas& v) { PonerSiHay(QStringLiteral("EtiNif"), v.NifCliente); }
void Nif() { Nif(VistaPedido(true)); }

// Sets the price and amount columns both ways: lines shown and captions written for a priced
// document, lines hidden and captions blanked for an unpriced one. It runs again with the header
// of each new page.
void Columnas2(bool Valorado) {
    for (const char* n : {"VLine1", "VLine5", "VLine6"}) Mostrar(QString::fromLatin1(n), Valorado);
    Texto(QStringLiteral("TxtPrecio"), Valorado ? QStringLiteral("Precio") : QString());
    Texto(QStringLiteral("TxtImporte"), Valorado ? QStringLiteral("Importe") : QString());
}

void CabeceraM2(const TDocumentoFilas& v) {
    // With the header switch off the logo is given an empty path rather than being skipped, so the
    // element is set in both cases.
    Logo(QStringLiteral("Logo"), SwitchCabecera() ? RutaLogo(QStringLiteral("_LOGO_1.JPG")) : QString());
    LineasCliente(v, PostalPoblacion(v.PostalCliente, v.PoblacionCliente, QStringLiteral("  ")));
    Texto(QStringLiteral("EtiDocumento"), v.TxtNumero2);
    Texto(QStringLiteral("EtiNif"), QStringLiteral("N.I.F.: ") + v.NifCliente);
    Texto(QStringLiteral("EtiNFactura"), v.Numero());
    Texto(QStringLiteral("EtiFecha"), Fecha(v.Fecha));
    // Both numbers are read through the view's pointers, so the caller must have set the current
    // sheet and the total before building the header. The second of three pages reads "Hoja: 2/3".
    Texto(QStringLiteral("Etihoja"), QStringLiteral("Hoja: %1/%2").arg(*v.HojaActual).arg(*v.TotalHojas));
    Columnas2(v.Valorado);
}

void CabeceraM11(const TDocumentoFilas& v) {
    // The brackets belong to the province, so an empty province adds nothing to the address line
    // instead of an empty pair.
    const QString prov = v.ProvinciaEmpresa.isEmpty() ? QString() : QStringLiteral("(") + v.ProvinciaEmpresa + QStringLiteral(")");
    Texto(QStringLiteral("EtiDatosEmpresa"), v.DireccionEmpresa + QStringLiteral(" * ") + v.PostalPoblacionEmpresa + prov +
                                                 QStringLiteral(" * Telfs. ") + v.TelefonoEmpresa +
                                                 QStringLiteral(" * Fax ") + v.FaxEmpresa +
                                                 QStringLiteral(" * e-mail: ") + v.MailEmpresa);
    Texto(QStringLiteral("EtiTxtDocumento"), v.TxtNumero11);
    Texto(QStringLiteral("EtiNumDocumento"), QStringLiteral("CMD-") + v.Numero());
    Texto(QStringLiteral("EtiNombre"), v.NombreCliente);
    Texto(QStringLiteral("EtiDomicilio"), v.DireccionCliente);
    Texto(QStringLiteral("EtiPoblacion"), PostalPoblacionCinco(v.PostalCliente, v.PoblacionCliente));
    Texto(QStringLiteral("EtiFecha"), Fecha(v.Fecha));
    Texto(QStringLiteral("EtiCif"), v.NifCliente);
    // The question is part of the header, so it is put again for each page the document takes. The
    // answer selects between two image files; a "no" still sets a logo, the _LOGO_999 one.
    const bool conLogo = ui::Avisos().Confirmar(QStringLiteral("¿Desea imprimir la hoja con logo?"), QString(), true);
    Logo(QStringLiteral("Logo"), RutaLogo(conLogo ? QStringLiteral("_LOGO_1.JPG") : QStringLiteral("_LOGO_999.JPG")));
    // Model 11 has no price or discount column, so the amount caption is the one that depends on
    // the document being priced.
    if (v.Valorado) Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
}

// Model 6 of a quotation: the captions of the number block moved one place
// on, and the column captions in green.
void CabeceraM6Presupuesto(const TDocumentoFilas& v) {
    Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
    EmpresaEtiquetas(v, 5);
    LineasCliente(v, PostalPoblacionCinco(v.PostalCliente, v.PoblacionCliente));
    if (!v.TelefonoCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("Tfno.: ") + v.TelefonoCliente);
    // The label names no longer match their contents here. The date takes the document slot, the
    // number the customer slot, the customer code the tax number slot, the tax number the sheet
    // slot and the sheet number the salesman slot. No slot is left for the salesman, which this
    // variant does not print.
    const std::pair<const char*, QString> movidas[] = {
        {"EtiTxtDocumento", QStringLiteral("FECHA.:")},     {"EtiNumero", Fecha(v.Fecha)},
        {"EtiTxtCliente", v.TxtNumero},                    {"EtiCodigoCliente", v.Numero()},
        {"EtiTxtNif", QStringLiteral("CLIENTE:")},          {"EtiNif", QString::number(v.CodigoCliente)},
        {"EtiTxtHoja", QStringLiteral("N.I.F.:")},          {"EtiHoja", v.NifCliente},
        {"EtiTxtVendedor", QStringLiteral("HOJA.:")},       {"EtiVendedor", QString::number(*v.HojaActual)}};
    for (const auto& [n, t] : movidas) Texto(QString::fromLatin1(n), t);
    // EmpresaEtiquetas was called with 5, so the company's tax number appears here and not among
    // the company lines.
    Texto(QStringLiteral("EtiRegistro"), v.RegistroEmpresa + QStringLiteral(" - NIF: ") + v.NifEmpresa);
    // Called whether or not the document is priced, and without the detail discount caption,
    // unlike the other headers of the family.
    TitulosColumnas(false);
    // ColorTexto reports failure by returning false; the label concerned is then named in a
    // warning and the loop goes on with the rest.
    for (const char* n : {"TxtCodigo", "TxtDescripcion", "TxtUnidades", "EtiTxtPrecio", "EtiTxtDto", "EtiTxtTotal"})
        if (!MotorModelos().ColorTexto(QString::fromLatin1(n), QColor(0x00, 0x80, 0x00)))
            ui::Avisos().Aviso(QStringLiteral("Error en la etiqueta '%1'").arg(QString::fromLatin1(n)), QString());
    for (const char* n : {"Rectangle2", "VLine100"}) Mostrar(QString::fromLatin1(n), false);
}

// Models 6 to 10.
void CabeceraFamilia(int Modelo, const TDocumentoFilas& v) {
    // Has to come before the common block, because the quotation layout puts other contents into
    // the same labels.
    if (Modelo == 6 && v.Presupuesto) return CabeceraM6Presupuesto(v);
    ClienteComun(v, PostalPoblacionCinco(v.PostalCliente, v.PoblacionCliente));
    if (Modelo != 9) Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
    // Five company lines for model 6, six for 7 and 10, none for 8 and 9. Models 7 and 10 print
    // the registry text alone on the next line, while model 6 joins it with the tax number further
    // down.
    if (Modelo == 6 || Modelo == 7 || Modelo == 10) EmpresaEtiquetas(v, Modelo == 6 ? 5 : 6);
    if (Modelo == 7 || Modelo == 10) Texto(QStringLiteral("EtiRegistro"), v.RegistroEmpresa);
    // Model 7 gets no sheet number from here; it is run through EjecutarTrabajo and does not keep
    // the sheet counter itself.
    if (Modelo != 7) Texto(QStringLiteral("EtiHoja"), QString::number(*v.HojaActual));
    if (Modelo == 6) {
        if (!v.TelefonoCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("Tfno.: ") + v.TelefonoCliente);
        // Representative 0 stands for none, and the label is then left alone although its caption
        // is still written below.
        if (v.Representante != 0) Texto(QStringLiteral("EtiVendedor"), QString::number(v.Representante));
        Texto(QStringLiteral("EtiRegistro"), v.RegistroEmpresa + QStringLiteral(" - NIF: ") + v.NifEmpresa);
        Texto(QStringLiteral("EtiTxtFecha"), QStringLiteral("FECHA.:"));
        Texto(QStringLiteral("EtiTxtNif"), QStringLiteral("N.I.F.:"));
        Texto(QStringLiteral("EtiTxtHoja"), QStringLiteral("HOJA.:"));
        Texto(QStringLiteral("EtiTxtVendedor"), QStringLiteral("VENDEDOR:"));
    }
    // An unpriced document gets no column captions. The discount column is titled according to
    // whether the lines carry a discount of their own.
    if (v.Valorado) TitulosColumnas(v.HayDtoDetalle);
    Nif(v);
}

void CabeceraM19(bool Valorado) {
    const TDatosImpresionPedido& d = DatosPedido();
    // With the header switch off the whole company block is skipped: address, registry, logo and
    // the texts taken from the settings. The customer and document part below is written in both
    // cases.
    if (SwitchCabecera()) {
        // Joins two texts with the separator only when both are there. With a telephone and a fax
        // the line reads "Tel.: ... - Fax: ..."; with the fax alone it starts at "Fax: " with no
        // stray dash.
        auto unir = [](const QString& a, const QString& sep, const QString& b) {
            return a.isEmpty() ? b : b.isEmpty() ? a : a + sep + b;
        };
        Texto(QStringLiteral("EtiEmpresa1"), d.NombreEmpresa);
        Texto(QStringLiteral("EtiEmpresa2"), d.DireccionEmpresa);
        Texto(QStringLiteral("EtiEmpresa3"),
              unir(d.PostalPoblacionEmpresa, QStringLiteral(" "),
                   d.ProvinciaEmpresa.isEmpty() ? QString() : QStringLiteral("(") + d.ProvinciaEmpresa + QStringLiteral(")")));
        Texto(QStringLiteral("EtiEmpresa4"), QStringLiteral("N.I.F./C.I.F.: ") + d.NifEmpresa);
        Texto(QStringLiteral("EtiEmpresa5"),
              unir(d.TelefonoEmpresa.isEmpty() ? QString() : QStringLiteral("Tel.: ") + d.TelefonoEmpresa,
                   QStringLiteral(" - "), d.FaxEmpresa.isEmpty() ? QString() : QStringLiteral("Fax: ") + d.FaxEmpresa));
        if (!d.MailEmpresa.isEmpty()) Texto(QStringLiteral("EtiEmpresa6"), QStringLiteral("E-Mail: ") + d.MailEmpresa);
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
        Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
        TextoSilencioso(QStringLiteral("EtiTituloFab"), Ajuste(QStringLiteral("PEDIDO19_TITULOFAB")));
        // The settings are numbered like the labels: PEDIDO19_FAB1 fills EtiFab1, and so on up to
        // 3.
        for (int i = 1; i <= 3; ++i)
            TextoSilencioso(QStringLiteral("EtiFab%1").arg(i), Ajuste(QStringLiteral("PEDIDO19_FAB%1").arg(i)));
    }
    // Must come first: the lines that follow write their own texts over EtiTxtCliente,
    // EtiCodigoCliente and EtiTxtDocumento, which this call also sets. In the reverse order the
    // common wording would win.
    ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("COD. CLIENTE"));
    // The customer's account takes the place of the customer code when there is one.
    Texto(QStringLiteral("EtiCodigoCliente"), d.CuentaCliente.isEmpty() ? QString::number(d.CodigoCliente) : d.CuentaCliente);
    if (!d.NifCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("C.I.F./N.I.F.: ") + d.NifCliente);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("PEDIDO"));
    if (Valorado) {
        Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
        Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("Dto"));
        // The caption of the line discount depends on the order having such discounts, while the
        // general "Dto" caption appears on every priced order.
        if (d.HayDtoDetalle) Texto(QStringLiteral("EtiTxtSoloSiDto"), QStringLiteral("%Dto."));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Importe"));
    }
    Mostrar(QStringLiteral("RayaFirma"), false);
}

// The destination decides the company part and Valorado the columns, independently of each other.
// The header writes its own column captions and tax number, which is why Cabecera returns straight
// after it.
void CabeceraM17(bool Valorado, report::Salida Salida) {
    const TDatosImpresionPedido& d = DatosPedido();
    // On the printer both images are cleared and the registry and address labels are not written.
    // Any other destination gets the images and the two address lines from the PEDIDO17 settings.
    if (Salida == report::Salida::Impresora) {
        Logo(QStringLiteral("LogoCabecera"), QString());
        Logo(QStringLiteral("LogoMarcaAgua"), QString());
    } else {
        Logo(QStringLiteral("LogoCabecera"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO17_CABECERA"))));
        Logo(QStringLiteral("LogoMarcaAgua"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO17_MARCAAGUA"))));
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
        Texto(QStringLiteral("EtiDatosEmpresa1"), Ajuste(QStringLiteral("PEDIDO17_DIRECCION1")));
        Texto(QStringLiteral("EtiDatosEmpresa2"), Ajuste(QStringLiteral("PEDIDO17_DIRECCION2")));
    }
    ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
    Nif();
    if (Valorado) {
        Texto(QStringLiteral("EtiTxtPrecio1"), QStringLiteral("PRECIO"));
        Texto(QStringLiteral("EtiTxtPrecio2"), QStringLiteral("UNIDAD"));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("IMPORTE"));
    } else {
        // Without prices the column lines are taken out too, so that no empty price and amount
        // columns are drawn.
        for (const char* l : {"VLine4", "VLine5", "VLine700", "VLine800"}) Mostrar(QString::fromLatin1(l), false);
    }
}

void CabeceraM15() {
    const TDatosImpresionPedido& d = DatosPedido();
    // The name always takes the first place, even when empty. The other lines are added only if
    // they have text, so the block closes up: without a second address the postal line moves from
    // EtiCliente4 to EtiCliente3.
    QStringList cliente{d.NombreCliente};
    // A postal code that is empty or "0" counts as missing and the town stands alone. Otherwise it
    // is filled with zeros to five digits, so "8001" gives "08001 - " and the town.
    const QString postal = d.PostalCliente.isEmpty() || d.PostalCliente == QLatin1String("0")
                               ? d.PoblacionCliente
                               : d.PostalCliente.rightJustified(5, QLatin1Char('0')) + QStringLiteral(" - ") + d.PoblacionCliente;
    for (const QString& v : {d.DireccionCliente, d.DireccionCliente2, postal, d.ProvinciaCliente})
        if (!v.isEmpty()) cliente << v;
    // Writes as many labels as there are lines, five at most. Labels beyond the last line are not
    // touched.
    for (int i = 0; i < cliente.size(); ++i) Texto(QStringLiteral("EtiCliente%1").arg(i + 1), cliente[i]);
    Texto(QStringLiteral("EtiCliente"), QString::number(d.CodigoCliente));
    Texto(QStringLiteral("EtiCif"), QStringLiteral("C.I.F. :") + d.NifCliente);
    Texto(QStringLiteral("EtiTxtDoc"), QStringLiteral("PED. Nº"));
    Texto(QStringLiteral("EtiDoc"), NumeroPedido());
    Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
    Texto(QStringLiteral("EtiFormaPago"), d.FormaPago);
    Logo(QStringLiteral("Fondo"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO15_FONDO"))));
}

// The variants of the work-table models 7, 14, 15, 17 and 19.
void Cabecera(int Modelo, bool Valorado, report::Salida Salida) {
    const TDatosImpresionPedido& d = DatosPedido();
    // Two ways out: 14 and 15 break and share the column captions and tax number at the end, while
    // the rest return because their own header already deals with both.
    switch (Modelo) {
    case 15: CabeceraM15(); break;
    case 17: CabeceraM17(Valorado, Salida); return;
    case 19: CabeceraM19(Valorado); return;
    case 14:
        ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
        // As in model 17, the printer gets no logo, registry or company footer lines; here the
        // logo is cleared explicitly in the other branch.
        if (Salida != report::Salida::Impresora) {
            Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
            Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
            Texto(QStringLiteral("EtiPie1"), d.DireccionEmpresa + QStringLiteral("  /  ") + d.PostalPoblacionEmpresa +
                                                 QStringLiteral("  (") + d.ProvinciaEmpresa + QStringLiteral(")"));
            Texto(QStringLiteral("EtiPie2"), QStringLiteral("Tfno:  ") + d.TelefonoEmpresa + QStringLiteral("  -  Fax:  ") +
                                                 d.FaxEmpresa + QStringLiteral("  /  ") + d.MailEmpresa +
                                                 QStringLiteral("  -  ") + d.WebEmpresa);
        } else {
            Logo(QStringLiteral("Logo"), QString());
        }
        Mostrar(QStringLiteral("RayaFirma"), false);
        break;
    // Model 7 arrives here and uses the page-by-page header, with a view made on the spot from the
    // shared order.
    default: CabeceraFilas(Modelo, VistaPedido(Valorado)); return;
    }
    if (Valorado) TitulosColumnas();
    Nif();
}

// ---------------------------------------------------------------------------
// Footer variants

QStringList MarcoTotales(int Modelo) {
    QStringList l;
    // Model 7 numbers the lines of its totals frame VLine10 to VLine14; the others use VLine1 to
    // VLine5. OcultarMarcos and PieF2 both take the names from this list, so what is hidden at the
    // start of a page is exactly what the footer shows again.
    const int primera = Modelo == 7 ? 10 : 1;
    for (int i = primera; i < primera + 5; ++i) l << QStringLiteral("VLine%1").arg(i);
    l << QStringLiteral("HLine2") << QStringLiteral("Cuadro1") << QStringLiteral("Cuadro2");
    return l;
}

// The totals frame drawn, its captions and the amounts; without VAT the net
// amount and the remark instead of the VAT rows.
void PieF2(int Modelo, const TDocumentoFilas& v) {
    // An unpriced document stops here, and the frame stays hidden as OcultarMarcos left it.
    if (!v.Valorado) return;
    for (const QString& n : MarcoTotales(Modelo)) Mostrar(n, true);
    PonerTitulosTotales(Modelo == 10 ? QStringLiteral("B. IMPONIBLE") : QStringLiteral("BASE IMPONIBLE"));
    // With VAT the final amount is the total. Without VAT it is the net amount, but a zero total
    // keeps it at zero. For a net of 100 and a total of 121 that is 121 or 100.
    const double importe = !v.SinIva ? v.Total : v.Total != 0 ? v.ImporteNeto : 0;
    // The number of VAT groups goes in as 0 for a document without VAT, so the table is passed but
    // counts as having no rows.
    ValoresTotalesDocumento({v.SumaNeta, v.PorDescuento, v.DtoCliente, importe, v.Iva, v.SinIva ? 0 : v.NumIvas, v.FormaPago});
    if (v.SinIva && v.Total != 0) Texto(QStringLiteral("EtiSinIva"), QStringLiteral("Precios IVA no incluido"));
    // Comes after the totals, which also receive the payment terms, so that the longer text with
    // the customer's bank account is the last one written to this label.
    if (Modelo == 6) Texto(QStringLiteral("EtiFormaPago"), v.FormaPago + QStringLiteral(" - C.C.C.: ") + v.CCCCliente);
}
// For model 7, whose footer is a callback of EjecutarTrabajo and has no view at hand.
void PieF2(int Modelo, bool Valorado) { PieF2(Modelo, VistaPedido(Valorado)); }

// Zero becomes an empty text, without the euro sign, so PonerSiHay can skip it.
QString Euros(double x) { return x == 0 ? QString() : Importe(x) + QStringLiteral(" €"); }

// Model 2: title and amount pairs, one slot each, as many as the document
// needs.
void PieF3(const TDocumentoFilas& v) {
    // The counter gives out the slots in order, so absent amounts leave no gap. With a general
    // discount and one VAT group with surcharge the pairs are sum, discount, net, VAT, surcharge,
    // total and pesetas, seven slots; without discount or surcharge they shrink to four.
    int k = 0;
    auto par = [&](const QString& t, const QString& i) {
        ++k;
        Texto(QStringLiteral("EtiTituloTotal%1").arg(k), t);
        Texto(QStringLiteral("EtiTotales%1").arg(k), i);
    };
    // The sum is printed only as the base of the discount. Without a discount the net amount opens
    // the list.
    if (v.DtoCliente != 0) {
        par(QStringLiteral("SUMA:"), Euros(v.SumaNeta));
        par(Numero(v.PorDescuento) + QStringLiteral("% Dto S/ ") + Importe(v.SumaNeta) + QLatin1Char(':'),
            Euros(v.DtoCliente));
    }
    par(QStringLiteral("IMPORTE NETO:"), Euros(v.ImporteNeto));
    // Ends the footer after the net amount: no VAT groups, no total and no pesetas.
    if (v.SinIva) {
        Texto(QStringLiteral("EtiSinIva"), QStringLiteral("Precios IVA no incluido"));
        return;
    }
    for (int i = 0; i < v.NumIvas; ++i) {
        const TFilaIvaPedido& g = v.Iva[size_t(i)];
        par(Numero(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + Importe(g.BaseIva) + QLatin1Char(':'), Euros(g.CuotaIva));
        if (g.CuotaRecargo != 0)
            par(Numero(g.PorRecargo) + QStringLiteral(" % Rec.Eq. S/ ") + Importe(g.BaseIva) + QLatin1Char(':'),
                Euros(g.CuotaRecargo));
    }
    par(QStringLiteral("TOTAL:"), Euros(v.Total));
    // Fixed conversion rate of the euro to the peseta, rounded to whole pesetas: 100 € give
    // 16638.6, printed as 16639.
    const double pesetas = std::round(v.Total * 166.386);
    // A peseta amount has no decimals, so the formatted text is cut at the decimal comma. Zero
    // leaves the amount empty while the title is still written.
    par(QStringLiteral("TOTAL Ptas.:"), pesetas == 0 ? QString() : ImporteTexto(true, pesetas).section(QLatin1Char(','), 0, 0) + QStringLiteral(" Ptas."));
}

// Model 11: one caption and amount per VAT group; without VAT the remark
// and the net amount.
void PieF4(const TDocumentoFilas& v) {
    // The four frame elements that OcultarMarcos hid for model 11 at the start of the page. As
    // this runs after the last row, the frame appears on the last page alone.
    for (const char* n : {"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie"}) Mostrar(QString::fromLatin1(n), true);
    Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUBTOTAL:"));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("TOTAL:"));
    PonerSiHay(QStringLiteral("EtiSuma"), Euros(v.SumaNeta));
    if (v.SinIva) {
        Texto(QStringLiteral("EtiSinIva"), QStringLiteral("I.V.A. No incluido"));
        PonerSiHay(QStringLiteral("EtiTotal"), Euros(v.ImporteNeto));
        return;
    }
    // Here the slot follows the VAT group, not a running counter as in PieF3, so the second group
    // is in EtiTxtIva2 and EtiIva2 even if the first one has no amount.
    for (int i = 0; i < v.NumIvas; ++i) {
        const TFilaIvaPedido& g = v.Iva[size_t(i)];
        Texto(QStringLiteral("EtiTxtIva%1").arg(i + 1), QStringLiteral("I.V.A. ") + FormatearImporte(g.PorIva) + QLatin1Char('%'));
        PonerSiHay(QStringLiteral("EtiIva%1").arg(i + 1), Euros(g.CuotaIva));
    }
    PonerSiHay(QStringLiteral("EtiTotal"), Euros(v.Total));
}

// ---------------------------------------------------------------------------
// Row-label models

struct TModeloFilas {
    // Rows that fit on one page. FilasEtiquetas breaks the page by it and ImprimirFilasDocumento
    // derives the number of sheets from it.
    int Filas;
    // Here and below, the base name of a column's labels, to which Fila adds the row number. A
    // null pointer means the model has no such column, and has to be tested before use;
    // Descripcion, Cantidad and Total are set for every model and are used without a test.
    const char* Codigo;
    const char* Descripcion;
    const char* Cantidad;
    const char* Precio;
    const char* Descuento;
    const char* Total;
};

// Models 6, 8 and 10 share the default entry. ImprimirModelo8Documento works out its pages with
// the same 28, so changing the default means changing it there too.
TModeloFilas ModeloFilas(int Modelo) {
    switch (Modelo) {
    case 2: return {25, nullptr, "EtiDES", "EtiCAN", "EtiPRE", "EtiDTO", "EtiTOT"};
    case 9: return {24, "EtiCodigo", "EtiDescripcion", "EtiUnidades", "EtiPrecio", "EtiDto", "EtiTotal"};
    case 11: return {20, nullptr, "EtiConcepto", "EtiCantidad", nullptr, nullptr, "EtiImporte"};
    default: return {28, "EtiCodigo", "EtiDescripcion", "EtiUnidades", "EtiPrecio", "EtiDto", "EtiTotal"};
    }
}

// The frame elements hidden on every new page; a quotation hides model 2's
// "Cuadro3" on every page, an order on its first only.
void OcultarMarcos(int Modelo, bool Inicio, const TDocumentoFilas& v) {
    // The frames are hidden before the header and rows are written, and the footer shows again the
    // ones it needs. A page that is not the last therefore carries no totals frame.
    if (Modelo == 11) {
        for (const char* n : {"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie", "CuadroRetencion", "HLinea1Retencion",
                              "VLinea1Retencion"})
            Mostrar(QString::fromLatin1(n), false);
        return;
    }
    if (Modelo == 2) {
        for (const char* n : {"Cuadro1", "Cuadro4"}) Mostrar(QString::fromLatin1(n), false);
        if (Inicio || v.Presupuesto) Mostrar(QStringLiteral("Cuadro3"), false);
        // These texts are emptied and not hidden, so the elements remain visible on the page
        // without contents.
        for (const char* n : {"TxtFormaPago", "Text5", "Text7"}) Texto(QString::fromLatin1(n), QString());
        return;
    }
    for (const QString& n : MarcoTotales(Modelo)) Mostrar(n, false);
}
// The view is read for model 2 alone, so the other models can do with an empty one. Model 7 uses
// this from its header callback.
void OcultarMarcos(int Modelo, bool Inicio) { OcultarMarcos(Modelo, Inicio, TDocumentoFilas{}); }

// Row labels are numbered from 1: "EtiDES" and 3 give "EtiDES3".
QString Fila(const char* Base, int r) { return QString::fromLatin1(Base) + QString::number(r); }

// Fills the rows of the document page after page; NuevaPagina moves to the
// next.
void FilasEtiquetas(int Modelo, TDocumentoFilas& v, const std::function<void()>& NuevaPagina) {
    // Both references lead into the shared order through the view's pointers, so the current line
    // and the row in use can be seen outside this function while it runs.
    TLineaActualImpresion& d = *v.Linea;
    int& fila = *v.LineasHoja;
    const TModeloFilas m = ModeloFilas(Modelo);
    // Decides whether descriptions are wrapped into several rows or printed as one.
    const bool memo = ParametrosActual().VentasConMemo;
    fila = 0;
    // The works name takes up the first row of the first page in model 10, which leaves one row
    // fewer for the lines there.
    if (Modelo == 10 && v.Obra != 0) {
        Texto(Fila(m.Descripcion, 1), QStringLiteral("OBRA: ") + v.NombreObra);
        fila = 1;
    }
    RecorrerLineas(
        v.Ano, v.Codigo, kCamposLinea,
        [&](const db::TDataSet& l) {
            LeerLinea(l, d);
            // Tested before the row is taken, so a page is closed only when another line really
            // follows. With 28 rows, the 28th line fills the page and the 29th opens the next; a
            // document of exactly 28 ends on one page.
            if (fila >= m.Filas) {
                NuevaPagina();
                fila = 0;
            }
            ++fila;
            // The article code goes next to the first row of the description.
            if (m.Codigo) PonerSiHay(Fila(m.Codigo, fila), Articulo(d));
            // Model 2 prints the quantity beside the first description row; the others print it
            // beside the last one, together with the amounts.
            if (Modelo == 2) PonerSiHay(Fila(m.Cantidad, fila), Numero(d.CantidadLinea));
            const QStringList renglones = memo ? RenglonesLinea(l, 40) : QStringList{d.TextoLinea};
            for (int i = 0; i < renglones.size(); ++i) {
                // A description may run on to the next page. One of three rows starting at row 27
                // of 28 uses 27 and 28, then row 1 of a new page: its code stays on the first page
                // and its quantity and amounts go to the second. The row is already counted here,
                // so it restarts at 1 and not at 0.
                if (i > 0 && ++fila > m.Filas) {
                    NuevaPagina();
                    fila = 1;
                }
                Texto(Fila(m.Descripcion, fila), renglones[i]);
            }
            if (Modelo != 2) PonerSiHay(Fila(m.Cantidad, fila), Numero(d.CantidadLinea));
            // Leaves the callback for this line only; the walk through the lines goes on.
            if (!v.Valorado) return;
            // The row is by now the last one of the description, so the figures line up with the
            // end of the text.
            if (m.Precio) PonerSiHay(Fila(m.Precio, fila), Importe(d.PrecioLinea));
            if (m.Descuento) PonerSiHay(Fila(m.Descuento, fila), Tasa(d.DescuentoLinea));
            PonerSiHay(Fila(m.Total, fila), Modelo == 11 ? Euros(d.ImporteLinea) : Importe(d.ImporteLinea));
        },
        v.Fichero);
}

// PieF3 and PieF4 do not look at Valorado themselves, so it is tested here; PieF2 tests it on its
// own.
void PieFilas(int Modelo, const TDocumentoFilas& v) {
    if (Modelo == 2) {
        if (v.Valorado) PieF3(v);
    } else if (Modelo == 11) {
        if (v.Valorado) PieF4(v);
    } else {
        PieF2(Modelo, v);
    }
}

}  // namespace

QString TDocumentoFilas::Numero() const { return QStringLiteral("%1/%2").arg(Ano).arg(Codigo); }

// Fills a view from a printed header. Texts and amounts are taken as they stand at the time of the
// call, but the VAT table, the page counters and the current line are pointers into d. So d must
// outlive the view, and its amounts must be worked out before this is called.
void pedido::CopiarComunes(TDocumentoFilas& v, TCabeceraImpresa& d) {
    v.Ano = d.Ano;
    v.Codigo = d.Codigo;
    v.Fecha = d.Fecha;
    v.CodigoCliente = d.CodigoCliente;
    v.NombreCliente = d.NombreCliente;
    v.DireccionCliente = d.DireccionCliente;
    v.PostalCliente = d.PostalCliente;
    v.PoblacionCliente = d.PoblacionCliente;
    v.ProvinciaCliente = d.ProvinciaCliente;
    v.NifCliente = d.NifCliente;
    v.TelefonoCliente = d.TelefonoCliente;
    v.CCCCliente = d.CCCCliente;
    v.NombreEmpresa = d.NombreEmpresa;
    v.DireccionEmpresa = d.DireccionEmpresa;
    v.PostalPoblacionEmpresa = d.PostalPoblacionEmpresa;
    v.ProvinciaEmpresa = d.ProvinciaEmpresa;
    v.TelefonoEmpresa = d.TelefonoEmpresa;
    v.FaxEmpresa = d.FaxEmpresa;
    v.MailEmpresa = d.MailEmpresa;
    v.NifEmpresa = d.NifEmpresa;
    v.RegistroEmpresa = d.RegistroEmpresa;
    v.Obra = d.Obra;
    v.NombreObra = d.NombreObra;
    // A copy, not a pointer: a later recount in d does not reach the view, and the number of
    // sheets is worked out from this value.
    v.LineasDocumento = d.LineasDocumento;
    v.SumaNeta = d.SumaNeta;
    v.PorDescuento = d.PorDescuento;
    v.DtoCliente = d.DtoCliente;
    v.ImporteNeto = d.ImporteNeto;
    v.Total = d.Total;
    // Points at the table's own storage, so the table must not be resized while the view is in
    // use. NumIvas says how many of its rows are valid.
    v.Iva = d.TablaIva.data();
    v.NumIvas = d.NumIvas;
    v.FormaPago = d.FormaPago;
    // Pointers, so that the page functions advance the counters of the document itself and each
    // header reads the current value.
    v.HojaActual = &d.HojaActual;
    v.TotalHojas = &d.TotalHojas;
    v.LineasHoja = &d.LineasHoja;
    v.Linea = &d;
}

// Models 2 and 11 have headers of their own; the rest belong to one family, which tells them apart
// inside.
void pedido::CabeceraFilas(int Modelo, const TDocumentoFilas& v) {
    switch (Modelo) {
    case 2: CabeceraM2(v); return;
    case 11: CabeceraM11(v); return;
    default: CabeceraFamilia(Modelo, v); return;
    }
}

// Prints a document page by page on a single-page model. The sheet total is the row count divided
// by the rows per page and rounded up: 60 rows in model 2, with 25 to a page, make 3 sheets. Model
// 11 gets 0, as its header prints no sheet number.
void pedido::ImprimirFilasDocumento(int Modelo, const QString& Informe, TDocumentoFilas& v) {
    OcultarMarcos(Modelo, true, v);
    *v.TotalHojas = Modelo == 11 ? 0 : RedondearArriba(double(v.LineasDocumento) / ModeloFilas(Modelo).Filas);
    *v.HojaActual = 1;
    CabeceraFilas(Modelo, v);
    FilasEtiquetas(Modelo, v, [&] {
        // Op runs on the page just filled, before the model is selected again and its labels are
        // rewritten. The last page does not pass through here, so it has its own call after the
        // footer.
        Op(3, Informe);
        SeleccionarInforme(Informe);
        OcultarMarcos(Modelo, false, v);
        // Goes before the header, which prints the new sheet number.
        ++*v.HojaActual;
        CabeceraFilas(Modelo, v);
    });
    PieFilas(Modelo, v);
    Op(3, Informe);
}

// Unlike ImprimirFilasDocumento, it fills all the pages first and hands them over once. The
// callback receives the list of filled pages and runs while guarda is still in scope.
void pedido::ImprimirModelo8Documento(const QString& Informe, TDocumentoFilas& v,
                                      const std::function<void(const QString& Paginas)>& Salida) {
    *v.TotalHojas = RedondearArriba(double(v.LineasDocumento) / 28);
    // Each page of the document is a page of its own in the run's copy of
    // the model; a wrapped description may need one more.
    TGuardaModelo guarda;
    // One page above the estimate: 60 rows at 28 to a page give 3 sheets and 4 copies. The spare
    // one stays out of the output if it is not reached, because the list at the end goes by the
    // sheet counter.
    CopiarPaginas(8, Informe, *v.TotalHojas + 1);
    *v.HojaActual = 1;
    SeleccionarInforme(Informe);
    OcultarMarcos(8, true, v);
    CabeceraFilas(8, v);
    FilasEtiquetas(8, v, [&] {
        // The counter moves first because it forms the name of the page to select: from sheet 1 it
        // goes to "Pagina2". The labels written afterwards belong to that page.
        ++*v.HojaActual;
        SeleccionarInforme(Informe, QStringLiteral("Pagina%1").arg(*v.HojaActual));
        OcultarMarcos(8, false, v);
        CabeceraFilas(8, v);
    });
    // Acts on the page selected last, so the totals land on the final page.
    PieF2(8, v);
    // The pages filled.
    Salida(ListaPaginas(*v.HojaActual));
}

void ImprimirPedidoFilas(int Modelo, int Ano, int Codigo, bool Valorado) {
    Protegido([&] {
        const QString informe = EmpezarPedido(Modelo, Ano, Codigo);
        // An empty name means the order could not be started, and nothing is printed. The view is
        // made after this check because it reads the data that the start leaves in the shared
        // order.
        if (informe.isEmpty()) return;
        TDocumentoFilas v = VistaPedido(Valorado);
        ImprimirFilasDocumento(Modelo, informe, v);
    });
}

void ImprimirPedidoModelo8(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(8, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDocumentoFilas v = VistaPedido(Valorado);
        // The pages are filled for any destination, but for PDF nothing is sent from here.
        ImprimirModelo8Documento(informe, v, [&](const QString& Paginas) {
            if (Salida != report::Salida::PDF)
                SalidaPedido(informe, Paginas, Salida, Ano, Codigo, Mail, Asunto, Mensaje);
        });
    });
}

// ---------------------------------------------------------------------------
// Work-table models

std::vector<std::pair<QString, QString>> pedido::TotalesModelo15(const TTotalesFilas& t) {
    std::vector<std::pair<QString, QString>> totales;
    const QString raya = QStringLiteral("----------");
    // An empty pair that sets the totals apart from the order lines. It is there even when all the
    // amounts are zero, so the list always has at least one row.
    totales.push_back({});
    if (t.ImporteBruto != 0 && t.DtoArticulos != 0) {
        totales.push_back({QStringLiteral("IMPORTE BRUTO"), Importe(t.ImporteBruto)});
        totales.push_back({QStringLiteral("DESCUENTO ARTÍCULOS"), QLatin1Char('-') + Importe(t.DtoArticulos)});
        totales.push_back({QString(), raya});
    }
    if (t.SumaNeta != 0) {
        totales.push_back({QStringLiteral("SUMA"), Importe(t.SumaNeta)});
        // The rule closes the sum only when no general discount follows. Otherwise the discount
        // row comes directly beneath and the rule is drawn after it. A sum of 100 with one VAT
        // group and no discounts gives: blank, sum, rule, base, VAT.
        if (t.DtoCliente == 0) totales.push_back({QString(), raya});
    }
    if (t.DtoCliente != 0) {
        totales.push_back({QStringLiteral("DESCUENTO GENERAL ") + Numero(t.PorDescuento) + QStringLiteral("% S/ ") +
                               Importe(t.SumaNeta),
                           QLatin1Char('-') + Importe(t.DtoCliente)});
        totales.push_back({QString(), raya});
        if (t.ImporteNeto != 0) {
            totales.push_back({QStringLiteral("IMPORTE NETO"), Importe(t.ImporteNeto)});
            totales.push_back({QString(), raya});
        }
    }
    for (int i = 0; i < t.NumIvas; ++i) {
        const TFilaIvaPedido& g = t.Iva[size_t(i)];
        // A rule between groups, not before the first, which already has one above it from the sum
        // or the net amount when those are printed.
        if (i > 0) totales.push_back({QString(), raya});
        totales.push_back({QStringLiteral("BASE IMPONIBLE"), Importe(g.BaseIva)});
        totales.push_back({Numero(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + Importe(g.BaseIva), Importe(g.CuotaIva)});
        if (g.CuotaRecargo != 0)
            totales.push_back({Numero(g.PorRecargo) + QStringLiteral(" % RECARGO S/ ") + Importe(g.BaseIva),
                               Importe(g.CuotaRecargo)});
    }
    return totales;
}

std::vector<std::pair<QString, QString>> pedido::TotalesModelo17(const TFilaIvaPedido* Iva, int NumIvas, double Total,
                                                                 const QString& TituloTotal) {
    // Pads on the left to ten characters; an empty text stays empty instead of turning into ten
    // spaces.
    auto derecha = [](const QString& v) { return v.isEmpty() ? v : v.rightJustified(10, QLatin1Char(' ')); };
    const QString doble = QStringLiteral("================");
    std::vector<std::pair<QString, QString>> filas;
    for (int i = 0; i < NumIvas; ++i) {
        const TFilaIvaPedido& g = Iva[size_t(i)];
        // A group without a base gives no base or VAT rows. The surcharge is tested apart, by its
        // rate.
        if (g.BaseIva != 0) {
            filas.push_back({QStringLiteral("BASE IMPONIBLE"), derecha(Importe(g.BaseIva))});
            filas.push_back({QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QLatin1Char('%'), derecha(Importe(g.CuotaIva))});
        }
        if (g.PorRecargo != 0)
            filas.push_back({QStringLiteral("RECARGO ") + FormatearImporte(g.PorRecargo) + QLatin1Char('%'),
                             derecha(Importe(g.CuotaRecargo))});
    }
    // Added at the end because only now is it known whether there are any VAT rows to put it
    // above. One group without surcharge and a total make five rows: rule, base, VAT, rule, total.
    if (!filas.empty()) filas.insert(filas.begin(), {QString(), doble});
    if (Total != 0) {
        filas.push_back({QString(), doble});
        filas.push_back({TituloTotal, derecha(Importe(Total))});
    }
    return filas;
}

void ImprimirPedidoModelo7(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje) {
    // Leaves before the order is even started, so a PDF request has no effect here.
    if (Salida == report::Salida::PDF) return;
    Protegido([&] {
        const QString informe = EmpezarPedido(7, Ano, Codigo);
        if (informe.isEmpty()) return;
        TFilasPedido filas;
        FilasModelo7(filas, DatosPedido(), Ano, Codigo, 43, Valorado);
        // The 22 and 6 are the ones FilasModelo7 uses to place its page breaks; both places must
        // change together or the rows and the pages will not agree.
        EjecutarTrabajo(
            7, informe, filas, 22, 6, {},
            [&] {
                OcultarMarcos(7, true);
                Cabecera(7, Valorado, Salida);
            },
            [&] { PieF2(7, Valorado); }, Salida, Mail, Asunto, Mensaje);
    });
}

namespace {
// Models 14 and 19: works row in TEX2, page rule after each row.
void Trabajo14y19(int Modelo, int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                  const QString& Asunto, const QString& Mensaje) {
    // Both models share the flow: start the order, fill the work table, complete the last page,
    // run the report. They differ in rows per page, in how the rows are counted and in the totals
    // captions.
    const QString informe = EmpezarPedido(Modelo, Ano, Codigo);
    if (informe.isEmpty()) return;
    if (Modelo == 14) Op(21, QStringLiteral("MemoPie"));
    TDatosImpresionPedido& d = DatosPedido();
    // The row count is redone for model 19 with descriptions wrapped at 40. It must be set before
    // FilasModelo14y19 receives it; model 14 uses the count already in the order.
    if (Modelo == 19) d.LineasDocumento = RenglonesPedido(Ano, Codigo, 40);
    const int porPagina = Modelo == 14 ? 27 : 25, hueco = Modelo == 14 ? 9 : 8;
    TFilasPedido filas;
    TSaltoTrabajo salto(filas, porPagina, hueco);
    FilasModelo14y19(Modelo, filas, salto, d.LineasDocumento, Ano, Codigo, 43,
                     d.Obra != 0 ? QStringLiteral("OBRA: ") + d.NombreObra : QString(), Valorado,
                     [&](const db::TDataSet& l) {
                         // LeerLinea fills the current line of the shared order; the barcode is
                         // then added from the same record.
                         LeerLinea(l);
                         d.CodigoBarrasLinea = l.Texto(QStringLiteral("CODBAR"));
                     });
    // After the last row and before the run, so that the page breaks are complete when the report
    // reads the table.
    salto.Completar();
    EjecutarTrabajo(
        Modelo, informe, filas, porPagina, hueco, {QStringLiteral("Band2")}, [&] { Cabecera(Modelo, Valorado, Salida); },
        [&] {
            if (Valorado) {
                if (Modelo == 19)
                    PonerTitulosTotales(QStringLiteral("B. IMPONIBLE"), QStringLiteral("TOTAL"));
                else
                    PonerTitulosTotales();
                ValoresTotales();
            }
            // The band goes with the prices: shown with its totals on a priced order and hidden on
            // an unpriced one.
            Mostrar(QStringLiteral("Band2"), Valorado);
        },
        Salida, Mail, Asunto, Mensaje);
}

// Pads to ten characters on the left: "12,50" gets five spaces in front. Longer texts are kept
// whole and empty ones stay empty.
QString Derecha(const QString& v) { return v.isEmpty() ? v : v.rightJustified(10, QLatin1Char(' ')); }
}  // namespace

void ImprimirPedidoModelo14(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] { Trabajo14y19(14, Ano, Codigo, Valorado, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPedidoModelo19(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] { Trabajo14y19(19, Ano, Codigo, Valorado, Salida, Mail, Asunto, Mensaje); });
}

void pedido::FilasModelo15(TFilasPedido& filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado,
                           const std::vector<std::pair<QString, QString>>& Totales) {
    // Two passes over the lines. TrasFila needs the final number of rows from the first row on, so
    // the description rows are counted before any is written.
    int descripcion = 0;
    RecorrerLineas(
        Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) { descripcion += int(RenglonesModelo15(l).size()); },
        Fichero);
    d.LineasDocumento = descripcion;
    // The totals are rows of the same table and count for the page breaks: 40 description rows and
    // 5 totals make 45. LineasDocumento keeps the 40.
    const int total = descripcion + int(Totales.size());
    TSaltoTrabajo salto(filas, 33, 6);
    RecorrerLineas(Ano, Codigo, kCamposLinea + QStringLiteral(",REF_9_ART,UNIMED_9_ART"), [&](const db::TDataSet& l) {
        LeerLinea(l, d);
        const QStringList r = RenglonesModelo15(l);
        const QString ref = l.Texto(QStringLiteral("REF_9_ART"));
        for (int i = 0; i < r.size(); ++i) {
            // Here the code, unit, quantity and amounts go on the first row of the description,
            // while model 7 puts the figures on the last. The rows that follow carry text alone.
            const bool primera = i == 0;
            filas.Fila({{"TEX8", r[i]},
                        {"TEX1", primera ? (ref.isEmpty() ? Articulo(d) : ref) : QString()},
                        {"TEX6", primera ? l.Texto(QStringLiteral("UNIMED_9_ART")) : QString()},
                        {"TEX2", primera ? Numero(d.CantidadLinea) : QString()},
                        {"TEX3", primera && Valorado ? Importe(d.PrecioLinea) : QString()},
                        {"TEX4", primera && Valorado ? Importe(d.ImporteLinea) : QString()}});
            salto.TrasFila(total);
        }
    }, Fichero);
    // Titles go in the description column and amounts in the amount column. Each row passes
    // through TrasFila like the lines do, which keeps the count in step with the total.
    for (const auto& [titulo, importe] : Totales) {
        filas.Fila({{"TEX8", titulo}, {"TEX4", importe}});
        salto.TrasFila(total);
    }
    salto.Completar();
}

void ImprimirPedidoModelo15(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(15, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        // The totals rows: title and amount.
        std::vector<std::pair<QString, QString>> totales;
        // An unpriced order leaves the list empty, so the table holds nothing but the lines.
        if (Valorado)
            totales = TotalesModelo15({d.ImporteBruto, d.DtoArticulos, d.SumaNeta, d.PorDescuento,
                                       d.DtoCliente, d.ImporteNeto, d.TablaIva.data(), d.NumIvas});
        TFilasPedido filas;
        FilasModelo15(filas, d, Ano, Codigo, 43, Valorado, totales);
        EjecutarTrabajo(
            15, informe, filas, 33, 6, {}, [&] { Cabecera(15, Valorado, Salida); },
            [&] {
                // The final total is not among the rows of TotalesModelo15; it goes in this footer
                // label.
                if (Valorado) PonerSiHay(QStringLiteral("EtiTotal"), Importe(d.Total));
            },
            Salida, Mail, Asunto, Mensaje);
    });
}

// Counts rows by wrapping the descriptions just as they will be printed. The width has to be the
// one used to fill the rows, or the page breaks will be worked out from another number.
int pedido::RenglonesDocumento(int Fichero, int Ano, int Codigo, int Ancho) {
    int n = 0;
    RecorrerLineas(
        Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) { n += int(RenglonesLinea(l, Ancho).size()); }, Fichero);
    return n;
}

void pedido::FilasModelo7(TFilasPedido& filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado) {
    // Counted before the rows are written, with the same width of 40 used below, because TrasFila
    // takes the total with every row.
    d.LineasDocumento = RenglonesDocumento(Fichero, Ano, Codigo, 40);
    TSaltoTrabajo salto(filas, 22, 6);
    RecorrerLineas(
        Ano, Codigo, kCamposLinea,
        [&](const db::TDataSet& l) {
            LeerLinea(l, d);
            const QStringList r = RenglonesLinea(l, 40);
            for (int i = 0; i < r.size(); ++i) {
                // The article goes on the first row and the figures on the last, so a one-row
                // description has them together. Prices need both the last row and a priced
                // document.
                const bool ultima = i == r.size() - 1;
                FilaCifras(filas, i == 0 ? Articulo(d) : QString(), r[i], ultima, ultima && Valorado, d.CantidadLinea,
                           d.PrecioLinea, d.DescuentoLinea, d.ImporteLinea);
                salto.TrasFila(d.LineasDocumento);
            }
        },
        Fichero);
    salto.Completar();
}

// Fills the lines without page breaks; the caller pads the table itself. Returns whether the last
// line printed an amount, which the caller uses to decide where the payment terms go. Without
// lines it returns false.
bool pedido::FilasModelo17(TFilasPedido& filas, TCabeceraImpresa& d, int Ano, int Codigo, int Fichero, bool Valorado) {
    const bool memo = ParametrosActual().VentasConMemo;
    if (d.Obra != 0) {
        const QString obra = QStringLiteral("OBRA: ") + d.NombreObra;
        filas.Fila({{"TEX9", obra}});
        // Underlines the works name with as many signs as it has characters.
        filas.Fila({{"TEX9", QString(obra.size(), QLatin1Char('='))}});
    }
    bool ultimaConImporte = false;
    RecorrerLineas(
        Ano, Codigo, kCamposLinea,
        [&](const db::TDataSet& l) {
            LeerLinea(l, d);
            const QStringList r = memo ? RenglonesLinea(l, 48) : QStringList{d.TextoLinea};
            for (int i = 0; i < r.size(); ++i) {
                const bool ultima = i == r.size() - 1;
                filas.Fila({{"TEX3", i == 0 ? Derecha(Numero(d.CantidadLinea)) : QString()},
                            {"TEX9", r[i]},
                            {"TEX2", ultima && Valorado ? Derecha(Importe(d.PrecioLinea)) : QString()},
                            {"TEX1", ultima && Valorado ? Derecha(Importe(d.ImporteLinea)) : QString()}});
            }
            // Overwritten by each line, so the value that remains is that of the last one.
            ultimaConImporte = Valorado && d.ImporteLinea != 0;
        },
        Fichero);
    return ultimaConImporte;
}

void ImprimirPedidoModelo17(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(17, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        constexpr int kPagina = 38;
        TFilasPedido filas;
        const bool ultimaConImporte = FilasModelo17(filas, d, Ano, Codigo, 43, Valorado);
        if (Valorado) {
            const auto totales =
                TotalesModelo17(d.TablaIva.data(), d.NumIvas, d.Total, QStringLiteral("TOTAL PEDIDO"));
            const int cuenta = int(totales.size());
            // Blank rows push the totals to the foot of the page. With 20 rows and 5 totals, 38 -
            // 20 - 5 gives 13 blanks and the page ends at 38. With 33 rows it is exactly full and
            // the test skips the padding. With 36 the count is negative and the loop adds nothing,
            // so the totals follow directly.
            if ((filas.Filas() + cuenta) % kPagina != 0)
                for (int i = kPagina - filas.Filas() % kPagina - cuenta; i > 0; --i) filas.Blanca();
            for (const auto& [titulo, importe] : totales) filas.Fila({{"TEX6", titulo}, {"TEX1", importe}});
        }
        if (!d.FormaPago.isEmpty()) {
            const QString pago = QStringLiteral("F.PAGO: ") + d.FormaPago;
            // The terms share the last row if they are 20 characters or fewer and the last line
            // had an amount; otherwise they get a row of their own. An empty table has no row to
            // share, hence the last condition.
            if (d.FormaPago.size() > 20 || !ultimaConImporte || filas.Filas() == 0) {
                filas.Fila({{"TEX8", pago}});
            } else {
                db::TTablaMemoria& t = filas.Tabla();
                // The table is placed on the last record before Edit, since the change applies to
                // the current one, and Post stores it.
                t.Last();
                t.Edit();
                t.SetValor(QStringLiteral("TEX8"), pago);
                t.Post();
            }
        }
        // An order without lines, totals or payment terms still hands over a table with one row.
        if (filas.Filas() == 0) filas.Blanca();
        // The footer callback is empty because the totals and payment terms are already rows of
        // the table.
        EjecutarTrabajo(
            17, informe, filas, kPagina, 0, {}, [&] { Cabecera(17, Valorado, Salida); }, [] {}, Salida, Mail, Asunto,
            Mensaje);
    });
}

}  // namespace vkt
