// Customer orders and purchase orders on the designed layout: the rows of
// the order's lines on the work table, the header and footer labels by name.
#include "printing/PedidoDisenado.h"

#include <algorithm>
#include <memory>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/TextoMemo.h"
#include "printing/DisenoConfigurableInterno.h"
#include "recordbar/Dialogos.h"
#include "printing/ImpresionPedido.h"
#include "printing/PedidoDatos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace disenado {
namespace {

// What tells the four runs apart.
struct TClasePedido {
    // Selects the supplier instead of the customer, the purchase header and footer, and printing
    // with prices whatever the caller asks.
    bool Compra = false;  // purchase order (data files 23 and 24)
    bool Banco = false;   // model 129
};

void Texto(const QString& nombre, const QString& valor) { ImprimirModeloRave(16, nombre, valor, true); }
void Memo(const QString& nombre, const QString& valor) { ImprimirModeloRave(21, nombre, valor, true); }
// Takes the start of a name, not one label: "Eti" stands for the whole family of labels that begin
// so.
void Vaciar(const QString& prefijo) { ImprimirModeloRave(7, prefijo, QString(), true); }
void OcultarBanda(const QString& banda) { ImprimirModeloRave(23, banda, QString(), true); }
// A zero rate gives an empty text, so no lone percent sign is printed.
QString Tasa(double x) { return x == 0 ? QString() : Numero(x) + QLatin1Char('%'); }
// The currency sign for a column of its own, blank when the amount beside it is zero.
QString Euros(double x) { return x == 0 ? QString() : QStringLiteral("€"); }

// The report of the model: the unit's own name first, then "Unico". False,
// printing nothing, without it or without a usable layout code.
bool BuscarInforme(const TClasePedido& c, TEjecucion& e, report::TProyectoModelos& proyecto) {
    const report::TInformeModelo* informe =
        proyecto.Informe(c.Compra ? QStringLiteral("PedidoCompra") : QStringLiteral("Pedido"));
    if (!informe) informe = proyecto.Informe(QStringLiteral("Unico"));
    if (!informe) return false;
    e.Informe = informe->Nombre;
    DescomponerCodigo(proyecto.Codigo, e.Partes);
    // The free layout (Fijo) puts each line in a single row, so it needs neither the rows per page
    // nor the description width that the next two checks demand.
    if (!e.Partes.Fijo && e.Partes.LineasDetalle == 0) {
        MostrarAviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"), QString());
        return false;
    }
    if (!e.Partes.Fijo && e.Partes.CaracteresDescripcion == 0) {
        MostrarAviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"), QString());
        return false;
    }
    // Keeps the list of the page's elements for later questions such as whether the model has
    // EtiBaseIva2. A report without Pagina1 leaves the list empty and printing goes on.
    if (const report::TPagina* pagina = informe->Pagina(QStringLiteral("Pagina1")))
        for (const report::TElemento& x : pagina->Elementos) e.Pagina.Componentes.push_back({x.Nombre, x.Tipo, x.Texto});
    return true;
}

// ---------------------------------------------------------------------------
// Header

void DatosComunesCabecera(const TDatosDocumento& d) {
    Texto(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
    Texto(QStringLiteral("EtiAnoDocumento"), Entero(d.AnoDocumento));
    Texto(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
    Texto(QStringLiteral("EtiCodigoDocumento"), Entero(d.CodigoDocumento));
    const QString txt[] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                           d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
    // The array counts from 0 and the labels from 1: txt[0] goes to EtiTxtDocumento1 and txt[7] to
    // EtiTxtDocumento8.
    for (int i = 0; i < 8; ++i) Texto(QStringLiteral("EtiTxtDocumento%1").arg(i + 1), txt[i]);
}

// Fills the customer's header once the documents' data are loaded. Labels skipped here stay blank
// because Ejecutar has cleared the "Eti" family before.
void CabeceraPedido(const TClasePedido& c, const TEjecucion& e) {
    const TDatosDocumento& d = e.Documento;
    AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, e.Tipo, e.Salida,
                            e.Empresa, d);
    AsignarEtiquetasCliente(e.Cliente);
    DatosComunesCabecera(d);
    Texto(QStringLiteral("EtiSuPedido"), d.SuPedido);
    Texto(QStringLiteral("EtiSuPedidoFecha"), d.SuPedidoFecha);
    // Code 0 means no representative; skipping the label avoids printing a "0".
    if (d.CodRepresentante != 0) Texto(QStringLiteral("EtiCodRepresentante"), QString::number(d.CodRepresentante));
    Texto(QStringLiteral("EtiNomRepresentante"), d.NomRepresentante);
    // Code and name in one label, for example "7 " followed by the name; without a code it is left
    // out whole, while the name's own label above is written in either case.
    if (d.CodRepresentante != 0)
        Texto(QStringLiteral("EtiCodNomRepresentante"),
              QString::number(d.CodRepresentante) + QLatin1Char(' ') + d.NomRepresentante);
    // The titles of the other document kinds.
    for (const char* t : {"TituloPresupuesto", "TituloProforma", "TituloAlbaran", "TituloFactura", "TituloProveedor",
                          "TitProforma", "Fondo"})
        Vaciar(QString::fromLatin1(t));
    // Depends on the discount flag for the whole order, not on one line: a single discounted line
    // brings the column title.
    if (d.HayDtoDetalle) {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QStringLiteral("%Dto."));
    } else {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QString());
        if (!c.Banco)
            for (const char* l : {"LineaDtoCabDetalle", "LineaDtoDetDetalle"})
                ImprimirModeloRave(8, QString::fromLatin1(l), QStringLiteral("0,1"), true);
    }
    // Has to stay last: it also blanks DetTituloDescuentoSiHay, written just above, so an order
    // without prices shows no discount title.
    if (!e.Valorado) Vaciar(QStringLiteral("Det"));
}

// Purchase counterpart of CabeceraPedido. The supplier travels in e.Cliente, the same member that
// holds the customer in a sale, and the title cleared is the customer's instead of the supplier's.
void CabeceraCompra(const TEjecucion& e) {
    const TDatosDocumento& d = e.Documento;
    AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, e.Tipo, e.Salida,
                            e.Empresa, d);
    AsignarEtiquetasProveedor(e.Cliente);
    DatosComunesCabecera(d);
    for (const char* t :
         {"TituloPresupuesto", "TituloProforma", "TituloAlbaran", "TituloFactura", "TituloCliente", "TitProforma"})
        Vaciar(QString::fromLatin1(t));
    // For purchases the background elements are cleared on model 107 alone, after the company
    // labels have been assigned; CabeceraPedido clears them in every run.
    if (ParametrosActual().ModeloImpreso == 107) Vaciar(QStringLiteral("Fondo"));
    Texto(QStringLiteral("DetTituloDescuentoSiHay"), d.HayDtoDetalle ? QStringLiteral("%Dto.") : QString());
}

// ---------------------------------------------------------------------------
// Rows

// The line's record and its description.
TDatosDetalle LeerLinea(const TClasePedido& c, const TEjecucion& e, const db::TDataSet& ds) {
    TDatosDetalle d;
    // Sales lines go through the shared sales reader; the rest of the function serves purchases
    // alone.
    if (!c.Compra) {
        LeerDetalleVenta(ds, e.Documento.Fecha, true, d);
        return d;
    }
    // Columns that purchases do not fill, such as the surcharge and the gross amount, keep the
    // values set by this clearing.
    LimpiarDatosDetalle(d);
    d.Articulo = ds.Entero(QStringLiteral("ART"));
    d.CodBarras = ds.Texto(QStringLiteral("BAR_9_ART"));
    d.RefProveedor = ds.Texto(QStringLiteral("REF_9_ART"));
    d.Medida = ds.Texto(QStringLiteral("UNIMED_9_ART"));
    d.Precio = ds.Real(QStringLiteral("PREBRU"));
    d.Cantidad = ds.Real(QStringLiteral("CAN"));
    d.Importe = ds.Real(QStringLiteral("TOT"));
    d.Descuento = ds.Real(QStringLiteral("DTO1"));
    double iva = 0, recargo = 0;
    // The line stores a VAT type, not a percentage, so the rate is looked up for the order's date:
    // reprinting an old order asks for the rate of that day. The surcharge obtained with it is not
    // passed on.
    IVAFecha(ds.Entero(QStringLiteral("IVA")), e.Documento.Fecha, iva, recargo);
    d.Iva = iva;
    // The line's memo comes with the lines' query: no read per line.
    d.Descripcion = ParametrosActual().ComprasConMemo
                        ? QuitarLineasFinales(ui::TextoPlanoMemo(ds.Texto(QStringLiteral("DESEXT"))))
                        : ds.Texto(QStringLiteral("DES"));
    return d;
}

// Writes one document line into the work table. Figures go in twice, under names ending in D on
// the first row and under the plain names on the last, and the model shows whichever it binds.
void FilasLinea(const TClasePedido& c, const TEjecucion& e, TFilas& filas, const TDatosDetalle& d) {
    const bool valorado = c.Compra || e.Valorado;
    // Creates the rows of the description and gives the indexes of the first and the last; a
    // description that fits in one row yields the same index twice.
    const auto [primera, ultimaFila] = FilasDetalle(filas, d, e.Partes);
    // The figures of a line's last row (and of its only row in the free
    // layout); a purchase order has no gross amount.
    auto ultima = [&](Fila& f) {
        f[QStringLiteral("CAN")] = Numero(d.Cantidad);
        // The quantity is already written at this point, so an order without prices still shows it
        // while the money and rate columns stay unset.
        if (!valorado) return;
        f[QStringLiteral("PRE")] = Importe(d.Precio);
        f[QStringLiteral("DTO")] = Numero(d.Descuento);
        f[QStringLiteral("IVA")] = Numero(d.Iva);
        f[QStringLiteral("REC")] = Numero(d.Recargo);
        f[QStringLiteral("TOT")] = Importe(d.Importe);
        f[QStringLiteral("SIMMON")] = Euros(d.Importe);
        if (!c.Compra) f[QStringLiteral("IMPBRU")] = Importe(d.ImporteBruto);
    };
    // Free layout: the whole description goes into DESEXT of one row, which receives both the
    // first-row quantity and the last-row figures.
    if (e.Partes.Fijo) {
        Fila& f = filas[primera];
        f[QStringLiteral("CAND")] = Numero(d.Cantidad);
        ultima(f);
        f[QStringLiteral("DESEXT")] = d.Descripcion;
        return;
    }
    // With a description of three rows, CAND, PRED and TOTD land on the first and CAN, PRE and TOT
    // on the third. With one row, both sets share it.
    Fila& f = filas[primera];
    f[QStringLiteral("CAND")] = Numero(d.Cantidad);
    if (valorado) {
        f[QStringLiteral("PRED")] = Importe(d.Precio);
        f[QStringLiteral("DTOD")] = Numero(d.Descuento);
        f[QStringLiteral("TOTD")] = Importe(d.Importe);
        f[QStringLiteral("SIMMOD")] = Euros(d.Importe);
    }
    ultima(filas[ultimaFila]);
}

// Builds the detail rows in order: the work's row, the rows of each line, then the blank rows that
// complete the page.
void Filas(const TClasePedido& c, const TEjecucion& e, int Ano, int Codigo, TFilas& filas) {
    const QString condiciones =
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(QChar(0x00FF));
    // These lists must cover what LeerLinea and the sales reader take from the query. The discount
    // is DTO1 in purchases and PORDTO in sales, and only sales bring the customer's tax regime and
    // the gross amount.
    const QString campos = c.Compra ? QStringLiteral("ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,DESEXT,IVA,CAN,PREBRU,"
                                                     "DTO1,TOT")
                                    : QStringLiteral("ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,DESEXT,IVA,CAN,PREBRU,"
                                                     "PORDTO,TOT,REGFIS_10_CLI,IMPBRU");
    std::unique_ptr<db::TDataSet> lineas =
        AbrirConsultaFichero(c.Compra ? 24 : 43, QStringLiteral("ANO,COD,LIN"), campos, condiciones);
    bool primera = true;
    // A query that could not be opened is treated like an order without lines: no detail rows are
    // added.
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        // The work's row is written inside the loop, so an order without lines does not print it.
        // It uses the description column of the layout in use: DESEXT when free, DES otherwise.
        if (primera && !c.Compra && e.Cliente.Obra != 0)
            filas[filas.Nueva()][e.Partes.Fijo ? QStringLiteral("DESEXT") : QStringLiteral("DES")] =
                QStringLiteral("OBRA: ") + e.Cliente.DesObra;
        primera = false;
        FilasLinea(c, e, filas, LeerLinea(c, e, *lineas));
    }
    CerrarConsulta(lineas);
    if (!c.Compra && e.Pagina.Tiene(QStringLiteral("MemoOBSFijas")))
        Memo(QStringLiteral("MemoOBSFijas"), e.Pie.ObsFijas);
    // Completes the last page with blank rows: with 20 rows per page and 13 used, 7 are added. The
    // free layout has no fixed number of rows and gets none.
    if (!e.Partes.Fijo)
        for (int i = filas.FilasPagina; i < e.Partes.LineasDetalle; ++i) filas.Vacia();
}

// ---------------------------------------------------------------------------
// Footer

// The label number of VAT row i: a single row goes under 2 when the model has
// a text for it there.
int NumeroFila(const TEjecucion& e, const QString& base2, int i) {
    // With one VAT group and EtiBaseIva2 in the model, row 1 is printed under number 2; with two
    // groups, rows 1 and 2 keep their own numbers. Callers use the result for all the labels of
    // the row, so base, rate and quota stay together.
    const int filas = std::clamp(e.Pie.NumIvas, 0, MaxFilasIVA);
    return filas == 1 && e.Pagina.Tiene(base2) ? 2 : i;
}

void TotalesLineas(const TDatosPie& p, const QString& Prefijo) {
    // The tables count from 1, and the limit of 12 guards their bounds whatever NTotales says.
    for (int i = 1; i <= std::clamp(p.NTotales, 0, 12); ++i) {
        Texto(Prefijo + QStringLiteral("TxtTotales%1").arg(i), p.TxtTotales[size_t(i)]);
        Texto(Prefijo + QStringLiteral("ImpTotales%1").arg(i), Importe(p.ImpTotales[size_t(i)]) + QStringLiteral(" €"));
    }
}

// Fills the footer of a customer order with prices; BandasYPie does not call it for the others.
// Amounts are written as they come, while rates, codes and titles that would read as a stray zero
// are left blank.
void PiePedido(const TClasePedido& c, const TEjecucion& e) {
    const TDatosPie& p = e.Pie;
    const char* const otros[] = {"PiePre", "PieAlb", "PieFac", "CabPre", "CabAlb", "CabFac"};
    // The footers of the other document kinds are emptied here and their elements hidden by the
    // second loop over the same prefixes.
    for (const char* o : otros) Vaciar(QString::fromLatin1(o));
    Texto(QStringLiteral("TitTxtTotal"), QStringLiteral("TOTAL PEDIDO"));
    Memo(QStringLiteral("MemoSujetoPasivo"), QString());
    for (const char* o : otros) OcultarPorPrefijo(e, QString::fromLatin1(o));

    Texto(QStringLiteral("EtiSuma"), Importe(p.Suma));
    // The amount decides, not the percentage: a discount given as a plain amount prints without a
    // rate, and a percentage whose amount is zero prints nothing.
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) Texto(QStringLiteral("EtiPorDescuento"), Tasa(p.PorDescuento));
        Texto(QStringLiteral("EtiImpDescuento"), Importe(p.ImpDescuento));
    } else if (!c.Banco) {
        // Without a discount its title goes too, except on the bank model, which keeps it.
        Vaciar(QStringLiteral("PieTituloDescuentoSiHay"));
    }
    Texto(QStringLiteral("EtiPortes"), Importe(p.Portes));
    // The table is read from index 1 and the count is held to its size.
    for (int i = 1; i <= std::clamp(p.NumIvas, 0, MaxFilasIVA); ++i) {
        const RDesgloseIVA& g = p.TablaIva[size_t(i)];
        const QString n = QString::number(NumeroFila(e, QStringLiteral("EtiBaseIva2"), i));
        Texto(QStringLiteral("EtiBaseIva") + n, Importe(g.Base));
        // An exempt group still prints its base and quota; only the rate and its title stay blank.
        if (g.PorIva != 0) {
            Texto(QStringLiteral("EtiPorIva") + n, Tasa(g.PorIva));
            Texto(QStringLiteral("TituloPorIva") + n, QStringLiteral("IVA ") + Tasa(g.PorIva));
        }
        Texto(QStringLiteral("EtiCuotaIva") + n, Importe(g.CuoIva));
        Texto(QStringLiteral("EtiPorRec") + n, Tasa(g.PorRec));
        Texto(QStringLiteral("EtiCuotaRec") + n, Importe(g.CuoRec));
    }
    Texto(QStringLiteral("EtiBaseimponibleTotal"), Importe(p.BaseImponibleTotal));
    Texto(QStringLiteral("EtiTotalIVA"), Importe(p.TotalIva));
    Texto(QStringLiteral("EtiTotalRecargo"), Importe(p.TotalRecargo));
    Texto(QStringLiteral("EtiTotal"), Importe(p.Total));
    if (!c.Banco && p.Total != 0) Texto(QStringLiteral("EtiTotalMasMoneda"), Importe(p.Total) + QStringLiteral(" €"));
    if (p.FPagoCodigo != 0) Texto(QStringLiteral("EtiFPagoCodigo"), QString::number(p.FPagoCodigo));
    Texto(QStringLiteral("EtiFPagoDescripcion"), p.FPagoDescripcion);
    if (c.Banco) {
        EtiquetasBanco(p, QStringLiteral("Eti"));
        Texto(QStringLiteral("EtiNombreEntidad"), p.NombreEntidad);
    } else {
        Texto(QStringLiteral("EtiPiePedCCC"), p.CCC);
        // The title is joined to the account so that "IBAN: " never appears alone.
        if (!p.CCC.isEmpty()) Texto(QStringLiteral("EtiPiePedCCCConTitulo"), QStringLiteral("IBAN: ") + p.CCC);
    }
    TotalesLineas(p, QStringLiteral("Eti"));
}

// Fills the purchase footer. The VAT switch changes which figures are shown, not the order's
// total, which both branches print; payment and extra totals follow in either case.
void PieCompra(const TClasePedido& c, const TEjecucion& e) {
    const TDatosPie& p = e.Pie;
    if (ParametrosActual().ComprasConIVA) {
        if (!c.Banco) OcultarPorPrefijo(e, QStringLiteral("PieComprasConIVA"));
        Vaciar(QStringLiteral("PieComprasTituloSinIVA"));
        Texto(QStringLiteral("EtiComprasSuma"), Importe(p.Suma));
        for (int i = 1; i <= std::clamp(p.NumIvas, 0, MaxFilasIVA); ++i) {
            const RDesgloseIVA& g = p.TablaIva[size_t(i)];
            // The test is made on the purchase label's own name, since a model may carry both the
            // sales and the purchase footers with different rows.
            const QString n = QString::number(NumeroFila(e, QStringLiteral("EtiComprasBaseIva2"), i));
            Texto(QStringLiteral("EtiComprasBaseIva") + n, Importe(g.Base));
            if (g.PorIva != 0) {
                Texto(QStringLiteral("EtiComprasPorIva") + n, Tasa(g.PorIva));
                Texto(QStringLiteral("EtiComprasTituloPorIva") + n, QStringLiteral("IVA ") + Tasa(g.PorIva));
            }
            Texto(QStringLiteral("EtiComprasCuotaIva") + n, Importe(g.CuoIva));
        }
        Texto(QStringLiteral("EtiComprasBaseimponibleTotal"), Importe(p.BaseImponibleTotal));
        Texto(QStringLiteral("EtiComprasTotalIVA"), Importe(p.TotalIva));
        Texto(QStringLiteral("EtiComprasTotal"), Importe(p.Total));
    } else {
        OcultarPorPrefijo(e, QStringLiteral("PieComprasSinIVA"));
        Vaciar(QStringLiteral("PieComprasSinIVA"));
        // The order's total, as the built-in layouts print it: without the
        // VAT rows the figure is still what the order costs.
        Texto(QStringLiteral("EtiComprasTotal"), Importe(p.Total));
    }
    int pago = p.FPagoCodigo;
    QString descripcion = p.FPagoDescripcion;
    // The bank model falls back on the supplier's payment method when the order has none: order 0
    // and supplier 3 print 3. Code and description are replaced together so that they always
    // match.
    if (c.Banco && pago == 0) {
        pago = e.Cliente.FPagoCodigo;
        descripcion = e.Cliente.FPagoDescripcion;
    }
    // With no method in the order or, on the bank model, the supplier, both labels keep the blank
    // given at the start of the run.
    if (pago != 0) {
        Texto(QStringLiteral("EtiComprasFPagoCodigo"), QString::number(pago));
        Texto(QStringLiteral("EtiComprasFPagoDescripcion"), descripcion);
    }
    // The prefix completes the label names: the first total goes to EtiComprasTxtTotales1 on the
    // bank model and to EtiTxtTotales1 on the other.
    TotalesLineas(p, c.Banco ? QStringLiteral("EtiCompras") : QStringLiteral("Eti"));
}

// Hides the footer bands that do not apply. Of the six named here, a purchase keeps
// BandaPieCompras, an order with prices BandaPie, and one without prices BandaPieSinValorar.
void BandasYPie(const TClasePedido& c, const TEjecucion& e) {
    if (c.Compra) {
        PieCompra(c, e);
        for (const char* b : {"BandaPie", "BandaPieSinValorar", "BandaPieRetencion", "BandaPieFacturas"})
            OcultarBanda(QString::fromLatin1(b));
        return;
    }
    if (e.Valorado) {
        OcultarBanda(QStringLiteral("BandaPieSinValorar"));
        PiePedido(c, e);
    } else {
        OcultarBanda(QStringLiteral("BandaPie"));
    }
    for (const char* b : {"BandaPieRetencion", "BandaPieCompras", "BandaPieFacturas"})
        OcultarBanda(QString::fromLatin1(b));
}

// ---------------------------------------------------------------------------
// One run

void Ejecutar(const TClasePedido& c, int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
              const QString& Asunto, const QString& Mensaje) {
    report::TProyectoModelos proyecto;
    // Nothing has been changed yet at this point or at the report check below, so either return
    // leaves the print state as it was.
    if (!AbrirProyectoDisenado(Modelo, proyecto)) return;
    TEjecucion e;
    e.Tipo = c.Compra ? tdPedidoProveedor : tdPedido;
    // Purchases print with prices whatever the argument says.
    e.Valorado = c.Compra || Valorado;
    e.Salida = Salida;
    // Must come before the data are loaded: it fills e.Partes, whose description width is used to
    // read the document, and the element list the footer consults.
    if (!BuscarInforme(c, e, proyecto)) return;
    ImprimirModeloRave(0, e.Informe, QString(), true);
    // Blanks the labels of the previous run. The header and footer skip many labels when their
    // value is zero, and without this step those would show the earlier order's data.
    Vaciar(QStringLiteral("Eti"));

    LeerDatosEmpresa(e.Empresa);
    if (c.Compra)
        LeerDatosProveedor(Ano, Codigo, e.Cliente);
    else
        LeerDatosCliente(tdPedido, 0, Ano, QString(), Codigo, e.Cliente);
    // Loads the document and the footer together, so the header, rows and footer functions below
    // work from e; the lines alone are queried again, by Filas.
    DatosImpresionDocumento(e.Tipo, 0, Ano, QString(), Codigo, e.Partes.CaracteresDescripcion, e.Documento, e.Pie);
    TextosTotales(e.Pie, false);
    // The report in use and the discount-column switch the built-in
    // layouts read are the order print state's.
    TDatosImpresionPedido& estado = DatosPedido();
    estado.InformeActual = e.Informe;
    estado.PaginaActual = e.Informe + QStringLiteral(".Pagina1");
    estado.HayDtoDetalle = e.Documento.HayDtoDetalle;
    if (c.Compra)
        CabeceraCompra(e);
    else
        CabeceraPedido(c, e);

    TFilas filas(e.Partes);
    Filas(c, e, Ano, Codigo, filas);
    std::unique_ptr<db::TTablaMemoria> tabla = TablaImpresion(filas);
    // Declared after tabla, so it is destroyed before it: the guard ends while the table that
    // Conexion6 points to still exists, also when an exception leaves the function. Swapping the
    // two declarations would break that.
    GuardaConexion guarda;
    // A plain pointer; tabla remains the owner and has to live until SalidaPedido has returned.
    Conexion6().DataSet = tabla.get();
    BandasYPie(c, e);
    pedido::SalidaPedido(e.Informe, QString(), Salida, Ano, Codigo, Mail, Asunto, Mensaje);
}

void Protegido(const TClasePedido& c, int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
               const QString& Asunto, const QString& Mensaje) {
    // Database errors end here as a notice, once Ejecutar has released its table and guard.
    // Callers get no result and cannot tell a failed print from a finished one; other exceptions
    // pass through.
    try {
        Ejecutar(c, Ano, Codigo, Valorado, Modelo, Salida, Mail, Asunto, Mensaje);
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el pedido"), x.Mensaje());
    }
}

}  // namespace
}  // namespace disenado

void ImprimirPedidoDisenado(int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    // The braces give Compra and Banco in the order the struct declares them, so reordering its
    // members would silently swap the four entry points.
    disenado::Protegido({false, false}, Ano, Codigo, Valorado, Modelo, Salida, Mail, Asunto, Mensaje);
}

void ImprimirPedidoDisenadoBanco(int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    disenado::Protegido({false, true}, Ano, Codigo, Valorado, Modelo, Salida, Mail, Asunto, Mensaje);
}

void ImprimirPedidoCompraDisenado(int Ano, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje) {
    // The true stands for Valorado: purchase callers have no choice of printing without prices.
    disenado::Protegido({true, false}, Ano, Codigo, true, Modelo, Salida, Mail, Asunto, Mensaje);
}

void ImprimirPedidoCompraDisenadoBanco(int Ano, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                                       const QString& Asunto, const QString& Mensaje) {
    disenado::Protegido({true, true}, Ano, Codigo, true, Modelo, Salida, Mail, Asunto, Mensaje);
}

}  // namespace vkt
