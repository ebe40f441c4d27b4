#include "platform/os/Procesos.h"

#include <QProcess>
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
    // A detached start takes no child modifier: the child takes this
    // thread's mask, so the two signals are let through here while it
    // starts (one that comes meanwhile goes to the program's own handler).
    sigset_t senales, antes;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    sigaddset(&senales, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &senales, &antes);
    const bool iniciado = p.startDetached(Pid);
    ::pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    return iniciado;
}

}  // namespace vkt::os
