/*
 * Recomputes purchase orders from the delivery-note lines stored at that moment, instead of adding
 * or subtracting differences, so repeating a call gives the same result. LineasPedidoAlbaran finds
 * the order lines a note touches, and ActualizarServidoPedidos then works in two passes: first the
 * served quantities, then the marks, which are read from those quantities.
 */
#include "purchases/ServidoPedido.h"

#include <algorithm>

#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"

namespace vkt {

std::set<LineaPedidoCompra> LineasPedidoAlbaran(int Ano, const QString& Serie, int Codigo) {
    std::set<LineaPedidoCompra> r;
    const TablaFichero t = AbrirTablaFichero(26);
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? AND %7 = ?")
                            .arg(t.Col("ANOPED"), t.Col("CODPED"), t.Col("LINPED"), t.Nombre, t.Col("ANO"),
                                 t.Col("SER"), t.Col("COD"));
    for (const QVariantList& f : t.Filas(sql, {Ano, Serie, Codigo})) {
        const int pedido = EnteroDe(f.value(1)), linea = EnteroDe(f.value(2));
        // Two note lines on the same order line give one entry in the set; the SUM in
        // ActualizarServidoPedidos still counts both.
        if (pedido != 0 && linea != 0) r.insert({EnteroDe(f.value(0)), pedido, linea});
    }
    return r;
}

double ServidoLineaPedido(int AnoPedido, int Pedido, int Linea) {
    const TablaFichero t = AbrirTablaFichero(24);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                            .arg(t.Col("CANSER"), t.Nombre, t.Col("ANO"), t.Col("COD"), t.Col("LIN"));
    for (const QVariantList& f : t.Filas(sql, {AnoPedido, Pedido, Linea})) return RealDe(f.value(0));
    return 0;
}

void ActualizarServidoPedidos(const std::set<LineaPedidoCompra>& Lineas, const std::set<std::pair<int, int>>& Pedidos) {
    if (Lineas.empty() && Pedidos.empty()) return;
    const TablaFichero ped = AbrirTablaFichero(24);
    const TablaFichero cab = AbrirTablaFichero(23);
    const TablaFichero alb = AbrirTablaFichero(26);
    const db::TDialecto& d = ped.Conexion->Dialecto();
    // Statements that append this condition bind year, order and line last, in that order; a SET
    // value goes before them.
    const QString clave = QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 = ?").arg(ped.Col("ANO"), ped.Col("COD"), ped.Col("LIN"));
    // The row lock of the engine, taken before the sum is read.
    const QString bloqueo = d.ExisteForUpdate()
                                ? QStringLiteral("SELECT %1 FROM %2").arg(ped.Col("CAN"), ped.Nombre) + clave + d.ForUpdate()
                                : QStringLiteral("UPDATE %1 SET %2 = %2").arg(ped.Nombre, ped.Col("CANSER")) + clave;
    const QString suma = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                             .arg(alb.Col("CAN"), alb.Nombre, alb.Col("ANOPED"), alb.Col("CODPED"), alb.Col("LINPED"));
    const QString pedido = QStringLiteral("SELECT %1 FROM %2").arg(ped.Col("CAN"), ped.Nombre) + clave;
    const QString servir = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %5 = ?")
                               .arg(ped.Nombre, ped.Col("CANSER"), ped.Col("ANO"), ped.Col("COD"), ped.Col("LIN"));
    // A copy, because the orders of the lines are added to those the caller named.
    std::set<std::pair<int, int>> pedidos = Pedidos;
    // The set is walked in ascending year, order and line, so two saves that share order lines
    // lock them in the same sequence.
    for (const auto& [ano, cod, lin] : Lineas) {
        pedidos.insert({ano, cod});
        // Without FOR UPDATE the lock is an UPDATE that sets CANSER to itself: no value changes,
        // but the transaction becomes a writer of the row.
        if (d.ExisteForUpdate()) ped.Filas(bloqueo, {ano, cod, lin});
        else ped.Ejecutar(bloqueo, {ano, cod, lin});
        const auto fila = ped.Filas(pedido, {ano, cod, lin});
        if (fila.empty()) continue;  // the order line is gone
        const double cantidad = RealDe(fila.front().value(0));
        double servido = 0;
        for (const QVariantList& f : alb.Filas(suma, {ano, cod, lin})) servido = RealDe(f.value(0));
        servido = Redondear(4, servido);
        // With 10 ordered, a sum of 12 is stored as 10 and a sum of -3 as 0.
        servido = std::max(0.0, cantidad >= 0 ? std::min(servido, cantidad) : servido);
        ped.Ejecutar(servir, {servido, ano, cod, lin});
    }
    // The delivered marks of the lines and of the header of each order.
    const QString lineas = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ?")
                               .arg(ped.Col("LIN"), ped.Col("CAN"), ped.Col("CANSER"), ped.Nombre, ped.Col("ANO"), ped.Col("COD"));
    const QString marcar = QStringLiteral("UPDATE %1 SET %2 = ?").arg(ped.Nombre, ped.Col("ALB")) + clave;
    const QString marcarCabecera = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                                       .arg(cab.Nombre, cab.Col("ALB"), cab.Col("ANO"), cab.Col("COD"));
    // This pass starts only when every quantity is written, since an order's marks depend on all
    // its lines, including those the note did not touch.
    for (const auto& [ano, cod] : pedidos) {
        bool abierto = false;
        for (const QVariantList& f : ped.Filas(lineas, {ano, cod})) {
            // Rounding the difference keeps a floating-point residue from leaving a fully served
            // line open.
            const bool servida = Redondear(4, RealDe(f.value(1)) - RealDe(f.value(2))) == 0;
            // One open line is enough: with lines served 10 of 10 and 3 of 5, the first gets its
            // mark and the header stays blank.
            abierto = abierto || !servida;
            // The mark is also cleared, so a line that was delivered opens again when a note on it
            // is deleted or reduced.
            ped.Ejecutar(marcar, {servida ? QStringLiteral("*") : QString(), ano, cod, EnteroDe(f.value(0))});
        }
        cab.Ejecutar(marcarCabecera, {abierto ? QString() : QStringLiteral("*"), ano, cod});
    }
}

}  // namespace vkt
