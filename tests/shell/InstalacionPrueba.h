#pragma once
// An installation of the program in a temporary folder for the start-up
// tests: drive C: is the folder, the default installation is written, then
// the database kind, the version of the tests and the companies given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "comun/Entorno.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"
#include "shell/InstalacionInicial.h"

namespace vkt::test {

// The messages shown, as "line 1 / line 2"; questions answer the proposal
// unless Respuesta is set. Named apart from the shared doubles: a second
// class of one name in one test program would share its members' code.
struct AvisosInstalacion : ui::ServicioAvisos {
    QStringList Textos;
    std::optional<bool> Respuesta;
    void Aviso(const QString& l1, const QString& l2) override {
        if (l1.startsWith("El programa no trabaja correctamente")) return;  // the small offscreen screen
        Textos << l1 + (l2.isEmpty() ? QString() : " / " + l2);
    }
    bool Confirmar(const QString& l1, const QString&, bool si) override {
        Textos << l1;
        return Respuesta.value_or(si);
    }
    void CerrarMensaje() override {}
};
// The name the start-up tests know it by.
using AvisosGrabados = AvisosInstalacion;

// The settings items of a company line "BD<code>=...".
inline QString Empresa(const QString& nombre, const QString& clave = QString(), const QString& est = "*",
                       const QString& baja = QString(), const QString& cif = QString()) {
    QStringList items = {nombre, "", "0", "", "", cif, clave, "0", "", est, "", baja};
    return items.join(QChar(0x00FF));
}

inline void EscribirLineas(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    EscribirBytes(ruta, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
}

// Lines "BD<code>=<items>" of the companies.
inline void PrepararInstalacion(const QString& raiz, int tipoBD, const QStringList& empresas) {
    qputenv("VKT_DISCOS", ("C:=" + raiz).toUtf8());
    qunsetenv("VKT_PROGRAMA");
    ASSERT_FALSE(CarpetaCatalogoConstruido().isEmpty()) << "build the catalogo target first";
    ASSERT_TRUE(InstalarSiFalta(CarpetaCatalogoConstruido()));
    TerminarInstalacionInicial();
    EscribirLineas(raiz + "/VKT/INSTALL.VKT", {QString("TIPOBD=%1").arg(tipoBD)});
    EscribirLineas(raiz + "/VKT/VKTGES/CONFIG/VKTGES_V.VKT", {"Gestión Comercial,15.2.3,,"});
    EscribirLineas(raiz + "/VKT/VKTGES/VKTGES.VKT", empresas);
}

// Runs Guion on the modal window of class T once it is up (from the event
// loop of its exec), then closes it if the script left it open, so that a
// failing test never hangs.
template <class T>
void CuandoAparezca(std::function<void(T&)> Guion) {
    auto* reloj = new QTimer();
    auto* espera = new QElapsedTimer();
    espera->start();
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, espera, Guion] {
        auto* v = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!v || !v->isVisible()) {
            if (espera->elapsed() > 5000) {
                reloj->stop();
                reloj->deleteLater();
                delete espera;
                ADD_FAILURE() << "the window did not appear";
            }
            return;
        }
        reloj->stop();
        reloj->deleteLater();
        delete espera;
        QApplication::processEvents();
        Guion(*v);
        if (v->isVisible()) v->reject();
    });
    reloj->start();
}

}  // namespace vkt::test
