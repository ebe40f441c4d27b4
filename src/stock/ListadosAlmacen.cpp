/*
 * Stacks the bar and the group boxes of a stock listing window from top to bottom, and fetches the
 * name that goes with a code.
 */
#include "stock/ListadosAlmacen.h"

#include <QGroupBox>

#include "data/LecturaClave.h"
#include "recordbar/Barra.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

GruposListado ApilarGruposListado(QWidget* Ventana, TBarra* Barra, int AltoAcotaciones, int AltoOpciones, int Margen) {
    GruposListado g;
    g.Acotaciones = new QGroupBox(QStringLiteral("Acotaciones"), Ventana);
    g.Acotaciones->setFixedHeight(AltoAcotaciones);
    QList<FilaVentana> filas{{0, {Barra}}, {5, {g.Acotaciones}, Margen, Margen}};
    if (AltoOpciones > 0) {
        g.Opciones = new QGroupBox(QStringLiteral("Opciones"), Ventana);
        g.Opciones->setFixedHeight(AltoOpciones);
        filas.append({6, {g.Opciones}, Margen, Margen});
    }
    ApilarFilas(Ventana, filas);
    return g;
}

QString NombreDe(int Fichero, const QVariant& Codigo, bool* Encontrado) {
    QVariant v;
    const bool hay = LeerRegistro1(Fichero, Codigo);
    // NOM is read only after the record was found; otherwise v stays a null variant, whose text is
    // empty, so an unknown code gives an empty name.
    if (hay) LeerCampoFichero(Fichero, QStringLiteral("NOM"), v);
    if (Encontrado) *Encontrado = hay;
    return v.toString().trimmed();
}

}  // namespace vkt
