#pragma once
// The served quantities and delivered marks of purchase orders, kept in step
// with the delivery notes that point to them. The served quantity of an
// order line (CANSER of data file 24) is the sum of the quantities of the
// stored delivery-note lines on it (data file 26: ANOPED, CODPED, LINPED),
// at 4 decimals and within 0 and the ordered quantity; a line is delivered
// (ALB "*") when that reaches the ordered quantity, an order when all its
// lines are. Called inside the note's save or delete transaction, after the
// note's lines are written or gone: each order line is locked before its sum
// is read, so two workstations saving notes on one line add up.
#include <QString>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vkt {

// An order line: year, order number, line.
using LineaPedidoCompra = std::tuple<int, int, int>;

// The order lines the stored lines of delivery note (Ano, Serie, Codigo) point
// to (lines typed by hand, LINPED 0, point to none).
std::set<LineaPedidoCompra> LineasPedidoAlbaran(int Ano, const QString& Serie, int Codigo);

// Recomputes the served quantity of each line and then the delivered marks of
// every line and of the header of each order they belong to. Orders named
// only in Pedidos (year, number) get their marks recomputed too.
void ActualizarServidoPedidos(const std::set<LineaPedidoCompra>& Lineas,
                              const std::set<std::pair<int, int>>& Pedidos = {});

// The served quantity of an order line as stored; 0 when the line is missing.
double ServidoLineaPedido(int AnoPedido, int Pedido, int Linea);

}  // namespace vkt
