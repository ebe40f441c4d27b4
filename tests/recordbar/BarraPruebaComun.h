#pragma once
// The message service shared by the form and record-bar tests.
#include <QStringList>

#include "platform/ui/Avisos.h"

namespace vkt::test {

// Stands in as the message service while it lives: keeps the first line of
// every message and question, and answers each question with `respuesta`.
class AvisosFormulario : public ui::ServicioAvisos {
public:
    AvisosFormulario() { ui::EstablecerServicioAvisos(this); }
    ~AvisosFormulario() override { ui::EstablecerServicioAvisos(nullptr); }
    AvisosFormulario(const AvisosFormulario&) = delete;
    AvisosFormulario& operator=(const AvisosFormulario&) = delete;
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString&, bool) override {
        mensajes << l1;
        return respuesta;
    }
    void CerrarMensaje() override {}
    QStringList mensajes;
    bool respuesta = true;
};

}  // namespace vkt::test
