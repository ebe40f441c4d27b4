/*
 * Prints delivery notes and invoices on models 14 and 19, whose lines are table rows and whose
 * header and footer are named labels. A print loads the document into the state held by
 * ProcesosAlbaran or ProcesosFactura, turns its lines into rows with blank gaps between pages, and
 * passes the rows to pedido::EjecutarTrabajoDocumento with callbacks for header, footer and
 * output. Delivery notes and the model 19 invoice share DocumentoFilas; the model 14 invoice
 * builds its rows itself, since it chooses its report from the data and adds the series
 * observations. The callbacks read the loaded state, so loading must come before them.
 */
#include "printing/ModelosFirma.h"

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using pedido::Op;

namespace {

// Rows on a page, blank rows in the gap between two pages, and the width at which text is wrapped.
// Model 19 wraps at kAncho14 too. The same figures build the rows and go to the print job, so the
// two uses must agree.
constexpr int kFilas14 = 27, kHueco14 = 9, kAncho14 = 40;
constexpr int kFilas19 = 25, kHueco19 = 8;

void Texto(const QString& n, const QString& v) { Op(1, n, v); }
QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Tasa(double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); }
// A zero writes nothing at all, so the label keeps what the report gave it instead of showing a
// zero.
void Cantidad(const QString& n, double x) {
    if (x != 0) Texto(n, ImporteTexto(true, x));
}

// The letterhead in two lines, left off on the printer (pre-printed paper).
void Membrete14(const TEstadoImpresionComun& e, report::Salida Salida) {
    // On the printer the picture gets a bare "jpg" in place of a path, and the early return leaves
    // EtiRegistro, EtiPie1 and EtiPie2 unwritten.
    if (Salida == report::Salida::Impresora) {
        Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
        return;
    }
    const TAplicacion& app = AplicacionObligatoria();
    // The database name is part of the file name, so each database has its own logo: path C:\Datos
    // and database EMP give C:\Datos\EMP_LOGO_1.JPG.
    Op(2, QStringLiteral("Logo"), app.RutaDatos + QLatin1Char('\\') + app.BDatos + QStringLiteral("_LOGO_1.JPG"));
    Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
    Texto(QStringLiteral("EtiPie1"), e.DireccionEmpresa + QStringLiteral("  /  ") + e.Pos_PobEmpresa +
                                         QStringLiteral("  (") + e.ProvinciaEmpresa + QLatin1Char(')'));
    Texto(QStringLiteral("EtiPie2"), QStringLiteral("Tfno:  ") + e.TelefonoEmpresa + QStringLiteral("  -  Fax:  ") +
                                         e.FaxEmpresa + QStringLiteral("  /  ") + e.MailEmpresa +
                                         QStringLiteral("  -  ") + e.WebEmpresa);
}

// The customer block in four labels: name, address, postal line, province.
void ClienteEtiquetas(const TEstadoImpresionComun& e) {
    Texto(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    // The postal code is a number and has lost its leading zeros; padding to five digits turns
    // 8001 into "08001". Zero stands for no code, and the town is then printed alone.
    Texto(QStringLiteral("EtiCliente3"), e.PostalCliente != 0 ? NumeroConCeros(e.PostalCliente, 5) + QLatin1Char(' ') +
                                                                    e.PoblacionCliente
                                                              : e.PoblacionCliente);
    Texto(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
}

// The document caption, number and date.
void Documento(const TEstadoImpresionComun& e, const QString& Titulo) {
    Texto(QStringLiteral("EtiTxtDocumento"), Titulo);
    // Series A and number 125 print as "A/125".
    Texto(QStringLiteral("EtiNumero"), e.SerieDocumento + QLatin1Char('/') + QString::number(e.CodigoDocumento));
    Texto(QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
}

// Salida only decides the letterhead. Columnas is false for a delivery note without prices, so
// that no price, discount or total caption stands over an empty column.
void Cabecera14(const TEstadoImpresionComun& e, report::Salida Salida, bool Columnas, bool Factura = false) {
    Membrete14(e, Salida);
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(e.CodCliente));
    ClienteEtiquetas(e);
    if (!e.NifCliente.isEmpty()) Texto(QStringLiteral("EtiNif"), e.NifCliente);
    Documento(e, Factura ? QStringLiteral("Nº FACTURA:") : QStringLiteral("Nº ALBARAN.:"));
    if (Columnas) {
        Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
        Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("%Dto."));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
    }
}

// The VAT groups in use, one labelled row each (1 to 4); a single group on
// the labels ending in 2.
void GruposIva14(const TTablaDesglose& t) {
    // The table is read from index 1. The count also serves as the last slot printed below, so the
    // groups in use must be the first rows of the table, without gaps.
    int grupos = 0;
    for (int i = 1; i <= MaxFilasIVA; ++i)
        if (t[size_t(i)].Base != 0) ++grupos;
    // slot is the row of the table and k the number that ends the label names. They differ only
    // when there is a single group. Each zero figure is skipped on its own, so a group without
    // surcharge leaves its two surcharge labels untouched.
    auto grupo = [&](int slot, int k) {
        const RDesgloseIVA& g = t[size_t(slot)];
        const QString n = QString::number(k);
        Cantidad(QStringLiteral("EtiBase") + n, g.Base);
        if (g.PorIva != 0) Texto(QStringLiteral("EtiPorcIva") + n, Tasa(g.PorIva));
        Cantidad(QStringLiteral("EtiCuotaIva") + n, g.CuoIva);
        if (g.PorRec != 0) Texto(QStringLiteral("EtiPorcRecargo") + n, Tasa(g.PorRec));
        Cantidad(QStringLiteral("EtiCuotaRecargo") + n, g.CuoRec);
    };
    // One group goes from slot 1 to EtiBase2, EtiPorcIva2 and so on. A document with no group
    // takes this path too, and its zero figures write nothing.
    if (grupos <= 1) {
        grupo(1, 2);
        return;
    }
    for (int k = 1; k <= grupos; ++k) grupo(k, k);
}

// The footer of a valued delivery note; Base and Importe are the captions of
// the taxable base and the total.
void PieAlbaran(const TEstadoImpresionComun& e, const char* Base, const char* Importe, bool Pago = true) {
    // The captions are written even when their figures are zero. Label names are plain Latin-1,
    // while the captions are decoded as UTF-8 so that they may carry accents.
    const std::pair<const char*, const char*> titulos[] = {
        {"EtiTxtSuma", "SUMA"},  {"EtiTxtDescuentos", "DESCUENTOS"}, {"EtiTxtBaseImponible", Base},
        {"EtiTxtIva", "I.V.A."}, {"EtiTxtRecargo", "RECARGO"},       {"EtiTxtImporte", Importe},
        {"EtiTxtFormaPago", "Forma de Pago :"}};
    for (const auto& [n, v] : titulos) Texto(QString::fromLatin1(n), QString::fromUtf8(v));
    Cantidad(QStringLiteral("EtiSuma"), e.Suma);
    // The percentage depends on the amount: with no discount amount neither is printed, and an
    // amount without a percentage is printed alone.
    if (e.ImpDescuento != 0) {
        if (e.PorDescuento != 0) Texto(QStringLiteral("EtiPorcDto"), Tasa(e.PorDescuento));
        Cantidad(QStringLiteral("EtiDescuento"), e.ImpDescuento);
    }
    GruposIva14(e.TablaIva);
    Cantidad(QStringLiteral("EtiImporte"), e.Total);
    // Invoices pass Pago as false because PieFactura writes EtiFormaPago itself, with the account
    // added.
    if (Pago && !e.FPagoDescripcion.isEmpty()) Texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
}

// One line's rows, the code and figures on the first; a line whose memo gives
// no row keeps one row with its code and figures.
QStringList Textos14(const db::TDataSet& l) {
    // Without the memo switch, DES goes into one row unwrapped, whatever its length. With it,
    // DESEXT replaces DES, and its trailing empty lines are removed first so that they take no
    // rows. DocumentoFilas calls this once to count and again to print, so the result must depend
    // on the record and the parameters alone.
    QStringList textos{l.Texto(QStringLiteral("DES"))};
    if (ParametrosActual().VentasConMemo) {
        textos = pedido::Envolver(QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT"))), kAncho14);
        if (textos.isEmpty()) textos << QString();
    }
    return textos;
}

// Antes runs before each row and Tras after it, which lets two page rules share this code: the
// invoice changes page in Antes, the delivery note in Tras. Rows after the first carry text only,
// and article 0 prints as an empty code.
template <class FAntes, class FTras>
void FilasLinea14(pedido::TFilasPedido& filas, FAntes&& Antes, FTras&& Tras, const db::TDataSet& l, bool Importes) {
    const QStringList textos = Textos14(l);
    const int art = l.Entero(QStringLiteral("ART"));
    for (int i = 0; i < textos.size(); ++i) {
        Antes();
        if (i == 0)
            pedido::FilaCifras(filas, art != 0 ? QString::number(art) : QString(), textos[i], true, Importes,
                               l.Real(QStringLiteral("CAN")), l.Real(QStringLiteral("PREBRU")),
                               l.Real(QStringLiteral("PORDTO")), l.Real(QStringLiteral("TOT")));
        else
            filas.Fila({{"TEX6", textos[i]}});
        Tras();
    }
}

// The letterhead of model 19, written only under both letterhead switches.
void Membrete19(const TEstadoImpresionComun& e) {
    // The first switch comes from the print parameters when SIImpresoPorSerie is on and from the
    // general ones otherwise; the document's own switch must be on as well. Unlike model 14, the
    // chosen output plays no part here.
    const bool interruptor = ParametrosActual().SIImpresoPorSerie ? ParametrosImpresion().ImprimirCabecera
                                                                   : ParametrosActual().ImprimirCabecera;
    if (!interruptor || !e.ImprimirCabecera) {
        Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
        return;
    }
    // The separator appears only between two texts that are both present: a telephone without a
    // fax gives "Tel.: ..." with no trailing dash.
    auto unir = [](const QString& a, const QString& sep, const QString& b) {
        return a.isEmpty() ? b : b.isEmpty() ? a : a + sep + b;
    };
    const QString provincia = e.ProvinciaEmpresa.isEmpty() ? QString() : QStringLiteral("(") + e.ProvinciaEmpresa + QLatin1Char(')');
    const QString telefono = e.TelefonoEmpresa.isEmpty() ? QString() : QStringLiteral("Tel.: ") + e.TelefonoEmpresa;
    const QString fax = e.FaxEmpresa.isEmpty() ? QString() : QStringLiteral("Fax: ") + e.FaxEmpresa;
    // The position in this array fixes the label number. An empty entry leaves its label unwritten
    // and does not move the later ones up. The fourth entry is never empty because of its caption.
    const QString v[] = {e.NombreEmpresa,
                         e.DireccionEmpresa,
                         unir(e.Pos_PobEmpresa, QStringLiteral(" "), provincia),
                         QStringLiteral("N.I.F./C.I.F.: ") + e.NifEmpresa,
                         unir(telefono, QStringLiteral(" - "), fax),
                         e.MailEmpresa.isEmpty() ? QString() : QStringLiteral("E-Mail: ") + e.MailEmpresa};
    for (int i = 0; i < 6; ++i)
        if (!v[i].isEmpty()) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
    if (!e.RegistroEmpresa.isEmpty()) Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
    const TAplicacion& app = AplicacionObligatoria();
    Op(2, QStringLiteral("Logo"), app.RutaDatos + QLatin1Char('\\') + app.BDatos + QStringLiteral("_LOGO_1.JPG"));
    Texto(QStringLiteral("EtiTituloFab"), QStringLiteral("Fábrica:"));
    // These three texts keep their positions as well, so an empty second one leaves EtiFab2
    // unwritten and the third stays on EtiFab3.
    const TTextosFirma f = TextosFirma();
    const QString fab[] = {f.Fab1, f.Fab2, f.Fab3};
    for (int i = 0; i < 3; ++i)
        if (!fab[i].isEmpty()) Texto(QStringLiteral("EtiFab%1").arg(i + 1), fab[i]);
}

void Cabecera19(const TEstadoImpresionComun& e, bool Valorado, bool Factura) {
    Membrete19(e);
    Texto(QStringLiteral("EtiTxtCliente"), Factura ? QStringLiteral("COD.CLIENTE") : QStringLiteral("COD. CLIENTE"));
    // The ledger account takes the place of the customer code when there is one.
    Texto(QStringLiteral("EtiCodigoCliente"),
          e.CtaContableCliente.isEmpty() ? QString::number(e.CodCliente) : e.CtaContableCliente);
    ClienteEtiquetas(e);
    if (!e.NifCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("C.I.F./N.I.F.: ") + e.NifCliente);
    Documento(e, Factura ? QStringLiteral("FACTURA") : QStringLiteral("ALBARAN"));
    if (Valorado) {
        Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
        Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("Dto"));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Importe"));
    }
    Op(8, QStringLiteral("RayaFirma"), QStringLiteral("0"));
}

// One line's wrapped rows, the bar code on the first and the figures on the
// last; a line without a description keeps one row for its code and figures.
QStringList Textos19(const db::TDataSet& l) {
    // Unlike in model 14, the short description is wrapped too, so a line can take several rows
    // even with the memo switch off.
    const QString des = ParametrosActual().VentasConMemo ? QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT")))
                                                         : l.Texto(QStringLiteral("DES"));
    QStringList textos = pedido::Envolver(des, kAncho14);
    if (textos.isEmpty()) textos << QString();
    return textos;
}

// With three rows, the bar code goes on the first and the quantity and amounts on the third; with
// a single row both fall on it. TrasFila runs after every row, the last included, and gets the row
// count of the whole document.
void FilasLinea19(pedido::TFilasPedido& filas, pedido::TSaltoTrabajo& salto, int Total, const db::TDataSet& l,
                  bool Importes) {
    const QStringList textos = Textos19(l);
    for (int i = 0; i < textos.size(); ++i) {
        const bool ultima = i == textos.size() - 1;
        pedido::FilaCifras(filas, i == 0 ? l.Texto(QStringLiteral("CODBAR")) : QString(), textos[i], ultima,
                           ultima && Importes, l.Real(QStringLiteral("CAN")), l.Real(QStringLiteral("PREBRU")),
                           l.Real(QStringLiteral("PORDTO")), l.Real(QStringLiteral("TOT")));
        salto.TrasFila(Total);
    }
}

// The run of a delivery note on a line-table model: the works row in TEX6,
// each line's rows with the page rule after each row, the last page padded,
// then header, footer and output.
template <class FLinea, class FCabecera, class FPie>
void DocumentoFilas(bool Factura, int Modelo, int FilasPagina, int Hueco, int Ano, const QString& Serie, int Codigo, report::Salida Salida,
                  const QString& Mail, const QString& Asunto, const QString& Mensaje, FLinea&& Linea,
                  FCabecera&& Cabecera, FPie&& Pie) {
    try {
        const QString informe = QStringLiteral("Modelo%1").arg(Modelo);
        // A model that cannot be opened ends the print before any data is read.
        if (!pedido::AbrirModelo(Modelo, informe)) return;
        if (Modelo == 14) Op(11, QStringLiteral("MemoPie"));
        if (Factura) {
            // The state outlives a print, so it is cleared before reading; otherwise a field the
            // new document does not fill could keep the value of the previous one.
            ProcesosFactura::LimpiarDatosCabecera();
            ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        } else {
            ProcesosAlbaran::LimpiarDatosCabecera();
            ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo, Modelo);
        }
        // The cast brings the invoice state to the common type, so both kinds of document reach
        // the same header and footer callbacks by reference.
        const TEstadoImpresionComun& e = Factura ? static_cast<const TEstadoImpresionComun&>(ProcesosFactura::Estado())
                                                 : ProcesosAlbaran::Estado();
        pedido::TFilasPedido filas;
        pedido::TSaltoTrabajo salto(filas, FilasPagina, Hueco);
        // Table 20 holds the invoice lines and 18 those of delivery notes. The query can come back
        // null, hence the test in both loops; the document is then printed without lines.
        auto lineas = AbrirConsultaFichero(Factura ? 20 : 18, QStringLiteral("ANO,SER,COD,LIN"),
                                           QStringLiteral("CODBAR,ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                           cabecera::CondicionesClave(Ano, Serie, Codigo));
        // The page rule counts the rows this model prints, so that none
        // falls into the gap between two pages.
        int total = e.Obra != 0 ? 1 : 0;
        // This pass must count exactly what the second one adds. A works row and two lines of 3
        // and 1 rows give 5. A change in how a line is split has to be made in Textos14 or
        // Textos19, which both passes use.
        for (; lineas && !lineas->Eof(); lineas->Next())
            total += int((Modelo == 19 ? Textos19(*lineas) : Textos14(*lineas)).size());
        // The count leaves the query at its end; without going back to the first record the
        // printing loop would add no lines.
        if (lineas) lineas->First();
        if (e.Obra != 0) filas.Fila({{"TEX6", QStringLiteral("OBRA: ") + e.DesObra}});
        for (; lineas && !lineas->Eof(); lineas->Next()) Linea(filas, salto, total, *lineas);
        CerrarConsulta(lineas);
        salto.Completar();
        // The rows must be complete, padding included, before this call. The callbacks hold
        // informe by reference, so they are valid only while this function runs.
        pedido::EjecutarTrabajoDocumento(
            Modelo, informe, filas, FilasPagina, Hueco, {QStringLiteral("Band2")}, [&](int, int) { Cabecera(e); },
            [&] { Pie(e); },
            [&](const QString& paginas) {
                SalidaFirma(informe, paginas, Factura, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
            });
    } catch (const db::ErrorBD& x) {
        // Only database errors end here as a warning; any other exception goes on to the caller.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

// The invoice additions to the footer: the account after the payment name
// by the kind of payment, the due dates and the withholding. Model 14 has
// the withholding caption on its withholding report only.
void PieFactura(bool SiempreRetencion) {
    // Reads the invoice state directly, so it serves only after LeerDatosFactura. It follows
    // PieAlbaran, which writes the totals.
    const ProcesosFactura::TEstadoFactura& f = ProcesosFactura::Estado();
    if (SiempreRetencion || f.SiRetencion) Texto(QStringLiteral("EtiTxtRetencion"), QStringLiteral("RETENCIÓN"));
    Texto(QStringLiteral("EtiTxtVencimientos"), QStringLiteral("Vencimientos :"));
    QString pago = f.FPagoDescripcion;
    // Kind 1 shows the customer's account and kind 2 the bank's; any other kind, or an empty
    // account, leaves the payment name alone.
    const QString iban = f.TipoCobro == 1 ? f.IBANCliente : f.TipoCobro == 2 ? f.IBANBanco : QString();
    if (!iban.isEmpty()) pago += QStringLiteral(" - IBAN: ") + iban;
    if (!pago.isEmpty()) Texto(QStringLiteral("EtiFormaPago"), pago);
    QStringList vtos;
    // Due dates are numbered from 1 in both arrays. The smaller of the count and NVtosMaximo ends
    // the loop, so a larger count does not read past the last entry kept. Two due dates give "1.
    // date  amount 2. date  amount" on one label.
    for (int i = 1; i <= std::min(f.NVtos, ProcesosFactura::NVtosMaximo); ++i)
        vtos << QString::number(i) + QStringLiteral(". ") + FechaTexto(f.FechaVto[size_t(i)]) + QStringLiteral("  ") +
                    ImporteTexto(true, f.ImpVto[size_t(i)]);
    if (!vtos.isEmpty()) Texto(QStringLiteral("EtiVencimientos"), vtos.join(QLatin1Char(' ')));
    // Without withholding the base, rate and amount are left unwritten, even where the caption
    // above was printed.
    if (!f.SiRetencion) return;
    Cantidad(QStringLiteral("EtiBaseRetencion"), f.BaseRetencion);
    if (f.PorRetencion != 0) Texto(QStringLiteral("EtiPorcRet"), Tasa(f.PorRetencion));
    Cantidad(QStringLiteral("EtiRetencion"), f.CuotaRetencion);
}

// Used by the delivery notes only: "1" for a valued note, "0" for one without prices, whose footer
// is not filled.
void Banda2(bool Valorado) { Op(8, QStringLiteral("Band2"), Valorado ? QStringLiteral("1") : QStringLiteral("0")); }

}  // namespace

TTextosFirma TextosFirma() {
    return {pedido::Ajuste(QStringLiteral("PEDIDO19_FAB1")), pedido::Ajuste(QStringLiteral("PEDIDO19_FAB2")),
            pedido::Ajuste(QStringLiteral("PEDIDO19_FAB3"))};
}

// Sends the finished pages to the requested output. For a PDF file, an invoice joins pages, mail
// and subject with semicolons into one argument, with "Pagina1" standing in for an empty page
// list; a delivery note returns with nothing produced. Every other output goes through the order
// layouts' SalidaDocumento, with a file name built from the document key.
void SalidaFirma(const QString& Informe, const QString& Paginas, bool Factura, int Ano, const QString& Serie,
                 int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    if (Salida == report::Salida::FicheroPDF) {
        if (Factura)
            Op(12, Informe, (Paginas.isEmpty() ? QStringLiteral("Pagina1") : Paginas) + QLatin1Char(';') + Mail +
                                QLatin1Char(';') + Asunto);
        return;
    }
    QString nombre = NombreFicheroCorreo(Ano, Serie, Codigo), fichero, ruta;
    pedido::TCorreoDocumento correo{nombre, fichero, ruta};
    pedido::SalidaDocumento(Informe, Paginas, Salida, nombre, correo, Mail, Asunto, Mensaje);
}

bool AdmiteSalidaFirma(int Modelo, report::Salida Salida, bool Factura) {
    // Models outside 14 to 19, and 18 itself, are not judged here and count as admitted. Model 16,
    // for instance, goes on to the check below.
    if (Modelo < 14 || Modelo > 19 || Modelo == 18) return true;
    if (report::SalidaDocumentoDisenado(Salida, Factura)) return true;
    ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no admite esa salida").arg(Modelo), QString());
    return false;
}

void ImprimirAlbaranModelo19(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    DocumentoFilas(
        false, 19, kFilas19, kHueco19, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje,
        [&](pedido::TFilasPedido& f, pedido::TSaltoTrabajo& s, int total, const db::TDataSet& l) {
            FilasLinea19(f, s, total, l, Valorado);
        },
        [&](const TEstadoImpresionComun& e) { Cabecera19(e, Valorado, false); },
        [&](const TEstadoImpresionComun& e) {
            // Valorado acts in three places that must agree: the amounts of the rows, the column
            // captions of the header, and this footer with its band.
            if (Valorado) PieAlbaran(e, "B. IMPONIBLE", "TOTAL");
            Banda2(Valorado);
        });
}

void ImprimirFacturaModelo19(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    DocumentoFilas(
        true, 19, kFilas19, kHueco19, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje,
        [&](pedido::TFilasPedido& f, pedido::TSaltoTrabajo& s, int total, const db::TDataSet& l) {
            FilasLinea19(f, s, total, l, true);
        },
        [&](const TEstadoImpresionComun& e) { Cabecera19(e, true, true); },
        [&](const TEstadoImpresionComun& e) {
            // An invoice is always valued. The footer is written in two steps: totals without the
            // form of payment, then the invoice's own part, where true prints the withholding
            // caption even on an invoice without withholding.
            PieAlbaran(e, "B. IMPONIBLE", "TOTAL", false);
            PieFactura(true);
        });
}

void ImprimirFacturaModelo14(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    try {
        // The data is read before the model is opened, the reverse of DocumentoFilas, because
        // SiRetencion decides which report to open.
        ProcesosFactura::LimpiarDatosCabecera();
        ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        const QString informe = e.SiRetencion ? QStringLiteral("Modelo14Ret") : QStringLiteral("Modelo14");
        if (!pedido::AbrirModelo(14, informe)) return;
        if (!e.SiRetencion) Op(11, QStringLiteral("MemoPie"));
        pedido::TFilasPedido filas;
        // The page changes before a row that finds the page full.
        int pagina = 0;
        // pagina is the number of rows on the current page, raised before the row is added. The
        // 28th row finds 27 in place, puts 9 blank rows first and counts itself as row 1 of the
        // next page. A document of exactly 27 rows therefore gets no gap after it.
        auto antes = [&] {
            if (++pagina <= kFilas14) return;
            for (int i = 0; i < kHueco14; ++i) filas.Blanca();
            pagina = 1;
        };
        auto lineas = AbrirConsultaFichero(20, QStringLiteral("ANO,SER,COD,LIN"),
                                           QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                           cabecera::CondicionesClave(Ano, Serie, Codigo));
        if (e.Obra != 0) {
            antes();
            filas.Fila({{"TEX6", QStringLiteral("OBRA: ") + e.DesObra}});
        }
        // The page rule has already run before each row, so nothing is left to do after it.
        for (; lineas && !lineas->Eof(); lineas->Next()) FilasLinea14(filas, antes, [] {}, *lineas, true);
        CerrarConsulta(lineas);
        // The series observations end on the last row of their page.
        QString obs;
        // The memo is read only if the series record is found; otherwise the text stays empty and
        // the whole block is skipped.
        if (LeerRegistro1(15, Serie)) LeerCampoMemo(15, QStringLiteral("OBS"), obs);
        const QStringList textos = pedido::Envolver(QuitarLineasFinales(obs), kAncho14);
        if (!textos.isEmpty()) {
            const int n = int(textos.size());
            // When the text fits, blank rows push it to the foot of the page. With 20 rows used
            // and 4 of text, 7 are free: three blanks bring pagina to 23 and the text takes rows
            // 24 to 27.
            if (kFilas14 - pagina >= n) {
                while (kFilas14 - pagina > n) {
                    ++pagina;
                    filas.Blanca();
                }
            } else {
                // When it does not fit, one blank row separates it from the lines and the text
                // runs on to the next page. With 25 rows used and 4 of text, the blank is row 26,
                // the first text row 27, and the other three open the next page.
                antes();
                filas.Blanca();
            }
            for (const QString& t : textos) {
                antes();
                filas.Fila({{"TEX6", t}});
            }
        }
        // Fills the last page, so two pages always make 27 + 9 + 27 = 63 rows. A document with no
        // rows at all gets one page of blanks.
        while (pagina < kFilas14) {
            ++pagina;
            filas.Blanca();
        }
        pedido::EjecutarTrabajoDocumento(
            14, informe, filas, kFilas14, kHueco14, {QStringLiteral("Band2")},
            [&](int, int) {
                Op(8, QStringLiteral("RayaFirma"), QStringLiteral("0"));
                Cabecera14(e, Salida, true, true);
            },
            [&] {
                // The base caption is the short one on the withholding report only, and
                // PieFactura(false) likewise writes the withholding caption only there.
                PieAlbaran(e, e.SiRetencion ? "B. IMPONIBLE" : "BASE IMPONIBLE", "IMPORTE", false);
                PieFactura(false);
            },
            [&](const QString& paginas) {
                SalidaFirma(informe, paginas, true, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
            });
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

void ImprimirAlbaranModelo14(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    DocumentoFilas(
        false, 14, kFilas14, kHueco14, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje,
        [&](pedido::TFilasPedido& f, pedido::TSaltoTrabajo& s, int total, const db::TDataSet& l) {
            // Here the page rule runs after each row and needs the total counted beforehand, so
            // the hook before the row is empty.
            FilasLinea14(f, [] {}, [&] { s.TrasFila(total); }, l, Valorado);
        },
        [&](const TEstadoImpresionComun& e) {
            // Factura keeps its default of false, which gives the delivery note caption.
            Cabecera14(e, Salida, Valorado);
            Op(8, QStringLiteral("RayaFirma"), QStringLiteral("0"));
        },
        [&](const TEstadoImpresionComun& e) {
            if (Valorado) PieAlbaran(e, "BASE IMPONIBLE", "IMPORTE");
            Banda2(Valorado);
        });
}

}  // namespace vkt
