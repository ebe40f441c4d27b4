// The printer forms of models 114, 119, 124 and 131: delivery notes and
// invoices from the print-data records, lines counted before writing. Each
// form is its geometry (description width, detail rows, feed lines) and the
// blocks it writes: header, detail row and totals.
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionTexto.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "platform/ui/Avisos.h"
#include "rules/IVAFecha.h"
#include "rules/TextosImpresion.h"

namespace vkt {

using namespace texto;

namespace {

// The counting pass of EjecutarFormulario reads with this list even when the form has a longer
// one, so Descripcion and ConCifras can rely on these fields only. Both take their columns by
// name, which is why the ticket list below renames its own.
const QString kCamposBase = QStringLiteral("ART,PREBRU,CAN,PORDTO,TOT,DES,DESEXT");
// The lines of a till ticket read as those of an invoice: its price PRE and
// always its plain description.
const QString kCamposTique = QStringLiteral("ART,PRE AS PREBRU,CAN,PORDTO,TOT,DES,DES AS DESEXT");
// LeerAlbaran reads these four extra columns, the date under its alias FecAlbaran. A form that
// uses LeerAlbaran needs this list.
const QString kCamposAlbaranes =
    kCamposBase + QStringLiteral(",ANOALB,SERALB,CALB,FEC_17_ANOALB_SERALB_CALB AS FecAlbaran");

// The quotation print state: the print-data records of the quotation being
// printed, and its print-without-VAT mark.
struct TEstadoPresupuestoTexto : TEstadoImpresionComun {
    bool SinIva = false;
};
// One record serves every quotation print. EjecutarFormulario refills its data but does not touch
// SinIva, so the mark keeps its last value until ImprimirPresupuestoTexto sets it again.
TEstadoPresupuestoTexto& EstadoPresupuesto() {
    static TEstadoPresupuestoTexto e;
    return e;
}
// The customer order's print-data records.
TEstadoImpresionComun& EstadoPedidoTexto() {
    static TEstadoImpresionComun e;
    return e;
}

// The document being printed on a form.
struct Datos {
    int Tipo;  // 1 quotation, 2 customer order, 3 delivery note, 4 invoice, 7 till ticket
    int Ano;
    QString Serie;
    int Codigo;
    bool Valorado;
    // Not owned: it points to the long-lived state of the document's kind. The accessors below
    // read whatever the current run has loaded there, so they are of use only after
    // EjecutarFormulario has filled it.
    TEstadoImpresionComun* e;
    const TDatosCliente& c() const { return e->DatosCliente; }
    const TDatosDocumento& d() const { return e->DatosDocumento; }
    const TDatosPie& p() const { return e->DatosPie; }
};

// The forms at the end fill this by position, so a member added in the middle would shift their
// values. Members left out at the end keep their defaults: no Leer and all three marks false.
struct Formulario {
    int Ancho, Detalle, Avance;
    QString Campos;
    // Cabecera and Totales end their own lines. Fila must leave its line open, because the runner
    // calls Linea after each row; a Linea inside Fila would put the page out of step with the row
    // count.
    std::function<void(const Datos&, int Pagina, int Paginas)> Cabecera;
    // The row of wrapped line i of n of the current line.
    std::function<void(const Datos&, const TDatosDetalle&, int i, int n, const QString& Texto)> Fila;
    std::function<void(const Datos&)> Totales;
    // Fills the line's figures beyond the common ones (delivery-note
    // references, VAT-included prices).
    std::function<void(const Datos&, const db::TDataSet&, TDatosDetalle&)> Leer;
    bool ConObra = false;  // a works row before the first line
    bool SaltarAlbaranes = false;  // lines that begin with "Alb Nº" are left out
    bool NetoFactura = false;      // the invoice header loaded for its net amount
};

// Both passes ask this question. If only one did, the page total in the header would not match the
// rows written.
bool Saltada(const Formulario& f, const QString& texto) {
    return f.SaltarAlbaranes && texto.startsWith(QStringLiteral("Alb Nº"));
}

// Whether a line has figures the form would print.
bool ConCifras(const Datos& x, const db::TDataSet& l) {
    // Prices count only when they will be printed: a line without description, quantity 0 and
    // price 12 gets a row on a valued document and none on an unvalued one. A discount alone does
    // not earn a row.
    return l.Real(QStringLiteral("CAN")) != 0 ||
           (x.Valorado && (l.Real(QStringLiteral("PREBRU")) != 0 || l.Real(QStringLiteral("TOT")) != 0));
}

// Empty without a works code. Envolver then returns no line, so the works row is neither counted
// nor printed.
QString TextoObra(const Datos& x) {
    return x.c().Obra != 0 ? QStringLiteral("OBRA: ") + x.c().DesObra : QString();
}

// Goes over the lines twice: the header shows the number of pages before any row is written, so
// the first pass counts the wrapped rows and the second writes them. Width, skipped lines and the
// ConCifras test must stay the same in both. All reading happens inside the job's callback, so a
// database error in either pass drops the whole print.
void EjecutarFormulario(const Formulario& f, int Tipo, int Ano, const QString& Serie, int Codigo, bool Valorado,
                        int Tienda = 0) {
    EjecutarTrabajo([&] {
        // Tickets take the last branch and share the invoice state, which therefore holds the data
        // of whichever of the two was printed last.
        TEstadoImpresionComun* e = Tipo == 1   ? static_cast<TEstadoImpresionComun*>(&EstadoPresupuesto())
                                   : Tipo == 2 ? &EstadoPedidoTexto()
                                   : Tipo == 3 ? static_cast<TEstadoImpresionComun*>(&ProcesosAlbaran::Estado())
                                               : &ProcesosFactura::Estado();
        const Datos x{Tipo, Ano, Serie, Codigo, Valorado, e};
        // Totales124Factura takes its net amount from the shared invoice state and not from the
        // footer record, so the invoice header has to be loaded there before the totals are
        // written.
        if (f.NetoFactura) {
            ProcesosFactura::LimpiarDatosCabecera();
            ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        }
        LeerDatosEmpresa(e->DatosEmpresa);
        LeerDatosCliente(Tipo, Tienda, Ano, Serie, Codigo, e->DatosCliente);
        // The state outlives the run. Fresh records keep texts or VAT groups of the document
        // printed before from showing up in this one.
        e->DatosDocumento = TDatosDocumento{};
        e->DatosPie = TDatosPie{};
        DatosImpresionDocumento(Tipo, Tienda, Ano, Serie, Codigo, f.Ancho, e->DatosDocumento, e->DatosPie);
        const bool tique = Tipo == tdTique;
        if (tique)
            for (RDesgloseIVA& g : e->DatosPie.TablaIva) {
                // Ticket amounts are rounded in place before anything prints them. A group whose
                // base rounds to 0 then comes out blank.
                g.Base = RedondearImporte(g.Base);
                g.CuoIva = RedondearImporte(g.CuoIva);
                g.CuoRec = RedondearImporte(g.CuoRec);
            }

        const int ficheroLineas = FicherosDe(Tipo).Lineas;
        const bool conSerie = FicherosDe(Tipo).ConSerie;
        // Conditions are joined by character 0x00FF. Number 15 of year 2024 in a file without
        // series gives "ANO=2024", that character and "COD=15". The sort order ends in LIN so that
        // the lines print in their own sequence.
        QString cond = !conSerie ? QStringLiteral("ANO=%1").arg(Ano) + QChar(0x00FF) + QStringLiteral("COD=%1").arg(Codigo)
                                 : cabecera::CondicionesClave(Ano, Serie, Codigo);
        QString orden = !conSerie ? QStringLiteral("ANO,COD,LIN") : QStringLiteral("ANO,SER,COD,LIN");
        if (tique) {
            // The shop comes first in both the condition and the order, as the leading part of a
            // ticket's key.
            cond = QStringLiteral("TIE=%1").arg(Tienda) + QChar(0x00FF) + cond;
            orden = QStringLiteral("TIE,") + orden;
        }
        const QString camposBase = tique ? kCamposTique : kCamposBase;
        // First pass: every row the form will print, the works row included.
        int filas = f.ConObra ? int(Envolver(TextoObra(x), f.Ancho, true).size()) : 0;
        {
            auto l = AbrirConsultaFichero(ficheroLineas, orden, camposBase, cond);
            for (; l && !l->Eof(); l->Next()) {
                const QString texto = Descripcion(*l);
                if (!Saltada(f, texto)) filas += int(Envolver(texto, f.Ancho, true, ConCifras(x, *l)).size());
            }
            CerrarConsulta(l);
        }
        e->DatosDocumento.LineasDocumento = filas;
        // With 18 detail rows, 18 rows make one page, 19 make 19/18 = 1.06 and so two, and 36
        // still make two, which agrees with Paginas breaking only when a further row arrives. A
        // document without rows still gets one page. The conversion to double keeps the division
        // from dropping the fraction.
        const int paginas = std::max(1, RedondearArriba(double(filas) / f.Detalle));

        Paginas p(f.Detalle, f.Avance, [&](int pagina) { f.Cabecera(x, pagina, paginas); });
        p.Empezar();
        auto escribir = [&](const TDatosDetalle& d, const QStringList& texto) {
            for (int i = 0; i < texto.size(); ++i) {
                // Has to come before the row is composed: on a full page it writes the feed lines
                // and the next header, which must not land in a half-filled line.
                p.Fila();
                f.Fila(x, d, i, int(texto.size()), texto[i]);
                Linea();
            }
        };
        if (f.ConObra) escribir(TDatosDetalle{}, Envolver(TextoObra(x), f.Ancho, true));
        // The second pass reads the form's own list, since Leer may need columns that the count
        // had no use for. A ticket keeps the ticket list because its file names the price
        // differently.
        auto l = AbrirConsultaFichero(ficheroLineas, orden, tique ? kCamposTique : f.Campos, cond);
        for (; l && !l->Eof(); l->Next()) {
            const QString texto = Descripcion(*l);
            if (Saltada(f, texto)) continue;
            TDatosDetalle d;
            LimpiarDatosDetalle(d);
            d.Articulo = l->Entero(QStringLiteral("ART"));
            d.Cantidad = l->Real(QStringLiteral("CAN"));
            // On an unvalued document these three keep their cleared values and print as blanks;
            // the quantity is still shown.
            if (Valorado) {
                d.Precio = l->Real(QStringLiteral("PREBRU"));
                d.Descuento = l->Real(QStringLiteral("PORDTO"));
                d.Importe = l->Real(QStringLiteral("TOT"));
            }
            // Runs after the common figures are set: Leer124Albaran computes from the price,
            // discount and quantity already in d.
            if (f.Leer) f.Leer(x, *l, d);
            escribir(d, Envolver(texto, f.Ancho, true, ConCifras(x, *l)));
        }
        CerrarConsulta(l);
        // Fills the rest of the detail area so that the totals always start at the same height: 5
        // rows on an 18-row form are followed by 13 blank lines, 18 rows by none.
        p.Completar();
        f.Totales(x);
    });
}

// The delivery note of an invoice line (SERALB "." CALB) and its date.
void LeerAlbaran(const Datos&, const db::TDataSet& l, TDatosDetalle& d) {
    // An invoice line that comes from no delivery note has CALB 0 and leaves both columns blank.
    // Series "A" and number 123 give "A.123".
    const int calb = l.Entero(QStringLiteral("CALB"));
    if (calb == 0) return;
    d.NAlbaran = l.Texto(QStringLiteral("SERALB")) + QLatin1Char('.') + QString::number(calb);
    d.FechaAlb = l.Entero(QStringLiteral("FecAlbaran"));
}

// Values placed between SI and DC2.
QString Condensado(const QString& t) { return SI + t + DC2; }

// The remarks of the footer, wrapped at 42: the first three lines.
QStringList Observaciones(const Datos& x) {
    return x.p().Observaciones.isEmpty() ? QStringList() : Envolver(x.p().Observaciones, 42, false);
}

// Empty when it would only repeat the fiscal name. The callers end the line in either case, so the
// address block keeps its height.
QString NombreComercial(const TDatosCliente& c) {
    return !c.NombreComercialCliente.isEmpty() && c.NombreComercialCliente != c.NombreFiscalCliente
               ? c.NombreComercialCliente
               : QString();
}

// ---- model 114 ----

// The two title lines of the form: the document's kind over its number. A
// quotation says "PRESUPUESTO", a proforma "Nº FACTURA" over "PROFORMA".
std::pair<QString, QString> Titulos114(const Datos& x) {
    // Only a quotation can be a proforma here. The last choice below also takes in till tickets,
    // which are titled as invoices.
    if (x.Tipo == 1 && x.d().Proforma) return {QStringLiteral("Nº FACTURA"), QStringLiteral("PROFORMA")};
    const QString titulo = x.Tipo == 1   ? QStringLiteral("PRESUPUESTO")
                           : x.Tipo == 2 ? QStringLiteral("Nº PEDIDO")
                           : x.Tipo == 3 ? QStringLiteral("Nº ALBARAN")
                                         : QStringLiteral("Nº FACTURA");
    return {titulo, x.d().TxtDocumento1};
}

// Writes 19 lines whatever the data, since empty values still leave their line. With 18 detail
// rows and 11 feed lines a page is 48 lines long; a line added here moves every later page on the
// paper.
void Cabecera114(const Datos& x, int Pagina, int Paginas) {
    const TDatosCliente& c = x.c();
    const auto [titulo, numero] = Titulos114(x);
    Blancas(9);
    Col(36, c.NombreFiscalCliente);
    Linea();
    Col(1, titulo);
    Col(36, c.DireccionCliente);
    Linea();
    Col(36, PostalPoblacion(c.PostalCliente, c.PoblacionCliente));
    Linea();
    Col(1, numero);
    Col(15, Fecha(x.d().Fecha));
    Col(26, QStringLiteral("%1/%2").arg(Pagina).arg(Paginas));
    Col(36, c.ProvinciaCliente);
    Linea();
    Blancas(3);
    Der(0, c.CodCliente != 0 ? QString::number(c.CodCliente) : QString(), 8);
    Col(16, c.NifCliente);
    Linea();
    Blancas(2);
}

// The quotation's discount column is 4 characters wide, the others' 6.
void Fila114(const Datos& x, const TDatosDetalle& d, int i, int n, const QString& texto) {
    // The two control characters take a column each, so a 65-character description fills 67
    // columns and ends before the quantity at 72. A wider Ancho has to keep within that.
    Col(0, Condensado(texto));
    // Figures go beside the last wrapped row only: a description of three rows has its quantity
    // and amount on the third. The other forms follow the same rule.
    if (i != n - 1) return;
    Der(72, Numero(d.Cantidad), 6);
    Der(80, Importe(d.Precio), 9);
    Der(90, Numero(d.Descuento), x.Tipo == 1 ? 4 : 6);
    Der(98, Importe(d.Importe), 9);
}

// A group of zeros writes nothing, but its caller still ends the line, so the lines below stay in
// place.
void Grupo114(const RDesgloseIVA& g) {
    Der(22, Importe(g.Base), 10);
    Der(34, Numero(g.PorIva), 3);
    Der(38, Importe(g.CuoIva), 10);
    Der(49, Numero(g.PorRec), 3);
    Der(54, Importe(g.CuoRec), 9);
}

// A quotation printed without VAT shows its taxable base as the total and
// no VAT group; invoices add the bank account and the due dates.
void Totales114(const Datos& x) {
    const TDatosPie& p = x.p();
    // The type is tested as well because SinIva keeps the value of the last quotation; without
    // that test it would also strip the VAT from orders, delivery notes and invoices printed
    // later.
    const bool sinIva = x.Tipo == 1 && EstadoPresupuesto().SinIva;
    const QStringList obs = Observaciones(x);
    auto observacion = [&](int i) {
        if (i < obs.size()) Col(50, Condensado(obs[i]));
    };
    // The totals come to 11 lines, the same as the form's Avance, so the last page is as long as
    // the others: 2 blank lines, 5 written ones and 4 blank.
    Blancas(2);
    Der(0, Importe(p.Suma), 10);
    if (p.ImpDescuento != 0) {
        Col(12, Tasa(p.PorDescuento));
        Col(17, Importe(p.ImpDescuento));
    }
    if (!sinIva) Grupo114(p.TablaIva[1]);
    Der(67, Importe(sinIva ? p.BaseImponibleTotal : p.Total), 10);
    Linea();
    if (!sinIva) Grupo114(p.TablaIva[2]);
    Linea();
    if (p.FPagoCodigo != 0) Col(7, p.FPagoDescripcion);
    observacion(0);
    Linea();
    const bool factura = x.Tipo == 4 || x.Tipo == tdTique;
    if (factura && p.ImpCCC != 0) Col(0, QStringLiteral("IBAN: ") + p.CCC);
    observacion(1);
    Linea();
    if (factura) Col(0, QStringLiteral("Vtos: ") + p.CadenaVto);
    observacion(2);
    Linea();
    Blancas(4);
}

// ---- model 119 ----

void Cabecera119Albaran(const Datos& x, int, int) {
    // Ten lines, blank values included. With 28 detail rows and 10 lines of totals or feed the
    // page makes 48.
    const TDatosCliente& c = x.c();
    Linea();
    Col(46, NombreComercial(c));
    Linea();
    Col(46, c.NombreFiscalCliente);
    Linea();
    Col(46, c.DireccionCliente);
    Linea();
    Col(46, PostalPoblacion(c.PostalCliente, c.PoblacionCliente));
    Linea();
    Col(30, Fecha(x.d().Fecha));
    Col(46, c.ProvinciaCliente);
    Linea();
    Col(30, x.d().TxtDocumento1);
    Col(46, c.NifCliente);
    Linea();
    Blancas(3);
}

void Fila119Albaran(const Datos&, const TDatosDetalle& d, int i, int n, const QString& texto) {
    Col(5, texto);
    if (i != n - 1) return;
    Col(42, Numero(d.Descuento));
    Der(47, Numero(d.Cantidad), 6);
    Der(56, Importe(d.Precio), 9);
    Der(67, Importe(d.Importe), 10);
}

void Grupo119(const RDesgloseIVA& g) {
    Der(29, Importe(g.Base), 10);
    Der(41, Numero(g.PorIva), 4);
    Der(46, Importe(g.CuoIva), 7);
    Der(55, Numero(g.PorRec), 4);
    Der(60, Importe(g.CuoRec), 7);
}

// The VAT lines of form 119: Suma at ColumnaSuma on the first; one group and
// the total on one line, or one line per group (three) with the total on
// the second. Returns the lines written.
int Grupos119(const Datos& x, int ColumnaSuma) {
    const TDatosPie& p = x.p();
    // With a single group a delivery note gives Suma a line of its own above the group, two lines
    // in all, while an invoice puts everything on one. The callers add 3 minus the result in blank
    // lines, so a new layout here must return its exact count.
    if (GruposConBase(p) <= 1) {
        if (x.Tipo == 3) {
            Col(ColumnaSuma, Importe(p.Suma));
            Linea();
        } else {
            Col(ColumnaSuma, Importe(p.Suma));
        }
        Grupo119(p.TablaIva[1]);
        Der(69, Importe(p.Total), 10);
        Linea();
        return x.Tipo == 3 ? 2 : 1;
    }
    // All three lines are written even when only two groups have a base, so the result stays 3 and
    // the total stays on the middle line.
    for (int i = 1; i <= 3; ++i) {
        if (i == 1) Col(ColumnaSuma, Importe(p.Suma));
        Grupo119(p.TablaIva[size_t(i)]);
        if (i == 2) Der(69, Importe(p.Total), 10);
        Linea();
    }
    return 3;
}

void Totales119Albaran(const Datos& x) {
    // Ten blank lines stand in for the valued block, which is 3 + 3 + 4 lines.
    if (!x.Valorado) return Blancas(10);
    Blancas(3);
    Blancas(3 - Grupos119(x, 1));
    Blancas(4);
}

// The customer lines of the invoice forms 119 and 124, at column 44: the
// commercial name (when it is another), the fiscal name, address, postal
// code and town, province and tax id.
void ClienteFactura(const TDatosCliente& c) {
    Col(44, NombreComercial(c));
    Linea();
    // Each value ends its line even when blank. Together with the commercial name that makes six
    // lines, on which the headers of both invoice forms count.
    for (const QString& t : {c.NombreFiscalCliente, c.DireccionCliente,
                             PostalPoblacion(c.PostalCliente, c.PoblacionCliente), c.ProvinciaCliente,
                             c.NifCliente}) {
        Col(44, t);
        Linea();
    }
}

void Cabecera119Factura(const Datos& x, int, int) {
    const TDatosCliente& c = x.c();
    Blancas(2);
    ClienteFactura(c);
    Col(7, Fecha(x.d().Fecha));
    Col(21, x.d().TxtDocumento1);
    Linea();
    Blancas(4);
}

void Fila119Factura(const Datos&, const TDatosDetalle& d, int i, int n, const QString& texto) {
    // "A.123" is padded to 16, the ten-character date brings it to 26 and the outer padding to 28.
    // Later rows of the same line send 28 condensed blanks instead, so the description starts at
    // the same place on the paper.
    const QString bloque = i == 0 ? RellenarDerecha(RellenarDerecha(d.NAlbaran, 16) + Fecha(d.FechaAlb), 28)
                                  : QString(28, QLatin1Char(' '));
    Col(1, Condensado(bloque));
    Col(32, texto);
    if (i != n - 1) return;
    Der(62, Numero(d.Cantidad), 8);
    Der(71, Importe(d.Precio), 9);
    Der(82, Importe(d.Importe), 9);
}

void Totales119Factura(const Datos& x) {
    const TDatosPie& p = x.p();
    Blancas(4);
    // The VAT part takes three lines whatever the number of groups. With the 4 above and the 3
    // below it the block comes to the 10 lines of the form's Avance.
    Blancas(3 - Grupos119(x, 2));
    if (p.FPagoCodigo != 0) Col(4, Condensado(p.FPagoDescripcion));
    Linea();
    Col(4, Condensado(p.CadenaVto));
    Linea();
    Linea();
}

// ---- model 124 ----

bool SerieIvaIncluido(const Datos& x) { return x.Tipo == 3 && x.Serie == QStringLiteral("15"); }

void Cabecera124Albaran(const Datos& x, int, int) {
    const TDatosCliente& c = x.c();
    const TDatosDocumento& d = x.d();
    Blancas(5);
    // Cut at 35 so that the text, starting at column 7, ends before the right-hand values at
    // column 44.
    Col(7, c.NombreFiscalCliente.left(35));
    Col(44, d.TxtDocumento2);
    Linea();
    Col(7, d.TextoEntregado.left(35));
    Col(44, d.SuPedido);
    Col(70, c.CodCliente != 0 ? QString::number(c.CodCliente) : QString());
    Linea();
    Col(7, d.TextoRemitido.left(35));
    Col(44, Fecha(d.Fecha));
    Linea();
    Blancas(2);
}

// The article's reference and the prices with VAT of the customer's regime.
void Leer124Albaran(const Datos& x, const db::TDataSet& l, TDatosDetalle& d) {
    // An article without a reference shows its number instead.
    const QString referencia = l.Texto(QStringLiteral("REF_9_ART")).trimmed();
    d.RefProveedor = referencia.isEmpty() ? QString::number(d.Articulo) : referencia;
    if (!x.Valorado) return;
    const int regimen = l.Entero(QStringLiteral("REGFIS_10_CLI"));
    // The VAT rate is the one in force on the document's date, and the surcharge applies to regime
    // 2 alone. Regimes from 3 up keep the cleared rates.
    if (regimen < 3) {
        double iva = 0, recargo = 0;
        IVAFecha(l.Entero(QStringLiteral("IVA")), x.d().Fecha, iva, recargo);
        d.Iva = iva;
        d.Recargo = regimen == 2 ? recargo : 0;
    }
    const double dtoDocumento = l.Real(QStringLiteral("PORDTO_17_ANO_SER_COD"));
    // The unit price is rounded first and the amount is built from it. Price 10 with 10 % line
    // discount, no document discount and 21 % VAT gives 10 * 0.9 * 1.21 = 10.89, and 3 units give
    // 32.67.
    d.PreConIVA = RedondearImporte(d.Precio * (1 - d.Descuento / 100) * (1 - dtoDocumento / 100) *
                                   (1 + d.Iva / 100) * (1 + d.Recargo / 100));
    d.ImporteConIVA = RedondearImporte(d.PreConIVA * d.Cantidad);
}

void Fila124Albaran(const Datos& x, const TDatosDetalle& d, int i, int n, const QString& texto) {
    Col(1, SI + RellenarDerecha(d.RefProveedor, 12) + DC2);
    Col(14, texto);
    if (i != n - 1) return;
    Der(47, Numero(d.Cantidad), 8);
    const bool conIva = SerieIvaIncluido(x);
    // The net price decides whether the cell is blank. On an unvalued note it is 0, and PreConIVA
    // has not been computed.
    Der(57, conIva ? (d.Precio != 0 ? Importe(d.PreConIVA) : QString()) : Importe(d.Precio), 9);
    Der(68, Numero(d.Descuento), 4);
    Der(75, conIva ? (d.Importe != 0 ? Importe(d.ImporteConIVA) : QString()) : Importe(d.Importe), 9);
}

void Totales124Albaran(const Datos& x) {
    // Eight blank lines, the same as the valued block: 2 above, 2 for the VAT part and 4 below.
    if (!x.Valorado) return Blancas(8);
    const TDatosPie& p = x.p();
    Blancas(2);
    if (SerieIvaIncluido(x)) {
        Linea();
        Col(7, QStringLiteral("IVA INCLUIDO"));
        Der(70, Importe(p.Total), 10);
        Linea();
    } else {
        const bool dos = GruposConBase(p) > 1;
        // A single group is moved down one line, so the total falls on the second line with one
        // group or with two, as it does in the VAT-included variant.
        if (!dos) Linea();
        for (int i = 1; i <= (dos ? 2 : 1); ++i) {
            const RDesgloseIVA& g = p.TablaIva[size_t(i)];
            if (i == 1) Col(33, Importe(p.Suma));
            Der(43, Importe(g.Base), 8);
            Der(52, Numero(g.PorIva), 4);
            Der(58, Importe(g.CuoIva), 7);
            if (i == (dos ? 2 : 1)) Der(70, Importe(p.Total), 10);
            Linea();
        }
    }
    Blancas(4);
}

void Cabecera124Factura(const Datos& x, int, int) {
    const TDatosCliente& c = x.c();
    Blancas(10);
    ClienteFactura(c);
    Linea();
    Col(11, x.d().TxtDocumento5);
    Col(32, Fecha(x.d().Fecha));
    Col(57, x.p().FPagoDescripcion);
    Linea();
    Blancas(4);
}

void Fila124Factura(const Datos&, const TDatosDetalle& d, int i, int n, const QString& texto) {
    // The switches are sent on every row, also where no delivery note is shown: the padding
    // between them is then condensed too and the description lines up on paper with the row above.
    Col(1, SI);
    if (i == 0) {
        Col(10, Fecha(d.FechaAlb));
        Col(24, d.NAlbaran);
    }
    Col(35, DC2);
    Col(36, texto);
    if (i != n - 1) return;
    Der(63, Numero(d.Cantidad), 6);
    Der(71, Importe(d.Precio), 8);
    Der(79, Numero(d.Descuento), 3);
    Der(85, Importe(d.Importe), 8);
}

void Totales124Factura(const Datos& x) {
    const TDatosPie& p = x.p();
    Linea();
    // Comes from the invoice state filled under NetoFactura. A form that uses these totals without
    // that mark would print whatever amount the state happened to hold.
    Der(70, Importe(ProcesosFactura::Estado().BaseImponibleTotal), 8);
    Linea();
    Blancas(4);
    const bool dos = GruposConBase(p) > 1;
    // As on the delivery note, a lone group goes on the second line so that the total keeps its
    // place.
    if (!dos) Linea();
    for (int i = 1; i <= (dos ? 2 : 1); ++i) {
        const RDesgloseIVA& g = p.TablaIva[size_t(i)];
        if (i == 1) Col(7, Importe(p.Suma));
        Der(24, Numero(g.PorIva), 4);
        Der(37, Importe(g.Base), 10);
        Der(52, Importe(g.CuoIva), 7);
        if (i == (dos ? 2 : 1)) Der(67, Importe(p.Total), 10);
        Linea();
    }
    Linea();
    Col(4, p.CadenaVtoSinEuro);
    Linea();
    Blancas(3);
}

// ---- model 131 ----

void Cabecera131(const Datos& x, int Pagina, int Paginas) {
    const TDatosCliente& c = x.c();
    const TDatosDocumento& d = x.d();
    // The header is 20 lines long; 20 detail rows and 11 feed lines bring the page to 51.
    Blancas(11);
    Col(15, QStringLiteral("ALBARAN"));
    Col(42, c.NombreFiscalCliente.left(40));
    Linea();
    Col(6, QStringLiteral("NUMERO"));
    Col(14, d.TxtDocumento2);
    Col(42, c.DireccionCliente.left(40));
    Linea();
    Col(6, QStringLiteral("FECHA"));
    Col(14, Fecha(d.Fecha));
    Col(42, c.PoblacionCliente);
    Linea();
    Col(6, QStringLiteral("N.I.F."));
    Col(14, c.NifCliente);
    Col(42, c.ProvinciaCliente.left(40));
    Linea();
    Col(6, QStringLiteral("C. CTE."));
    Der(14, NumeroConCeros(c.CodCliente, 6), 5);
    Col(25, QStringLiteral("Hoja : %1/%2").arg(Pagina).arg(Paginas));
    Linea();
    // The line is ended with or without a works name, which keeps the column titles at a fixed
    // height.
    if (!c.DesObra.isEmpty()) Col(42, QStringLiteral("Obra : ") + c.DesObra.left(30));
    Linea();
    Blancas(2);
    Col(4, QStringLiteral("CODIGO"));
    Col(23, QStringLiteral("CONCEPTO"));
    Col(45, QStringLiteral("CANT."));
    Col(54, QStringLiteral("PRECIO"));
    if (d.HayDtoDetalle) Col(61, QStringLiteral("%DTO."));
    Col(71, QStringLiteral("IMPORTE"));
    Linea();
}

void Fila131(const Datos&, const TDatosDetalle& d, int i, int n, const QString& texto) {
    // The article code stands on the first row and the figures on the last, so they share a row
    // only when the description fits in one. Article 123 prints as "000123".
    if (i == 0) Col(4, NumeroConCeros(d.Articulo, 6));
    Col(12, texto);
    if (i != n - 1) return;
    Der(44, Numero(d.Cantidad), 6);
    Der(51, Importe(d.Precio), 9);
    Der(62, Numero(d.Descuento), 3);
    Der(69, Importe(d.Importe), 9);
}

void Totales131(const Datos& x) {
    // Three blank lines replace the rule, the titles and the amounts; the 8 that follow complete
    // the form's 11 in both cases.
    if (!x.Valorado) {
        Blancas(3);
    } else {
        const TDatosPie& p = x.p();
        Col(4, QString(74, QLatin1Char('_')));
        Linea();
        // This test is repeated for the amounts below. Both must agree, or the figures would stand
        // under the wrong titles.
        if (p.PorDescuento != 0) {
            Col(7, QStringLiteral("Suma"));
            Col(15, QStringLiteral("%Dto"));
            Col(21, QStringLiteral("Imp.Dto"));
        } else {
            Col(23, QStringLiteral("Suma"));
        }
        Col(35, QStringLiteral("Base Imp."));
        Col(48, QStringLiteral("%"));
        Col(55, QStringLiteral("I.V.A."));
        Col(69, QStringLiteral("TOTAL"));
        Linea();
        if (p.PorDescuento != 0) {
            Der(4, Importe(p.Suma), 9);
            Der(15, Tasa(p.PorDescuento), 3);
            Der(20, Importe(p.ImpDescuento), 9);
        } else {
            Der(20, Importe(p.Suma), 10);
        }
        // Only the first group is printed. FilasIva gives this model one row for that reason, and
        // AdmiteGruposIva turns away valued notes with more groups.
        const RDesgloseIVA& g = p.TablaIva[1];
        if (g.Base != 0) {
            Der(34, Importe(g.Base), 10);
            Der(47, Tasa(g.PorIva), 3);
            Der(52, Importe(g.CuoIva), 10);
        }
        if (p.Total != 0) {
            Der(65, Importe(p.Total), 10);
            Col(72, QStringLiteral("Eur."));
        }
        Linea();
    }
    Blancas(8);
}

// The quotation on model 114: the same form.
const Formulario& Presupuesto114() {
    // The empty braces stand for Leer and the final true for ConObra, so the works row comes
    // before the lines.
    static const Formulario f{65, 18, 11, kCamposBase, Cabecera114, Fila114, Totales114, {}, true};
    return f;
}

// The customer order on model 114: the same form.
const Formulario& Pedido114() {
    static const Formulario f{65, 18, 11, kCamposBase, Cabecera114, Fila114, Totales114, {}, true};
    return f;
}

const Formulario& Albaran114() {
    static const Formulario f{65, 18, 11, kCamposBase, Cabecera114, Fila114, Totales114, {}, true};
    return f;
}
const Formulario& Factura114() {
    static const Formulario f{60, 18, 11, kCamposBase, Cabecera114, Fila114, Totales114, {}, true};
    return f;
}
const Formulario& Albaran119() {
    static const Formulario f{30, 28, 10, kCamposBase, Cabecera119Albaran, Fila119Albaran, Totales119Albaran};
    return f;
}
const Formulario& Factura119() {
    static const Formulario f{29, 43, 10, kCamposAlbaranes, Cabecera119Factura, Fila119Factura, Totales119Factura,
                              LeerAlbaran};
    return f;
}
const Formulario& Albaran124() {
    // The columns added to the base list are the ones Leer124Albaran reads; the two have to change
    // together.
    static const Formulario f{32,
                              18,
                              8,
                              kCamposBase + QStringLiteral(",REF_9_ART,IVA,REGFIS_10_CLI,PORDTO_17_ANO_SER_COD"),
                              Cabecera124Albaran,
                              Fila124Albaran,
                              Totales124Albaran,
                              Leer124Albaran};
    return f;
}
const Formulario& Factura124() {
    // The three marks are ConObra off, SaltarAlbaranes on and NetoFactura on. Lines beginning "Alb
    // Nº" are dropped from a form that already shows each line's delivery note in columns of its
    // own.
    static const Formulario f{26, 38, 12, kCamposAlbaranes, Cabecera124Factura, Fila124Factura, Totales124Factura,
                              LeerAlbaran, false, true, true};
    return f;
}
const Formulario& Albaran131() {
    static const Formulario f{30, 20, 11, kCamposBase, Cabecera131, Fila131, Totales131};
    return f;
}

}  // namespace

void ImprimirAlbaranImpresora114(int Ano, const QString& Serie, int Codigo, bool) {
    EjecutarFormulario(Albaran114(), 3, Ano, Serie, Codigo, true);
}
void ImprimirAlbaranImpresora119(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    EjecutarFormulario(Albaran119(), 3, Ano, Serie, Codigo, Valorado);
}
void ImprimirAlbaranImpresora124(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    EjecutarFormulario(Albaran124(), 3, Ano, Serie, Codigo, Valorado);
}
void ImprimirAlbaranImpresora131(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    EjecutarFormulario(Albaran131(), 3, Ano, Serie, Codigo, Valorado);
}
void ImprimirFacturaImpresora114(int Ano, const QString& Serie, int Codigo) {
    EjecutarFormulario(Factura114(), 4, Ano, Serie, Codigo, true);
}
void ImprimirFacturaImpresora119(int Ano, const QString& Serie, int Codigo) {
    EjecutarFormulario(Factura119(), 4, Ano, Serie, Codigo, true);
}
void ImprimirFacturaImpresora124(int Ano, const QString& Serie, int Codigo) {
    EjecutarFormulario(Factura124(), 4, Ano, Serie, Codigo, true);
}

void ImprimirFacturaImpresora114Tique(int Tienda, int Ano, const QString& Serie, int Codigo) {
    EjecutarFormulario(Factura114(), tdTique, Ano, Serie, Codigo, true, Tienda);
}

void ImprimirFacturaCompra(int, const QString&, int, int, int) {}

void ImprimirPresupuestoTexto(int Ano, int Codigo, bool SinIva) {
    // Set before the run, because Totales114 reads it from the state and not from an argument.
    EstadoPresupuesto().SinIva = SinIva;
    EjecutarFormulario(Presupuesto114(), 1, Ano, QString(), Codigo, true);
}

// The form prints prices and amounts whether the order is valued or not; an
// order with more VAT groups than its two rows is not printed.
void ImprimirPedidoTexto(int Ano, int Codigo, bool) {
    // The check is made here, before a print job is opened. Model 114 is what makes FilasIva
    // answer 2 for an order.
    ArgumentosImpresion a{Ano, QString(), Codigo, true, 114, report::Salida::Impresora, QString(), QString(), QString(), false};
    if (!AdmiteGruposIva(2, a)) return;
    EjecutarFormulario(Pedido114(), 2, Ano, QString(), Codigo, true);
}

namespace {

// The VAT rows of a form; 0 when it prints no VAT breakdown.
int FilasIva(int Tipo, const ArgumentosImpresion& a) {
    // These numbers mirror what the Totales functions write, so a change in either place needs the
    // other. Zero also covers unvalued forms and unlisted models, and AdmiteGruposIva then accepts
    // the document without reading it.
    if (Tipo == 1) return a.SinIVA == 1 ? 0 : 2;
    if (Tipo == 2) return a.Modelo == 114 ? 2 : 0;
    switch (a.Modelo) {
    case 114: return 2;
    case 119: return Tipo == 4 || a.Valorado ? 3 : 0;
    case 124: return Tipo == 4 ? 2 : a.Valorado && a.Serie != QStringLiteral("15") ? 2 : 0;
    case 131: return a.Valorado ? 1 : 0;
    }
    return 0;
}

// VAT groups with a base of the header of a document.
int GruposDocumento(int Tipo, const ArgumentosImpresion& a) {
    const int fichero = FicherosDe(Tipo).Cabecera;
    const bool leido =
        !FicherosDe(Tipo).ConSerie ? LeerRegistro2(fichero, a.Ano, a.Codigo) : LeerRegistro3(fichero, a.Ano, a.Serie, a.Codigo);
    // A header that is not found counts as having no groups, so the check lets the document
    // through.
    if (!leido) return 0;
    int n = 0;
    for (int i = 1; i <= MaxFilasIVA; ++i)
        n += cabecera::Real(fichero, QStringLiteral("BIVA%1").arg(i).toLatin1().constData()) != 0;
    return n;
}

}  // namespace

bool AdmiteGruposIva(int TipoDocumento, const ArgumentosImpresion& a) {
    const int filas = FilasIva(TipoDocumento, a);
    if (filas == 0) return true;
    try {
        // A valued note on model 131 with two groups gives 2 <= 1, which is false, and the message
        // names model 131 and 1 type. A failed read also refuses the print, after telling the
        // error.
        if (GruposDocumento(TipoDocumento, a) <= filas) return true;
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
        return false;
    }
    ui::Avisos().Aviso(
        QStringLiteral("El modelo de impreso %1 sólo admite %2 tipos de I.V.A.").arg(a.Modelo).arg(filas), QString());
    return false;
}

}  // namespace vkt
