#pragma once
// Message services for tests: they keep what the code under test shows.
#include <QStringList>
#include <deque>
#include <optional>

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

// Keeps messages and questions apart, as "line 1|line 2", and answers the
// questions from `cola` in order, then every one with `respuesta`.
struct AvisosGrabados : ui::ServicioAvisos {
    QStringList avisos, preguntas;
    std::deque<bool> cola;
    bool respuesta = true;
    void Aviso(const QString& a, const QString& b) override { avisos << a + "|" + b; }
    bool Confirmar(const QString& a, const QString& b, bool) override {
        preguntas << a + "|" + b;
        if (cola.empty()) return respuesta;
        const bool r = cola.front();
        cola.pop_front();
        return r;
    }
    void CerrarMensaje() override {}
};

// Keeps every message and every question in one list, as "line 1 / line 2",
// and answers each question with `Respuesta` when set, else with its
// proposed answer.
class AvisosEnLista : public ui::ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override { Mensajes << l1 + " / " + l2; }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        Mensajes << l1 + " / " + l2;
        return Respuesta.value_or(si);
    }
    void CerrarMensaje() override {}
    QStringList Mensajes;
    std::optional<bool> Respuesta;
};

// Keeps the first line of every message and both lines of every question, as
// "line 1 / line 2", in one list, and answers the questions with `respuesta`.
struct AvisosPrimeraLinea : ui::ServicioAvisos {
    QStringList mensajes;
    bool respuesta = false;
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString& l2, bool) override {
        mensajes << l1 + " / " + l2;
        return respuesta;
    }
    void CerrarMensaje() override {}
};

// Keeps the first line of every message and question, and answers the
// questions with `respuesta`.
struct AvisosLineaUno : ui::ServicioAvisos {
    QStringList mensajes;
    bool respuesta = true;
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString&, bool) override {
        mensajes << l1;
        return respuesta;
    }
    void CerrarMensaje() override {}
};

// One of the services above, standing in as the message service while it
// lives.
template <class Servicio>
class EnServicio : public Servicio {
public:
    EnServicio() { ui::EstablecerServicioAvisos(this); }
    ~EnServicio() override { ui::EstablecerServicioAvisos(nullptr); }
    EnServicio(const EnServicio&) = delete;
    EnServicio& operator=(const EnServicio&) = delete;
};

}  // namespace vkt::test
