// Model 17 of delivery notes and invoices: one work-table row per
// description line, 38 rows a page, the totals rows ending on the last row of
// the page.
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/ModelosFirma.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using pedido::Op;

namespace {

// The rows that fill a page and the width at which memo texts are wrapped. The padding before the
// totals relies on kFilas17 being the same figure that is passed to the print job.
constexpr int kFilas17 = 38, kAncho17 = 48;

// A figure right-aligned to 10 characters (a longer text whole); 0 is empty.
QString Derecha(const QString& v) { return v.isEmpty() ? v : v.rightJustified(10, QLatin1Char(' ')); }
QString Importe10(double x) { return Derecha(pedido::Importe(x)); }

// What the header and totals writers need, held as pointers into the shared document state, so
// nothing here is owned. f is null for delivery notes, and ConIva reads it only when Factura is
// true.
struct TDocumento17 {
    bool Factura = false, Valorado = true;
    const TEstadoImpresionComun* e = nullptr;
    const ProcesosFactura::TEstadoFactura* f = nullptr;  // invoices only
    bool ConIva() const { return Factura ? f->HayIva : Valorado; }
};

}  // namespace

// Works out the height of the totals from the header data alone, so that blank rows can be placed
// before them. It mirrors EscribirPieModelo17: a row added there must be counted here, or the
// totals miss the foot of the page. One VAT group without surcharge, a total and a short payment
// text give 2 + 1 + 2 = 5 rows.
int ContarFilasPieModelo17(const TEstadoImpresionComun& e, bool Factura, bool Valorado, bool HayIva,
                           bool SiRetencion) {
    int n = 0;
    if (Factura ? HayIva : Valorado) {
        bool base = false;
        for (int i = 1; i <= MaxFilasIVA; ++i) {
            const RDesgloseIVA& g = e.TablaIva[size_t(i)];
            if (g.Base != 0) n += 2, base = true;
            if (g.PorRec != 0) ++n;
        }
        // The rule of "=" above the VAT rows, counted once however many groups have a base.
        if (base) ++n;
    }
    if (Factura && SiRetencion) n += 2;
    if ((Factura || Valorado) && e.Total != 0) n += 2;
    // A payment text over 20 characters takes its own row. A shorter one shares the row of the
    // total, so it is counted only when nothing else has been.
    if (e.FPagoDescripcion.size() > 20)
        ++n;
    else if (!e.FPagoDescripcion.isEmpty() && n == 0)
        n = 1;
    return n;
}

namespace {

void EscribirCabecera17(const TDocumento17& d, report::Salida Salida) {
    const TEstadoImpresionComun& e = *d.e;
    auto texto = [](const char* n, const QString& v) { Op(1, QString::fromLatin1(n), v); };
    // The printer gets just "jpg" for the two images and none of the company texts; other outputs
    // get image paths and company lines taken from settings.
    if (Salida == report::Salida::Impresora) {
        Op(2, QStringLiteral("LogoCabecera"), QStringLiteral("jpg"));
        Op(2, QStringLiteral("LogoMarcaAgua"), QStringLiteral("jpg"));
    } else {
        Op(2, QStringLiteral("LogoCabecera"), pedido::RutaImagenDatos(pedido::Ajuste(QStringLiteral("PEDIDO17_CABECERA"))));
        Op(2, QStringLiteral("LogoMarcaAgua"),
           pedido::RutaImagenDatos(pedido::Ajuste(QStringLiteral("PEDIDO17_MARCAAGUA"))));
        texto("EtiRegistro", e.RegistroEmpresa);
        texto("EtiDatosEmpresa1", pedido::Ajuste(QStringLiteral("PEDIDO17_DIRECCION1")));
        texto("EtiDatosEmpresa2", pedido::Ajuste(QStringLiteral("PEDIDO17_DIRECCION2")));
    }
    texto("EtiTxtCliente", QStringLiteral("CLIENTE:"));
    texto("EtiCodigoCliente", QString::number(e.CodCliente));
    texto("EtiCliente1", e.NombreCliente);
    texto("EtiCliente2", e.DireccionCliente);
    texto("EtiCliente3", e.PostalCliente != 0
                             ? NumeroConCeros(e.PostalCliente, 5) + QLatin1Char(' ') + e.PoblacionCliente
                             : e.PoblacionCliente);
    texto("EtiCliente4", e.ProvinciaCliente);
    // Skipped when empty, unlike the customer lines above, which are written even with no text.
    if (!e.NifCliente.isEmpty()) texto("EtiNif", e.NifCliente);
    texto("EtiTxtDocumento", d.Factura ? QStringLiteral("Nº FACTURA:") : QStringLiteral("Nº ALBARAN:"));
    texto("EtiNumero", QString::number(e.CodigoDocumento));
    texto("EtiFecha", FechaTexto(e.FechaDocumento));
    // The price headings go with the amounts, so an unvalued note has none, and its four VLine
    // elements are given "0" instead.
    if (d.Factura || d.Valorado) {
        texto("EtiTxtPrecio1", QStringLiteral("PRECIO"));
        texto("EtiTxtPrecio2", QStringLiteral("UNIDAD"));
        texto("EtiTxtTotal", QStringLiteral("IMPORTE"));
    } else {
        for (const char* l : {"VLine4", "VLine5", "VLine700", "VLine800"}) Op(8, QString::fromLatin1(l), QStringLiteral("0"));
    }
}

// The totals rows; FilasPie the rows counted before the lines.
void EscribirPieModelo17(const TDocumento17& d, pedido::TFilasPedido& filas, int FilasPie) {
    const TEstadoImpresionComun& e = *d.e;
    const QString doble = QStringLiteral("================");
    // A total alone counts as 2 rows, so this rule is left out and the one above the total is not
    // doubled. Unvalued notes count 1 at most, so they print no rule either.
    if (FilasPie > 2) filas.Fila({{"TEX1", doble}});
    if (!d.Factura && !d.Valorado) return;
    if (d.ConIva())
        for (int i = 1; i <= MaxFilasIVA; ++i) {
            const RDesgloseIVA& g = e.TablaIva[size_t(i)];
            if (g.Base != 0) {
                filas.Fila({{"TEX6", QStringLiteral("BASE IMPONIBLE")}, {"TEX1", Importe10(g.Base)}});
                filas.Fila({{"TEX6", QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QLatin1Char('%')},
                            {"TEX1", Importe10(g.CuoIva)}});
            }
            // Tested apart from the base, as in the count, so a surcharge row does not depend on
            // the group having a base.
            if (g.PorRec != 0)
                filas.Fila({{"TEX6", QStringLiteral("RECARGO ") + FormatearImporte(g.PorRec) + QLatin1Char('%')},
                            {"TEX1", Importe10(g.CuoRec)}});
        }
    if (d.Factura && d.f->SiRetencion && d.f->BaseRetencion != 0) {
        filas.Fila({{"TEX6", QStringLiteral("BASE RETENCIÓN")}, {"TEX1", Importe10(d.f->BaseRetencion)}});
        // The minus sign is joined before aligning, so it counts within the 10 characters: a text
        // of 6 with its sign gets 4 spaces in front.
        filas.Fila({{"TEX6", FormatearImporte(d.f->PorRetencion) + QStringLiteral("% S/") +
                                 ImporteTexto(true, d.f->BaseRetencion)},
                    {"TEX1", Derecha(QLatin1Char('-') + pedido::Importe(d.f->CuotaRetencion))}});
    }
    const QString pago = e.FPagoDescripcion.isEmpty() ? QString() : QStringLiteral("F.PAGO: ") + e.FPagoDescripcion;
    // The payment text needs its own row when it is too long to share the total's, or when there
    // is no total row to share. The length is that of the description without "F.PAGO: ", with the
    // same limit of 20 as the count.
    const bool propia = e.FPagoDescripcion.size() > 20 || e.Total == 0;
    if (e.Total != 0) {
        filas.Fila({{"TEX1", doble}});
        filas.Fila({{"TEX6", d.Factura ? QStringLiteral("TOTAL FACTURA") : QStringLiteral("TOTAL ALBARAN")},
                    {"TEX1", Importe10(e.Total)},
                    {"TEX8", propia ? QString() : pago}});
    }
    if (!pago.isEmpty() && propia) filas.Fila({{"TEX8", pago}});
}

void ImprimirModelo17(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                      const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    try {
        const QString informe = QStringLiteral("Modelo17");
        if (Factura) {
            ProcesosFactura::LimpiarDatosCabecera();
            ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        }
        if (!pedido::AbrirModelo(17, informe)) return;
        if (!Factura) {
            ProcesosAlbaran::LimpiarDatosCabecera();
            ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo, 17);
        }
        TDocumento17 d;
        d.Factura = Factura;
        d.Valorado = Factura || Valorado;
        d.f = Factura ? &ProcesosFactura::Estado() : nullptr;
        // The invoice and delivery note states are different types, so the cast to their common
        // base gives both branches one pointer type. The data has been read by now on either path.
        d.e = Factura ? static_cast<const TEstadoImpresionComun*>(d.f) : &ProcesosAlbaran::Estado();
        const TEstadoImpresionComun& e = *d.e;
        // The f tests come after Factura because f is null for a delivery note.
        const int filasPie = ContarFilasPieModelo17(e, Factura, d.Valorado, Factura && d.f->HayIva,
                                                    Factura && d.f->SiRetencion);

        pedido::TFilasPedido filas;
        auto lineas = AbrirConsultaFichero(Factura ? 20 : 18, QStringLiteral("ANO,SER,COD,LIN"),
                                           QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                           cabecera::CondicionesClave(Ano, Serie, Codigo));
        // The delivery text and the works head the first line's rows, each
        // underlined with "=" as long as its text.
        if (lineas && !lineas->Eof()) {
            auto subrayado = [&](const QString& t) {
                filas.Fila({{"TEX9", t}});
                filas.Fila({{"TEX9", QString(t.size(), QLatin1Char('='))}});
            };
            if (Factura && !e.TextoEntregado.isEmpty()) subrayado(QStringLiteral("REF.: ") + e.TextoEntregado);
            if (e.Obra != 0) subrayado(QStringLiteral("OBRA: ") + e.DesObra);
        }
        const bool memo = ParametrosActual().VentasConMemo;
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const db::TDataSet& l = *lineas;
            QStringList textos{l.Texto(QStringLiteral("DES"))};
            // A memo that gives no line keeps one row for the line's figures.
            if (memo) {
                // The extended text replaces DES instead of following it.
                textos = pedido::Envolver(QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT"))), kAncho17);
                if (textos.isEmpty()) textos << QString();
            }
            for (int i = 0; i < textos.size(); ++i) {
                // The quantity goes on the first row of the text, the price and total on the last.
                // A text of three rows shows CAN on row 1 and the amounts on row 3; a single row
                // carries everything.
                const bool ultima = i == textos.size() - 1;
                filas.Fila({{"TEX3", i == 0 ? Derecha(pedido::Numero(l.Real(QStringLiteral("CAN")))) : QString()},
                            {"TEX9", textos[i]},
                            {"TEX2", ultima && d.Valorado ? Importe10(l.Real(QStringLiteral("PREBRU"))) : QString()},
                            {"TEX1", ultima && d.Valorado ? Importe10(l.Real(QStringLiteral("TOT"))) : QString()}});
            }
        }
        CerrarConsulta(lineas);
        // The totals end on the last row of the page when they fit on it.
        const int r = filas.Filas() % kFilas17;
        // With 10 rows used and 5 of totals, 23 blanks put the totals on rows 34 to 38. With 35
        // used they do not fit, so no blanks are added and they run on to the next page. The first
        // test matters when there are no totals: 38 rows and 0 totals would otherwise gain 38
        // blanks, a whole empty page.
        if ((filas.Filas() + filasPie) % kFilas17 != 0 && r + filasPie < kFilas17)
            for (int i = kFilas17 - r - filasPie; i > 0; --i) filas.Blanca();
        EscribirPieModelo17(d, filas, filasPie);
        // Gives the job one row even when the document has neither lines nor totals.
        if (filas.Filas() == 0) filas.Blanca();

        // The totals are already rows of the table, so the second callback does nothing. The last
        // one receives the list of pages and hands it to SalidaFirma.
        pedido::EjecutarTrabajoDocumento(
            17, informe, filas, kFilas17, 0, {}, [&](int, int) { EscribirCabecera17(d, Salida); }, [] {},
            [&](const QString& paginas) {
                SalidaFirma(informe, paginas, Factura, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
            });
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

}  // namespace

void ImprimirAlbaranModelo17(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    ImprimirModelo17(false, Ano, Serie, Codigo, Valorado, Salida, Mail, Asunto, Mensaje);
}

// Prices are part of every invoice, so Valorado is fixed to true here.
void ImprimirFacturaModelo17(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    ImprimirModelo17(true, Ano, Serie, Codigo, true, Salida, Mail, Asunto, Mensaje);
}

}  // namespace vkt
