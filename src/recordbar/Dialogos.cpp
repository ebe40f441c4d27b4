#include "recordbar/Dialogos.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

QString Texto(const QString& l1, const QString& l2) { return l2.isEmpty() ? l1 : l1 + QStringLiteral("\n") + l2; }

class AvisosVentana : public ui::ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override {
        QMessageBox caja(QMessageBox::Information, QStringLiteral("Mensaje informativo"), Texto(l1, l2), QMessageBox::Ok,
                         QApplication::activeWindow());
        caja.exec();
    }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        QMessageBox caja(QMessageBox::Question, QStringLiteral("Confirmación"), Texto(l1, l2),
                         QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        caja.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
        caja.setDefaultButton(si ? QMessageBox::Yes : QMessageBox::No);
        return caja.exec() == QMessageBox::Yes;
    }
    void CerrarMensaje() override {}
};

AvisosVentana ventanas;

}  // namespace

void MostrarAviso(const QString& Mensaje1, const QString& Mensaje2) { ui::Avisos().Aviso(Mensaje1, Mensaje2); }
bool Confirmar(const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI) {
    return ui::Avisos().Confirmar(Mensaje1, Mensaje2, EsBotonSI);
}
void CerrarMensaje() { ui::Avisos().CerrarMensaje(); }

void RegistrarDialogos() { ui::EstablecerServicioAvisos(&ventanas); }

}  // namespace vkt
