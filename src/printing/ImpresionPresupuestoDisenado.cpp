// The designed quotation layout (print models of 100 and above) and the
// label fillers of the letter-style quotation layouts. The work table, the
// layout code, the page's components and the document blocks are those of
// the designed delivery-note and invoice layouts (DisenoConfigurable.h).
#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/TextoMemo.h"
#include "printing/DisenoConfigurableInterno.h"
#include "printing/ImpresionPedido.h"
#include "printing/ImpresionPresupuesto.h"
#include "printing/ImpresionPresupuestoCarta.h"
#include "printing/PresupuestoDatos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

using disenado::TEjecucion;
using disenado::Importe;
using disenado::Numero;
using disenado::Entero;
using disenado::GuardaConexion;
using disenado::LeerDetalleVenta;
using disenado::TablaImpresion;

// Fills the designed quotation layout and supplies the header and footer steps of the letter
// layout. A run finds the model, reads the company, customer and document records, sets the header
// labels, turns the quotation lines into work-table rows, sets the footer and hands over to the
// output step. Rows are built in memory first, with padding that makes pages come out at the
// length the layout code asks for, and then become the table the report's connection reads. The
// run's records sit in one static object that is reset at the start of every print. Labels are
// emptied by prefix before they are filled, so the order of the steps matters.
void Texto(const QString& n, const QString& v) { ImprimirModeloRave(16, n, v, true); }
void Memo(const QString& n, const QString& v) { ImprimirModeloRave(21, n, v, true); }
void Vaciar(const QString& prefijo) { ImprimirModeloRave(7, prefijo, QString(), true); }
// Hides the page components whose name has the prefix and also empties the labels, so that neither
// the shape nor its text is left.
void Ocultar(const TEjecucion& e, const QString& prefijo) {
    disenado::OcultarPorPrefijo(e, prefijo);
    Vaciar(prefijo);
}

// The run's print records, layout parts and switches.
struct TPresupuestoDisenado {
    TEjecucion e;
    bool SinIva = false;
    int Modelo = 0;
};

// The letter layouts fill their labels from the records of the last run.
TPresupuestoDisenado& Ultima() {
    // A single record for the whole process, which keeps the data of a run until the next one
    // replaces it.
    static TPresupuestoDisenado p;
    return p;
}

// Rows of the work table in print order, with the page rule of the layout
// code (SaltoHojaDisenadoPresupuesto).
class TFilas {
public:
    // Keeps a reference to the layout parts, not a copy, so they have to outlive this object and
    // be decomposed before rows are added.
    explicit TFilas(const PartesCodigo& p) : p_(p) {}
    // Returns the new row by reference into a vector, so the reference is good only until the next
    // call. With 20 detail lines and 5 skip lines, the 21st row finds the page full: 5 blank rows
    // are added first, the new row becomes the 26th of the table and the page count restarts at 1.
    // Fixed layouts get no blank rows.
    QHash<QString, QString>& Nueva() {
        if (++FilasPagina > p_.LineasDetalle && !p_.Fijo) {
            for (int i = 0; i < p_.LineasSalto; ++i) filas_.emplace_back();
            FilasPagina = 1;
        }
        filas_.emplace_back();
        return filas_.back();
    }
    // Pads the last page with blank rows so the footer keeps its place: 3 rows used out of 20 add
    // 17, a full page adds none, and a quotation without lines gives 20 blank rows.
    void Completar() {
        if (p_.Fijo) return;
        for (; FilasPagina < p_.LineasDetalle; ++FilasPagina) filas_.emplace_back();
    }
    std::unique_ptr<db::TTablaMemoria> Tabla() const { return TablaImpresion(filas_); }
    int FilasPagina = 0;

private:
    const PartesCodigo& p_;
    std::vector<QHash<QString, QString>> filas_;
};

// The rows of one quotation line.
void FilasLinea(const TPresupuestoDisenado& r, TFilas& filas, const db::TDataSet& ds) {
    TDatosDetalle d;
    // Without VAT no line carries any.
    LeerDetalleVenta(ds, r.e.Documento.Fecha, !r.SinIva, d);

    // A zero amount leaves the currency sign empty, so lines of pure text do not show one.
    const QString total = Importe(d.Importe), moneda = d.Importe != 0 ? QStringLiteral("€") : QString();
    auto articulo = [&](QHash<QString, QString>& f) {
        f[QStringLiteral("ART")] = Entero(d.Articulo);
        f[QStringLiteral("CODBAR")] = d.CodBarras;
        f[QStringLiteral("REFPRO")] = d.RefProveedor;
        f[QStringLiteral("MED")] = d.Medida;
    };
    // Amounts for the first row of a line, under names ending in D. The same figures go to the
    // last row under other names, so a layout chooses by its column names whether they print
    // beside the start or the end of the description.
    auto primera = [&](QHash<QString, QString>& f) {
        f[QStringLiteral("CAND")] = Numero(d.Cantidad);
        f[QStringLiteral("PRED")] = Importe(d.Precio);
        f[QStringLiteral("DTOD")] = Numero(d.Descuento);
        f[QStringLiteral("TOTD")] = total;
        f[QStringLiteral("SIMMOD")] = moneda;
    };
    auto ultima = [&](QHash<QString, QString>& f) {
        f[QStringLiteral("PRE")] = Importe(d.Precio);
        f[QStringLiteral("CAN")] = Numero(d.Cantidad);
        f[QStringLiteral("DTO")] = Numero(d.Descuento);
        f[QStringLiteral("IVA")] = Numero(d.Iva);
        f[QStringLiteral("REC")] = Numero(d.Recargo);
        f[QStringLiteral("TOT")] = total;
        f[QStringLiteral("SIMMON")] = moneda;
        f[QStringLiteral("IMPBRU")] = Importe(d.ImporteBruto);
    };
    QHash<QString, QString>* fila = &filas.Nueva();
    articulo(*fila);
    // A fixed layout gets a single row with the whole description in DESEXT, and leaves its height
    // to the report instead of splitting the text here.
    if (r.e.Partes.Fijo) {
        ultima(*fila);
        (*fila)[QStringLiteral("CAND")] = Numero(d.Cantidad);
        (*fila)[QStringLiteral("DESEXT")] = d.Descripcion;
        return;
    }
    QStringList lineas;
    // A description split in three gives three rows: the first with article, text and the D
    // amounts, the second with text alone, the third with text and the final amounts. When it fits
    // in one row, that row carries both sets.
    const int n = DividirTextoEnLineas(d.Descripcion, r.e.Partes.CaracteresDescripcion, true, 100, lineas);
    for (int i = 0; i < n; ++i) {
        // The pointer is renewed with every row because adding one may move the vector's storage.
        // Nueva may also start a page here, so a long description can continue on the next one.
        if (i > 0) fila = &filas.Nueva();
        (*fila)[QStringLiteral("DES")] = lineas[i];
        if (i == 0) primera(*fila);
        if (i == n - 1) ultima(*fila);
    }
}

void Filas(const TPresupuestoDisenado& r, TFilas& filas, int Ano, int Codigo) {
    auto lineas = AbrirConsultaFichero(
        41, QStringLiteral("ANO,COD,LIN"),
        QStringLiteral("LIN,ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,DESEXT,IVA,CAN,PREBRU,PORDTO,TOT,REGFIS_10_CLI,IMPBRU"),
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(QChar(0x00FF)));
    bool primera = true;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        // The site is printed as a row of its own before the first line, once, and counts towards
        // the page length. A quotation without lines does not show it.
        if (primera && r.e.Cliente.Obra != 0)
            filas.Nueva()[r.e.Partes.Fijo ? QStringLiteral("DESEXT") : QStringLiteral("DES")] =
                QStringLiteral("OBRA: ") + r.e.Cliente.DesObra;
        primera = false;
        FilasLinea(r, filas, *lineas);
    }
    CerrarConsulta(lineas);
    if (r.e.Pagina.Tiene(QStringLiteral("MemoOBSFijas"))) Memo(QStringLiteral("MemoOBSFijas"), r.e.Pie.ObsFijas);
    // Has to come after the last row, since it pads from the current count.
    filas.Completar();
}

// Company, customer, date, number and document texts, and the proforma
// choice of titles: the part of the header the letter layouts share.
void CabeceraComun(const TEjecucion& e, bool Carta) {
    const TDatosDocumento& d = e.Documento;
    AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, tdPresupuesto,
                            e.Salida, e.Empresa, d);
    AsignarEtiquetasCliente(e.Cliente);
    // The letter puts "PROYECTO Nº: " before the number and leaves "EtiTitulo" unset, while the
    // designed layout does the opposite.
    disenado::EtiquetasNumeroDocumento(d, Carta ? QStringLiteral("PROYECTO Nº: ") : QString());
    if (!Carta) Texto(QStringLiteral("EtiTitulo"), d.Titulo);
    for (const char* t : {"TituloPedido", "TituloAlbaran", "TituloFactura", "TituloProveedor"})
        Vaciar(QString::fromLatin1(t));
    if (d.Proforma) {
        Vaciar(QStringLiteral("TituloPresupuesto"));
        // A proforma without a number of its own shows the word "PROFORMA" in place of the number
        // and of the eight document texts. This comes after EtiquetasNumeroDocumento so that the
        // word is what stays.
        if (!d.NumProforma && !Carta) {
            Texto(QStringLiteral("EtiCodigoDocumento"), QStringLiteral("PROFORMA"));
            for (int i = 1; i <= 8; ++i) Texto(QStringLiteral("EtiTxtDocumento%1").arg(i), QStringLiteral("PROFORMA"));
        }
    } else {
        Vaciar(QStringLiteral("TituloProforma"));
        Vaciar(QStringLiteral("TitProforma"));
    }
}

void CabeceraDisenadoPresupuesto(const TEjecucion& e) {
    CabeceraComun(e, false);
    // Without a discount on any line, the column title and the two rules drawn for that column
    // disappear together.
    if (e.Documento.HayDtoDetalle) {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QStringLiteral("%Dto."));
    } else {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QString());
        MotorModelos().VisibleGrafico(QStringLiteral("LineaDtoCabDetalle"), false);
        MotorModelos().VisibleGrafico(QStringLiteral("LineaDtoDetDetalle"), false);
    }
    Vaciar(QStringLiteral("Fondo"));
}

QString Euros(const QString& v) { return v.isEmpty() ? v : v + QStringLiteral(" €"); }

void PieDisenadoPresupuesto(const TPresupuestoDisenado& r) {
    const TEjecucion& e = r.e;
    const TDatosPie& p = e.Pie;
    const bool proforma = e.Documento.Proforma;
    // The footers of the other documents. The proforma footer "PieFacPro"
    // begins like the invoice footer and is not one of them.
    for (const char* g : {"PiePed", "PieAlb", "CabPed", "CabAlb", "CabFac"}) Ocultar(e, QString::fromLatin1(g));
    // Invoice footers are hidden one component at a time, through a temporary run holding just
    // that component. Hiding by the prefix "PieFac" on the real page would also take "PieFacPro",
    // which a proforma needs.
    for (const disenado::TPaginaModelo::Componente& c : e.Pagina.Componentes)
        if (c.Nombre.startsWith(QStringLiteral("PieFac"), Qt::CaseInsensitive) &&
            !c.Nombre.startsWith(QStringLiteral("PieFacPro"), Qt::CaseInsensitive)) {
            disenado::TEjecucion uno;
            uno.Pagina.Componentes.push_back(c);
            disenado::OcultarPorPrefijo(uno, c.Nombre);
            if (c.Tipo == report::TipoElemento::Texto) Texto(c.Nombre, QString());
        }
    Memo(QStringLiteral("MemoSujetoPasivo"), QString());
    Texto(QStringLiteral("TitTxtTotal"), proforma ? QStringLiteral("TOTAL FACTURA") : QStringLiteral("TOTAL PRESUPUESTO"));
    // The two footers exclude each other: a proforma drops the quotation's, any other quotation
    // drops the proforma's.
    Ocultar(e, proforma ? QStringLiteral("PiePre") : QStringLiteral("PieFacPro"));
    // Either the VAT titles and boxes go, or the text saying that prices are without VAT does, so
    // the two never print together.
    if (r.SinIva) {
        for (const char* t : {"PieTituloBaseImponible", "PieTituloIva", "PieTituloRecargo"}) Vaciar(QString::fromLatin1(t));
        disenado::OcultarPorPrefijo(e, QStringLiteral("PieIVA"));
        Vaciar(QStringLiteral("PiePreIVA"));
    } else {
        Vaciar(QStringLiteral("PiePrePrecioSinIva"));
    }
    Texto(QStringLiteral("EtiSuma"), Importe(p.Suma));
    // The amount decides whether a discount is shown. One entered without a percentage prints its
    // amount alone, and with no amount the title is emptied too.
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) Texto(QStringLiteral("EtiPorDescuento"), Numero(p.PorDescuento) + QLatin1Char('%'));
        Texto(QStringLiteral("EtiImpDescuento"), Importe(p.ImpDescuento));
    } else {
        Vaciar(QStringLiteral("PieTituloDescuentoSiHay"));
    }
    if (!r.SinIva) {
        // The limit keeps the index inside the rate table, whose rows are used from 1.
        const int n = std::clamp(p.NumIvas, 0, MaxFilasIVA);
        // A single rate is printed in the second of the label rows when the page has one, so it is
        // not left at the top: with one rate "EtiBaseIva2" is filled, with two rates "EtiBaseIva1"
        // and "EtiBaseIva2".
        const bool medio = n == 1 && e.Pagina.Tiene(QStringLiteral("ETIBASEIVA2"));
        for (int i = 1; i <= n; ++i) {
            const RDesgloseIVA& g = p.TablaIva[size_t(i)];
            const QString s = QString::number(medio ? 2 : i);
            // A zero rate gives an empty text instead of "0%".
            auto tasa = [](double x) { return x == 0 ? QString() : Numero(x) + QLatin1Char('%'); };
            Texto(QStringLiteral("EtiBaseIva") + s, Importe(g.Base));
            Texto(QStringLiteral("EtiPorIva") + s, tasa(g.PorIva));
            if (g.PorIva != 0) Texto(QStringLiteral("TituloPorIva") + s, QStringLiteral("IVA ") + tasa(g.PorIva));
            Texto(QStringLiteral("EtiCuotaIva") + s, Importe(g.CuoIva));
            Texto(QStringLiteral("EtiPorRec") + s, tasa(g.PorRec));
            Texto(QStringLiteral("EtiCuotaRec") + s, Importe(g.CuoRec));
        }
        Texto(QStringLiteral("EtiBaseimponibleTotal"), Importe(p.BaseImponibleTotal));
        Texto(QStringLiteral("EtiTotalIVA"), Importe(p.TotalIva));
        Texto(QStringLiteral("EtiTotalRecargo"), Importe(p.TotalRecargo));
        Texto(QStringLiteral("EtiTotal"), Importe(p.Total));
        Texto(QStringLiteral("EtiTotalMasMoneda"), Euros(Importe(p.Total)));
    } else {
        // Without VAT the total is the net one: a base of 100 with 21 of VAT prints 100 here,
        // against 121 in the branch above.
        Texto(QStringLiteral("EtiTotal"), Importe(p.BaseImponibleTotal));
        Texto(QStringLiteral("EtiTotalMasMoneda"), Euros(Importe(p.BaseImponibleTotal)));
        // Undoes the sum written earlier in this method, so it has to stay after it.
        if (r.Modelo == 112) Texto(QStringLiteral("EtiSuma"), QString());
    }
    if (p.FPagoCodigo != 0) Texto(QStringLiteral("EtiFPagoCodigo"), QString::number(p.FPagoCodigo));
    Texto(QStringLiteral("EtiFPagoDescripcion"), p.FPagoDescripcion);
    if (!p.Observaciones.isEmpty()) Memo(QStringLiteral("PiePreObservaciones"), p.Observaciones);
    // Bounded by the count and by the size of the array, whichever is smaller. Labels are numbered
    // from 1 and the array from 0, so "EtiTxtTotales1" takes element 0.
    for (int i = 1; i <= std::min(p.NTotales, int(p.TxtTotales.size())); ++i) {
        Texto(QStringLiteral("EtiTxtTotales%1").arg(i), p.TxtTotales[size_t(i - 1)]);
        Texto(QStringLiteral("EtiImpTotales%1").arg(i), Euros(Importe(p.ImpTotales[size_t(i - 1)])));
    }
}

void Ejecutar(TPresupuestoDisenado& r, int Ano, int Codigo, const QString& Mail, const QString& Asunto,
              const QString& Mensaje) {
    TEjecucion& e = r.e;
    RFormatoImpreso formato;
    report::TProyectoModelos proyecto;
    // Finds the layout and returns the report's name and the whole project with it; without one
    // the run ends here and nothing is printed.
    if (!BuscarModeloDisenado(r.Modelo, QStringLiteral("Presupuesto"), e.Informe, formato, &proyecto)) return;
    const report::TInformeModelo* informe = proyecto.Informe(e.Informe);
    // The layout numbers come from the project's code, whereas the letter layouts take them from
    // the report they print.
    DescomponerCodigo(proyecto.Codigo, e.Partes);
    ImprimirModeloRave(0, e.Informe, QString(), true);
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString(), true);
    if (const report::TPagina* pagina = informe->Pagina(QStringLiteral("Pagina1")))
        for (const report::TElemento& c : pagina->Elementos) e.Pagina.Componentes.push_back({c.Nombre, c.Tipo, c.Texto});
    DatosPresupuesto().InformeActual = e.Informe;
    DatosPresupuesto().PaginaActual = e.Informe + QStringLiteral(".Pagina1");

    LeerDatosEmpresa(e.Empresa);
    LeerDatosCliente(tdPresupuesto, 0, Ano, QString(), Codigo, e.Cliente);
    DatosImpresionDocumento(tdPresupuesto, 0, Ano, QString(), Codigo, e.Partes.CaracteresDescripcion, e.Documento,
                            e.Pie);
    // Needs the footer figures just read, and prepares the extra totals that
    // PieDisenadoPresupuesto prints.
    TextosTotales(e.Pie, r.SinIva);
    CabeceraDisenadoPresupuesto(e);

    TFilas filas(e.Partes);
    Filas(r, filas, Ano, Codigo);
    std::unique_ptr<db::TTablaMemoria> tabla = filas.Tabla();
    // Declared after the table and so destroyed before it, which also holds when something below
    // throws.
    GuardaConexion guarda;
    Conexion6().DataSet = tabla.get();
    PieDisenadoPresupuesto(r);
    for (const char* b : {"BandaPieSinValorar", "BandaPieRetencion", "BandaPieCompras", "BandaPieFacturas"})
        ImprimirModeloRave(23, QString::fromLatin1(b), QString(), true);
    // The output has to run inside this method, while the table still exists. An empty page list
    // stands for "Pagina1".
    SalidaPresupuesto(e.Informe, QString(), e.Salida, Ano, Codigo, Mail, Asunto, Mensaje);
}

}  // namespace

void ImprimirPresupuestoDisenado(int Ano, int Codigo, bool SinIva, int Modelo, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje) {
    try {
        TPresupuestoDisenado& r = Ultima();
        // Resets the static record. Without it the page components, which Ejecutar appends, would
        // pile up from one print to the next.
        r = TPresupuestoDisenado{};
        r.e.Tipo = tdPresupuesto;
        r.e.Salida = Salida;
        r.SinIva = SinIva;
        r.Modelo = Modelo;
        Ejecutar(r, Ano, Codigo, Mail, Asunto, Mensaje);
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el presupuesto"), x.Mensaje());
    }
}

void CabeceraCartaPresupuesto(const TEjecucion& e) {
    CabeceraComun(e, true);
    Vaciar(QStringLiteral("Fondo"));
}

// The quotation's own text replaces the four standard lines completely. The first of those takes
// the rate from row 1 of the VAT table, with a decimal comma: 21 gives "- 21% de IVA no incluido",
// 5.2 gives "5,2%", and no rates at all gives "0%".
QString ObservacionesCartaPresupuesto(const TDatosPie& Pie) {
    if (!Pie.Observaciones.isEmpty()) return Pie.Observaciones;
    const double iva = Pie.NumIvas > 0 ? Pie.TablaIva[1].PorIva : 0;
    return QStringList{QStringLiteral("- ") + QString::number(iva).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("% de IVA no incluido"),
                       QStringLiteral("- Validez del Presupuesto: 60 días"),
                       QStringLiteral("- Plazo de instalación: reducido"),
                       QStringLiteral("- Forma de pago: al finalizar obra")}
        .join(QStringLiteral("\r\n"));
}

void PieCartaPresupuesto(TDatosPie& Pie) {
    // The text is also stored in Pie, so whoever reads the record after this call gets the
    // observations that were printed.
    Pie.Observaciones = ObservacionesCartaPresupuesto(Pie);
    if (!Pie.Observaciones.isEmpty()) Memo(QStringLiteral("PiePreObservaciones"), Pie.Observaciones);
}

}  // namespace vkt
