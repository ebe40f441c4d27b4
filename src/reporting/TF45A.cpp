/*
 * Asks for the e-mail address of one invoice: the address given at construction is put in the
 * field when the dialog is first shown, and the caller reads the result with Valor() once exec()
 * returns.
 */
#include "reporting/TF45A.h"

#include "controls/Entrada.h"

namespace vkt {

const std::vector<CampoFormulario>& TF45A::Campos() {
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"Mail", "", 0, -1, TeEdit, Texto, 150, "Email"}.EnPunto(12, 12, 380).Con(McTituloArriba),
    };
    return t;
}

TF45A::TF45A(const QString& Mail, QWidget* padre) : QDialog(padre), inicial_(Mail) {
    setObjectName(QStringLiteral("F45A"));
    setWindowTitle(QString::fromUtf8("Modificar email para envío"));
    setFixedSize(410, 80);
    Controles = CrearCampos(this, nullptr, Campos());
    this->Mail = Controles["Mail"];
}

void TF45A::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // Filled on the first showing only, so showing the dialog again keeps what was typed.
    Mail->SetText(inicial_);
    Mail->setFocus();
    // Placed at the centre of the window it belongs to.
    if (QWidget* p = parentWidget()) move(p->window()->geometry().center() - rect().center());
}

QString TF45A::Valor() const { return Mail->Text(); }

}  // namespace vkt
