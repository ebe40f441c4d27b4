/*
 * Carries the effects of a saved or deleted delivery note over to its lines, the last purchases,
 * the orders and the lots. The caller takes a snapshot with LeerAlbaranCompraAnterior before the
 * note is changed and hands it back afterwards, because the old links to orders can no longer be
 * read by then. Saving joins that snapshot with the links stored now, while deleting has only the
 * snapshot to go by.
 */
#include "purchases/ProcesosAlbaranCompra.h"

#include <QHash>

#include "data/TablasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "rules/PreciosCompra.h"

namespace vkt {

AlbaranCompraAnterior LeerAlbaranCompraAnterior(int Ano, const QString& Serie, int Codigo) {
    AlbaranCompraAnterior a;
    a.Lineas = LineasPedidoAlbaran(Ano, Serie, Codigo);
    const TablaFichero t = AbrirTablaFichero(25);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 = ?")
                            .arg(t.Col("ANOPED"), t.Col("PED"), t.Nombre, t.Col("ANO"), t.Col("SER"), t.Col("COD"));
    // A header with order number 0 names no order, so it adds nothing to the set.
    for (const QVariantList& f : t.Filas(sql, {Ano, Serie, Codigo}))
        if (EnteroDe(f.value(1)) != 0) a.Pedidos.insert({EnteroDe(f.value(0)), EnteroDe(f.value(1))});
    return a;
}

namespace {

void BorrarLotes(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero l = AbrirTablaFichero(112);
    l.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                   .arg(l.Nombre, l.Col("ANO"), l.Col("SER"), l.Col("COD")),
               {Ano, Serie, Codigo});
}

}  // namespace

void ProcesosGrabarAlbaranCompra(const DatosAlbaranCompra& n, const db::TTablaMemoria* Lotes,
                                 const AlbaranCompraAnterior& Anterior) {
    // 1. Every stored line takes the header's supplier, date, order and warehouse.
    const TablaFichero t = AbrirTablaFichero(26);
    // This runs first because the steps below read ANOPED and CODPED back from these lines. With a
    // header order of 0 the lines end up pointing to no order, and LineasPedidoAlbaran leaves them
    // out.
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ? WHERE %7 = ? AND %8 = ? AND %9 = ?")
                   .arg(t.Nombre, t.Col("PRO"), t.Col("FEC"), t.Col("ANOPED"), t.Col("CODPED"), t.Col("ALM"),
                        t.Col("ANO"), t.Col("SER"), t.Col("COD")),
               {n.Proveedor, n.Fecha, n.AnoPedido, n.Pedido, n.Almacen, n.Ano, n.Serie, n.Codigo});
    // 2. The last purchases of its articles.
    ActualizarUltimasCompras(n.Ano, n.Serie, n.Codigo, false);
    // 3. The orders it served before and serves now.
    std::set<LineaPedidoCompra> lineas = Anterior.Lineas;
    for (const LineaPedidoCompra& l : LineasPedidoAlbaran(n.Ano, n.Serie, n.Codigo)) lineas.insert(l);
    std::set<std::pair<int, int>> pedidos = Anterior.Pedidos;
    if (n.Pedido != 0) pedidos.insert({n.AnoPedido, n.Pedido});
    ActualizarServidoPedidos(lineas, pedidos);
    // 4. Its lot movements, from the work table, for the lines stored.
    if (!Lotes) return;
    // All the note's lots go before the inserts, so a lot removed on screen disappears and a
    // second save does not duplicate the rest.
    BorrarLotes(n.Ano, n.Serie, n.Codigo);
    QHash<int, int> articulos;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND %6 = ?")
                            .arg(t.Col("LIN"), t.Col("ART"), t.Nombre, t.Col("ANO"), t.Col("SER"), t.Col("COD"));
    for (const QVariantList& f : t.Filas(sql, {n.Ano, n.Serie, n.Codigo})) articulos.insert(EnteroDe(f.value(0)), EnteroDe(f.value(1)));
    const TablaFichero l = AbrirTablaFichero(112);
    // The first arg fills %1 to %10 and the second takes the markers left, %11 and %12. The column
    // order must match the value list of the insert below.
    const QString alta = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(l.Nombre, l.Col("ANO"), l.Col("SER"), l.Col("COD"), l.Col("LIN"), l.Col("LOTE"),
                                  l.Col("FEC"), l.Col("ALM"), l.Col("ART"), l.Col("PRO"))
                             .arg(l.Col("CAN"), l.Col("FCAD"));
    auto c = Lotes->ClonarCursor();
    // Rows hidden by a filter would be skipped here, and their lots, already deleted above, would
    // be lost.
    c->SetFiltrado(false);
    c->SetCamposIndice(QStringLiteral("LIN;LOTE"));
    for (c->First(); !c->Eof(); c->Next()) {
        const int lin = EnteroDe(c->Valor(QStringLiteral("LIN")));
        const QString lote = TextoDe(c->Valor(QStringLiteral("LOTE")));
        if (!articulos.contains(lin) || lote.isEmpty()) continue;  // the line is gone
        // The article comes from the stored line and the date, warehouse and supplier from the
        // header; the work table gives only line, lot, quantity and FCAD.
        l.Ejecutar(alta, {n.Ano, n.Serie, n.Codigo, lin, lote, n.Fecha, n.Almacen, articulos.value(lin), n.Proveedor,
                          RealDe(c->Valor(QStringLiteral("CAN"))), EnteroDe(c->Valor(QStringLiteral("FCAD")))});
    }
}

void ProcesosBorrarAlbaranCompra(int Ano, const QString& Serie, int Codigo, const AlbaranCompraAnterior& Anterior) {
    BorrarLotes(Ano, Serie, Codigo);
    ActualizarUltimasCompras(Ano, Serie, Codigo, true);
    ActualizarServidoPedidos(Anterior.Lineas, Anterior.Pedidos);
}

}  // namespace vkt
