#pragma once
// What the stock listing and process windows share: the bar on top with the
// group "Acotaciones" under it and, for the listings, the group "Opciones"
// under that one, each as wide as the window leaves; and the name of a
// record, as the listings' headings write it.
#include <QString>
#include <QVariant>

class QGroupBox;
class QWidget;

namespace vkt {

class TBarra;

struct GruposListado {
    QGroupBox* Acotaciones = nullptr;
    QGroupBox* Opciones = nullptr;  // null when the window has none
};

// The groups AltoAcotaciones and AltoOpciones (0: none) high, Margen from the
// window's sides, stacked under Barra.
GruposListado ApilarGruposListado(QWidget* Ventana, TBarra* Barra, int AltoAcotaciones, int AltoOpciones,
                                  int Margen = 10);

// The trimmed NOM of record Codigo of data file Fichero; empty when there is
// none (Encontrado, when given, tells which).
QString NombreDe(int Fichero, const QVariant& Codigo, bool* Encontrado = nullptr);

}  // namespace vkt
