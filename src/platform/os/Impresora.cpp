/*
 * Lists print queues and sends files to them by running lpstat and lp as child processes. Ejecutar
 * starts each program and gathers its exit state and output in a Salida, which the callers turn
 * into a list or a ResultadoImpresion. Both printing functions end in EnviarBruto and differ only
 * in the destination arguments. The current printer is just a remembered name guarded by a mutex:
 * printing does not consult it, so the caller passes the queue.
 */
#include "platform/os/Impresora.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "platform/os/Procesos.h"

namespace vkt::os {

namespace {

QMutex mutexActual;
QString& Actual() {
    static QString actual;
    return actual;
}

// Generous: the spooler answers at once on the same machine, but a remote
// one may be slow; a program that hangs must not hold the caller for ever.
constexpr int kEsperaMs = 120000;

// Fallo is filled when the program could not start or ran out of time. It stays empty after a
// crash or a nonzero exit code, so success also needs Terminado and a Codigo of 0.
struct Salida {
    bool Terminado = false;
    int Codigo = -1;
    QByteArray Estandar, Errores;
    QString Fallo;
};

Salida Ejecutar(const QString& programa, const QStringList& argumentos) {
    Salida s;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    // A program that reads its standard input gets end of file at once instead of waiting for it.
    p.setStandardInputFile(QProcess::nullDevice());
    // Messages in the C locale, so that the job id can be read from them.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(entorno);
    // Must come before start: the modifier it installs runs in the child before exec and clears
    // the signal mask inherited from this thread.
    PrepararHijo(p);
    p.start();
    if (!p.waitForStarted(kEsperaMs)) {
        s.Fallo = QStringLiteral("No se puede ejecutar %1: %2").arg(programa, p.errorString());
        return s;
    }
    if (!p.waitForFinished(kEsperaMs)) {
        // The second wait collects the killed process before the QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        s.Fallo = QStringLiteral("%1 no ha terminado").arg(programa);
        return s;
    }
    s.Terminado = p.exitStatus() == QProcess::NormalExit;
    s.Codigo = p.exitCode();
    s.Estandar = p.readAllStandardOutput();
    s.Errores = p.readAllStandardError();
    return s;
}

}  // namespace

QStringList ListaImpresoras() {
    const Salida s = Ejecutar(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    if (!s.Terminado || s.Codigo != 0) return {};
    QStringList lista;
    for (const QString& linea : QString::fromLocal8Bit(s.Estandar).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString nombre = linea.trimmed();
        if (!nombre.isEmpty()) lista.append(nombre);
    }
    return lista;
}

void EstablecerImpresoraActual(const QString& Nombre) {
    QMutexLocker bloqueo(&mutexActual);
    Actual() = Nombre;
}

QString ImpresoraActual() {
    QMutexLocker bloqueo(&mutexActual);
    // The copy is made before the lock is released, so the caller never shares the guarded string.
    return Actual();
}

bool EsNombreColaValido(const QString& Cola) {
    if (Cola.isEmpty() || Cola.size() > 127) return false;
    for (QChar c : Cola) {
        const char16_t u = c.unicode();
        // The first test covers the space and the control characters below it, so "COLA 1" is
        // refused; letters beyond ASCII pass.
        if (u <= 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u'#' || u == u'@') return false;
    }
    return true;
}

namespace {

// "lp [Destino] -o raw [-t Titulo] -- Fichero"; Destino holds "-d" and the
// queue, or nothing for the default destination.
ResultadoImpresion EnviarBruto(const QStringList& Destino, const QString& Fichero, const QString& Titulo) {
    ResultadoImpresion r;
    // A folder is refused here too, and lp is not started.
    if (!QFileInfo(Fichero).isFile()) {
        r.Error = QStringLiteral("No existe el fichero %1").arg(Fichero);
        return r;
    }
    QStringList argumentos = Destino;
    argumentos << QStringLiteral("-o") << QStringLiteral("raw");
    if (!Titulo.isEmpty()) argumentos << QStringLiteral("-t") << Titulo;
    // After "--" a file name that begins with "-" is not taken for an option.
    argumentos << QStringLiteral("--") << Fichero;
    const Salida s = Ejecutar(QStringLiteral("lp"), argumentos);
    // Tested first because a program that never started or was killed has no exit code or messages
    // to report.
    if (!s.Fallo.isEmpty()) {
        r.Error = s.Fallo;
        return r;
    }
    if (!s.Terminado || s.Codigo != 0) {
        r.Error = QString::fromLocal8Bit(s.Errores).trimmed();
        if (r.Error.isEmpty()) r.Error = QStringLiteral("lp ha terminado con el código %1").arg(s.Codigo);
        return r;
    }
    r.Aceptado = true;
    // Output such as "request id is COLA-12 (1 file(s))" gives "COLA-12", as the match stops at
    // the blank. Without a match the job still counts as accepted, with an empty Trabajo.
    static const QRegularExpression id(QStringLiteral("request id is (\\S+)"));
    const auto m = id.match(QString::fromLocal8Bit(s.Estandar));
    if (m.hasMatch()) r.Trabajo = m.captured(1);
    return r;
}

}  // namespace

ResultadoImpresion ImprimirFicheroBruto(const QString& Cola, const QString& Fichero, const QString& Titulo) {
    // An empty name is an error here; it does not fall back to the default queue.
    if (!EsNombreColaValido(Cola)) {
        ResultadoImpresion r;
        r.Error = QStringLiteral("Nombre de impresora no válido: \"%1\"").arg(Cola);
        return r;
    }
    return EnviarBruto({QStringLiteral("-d"), Cola}, Fichero, Titulo);
}

ResultadoImpresion ImprimirFicheroBrutoPredeterminada(const QString& Fichero, const QString& Titulo) {
    // With no "-d" argument, lp chooses the destination itself.
    return EnviarBruto({}, Fichero, Titulo);
}

}  // namespace vkt::os
