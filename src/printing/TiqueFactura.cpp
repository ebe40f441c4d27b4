// The designed invoice of a till sale: the report "FacturaTicket" of a
// designed print model (else "Factura", else "Unico") filled from the till
// ticket (data files 407 and 408) with the invoice layouts' page rule, and
// printed with the report's number of copies set to the invoice copies.
#include <QHash>
#include <memory>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/DisenoConfigurable.h"
#include "printing/ProcesosFactura.h"
#include "printing/Tique.h"
#include "printing/DisenoConfigurableInterno.h"
#include "reporting/EjecutorModelos.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }
// Imp and Num turn a zero into an empty text, so a column or label without an amount prints blank
// instead of as a zero.
QString Imp(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Num(double x) { return x == 0 ? QString() : FormatearImporte(x); }
void Etiqueta(const QString& n, const QString& v) { ImprimirModeloRave(16, n, v, true); }
void Vaciar(const QString& prefijo) { ImprimirModeloRave(7, prefijo, QString(), true); }

using Fila = QHash<QString, QString>;

// The printed rows with the page rule of the layout code: the empty rows of
// a page change come before the row that opens the next page.
struct Filas {
    // Held by reference, so the layout parts must outlive the rows built on them.
    const PartesCodigo& Partes;
    std::vector<Fila> Todas;
    // Rows used on the current page, counted by Nueva alone. A layout with Fijo set leaves it at
    // 0.
    int EnPagina = 0;
    // Returns a reference into the vector. The next call may reallocate it, so a row has to be
    // filled before another one is asked for.
    Fila& Nueva() {
        // With LineasDetalle 20 and LineasSalto 3, the 21st call adds 3 empty rows, restarts
        // EnPagina at 1 and then adds its own row, which makes 24 rows in all.
        if (!Partes.Fijo && ++EnPagina > Partes.LineasDetalle) {
            for (int i = 0; i < Partes.LineasSalto; ++i) Todas.emplace_back();
            EnPagina = 1;
        }
        Todas.emplace_back();
        return Todas.back();
    }
};

// The result has at least one element, an empty text when nothing was split off, so callers may
// read element 0 without a test.
QStringList Envolver(const QString& texto, int ancho) {
    QStringList l;
    const int n = DividirTextoEnLineas(texto, ancho, true, 100, l);
    return n == 0 ? QStringList{QString()} : l.mid(0, n);
}

// Turns each line of file 408 for this ticket into one or more printed rows. The document data
// must be loaded before, because its date selects the VAT rates.
void FilasLineas(Filas& filas, int Tienda, int Ano, const QString& Serie, int Codigo, const TDatosDocumento& doc) {
    const PartesCodigo& p = filas.Partes;
    auto l = AbrirConsultaFichero(
        408, QStringLiteral("TIE,ANO,SER,COD,LIN"),
        QStringLiteral("ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,IVA,CAN,PRE,PORDTO,TOT,REGFIS_10_CLI"),
        QStringLiteral("TIE=") + QString::number(Tienda) + QChar(0x00FF) + cabecera::CondicionesClave(Ano, Serie, Codigo));
    // A null query is treated like an empty one and leaves no rows.
    for (; l && !l->Eof(); l->Next()) {
        // A fresh, cleared record per line keeps the VAT and surcharge of one line from showing on
        // the next, since both are set only for some regimes.
        TDatosDetalle d;
        LimpiarDatosDetalle(d);
        d.Articulo = l->Entero(QStringLiteral("ART"));
        d.CodBarras = l->Texto(QStringLiteral("BAR_9_ART"));
        d.RefProveedor = l->Texto(QStringLiteral("REF_9_ART"));
        d.Precio = l->Real(QStringLiteral("PRE"));
        d.Cantidad = l->Real(QStringLiteral("CAN"));
        d.Descuento = l->Real(QStringLiteral("PORDTO"));
        d.Importe = l->Real(QStringLiteral("TOT"));
        d.Medida = l->Texto(QStringLiteral("UNIMED_9_ART"));
        d.Descripcion = l->Texto(QStringLiteral("DES"));
        const int regimen = l->Entero(QStringLiteral("REGFIS_10_CLI"));
        // The rates come from the line's VAT code at the document date. Regime 1 takes the VAT
        // rate only, regime 2 the VAT rate and the surcharge, and regime 3 or above neither.
        if (regimen < 3) {
            double iva = 0, recargo = 0;
            IVAFecha(l->Entero(QStringLiteral("IVA")), doc.Fecha, iva, recargo);
            d.Iva = iva;
            if (regimen == 2) d.Recargo = recargo;
        }
        auto cifras = [&](Fila& f) {
            f[QStringLiteral("PRE")] = Imp(d.Precio);
            f[QStringLiteral("CAN")] = Num(d.Cantidad);
            f[QStringLiteral("DTO")] = Num(d.Descuento);
            f[QStringLiteral("IVA")] = Num(d.Iva);
            f[QStringLiteral("REC")] = Num(d.Recargo);
            f[QStringLiteral("TOT")] = Imp(d.Importe);
        };
        Fila& a = filas.Nueva();
        a[QStringLiteral("ART")] = d.Articulo == 0 ? QString() : QString::number(d.Articulo);
        a[QStringLiteral("CODBAR")] = d.CodBarras;
        a[QStringLiteral("REFPRO")] = d.RefProveedor;
        a[QStringLiteral("MED")] = d.Medida;
        // A layout with Fijo set takes one row per ticket line, with the whole description in
        // DESEXT, so nothing is wrapped or counted against a page here.
        if (p.Fijo) {
            cifras(a);
            a[QStringLiteral("DESEXT")] = d.Descripcion;
            continue;
        }
        const QStringList lineas = Envolver(d.Descripcion, p.CaracteresDescripcion);
        a[QStringLiteral("DES")] = lineas[0];
        // Follows the last row made. The reference a may dangle after the next Nueva, so from here
        // on only this pointer is used.
        Fila* ultima = &a;
        for (int i = 1; i < lineas.size(); ++i) {
            ultima = &filas.Nueva();
            (*ultima)[QStringLiteral("DES")] = lineas[i];
        }
        // The figures stand beside the last piece of the description. A text wrapped into three
        // pieces gives three rows, with article and codes on the first and price, quantity and
        // total on the third.
        cifras(*ultima);
    }
    CerrarConsulta(l);
}

// The fixed observations: their memo in a free layout, else wrapped at 56
// as the last rows of the page.
void Observaciones(Filas& filas, const QString& obs) {
    const PartesCodigo& p = filas.Partes;
    if (p.Fijo) {
        ImprimirModeloRave(21, QStringLiteral("MemoOBSFijas"), obs, true);
        return;
    }
    QStringList lineas;
    const int m = DividirTextoEnLineas(obs, 56, true, 100, lineas);
    if (m > 0) {
        // With LineasDetalle 30, 22 rows used and 3 lines of text, 8 rows are free, so 5 empty
        // ones go first and the text takes rows 28 to 30. When the text needs more rows than are
        // free, no padding is added and Nueva carries it over to the next page.
        const int libres = p.LineasDetalle - filas.EnPagina;
        for (int i = 0; i < libres - m; ++i) filas.Nueva();
        for (int i = 0; i < m; ++i) filas.Nueva()[QStringLiteral("OBSLIN")] = lineas[i];
    }
    // Fills the page up to LineasDetalle, also when there are no observations. The rows go
    // straight into the vector, so they cannot set off another page change.
    for (int i = filas.EnPagina; i < p.LineasDetalle; ++i) filas.Todas.emplace_back();
}

// Fills the totals, VAT, bank and due-date labels. Many are set only when their value is not zero
// and have no else branch, so they rely on the caller having cleared the "Eti" labels first.
void Pie(const TDatosPie& p, bool ConBaseIva2) {
    // A document with retention uses its own set of labels. Both prefixes begin with "Eti", so the
    // one clearing in the caller covers them both.
    const QString P = p.SiRetencion ? QStringLiteral("EtiRet") : QStringLiteral("Eti");
    for (const char* x : {"PiePre", "PiePed", "PieAlb"}) Vaciar(QString::fromLatin1(x));
    ImprimirModeloRave(21, QStringLiteral("MemoSujetoPasivo"), QString(), true);
    Etiqueta(QStringLiteral("TitTxtTotal"), QStringLiteral("TOTAL FACTURA"));
    Etiqueta(P + "Suma", Imp(p.Suma));
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) Etiqueta(P + "PorDescuento", FormatearImporte(p.PorDescuento) + "%");
        Etiqueta(P + "ImpDescuento", Imp(p.ImpDescuento));
    }
    Etiqueta(QStringLiteral("EtiImporteComercial"), Imp(p.Sumacomercial));
    Etiqueta(QStringLiteral("EtiEcotasa"), Imp(p.Ecotasa));
    Etiqueta(QStringLiteral("EtiPortes"), Imp(p.Portes));
    // A single VAT group goes to the second row when the layout has one: NumIvas 1 then fills
    // EtiBaseIva2 and EtiCuotaIva2. Two groups fill rows 1 and 2 as usual.
    const bool enDos = p.NumIvas == 1 && ConBaseIva2;
    // The VAT table is used from index 1, and the second test keeps a larger NumIvas within it.
    for (int j = 1; j <= p.NumIvas && j <= MaxFilasIVA; ++j) {
        const RDesgloseIVA& g = p.TablaIva[size_t(j)];
        const QString n = QString::number(enDos ? 2 : j);
        Etiqueta(P + "BaseIva" + n, Imp(g.Base));
        if (g.PorIva != 0) Etiqueta(P + "PorIva" + n, FormatearImporte(g.PorIva) + "%");
        Etiqueta(P + "CuotaIva" + n, Imp(g.CuoIva));
        if (g.PorRec != 0) Etiqueta(P + "PorRec" + n, FormatearImporte(g.PorRec) + "%");
        Etiqueta(P + "CuotaRec" + n, Imp(g.CuoRec));
    }
    Etiqueta(P + "BaseimponibleTotal", Imp(p.BaseImponibleTotal));
    Etiqueta(P + "TotalIVA", Imp(p.TotalIva));
    Etiqueta(P + "TotalRecargo", Imp(p.TotalRecargo));
    Etiqueta(P + "Total", Imp(p.Total));
    if (p.Total != 0) Etiqueta(P + "TotalMasMoneda", Imp(p.Total) + QStringLiteral(" €"));
    if (p.FPagoCodigo != 0) Etiqueta(P + "FPagoCodigo", QString::number(p.FPagoCodigo));
    Etiqueta(P + "FPagoDescripcion", p.FPagoDescripcion);
    // The bank details are filled only when ImpCCC is set; otherwise their labels stay cleared.
    if (p.ImpCCC != 0) {
        Etiqueta(P + "CCC", p.CCC);
        Etiqueta(P + "CodigoEntidad", p.Entidad);
        Etiqueta(P + "NombreEntidad", p.NombreEntidad);
        Etiqueta(P + "CodigoSucursal", p.Sucursal);
        Etiqueta(P + "NombreSucursal", p.NombreSucursal);
        Etiqueta(P + "DC", p.DC);
        Etiqueta(P + "CuentaBancaria", p.CuentaBancaria);
    }
    Etiqueta(P + "CadenaVto", p.CadenaVto);
    // Due dates also count from 1. The amount bypasses Imp, so a zero is not blanked here, while a
    // zero date leaves its label alone.
    for (int i = 1; i <= p.NVtos && i < int(p.FechaVto.size()); ++i) {
        if (p.FechaVto[size_t(i)] != 0) Etiqueta(P + "FechaVto" + QString::number(i), FechaTexto(p.FechaVto[size_t(i)]));
        Etiqueta(P + "ImpVto" + QString::number(i), ImporteTexto(true, p.ImpVto[size_t(i)]) + QStringLiteral("€"));
    }
    Etiqueta(P + "BaseRetencion", Imp(p.BaseRetencion));
    if (p.PorRetencion != 0) Etiqueta(P + "PorRetencion", FormatearImporte(p.PorRetencion) + "%");
    Etiqueta(P + "CuotaRetencion", Imp(p.CuotaRetencion));
}

}  // namespace

// Returns false when the model cannot be opened, has no suitable report or lacks its page
// measures, or when the database fails. Only the last two show a message from here.
bool ImprimirModeloFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                 report::Salida Salida, const QString& Destino, const QString& Asunto, const QString& Mensaje) {
    (void)Destino, (void)Asunto, (void)Mensaje;  // the till prints on paper only
    try {
        report::TProyectoModelos proyecto;
        if (!disenado::AbrirProyectoDisenado(Modelo, proyecto)) return false;
        report::TInformeModelo* informe = proyecto.Informe(QStringLiteral("FacturaTicket"));
        if (!informe) informe = proyecto.Informe(QStringLiteral("Factura"));
        if (!informe) informe = proyecto.Informe(QStringLiteral("Unico"));
        if (!informe) return false;
        const QString nombre = informe->Nombre;
        PartesCodigo partes;
        DescomponerCodigo(proyecto.Codigo, partes);
        // With 0 detail lines Nueva would change page on every row, so a layout without Fijo must
        // state the number.
        if (!partes.Fijo && partes.LineasDetalle == 0) {
            Aviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"));
            return false;
        }
        // This is the width at which the descriptions are wrapped, so it is required wherever
        // wrapping takes place.
        if (!partes.Fijo && partes.CaracteresDescripcion == 0) {
            Aviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"));
            return false;
        }
        // Looks on the first page for the second VAT base label, ignoring case; Pie places a
        // single VAT group by it.
        bool baseIva2 = false;
        if (const report::TPagina* pag = informe->Pagina(QStringLiteral("Pagina1")))
            for (const report::TElemento& c : pag->Elementos)
                baseIva2 = baseIva2 || c.Nombre.compare(QStringLiteral("EtiBaseIva2"), Qt::CaseInsensitive) == 0;

        // The report is selected and its labels cleared before the first one is filled. Clearing
        // later would wipe values already set.
        ImprimirModeloRave(0, nombre, QString(), true);
        Vaciar(QStringLiteral("Eti"));
        TEstadoImpresionComun& e = ProcesosFactura::Estado();
        e.InformeActual = nombre;
        e.PaginaActual = nombre + QStringLiteral(".Pagina1");
        LeerDatosEmpresa(e.DatosEmpresa);
        LeerDatosCliente(tdTique, Tienda, Ano, Serie, Codigo, e.DatosCliente);
        // The print state is shared between documents, so both records are emptied before loading
        // and keep nothing from the one printed before.
        e.DatosDocumento = TDatosDocumento{};
        e.DatosPie = TDatosPie{};
        DatosImpresionDocumento(tdTique, Tienda, Ano, Serie, Codigo, partes.CaracteresDescripcion, e.DatosDocumento,
                                e.DatosPie);
        // A reference into that shared state, not a copy; it must not be reset again while the
        // labels and rows are being made.
        const TDatosDocumento& d = e.DatosDocumento;

        AsignarEtiquetasEmpresa(OpcionesFondo{partes.FondoSalvoImpresora, partes.FondoSiempre}, tdTique, Salida,
                                e.DatosEmpresa, d);
        AsignarEtiquetasCliente(e.DatosCliente);
        Etiqueta(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
        Etiqueta(QStringLiteral("EtiAnoDocumento"), QString::number(d.AnoDocumento));
        Etiqueta(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
        Etiqueta(QStringLiteral("EtiCodigoDocumento"), QString::number(d.CodigoDocumento));
        const QString txt[8] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                                d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
        for (int i = 0; i < 8; ++i) Etiqueta(QStringLiteral("EtiTxtDocumento%1").arg(i + 1), txt[i]);
        for (const char* t : {"TituloPresupuesto", "TituloProforma", "TituloPedido", "TituloAlbaran",
                              "TituloProveedor", "TitProforma", "Fondo"})
            Vaciar(QString::fromLatin1(t));

        Filas filas{partes, {}, 0};
        // The ticket lines go first, because the observations are placed by the rows still free on
        // the last page.
        FilasLineas(filas, Tienda, Ano, Serie, Codigo, d);
        Observaciones(filas, e.DatosPie.ObsFijas);

        // The connection receives only a raw pointer, so this owner has to live until printing
        // ends. The guard is declared after it and is therefore destroyed before it, while the
        // table still exists.
        const std::unique_ptr<db::TTablaMemoria> tabla = disenado::TablaImpresion(filas.Todas);
        disenado::GuardaConexion guarda;
        Conexion6().DataSet = tabla.get();

        Pie(e.DatosPie, baseIva2);
        for (const char* b : {"BandaPieRetencion", "BandaPieSinValorar", "BandaPieCompras"})
            ImprimirModeloRave(23, QString::fromLatin1(b), QString(), true);
        // The number of copies is set before the output call, which is made once whatever the
        // number.
        ImprimirModeloRave(20, nombre, QString::number(Copias), true);
        // Any output other than screen or PDF goes the way of the printer.
        switch (Salida) {
        case report::Salida::Pantalla: ImprimirModeloRave(5, nombre, QString(), true); break;
        case report::Salida::PDF: ImprimirModeloRave(4, nombre, QString(), true); break;
        default: ImprimirModeloRave(3, nombre, QString(), true); break;
        }
        return true;
    } catch (const db::ErrorBD& x) {
        Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
        return false;
    }
}

}  // namespace vkt
