/*
 * Prints quotations in several report layouts and hands the dispatcher a table that maps model
 * numbers to the print routines. A layout routine here opens its report model, loads the quotation
 * into one shared record, builds the rows, and passes header and footer callbacks to a common job
 * runner. The header and footer pieces read the shared record through D() instead of taking the
 * quotation as an argument, so EmpezarPresupuesto has to succeed before they run. The routines do
 * their work inside ProtegerPresupuesto, which turns database errors into a notice for the user.
 */
#include "printing/ImpresionPresupuesto.h"
#include "printing/ImpresionPresupuestoCarta.h"

#include <QStringList>
#include <vector>

#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionMatricial.h"
#include "printing/ImpresionPedido.h"
#include "printing/PresupuestoDatos.h"
#include "printing/PresupuestoModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace pedido;

namespace {

// Goes to each row builder called here and to the wrapped-row count, so counting and building work
// with the same value.
constexpr int kLineas = 41;

// Returns a reference, so what one function writes here is seen by the others, and starting
// another quotation replaces the contents.
TDatosImpresionPresupuesto& D() { return DatosPresupuesto(); }

// An empty value leaves the label untouched instead of writing empty text into it.
void PonerSiHay(const QString& n, const QString& v) {
    if (!v.isEmpty()) Texto(n, v);
}

// Year and number without padding: Ano 2024 and Codigo 57 give "2024/57".
QString NumeroPresupuesto() { return QStringLiteral("%1/%2").arg(D().Ano).arg(D().Codigo); }

}  // namespace

// Returns the report name, or an empty string when the model could not be opened. Callers must
// stop on an empty result. Model 5 has a report name of its own; the others follow their number,
// so 14 gives "Modelo14".
QString EmpezarPresupuesto(int Modelo, int Ano, int Codigo) {
    const QString informe = Modelo == 5 ? QStringLiteral("ModeloEstandar") : QStringLiteral("Modelo%1").arg(Modelo);
    // Leaves before the shared record is touched, so a failed open keeps whatever data was loaded
    // earlier.
    if (!AbrirModelo(Modelo, informe)) return QString();
    // Both clears come before the read, so nothing from the previous quotation survives in fields
    // the read does not fill.
    LimpiarDatosPresupuesto();
    LimpiarLineaPresupuesto();
    LeerDatosPresupuesto(Ano, Codigo);
    // Set after the clear and the read, so neither of them can overwrite the names. For model 5
    // the page becomes "ModeloEstandar.Pagina1".
    D().InformeActual = informe;
    D().PaginaActual = informe + QStringLiteral(".Pagina1");
    return informe;
}

// Only db::ErrorBD is caught here; any other exception passes on to the caller. An error abandons
// the job at the point where it was thrown, and the rest of f does not run.
void ProtegerPresupuesto(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el presupuesto"), x.Mensaje());
    }
}

namespace {

// Reads the figures and short description of line l into the current line.
void LeerLineaActual(const db::TDataSet& l) { LeerLinea(l, D()); }

// The wrapped description rows of the whole quotation.
int RenglonesPresupuesto(int Ano, int Codigo, int Ancho) { return RenglonesDocumento(kLineas, Ano, Codigo, Ancho); }

// Takes year and number from the shared record rather than as arguments, so it is valid only after
// EmpezarPresupuesto has loaded the quotation.
void Salida(const QString& Informe, report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje,
            const QString& Paginas) {
    SalidaPresupuesto(Informe, Paginas, Salida, D().Ano, D().Codigo, Mail, Asunto, Mensaje);
}

// ---------------------------------------------------------------------------
// Header pieces

void EmpresaEtiquetas() {
    const TDatosImpresionPresupuesto& d = D();
    // The position in this array decides the label: the name goes to EtiEmpresa1 and the NIF,
    // sixth, to EtiEmpresa6. Adding or moving an entry shifts the labels, and the loop bound of 6
    // has to follow the size.
    const QString v[] = {d.NombreEmpresa,    d.DireccionEmpresa, d.PostalPoblacionEmpresa,
                         d.ProvinciaEmpresa, d.TelefonoEmpresa,  d.NifEmpresa};
    for (int i = 0; i < 6; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
    Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
}

// The town line comes in ready made because the layouts format postal code and town differently.
// The NIF label is written only when the customer has one.
void Cliente(const QString& Poblacion) {
    const TDatosImpresionPresupuesto& d = D();
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(d.CodigoCliente));
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), Poblacion);
    Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    PonerSiHay(QStringLiteral("EtiNif"), d.NifCliente);
}

// The number block: a proforma invoice shows no quotation number.
void BloqueNumero(const QString& Caption, bool ConProforma = true) {
    // With ConProforma false the caption and the real number are printed even for a proforma;
    // model 7 asks for this. The date below is printed either way.
    const bool proforma = ConProforma && D().ProformaPresupuesto;
    Texto(QStringLiteral("EtiTxtDocumento"), proforma ? QStringLiteral("Nº FACTURA:") : Caption);
    Texto(QStringLiteral("EtiNumero"), proforma ? QStringLiteral("PROFORMA") : NumeroPresupuesto());
    Texto(QStringLiteral("EtiFecha"), Fecha(D().Fecha));
}

// The defaults suit most layouts; model 19 passes its own captions for the discount and total
// columns.
void Columnas(const QString& Precio = QStringLiteral("Precio"), const QString& Dto = QStringLiteral("%Dto."),
              const QString& Total = QStringLiteral("Total")) {
    Texto(QStringLiteral("EtiTxtPrecio"), Precio);
    Texto(QStringLiteral("EtiTxtDto"), Dto);
    Texto(QStringLiteral("EtiTxtTotal"), Total);
}

void CabeceraEstandarPresupuesto() {
    const TDatosImpresionPresupuesto& d = D();
    // With the header switched off the company labels are not written at all, while the logo is
    // still set, with an empty path.
    if (SwitchCabecera()) {
        EmpresaEtiquetas();
        // The logo can depend on the print parameters: with SIImpresoPorSerie set and Codigo 3 the
        // name is "_MLOGO_3.JPG", otherwise it is the fixed "_LOGO_1.JPG".
        Logo(QStringLiteral("Logo"),
             RutaLogo(ParametrosActual().SIImpresoPorSerie
                          ? QStringLiteral("_MLOGO_%1.JPG").arg(ParametrosImpresion().Codigo)
                          : QStringLiteral("_LOGO_1.JPG")));
    } else {
        Logo(QStringLiteral("Logo"), QString());
    }
    Op(21, QStringLiteral("MemoCliente"));
    Cliente(PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
    BloqueNumero(QStringLiteral("Nº PRESUP.:"));
    Columnas();
}

// ---------------------------------------------------------------------------
// Footer pieces

// The amounts of the standard footer: without VAT the net amount and the
// remark instead of the VAT rows, and nothing of either for a total of 0.
void ImportesEstandar(bool SinIva) {
    const TDatosImpresionPresupuesto& d = D();
    // The test for 0 looks at Total even when the net amount is the one printed. With a net of 100
    // and a total of 121, SinIva prints 100 and the normal case prints 121.
    const double importe = d.Total == 0 ? 0 : SinIva ? d.ImporteNeto : d.Total;
    // SinIva passes a VAT count of 0 beside the unchanged table, so the table is handed over but
    // none of its rows are counted.
    ValoresTotalesDocumento({d.SumaNeta, d.PorDescuento, d.DtoCliente, importe,
                             d.TablaIva.data(), SinIva ? 0 : d.NumIvas, d.FormaPago});
    if (SinIva && d.Total != 0) Texto(QStringLiteral("EtiSinIva"), QStringLiteral("Precios IVA no incluido"));
}

// Proforma or acceptance caption.
void Firma() {
    // Exactly one of the two labels is written; the other keeps whatever the report holds.
    if (D().ProformaPresupuesto)
        Texto(QStringLiteral("EtiTitProforma"), QStringLiteral("FACTURA PROFORMA"));
    else
        Texto(QStringLiteral("EtiFirmaAceptacion"), QStringLiteral("Firma de Aceptación:"));
}

void PieEstandarPresupuesto(bool SinIva) {
    Op(21, QStringLiteral("MemoRetSujetoPasivo"));
    Op(21, QStringLiteral("MemoSujetoPasivo"));
    PonerTitulosTotales();
    Firma();
    ImportesEstandar(SinIva);
}

}  // namespace

void SalidaPresupuesto(const QString& Informe, const QString& Paginas, report::Salida Salida, int Ano, int Codigo,
                       const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // The mail data (document name, attachment, temporary path) comes from the shared record,
    // while the name used for the mail is built from the Ano and Codigo arguments. Both must
    // therefore describe the same quotation.
    TDatosImpresionPresupuesto& d = D();
    TCorreoDocumento correo{d.NombreDocumentoCorreo, d.FicheroAdjuntoCorreo, d.RutaTemporalCorreo};
    SalidaDocumento(Informe, Paginas, Salida, NombreCorreoPresupuesto(Ano, Codigo), correo, Mail, Asunto, Mensaje);
}

// ---------------------------------------------------------------------------
// The standard layout

void ImprimirPresupuestoEstandar(int Ano, int Codigo, bool SinIva, report::Salida Salida_, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    ProtegerPresupuesto([&] {
        // Opens model 5 even when the dispatcher came in through number 16, because both entries
        // lead to this routine.
        const QString informe = EmpezarPresupuesto(5, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPresupuesto& d = D();
        constexpr int kFilas = 27, kSalto = 9;
        TFilasPedido filas;
        // All rows are collected before the job starts. The "OBRA:" text is passed only when the
        // quotation has a work number; otherwise the builder gets an empty string. LeerLineaActual
        // copies the line being built into the shared record.
        FilasEstandar(filas, Ano, Codigo, kLineas,
                      d.Obra != 0 ? QStringLiteral("OBRA: ") + d.NombreObra : QString(), true,
                      LeerLineaActual);
        EjecutarTrabajoDocumento(
            5, informe, filas, kFilas, kSalto, {QStringLiteral("BandaPie")},
            [&](int Hoja, int Hojas) {
                // The runner supplies page number and page total. They are stored before the
                // header is drawn because the header pieces take their data from the shared
                // record.
                d.HojaActual = Hoja;
                d.TotalHojas = Hojas;
                CabeceraEstandarPresupuesto();
            },
            [&] {
                PieEstandarPresupuesto(SinIva);
                Op(23, QStringLiteral("BandaPieRetencion"));
            },
            [&](const QString& p) { Salida(informe, Salida_, Mail, Asunto, Mensaje, p); });
    });
}

// ---------------------------------------------------------------------------
// Work-table members

namespace {

// The end of a member's run on its own model and report.
void Terminar(int Modelo, const QString& Informe, TFilasPedido& Filas, int P, int B, const QStringList& Pies,
              const std::function<void()>& Cabecera, const std::function<void()>& Pie, report::Salida Salida_,
              const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // The callbacks hold references to locals of the calling routine, so they are valid only while
    // this call is running and must not be kept for later. The header callback is wrapped here so
    // that the page numbers are stored first, and a layout need not do it itself.
    EjecutarTrabajoDocumento(
        Modelo, Informe, Filas, P, B, Pies,
        [&](int Hoja, int Hojas) {
            D().HojaActual = Hoja;
            D().TotalHojas = Hojas;
            Cabecera();
        },
        Pie, [&](const QString& p) { Salida(Informe, Salida_, Mail, Asunto, Mensaje, p); });
}

// Names the frame parts around the totals: VLine10 to VLine14, HLine2, Cuadro1 and Cuadro2. Header
// and footer of model 7 both use this list, so a part added here is hidden and shown together with
// the rest.
QStringList MarcoTotales7() {
    QStringList l;
    for (int i = 10; i <= 14; ++i) l << QStringLiteral("VLine%1").arg(i);
    l << QStringLiteral("HLine2") << QStringLiteral("Cuadro1") << QStringLiteral("Cuadro2");
    return l;
}

// Models 14 and 19: the work row in TEX2 and the page rule after each row.
void Trabajo14y19(int Modelo, int Ano, int Codigo, bool SinIva, report::Salida Salida_, const QString& Mail,
                  const QString& Asunto, const QString& Mensaje) {
    // Database errors are not caught in this function; both callers run it inside
    // ProtegerPresupuesto.
    const QString informe = EmpezarPresupuesto(Modelo, Ano, Codigo);
    if (informe.isEmpty()) return;
    TDatosImpresionPresupuesto& d = D();
    if (Modelo == 14) Op(21, QStringLiteral("MemoPie"));
    // Has to follow EmpezarPresupuesto, which clears and reloads the record, and precede the row
    // builder, which receives the count. Model 14 passes on the value left by loading.
    if (Modelo == 19) d.LineasDocumento = RenglonesPresupuesto(Ano, Codigo, 40);
    // Model 14 works with 27 and 9, model 19 with 25 and 8. The same pair goes to the page rule
    // and to the job, and the two must agree or the rows would be laid out for a different page
    // size.
    const int porPagina = Modelo == 14 ? 27 : 25, hueco = Modelo == 14 ? 9 : 8;
    TFilasPedido filas;
    TSaltoTrabajo salto(filas, porPagina, hueco);
    FilasModelo14y19(Modelo, filas, salto, d.LineasDocumento, Ano, Codigo, kLineas,
                     d.Obra != 0 ? QStringLiteral("OBRA: ") + d.NombreObra : QString(), true,
                     [&](const db::TDataSet& l) {
                         LeerLineaActual(l);
                         // The common line reader runs first; the bar code is then added from the
                         // same data row.
                         d.CodigoBarrasLinea = l.Texto(QStringLiteral("CODBAR"));
                     });
    // Called once, after the last row has been added and before the rows go to the job.
    salto.Completar();
    auto cabecera = [&] {
        if (Modelo == 19) {
            if (SwitchCabecera()) {
                // Drops the caption together with a missing value, so no bare "Tel.: " is printed.
                // A phone of 123 and a fax of 456 give "Tel.: 123 - Fax: 456"; without the fax
                // only "Tel.: 123" remains.
                auto con = [](const QString& t, const QString& v) { return v.isEmpty() ? QString() : t + v; };
                Texto(QStringLiteral("EtiEmpresa1"), d.NombreEmpresa);
                Texto(QStringLiteral("EtiEmpresa2"), d.DireccionEmpresa);
                Texto(QStringLiteral("EtiEmpresa3"), d.PostalPoblacionEmpresa);
                Texto(QStringLiteral("EtiEmpresa4"), con(QStringLiteral("N.I.F./C.I.F.: "), d.NifEmpresa));
                Texto(QStringLiteral("EtiEmpresa5"), con(QStringLiteral("Tel.: "), d.TelefonoEmpresa) +
                                                         con(QStringLiteral(" - Fax: "), d.FaxEmpresa));
                Texto(QStringLiteral("EtiEmpresa6"), con(QStringLiteral("E-Mail: "), d.MailEmpresa));
                Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
                Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
                // The title and the three lines below it come from settings, so their wording can
                // change without touching the layout.
                TextoSilencioso(QStringLiteral("EtiTituloFab"), Ajuste(QStringLiteral("PRESUPUESTO19_TITULOFAB")));
                for (int i = 1; i <= 3; ++i)
                    TextoSilencioso(QStringLiteral("EtiFab%1").arg(i), Ajuste(QStringLiteral("PRESUPUESTO19_FAB%1").arg(i)));
            }
            Cliente(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
            // Must stay after Cliente, which writes "CLIENTE:" into this same label; in the other
            // order that caption would win.
            Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("COD. CLIENTE"));
            if (!d.NifCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("C.I.F./N.I.F.: ") + d.NifCliente);
            BloqueNumero(QStringLiteral("PRESUPUESTO"));
            Columnas(QStringLiteral("Precio"), QStringLiteral("Dto"), QStringLiteral("Importe"));
        } else {
            Cliente(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
            // On the printer, model 14 gets an empty logo and neither the registration text nor
            // the two foot lines. Other outputs draw all of them from the company data.
            if (Salida_ != report::Salida::Impresora) {
                Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
                Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
                Texto(QStringLiteral("EtiPie1"), d.DireccionEmpresa + QStringLiteral("  /  ") +
                                                     d.PostalPoblacionEmpresa + QStringLiteral("  (") +
                                                     d.ProvinciaEmpresa + QStringLiteral(")"));
                Texto(QStringLiteral("EtiPie2"), QStringLiteral("Tfno:  ") + d.TelefonoEmpresa +
                                                     QStringLiteral("  -  Fax:  ") + d.FaxEmpresa +
                                                     QStringLiteral("  /  ") + d.MailEmpresa +
                                                     QStringLiteral("  -  ") + d.WebEmpresa);
            } else {
                Logo(QStringLiteral("Logo"), QString());
            }
            BloqueNumero(QStringLiteral("PTO. Nº:"));
            Columnas();
        }
        Mostrar(QStringLiteral("RayaFirma"), false);
    };
    Terminar(
        Modelo, informe, filas, porPagina, hueco, {QStringLiteral("Band2")}, cabecera,
        [&] {
            // Only the titles differ between the two models; signature and amounts are shared.
            if (Modelo == 19)
                PonerTitulosTotales(QStringLiteral("B. IMPONIBLE"), QStringLiteral("TOTAL"));
            else
                PonerTitulosTotales();
            Firma();
            ImportesEstandar(SinIva);
        },
        Salida_, Mail, Asunto, Mensaje);
}

}  // namespace

void ImprimirPresupuestoModelo7(int Ano, int Codigo, bool SinIva, report::Salida Salida_, const QString& Mail,
                                const QString& Asunto, const QString& Mensaje) {
    // Model 7 has no PDF output.
    if (Salida_ == report::Salida::PDF) return;
    ProtegerPresupuesto([&] {
        const QString informe = EmpezarPresupuesto(7, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPresupuesto& d = D();
        TFilasPedido filas;
        // A quotation always prints its prices and amounts.
        FilasModelo7(filas, d, Ano, Codigo, kLineas, true);
        Terminar(
            7, informe, filas, 22, 6, {},
            [&] {
                // The totals frame is hidden whenever the header runs and shown again by the
                // footer callback, so it appears just where the footer, with its amounts, is
                // printed.
                for (const QString& n : MarcoTotales7()) Mostrar(n, false);
                Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
                EmpresaEtiquetas();
                Cliente(PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
                BloqueNumero(QStringLiteral("Nº PRESUP.:"), false);
                Columnas();
            },
            [&] {
                for (const QString& n : MarcoTotales7()) Mostrar(n, true);
                PonerTitulosTotales();
                ImportesEstandar(SinIva);
            },
            Salida_, Mail, Asunto, Mensaje);
    });
}

void ImprimirPresupuestoModelo14(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    ProtegerPresupuesto([&] { Trabajo14y19(14, Ano, Codigo, SinIva, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPresupuestoModelo19(int Ano, int Codigo, bool SinIva, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    ProtegerPresupuesto([&] { Trabajo14y19(19, Ano, Codigo, SinIva, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPresupuestoModelo15(int Ano, int Codigo, bool SinIva, report::Salida Salida_, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    ProtegerPresupuesto([&] {
        const QString informe = EmpezarPresupuesto(15, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPresupuesto& d = D();
        // The totals rows: caption and amount.
        const auto totales =
            TotalesModelo15({d.ImporteBruto, d.DtoArticulos, d.SumaNeta, d.PorDescuento,
                             d.DtoCliente, d.ImporteNeto, d.TablaIva.data(),
                             SinIva ? 0 : d.NumIvas});
        // The totals were worked out first because the row builder takes them along with the
        // lines. The footer below therefore writes only the signatures, the final amount and the
        // VAT remark.
        TFilasPedido filas;
        // A quotation always prints its prices and amounts.
        FilasModelo15(filas, d, Ano, Codigo, kLineas, true, totales);
        Terminar(
            15, informe, filas, 33, 6, {},
            [&] {
                // The name takes the first label even when empty. The remaining parts move up over
                // missing ones: without a second address the postal line lands in EtiCliente3,
                // with one it lands in EtiCliente4. At most five labels are written.
                QStringList cliente{d.NombreCliente};
                const QString postal = PostalPoblacion(d.PostalCliente, d.PoblacionCliente, QStringLiteral(" - "));
                for (const QString& v : {d.DireccionCliente, d.DireccionCliente2, postal, d.ProvinciaCliente})
                    if (!v.isEmpty()) cliente << v;
                for (int i = 0; i < cliente.size(); ++i) Texto(QStringLiteral("EtiCliente%1").arg(i + 1), cliente[i]);
                Texto(QStringLiteral("EtiCliente"), QString::number(d.CodigoCliente));
                Texto(QStringLiteral("EtiCif"), QStringLiteral("C.I.F. :") + d.NifCliente);
                Texto(QStringLiteral("EtiTxtDoc"), QStringLiteral("PRESU.Nº"));
                Texto(QStringLiteral("EtiDoc"), NumeroPresupuesto());
                Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
                Texto(QStringLiteral("EtiFormaPago"), d.FormaPago);
                Logo(QStringLiteral("Fondo"), RutaImagenDatos(Ajuste(QStringLiteral("PRESUPUESTO15_FONDO"))));
            },
            [&] {
                // The order fixes the places: the first text goes to EtiFirma1 and the third to
                // EtiFirma3.
                const QString firmas[] = {QStringLiteral("Sello y Firma"), QStringLiteral("Director Comercial"),
                                          QStringLiteral("La Propiedad")};
                for (int i = 0; i < 3; ++i) TextoSilencioso(QStringLiteral("EtiFirma%1").arg(i + 1), firmas[i]);
                // Net amount without VAT, otherwise the full total. If the formatted amount comes
                // out empty, the label is left as it is.
                PonerSiHay(QStringLiteral("EtiTotal"), Importe(SinIva ? d.ImporteNeto : d.Total));
                if (SinIva) TextoSilencioso(QStringLiteral("EtiSinIva"), QStringLiteral("Precios IVA no incluido"));
            },
            Salida_, Mail, Asunto, Mensaje);
    });
}

void ImprimirPresupuestoModelo17(int Ano, int Codigo, bool SinIva, report::Salida Salida_, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    ProtegerPresupuesto([&] {
        const QString informe = EmpezarPresupuesto(17, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPresupuesto& d = D();
        constexpr int kPagina = 38;
        TFilasPedido filas;
        // A quotation always prints its prices and amounts.
        FilasModelo17(filas, d, Ano, Codigo, kLineas, true);
        // The totals as rows at the foot of the last page.
        const auto totales =
            SinIva ? std::vector<std::pair<QString, QString>>{{QStringLiteral("Precios IVA no incluido"), QString()}}
                   : TotalesModelo17(d.TablaIva.data(), d.NumIvas, d.Total,
                                     QStringLiteral("TOTAL PRESUPUESTO"));
        // Without VAT there is a single row, the remark with an empty amount; otherwise the count
        // depends on the totals returned.
        const int cuenta = int(totales.size());
        // Blank rows push the totals to the foot of the last page. With 30 rows and 4 totals, 34 %
        // 38 leaves 4 blanks, so the totals fill rows 35 to 38. With 36 rows and 4 totals, 40 % 38
        // is 2, so 36 blanks carry them to the end of page two. An exact multiple must skip the
        // loop, which would otherwise add a whole page of 38 blanks. The number of blanks is fixed
        // before the first is added, as each one changes the row count.
        if ((filas.Filas() + cuenta) % kPagina != 0)
            for (int i = kPagina - (filas.Filas() + cuenta) % kPagina; i > 0; --i) filas.Blanca();
        for (const auto& [titulo, importe] : totales) filas.Fila({{"TEX6", titulo}, {"TEX1", importe}});
        // Reached with an empty list only when there are neither lines nor totals; 0 % 38 added no
        // padding, so one blank gives the job a row.
        if (filas.Filas() == 0) filas.Blanca();
        // The gap is 0 and the footer callback empty because the totals are already ordinary rows.
        Terminar(
            17, informe, filas, kPagina, 0, {},
            [&] {
                // Printer output gets empty images and no company texts; the other outputs take
                // images and address lines from the settings, and the registration text from the
                // shared record.
                if (Salida_ == report::Salida::Impresora) {
                    Logo(QStringLiteral("LogoCabecera"), QString());
                    Logo(QStringLiteral("LogoMarcaAgua"), QString());
                } else {
                    Logo(QStringLiteral("LogoCabecera"), RutaImagenDatos(Ajuste(QStringLiteral("PRESUPUESTO17_CABECERA"))));
                    Logo(QStringLiteral("LogoMarcaAgua"), RutaImagenDatos(Ajuste(QStringLiteral("PRESUPUESTO17_MARCAAGUA"))));
                    Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
                    Texto(QStringLiteral("EtiDatosEmpresa1"), Ajuste(QStringLiteral("PRESUPUESTO17_DIRECCION1")));
                    Texto(QStringLiteral("EtiDatosEmpresa2"), Ajuste(QStringLiteral("PRESUPUESTO17_DIRECCION2")));
                }
                Cliente(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
                BloqueNumero(QStringLiteral("PRESUP. Nº:"));
                Texto(QStringLiteral("EtiTxtPrecio1"), QStringLiteral("PRECIO"));
                Texto(QStringLiteral("EtiTxtPrecio2"), QStringLiteral("UNIDAD"));
                Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("IMPORTE"));
            },
            [] {}, Salida_, Mail, Asunto, Mensaje);
    });
}

// ---------------------------------------------------------------------------
// The dispatcher's table

TRutinasImpresion RutinasPresupuestoIniciales() {
    // Numbers 2, 5 to 11 and 14 to 19 get a routine in this table. Disenado, Carta and Foto are
    // separate entries outside the numbering.
    TRutinasImpresion r;
    using F = void (*)(int, int, bool, report::Salida, const QString&, const QString&, const QString&);
    // These routines share one signature, which lets a single loop wrap them all; a routine with
    // other parameters needs an entry of its own, like those further down.
    const std::pair<int, F> rutinas[] = {{5, ImprimirPresupuestoEstandar},  {16, ImprimirPresupuestoEstandar},
                                         {7, ImprimirPresupuestoModelo7},   {14, ImprimirPresupuestoModelo14},
                                         {15, ImprimirPresupuestoModelo15}, {17, ImprimirPresupuestoModelo17},
                                         {19, ImprimirPresupuestoModelo19}};
    // The function pointer is copied into each entry, which keeps it valid after this local array
    // is gone. The form f = f is used because C++17 does not allow capturing a structured binding
    // by its plain name.
    for (const auto& [m, f] : rutinas)
        r.Modelo[m] = [f = f](const ArgumentosImpresion& a) {
            // Only the value 1 means without VAT; any other value prints with VAT.
            f(a.Ano, a.Codigo, a.SinIVA == 1, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
    // The output kind and the mail data are not passed on here, nor for the row-based models in
    // the next loop.
    r.Modelo[18] = [](const ArgumentosImpresion& a) { ImprimirPresupuestoModelo18(a.Ano, a.Codigo, a.SinIVA == 1); };
    // Capturing m by value gives each entry its own model number; a reference would dangle once
    // the loop ends.
    for (int m : {2, 6, 9, 10, 11})
        r.Modelo[m] = [m](const ArgumentosImpresion& a) { ImprimirPresupuestoFilas(m, a.Ano, a.Codigo, a.SinIVA == 1); };
    r.Modelo[8] = [](const ArgumentosImpresion& a) {
        ImprimirPresupuestoModelo8(a.Ano, a.Codigo, a.SinIVA == 1, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    // Also passes the model number, since one routine serves every designed layout.
    r.Disenado = [](const ArgumentosImpresion& a) {
        ImprimirPresupuestoDisenado(a.Ano, a.Codigo, a.SinIVA == 1, a.Modelo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    // Model 112: the letter layouts.
    r.Carta = [](const ArgumentosImpresion& a) {
        ImprimirPresupuestoCarta(a.Ano, a.Codigo, a.SinIVA == 1, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    r.Foto = [](const ArgumentosImpresion& a) {
        ImprimirPresupuestoCartaFoto(a.Ano, a.Codigo, a.SinIVA == 1, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    return r;
}

}  // namespace vkt
