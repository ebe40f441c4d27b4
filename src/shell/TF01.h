#pragma once
// The zones window "Zonas" (option 1, data file 1): the pattern of every
// maintenance window. The grid "Tabla1" lists the zones (code, name, kind);
// the code "Entrada1", the name "Entrada2" and the kind "Tipo" (option table
// 1) edit one of them. Saving, reading and deleting go straight to the data
// file here; the record bar takes them over once it exists.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vkt {

class TF01 : public QWidget {
    Q_OBJECT
public:
    explicit TF01(QWidget* Propietario = nullptr);

    QLineEdit* Entrada1 = nullptr;  // COD, 3 digits, mandatory
    QLineEdit* Entrada2 = nullptr;  // NOM, 30 characters, mandatory
    QComboBox* Tipo = nullptr;      // TIPO, option table 1 (0 = none)
    QTableWidget* Tabla1 = nullptr;
    QPushButton *BotonGrabar = nullptr, *BotonBorrar = nullptr, *BotonNuevo = nullptr;

    // Saves the zone on the form (new or changed); false, with "Faltan datos
    // para grabar registro", when the code or the name is missing.
    bool Grabar();
    // Shows zone Codigo; false (the form emptied, the code kept) when it does
    // not exist.
    bool Leer(int Codigo);
    // Deletes the zone on the form after the question; false when not asked
    // for or refused.
    bool Borrar();
    // Empties the form for a new zone.
    void Nuevo();
    // Reloads the grid from the data file.
    void Refrescar();

private:
    void FilaElegida(int fila);
};

}  // namespace vkt
