#pragma once
// What saving and deleting a purchase delivery note writes besides its header
// and lines, inside the same transaction: the lines take the header's
// supplier, date, order and warehouse; the last purchases of its articles;
// the served quantities and delivered marks of the orders the note touches
// (those its lines pointed to before and those they point to now); and its
// lot movements (data file 112), rewritten from the lot work table.
#include <QString>
#include <set>
#include <utility>

#include "purchases/ServidoPedido.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}

struct DatosAlbaranCompra {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
    int Fecha = 0, Proveedor = 0, Almacen = 0, AnoPedido = 0, Pedido = 0;
};

// What the note stored before the save or delete: its order lines and its
// order (year, number).
struct AlbaranCompraAnterior {
    std::set<LineaPedidoCompra> Lineas;
    std::set<std::pair<int, int>> Pedidos;
};
AlbaranCompraAnterior LeerAlbaranCompraAnterior(int Ano, const QString& Serie, int Codigo);

// After the bar wrote the header and lines. Lotes: the lot work table (LIN,
// LOTE, CAN, FCAD), or null without lot traceability (data file 112 is then
// left as it is).
void ProcesosGrabarAlbaranCompra(const DatosAlbaranCompra& Nota, const db::TTablaMemoria* Lotes,
                                 const AlbaranCompraAnterior& Anterior);

// After the bar deleted the header and lines.
void ProcesosBorrarAlbaranCompra(int Ano, const QString& Serie, int Codigo, const AlbaranCompraAnterior& Anterior);

}  // namespace vkt
