#pragma once
// TF45A "Modificar email para envío": the address of one invoice of the
// invoice batch window for its next e-mail run. Closing it in any way keeps
// what was typed.
#include <QDialog>
#include <QString>

#include "recordbar/CamposFormulario.h"

namespace vkt {

class TEntrada;

class TF45A : public QDialog {
public:
    // Shows Mail (TF45.MailTemp) in its field.
    explicit TF45A(const QString& Mail, QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    // What the field holds (copied back into TF45.MailTemp).
    QString Valor() const;
    TEntrada* Mail = nullptr;
    CamposCreados Controles;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString inicial_;
    bool PrimerPaso = true;
};

}  // namespace vkt
