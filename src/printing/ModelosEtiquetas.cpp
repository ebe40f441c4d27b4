/*
 * Prints delivery notes and invoices on the models whose sheets are filled label by label, as in
 * "EtiDES1", "EtiDES2". Imprimir puts the document key into a TDocumento, takes the label roles of
 * the model from Modelo() and hands both to one of three runs: page by page for most models,
 * copied page components for model 8, a work table for model 7. The runs open the model file
 * first, then load the document, write the header, the lines and last the footer. They share the
 * state record of the invoice or delivery note print unit, whose line fields are overwritten line
 * by line.
 */
#include "printing/ModelosEtiquetas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/Modelo5.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using pedido::Fecha;
using pedido::Importe;
using pedido::Logo;
using pedido::Mostrar;
using pedido::Numero;
using pedido::Op;
using pedido::RutaLogo;
using pedido::Tasa;
using pedido::Texto;

namespace {

// ---------------------------------------------------------------------------
// The document being printed, over the two print units

struct TDocumento {
    // Selects the print unit, the line file and most captions. It must be set before Cargar, which
    // picks the state from it.
    bool Factura = false;
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
    // On delivery notes false leaves out prices, discounts, totals and the footer. Imprimir forces
    // it to true for invoices, so the code that follows may test it without looking at Factura.
    bool Valorado = true;  // invoices always
    // Common part of the unit's state, not owned. It is null until Cargar has run, so headers,
    // footers and line reading must come after it; OcultarGraficos does not use it and may run
    // earlier.
    TEstadoImpresionComun* e = nullptr;
    // File number of the document's lines. The query in AbrirLineas and the record read in
    // DescripcionExtendida both take it, so that they look at the same lines.
    int Lineas() const { return Factura ? 20 : 18; }
    // F() is for invoices and A() for delivery notes. After Cargar the one that matches Factura is
    // the same record e points to, seen with its own extra fields.
    ProcesosFactura::TEstadoFactura& F() const { return ProcesosFactura::Estado(); }
    ProcesosAlbaran::TEstadoAlbaran& A() const { return ProcesosAlbaran::Estado(); }
    void LimpiarLinea() const {
        if (Factura)
            ProcesosFactura::LimpiarDatosLinea();
        else
            ProcesosAlbaran::LimpiarDatosLinea();
    }
    // Resets the unit's state and loads the document.
    void Cargar() {
        // The state lives in the print unit and outlasts this object, so header and line data are
        // cleared before the new document is read.
        if (Factura) {
            e = &ProcesosFactura::Estado();
            ProcesosFactura::LimpiarDatosCabecera();
            ProcesosFactura::LimpiarDatosLinea();
            ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        } else {
            e = &ProcesosAlbaran::Estado();
            ProcesosAlbaran::LimpiarDatosCabecera();
            ProcesosAlbaran::LimpiarDatosLinea();
            ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo);
        }
    }
    // Year, series and number with slashes: 2024, "A" and 15 give "2024/A/15".
    QString Numero() const { return QStringLiteral("%1/%2/%3").arg(Ano).arg(Serie).arg(Codigo); }
};

// Writes a label only when there is something to write. An empty value leaves the label as it is,
// whereas a direct Texto call would overwrite it with blank.
void Poner(const QString& n, const QString& v) {
    if (!v.isEmpty()) Texto(n, v);
}
// Zero gives an empty string, which Poner then skips, so no "0 €" appears. Negative amounts are
// written.
QString Euros(double x) { return x == 0 ? QString() : Importe(x) + QStringLiteral(" €"); }
// Builds the name of a numbered label: "EtiDES" and 3 give "EtiDES3". The names must match those
// in the model file, counted from 1.
QString Fila(const char* Base, int n) { return QString::fromLatin1(Base) + QString::number(n); }
// A postcode held as a number has lost its leading zero, so it goes through NumeroConCeros with
// width 5. Code 0 counts as none and leaves the town alone, without separator.
QString Postal(int Postal, const QString& Poblacion, const QString& Separador) {
    return Postal != 0 ? NumeroConCeros(Postal, 5) + Separador + Poblacion : Poblacion;
}
// Unlike Postal, writes the code without padding and with two spaces: 8001 gives "8001  " and the
// town.
QString PostalLlano(int Postal, const QString& Poblacion) {
    return Postal != 0 ? QString::number(Postal) + QStringLiteral("  ") + Poblacion : Poblacion;
}
// Shows or hides several drawing elements at once. This overload hides the pedido::Mostrar brought
// in above for unqualified calls in this namespace, which is why single elements are switched with
// the qualified name.
void Mostrar(std::initializer_list<const char*> Nombres, bool Visible) {
    for (const char* n : Nombres) pedido::Mostrar(QString::fromLatin1(n), Visible);
}
// A picture of the program folder's logos, written from the built-in copy
// when the folder has none.
QString LogoFijo(const char* Nombre) {
    // Two forms of the path are in use: file operations need the one os::RutaReal gives, while the
    // caller gets back the program's own form with backslashes.
    const QString ruta = AplicacionObligatoria().DiscoPrograma + QStringLiteral("\\VKT\\VKTGES\\LOGOS\\") +
                         QString::fromLatin1(Nombre);
    const QString real = os::RutaReal(ruta);
    // A logo already in the folder is kept, so one replaced by the user survives.
    if (!QFileInfo::exists(real)) {
        QDir().mkpath(QFileInfo(real).absolutePath());
        // Whole or not at all: a half-copied logo would never be written again.
        os::CopiarFichero(QStringLiteral(":/modelos/") + QString::fromLatin1(Nombre), real);
        // Files held in Qt resources are read-only and a copy can inherit that. Owner write
        // permission lets the logo be replaced later.
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return ruta;
}

// ---------------------------------------------------------------------------
// The models

// Label roles of a row; nullptr: the model has no such column.
struct TModelo {
    // Number the user knows the model by, which the switches below test. It is not the file
    // number: models 3 and 4 both load file 5 and differ in the report taken from it.
    int Numero = 0;
    int Fichero = 0;        // model file loaded
    // Name of the report inside the file. Model 4 has one for invoices and another for delivery
    // notes.
    QString Informe;
    // TPaginas changes page by this figure and the runs divide by it for the page total, so it
    // must equal the numbered label rows drawn on the sheet. Model 7 does not page by it.
    int Filas = 0;          // rows per page
    // This and the next five hold the name stems that Fila completes with the row number.
    // Descripcion is used without a null test, so a model must have one; Cantidad must also be set
    // where CantidadPrimera is true.
    const char* Codigo;
    const char* Descripcion;
    const char* Cantidad;
    const char* Precio;
    const char* Dto;
    const char* Total;
    // Not enough on its own: the extended text is printed when the parameter VentasConMemo is on
    // as well.
    bool Memo = true;              // may print the extended description
    // Matters for descriptions of several rows, where the other figures go on the last one.
    bool CantidadPrimera = false;  // quantity on the line's first row
    bool ImportesPrimera = false;  // with the extended description, figures on its first row
};

// The values are given by position in the field order of TModelo, so a field added in the middle
// shifts every row here. Trailing values left out keep their defaults, as in model 13, which has
// Memo true and both flags false.
TModelo Modelo(int n, bool Factura) {
    switch (n) {
    case 2: return {2, 2, "Modelo2", 25, nullptr, "EtiDES", "EtiCAN", "EtiPRE", "EtiDTO", "EtiTOT", true, true};
    case 3:
        return {3, 5, "Modelo3", 24, nullptr, "EtiConcepto", "EtiCantidad", "EtiPrecio", "EtiDto", "EtiImporte",
                false};
    case 4:
        // The delivery note report has 7 rows and no discount or total column, so a valued note
        // shows just its unit price.
        if (Factura)
            return {4, 5, "FacturaModelo4", 23, nullptr, "EtiConcepto", "EtiCantidad", "EtiPrecio", nullptr,
                    "EtiImporte", false};
        return {4, 5, "AlbaranModelo4", 7, nullptr, "EtiProducto", "EtiCantidad", "EtiPrecio", nullptr, nullptr,
                false};
    case 9:
        return {9, 9, "Modelo9", 24, "EtiCodigo", "EtiDescripcion", "EtiUnidades", "EtiPrecio", "EtiDto",
                "EtiTotal", true, false, true};
    case 11: return {11, 11, "Modelo11", 20, nullptr, "EtiConcepto", "EtiCantidad", nullptr, nullptr, "EtiImporte",
                     true, true};
    case 13: return {13, 13, "Modelo13", 30, "EtiCOD", "EtiDES", "EtiKIL", "EtiPRE", "EtiDTO", "EtiIMP"};
    // Models 6, 7, 8 and 10 come here. Model 8 alone puts the figures on the first row of an
    // extended description. The 28 rows do not govern model 7, which pages its work table by 22.
    default:
        return {n, n, QStringLiteral("Modelo%1").arg(n), 28, "EtiCodigo", "EtiDescripcion", "EtiUnidades",
                "EtiPrecio", "EtiDto", "EtiTotal", true, false, n == 8};
    }
}

// ---------------------------------------------------------------------------
// Graphics

void OcultarGraficos(const TDocumento& d, const TModelo& m) {
    // Runs after a page is opened or selected and before its header. What is hidden here comes
    // back in the footer, which is written on the last page, so earlier pages show no empty totals
    // frame. Models 3 and 13 need nothing here.
    switch (m.Numero) {
    case 2:
        // An invoice keeps the drawing of the model file. A delivery note loses the payment frame,
        // and its price column lines and titles follow Valorado.
        if (!d.Factura) {
            Mostrar({"Cuadro1"}, false);
            Texto(QStringLiteral("TxtFormaPago"), QString());
            Mostrar({"VLine1", "VLine5", "VLine6"}, d.Valorado);
            Texto(QStringLiteral("TxtPrecio"), d.Valorado ? QStringLiteral("Precio") : QString());
            Texto(QStringLiteral("TxtImporte"), d.Valorado ? QStringLiteral("Importe") : QString());
        }
        return;
    case 4:
        // Pie4 shows the line again when the invoice has a discount.
        if (d.Factura) Mostrar({"HLineaDto"}, false);
        return;
    case 11:
        // Pie11 brings the footer frame back, and the withholding frame too if the invoice has
        // one.
        Mostrar({"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie", "CuadroRetencion", "HLinea1Retencion",
                 "VLinea1Retencion"},
                false);
        return;
    case 7:
        // Model 7 names its footer lines VLine10 to VLine14 where the rest of the family has
        // VLine1 to VLine5. MostrarGraficos makes the same distinction, and the two lists must
        // stay in step.
        Mostrar({"VLine10", "VLine11", "VLine12", "VLine13", "VLine14", "HLine2", "Cuadro1", "Cuadro2"}, false);
        return;
    case 6: case 8: case 9: case 10:
        Mostrar({"VLine1", "VLine2", "VLine3", "VLine4", "VLine5", "HLine2", "Cuadro1", "Cuadro2"}, false);
        return;
    default: return;
    }
}

// Undoes OcultarGraficos for models 6 to 10 and writes the footer captions. It is reached through
// PieFamilia, so on a delivery note without prices the frame stays hidden.
void MostrarGraficos(const TDocumento& d, const TModelo& m) {
    if (m.Numero == 7)
        Mostrar({"VLine10", "VLine11", "VLine12", "VLine13", "VLine14", "HLine2", "Cuadro1"}, true);
    else
        Mostrar({"VLine1", "VLine2", "VLine3", "VLine4", "VLine5", "HLine2", "Cuadro1"}, true);
    Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUMA"));
    Texto(QStringLiteral("EtiTxtDescuentos"), QStringLiteral("DESCUENTOS"));
    Texto(QStringLiteral("EtiTxtBaseImponible"),
          m.Numero == 10 ? QStringLiteral("B. IMPONIBLE") : QStringLiteral("BASE IMPONIBLE"));
    Texto(QStringLiteral("EtiTxtIva"), QStringLiteral("I.V.A."));
    Texto(QStringLiteral("EtiTxtRecargo"), QStringLiteral("RECARGO"));
    Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
    Mostrar({"Cuadro2"}, true);
    Texto(QStringLiteral("EtiTxtFormaPago"), QStringLiteral("Forma de Pago :"));
    // Delivery notes have no due dates, so the caption is left off.
    if (d.Factura) Texto(QStringLiteral("EtiTxtVencimientos"), QStringLiteral("Vencimientos :"));
}

// ---------------------------------------------------------------------------
// Headers

void Empresa(const TEstadoImpresionComun& e, int Cuantas) {
    // Cuantas may be 1 to 6, the size of this array. The tax number comes last so that a count of
    // 5 drops just that.
    const QString v[] = {e.NombreEmpresa,    e.DireccionEmpresa, e.Pos_PobEmpresa,
                         e.ProvinciaEmpresa, e.TelefonoEmpresa,  e.NifEmpresa};
    for (int i = 0; i < Cuantas; ++i) Texto(Fila("EtiEmpresa", i + 1), v[i]);
}

void TitulosPrecio(const TDocumento& d) {
    // Without prices the column titles are not written at all, and they stay as the model file has
    // them.
    if (!d.Valorado) return;
    Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
    Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("%Dto."));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
}

// The header of models 6 to 10.
void CabeceraFamilia(const TDocumento& d, const TModelo& m) {
    const TEstadoImpresionComun& e = *d.e;
    const int n = m.Numero;
    if (n != 9) Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
    // Model 6 takes five rows because its registry line below already carries the company's tax
    // number. Models 8 and 9 write no company rows.
    if (n == 6 || n == 7 || n == 10) Empresa(e, n == 6 ? 5 : 6);
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(e.CodCliente));
    Texto(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), Postal(e.PostalCliente, e.PoblacionCliente, QStringLiteral(" ")));
    Texto(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
    // The telephone is prefixed only when there is one; otherwise the empty string makes Poner
    // skip the label instead of printing a bare "Tfno.: ".
    if (n == 6) Poner(QStringLiteral("EtiCliente5"), e.TelefonoCliente.isEmpty() ? QString() : QStringLiteral("Tfno.: ") + e.TelefonoCliente);
    Poner(QStringLiteral("EtiNif"), e.NifCliente);
    Texto(QStringLiteral("EtiTxtDocumento"), d.Factura ? QStringLiteral("Nº FACTURA:") : QStringLiteral("Nº ALBARAN.:"));
    // Series and number without the year, "A/15", unlike TDocumento::Numero.
    Texto(QStringLiteral("EtiNumero"), QStringLiteral("%1/%2").arg(d.Serie).arg(d.Codigo));
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    // Relies on NumeroPagina being raised before the header of a new page is written. Model 7
    // shows no sheet number.
    if (n != 7) Texto(QStringLiteral("EtiHoja"), QString::number(e.NumeroPagina));
    if (n == 6) {
        if (e.CodRepresentante != 0) Texto(QStringLiteral("EtiVendedor"), QString::number(e.CodRepresentante));
        Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa + QStringLiteral(" - NIF: ") + e.NifEmpresa);
    } else if (n != 9) {
        Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
    }
    TitulosPrecio(d);
    if (n == 6) {
        if (!d.Factura) Texto(QStringLiteral("EtiTxtFondo2"), QStringLiteral("ALBARÁN"));
        Texto(QStringLiteral("EtiTxtFecha"), QStringLiteral("FECHA.:"));
        Texto(QStringLiteral("EtiTxtNif"), QStringLiteral("N.I.F.:"));
        Texto(QStringLiteral("EtiTxtHoja"), QStringLiteral("HOJA.:"));
        Texto(QStringLiteral("EtiTxtVendedor"), QStringLiteral("VENDEDOR:"));
    }
}

void Cabecera2(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Texto(QStringLiteral("EtiDocumento"), d.Factura ? QStringLiteral("Nº Factura:") : QStringLiteral("Nº Albarán:"));
    Texto(QStringLiteral("EtiNFactura"), d.Numero());
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    Texto(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), PostalLlano(e.PostalCliente, e.PoblacionCliente));
    Texto(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
    Texto(QStringLiteral("EtiNif"), QStringLiteral("N.I.F.: ") + e.NifCliente);
    Texto(QStringLiteral("EtiEntregado"), e.TextoEntregado);
    Texto(QStringLiteral("EtiRemitido"), e.TextoRemitido);
    if (d.Factura) {
        Texto(QStringLiteral("EtiPago"), e.FPagoDescripcion);
        if (d.F().VerCCC) Texto(QStringLiteral("EtiCCCCliente"), d.F().IBANCliente);
    }
    // The parameter and the flag loaded with the document must both allow the header before the
    // logo file is used.
    const bool cabecera = ParametrosActual().ImprimirCabecera && e.ImprimirCabecera;
    Logo(QStringLiteral("Logo"), cabecera ? RutaLogo(QStringLiteral("_LOGO_1.JPG")) : QStringLiteral("jpg"));
    // TotalPaginas must already be set: the run computes it before the first header, giving for
    // example "Hoja: 1/3".
    Texto(QStringLiteral("Etihoja"), QStringLiteral("Hoja: %1/%2").arg(e.NumeroPagina).arg(e.TotalPaginas));
}

void MarcoModelo3(const TDocumento& d) {
    // One flag drives the whole frame both ways: it shows or hides the lines and writes or blanks
    // the titles. A valued delivery note thus gets back what one without prices had removed.
    const bool v = d.Valorado;
    Mostrar({"Cuadro1", "Cuadro2", "Cuadro3", "HLinea1", "VLine2", "VLine3"}, v);
    // Covers VLine5 to VLine15; VLine2 and VLine3 are in the list above.
    for (int i = 5; i <= 15; ++i) pedido::Mostrar(Fila("VLine", i), v);
    const std::pair<const char*, const char*> titulos[] = {
        {"TxtPrecio", "Precio"},         {"TxtImporte", "IMPORTE"},     {"TxtSuma", "Suma"},
        {"TxtDtoCliente", "Dto.Cliente"}, {"TxtBaseImponible", "B. Imponible"}, {"TxtPorcIva", "%Iva"},
        {"TxtCuotaIva", "Cuota Iva"},    {"TxtPorcRec", "%Rec."},        {"TxtCuotaRec", "Cuota Rec."},
        {"TxtTotal", "TOTAL"},           {"TxtFormaPago", "Forma de pago:"}};
    for (const auto& [n, t] : titulos) Texto(QString::fromLatin1(n), v ? QString::fromUtf8(t) : QString());
}

void Cabecera3(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Texto(QStringLiteral("EtiTxtNumero"), d.Factura ? QStringLiteral("Factura número:") : QStringLiteral("Albarán número:"));
    Texto(QStringLiteral("EtiTxtFecha"), d.Factura ? QStringLiteral("Fecha Factura:") : QStringLiteral("Fecha Albarán:"));
    Texto(QStringLiteral("EtiNumero"), d.Numero());
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    // Not the order Empresa() uses: on this sheet the tax number is the second row and the address
    // the third.
    const QString v[] = {e.NombreEmpresa,  e.NifEmpresa,       e.DireccionEmpresa,
                         e.Pos_PobEmpresa, e.ProvinciaEmpresa, e.TelefonoEmpresa};
    for (int i = 0; i < 6; ++i) Texto(Fila("EtiEmpresa", i + 1), v[i]);
    Texto(QStringLiteral("EtiCliente"), QString::number(e.CodCliente));
    Texto(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), PostalLlano(e.PostalCliente, e.PoblacionCliente));
    Texto(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
    Texto(QStringLiteral("EtiCliente5"), QStringLiteral("CIF: ") + e.NifCliente);
    // The logo belongs to the model, not to the company, so it comes from LogoFijo and is
    // installed on first use.
    Logo(QStringLiteral("Logo"), LogoFijo("LOGOVER3.JPG"));
    // Repeated with each page's header. Invoices leave the frame as the model file draws it.
    if (!d.Factura) MarcoModelo3(d);
}

void Cabecera4(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Texto(d.Factura ? QStringLiteral("EtiFactura") : QStringLiteral("EtiAlbaran"), d.Numero());
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    // The delivery note is another report whose labels share names but not contents: EtiEmpresa1
    // is the address here and the company name on the invoice. The early return keeps the two
    // apart.
    if (!d.Factura) {
        Texto(QStringLiteral("EtiEmpresa1"), e.DireccionEmpresa);
        Texto(QStringLiteral("EtiEmpresa2"), QStringLiteral("Teléfono ") + e.TelefonoEmpresa);
        Texto(QStringLiteral("EtiEmpresa3"), e.Pos_PobEmpresa + QStringLiteral("(") + e.ProvinciaEmpresa + QStringLiteral(")"));
        Texto(QStringLiteral("EtiCliente"), e.NombreCliente);
        Texto(QStringLiteral("EtiDireccion"), e.PoblacionCliente);
        Texto(QStringLiteral("EtiObra"), e.DesObraCliente);
        Logo(QStringLiteral("Logo"), LogoFijo("LOGOVER4.JPG"));
        return;
    }
    Texto(QStringLiteral("EtiEmpresa1"), e.NombreEmpresa);
    Texto(QStringLiteral("EtiEmpresa2"), e.DireccionEmpresa);
    Texto(QStringLiteral("EtiEmpresa3"), e.Pos_PobEmpresa);
    Texto(QStringLiteral("EtiCliente"), QString::number(e.CodCliente));
    // The customer block appears twice on the sheet: b = 1 fills EtiCliente11 to EtiCliente14 and
    // b = 2 fills EtiCliente21 to EtiCliente24. The tax number goes to the second block alone, as
    // EtiCliente25.
    for (int b : {1, 2}) {
        Texto(Fila("EtiCliente", b * 10 + 1), e.NombreCliente);
        Texto(Fila("EtiCliente", b * 10 + 2), e.DireccionCliente);
        Texto(Fila("EtiCliente", b * 10 + 3), PostalLlano(e.PostalCliente, e.PoblacionCliente));
        Texto(Fila("EtiCliente", b * 10 + 4), QStringLiteral("(") + e.ProvinciaCliente + QStringLiteral(")"));
    }
    Texto(QStringLiteral("EtiCliente25"), QStringLiteral("NIF: ") + e.NifCliente);
    Texto(QStringLiteral("EtiObra"), QString::number(e.ObraCliente) + QLatin1Char(' ') + e.DesObraCliente);
}

void Cabecera11(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Texto(QStringLiteral("EtiTxtDocumento"), d.Factura ? QStringLiteral("FACTURA Nº") : QStringLiteral("ALBARAN Nº"));
    Texto(QStringLiteral("EtiNumDocumento"), QStringLiteral("CMD-") + d.Numero());
    Texto(QStringLiteral("EtiNombre"), e.NombreCliente);
    Texto(QStringLiteral("EtiDomicilio"), e.DireccionCliente);
    Texto(QStringLiteral("EtiPoblacion"), Postal(e.PostalCliente, e.PoblacionCliente, QStringLiteral(" ")));
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    Texto(QStringLiteral("EtiCif"), e.NifCliente);
    if (d.Valorado) Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
    Texto(QStringLiteral("EtiDatosEmpresa"), e.DireccionEmpresa + QStringLiteral(" * ") + e.Pos_PobEmpresa +
                                                 QStringLiteral("(") + e.ProvinciaEmpresa + QStringLiteral(")") +
                                                 QStringLiteral(" * Telfs. ") + e.TelefonoEmpresa +
                                                 QStringLiteral(" * Fax ") + e.FaxEmpresa +
                                                 QStringLiteral(" * e-mail: ") + e.MailEmpresa);
    // Asked whenever this header is written, so once per sheet. The answer chooses between two
    // logo files and, on invoices, decides whether the registry text is printed.
    const bool logo = ui::Avisos().Confirmar(QStringLiteral("¿Desea imprimir la hoja con logo?"), QString(), true);
    Logo(QStringLiteral("Logo"), RutaLogo(logo ? QStringLiteral("_LOGO_1.JPG") : QStringLiteral("_LOGO_999.JPG")));
    if (d.Factura && logo) Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
}

void Cabecera13(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    if (d.Factura) {
        // Reads the invoice's own record for the delivery note it refers to. The fields are valid
        // only after a successful read, so the test order matters; year 0 means no delivery note,
        // and the label is left alone.
        if (LeerRegistro3(19, d.Ano, d.Serie, d.Codigo) && cabecera::Entero(19, "ANOALB") != 0)
            Texto(QStringLiteral("EtiAlbaran"), QStringLiteral("%1/%2/%3")
                                                    .arg(cabecera::Entero(19, "ANOALB"))
                                                    .arg(cabecera::Texto(19, "SERALB"))
                                                    .arg(cabecera::Entero(19, "ALB")));
        Texto(QStringLiteral("EtiFactura"), d.Numero());
    } else {
        Texto(QStringLiteral("EtiAlbaran"), d.Numero());
    }
    Texto(QStringLiteral("EtiFecha"), Fecha(e.FechaDocumento));
    Texto(QStringLiteral("EtiCliente"), QString::number(e.CodCliente));
    Texto(QStringLiteral("EtiNomCliente"), e.NombreCliente);
    Texto(QStringLiteral("EtiDirCliente"), e.DireccionCliente);
    Texto(QStringLiteral("EtiPobCliente"), Postal(e.PostalCliente, e.PoblacionCliente, QStringLiteral(" ")));
    Texto(QStringLiteral("EtiProCliente"), e.ProvinciaCliente);
    Texto(QStringLiteral("EtiNifCliente"), QStringLiteral("NIF: ") + e.NifCliente);
}

void EscribirCabecera(const TDocumento& d, const TModelo& m) {
    // Models 6 to 10 take the default branch. A new model with labels of its own needs a case
    // here, in EscribirPie and in Modelo().
    switch (m.Numero) {
    case 2: Cabecera2(d); return;
    case 3: Cabecera3(d); return;
    case 4: Cabecera4(d); return;
    case 11: Cabecera11(d); return;
    case 13: Cabecera13(d); return;
    default: CabeceraFamilia(d, m); return;
    }
}

// ---------------------------------------------------------------------------
// Footers

// The payment method and, on invoices, the IBAN of the receipts.
QString FormaPago(const TDocumento& d, const TModelo& m) {
    const TEstadoImpresionComun& e = *d.e;
    // On delivery notes model 6 adds the customer's account to the description; the other models
    // print the description alone.
    if (!d.Factura) return m.Numero == 6 ? e.FPagoDescripcion + QStringLiteral(" - C.C.C.: ") + d.A().CCCCliente
                                         : e.FPagoDescripcion;
    // Model 7 prints no IBAN, whatever the collection type.
    if (m.Numero == 7) return e.FPagoDescripcion;
    const ProcesosFactura::TEstadoFactura& f = d.F();
    // Type 1 takes the customer's IBAN and type 2 the bank's. Any other type, or an IBAN left
    // empty, gives the description without the " - IBAN: " part.
    const QString iban = f.TipoCobro == 1 ? f.IBANCliente : f.TipoCobro == 2 ? f.IBANBanco : QString();
    return iban.isEmpty() ? e.FPagoDescripcion : e.FPagoDescripcion + QStringLiteral(" - IBAN: ") + iban;
}

QString Vencimientos(const TDocumento& d) {
    const ProcesosFactura::TEstadoFactura& f = d.F();
    QStringList l;
    // Due dates are stored from index 1. The count is capped at NVtosMaximo so a larger NVtos
    // cannot read beyond the arrays. The entries form one string, numbered "1. ", "2. " and so on.
    for (int k = 1; k <= std::min(f.NVtos, ProcesosFactura::NVtosMaximo); ++k)
        l << QStringLiteral("%1. %2  %3").arg(k).arg(Fecha(f.FechaVto[size_t(k)])).arg(ImporteTexto(true, f.ImpVto[size_t(k)]));
    return l.join(QLatin1Char(' '));
}

// Models 6 to 10.
void PieFamilia(const TDocumento& d, const TModelo& m) {
    const TEstadoImpresionComun& e = *d.e;
    // The frame hidden on every page is shown here, before the amounts, because this is the last
    // page.
    MostrarGraficos(d, m);
    Poner(QStringLiteral("EtiSuma"), Importe(e.Suma));
    if (e.ImpDescuento != 0) {
        Poner(QStringLiteral("EtiPorcDto"), Tasa(e.PorDescuento));
        Poner(QStringLiteral("EtiDescuento"), Importe(e.ImpDescuento));
    }
    // One group in the labels ending in 2; more from 1, every group the
    // document holds.
    int grupos = 0;
    // Counts by base rather than by NumIvas, since used groups need not be consecutive in the
    // table. The count decides which labels the next loop fills.
    for (int i = 1; i <= MaxFilasIVA; ++i)
        if (e.TablaIva[size_t(i)].Base != 0) ++grupos;
    for (int i = 1; i <= MaxFilasIVA; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        // Empty groups are skipped, except that a document with no base at all still uses group 1.
        if (g.Base == 0 && !(grupos == 0 && i == 1)) continue;
        // With one group, say the third, i = 1 and 2 are skipped and i = 3 goes to EtiBase2. With
        // groups 1 and 3, the labels end in 1 and 3: the group's index is used, not a running
        // count.
        const QString k = QString::number(grupos <= 1 ? 2 : i);
        Poner(QStringLiteral("EtiBase") + k, Importe(g.Base));
        Poner(QStringLiteral("EtiPorcIva") + k, Tasa(g.PorIva));
        Poner(QStringLiteral("EtiCuotaIva") + k, Importe(g.CuoIva));
        Poner(QStringLiteral("EtiPorcRecargo") + k, Tasa(g.PorRec));
        Poner(QStringLiteral("EtiCuotaRecargo") + k, Importe(g.CuoRec));
        // With a single group nothing is left to write, and going on could fill the same labels
        // again.
        if (grupos <= 1) break;
    }
    Poner(QStringLiteral("EtiImporte"), Importe(e.Total));
    if (!e.FPagoDescripcion.isEmpty()) Texto(QStringLiteral("EtiFormaPago"), FormaPago(d, m));
    if (d.Factura) Texto(QStringLiteral("EtiVencimientos"), Vencimientos(d));
}

void Pie2(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    // Last label row used. Rows are packed without gaps: with a discount and one VAT group without
    // surcharge they are SUMA 1, discount 2, net 3, VAT 4, TOTAL 5 and pesetas 6.
    int k = 0;
    // Every row the document needs is written, a zero amount too: the model
    // has room for the discount, four groups with surcharge, the withholding
    // and the totals.
    auto fila = [&](const QString& t, double v) {
        ++k;
        Texto(Fila("EtiTituloTotal", k), t);
        Texto(Fila("EtiTotales", k), ImporteTexto(true, v) + QStringLiteral(" €"));
    };
    if (e.ImpDescuento != 0) {
        fila(QStringLiteral("SUMA:"), e.Suma);
        fila(QString::number(e.PorDescuento).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("% Dto S/ ") +
                 ImporteTexto(true, e.Suma) + QLatin1Char(':'),
             e.ImpDescuento);
    }
    fila(QStringLiteral("IMPORTE NETO:"), e.BaseImponibleTotal);
    // Groups are stored from index 1. The surcharge gets a row of its own just below its VAT, and
    // only if it is not zero.
    for (int i = 1; i <= e.NumIvas; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        fila(FormatearImporte(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + ImporteTexto(true, g.Base) + QLatin1Char(':'),
             g.CuoIva);
        if (g.CuoRec != 0)
            fila(FormatearImporte(g.PorRec) + QStringLiteral(" % Rec.Eq. S/ ") + ImporteTexto(true, g.Base) + QLatin1Char(':'),
                 g.CuoRec);
    }
    // Needs both the flag and an amount. F() is reached only after Factura is known to be true.
    if (d.Factura && d.F().SiRetencion && d.F().CuotaRetencion != 0) {
        const ProcesosFactura::TEstadoFactura& f = d.F();
        fila(FormatearImporte(f.PorRetencion) + QStringLiteral("% Retención S/ ") + ImporteTexto(true, f.BaseRetencion) +
                 QLatin1Char(':'),
             f.CuotaRetencion);
    }
    fila(QStringLiteral("TOTAL:"), e.Total);
    // Numbered by hand because fila would append the euro sign. The amount uses the fixed rate of
    // 166.386 pesetas per euro and is rounded to whole pesetas: 100 € are 16638.6, printed as
    // 16639.
    ++k;
    Texto(Fila("EtiTituloTotal", k), QStringLiteral("TOTAL Ptas.:"));
    Texto(Fila("EtiTotales", k), FormatearImporte(Redondear(0, e.Total * 166.386)) + QStringLiteral(" Ptas."));
    if (!d.Factura) return;
    const ProcesosFactura::TEstadoFactura& f = d.F();
    Texto(QStringLiteral("EtiVencimiento"), QStringLiteral("Vencimiento:"));
    // The sheet has labels for nine due dates. One with amount zero is skipped but keeps its
    // number, so with the second at zero the list reads 1, 3.
    for (int i = 1; i <= std::min(f.NVtos, 9); ++i)
        if (f.ImpVto[size_t(i)] != 0)
            Texto(Fila("EtiVto", i), QStringLiteral("%1.- ").arg(i) + ImporteTexto(true, f.ImpVto[size_t(i)]) +
                                         QStringLiteral(" €   ") + Fecha(f.FechaVto[size_t(i)]));
}

void Pie3(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Texto(QStringLiteral("EtiSuma"), ImporteTexto(true, e.Suma));
    // Without a discount both labels stay untouched, so no zero percentage is shown.
    if (e.ImpDescuento != 0) {
        Texto(QStringLiteral("EtiDtoCliente"),
              QString::number(e.PorDescuento).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%'));
        Texto(QStringLiteral("EtiImporteDto"), ImporteTexto(true, e.ImpDescuento));
    }
    // The groups the document holds: none writes no group row.
    for (int i = 1; i <= e.NumIvas; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        // A single group goes to the middle row, ending in 2; several fill the rows from 1.
        const QString k = QString::number(e.NumIvas == 1 ? 2 : i);
        Texto(QStringLiteral("EtiBaseImponible") + k, ImporteTexto(true, g.Base));
        Texto(QStringLiteral("EtiPorcIva") + k, FormatearImporte(g.PorIva));
        Texto(QStringLiteral("EtiCuotaIva") + k, ImporteTexto(true, g.CuoIva));
        // Rate and amount of the surcharge go together: without an amount neither is written.
        if (g.CuoRec != 0) {
            Texto(QStringLiteral("EtiPorcRec") + k, FormatearImporte(g.PorRec));
            Texto(QStringLiteral("EtiCuotaRec") + k, ImporteTexto(true, g.CuoRec));
        }
    }
    Texto(QStringLiteral("EtiTotal"), ImporteTexto(true, e.Total));
    Texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
    if (d.Factura) Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
}

void Pie4(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    // Every group the invoice holds: the model has a row for each.
    const int grupos = std::max(e.NumIvas, e.NumIvas == 1 ? 1 : 2);
    // The row count is NumIvas, except that 0 gives two rows, taken from the table as it stands.
    // So 0 gives 2, 1 gives 1, 2 gives 2 and 3 gives 3.
    for (int i = 1; i <= grupos; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        const QString k = QString::number(i);
        Texto(QStringLiteral("EtiBaseImponible") + k, ImporteTexto(true, g.Base));
        Texto(QStringLiteral("EtiPorcIva") + k, FormatearImporte(g.PorIva));
        Texto(QStringLiteral("EtiCuotaIva") + k, ImporteTexto(true, g.CuoIva));
    }
    if (e.ImpDescuento != 0) {
        Texto(QStringLiteral("EtiCabeceraDto"), QStringLiteral("% DESCUENTO"));
        Texto(QStringLiteral("EtiPorDto"), FormatearImporte(e.PorDescuento) + QStringLiteral(" %"));
        Texto(QStringLiteral("EtiImporteDto"), ImporteTexto(true, e.ImpDescuento));
        // OcultarGraficos hid this line when the page was opened.
        Mostrar({"HLineaDto"}, true);
    }
    Texto(QStringLiteral("EtiTotalFactura"), ImporteTexto(true, e.Total));
    Texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
    // Due dates 1 to 6, those with an amount.
    const ProcesosFactura::TEstadoFactura& f = d.F();
    // Goes over the six labels without looking at NVtos, so it relies on unused entries having
    // amount 0. A skipped entry leaves its row blank and the others do not move up.
    for (int i = 1; i <= 6; ++i) {
        if (f.ImpVto[size_t(i)] == 0) continue;
        Texto(Fila("EtiImpVto", i), ImporteTexto(true, f.ImpVto[size_t(i)]));
        Texto(Fila("EtiFecVto", i), Fecha(f.FechaVto[size_t(i)]));
    }
}

void Pie11(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    // The line widths of the frame are those of the model file.
    Mostrar({"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie"}, true);
    Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUBTOTAL:"));
    // Tested first because it changes what EtiTotal means: with withholding it shows the base it
    // is applied to, and the document total moves to EtiRetencion2.
    const bool retencion = d.Factura && d.F().SiRetencion;
    if (retencion) {
        Mostrar({"CuadroRetencion", "HLinea1Retencion", "VLinea1Retencion"}, true);
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("B. RETENC.:"));
        Texto(QStringLiteral("EtiTxtRetencion1"), QStringLiteral("RET. ") + FormatearImporte(d.F().PorRetencion) + QLatin1Char('%'));
        Texto(QStringLiteral("EtiTxtRetencion2"), QStringLiteral("TOTAL:"));
    } else {
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("TOTAL:"));
    }
    // Through Euros and Poner a zero amount leaves the label unwritten.
    Poner(QStringLiteral("EtiSuma"), Euros(e.Suma));
    // One caption and amount per VAT group, at its own rate.
    for (int i = 1; i <= e.NumIvas; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        Texto(Fila("EtiTxtIva", i), QStringLiteral("I.V.A. ") + FormatearImporte(g.PorIva) + QLatin1Char('%'));
        Poner(Fila("EtiIva", i), Euros(g.CuoIva));
    }
    // Must follow the same condition as the captions above, or amounts would stand beside the
    // wrong titles.
    if (retencion) {
        Poner(QStringLiteral("EtiTotal"), Euros(d.F().BaseRetencion));
        Poner(QStringLiteral("EtiRetencion1"), Euros(d.F().CuotaRetencion));
        Poner(QStringLiteral("EtiRetencion2"), Euros(e.Total));
    } else {
        Poner(QStringLiteral("EtiTotal"), Euros(e.Total));
    }
}

void Pie13(const TDocumento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Poner(QStringLiteral("EtiDtoComercial"), Importe(e.ImpDtoDetalle));
    Poner(QStringLiteral("EtiDtoFinanciero"), Importe(e.ImpDescuento));
    Texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
    Poner(QStringLiteral("EtiBruto"), Importe(e.ImporteBruto));
    // One group prints its base, rate and amount in the single row. Otherwise that row carries the
    // sums over the groups, without a rate, and the groups go below in rows numbered by their
    // place in the table.
    if (e.NumIvas == 1) {
        const RDesgloseIVA& g = e.TablaIva[1];
        Poner(QStringLiteral("EtiBaseUnica"), Importe(g.Base));
        Poner(QStringLiteral("EtiIvaUnico"), g.PorIva == 0 ? QString() : FormatearImporte(g.PorIva) + QStringLiteral(" %"));
        Poner(QStringLiteral("EtiCuotaUnica"), Importe(g.CuoIva));
    } else {
        Poner(QStringLiteral("EtiBaseUnica"), Importe(e.BaseImponibleTotal));
        Poner(QStringLiteral("EtiCuotaUnica"), Importe(e.TotalIva));
        for (int i = 1; i <= MaxFilasIVA; ++i) {
            const RDesgloseIVA& g = e.TablaIva[size_t(i)];
            if (g.Base == 0) continue;
            Texto(Fila("EtiBase", i), ImporteTexto(true, g.Base));
            Poner(Fila("EtiIva", i), g.PorIva == 0 ? QString() : FormatearImporte(g.PorIva) + QStringLiteral(" %"));
            Poner(Fila("EtiCuota", i), Importe(g.CuoIva));
        }
    }
    Poner(QStringLiteral("EtiTotal"), Importe(e.Total));
}

void EscribirPie(const TDocumento& d, const TModelo& m) {
    // A delivery note without prices has no footer, and the frames hidden by OcultarGraficos stay
    // hidden.
    if (!d.Factura && !d.Valorado) return;
    switch (m.Numero) {
    case 2: Pie2(d); return;
    case 3: Pie3(d); return;
    // The delivery note report of model 4 has no totals; Pie4 reads invoice state and must not run
    // for it.
    case 4: if (d.Factura) Pie4(d); return;
    case 11: Pie11(d); return;
    case 13: Pie13(d); return;
    default: PieFamilia(d, m); return;
    }
}

// ---------------------------------------------------------------------------
// The lines

// The extended description of line Lin wrapped at 40 characters, from its
// record; false when the record is missing.
bool DescripcionExtendida(const TDocumento& d, int Lin, QStringList& Renglones) {
    // Emptied first, so that after a false return the caller finds no rows of an earlier line.
    Renglones.clear();
    // The memo is read from the record this call leaves current, so it must come right before
    // LeerCampoMemo. The query in AbrirLineas does not bring DESEXT.
    if (!LeerRegistro4(d.Lineas(), d.Ano, d.Serie, d.Codigo, Lin)) return false;
    QString memo;
    LeerCampoMemo(d.Lineas(), QStringLiteral("DESEXT"), memo);
    // Trailing blank lines are removed before wrapping so they take no rows on the sheet. True
    // with an empty list is possible, and callers must allow for it.
    Renglones = pedido::Envolver(QuitarLineasFinales(memo), 40);
    return true;
}

std::unique_ptr<db::TDataSet> AbrirLineas(const TDocumento& d) {
    // Ordered by the full key and line number, so rows print in document order and two passes see
    // the same sequence. Callers test the result before use and pass it to CerrarConsulta when
    // done.
    return AbrirConsultaFichero(d.Lineas(), QStringLiteral("ANO,SER,COD,LIN"),
                                QStringLiteral("LIN,ART,DES,CAN,PREBRU,PORDTO,TOT"),
                                cabecera::CondicionesClave(d.Ano, d.Serie, d.Codigo));
}

void LeerLinea(const TDocumento& d, const db::TDataSet& l) {
    // Clears first so that nothing of the previous line shows in this one. Needs Cargar to have
    // run, as the values go into the shared state.
    d.LimpiarLinea();
    TEstadoImpresionComun& e = *d.e;
    e.ArticuloLinea = l.Entero(QStringLiteral("ART"));
    e.TextoLinea = l.Texto(QStringLiteral("DES"));
    e.CantidadLinea = l.Real(QStringLiteral("CAN"));
    e.PrecioLinea = l.Real(QStringLiteral("PREBRU"));
    e.DescuentoLinea = l.Real(QStringLiteral("PORDTO"));
    e.ImporteLinea = l.Real(QStringLiteral("TOT"));
}

// Fills the label rows of the document, page after page: CambiarPagina
// prints the full page and opens the next.
class TPaginas {
public:
    // Keeps references to the document and the model, which must outlive this object.
    // CambiarPagina must leave a page ready for rows, header included; the row counter is reset
    // here, not by it.
    TPaginas(TDocumento& d, const TModelo& m, std::function<void()> CambiarPagina)
        : d_(d), m_(m), cambiar_(std::move(CambiarPagina)) {}

    // LineaPagina is the last row used on the current page, 0 on an empty one. It is kept in the
    // shared state and not in this class.
    void Recorrer() {
        TEstadoImpresionComun& e = *d_.e;
        e.LineaPagina = 0;
        auto lineas = AbrirLineas(d_);
        bool primera = true;
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            // The page changes when another line is waiting, not as soon as it fills up: 24
            // one-row lines on a 24-row model stay on one sheet, and no blank one follows.
            if (!primera && e.LineaPagina >= m_.Filas) {
                cambiar_();
                e.LineaPagina = 0;
            }
            // The works row goes above the first line and uses up row 1, so that line starts on
            // row 2. It is written once, not on later pages.
            if (primera && m_.Numero == 10 && e.Obra != 0) {
                ++e.LineaPagina;
                Texto(Fila(m_.Descripcion, e.LineaPagina), QStringLiteral("OBRA: ") + e.DesObra);
            }
            primera = false;
            LeerLinea(d_, *lineas);
            ++e.LineaPagina;
            EscribirLinea(lineas->Entero(QStringLiteral("LIN")));
        }
        CerrarConsulta(lineas);
    }

private:
    // Checks the row about to be written, unlike the test in Recorrer, which sees the last row
    // used. Hence the strict comparison and the restart at 1: with 24 rows, a counter of 25 prints
    // the page and goes on at row 1.
    void Saltar() {
        TEstadoImpresionComun& e = *d_.e;
        if (e.LineaPagina <= m_.Filas) return;
        cambiar_();
        e.LineaPagina = 1;
    }
    // Writes a line's figures on row n. Cantidad is false when the quantity already stands on the
    // first row. Without prices it stops after the quantity, and columns the model lacks are null
    // and passed over.
    void Cifras(int n, bool Cantidad) {
        const TEstadoImpresionComun& e = *d_.e;
        if (Cantidad && m_.Cantidad) Poner(Fila(m_.Cantidad, n), Numero(e.CantidadLinea));
        if (!d_.Valorado) return;
        if (m_.Precio) Poner(Fila(m_.Precio, n), Importe(e.PrecioLinea));
        if (m_.Dto) {
            // Three forms of discount: a plain number on model 13, a comma and percent sign on
            // model 3 (7.5 gives "7,5%"), and Tasa on the others. A zero on model 3 also keeps the
            // form from Tasa.
            QString dto = m_.Numero == 13 ? Numero(e.DescuentoLinea) : Tasa(e.DescuentoLinea);
            if (m_.Numero == 3 && e.DescuentoLinea != 0)
                dto = QString::number(e.DescuentoLinea).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
            Poner(Fila(m_.Dto, n), dto);
        }
        if (m_.Total) Poner(Fila(m_.Total, n), m_.Numero == 11 ? Euros(e.ImporteLinea) : Importe(e.ImporteLinea));
    }
    void EscribirLinea(int Lin) {
        TEstadoImpresionComun& e = *d_.e;
        Saltar();
        // Kept because the loop below moves LineaPagina on, while code and first-row figures
        // belong to the row where the line starts.
        const int fila = e.LineaPagina;
        // Article 0 is a line without a code.
        if (m_.Codigo && e.ArticuloLinea != 0) Texto(Fila(m_.Codigo, fila), QString::number(e.ArticuloLinea));
        // Written before the description, which may run on to another page and leave this row out
        // of reach.
        if (m_.CantidadPrimera) Poner(Fila(m_.Cantidad, fila), Numero(e.CantidadLinea));
        const bool memo = m_.Memo && ParametrosActual().VentasConMemo;
        if (!memo) {
            Texto(Fila(m_.Descripcion, fila), e.TextoLinea);
            Cifras(fila, !m_.CantidadPrimera);
            return;
        }
        QStringList renglones;
        const bool hay = DescripcionExtendida(d_, Lin, renglones);
        // A missing record or a description that gives no row keeps the
        // line's figures on its own row.
        if (!hay || renglones.isEmpty()) {
            Cifras(fila, !m_.CantidadPrimera);
            return;
        }
        // Must come before the description rows: if these change page, the first row has already
        // been printed.
        if (m_.ImportesPrimera) Cifras(fila, true);
        e.LineasDescripcionLinea = int(renglones.size());
        // The counter stands on the row to write and moves on after it. Three rows from row 27 of
        // 28 fill 27 and 28, then 29 makes Saltar change page and the third goes to row 1, leaving
        // the counter at 2.
        for (const QString& r : renglones) {
            Saltar();
            Texto(Fila(m_.Descripcion, e.LineaPagina), r);
            ++e.LineaPagina;
        }
        // Steps back to the last row written, 1 in a case that ended with the counter at 2. The
        // figures go on that row, and Recorrer then adds one for the next line.
        --e.LineaPagina;
        if (!m_.ImportesPrimera) Cifras(e.LineaPagina, !m_.CantidadPrimera);
    }

    TDocumento& d_;
    const TModelo& m_;
    // Run whenever a page is full, from Recorrer between lines or from Saltar inside a
    // description.
    std::function<void()> cambiar_;
};

// ---------------------------------------------------------------------------
// Outputs of models 7 and 8

void Correo(const TDocumento& d, const QString& Informe, const QString& Paginas, const QString& Mail,
            const QString& Asunto, const QString& Mensaje) {
    const QString nombre = NombreFicheroCorreo(d.Ano, d.Serie, d.Codigo);
    const RParametrosActual& p = ParametrosActual();
    // Without Outlook the report is handed over directly; with it, a PDF has to exist first so it
    // can be attached.
    if (!p.EnvioOutLook) {
        EnviarModeloRaveEMail(Informe, Paginas, nombre, Mail, QString(), Asunto, Mensaje, false);
        return;
    }
    TAplicacion& app = AplicacionObligatoria();
    // The folder must exist before the PDF is written into it.
    os::CrearCarpetaRuta(app.RutaTemporales);
    Op(12, Informe, Paginas + QLatin1Char(';') + app.RutaTemporales + QLatin1Char(';') + nombre);
    // Must name the same file the output above produced: same folder, same name, extension ".PDF".
    const QString adjunto = os::RutaReal(app.RutaTemporales + QLatin1Char('\\') + nombre + QStringLiteral(".PDF"));
    // A mail service registered by the application takes precedence; otherwise the common function
    // is used. Their parameters are in different orders.
    if (ServiciosModelosImpresion().EnviarEMailOutlook)
        ServiciosModelosImpresion().EnviarEMailOutlook(Mail, Asunto, Mensaje, QStringList{adjunto}, p.AutoEnviar);
    else
        EnviarEMailOutlook(Asunto, Mensaje, nombre, adjunto, Mail, QString(), p.AutoEnviar);
}

void Salida(const TDocumento& d, const QString& Informe, const QString& Paginas, report::Salida Salida, const QString& Mail,
            const QString& Asunto, const QString& Mensaje) {
    switch (Salida) {
    case report::Salida::Pantalla: Op(5, Informe, Paginas); break;
    case report::Salida::Impresora: Op(3, Informe, Paginas); break;
    case report::Salida::PantallaDocumento: Op(9, Informe, Paginas); break;
    case report::Salida::Correo: Correo(d, Informe, Paginas, Mail, Asunto, Mensaje); break;
    // For this output Mail carries the folder and Asunto the file name; both are joined to the
    // page list with semicolons. Delivery notes produce nothing.
    case report::Salida::FicheroPDF:
        if (d.Factura) Op(12, Informe, Paginas + QLatin1Char(';') + Mail + QLatin1Char(';') + Asunto);
        break;
    default: break;
    }
}

// Must agree with the switch in Salida: it tells beforehand whether models 7 and 8 would produce
// anything, so that an unsupported output stops before the document is loaded.
bool SalidaTrabajo(report::Salida Salida, bool Factura) {
    switch (Salida) {
    case report::Salida::Pantalla:
    case report::Salida::Impresora:
    case report::Salida::Correo:
    case report::Salida::PantallaDocumento: return true;
    case report::Salida::FicheroPDF: return Factura;
    default: return false;
    }
}

// Turns a database error during the run into a message to the user. Other exceptions are not
// caught and pass on to the caller.
void Protegido(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

// ---------------------------------------------------------------------------
// The runs

// Models 2 to 4, 6, 9 to 11 and 13: one report run per page.
void ImprimirPorPaginas(TDocumento& d, const TModelo& m) {
    // If the model cannot be opened the run ends before the document state is touched.
    if (!pedido::AbrirModelo(m.Fichero, m.Informe)) return;
    OcultarGraficos(d, m);
    d.Cargar();
    TEstadoImpresionComun& e = *d.e;
    e.InformeActual = m.Informe;
    e.PaginaActual = m.Informe + QStringLiteral(".Pagina1");
    // The headers of models 11 and 13 print no sheet number, so theirs is left as loading set it.
    if (m.Numero != 11 && m.Numero != 13) e.NumeroPagina = 1;
    // Divided as double so the remainder is not lost: 25 lines on 24 rows give 1.04, rounded up to
    // 2. It has to precede the header, which may print it.
    e.TotalPaginas = RedondearArriba(double(e.LineasDocumento) / m.Filas);
    EscribirCabecera(d, m);
    // Model 13 shows its pages on the screen, the others print them.
    const int salida = m.Numero == 13 ? 5 : 3;
    TPaginas paginas(d, m, [&] {
        // The full page goes out first, since the same labels serve for the next one. Then the
        // report is selected again, its frames hidden, and the number raised before the header
        // that prints it.
        Op(salida, m.Informe);
        pedido::SeleccionarInforme(m.Informe);
        OcultarGraficos(d, m);
        ++e.NumeroPagina;
        EscribirCabecera(d, m);
    });
    paginas.Recorrer();
    if (!(m.Numero == 4 && !d.Factura)) EscribirPie(d, m);
    // The callback outputs a page only when another follows, so the last one is still pending. A
    // document without lines also gets its sheet this way.
    Op(salida, m.Informe);
}

// Model 8: one page component per sheet, all printed in one run.
void ImprimirModelo8(TDocumento& d, const TModelo& m, report::Salida SalidaDoc, const QString& Mail, const QString& Asunto,
                     const QString& Mensaje) {
    if (!pedido::AbrirModelo(8, m.Informe)) return;
    // Every page the document can fill is a copy of the model's first page in
    // the run's copy of the model file; a model without it says so and prints
    // nothing.
    {
        // Checked before loading the document and copying pages, both of which would be useless
        // without a first page.
        report::TProyectoModelos p = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(8)));
        const report::TInformeModelo* inf = p.Informe(m.Informe);
        if (!inf || inf->Paginas.empty()) {
            ui::Avisos().Aviso(QStringLiteral("El modelo de impreso 8 no tiene la página ") + m.Informe +
                                   QStringLiteral(".Pagina1"),
                               QString());
            return;
        }
    }
    d.Cargar();
    TEstadoImpresionComun& e = *d.e;
    // Rows the lines can take at most: each wrapped description row, and
    // the works row of the first page.
    int filas = 0;
    {
        auto l = AbrirLineas(d);
        for (; l && !l->Eof(); l->Next()) {
            QStringList r;
            // The list is new for each line, so a missing record or the parameter switched off
            // leaves it empty and the line counts as one row.
            if (ParametrosActual().VentasConMemo) DescripcionExtendida(d, l->Entero(QStringLiteral("LIN")), r);
            filas += std::max<int>(1, int(r.size()));
        }
        CerrarConsulta(l);
    }
    // Declared ahead of the page copies and alive until the function returns, so it covers the
    // output at the end as well.
    pedido::TGuardaModelo guarda;
    // Whole division plus one: 60 rows of 28 give 3 pages, and 56 also give 3, one to spare. Spare
    // pages do no harm, because the output lists just the pages filled.
    pedido::CopiarPaginas(8, m.Informe, filas / m.Filas + 1);
    e.NumeroPagina = 1;
    Op(0, m.Informe);  // the run copy, on its first page
    Op(7, QStringLiteral("Eti"));
    OcultarGraficos(d, m);
    e.TotalPaginas = RedondearArriba(double(e.LineasDocumento) / m.Filas);
    EscribirCabecera(d, m);
    TPaginas paginas(d, m, [&] {
        // Raised first because it names the component to select, "Pagina2" for the second sheet.
        // Nothing is printed here: earlier sheets keep their labels until the single output at the
        // end.
        ++e.NumeroPagina;
        Op(0, m.Informe, QStringLiteral("Pagina%1").arg(e.NumeroPagina));
        Op(7, QStringLiteral("Eti"));
        OcultarGraficos(d, m);
        EscribirCabecera(d, m);
    });
    paginas.Recorrer();
    // The last sheet filled is still selected, so the footer lands on it.
    EscribirPie(d, m);
    // The pages filled, whatever the count of the header said.
    Salida(d, m.Informe, pedido::ListaPaginas(e.NumeroPagina), SalidaDoc, Mail, Asunto, Mensaje);
}

// Model 7: the lines are rows of the work table, 22 to a page with 6 gap
// rows between pages.
void ImprimirModelo7(TDocumento& d, const TModelo& m, report::Salida SalidaDoc, const QString& Mail, const QString& Asunto,
                     const QString& Mensaje) {
    if (!pedido::AbrirModelo(7, m.Informe)) return;
    OcultarGraficos(d, m);
    d.Cargar();
    TEstadoImpresionComun& e = *d.e;
    const bool memo = ParametrosActual().VentasConMemo;
    // Gives the printed rows of a line, from the extended description or from the plain text
    // wrapped at the same 40 characters. Both passes over the lines use it, so their row counts
    // agree.
    auto renglones = [&](const db::TDataSet& l, bool& Hay) {
        Hay = true;
        if (!memo) return pedido::Envolver(l.Texto(QStringLiteral("DES")), 40);
        QStringList r;
        Hay = DescripcionExtendida(d, l.Entero(QStringLiteral("LIN")), r);
        return r;
    };
    // A line whose description gives no row, or whose record is missing,
    // keeps one row for its code and figures.
    e.LineasDocumento = 0;
    {
        auto l = AbrirLineas(d);
        // From here LineasDocumento counts printed rows, not lines: a line of three rows and one
        // of none give 3 + 1 = 4. The second pass passes this total on after each row, so it must
        // be complete before the first is added.
        for (bool hay; l && !l->Eof(); l->Next()) e.LineasDocumento += std::max<int>(1, int(renglones(*l, hay).size()));
        CerrarConsulta(l);
    }
    EscribirCabecera(d, m);
    pedido::TFilasPedido filas;
    // The 22 rows and 6 gap rows must be the same as in the PaginarFilas call below, or rows and
    // sheets would drift apart.
    pedido::TSaltoTrabajo salto(filas, 22, 6);
    auto lineas = AbrirLineas(d);
    for (bool hay; lineas && !lineas->Eof(); lineas->Next()) {
        LeerLinea(d, *lineas);
        QStringList r = renglones(*lineas, hay);
        // Matches the minimum of one row in the count above, so code and figures still have a
        // place.
        if (r.isEmpty()) r << QString();
        const QString articulo = e.ArticuloLinea != 0 ? QString::number(e.ArticuloLinea) : QString();
        for (int i = 0; i < r.size(); ++i) {
            // The article goes on the first row of the description and the figures on the last; a
            // one-row line has both together. Prices also need Valorado, while the quantity does
            // not.
            const bool cifras = i == r.size() - 1, importes = cifras && d.Valorado;
            filas.Fila({{"TEX1", i == 0 ? articulo : QString()},
                        {"TEX6", r[i]},
                        {"TEX2", cifras ? Numero(e.CantidadLinea) : QString()},
                        {"TEX3", importes ? Importe(e.PrecioLinea) : QString()},
                        {"TEX4", importes ? Tasa(e.DescuentoLinea) : QString()},
                        {"TEX5", importes ? Importe(e.ImporteLinea) : QString()}});
            salto.TrasFila(e.LineasDocumento);
        }
    }
    CerrarConsulta(lineas);
    salto.Completar();
    e.LineaPagina = filas.Filas();
    pedido::TGuardaModelo guarda;
    const int hojas = pedido::PaginarFilas(7, m.Informe, filas.Tabla(), 22, 6, {});
    // The rows come from the table, but header and footer are labels on each sheet and are written
    // page by page. The first page is selected with an empty name, the footer goes on the last.
    for (int p = 1; p <= hojas; ++p) {
        e.NumeroPagina = p;
        pedido::SeleccionarInforme(m.Informe, p > 1 ? QStringLiteral("Pagina%1").arg(p) : QString());
        OcultarGraficos(d, m);
        EscribirCabecera(d, m);
        if (p == hojas) EscribirPie(d, m);
    }
    // Filling leaves the table away from its first row, so it is rewound before the report reads
    // it.
    filas.Tabla().First();
    // The connection points into the local filas, so the output must run before this function
    // returns.
    Conexion1().DataSet = &filas.Tabla();
    Salida(d, m.Informe, hojas > 1 ? pedido::ListaPaginas(hojas) : QStringLiteral("Pagina1"), SalidaDoc, Mail,
           Asunto, Mensaje);
}

void Imprimir(bool Factura, int Numero, int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida SalidaDoc,
              const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // Models 7 and 8 follow the requested output and drop unsupported ones silently,
    // AdmiteSalidaEtiquetas being the place that warns. The other models ignore SalidaDoc and use
    // their fixed output.
    if ((Numero == 7 || Numero == 8) && !SalidaTrabajo(SalidaDoc, Factura)) return;
    Protegido([&] {
        TDocumento d;
        d.Factura = Factura;
        d.Ano = Ano;
        d.Serie = Serie;
        d.Codigo = Codigo;
        // Invoices are valued whatever the caller passed.
        d.Valorado = Factura || Valorado;
        const TModelo m = Modelo(Numero, Factura);
        if (Numero == 7)
            ImprimirModelo7(d, m, SalidaDoc, Mail, Asunto, Mensaje);
        else if (Numero == 8)
            ImprimirModelo8(d, m, SalidaDoc, Mail, Asunto, Mensaje);
        else
            ImprimirPorPaginas(d, m);
    });
}

// The models registered and recognised here. Model 5 is absent because it has its own functions. A
// number added here also needs its row layout in Modelo(), whose default branch would otherwise
// apply.
constexpr int kModelos[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 13};

}  // namespace

// The number is not checked against kModelos: one outside the list would be tried with the default
// layout of Modelo(). Mail, Asunto and Mensaje matter to models 7 and 8 alone.
void ImprimirAlbaranEtiquetas(int Modelo, int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                              const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    Imprimir(false, Modelo, Ano, Serie, Codigo, Valorado, Salida, Mail, Asunto, Mensaje);
}

void ImprimirFacturaEtiquetas(int Modelo, int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                              const QString& Asunto, const QString& Mensaje) {
    Imprimir(true, Modelo, Ano, Serie, Codigo, true, Salida, Mail, Asunto, Mensaje);
}

void RegistrarModelosEtiquetas(TRutinasImpresion& r, bool Factura) {
    for (int m : kModelos)
        r.Modelo[m] = [m, Factura](const ArgumentosImpresion& a) {
            Imprimir(Factura, m, a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
}

bool AdmiteSalidaEtiquetas(int Modelo, report::Salida Salida, bool Factura) {
    bool familia = false;
    for (int m : kModelos) familia = familia || m == Modelo;
    // Models of other groups are not judged here: true without any message.
    if (!familia) return true;
    if (Modelo == 7 || Modelo == 8) {
        // The same test Imprimir makes, so what is accepted here is also carried out. PDF to a
        // file passes for invoices and is refused for delivery notes.
        if (SalidaTrabajo(Salida, Factura)) return true;
        ui::Avisos().Aviso(Salida == report::Salida::PDF
                               ? QStringLiteral("El modelo de impreso %1 no admite salida en PDF").arg(Modelo)
                               : QStringLiteral("El modelo de impreso %1 no admite esa salida").arg(Modelo),
                           QString());
        return false;
    }
    // Warns but still returns true, because the document will be shown on the screen whatever
    // output was asked for.
    if (Modelo == 13) {
        // 9: the screen of the document forms.
        if (Salida != report::Salida::Pantalla &&
            Salida != report::Salida::PantallaDocumento)
            ui::Avisos().Aviso(QStringLiteral("El modelo de impreso 13 sólo se muestra en pantalla"), QString());
        return true;
    }
    // The remaining models go to the printer in any case, so another choice brings a notice and
    // not a refusal.
    if (Salida != report::Salida::Impresora)
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 sólo se imprime en la impresora").arg(Modelo),
                           QString());
    return true;
}

}  // namespace vkt
