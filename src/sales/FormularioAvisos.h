#pragma once
// The notice dialog: a customer's notice text shown in a modal window when
// the customer is chosen on a document form.
#include <QDialog>
#include <QObject>
#include <QString>

class QPushButton;
class QTextEdit;

namespace vkt {

class TTablero;

// The modal window: caption "Aviso", a read-only text with a vertical scroll
// bar and an "OK" button that closes it.
class TVentanaAvisos : public QDialog {
public:
    explicit TVentanaAvisos(QWidget* padre = nullptr);
    TTablero* Tablero1 = nullptr;
    QTextEdit* TextoAviso = nullptr;
    QPushButton* BitBtn1 = nullptr;
    void BitBtn1Click();
};

// The wrapper the forms use for one call: set TextoAviso, then Execute.
class TFormularioAvisos : public QObject {
public:
    explicit TFormularioAvisos(QObject* propietario = nullptr);
    QString TextoAviso;
    // Shows the window modally; true only for an accepted window (the OK
    // button and the close box both close it, giving false).
    bool Execute();
};

// Positions of the notice flags AVI of a customer.
enum DocumentoAviso : int {
    daPresupuestos = 1,
    daPedidos = 2,
    daAlbaranes = 3,
    daFacturas = 4,  // sales invoices, certifications and commercial invoices
    daFinVenta = 5
};

// The text to show for a kind of document: TXTAVI without its trailing empty
// lines when AVI (padded with "-" to 5 characters) has "*" at Posicion;
// empty otherwise.
QString TextoAvisoDocumento(const QString& AVI, int Posicion, const QString& TXTAVI);

// The calling sequence of the document forms: shows the notice of the
// customer for the kind of document when there is one. True when shown.
bool MostrarAvisoCliente(QObject* Formulario, const QString& AVI, int Posicion, const QString& TXTAVI);

}  // namespace vkt
