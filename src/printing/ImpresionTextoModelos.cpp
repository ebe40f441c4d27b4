// Models 1 and 18: delivery notes and invoices from the unit's print state
// (the header loaders of the two print units), lines counted after writing.
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionTexto.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"

namespace vkt {

using namespace texto;

namespace {

// The document a layout prints: its print state, loaded by its unit, and
// where its lines are.
struct Documento {
    // Points at the print unit's own state, not at a copy, so loading another document through the
    // same unit changes what an existing Documento shows.
    TEstadoImpresionComun* e;
    int FicheroLineas;
    bool Factura;
    bool Valorado;
    int Ano;
    QString Serie;
    int Codigo;
};

// Clearing comes before reading, so that a field the new document does not set cannot keep the
// previous document's value. Lines are read from file 20 for invoices and file 18 for delivery
// notes, with the same field names, which lets AbrirLineas serve both.
Documento Cargar(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado) {
    if (Factura) {
        ProcesosFactura::LimpiarDatosCabecera();
        ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        return {&ProcesosFactura::Estado(), 20, true, true, Ano, Serie, Codigo};
    }
    ProcesosAlbaran::LimpiarDatosCabecera();
    ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo);
    return {&ProcesosAlbaran::Estado(), 18, false, Valorado, Ano, Serie, Codigo};
}

std::unique_ptr<db::TDataSet> AbrirLineas(const Documento& d) {
    return AbrirConsultaFichero(d.FicheroLineas, QStringLiteral("ANO,SER,COD,LIN"),
                                QStringLiteral("ART,DES,DESEXT,CAN,PREBRU,PORDTO,TOT,LIN"),
                                cabecera::CondicionesClave(d.Ano, d.Serie, d.Codigo));
}

// A number in its shortest general form with the decimal comma ("12,5").
QString General(double x) { return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// ---- model 1 ----

constexpr int kDetalle1 = 31, kAvance1 = 11, kTotales1 = 9;

// Writes 22 lines: 7 blank, 10 ended by Linea and 5 blank. With 31 detail rows and an advance of
// 11 a page comes to 64, so a line added here must be taken off elsewhere or the following pages
// drift.
void Cabecera1(const Documento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Blancas(7);
    Col(36, e.NombreCliente.left(33));
    Linea();
    Col(36, e.DireccionCliente.left(33));
    Linea();
    // A postal code of 0 means there is none and the town is printed alone; 8001 comes out as
    // 08001, two spaces and the town.
    Col(36, e.PostalCliente != 0 ? NumeroConCeros(e.PostalCliente, 5) + QStringLiteral("  ") + e.PoblacionCliente
                                 : e.PoblacionCliente);
    Linea();
    Col(36, e.ProvinciaCliente);
    Linea();
    Linea();
    Col(4, QStringLiteral("N.I.F. :") + e.NifCliente);
    Linea();
    Linea();
    Col(14, Fecha(e.FechaDocumento));
    Linea();
    Col(14, QStringLiteral("%1/%2/%3").arg(e.AnoDocumento).arg(e.SerieDocumento).arg(e.CodigoDocumento));
    Linea();
    Col(14, e.FPagoDescripcion);
    Linea();
    Blancas(5);
}

// Takes one line end plus nine lines whatever is printed: rows are counted as they are written and
// blanks make up the rest. With a discount there are four fixed rows, which leaves room for five
// VAT groups. An unvalued note gets nine blank lines.
void Totales1(const Documento& d) {
    const TEstadoImpresionComun& e = *d.e;
    Linea();
    int escritas = 0;
    auto total = [&](const QString& titulo, double importe) {
        // Titles are aligned on their right edge, ending at column 42; one of 15 characters starts
        // at column 28.
        Col(43 - int(titulo.size()), titulo);
        Der(65, Importe(importe), 9);
        Linea();
        ++escritas;
    };
    if (d.Valorado) {
        if (e.ImpDescuento != 0) {
            total(QStringLiteral("SUMA..........:"), e.Suma);
            total(General(e.PorDescuento) + QStringLiteral(" % Decuento"), -e.ImpDescuento);
        }
        total(QStringLiteral("TOTAL NETO....:"), e.BaseImponibleTotal);
        // TablaIva is read from index 1, and the second condition keeps the loop inside the table
        // if NumIvas is larger.
        for (int i = 1; i <= e.NumIvas && i <= MaxFilasIVA; ++i) {
            const RDesgloseIVA& g = e.TablaIva[size_t(i)];
            total(FormatearImporte(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + ImporteTexto(true, g.Base), g.CuoIva);
        }
        total(QStringLiteral("TOTAL.........:"), e.Total);
    }
    Blancas(kTotales1 - escritas);
}

void Modelo1(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado) {
    EjecutarTrabajo([&] {
        const Documento d = Cargar(Factura, Ano, Serie, Codigo, Valorado);
        // The callback holds d by reference, so d must be declared before p. Model 1 prints no
        // page number and ignores the argument.
        Paginas p(kDetalle1, kAvance1, [&](int) { Cabecera1(d); });
        p.Empezar();
        auto lineas = AbrirLineas(d);
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            // Fila goes before the first Der or Col of the row, so a page change made there cannot
            // cut a row in two.
            p.Fila();
            Der(Factura ? 2 : 3, Numero(lineas->Real(QStringLiteral("CAN"))), 6);
            Col(11, lineas->Texto(QStringLiteral("DES")).left(40));
            if (d.Valorado) {
                Der(53, Tasa(lineas->Real(QStringLiteral("PORDTO"))), 3);
                Der(56, Importe(lineas->Real(QStringLiteral("PREBRU"))), 8);
                Der(65, Importe(lineas->Real(QStringLiteral("TOT"))), 9);
            }
            Linea();
        }
        CerrarConsulta(lineas);
        // The last page is filled to 32 rows, not 31: 32 and the 10 lines of Totales1 equal the 31
        // rows and 11 advance lines of a full page.
        p.Completar(kDetalle1 + 1);
        Totales1(d);
    });
}

// ---- model 18 ----

constexpr int kAnchoDescripcion18 = 41;

// The height of the totals column.
int AltoTotales18(const Documento& d) {
    // The height is worked out before anything is printed and must follow the conditions of
    // Totales18, since the room for detail depends on it. One VAT group with a base and a nonzero
    // total gives 2 + 1 + 2 = 5: base, quota, opening separator, second separator and total.
    if (!d.Valorado) return 0;
    const TEstadoImpresionComun& e = *d.e;
    int t = 0;
    bool conBase = false;
    for (int i = 1; i <= MaxFilasIVA; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        if (g.Base != 0) t += 2, conBase = true;
        if (g.PorRec != 0) t += 1;
    }
    if (conBase) t += 1;
    if (e.Total != 0) t += 2;
    // Two rows are reserved even when the withholding base is 0; Totales18 then prints neither and
    // makes up the height with blanks.
    if (d.Factura && ProcesosFactura::Estado().SiRetencion) t += 2;
    return t;
}

// Writes 26 lines, 18 from the three blank blocks and 8 ended by Linea; the page sum in Modelo18
// depends on this number.
void Cabecera18(const Documento& d, int Pagina) {
    const TEstadoImpresionComun& e = *d.e;
    Blancas(10);
    Col(40, RellenarDerecha(e.NombreCliente, 35));
    Linea();
    Col(17, Fecha(e.FechaDocumento));
    Col(40, RellenarDerecha(e.DireccionCliente, 35));
    Linea();
    Col(40, RellenarDerecha(PostalPoblacion(e.PostalCliente, e.PoblacionCliente), 35));
    Linea();
    Col(40, RellenarDerecha(e.ProvinciaCliente, 35));
    Linea();
    const QString numero = QString::number(e.CodigoDocumento);
    // Centres the number in ten columns, with an odd space going to the left: 1234 gets three
    // spaces, and 12345 also three, from 2.5 rounded up.
    Col(17, QString(RedondearArriba((10 - double(numero.size())) / 2), QLatin1Char(' ')) + numero);
    Linea();
    Blancas(4);
    Col(5, QStringLiteral("Cód.Cliente: ") + QString::number(e.CodCliente));
    Col(52, e.NifCliente);
    Linea();
    Linea();
    Col(5, QStringLiteral("Hoja Nº : ") + QString::number(Pagina));
    Linea();
    Blancas(4);
}

void Totales18(const Documento& d, int Alto) {
    if (Alto == 0) return;
    const TEstadoImpresionComun& e = *d.e;
    int escritas = 0;
    auto separador = [&] {
        Col(63, QStringLiteral("============="));
        Linea();
        ++escritas;
    };
    auto total = [&](QString titulo, const QString& importe) {
        // Short titles are filled with dots to 19 characters, so "BASE IMPONIBLE " gets four;
        // longer ones are left whole.
        if (titulo.size() < 19) titulo += QString(19 - titulo.size(), QLatin1Char('.'));
        Col(43, titulo);
        Der(65, importe, 10);
        Linea();
        ++escritas;
    };
    // When the total is all there is to print, the height is 2 and the separator just above it is
    // enough.
    if (Alto > 2) separador();
    for (int i = 1; i <= MaxFilasIVA; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        if (g.Base == 0) continue;
        total(QStringLiteral("BASE IMPONIBLE "), Importe(g.Base));
        total(QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QStringLiteral(" % "), Importe(g.CuoIva));
    }
    // Surcharges have a loop of their own so that they follow all the base and VAT pairs.
    for (int i = 1; i <= MaxFilasIVA; ++i) {
        const RDesgloseIVA& g = e.TablaIva[size_t(i)];
        if (g.PorRec != 0)
            total(QStringLiteral("RECARGO ") + FormatearImporte(g.PorRec) + QStringLiteral(" % "), Importe(g.CuoRec));
    }
    if (d.Factura) {
        const ProcesosFactura::TEstadoFactura& f = ProcesosFactura::Estado();
        if (f.SiRetencion && f.BaseRetencion != 0) {
            total(QStringLiteral("BASE RETENCIÓN "), Importe(f.BaseRetencion));
            total(FormatearImporte(f.PorRetencion) + QStringLiteral("% S/") + ImporteTexto(true, f.BaseRetencion),
                  QStringLiteral("-") + ImporteTexto(true, f.CuotaRetencion));
        }
    }
    if (e.Total != 0) {
        separador();
        total(d.Factura ? QStringLiteral("TOTAL FACTURA ") : QStringLiteral("TOTAL ALBARAN "), Importe(e.Total));
    }
    // Makes up the rows that were reserved but not printed, so the column keeps the height the
    // page was planned with.
    if (escritas < Alto) Blancas(Alto - escritas);
}

void Modelo18(bool Factura, int Ano, const QString& Serie, int Codigo, bool Valorado) {
    EjecutarTrabajo([&] {
        // Condensed print off, on the first line of the file.
        Col(1, DC2);
        const Documento d = Cargar(Factura, Ano, Serie, Codigo, Valorado);
        const int alto = AltoTotales18(d);
        // Detail and totals share 38 lines. A height of 5 leaves 33 rows and an advance of 7, so a
        // page is 26 + 33 + 7 = 66 lines; the last one is 26 + 33 + 5 and the two closing blanks,
        // also 66.
        const int detalle = 38 - alto;
        Paginas p(detalle, alto + 2, [&](int pagina) { Cabecera18(d, pagina); });
        p.Empezar();
        // The heading and its underline each go through Fila, so they use up detail rows; "OBRA:
        // Norte" is underlined with 11 signs.
        auto encabezado = [&](const QString& t) {
            for (const QString& l : {t, QString(t.size(), QLatin1Char('='))}) {
                p.Fila();
                Col(4, l);
                Linea();
            }
        };
        const TEstadoImpresionComun& e = *d.e;
        if (Factura && !e.TextoEntregado.isEmpty()) encabezado(QStringLiteral("REF.: ") + e.TextoEntregado);
        if (e.Obra != 0) encabezado(QStringLiteral("OBRA: ") + e.DesObra);
        auto lineas = AbrirLineas(d);
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const double can = lineas->Real(QStringLiteral("CAN")), pre = lineas->Real(QStringLiteral("PREBRU")),
                         tot = lineas->Real(QStringLiteral("TOT"));
            // Tells Envolver whether the row has figures. Prices count only on a valued document:
            // quantity 0 with price 10 is false on an unvalued note.
            const bool cifras = can != 0 || (d.Valorado && (pre != 0 || tot != 0));
            const QStringList texto = Envolver(Descripcion(*lineas), kAnchoDescripcion18, false, cifras);
            // Figures go on the first wrapped row only. If Envolver returns no text, the line
            // takes no row and its figures are not printed.
            for (int i = 0; i < texto.size(); ++i) {
                p.Fila();
                if (i == 0) Der(4, Numero(can), 5);
                Col(10, texto[i]);
                if (i == 0 && d.Valorado) {
                    Der(52, Importe(pre), 10);
                    Der(65, Importe(tot), 10);
                }
                Linea();
            }
        }
        CerrarConsulta(lineas);
        p.Completar();
        Totales18(d, alto);
        Blancas(2);
    });
}

}  // namespace

void ImprimirAlbaranModelo1(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    Modelo1(false, Ano, Serie, Codigo, Valorado);
}
// The final true has no effect of its own, as Cargar marks every invoice as valued.
void ImprimirFacturaModelo1(int Ano, const QString& Serie, int Codigo) { Modelo1(true, Ano, Serie, Codigo, true); }
void ImprimirAlbaranModelo18(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    Modelo18(false, Ano, Serie, Codigo, Valorado);
}
void ImprimirFacturaModelo18(int Ano, const QString& Serie, int Codigo) {
    Modelo18(true, Ano, Serie, Codigo, true);
}

}  // namespace vkt
