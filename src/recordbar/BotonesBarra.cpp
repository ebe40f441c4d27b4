/*
 * Turns a form's button table into the fixed list of text lines for a record bar, stopping with an
 * exception at the first entry that breaks the numbering.
 */
#include "recordbar/BotonesBarra.h"

#include <stdexcept>
#include <string>

namespace vkt {

namespace {
QString Numero(int n) { return n > 0 ? QString::number(n) + QLatin1Char('*') : QString(); }
}  // namespace

QStringList LineasBotones(const BotonesBarra& b) {
    QStringList r{Numero(b.Grabar), Numero(b.Borrar), Numero(b.Imprimir), Numero(b.Nuevo)};
    while (r.size() < 36) r << QString();
    for (const BotonBarra& x : b.Botones) {
        if (x.Numero < 1 || x.Numero > 16)
            throw std::logic_error("botón fuera de 1 a 16: " + std::to_string(x.Numero));
        // Button 1 lands at index 20 and button 16 at index 35, the last one.
        QString& linea = r[19 + x.Numero];
        if (!linea.isEmpty()) throw std::logic_error("botón repetido: " + std::to_string(x.Numero));
        linea = QString::fromUtf8(x.Icono) + QLatin1Char('*') + QString::fromUtf8(x.Ayuda);
    }
    return r;
}

}  // namespace vkt
