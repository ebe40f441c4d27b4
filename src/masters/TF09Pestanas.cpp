// What the articles form does each time it reads an article (stock per
// warehouse, per lot or of a kit, costs, VAT rate), the minimum stock per
// warehouse, and the entry rules of the kit components and supplier lines.
#include <QMap>

#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Textos.h"
#include "masters/TF09.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/Existencias.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"

namespace vkt {

namespace {

// The fields of the record Codigo of a file keyed by "COD"; empty when there
// is none. A separate query, so that no record the form holds is moved.
QVariantList LeerCamposCodigo(int Fichero, int Codigo, const QString& Campos) {
    // Values come back in the order of Campos, so a caller that asks for "KIT,NOACT" finds KIT at
    // index 0 and NOACT at index 1. An empty list stands both for a missing record and for a read
    // that failed, and callers have to test for it before indexing.
    QVariantList r;
    try {
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(Fichero, QString(), Campos, QStringLiteral("COD=") + QString::number(Codigo));
        if (q && !q->Eof())
            for (const QString& c : Campos.split(QLatin1Char(','))) r << q->Valor(c);
        CerrarConsulta(q);
    } catch (const db::ErrorBD&) {
        // A failure halfway through may leave some values in the list; clearing it keeps the rule
        // that the list is either complete or empty.
        r.clear();
    }
    return r;
}

// Writes one row of the warehouse table (added when missing).
void PonerFilaAlmacen(db::TTablaMemoria& t, const RExistencias& e, double Minimo) {
    // ALM identifies the row, so writing the same warehouse twice updates one row instead of
    // adding a duplicate that SumarStockMinimo would count again.
    if (t.Locate({QStringLiteral("ALM")}, {e.Alm}))
        t.Edit();
    else
        t.Append();
    t.SetValor(QStringLiteral("ALM"), e.Alm);
    t.SetValor(QStringLiteral("EXI"), e.Exi);
    t.SetValor(QStringLiteral("EXIINV"), e.ExiInv);
    t.SetValor(QStringLiteral("FECINV"), e.FecInv);
    t.SetValor(QStringLiteral("SMIN"), Minimo);
    t.Post();
}

}  // namespace

// Fills everything on the form that is derived from the article just read. The order matters: the
// warehouse rows are written before their minimums are added up, and Existencias is set before the
// shop stock, which is worked out from it.
void TF09::Barra1DespuesdeLeer() {
    const RParametrosActual& p = ParametrosActual();
    AplicarIndicadores();
    bool observaciones = false;
    // Lines holding nothing but blanks do not count, so a memo made of empty lines leaves the mark
    // hidden.
    for (const QString& l : Controles.Memoria("Observaciones")->toPlainText().split(QLatin1Char('\n')))
        observaciones |= !l.trimmed().isEmpty();
    GraficoObservaciones->setVisible(observaciones);
    VaciarTablasStock();

    const int cod = C("Codigo")->Ve();
    QMap<int, double> minimos;
    try {
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(125, QStringLiteral("ALM"), QStringLiteral("ALM,SMIN"),
                                                               QStringLiteral("COD=") + QString::number(cod));
        // Collected by warehouse before the stock is known; value() later yields 0 for a warehouse
        // that has no minimum on file.
        for (; q && !q->Eof(); q->Next())
            minimos[q->Valor(QStringLiteral("ALM")).toInt()] = q->Valor(QStringLiteral("SMIN")).toDouble();
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        // The minimums that could not be read stay at 0, and the user is told.
        MostrarAviso(e.Mensaje(), QString());
    }

    const bool kit = C("SiArticuloKit")->Text() == "*";
    double total = 0;
    TExistencias almacenes;
    if (C("ArticuloManual")->Text() == "*") {
        // No stock is kept for a manual article.
        if (kit)
            if (db::TTablaMemoria* d = Barra1->FicheroDetalle[2].get())
                for (d->First(); !d->Eof(); d->Next()) ExistenciasComponentes[d->Valor(QStringLiteral("AKIT")).toInt()] = 0;
    } else if (!kit) {
        // Lots are used only when both the company setting and the article's own mark ask for
        // them. Either branch fills almacenes, so the loop after them works the same for both.
        if (p.SiTrazabilidad && C("SiLotes")->Text() == "*") {
            ExistenciasLotes(cod, 0, 0, almacenes, *FicDetalleLotes);
            if (p.SiFechaCadLotes) {
                const int hoy = FechaDeHoy();
                db::TTablaMemoria& l = *FicDetalleLotes;
                for (l.First(); !l.Eof(); l.Next()) {
                    const int fcad = l.Valor(QStringLiteral("FCAD")).toInt();
                    // Dates are whole numbers in year, month, day order, so comparing them
                    // compares the days. A lot without a date (0) is passed over, and one that
                    // expires today is not yet marked; yesterday's is.
                    if (fcad <= 0 || fcad >= hoy) continue;
                    l.Edit();
                    l.SetValor(QStringLiteral("CADU"), QStringLiteral("CADUCADO"));
                    l.Post();
                }
            }
            Tabla5->Refrescar();
        } else {
            ExistenciasArticulo(cod, 0, 0, almacenes);
        }
        for (const RExistencias& e : almacenes) {
            // Rounding at each addition keeps binary remainders from building up: 0.1 + 0.2 is
            // stored as 0.3 and not as 0.30000000000000004.
            total = Redondear(4, total + e.Exi);
            PonerFilaAlmacen(*FicDetalleAlm, e, minimos.value(e.Alm));
        }
    } else {
        int componentes = 0, numAlmacenes = 0;
        TExistenciasKit piezas;
        // The kit's total is filled by this call and is not the sum of the rows, unlike the branch
        // above. The component figures arrive separately in piezas.
        ExistenciasKit(cod, 0, 0, componentes, numAlmacenes, total, almacenes, piezas);
        for (const RExistencias& e : almacenes) PonerFilaAlmacen(*FicDetalleAlm, e, minimos.value(e.Alm));
        for (const RComponenteKit& c : piezas) {
            double suma = 0;
            for (const RExistencias& e : c.Alm) suma = Redondear(4, suma + e.Exi);
            // Stock of one component over its warehouses, kept by article code. The map is filled
            // before Barra4 is told to renew its detail.
            ExistenciasComponentes[c.Art] = suma;
        }
        Barra4->NuevoDetalle(false);
    }
    Tabla3->Refrescar();
    // With a single warehouse StockMinimo keeps the value read with the article; adding up the
    // rows here would overwrite it.
    if (p.SiMultialmacen) SumarStockMinimo();
    C("Existencias")->SetV(total);
    if (!p.SiMultialmacen) {
        // Without several warehouses the first row stands for the whole article, and an empty
        // result shows zero rather than the previous article's count.
        C("Existenciasinv")->SetV(almacenes.empty() ? 0 : almacenes.front().ExiInv);
        C("FechaInv")->SetVf(almacenes.empty() ? 0 : almacenes.front().FecInv);
    }
    if (C("SiCosteManual")->Text() != "*" && !kit) {
        double ultimo = 0, medio = 0;
        PrecioCompraFecha(cod, 0, 2, ultimo, medio);
        C("PrecioCosteAut")->SetV(ultimo);
        C("PrecioMedioAut")->SetV(medio);
    } else {
        // Manual costs and kits have no automatic cost, so both fields are cleared; otherwise they
        // would still show the article read before.
        C("PrecioCosteAut")->SetV(0);
        C("PrecioMedioAut")->SetV(0);
    }
    CargarPorcentajesIVA();
    if (C("SiTiendaOnline")->Text() == "*") CalcularExistenciasTiendaOnline();
    // The figures computed here are no change of the user's.
    Barra1->HayModificacion = false;
}

void TF09::SeleccionarAlmacen(int Fila) {
    db::TTablaMemoria& t = *FicDetalleAlm;
    t.First();
    // The table has no direct access by row number, so the cursor is walked from the first row:
    // Fila 2 takes two steps. A number past the last row leaves the fields as they were.
    for (int i = 0; i < Fila && !t.Eof(); ++i) t.Next();
    if (t.Eof()) return;
    C("AlmacenDetalle")->SetVe(t.Valor(QStringLiteral("ALM")).toInt());
    C("Entrada3")->SetV(t.Valor(QStringLiteral("EXI")).toDouble());
    C("StockMinimoDetalle")->SetV(t.Valor(QStringLiteral("SMIN")).toDouble());
    C("Entrada6")->SetV(t.Valor(QStringLiteral("EXIINV")).toDouble());
    C("Entrada7")->SetVf(t.Valor(QStringLiteral("FECINV")).toInt());
}

void TF09::StockMinimoDetalleSalidaconCambio() {
    const int alm = C("AlmacenDetalle")->Ve();
    if (alm == 0) {
        C("StockMinimoDetalle")->SetV(0);
        return;
    }
    db::TTablaMemoria& t = *FicDetalleAlm;
    RExistencias fila;
    fila.Alm = alm;
    // PonerFilaAlmacen writes the whole row, so the stock and count figures are read back first;
    // passing only the minimum would wipe them. A warehouse with no row yet gets one.
    if (t.Locate({QStringLiteral("ALM")}, {alm})) {
        fila.Exi = t.Valor(QStringLiteral("EXI")).toDouble();
        fila.ExiInv = t.Valor(QStringLiteral("EXIINV")).toDouble();
        fila.FecInv = t.Valor(QStringLiteral("FECINV")).toInt();
    }
    PonerFilaAlmacen(t, fila, C("StockMinimoDetalle")->V());
    Tabla3->Refrescar();
    SumarStockMinimo();
    Barra1->HayModificacion = true;
}

void TF09::SumarStockMinimo() {
    double suma = 0;
    db::TTablaMemoria& t = *FicDetalleAlm;
    for (t.First(); !t.Eof(); t.Next()) suma = Redondear(3, suma + t.Valor(QStringLiteral("SMIN")).toDouble());
    C("StockMinimo")->SetV(suma);
}

void TF09::ArticuloKitSalidaconCambio() {
    TEntrada* e = C("ArticuloKit");
    const int componente = e->Ve();
    // An empty component needs no check, so the field can be cleared and left.
    if (componente == 0) return;
    const auto rechazar = [e] {
        e->SetText(QString());
        e->Foco();
    };
    if (componente == C("Codigo")->Ve()) {
        MostrarAviso(QStringLiteral("el articulo no puede componerse a si mismo"), QString());
        rechazar();
        return;
    }
    const QVariantList marcas = LeerCamposCodigo(9, componente, QStringLiteral("KIT,NOACT"));
    // A code that is not on file, or that could not be read, is not refused here.
    if (marcas.isEmpty()) return;
    // A kit may not contain another kit, so a composition is one level deep. This is refused
    // outright, whereas an inactive article is left to the user's answer.
    if (marcas[0].toString() == "*") {
        MostrarAviso(QStringLiteral("No se indicar un articulo kit como composicion de otro"), QString());
        rechazar();
    } else if (marcas[1].toString() == "*" &&
               !Confirmar(QString::fromUtf8("El artículo seleccionado no se encuentra activo"),
                          QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false)) {
        rechazar();
    }
}

void TF09::ProveedorSalidaconCambio() {
    TEntrada* e = C("Proveedor");
    const QVariantList marcas = LeerCamposCodigo(11, e->Ve(), QStringLiteral("NOACT"));
    // The question is asked only for a supplier that was found and carries the inactive mark.
    if (marcas.isEmpty() || marcas[0].toString() != "*") return;
    if (Confirmar(QStringLiteral("El proveedor seleccionado no se encuentra activo"),
                  QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false))
        return;
    e->SetText(QString());
    e->Foco();
}

void TF09::ProveedorExit() {
    const int pro = C("Proveedor")->Ve();
    if (pro == 0) return;
    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    // A supplier line is identified by article and supplier together. When it exists the bar is
    // sent through its key exit for that line; otherwise a new one is considered below.
    const bool existe = d && d->Locate({QStringLiteral("ART"), QStringLiteral("PRO")}, {C("Codigo")->Ve(), pro});
    if (existe)
        Barra2->SalidaCampoClave(2, C("Proveedor"));
    else if (C("SiCosteManual")->Text() != "*") {
        // Its prices come later from the purchases: the line is stored with
        // its key alone (the bar's own store waits for some value besides it).
        Barra1->InsertarRegistroDetalle(1, QString::number(C("Codigo")->Ve()) + QChar(0xFF) + QString::number(pro));
        if (Barra2->Grid()) Barra2->Grid()->Refrescar();
        Barra1->HayModificacion = true;
    }
}

}  // namespace vkt
