/*
 * Sorts a memory table by copying its rows out, ordering the copies, emptying the table and adding
 * them back.
 */
#include "recordbar/OrdenMemoria.h"

#include <QString>
#include <algorithm>

#include "platform/db/TablaMemoria.h"

namespace vkt {

void ReordenarTablaMemoria(db::TTablaMemoria& Tabla, const std::vector<int>& Campos,
                           const std::function<int(int, const QVariant&, const QVariant&)>& Comparar,
                           const std::function<void(const QVariantList&)>& Paso) {
    struct Fila {
        QVariantList v;
        int lin;
    };
    std::vector<Fila> filas;
    const int n = Tabla.FieldCount();
    // The table needs a LIN field, since this position indexes every copied row.
    const int iLin = Tabla.IndiceCampo(QStringLiteral("LIN"));
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next()) {
        Fila f;
        f.v.reserve(n);
        for (int i = 0; i < n; ++i) f.v << Tabla.Valor(i);
        f.lin = f.v[iLin].toInt();
        filas.push_back(std::move(f));
    }
    if (filas.empty()) return;
    // The first field of Campos that differs decides; an empty Campos sorts by LIN alone.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
        for (int i : Campos) {
            const int r = Comparar(i, a.v[i], b.v[i]);
            if (r != 0) return r < 0;
        }
        return a.lin < b.lin;
    });
    Tabla.Vaciar();
    int lin = 0;
    for (Fila& f : filas) {
        f.v[iLin] = ++lin;
        if (Paso) Paso(f.v);
        Tabla.AnadirFila(f.v);
    }
}

}  // namespace vkt
