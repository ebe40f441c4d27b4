#include "platform/os/Procesos.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <pthread.h>

namespace vkt::os {

namespace {
// Runs in the child between fork and exec: only async-signal-safe calls.
void DesbloquearSenales() {
    sigset_t ninguna;
    sigemptyset(&ninguna);
    ::sigprocmask(SIG_SETMASK, &ninguna, nullptr);
}
}  // namespace

void PrepararHijo(QProcess& p) { p.setChildProcessModifier(DesbloquearSenales); }

bool IniciarSeparado(const QString& Programa, const QStringList& Argumentos, const QString& Carpeta, qint64* Pid) {
    QProcess p;
    p.setProgram(Programa);
    p.setArguments(Argumentos);
    if (!Carpeta.isEmpty()) p.setWorkingDirectory(Carpeta);
    // The child takes this thread's mask, so the two signals are let through
    // here while it starts (one that comes meanwhile goes to the program's
    // own handler); where the library runs the child modifier for a
    // detached start too, the child clears its mask itself as well.
    PrepararHijo(p);
    sigset_t senales, antes;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    sigaddset(&senales, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &senales, &antes);
    const bool iniciado = p.startDetached(Pid);
    ::pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    return iniciado;
}

bool AbrirConXdgOpen(const QUrl& Direccion, int EsperaMs) {
    if (!Direccion.isValid() || Direccion.isEmpty()) return false;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (programa.isEmpty()) return false;
    const QString argumento = Direccion.isLocalFile() ? Direccion.toLocalFile() : Direccion.toString(QUrl::FullyEncoded);
    if (EsperaMs <= 0) return IniciarSeparado(programa, {argumento});
    // xdg-open hands the file to the desktop's program and ends; an exit
    // code other than 0 means no program took it.
    auto* p = new QProcess();
    p->setProgram(programa);
    p->setArguments({argumento});
    p->setStandardInputFile(QProcess::nullDevice());
    PrepararHijo(*p);
    p->start();
    if (!p->waitForStarted(5000)) {
        delete p;
        return false;
    }
    if (!p->waitForFinished(EsperaMs)) {
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return ok;
}

bool AbrirEnEscritorio(const QUrl& Direccion, int EsperaMs) {
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal")) return false;
    return AbrirConXdgOpen(Direccion, EsperaMs);
}

}  // namespace vkt::os
