// Model 15 of delivery notes and invoices: on the printer a plain-text form
// in condensed print, elsewhere the report "Modelo15" on the work table;
// both print the same customer block, lines and captioned totals.
#include <vector>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/ModelosFirma.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using pedido::Op;

namespace {

// Both faces share the 33 detail rows and the 42-character text width; the gap of 6 serves only
// the report. The plain-text form depends on these numbers: text starting at column 48 ends where
// the quantity column starts (48 + 42 = 90), and 22 header lines, 33 detail lines and 11 footer
// lines make a page of 66.
constexpr int kDetalle15 = 33, kHueco15 = 6, kAncho15 = 42;
// Doubles as a marker: with an empty caption it identifies a separator row. The plain-text face
// compares against it and prints nine dashes instead, because its amount column is 9 wide.
const QString kRaya15 = QStringLiteral("----------");

// A document line as both faces print it.
struct TLinea15 {
    // Printed as the code when the line has no reference; 0 prints no code at all.
    int Articulo = 0;
    QString Referencia, Unidad;
    double Cantidad = 0, Precio = 0, Total = 0;
    QStringList Textos;  // its description lines
};

// Either f or a is set, according to Factura, and e points to the common part of the same object.
// The pointers are not owned: they refer to the state the loading functions fill, so the document
// has to be printed before another one is loaded.
struct TDocumento15 {
    bool Factura = false, Valorado = true;
    const TEstadoImpresionComun* e = nullptr;
    const ProcesosFactura::TEstadoFactura* f = nullptr;
    const ProcesosAlbaran::TEstadoAlbaran* a = nullptr;
    std::vector<TLinea15> Lineas;
    // Sum of the sizes of all Textos, which is the number of detail rows the document takes before
    // its totals.
    int LineasDescripcion = 0;
};

// Reads the header (the note's lines go to data file 75 on the way) and the
// lines of the document.
TDocumento15 LeerDocumento15(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado) {
    TDocumento15 d;
    d.Factura = Factura;
    // An invoice is valued whatever the caller passes; only a delivery note can go out without
    // prices.
    d.Valorado = Factura || Valorado;
    if (Factura) {
        ProcesosFactura::LimpiarDatosCabecera();
        ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        d.f = &ProcesosFactura::Estado();
        d.e = d.f;
    } else {
        ProcesosAlbaran::LimpiarDatosCabecera();
        ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo, 15);
        d.a = &ProcesosAlbaran::Estado();
        d.e = d.a;
    }
    const bool memo = ParametrosActual().VentasConMemo;
    // The two data files name the reference, the unit and the price differently, so each choice
    // here has to match the field read in the loop below. LIN as the last key of the order keeps
    // the lines in document sequence.
    auto l = AbrirConsultaFichero(
        Factura ? 20 : 75, QStringLiteral("ANO,SER,COD,LIN"),
        Factura ? QStringLiteral("ART,REF_9_ART,UNIMED_9_ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT")
                : QStringLiteral("ART,REF,UNIMED,DES,CAN,PRE,PORDTO,TOT,DESEXT"),
        cabecera::CondicionesClave(Ano, Serie, Codigo));
    // A query that did not open leaves the document without lines, and the header and totals still
    // print.
    for (; l && !l->Eof(); l->Next()) {
        TLinea15 x;
        x.Articulo = l->Entero(QStringLiteral("ART"));
        x.Referencia = l->Texto(Factura ? QStringLiteral("REF_9_ART") : QStringLiteral("REF"));
        x.Unidad = l->Texto(Factura ? QStringLiteral("UNIMED_9_ART") : QStringLiteral("UNIMED"));
        x.Cantidad = l->Real(QStringLiteral("CAN"));
        x.Precio = l->Real(Factura ? QStringLiteral("PREBRU") : QStringLiteral("PRE"));
        x.Total = l->Real(QStringLiteral("TOT"));
        // With memo descriptions the whole extended text is wrapped, over as many rows as it needs
        // once its empty last lines are removed; otherwise the short description gives two rows at
        // most.
        if (memo) {
            x.Textos = pedido::Envolver(QuitarLineasFinales(l->Texto(QStringLiteral("DESEXT"))), kAncho15);
        } else {
            DividirTextoLineas(l->Texto(QStringLiteral("DES")), kAncho15, 2, x.Textos);
            // An empty second piece would take up a printed row for nothing, so it is dropped.
            if (x.Textos.size() > 1 && x.Textos[1].isEmpty()) x.Textos.resize(1);
        }
        // A line whose description gives no line keeps one for its figures.
        if (x.Textos.isEmpty()) x.Textos << QString();
        // Counted before the push, because the move below empties x.
        d.LineasDescripcion += int(x.Textos.size());
        d.Lineas.push_back(std::move(x));
    }
    CerrarConsulta(l);
    return d;
}

// The totals sequence (caption, amount; a separator has the amount
// "----------" and no caption), the empty line first; none for an unvalued
// note. Texto: the plain-text face, which prints a withholding of 0 too.
std::vector<std::pair<QString, QString>> Totales15(const TDocumento15& d, bool Texto) {
    if (!d.Valorado) return {};
    const TEstadoImpresionComun& e = *d.e;
    auto importe = [](double x) { return ImporteTexto(true, x); };
    std::vector<std::pair<QString, QString>> t{{}};
    auto raya = [&] { t.push_back({QString(), kRaya15}); };
    // The gross amount appears only together with line discounts; without them the sequence starts
    // at SUMA.
    if (e.ImporteBruto != 0 && e.ImpDtoDetalle != 0) {
        t.push_back({QStringLiteral("IMPORTE BRUTO"), importe(e.ImporteBruto)});
        t.push_back({QStringLiteral("DESCUENTO ARTÍCULOS"), QLatin1Char('-') + importe(e.ImpDtoDetalle)});
        raya();
    }
    if (e.Suma != 0) {
        t.push_back({QStringLiteral("SUMA"), importe(e.Suma)});
        // When a general discount follows, its row comes straight after SUMA and the separator
        // goes below it. A sum of 100 without discount gives SUMA and a separator; with discount
        // it gives SUMA, DESCUENTO GENERAL, a separator, and then the net amount.
        if (e.ImpDescuento == 0) raya();
    }
    if (e.ImpDescuento != 0) {
        t.push_back({QStringLiteral("DESCUENTO GENERAL ") + FormatearImporte(e.PorDescuento) + QStringLiteral("% S/ ") +
                         importe(e.Suma),
                     QLatin1Char('-') + importe(e.ImpDescuento)});
        raya();
        if (e.BaseImponibleTotal != 0) {
            t.push_back({QStringLiteral("IMPORTE NETO"), importe(e.BaseImponibleTotal)});
            raya();
        }
    }
    // Every VAT group of the document, an exempt one with its 0 rate too.
    const int grupos = std::min(e.NumIvas, MaxFilasIVA);
    // The table is used from index 1. Separators go only between groups: with two groups there is
    // one, and the last group has none, which is why the withholding below adds its own.
    for (int i = 1; i <= grupos; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        t.push_back({QStringLiteral("BASE IMPONIBLE"), importe(g.Base)});
        t.push_back({FormatearImporte(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + importe(g.Base), importe(g.CuoIva)});
        if (g.CuoRec != 0)
            t.push_back({FormatearImporte(g.PorRec) + QStringLiteral(" % RECARGO S/ ") + importe(g.Base), importe(g.CuoRec)});
        if (i < grupos) raya();
    }
    if (d.Factura && d.f->SiRetencion && (Texto || d.f->CuotaRetencion != 0)) {
        t.push_back({QString(), kRaya15});
        t.push_back({FormatearImporte(d.f->PorRetencion) + QStringLiteral(" % RETENCIÓN S/ ") +
                         ImporteTexto(true, d.f->BaseRetencion),
                     QLatin1Char('-') + ImporteTexto(true, d.f->CuotaRetencion)});
    }
    return t;
}

// The customer block: address, second address, postal code and town,
// province, those not empty.
QStringList Direccion15(const TEstadoImpresionComun& e) {
    // A postal code of 0 counts as missing. 8001 becomes "08001", and the dash is added only when
    // a town follows, as in "08001 - Town"; with only a town, the town stands alone.
    QString postal = e.PostalCliente != 0 ? NumeroConCeros(e.PostalCliente, 5) : QString();
    if (!postal.isEmpty() && !e.PoblacionCliente.isEmpty()) postal += QStringLiteral(" - ");
    postal += e.PoblacionCliente;
    QStringList r;
    // Empty parts are skipped, so the later ones move up. The result has four entries at most,
    // which is what the four address lines of the plain-text header can hold.
    for (const QString& v : {e.DireccionCliente, e.Direccion2Cliente, postal, e.ProvinciaCliente})
        if (!v.isEmpty()) r << v;
    return r;
}

// The due dates: "k. date  amount", separated by a blank.
QString Vencimientos15(const ProcesosFactura::TEstadoFactura& f) {
    QStringList v;
    // Due dates are numbered and stored from 1, and the count is capped at NVtosMaximo. Without
    // due dates the result is an empty string, which the plain-text footer tests for.
    for (int k = 1; k <= std::min(f.NVtos, ProcesosFactura::NVtosMaximo); ++k)
        v << QString::number(k) + QStringLiteral(". ") + FechaTexto(f.FechaVto[size_t(k)]) + QStringLiteral("  ") +
                 ImporteTexto(true, f.ImpVto[size_t(k)]);
    return v.join(QLatin1Char(' '));
}

// Takes the account from whichever state was loaded: f is null for a note and a is null for an
// invoice, so the test on Factura has to come first.
QString Cuenta15(const TDocumento15& d) { return d.Factura ? d.f->IBANCliente : d.a->CCCCliente; }

// ---- plain-text face ----

const QString kEscM = QString(QChar(27)) + QLatin1Char('M');
// Closes a stretch opened with SI: DC2 cancels condensed print, and ESC M restores the pitch that
// Escribir sets at the start. It has to stay below kEscM, since constants of one file are
// initialised in the order they are written.
const QString kFinCondensado = texto::DC2 + kEscM;

// The condensed columns of a line: reference (or code) and unit.
void Conmutacion(const QString& Codigo, const QString& Unidad) {
    // SI goes out with this column and is cancelled only at the end of the next, so the two calls
    // belong together. Cutting and padding to 15 and 20 characters makes every row send the same
    // number of condensed characters, blank rows included.
    PonerTextoColumna(5, texto::SI + Codigo.left(15).leftJustified(15, QLatin1Char(' ')));
    PonerTextoColumna(24, Unidad.left(20).leftJustified(20, QLatin1Char(' ')) + kFinCondensado);
}
// Totals rows have no code or unit but send the same condensed blanks as the detail rows.
void ConmutacionTotales() {
    Conmutacion(QString(), QString());
}
// Blanks the quantity and price columns, which totals rows leave unused.
void CifrasVacias() {
    PonerTextoColumna(90, QString(4, QLatin1Char(' ')));
    PonerTextoColumna(95, QString(9, QLatin1Char(' ')));
}

// Writes the form line by line. The private Linea counts a detail row, while texto::Linea is used
// directly for header and footer lines, which must not count. Holds only a reference to the
// document, which must outlive it.
class TTexto15 {
public:
    explicit TTexto15(const TDocumento15& d) : d_(d) {}
    void Escribir() {
        const TEstadoImpresionComun& e = *d_.e;
        PonerTextoColumna(0, kEscM);
        const auto totales = Totales15(d_, true);
        Pagina();
        for (size_t i = 0; i < d_.Lineas.size(); ++i) {
            const TLinea15& l = d_.Lineas[i];
            for (int k = 0; k < l.Textos.size(); ++k) {
                // Breaks only when a row is really waiting. A line with three description rows
                // that starts on row 32 prints two there and the third at the top of the next
                // page, without figures.
                if (contador_ == kDetalle15) Salto();
                if (k == 0) {
                    const QString codigo = !l.Referencia.isEmpty() ? l.Referencia
                                           : l.Articulo != 0       ? QString::number(l.Articulo)
                                                                   : QString();
                    Conmutacion(codigo, l.Unidad);
                    PonerTextoColumna(48, l.Textos[0].leftJustified(kAncho15, QLatin1Char(' ')));
                    texto::Der(90, texto::Numero(l.Cantidad), 6);
                    if (d_.Valorado) {
                        texto::Der(95, texto::Importe(l.Precio), 9);
                        texto::Der(106, texto::Importe(l.Total), 9);
                    }
                } else {
                    Conmutacion(QString(), QString());
                    PonerTextoColumna(48, l.Textos[k].leftJustified(kAncho15, QLatin1Char(' ')));
                }
                Linea();
            }
            // After the last line no page is opened here: an unvalued note may end on this page,
            // and a valued document makes its own break before the totals.
            if (contador_ == kDetalle15 && i + 1 < d_.Lineas.size()) Salto();
        }
        // Without totals, the rest of the detail area and the 11 footer lines are filled with
        // blanks: after 12 rows, 32 more lines reach 44, and with the 22 of the header the page is
        // complete.
        if (!d_.Valorado) {
            while (contador_ < kDetalle15 + 11) Linea();
            return;
        }
        if (contador_ == kDetalle15) Salto();
        for (size_t i = 0; i < totales.size(); ++i) {
            const auto& [titulo, importe] = totales[i];
            // The first entry is the blank line that sets the totals apart from the detail, so it
            // only advances the paper.
            if (i > 0) {
                ConmutacionTotales();
                const bool raya = titulo.isEmpty() && importe == kRaya15;
                if (!raya) PonerTextoColumna(48, titulo.leftJustified(kAncho15, QLatin1Char(' ')));
                CifrasVacias();
                PonerTextoColumnaAlineado(106, raya ? QStringLiteral("---------") : importe, 9);
            }
            Linea();
            // A page filled by the totals continues on the next while totals
            // remain, so none falls off the page and no page is left bare.
            if (contador_ == kDetalle15 && i + 1 < totales.size()) Salto();
        }
        while (contador_ < kDetalle15) Linea();
        // The footer.
        texto::Linea();
        ConmutacionTotales();
        CifrasVacias();
        texto::Der(106, texto::Importe(e.Total), 9);
        texto::Linea();
        texto::Linea();
        if (d_.Factura) {
            // When there are no due dates nothing is written, but the line still ends below, so
            // the account stays at its fixed height.
            const QString v = Vencimientos15(*d_.f);
            if (!v.isEmpty()) PonerTextoColumna(12, texto::SI + v + kFinCondensado);
        }
        texto::Linea();
        const QString cuenta = Cuenta15(d_);
        if (!cuenta.isEmpty()) PonerTextoColumna(78, texto::SI + cuenta + kFinCondensado);
        texto::Linea();
        // Completes the footer: five line ends above and these six blanks make 11. Adding a footer
        // line means taking one away here, or the following pages shift on the paper.
        texto::Blancas(6);
    }

private:
    void Linea() {
        texto::Linea();
        ++contador_;
    }
    // Leaves the footer area blank on a page that continues. It fits only after exactly 33 detail
    // rows, which each caller checks first.
    void Salto() {
        texto::Blancas(11);
        Pagina();
    }
    // The page header, 22 lines.
    void Pagina() {
        const TEstadoImpresionComun& e = *d_.e;
        texto::Blancas(8);
        texto::Col(48, e.NombreCliente);
        texto::Linea();
        const QStringList dir = Direccion15(e);
        // Always advances four lines, with or without text, so that a short address does not pull
        // up the rest of the header.
        for (int i = 0; i < 4; ++i) {
            if (i < dir.size()) PonerTextoColumna(48, dir[i]);
            texto::Linea();
        }
        PonerTextoColumna(48, QStringLiteral("C.I.F. :") + e.NifCliente);
        texto::Linea();
        texto::Blancas(4);
        PonerTextoColumna(89, d_.Factura ? QStringLiteral("FRA. Nº") : QStringLiteral("ALB. Nº"));
        texto::Linea();
        PonerTextoColumnaAlineado(5, FormatearImporte(e.CodCliente), 8);
        // Only a note that comes from an order, shown by a year other than 0, prints the order as
        // year/number.
        if (!d_.Factura && d_.a->AnoPedido != 0)
            PonerTextoColumna(15, QString::number(d_.a->AnoPedido) + QLatin1Char('/') + QString::number(d_.a->NumeroPedido));
        texto::Col(30, texto::Fecha(e.FechaDocumento));
        texto::Col(66, e.FPagoDescripcion.left(20));
        PonerTextoColumna(88, texto::SI +
                                  (e.SerieDocumento + QLatin1Char('/') + QString::number(e.CodigoDocumento))
                                      .leftJustified(12, QLatin1Char(' ')) +
                                  kFinCondensado);
        texto::Linea();
        texto::Blancas(2);
        // The detail count restarts with each header, so page breaks depend on every page
        // beginning here.
        contador_ = 0;
    }
    const TDocumento15& d_;
    int contador_ = 0;
};

// ---- report face ----

void Cabecera15(const TDocumento15& d) {
    const TEstadoImpresionComun& e = *d.e;
    auto texto = [](const QString& n, const QString& v) { Op(1, n, v); };
    texto(QStringLiteral("EtiCliente1"), e.NombreCliente);
    const QStringList dir = Direccion15(e);
    // The name takes label 1, so the address parts fill labels 2 to 5 at most; labels beyond the
    // last part are not set.
    for (int i = 0; i < dir.size(); ++i) texto(QStringLiteral("EtiCliente%1").arg(i + 2), dir[i]);
    texto(QStringLiteral("EtiCif"), QStringLiteral("C.I.F. :") + e.NifCliente);
    texto(QStringLiteral("EtiTxtDoc"), d.Factura ? QStringLiteral("FRA. Nº") : QStringLiteral("ALB. Nº"));
    texto(QStringLiteral("EtiCliente"), FormatearImporte(e.CodCliente));
    texto(QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
    texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
    texto(QStringLiteral("EtiDoc"), e.SerieDocumento + QLatin1Char('/') + QString::number(e.CodigoDocumento));
    Op(2, QStringLiteral("Fondo"), pedido::RutaImagenDatos(pedido::Ajuste(QStringLiteral("PEDIDO15_FONDO"))));
}

// An unvalued note sets none of the footer labels, neither the total nor the account.
void Pie15(const TDocumento15& d) {
    const TEstadoImpresionComun& e = *d.e;
    if (!d.Valorado) return;
    if (e.Total != 0) Op(1, QStringLiteral("EtiTotal"), ImporteTexto(true, e.Total));
    if (d.Factura) {
        Op(1, QStringLiteral("EtiVencimientos"), Vencimientos15(*d.f));
        Op(1, QStringLiteral("EtiBanco"), d.f->IBANCliente);
    } else if (!d.a->CCCCliente.isEmpty()) {
        Op(1, QStringLiteral("EtiBanco"), d.a->CCCCliente);
    }
}

void Informe15(const TDocumento15& d, int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
               const QString& Asunto, const QString& Mensaje) {
    const QString informe = QStringLiteral("Modelo15");
    if (!pedido::AbrirModelo(15, informe)) return;
    const auto totales = Totales15(d, false);
    // The page rule counts every row the document will print, so that no
    // row falls into the gap between two pages.
    const int total = d.LineasDescripcion + int(totales.size());
    // The break rule works on the same row set, so TrasFila has to follow every Fila, for detail
    // and totals alike, always with the same total. For example, 40 description rows and 8 totals
    // rows give 48.
    pedido::TFilasPedido filas;
    pedido::TSaltoTrabajo salto(filas, kDetalle15, kHueco15);
    for (const TLinea15& l : d.Lineas)
        for (int k = 0; k < l.Textos.size(); ++k) {
            // The code, unit and figures go on the first description row only; the others carry
            // just text. Without valuation, price and amount stay empty but the quantity is kept.
            if (k == 0) {
                const QString codigo = !l.Referencia.isEmpty() ? l.Referencia
                                       : l.Articulo != 0       ? FormatearImporte(l.Articulo)
                                                               : QString();
                filas.Fila({{"TEX8", l.Textos[0]},
                            {"TEX1", codigo},
                            {"TEX6", l.Unidad},
                            {"TEX2", pedido::Numero(l.Cantidad)},
                            {"TEX3", d.Valorado ? pedido::Importe(l.Precio) : QString()},
                            {"TEX4", d.Valorado ? pedido::Importe(l.Total) : QString()}});
            } else {
                filas.Fila({{"TEX8", l.Textos[k]}});
            }
            salto.TrasFila(total);
        }
    for (const auto& [titulo, importe] : totales) {
        filas.Fila({{"TEX8", titulo}, {"TEX4", importe}});
        salto.TrasFila(total);
    }
    // Comes after the last row and before the job runs, since the job prints the rows as they
    // stand then.
    salto.Completar();
    pedido::EjecutarTrabajoDocumento(
        15, informe, filas, kDetalle15, kHueco15, {}, [&](int, int) { Cabecera15(d); }, [&] { Pie15(d); },
        [&](const QString& paginas) {
            if (Salida != report::Salida::Impresora)
                SalidaFirma(informe, paginas, d.Factura, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
        });
}

void ImprimirModelo15(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                      const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // The printer never reaches the report: reading and writing both take place inside the
    // plain-text job. The remaining outputs go through the work table.
    if (Salida == report::Salida::Impresora) {
        texto::EjecutarTrabajo([&] {
            const TDocumento15 d = LeerDocumento15(Factura, Ano, Serie, Codigo, Valorado);
            TTexto15(d).Escribir();
        });
        return;
    }
    // A database error while reading or filling the report ends in a notice to the user instead of
    // reaching the caller.
    try {
        const TDocumento15 d = LeerDocumento15(Factura, Ano, Serie, Codigo, Valorado);
        Informe15(d, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

}  // namespace

void ImprimirAlbaranModelo15(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    ImprimirModelo15(false, Ano, Serie, Codigo, Valorado, Salida, Mail, Asunto, Mensaje);
}

void ImprimirFacturaModelo15(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    ImprimirModelo15(true, Ano, Serie, Codigo, true, Salida, Mail, Asunto, Mensaje);
}

}  // namespace vkt
