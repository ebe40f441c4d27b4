#pragma once
// Message services for tests: they keep what the code under test shows.
#include <QStringList>

#include "platform/ui/Avisos.h"

namespace vkt::test {

// Keeps every message shown, as "line 1|line 2", and answers each question
// with its proposed answer.
class AvisosAnotados : public ui::ServicioAvisos {
public:
    void Aviso(const QString& a, const QString& b) override { Lineas << a + "|" + b; }
    bool Confirmar(const QString&, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
    QStringList Lineas;
};

// Keeps messages and questions apart, as "line 1|line 2", and answers every
// question with `respuesta`.
struct AvisosGrabados : ui::ServicioAvisos {
    QStringList avisos, preguntas;
    bool respuesta = true;
    void Aviso(const QString& a, const QString& b) override { avisos << a + "|" + b; }
    bool Confirmar(const QString& a, const QString& b, bool) override {
        preguntas << a + "|" + b;
        return respuesta;
    }
    void CerrarMensaje() override {}
};

}  // namespace vkt::test
