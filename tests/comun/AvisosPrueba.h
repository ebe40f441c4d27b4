#pragma once
// Message services for tests: they keep what the code under test shows.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/Avisos.h"

namespace vkt::test {

// A question as the code asked it: its two lines and the button it proposed
// (true: Yes, the one Enter answers).
struct PreguntaHecha {
    QString Linea1, Linea2;
    bool SiPropuesto = false;
};

// Keeps every message shown, as "line 1|line 2", and answers each question
// with its proposed answer.
class AvisosAnotados : public ui::ServicioAvisos {
public:
    void Aviso(const QString& a, const QString& b) override { Lineas << a + "|" + b; }
    bool Confirmar(const QString& a, const QString& b, bool si) override {
        Preguntas.push_back({a, b, si});
        return si;
    }
    void CerrarMensaje() override {}
    QStringList Lineas;
    std::vector<PreguntaHecha> Preguntas;
};

// Keeps messages and questions apart, as "line 1|line 2", and answers the
// questions from `cola` in order, then every one with `respuesta`.
struct AvisosGrabados : ui::ServicioAvisos {
    QStringList avisos, preguntas;
    std::vector<bool> propuestos;  // the button each question proposed
    std::deque<bool> cola;
    bool respuesta = true;
    void Aviso(const QString& a, const QString& b) override { avisos << a + "|" + b; }
    bool Confirmar(const QString& a, const QString& b, bool si) override {
        preguntas << a + "|" + b;
        propuestos.push_back(si);
        if (cola.empty()) return respuesta;
        const bool r = cola.front();
        cola.pop_front();
        return r;
    }
    void CerrarMensaje() override {}
};

// Keeps every message and every question in one list, as "line 1 / line 2",
// and every question with its proposed button in Preguntas; answers each
// question with `Respuesta` when set, else with its proposed answer.
// Services that answer otherwise note the question with Anotar.
class AvisosEnLista : public ui::ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override { Mensajes << l1 + " / " + l2; }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        Anotar(l1, l2, si);
        return Respuesta.value_or(si);
    }
    void CerrarMensaje() override {}
    void Anotar(const QString& l1, const QString& l2, bool si) {
        Mensajes << l1 + " / " + l2;
        Preguntas.push_back({l1, l2, si});
    }
    QStringList Mensajes;
    std::vector<PreguntaHecha> Preguntas;
    std::optional<bool> Respuesta;
};

// Keeps the first line of every message and both lines of every question, as
// "line 1 / line 2", in one list, and answers the questions with `respuesta`.
struct AvisosPrimeraLinea : ui::ServicioAvisos {
    QStringList mensajes;
    std::vector<PreguntaHecha> preguntas;
    bool respuesta = false;
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        mensajes << l1 + " / " + l2;
        preguntas.push_back({l1, l2, si});
        return respuesta;
    }
    void CerrarMensaje() override {}
};

// Keeps the first line of every message and question, and answers the
// questions with `respuesta`.
struct AvisosLineaUno : ui::ServicioAvisos {
    QStringList mensajes;
    std::vector<PreguntaHecha> preguntas;
    bool respuesta = true;
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        mensajes << l1;
        preguntas.push_back({l1, l2, si});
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

// Watches the progress window ("Proceso en curso ....") while it lives and
// keeps every pair of lines it showed, as "line 1 / line 2", once each time
// they change: when the window is painted and when it closes.
class VisorProgreso : public QObject {
public:
    VisorProgreso() { qApp->installEventFilter(this); }
    ~VisorProgreso() override { qApp->removeEventFilter(this); }
    QStringList Vistos;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Paint && t != QEvent::Hide && t != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(o);
        QWidget* v = w ? w->window() : nullptr;
        if (!v || v->windowTitle() != QStringLiteral("Proceso en curso ....")) return false;
        const auto* l1 = v->findChild<QLabel*>(QStringLiteral("EtiquetaMensaje"));
        const auto* l2 = v->findChild<QLabel*>(QStringLiteral("EtiquetaProceso"));
        if (!l1 || !l2 || l1->text().isEmpty()) return false;
        const QString par = l1->text() + " / " + l2->text();
        if (Vistos.isEmpty() || Vistos.last() != par) Vistos << par;
        return false;
    }
};

}  // namespace vkt::test
