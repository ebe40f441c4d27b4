#pragma once
// What the entry and lookup fields' editing code and their value conversions
// share: the guard of a field's own rewrites, the fixed-width digit texts and
// the showing of a number the record bar read.
#include <QString>
#include <QVariant>

#include "data/Textos.h"
#include "platform/db/DataSet.h"

namespace vkt::entrada {

// Keeps CambiodeClave set while the field rewrites its own text.
class Reescritura {
public:
    explicit Reescritura(bool& bandera) : bandera_(bandera), antes_(bandera) { bandera_ = true; }
    ~Reescritura() { bandera_ = antes_; }

private:
    bool& bandera_;
    bool antes_;
};

inline QString DosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
inline QString CuatroCifras(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// A number read for an entry or lookup field: Null or 0 in an integer field
// leaves it blank (Ve 0) and Ceros shows its leading zeros; in any other
// number field Null shows 0.
template <class Campo>
void MostrarNumeroLeido(Campo& c, const QVariant& v, bool entero) {
    const bool cero = db::EsValorNulo(v) || (db::EsValorNumerico(v) && v.toDouble() == 0);
    if (entero && cero)
        c.SetVe(0);
    else if (entero && c.Ceros)
        c.SetText(NumeroConCeros(v.toInt(), c.LongitudEdit()));
    else
        c.SetValor(cero ? QVariant(0) : v);
}

}  // namespace vkt::entrada
