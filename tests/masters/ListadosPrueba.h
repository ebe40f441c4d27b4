#pragma once
// What the listing tests share: the printed lines of a listing as text.
#include <QString>
#include <QStringList>
#include <cmath>
#include <map>

#include "platform/report/Lienzo.h"

namespace vkt::test {

// The printed lines of a listing: the texts of each line, left to right,
// joined by " | ".
inline QStringList LineasListado(const report::TDocumento& d) {
    QStringList r;
    for (const report::TPagina& p : d.Paginas) {
        std::map<long, std::map<double, QString>> lineas;
        for (const report::TElemento& e : p.Elementos)
            if (e.Tipo == report::TipoElemento::Texto && e.Visible && !e.Texto.isEmpty())
                lineas[std::lround(e.Y * 2)][e.X] += e.Texto;
        for (const auto& [y, textos] : lineas) {
            QStringList l;
            for (const auto& [x, t] : textos) l << t;
            r << l.join(" | ");
        }
    }
    return r;
}

}  // namespace vkt::test
