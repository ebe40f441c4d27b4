#pragma once
// "Datos dirección": lets the user type or correct a free-form postal address
// of several lines. The dialog knows nothing of customers or documents: the
// caller hands it a text and takes the edited text back. There is no cancel:
// whatever the memo holds when the window closes is returned.
#include <QDialog>
#include <QString>

class QGroupBox;

namespace vkt {

class TMemoria;

class TVentanaDireccion : public QDialog {
public:
    explicit TVentanaDireccion(QWidget* padre = nullptr);
    QGroupBox* GrupoDireccion;
    TMemoria* Direccion;
    // Esc (Windows key 27) closes the window; true when the key was taken.
    bool FormKeyDown(int Key);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TFormularioDireccion {
public:
    QString Direccion;  // in: the address shown; out: the text as the user left it
    QString Titulo;     // the window's caption unless empty or blank
    // Shows the window modally; false in practice (it has no OK button).
    bool Execute();
};

// The address a document form proposes when its extended address is empty:
// the street line, the postal code as five digits, a blank and the town (the
// town alone without a postal code), the province; each item trimmed, one
// per line, and left out when empty.
QString ComponerDireccion(const QString& Domicilio, int CodigoPostal, const QString& Poblacion,
                          const QString& Provincia);

}  // namespace vkt
