// The designed simplified invoice of a till ticket or a delivery note: the
// report "FacturaSimplificada" of the print model, sent to the ticket
// printer on a page as long as the document. The page height is computed
// from the bands left visible and the rows printed, and the run prints from
// a copy of the model file carrying that height.
#include <QDir>
#include <QSet>
#include <algorithm>
#include <memory>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/DisenoConfigurable.h"
#include "printing/DisenoConfigurableInterno.h"
#include "printing/ImpresionTexto.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/Tique.h"
#include "reporting/EjecutorModelos.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"

namespace vkt {

namespace {

const QString kInforme = QStringLiteral("FacturaSimplificada");
const QString kPagina = QStringLiteral("Pagina1");

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// Zero gives an empty string, so a label or cell holding a zero amount prints blank; the same
// holds for quantities through Num.
QString Imp(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Num(double x) { return x == 0 ? QString() : FormatearImporte(x); }
// Writes up to 15 significant digits with a decimal comma and no fixed decimals: 3 gives "3" and
// 2.5 gives "2,5". The article count uses it because it may be whole or fractional.
QString General(double x) {
    QString t = QString::number(x, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

void Etiqueta(const QString& n, const QString& v) { ImprimirModeloRave(16, n, v, true); }
void EtiquetaObligada(const QString& n, const QString& v) { ImprimirModeloRave(1, n, v, true); }
// Takes a name prefix, not one full name: Vaciar("Eti") covers the labels beginning with "Eti". It
// therefore has to run before the labels it covers are written.
void Vaciar(const QString& prefijo) { ImprimirModeloRave(7, prefijo, QString(), true); }

// One run of the report: the model's page, the bands hidden, the rows.
struct TSimplificada {
    bool Albaran = false;  // a delivery note (else a till ticket)
    // Tienda stays 0 for a delivery note. Copia decides the copy legend: 1 is the customer's copy,
    // any other number the establishment's.
    int Tienda = 0, Ano = 0, Codigo = 0, Modelo = 0, Copia = 1;
    QString Serie;
    bool SinImportes = false;
    report::TProyectoModelos Proyecto;
    // Points into Proyecto, so it is usable only while that project stays loaded in this same
    // object. Ejecutar sets it before it calls anything that walks the page, and changes made
    // through it are what EscribirProyectoModelos later writes out.
    report::TPagina* Pagina = nullptr;
    // Drives the height and stacking sums, which look names up with toUpper(); a name inserted in
    // mixed case would never match. It does not hide anything in the opened report, which is the
    // job of OcultarBanda, so a band left out has to go through both.
    QSet<QString> Ocultas;  // bands hidden, upper case
    // One entry per printed row, from field name to finished text. The number of entries also sets
    // the space given to the detail band, so the rows must be loaded before the page height is
    // computed.
    std::vector<QHash<QString, QString>> Filas;
    // Sum of the positive quantities only: lines of 2, 1.5 and -1 give 3.5, as a returned article
    // does not reduce the count.
    double Articulos = 0;
    TDatosEmpresa Empresa;
    TDatosCliente Cliente;
    TDatosDocumento Documento;
    TDatosPie Pie;

    bool Tiene(const QString& nombre) const {
        for (const report::TElemento& c : Pagina->Elementos)
            if (c.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    // Acts on the report already opened by the run, so it has no effect on the page height, which
    // is fixed earlier from Ocultas.
    void OcultarBanda(const QString& b) const { ImprimirModeloRave(23, b, QString(), true); }
    // Every rectangle and line named with the prefix hidden, every memo so
    // named emptied.
    void OcultarPorPrefijo(const QString& prefijo) {
        // The names come from the page held in Pagina, while the changes go to the opened report;
        // this works because that report was written from the same page. Elements of other types
        // are passed over here, and EtiquetasPie empties texts with the same prefixes through
        // Vaciar.
        for (const report::TElemento& c : Pagina->Elementos) {
            if (!c.Nombre.startsWith(prefijo, Qt::CaseInsensitive)) continue;
            if (c.Tipo == report::TipoElemento::Memo)
                ImprimirModeloRave(21, c.Nombre, QString(), true);
            else if (c.Tipo == report::TipoElemento::Caja || c.Tipo == report::TipoElemento::Linea)
                ImprimirModeloRave(8, c.Nombre, QStringLiteral("0"), true);
        }
    }
};

// Fills the heading labels from Empresa, Cliente and Documento, which must be loaded by then. It
// has to run after the report is opened and after Vaciar("Eti"), since several labels are written
// only when they have a value and otherwise rely on having been emptied.
void EtiquetasCabecera(TSimplificada& s) {
    const RParametrosActual& p = ParametrosActual();
    const TDatosDocumento& d = s.Documento;
    const TDatosEmpresa& em = s.Empresa;
    // This report has no layout code: no background option of an earlier
    // print reaches it.
    AsignarEtiquetasEmpresa(OpcionesFondo{}, 0, report::Salida::Impresora, em, d);
    // Ejecutar tests the same two values when it adds BANDADATOSCLIENTE to Ocultas. The two
    // conditions must change together, or the page would be measured with a band that is not
    // printed, or without one that is.
    if (d.DocumentoEmitirTIcket == 0 || d.DocumentoEmitirTIcket == 1)
        s.OcultarBanda(QStringLiteral("BandaDatosCliente"));
    else
        AsignarEtiquetasCliente(s.Cliente);
    const QString fecha = FechaTexto(d.Fecha);
    Etiqueta(QStringLiteral("EtiFecha"), fecha);
    Etiqueta(QStringLiteral("EtiFechaConTitulo"), QStringLiteral("Fecha: ") + fecha);
    Etiqueta(QStringLiteral("EtiFechaConTituloM"), QStringLiteral("FECHA: ") + fecha);
    Etiqueta(QStringLiteral("EtiHora"), MinutosHoraTexto(d.Hora));
    Etiqueta(QStringLiteral("EtiAnoDocumento"), QString::number(d.AnoDocumento));
    Etiqueta(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
    Etiqueta(QStringLiteral("EtiCodigoDocumento"), QString::number(d.CodigoDocumento));
    const QString txt[8] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                            d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
    // Each of the eight texts goes to three labels, bare, with "Número: " and with "NÚMERO: ", so
    // that a model can place whichever form it wants.
    for (int i = 0; i < 8; ++i) {
        const QString n = QStringLiteral("EtiTxtDocumento%1").arg(i + 1);
        Etiqueta(n, txt[i]);
        Etiqueta(n + QStringLiteral("ConTitulo"), QStringLiteral("Número: ") + txt[i]);
        Etiqueta(n + QStringLiteral("ConTituloM"), QStringLiteral("NÚMERO: ") + txt[i]);
    }
    Etiqueta(QStringLiteral("EtiSuPedido"), d.SuPedido);
    Etiqueta(QStringLiteral("EtiSuPedidoFecha"), d.SuPedidoFecha);
    Etiqueta(QStringLiteral("EtiTextoEntregado"), d.TextoEntregado);
    Etiqueta(QStringLiteral("EtiTextoRemitido"), d.TextoRemitido);
    // A code of 0 means no representative: the number is not written, rather than printed as "0".
    if (d.CodRepresentante != 0) Etiqueta(QStringLiteral("EtiCodRepresentante"), QString::number(d.CodRepresentante));
    Etiqueta(QStringLiteral("EtiNomRepresentante"), d.NomRepresentante);
    if (d.CodRepresentante != 0)
        Etiqueta(QStringLiteral("EtiCodNomRepresentante"),
                 QString::number(d.CodRepresentante) + QLatin1Char(' ') + d.NomRepresentante);
    // Builds one line from telephone, address and town. With all three it reads "T telephone -
    // address, town"; without an address the town follows the telephone after " - ". The telephone
    // also needs its ticket parameter to be on.
    QString datos1;
    if (p.ImpresionTicket.Telefono && !em.TelefonoEmpresa.isEmpty()) datos1 = QStringLiteral("T ") + em.TelefonoEmpresa;
    if (!em.DireccionEmpresa.isEmpty())
        datos1 += (datos1.isEmpty() ? QString() : QStringLiteral(" - ")) + em.DireccionEmpresa + QStringLiteral(", ");
    else
        datos1 += QStringLiteral(" - ");
    Etiqueta(QStringLiteral("EtiDatosEmpresa1"), datos1 + em.Pos_PobEmpresa);
    Etiqueta(QStringLiteral("EtiDatosEmpresa2"),
             em.NombreComercialEmpresa +
                 (em.NifEmpresa.isEmpty() ? QString() : QStringLiteral(" - C.I.F. ") + em.NifEmpresa));

    // One report serves several kinds of document and carries a title for each. These never apply
    // here; the switch below then clears those of the remaining three that do not fit the
    // document.
    for (const char* t : {"TituloPresupuesto", "TituloProforma", "TituloPedido", "TituloProveedor", "TitProforma"})
        Vaciar(QString::fromLatin1(t));
    // Values 0 and 1 keep the simplified invoice title, 2 the invoice title and 3 the delivery
    // note title. Any other value clears none of the three.
    switch (d.DocumentoEmitirTIcket) {
    case 0:
    case 1: Vaciar(QStringLiteral("TituloFactura")); Vaciar(QStringLiteral("TituloAlbaran")); break;
    case 2: Vaciar(QStringLiteral("TituloSimplificada")); Vaciar(QStringLiteral("TituloAlbaran")); break;
    case 3: Vaciar(QStringLiteral("TituloSimplificada")); Vaciar(QStringLiteral("TituloFactura")); break;
    default: break;
    }
    Vaciar(QStringLiteral("Fondo"));
    if (d.HayDtoDetalle) {
        Etiqueta(QStringLiteral("DetTituloDescuentoSiHay"), QStringLiteral("%Dto."));
    } else {
        // Emptied explicitly because its name starts with "Det", so the general Vaciar("Eti") does
        // not reach it.
        Etiqueta(QStringLiteral("DetTituloDescuentoSiHay"), QString());
        ImprimirModeloRave(8, QStringLiteral("LineaDtoCabDetalle"), QStringLiteral("0,1"), true);
        ImprimirModeloRave(8, QStringLiteral("LineaDtoDetDetalle"), QStringLiteral("0,1"), true);
    }
}

// Fills the totals part in two passes: first it hides or empties what belongs to other kinds of
// document, then it writes the amounts that are not zero. Ejecutar skips it altogether when the
// document is printed without amounts.
void EtiquetasPie(TSimplificada& s) {
    const TDatosPie& p = s.Pie;
    static const char* const prefijos[] = {"PiePre", "PiePed", "PieFac", "CabPre", "CabPed", "CabFac"};
    for (const char* x : prefijos) s.OcultarPorPrefijo(QString::fromLatin1(x));
    ImprimirModeloRave(21, QStringLiteral("MemoSujetoPasivo"), QString(), true);
    Etiqueta(QStringLiteral("TitTxtTotal"), s.Albaran && s.Documento.DocumentoEmitirTIcket == 3
                                                ? QStringLiteral("TOTAL ALBARAN")
                                                : QStringLiteral("TOTAL FACTURA"));
    for (const char* x : prefijos) Vaciar(QString::fromLatin1(x));
    if (p.Suma != 0) Etiqueta(QStringLiteral("EtiSuma"), Imp(p.Suma));
    // Counts the used places among the three text and amount pairs EtiTextoTotal1 to 3 and
    // EtiImporteTotal1 to 3. A discount takes the first, then each VAT group takes one for its
    // base and one for its VAT. With a discount and one group the order is discount, base, VAT;
    // without the discount, base and VAT take places 1 and 2. Once three are used, further lines
    // are not written to these pairs.
    int k = 0;
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) Etiqueta(QStringLiteral("EtiPorDescuento"), FormatearImporte(p.PorDescuento) + "%");
        Etiqueta(QStringLiteral("EtiImpDescuento"), Imp(p.ImpDescuento));
        Etiqueta(QStringLiteral("EtiTextoTotal1"), QStringLiteral("DTO. ") + FormatearImporte(p.PorDescuento) +
                                                       QStringLiteral("% s/ ") + ImporteTexto(true, p.Suma));
        // The minus sign is put in front by hand, so a discount held as a positive amount reads as
        // a deduction.
        Etiqueta(QStringLiteral("EtiImporteTotal1"), QStringLiteral("-") +
                                                         ImporteTexto(true, RedondearImporte(p.ImpDescuento)));
        k = 1;
    } else {
        Vaciar(QStringLiteral("PieTituloDescuentoSiHay"));
    }
    if (p.Portes != 0) Etiqueta(QStringLiteral("EtiPortes"), Imp(p.Portes));
    // A single VAT group goes to the second row of labels when the model has one: group 1 is then
    // written to EtiBaseIva2, EtiPorIva2 and so on, leaving the labels of row 1 empty. With two
    // groups, or a model without that row, group j goes to row j.
    const bool enDos = p.NumIvas == 1 && s.Tiene(QStringLiteral("ETIBASEIVA2"));
    // Slot 0 of the table is not used. The second test keeps the reading within the VAT slots
    // whatever NumIvas says.
    for (int j = 1; j <= p.NumIvas && j <= MaxFilasIVA; ++j) {
        const RDesgloseIVA& g = p.TablaIva[size_t(j)];
        const QString n = QString::number(enDos ? 2 : j);
        if (g.Base != 0) Etiqueta(QStringLiteral("EtiBaseIva") + n, Imp(g.Base));
        if (g.PorIva != 0) {
            Etiqueta(QStringLiteral("EtiPorIva") + n, FormatearImporte(g.PorIva) + "%");
            Etiqueta(QStringLiteral("TituloPorIva") + n, QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + "%");
        }
        if (g.CuoIva != 0) Etiqueta(QStringLiteral("EtiCuotaIva") + n, Imp(g.CuoIva));
        if (g.PorRec != 0) Etiqueta(QStringLiteral("EtiPorRec") + n, FormatearImporte(g.PorRec) + "%");
        if (g.CuoRec != 0) Etiqueta(QStringLiteral("EtiCuotaRec") + n, Imp(g.CuoRec));
        if (k < 3) {
            ++k;
            EtiquetaObligada(QStringLiteral("EtiTextoTotal%1").arg(k), QStringLiteral("BASE IMPONIBLE"));
            EtiquetaObligada(QStringLiteral("EtiImporteTotal%1").arg(k), ImporteTexto(true, RedondearImporte(g.Base)));
        }
        if (k < 3) {
            ++k;
            // A ticket of a series without VAT groups: its whole VAT, with no rate.
            const bool sinTipo = g.PorIva == 0 && g.CuoIva != 0;
            EtiquetaObligada(QStringLiteral("EtiTextoTotal%1").arg(k),
                             sinTipo ? QStringLiteral("IVA") : QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + "%");
            EtiquetaObligada(QStringLiteral("EtiImporteTotal%1").arg(k),
                             ImporteTexto(true, RedondearImporte(g.CuoIva)));
        }
    }
    if (p.BaseImponibleTotal != 0) Etiqueta(QStringLiteral("EtiBaseimponibleTotal"), Imp(p.BaseImponibleTotal));
    if (p.TotalIva != 0) Etiqueta(QStringLiteral("EtiTotalIVA"), Imp(p.TotalIva));
    if (p.TotalRecargo != 0) Etiqueta(QStringLiteral("EtiTotalRecargo"), Imp(p.TotalRecargo));
    if (p.Total != 0) {
        Etiqueta(QStringLiteral("EtiTotal"), Imp(p.Total));
        Etiqueta(QStringLiteral("EtiTotalMasMoneda"), Imp(p.Total) + QStringLiteral(" €"));
    }
    if (p.FPagoCodigo != 0) Etiqueta(QStringLiteral("EtiFPagoCodigo"), QString::number(p.FPagoCodigo));
    Etiqueta(QStringLiteral("EtiFPagoDescripcion"), p.FPagoDescripcion);
    // The texts count from 1, so the last valid index is size() - 1; the size test stops the loop
    // there if NTotales is larger.
    for (int i = 1; i <= p.NTotales && i < int(p.TxtTotales.size()); ++i) {
        Etiqueta(QStringLiteral("EtiTxtTotales%1").arg(i), p.TxtTotales[size_t(i)]);
        Etiqueta(QStringLiteral("EtiImpTotales%1").arg(i), ImporteTexto(true, p.ImpTotales[size_t(i)]) + " €");
    }
}

// What both documents' rows take alike: the code (the barcode when asked
// and known; none for article 0), the description and the quantity.
QHash<QString, QString> FilaComun(const db::TDataSet& l, bool barras) {
    // The query passed in must be on a row and must have asked for ART, BAR_9_ART, DES and CAN.
    // The callers add their own price fields to the hash returned.
    QHash<QString, QString> f;
    QString art = l.Texto(QStringLiteral("ART"));
    const QString bar = l.Texto(QStringLiteral("BAR_9_ART")).trimmed();
    if (barras && !bar.isEmpty()) art = bar;
    // Tested after the barcode has been chosen, so an article 0 that has a barcode still prints it
    // when barcodes are asked for.
    f[QStringLiteral("ART")] = art == QStringLiteral("0") ? QString() : art;
    f[QStringLiteral("DES")] = l.Texto(QStringLiteral("DES"));
    f[QStringLiteral("CAN")] = Num(l.Real(QStringLiteral("CAN")));
    return f;
}

// The rows of the till ticket's lines.
void FilasTique(TSimplificada& s) {
    const bool barras = ParametrosActual().ImpresionTicket.CodigoBarras;
    auto l = AbrirConsultaFichero(
        408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("ART,CAN,DES,PRE,TOT,PVP,NETLIN,BAR_9_ART"),
        QStringLiteral("TIE=") + QString::number(s.Tienda) + QChar(0x00FF) +
            cabecera::CondicionesClave(s.Ano, s.Serie, s.Codigo));
    // A query that gives no data set is treated like one without lines: no rows are added and the
    // detail band takes no height.
    for (; l && !l->Eof(); l->Next()) {
        QHash<QString, QString> f = FilaComun(*l, barras);
        const double can = l->Real(QStringLiteral("CAN"));
        // Without amounts the row keeps only code, description and quantity; the price fields are
        // not put in the hash at all.
        if (!s.SinImportes) {
            const double tot = RedondearImporte(l->Real(QStringLiteral("TOT")));
            f[QStringLiteral("PRE")] = Imp(RedondearImporte(l->Real(QStringLiteral("PRE"))));
            f[QStringLiteral("TOT")] = Imp(tot);
            f[QStringLiteral("PREIVA")] = Imp(l->Real(QStringLiteral("PVP")));
            // A line whose rounded total is 0 shows no amount with VAT, whatever NETLIN holds.
            f[QStringLiteral("IMPIVA")] = tot == 0 ? QString() : Imp(l->Real(QStringLiteral("NETLIN")));
        }
        if (can > 0) s.Articulos = Redondear(2, s.Articulos + can);
        s.Filas.push_back(f);
    }
    CerrarConsulta(l);
}

// The rows of the delivery note's lines, with prices including VAT by the
// customer's tax regime.
void FilasAlbaran(TSimplificada& s) {
    // Documento must be loaded before this runs, because its date selects the VAT rates. Unlike
    // the ticket's rows, which read their prices with VAT from the line, these compute them.
    const bool barras = ParametrosActual().ImpresionTicket.CodigoBarras;
    auto l = AbrirConsultaFichero(
        18, QStringLiteral("ANO,SER,COD,LIN"),
        QStringLiteral("ART,BAR_9_ART,DES,IVA,CAN,PREBRU,PRENET,PORDTO,TOT,REGFIS_10_CLI,PORDTO_17_ANO_SER_COD"),
        cabecera::CondicionesClave(s.Ano, s.Serie, s.Codigo));
    for (; l && !l->Eof(); l->Next()) {
        QHash<QString, QString> f = FilaComun(*l, barras);
        const double can = l->Real(QStringLiteral("CAN"));
        f[QStringLiteral("PRE")] = Imp(RedondearImporte(l->Real(QStringLiteral("PRENET"))));
        f[QStringLiteral("TOT")] = Imp(RedondearImporte(l->Real(QStringLiteral("TOT"))));
        double iva = 0, recargo = 0;
        const int regimen = l->Entero(QStringLiteral("REGFIS_10_CLI"));
        // Regimes below 3 carry VAT and only regime 2 adds the surcharge. From 3 upwards both
        // rates stay 0, so the price "with VAT" is just the discounted price.
        if (regimen < 3) {
            double i = 0, r = 0;
            IVAFecha(l->Entero(QStringLiteral("IVA")), s.Documento.Fecha, i, r);
            iva = i;
            if (regimen == 2) recargo = r;
        }
        // Starts from the gross price and applies the line discount, the document discount and
        // then the taxes, rounding once at the end. A gross price of 100 with a 10% line discount,
        // no document discount and 21% VAT in regime 1 gives 100 * 0.9 * 1.21 = 108.90.
        const double precio =
            RedondearImporte(l->Real(QStringLiteral("PREBRU")) * (1 - l->Real(QStringLiteral("PORDTO")) / 100) *
                             (1 - l->Real(QStringLiteral("PORDTO_17_ANO_SER_COD")) / 100) * (1 + iva / 100) *
                             (1 + recargo / 100));
        f[QStringLiteral("PREIVA")] = Imp(precio);
        // Multiplies the rounded unit price, so the amount agrees with the price printed beside
        // it: 3 units at 108.90 give 326.70.
        f[QStringLiteral("IMPIVA")] = Imp(RedondearImporte(precio * can));
        if (can > 0) s.Articulos = Redondear(2, s.Articulos + can);
        s.Filas.push_back(f);
    }
    CerrarConsulta(l);
}

// 0.1 and the height of every band left visible, the detail band once per
// row, rounded to 3 decimals at each step.
double CalcularAltoPagina(const TSimplificada& s) {
    // With visible bands of 3 and 2 and a detail band of 0.5 for four rows, the result is 0.1 + 3
    // + 2 + 2 = 7.1. The start of 0.1, the visibility test and the rounding at each step are
    // repeated in ApilarBandas and have to stay equal in both.
    double alto = 0.1;
    for (const report::TElemento& c : s.Pagina->Elementos) {
        if (c.Tipo != report::TipoElemento::Seccion || !c.Visible || s.Ocultas.contains(c.Nombre.toUpper())) continue;
        const double h = c.Nombre.compare(QStringLiteral("BandaDetalle"), Qt::CaseInsensitive) == 0
                             ? c.Alto * double(s.Filas.size())
                             : c.Alto;
        alto = Redondear(3, alto + h);
    }
    return alto;
}

// Our layout places each element where the page says; a ticket's bands
// follow one another instead. Each band left visible, in page order, is
// moved with its elements to where the bands before it end (from 0.1), the
// detail band's rows taking its height once per row; a hidden band's
// elements are hidden with it.
void ApilarBandas(TSimplificada& s) {
    // Holds pointers into the page's element list, so nothing may be added to or removed from that
    // list while the bands are being moved.
    std::vector<report::TElemento*> bandas;
    // compare() returns 0 for equal names, so this condition leaves Region1 out: it is not
    // stacked, and Ejecutar gives it the full page height afterwards.
    for (report::TElemento& c : s.Pagina->Elementos)
        if (c.Tipo == report::TipoElemento::Seccion && c.Nombre.compare(QStringLiteral("Region1"), Qt::CaseInsensitive))
            bandas.push_back(&c);
    // The stable sort keeps bands with the same Y in the order in which the page lists them.
    std::stable_sort(bandas.begin(), bandas.end(),
                     [](const report::TElemento* a, const report::TElemento* b) { return a->Y < b->Y; });
    double y = 0.1;
    for (report::TElemento* b : bandas) {
        const bool oculta = !b->Visible || s.Ocultas.contains(b->Nombre.toUpper());
        // Taken before the band itself moves, so its elements keep their distance from its top. A
        // band at 5 with a label at 5.4, when the previous band ends at 3.1, shifts by -1.9: the
        // band lands on 3.1 and the label on 3.5.
        const double desplazamiento = y - b->Y;
        for (report::TElemento& c : s.Pagina->Elementos) {
            if (&c == b || c.Seccion.compare(b->Nombre, Qt::CaseInsensitive) != 0) continue;
            if (oculta)
                c.Visible = false;
            else
                c.Y += desplazamiento;
        }
        // Leaves y as it was, so the next visible band closes the gap.
        if (oculta) continue;
        b->Y = y;
        const bool detalle = b->Nombre.compare(QStringLiteral("BandaDetalle"), Qt::CaseInsensitive) == 0;
        const double h = detalle ? b->Alto * double(s.Filas.size()) : b->Alto;
        // The detail band alone gets an end position, the point where its last row finishes; with
        // no rows that is its own start.
        if (detalle) b->Hasta = Redondear(3, y + h);
        y = Redondear(3, y + h);
    }
}

// Runs in a fixed order: open the model, load data and rows, decide the hidden bands, measure and
// stack the page, write the copy, open it, fill the labels and print. The measuring needs the rows
// and hidden bands, and the labels need the opened copy. It returns false without a message of its
// own when the model, its report or its page is not there; database errors pass up to Protegido.
bool Ejecutar(TSimplificada& s) {
    if (!disenado::AbrirProyectoDisenado(s.Modelo, s.Proyecto)) return false;
    report::TInformeModelo* informe = s.Proyecto.Informe(kInforme);
    if (!informe) return false;  // a model without the report prints nothing
    s.Pagina = informe->Pagina(kPagina);
    if (!s.Pagina) return false;

    const RParametrosActual& p = ParametrosActual();
    const int tipo = s.Albaran ? tdAlbaran : tdTique;
    const int tienda = s.Albaran ? 0 : s.Tienda;
    LeerDatosEmpresa(s.Empresa);
    LeerDatosCliente(tipo, tienda, s.Ano, s.Serie, s.Codigo, s.Cliente);
    // Fills Documento and Pie, which the rows, the choice of bands and all the labels below depend
    // on.
    DatosImpresionDocumento(tipo, tienda, s.Ano, s.Serie, s.Codigo, 0, s.Documento, s.Pie);
    TextosTotales(s.Pie, false);
    if (s.Albaran)
        FilasAlbaran(s);
    else
        FilasTique(s);

    // The bands this document leaves out, known before the page is opened
    // so that the page can be as long as what remains.
    bool notas = false;
    for (const QString& n : p.ImpresionTicket.Notas) notas = notas || !n.trimmed().isEmpty();
    // Worked out once and used both for the height and for the labels, so the two cannot disagree.
    // An empty seller name drops the band even when the parameter asks for it.
    const bool vendedor = p.ImpresionTicket.VendedorTicket && !s.Pie.NombreVendedor.isEmpty();
    if (s.Documento.DocumentoEmitirTIcket == 0 || s.Documento.DocumentoEmitirTIcket == 1)
        s.Ocultas.insert(QStringLiteral("BANDADATOSCLIENTE"));
    if (s.SinImportes) s.Ocultas.insert(QStringLiteral("BANDAIVA"));
    if (!p.ImpresionTicket.NArticulos) s.Ocultas.insert(QStringLiteral("BANDANUMEROARTICULOS"));
    if (!vendedor) s.Ocultas.insert(QStringLiteral("BANDAVENDEDOR"));
    if (!notas) s.Ocultas.insert(QStringLiteral("BANDATEXTOCONFIGURABLE"));

    // The run prints from a copy of the model whose page has that height.
    const double alto = CalcularAltoPagina(s);
    ApilarBandas(s);
    s.Pagina->Alto = alto;
    for (report::TElemento& c : s.Pagina->Elementos)
        if (c.Nombre.compare(QStringLiteral("Region1"), Qt::CaseInsensitive) == 0) c.Alto = alto;
    TAplicacion& app = AplicacionObligatoria();
    os::CrearCarpetaRuta(app.RutaTemporales);
    // The name depends on the model alone, for example FACSIMP131.RAV, so successive documents and
    // copies of one model use the same temporary file.
    const QString copia = app.RutaTemporales + QStringLiteral("\\FACSIMP%1.RAV").arg(s.Modelo);
    const QString real = os::RutaReal(copia);
    report::EscribirProyectoModelos(s.Proyecto, real);
    // Must come before the report is opened below, so that the run works on the resized copy and
    // not on the model as designed.
    EstablecerProyectoModelos(real);

    ImprimirModeloRave(0, kInforme, QString(), true);  // opens the project on its page "Pagina1"
    // Clears the texts the design carries in its "Eti" labels. Many labels are written only when
    // their value is not zero, so without this they would show the design's text.
    Vaciar(QStringLiteral("Eti"));
    ProcesosAlbaran::Estado().InformeActual = kInforme;
    ProcesosAlbaran::Estado().PaginaActual = kInforme + QLatin1Char('.') + kPagina;
    EtiquetasCabecera(s);
    // Printing without amounts hides the VAT band and skips the totals, the amount handed over and
    // the change.
    if (s.SinImportes) {
        s.OcultarBanda(QStringLiteral("BandaIVA"));
    } else {
        EtiquetasPie(s);
        Etiqueta(QStringLiteral("EtiEntregado"), ImporteTexto(true, s.Pie.Entregado));
        // The sign is turned for printing: a change held as -5 is shown as 5.
        if (s.Pie.Cambio != 0) Etiqueta(QStringLiteral("EtiCambio"), ImporteTexto(true, s.Pie.Cambio * -1));
    }
    if (p.ImpresionTicket.NArticulos)
        Etiqueta(QStringLiteral("EtiNumeroArticulos"), General(s.Articulos));
    else
        s.OcultarBanda(QStringLiteral("BandaNumeroArticulos"));
    if (vendedor) {
        Etiqueta(QStringLiteral("EtiVendedor"), QString::number(s.Pie.Vendedor));
        Etiqueta(QStringLiteral("EtiNombreVendedor"), s.Pie.NombreVendedor);
    } else {
        s.OcultarBanda(QStringLiteral("BandaVendedor"));
    }
    // Notes 0 to 2 go to EtiNotas1 to EtiNotas3, each in its own place: a blank note leaves its
    // label empty and does not pull the next one up.
    for (int i = 0; i < 3; ++i)
        if (!p.ImpresionTicket.Notas[size_t(i)].trimmed().isEmpty())
            EtiquetaObligada(QStringLiteral("EtiNotas%1").arg(i + 1), p.ImpresionTicket.Notas[size_t(i)]);
    if (!notas) s.OcultarBanda(QStringLiteral("BandaTextoConfigurable"));
    EtiquetaObligada(QStringLiteral("EtiCopia"),
                     s.Copia == 1 ? QStringLiteral("Copia cliente") : QStringLiteral("Copia establecimiento"));

    // Owns the rows that Conexion6 is pointed at, so it has to live until the last print call has
    // returned. The guard is declared after it and is therefore destroyed before it.
    const std::unique_ptr<db::TTablaMemoria> tabla = disenado::TablaImpresion(s.Filas);
    disenado::GuardaConexion guarda;
    Conexion6().DataSet = tabla.get();
    ImprimirModeloRave(17, kInforme, p.NomImpresoraTicket, true);
    ImprimirModeloRave(3, kInforme, QString(), true);
    return true;
}

// Turns a database error into a message and a false result, so that callers can simply test the
// return value. Other exceptions are not caught here.
bool Protegido(TSimplificada& s) {
    try {
        return Ejecutar(s);
    } catch (const db::ErrorBD& x) {
        Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
        return false;
    }
}

}  // namespace

// Prints on whatever model it is given, without checking its number. Albaran keeps its default of
// false, which selects the till ticket's data and lines.
bool ImprimirModeloFacturaSimplificada(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes,
                                       int Modelo, int NumeroCopia) {
    TSimplificada s;
    s.Tienda = Tienda;
    s.Ano = Ano;
    s.Serie = Serie;
    s.Codigo = Codigo;
    s.SinImportes = SinImportes;
    s.Modelo = Modelo;
    s.Copia = NumeroCopia;
    return Protegido(s);
}

bool ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo,
                                                         int Copias) {
    if (Modelo != 131 && Modelo != 132) return false;
    bool impreso = false;
    // Stops at the first copy that fails, yet the result stays true if an earlier one was printed:
    // with three copies and a failure on the third, it returns true. Zero copies give false.
    for (int copia = 1; copia <= Copias; ++copia) {
        if (!ImprimirModeloFacturaSimplificadaAlbaran(Ano, Serie, Codigo, Modelo, copia)) break;
        impreso = true;
    }
    return impreso;
}

// Leaves SinImportes at false, so a delivery note is printed with its amounts.
bool ProcesosAlbaran::ImprimirModeloFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo,
                                                               int NumeroCopia) {
    TSimplificada s;
    s.Albaran = true;
    s.Ano = Ano;
    s.Serie = Serie;
    s.Codigo = Codigo;
    s.Modelo = Modelo;
    s.Copia = NumeroCopia;
    return Protegido(s);
}

// Form 114 prints two VAT rows: a ticket with more groups is not printed on
// it, and the user is told.
bool ImprimirFacturaTicketImpresora114(int Tienda, int Ano, const QString& Serie, int Codigo) {
    try {
        // Besides checking that the ticket exists, this reads the record of file 407 whose BIVA
        // fields are counted below, so it has to come first.
        if (!LeerRegistro4(407, Tienda, Ano, Serie, Codigo)) {
            Aviso(QStringLiteral("No existe el tique %1/%2.%3/%4").arg(Tienda).arg(Ano).arg(Serie).arg(Codigo),
                  QStringLiteral("No se imprime nada"));
            return false;
        }
        int grupos = 0;
        // The comparison yields 0 or 1 and is added up, so only groups with a base count: bases of
        // 100, 0 and 20 make two groups, which the form accepts.
        for (int g = 1; g <= MaxFilasIVA; ++g)
            grupos += cabecera::Real(407, QStringLiteral("BIVA%1").arg(g).toLatin1().constData()) != 0;
        if (grupos > 2) {
            Aviso(QStringLiteral("El modelo de impreso 114 sólo admite 2 tipos de I.V.A."));
            return false;
        }
    } catch (const db::ErrorBD& x) {
        Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
        return false;
    }
    // Reached only when the ticket exists and has at most two groups; the true that follows says
    // that the form was started.
    ImprimirFacturaImpresora114Tique(Tienda, Ano, Serie, Codigo);
    return true;
}

void RegistrarImpresionTiques() {
    // The lambda captures nothing, so the registered hook depends on no object's lifetime.
    EstablecerImprimirFacturaSimplificadaAlbaran(
        [](int Ano, const QString& Serie, int Codigo, int Modelo, int Copias) {
            return ProcesosAlbaran::ImprimirFacturaSimplificadaAlbaran(Ano, Serie, Codigo, Modelo, Copias);
        });
}

}  // namespace vkt
