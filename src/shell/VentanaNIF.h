#pragma once
// "N.I.F.": upkeep of the family's common tax-id file (data file 45001, key
// NIF). The postal code fills town and province from the common postal-code
// file; a town typed for a postal code is stored there for later look-ups.
#include <QDialog>
#include <QString>
#include <map>

class QLineEdit;
class QTableWidget;
class QPushButton;

namespace vkt {

class TAplicacion;

class TVentanaNIF : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaNIF(TAplicacion& a, QWidget* Padre = nullptr);
    QLineEdit* Campo(const QString& Nombre) const;
    // The buttons of the bar: 1 save, 2 delete, 3 new record.
    void Funcion(int Numero);
    // Shows the record of a tax id (false when there is none).
    bool Leer(const QString& NIF);
    void PostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    void Refrescar();
    QTableWidget* Tabla;

private:
    TAplicacion& aplicacion_;
    std::map<QString, QLineEdit*> campos_;
    QString postal_, poblacion_;
};

class TFormularioNIF {
public:
    explicit TFormularioNIF(TAplicacion& a) : aplicacion_(a) {}
    bool Execute(QWidget* Padre = nullptr);

private:
    TAplicacion& aplicacion_;
};

}  // namespace vkt
