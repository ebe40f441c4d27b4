/*
 * Gives tests what they need from the machine: temporary folders, servers described by environment
 * variables, file contents, and signal and process facts read from /proc. Print queues are shared
 * out between processes through lock files in the temporary directory; a process settles on its
 * queue at first use and keeps it in a static until it ends. The printing helpers run the CUPS
 * command-line tools and read the jobs' bytes straight from the spool folder.
 */
#include "comun/Entorno.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <pthread.h>

namespace vkt::test {

CarpetaTemporal::CarpetaTemporal() : dir_(std::make_unique<QTemporaryDir>()) {
    if (!dir_->isValid()) throw std::runtime_error("cannot create a temporary folder");
}

ServidorFirebird ServidorFirebirdPruebas() {
    ServidorFirebird s;
    s.Servidor = qEnvironmentVariable("VKT_FB_SERVIDOR");
    s.Usuario = qEnvironmentVariable("VKT_FB_USUARIO", "SYSDBA");
    s.Clave = qEnvironmentVariable("VKT_FB_CLAVE");
    s.Carpeta = qEnvironmentVariable("VKT_FB_CARPETA");
    return s;
}

namespace {

// The file name depends on the queue alone, so processes with the same temporary directory compete
// for the same lock. It is returned unlocked; the caller chooses whether to wait.
std::unique_ptr<QLockFile> CerrojoCola(const QString& cola) {
    auto c = std::make_unique<QLockFile>(QDir::temp().filePath("vkt-cups-" + cola + ".lock"));
    // Never stale by age: a lock whose process has ended is taken over anyway.
    c->setStaleLockTime(0);
    return c;
}

// The queue this test process prints to, held until it ends. The print
// server has several queues, each with its own device file, so tests running
// side by side never wait for each other; a process takes the first one that
// no other process holds (and waits while every one is held).
struct ColaDelProceso {
    ServidorImpresion servidor;
    // Null when the queue was inherited, is the server's single one, or could not be had;
    // ReservarCola relies on this to know whether the process holds the queue itself.
    std::unique_ptr<QLockFile> cerrojo;
};

// A test process hands its queue to the programs it starts (a second program
// printing in the same test) through this variable.
constexpr char kColaHeredada[] = "VKT_CUPS_COLA_HEREDADA";

ColaDelProceso TomarCola() {
    ColaDelProceso t;
    const QStringList heredada = qEnvironmentVariable(kColaHeredada).split(' ');
    // An unset variable splits into one empty part, so it fails this test. An inherited queue gets
    // no lock here, because the process that handed it down holds it.
    if (heredada.size() == 2) {
        t.servidor.Cola = heredada[0];
        t.servidor.Salida = heredada[1];
        return t;
    }
    const QString lista = qEnvironmentVariable("VKT_CUPS_COLAS");
    QFile f(lista);
    QList<QPair<QString, QString>> colas;
    if (!lista.isEmpty() && f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> partes = linea.trimmed().split(' ');
            if (partes.size() == 2) colas.append({QString::fromUtf8(partes[0]), QString::fromUtf8(partes[1])});
        }
    }
    if (colas.isEmpty()) {
        // A server with its one queue: the tests take it in turns (ReservarCola).
        t.servidor.Cola = qEnvironmentVariable("VKT_CUPS_COLA");
        t.servidor.Salida = qEnvironmentVariable("VKT_CUPS_SALIDA");
        return t;
    }
    // Each pass tries the queues without waiting on any one of them, then sleeps 200 ms. After 15
    // minutes the result is empty, and Disponible() is then false.
    const QDeadlineTimer limite(15 * 60 * 1000);
    while (!limite.hasExpired()) {
        for (const auto& [cola, salida] : colas) {
            auto c = CerrojoCola(cola);
            if (!c->tryLock(0)) continue;
            t.servidor.Cola = cola;
            t.servidor.Salida = salida;
            t.cerrojo = std::move(c);
            // Exported only once the lock is held, so a child process never inherits a queue that
            // was merely tried.
            qputenv(kColaHeredada, (cola + ' ' + salida).toUtf8());
            return t;
        }
        QThread::msleep(200);
    }
    return t;
}

const ColaDelProceso& Cola() {
    static const ColaDelProceso cola = TomarCola();
    return cola;
}

}  // namespace

ServidorImpresion ServidorImpresionPruebas() {
    // Checked before Cola(), so a process without a print server neither takes a queue nor waits
    // for one.
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty()) return {};
    return Cola().servidor;
}

ServidorImpresion OtraColaImpresionPruebas() {
    // The search is a single pass made once per process, and its outcome is kept even when empty:
    // a queue that becomes free later is not picked up. The process's own queue is settled first
    // so that it can be left out.
    static const ColaDelProceso otra = [] {
        ColaDelProceso t;
        const ServidorImpresion propia = ServidorImpresionPruebas();
        if (propia.Cola.isEmpty()) return t;
        QFile f(qEnvironmentVariable("VKT_CUPS_COLAS"));
        if (!f.open(QIODevice::ReadOnly)) return t;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> partes = linea.trimmed().split(' ');
            if (partes.size() != 2) continue;
            const QString cola = QString::fromUtf8(partes[0]);
            if (cola == propia.Cola) continue;
            auto c = CerrojoCola(cola);
            if (!c->tryLock(0)) continue;
            t.servidor = {cola, QString::fromUtf8(partes[1])};
            t.cerrojo = std::move(c);
            break;
        }
        return t;
    }();
    return otra.servidor;
}

std::unique_ptr<QLockFile> ReservarCola(const QString& cola) {
    // Locking the queue's usual file again would wait forever on the lock this process already
    // holds. A file named by process and counter is locked instead: for queue q in process 4120,
    // the second call uses vkt-cups-q-4120-2.lock.
    if (Cola().cerrojo && cola == Cola().servidor.Cola) {
        // Already this process's alone: a lock of its own stands for it.
        static std::atomic<int> n{0};
        auto c = std::make_unique<QLockFile>(QDir::temp().filePath(
            QStringLiteral("vkt-cups-%1-%2-%3.lock").arg(cola).arg(QCoreApplication::applicationPid()).arg(++n)));
        return c->tryLock(0) ? std::move(c) : nullptr;
    }
    auto c = CerrojoCola(cola);
    return c->lock() ? std::move(c) : nullptr;
}

bool EsperarColaVacia(const QString& cola) {
    const QDeadlineTimer limite(60000);
    while (!limite.hasExpired()) {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), cola});
        // A failed or slow lpstat counts as not yet empty, since its blank output would otherwise
        // pass for an empty queue. The time limit is looked at only between attempts, so the last
        // one can run past it.
        if (p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QList<QByteArray> TrabajosEnCola(const ServidorImpresion& servidor) {
    // The server's spool folder is shared by all its queues: the queue's own
    // jobs are those lpstat lists for it ("<queue>-<id> ..."), in order.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), servidor.Cola});
    if (!lpstat.waitForFinished(30000)) return {};
    QList<int> ids;
    for (const QByteArray& linea : lpstat.readAllStandardOutput().split('\n')) {
        const QByteArray id = linea.split(' ').value(0);
        // A queue name may itself hold hyphens, so the number is taken after the last one:
        // "sala-2-37" gives 37.
        const int guion = id.lastIndexOf('-');
        if (guion >= 0) ids << id.mid(guion + 1).toInt();
    }
    std::sort(ids.begin(), ids.end());
    // The spool folder is expected beside the device's output file. Job 37 is read from
    // d00037-001, its first document; a job without that file is left out, so the result can be
    // shorter than the list of ids.
    const QDir spool(QFileInfo(servidor.Salida).dir().filePath(QStringLiteral("spool")));
    QList<QByteArray> trabajos;
    for (int id : ids) {
        const QString fichero = QStringLiteral("d%1-001").arg(id, 5, 10, QChar('0'));
        if (spool.exists(fichero)) trabajos << LeerBytes(spool.filePath(fichero));
    }
    return trabajos;
}

namespace {
// Waits up to 10 s for the command to end, so that the callers' steps take effect in order.
void LanzarCups(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(10000);
}
}  // namespace

TrabajosRetenidos::TrabajosRetenidos(const ServidorImpresion& s) : s_(s) {
    // Stopped before it is emptied, so that no job can start printing between the two steps.
    LanzarCups(QStringLiteral("cupsdisable"), {s_.Cola});
    Vaciar();
}

TrabajosRetenidos::~TrabajosRetenidos() {
    // Emptied before the queue starts again, or the held jobs would print to the device file.
    Vaciar();
    LanzarCups(QStringLiteral("cupsenable"), {s_.Cola});
}

void TrabajosRetenidos::Vaciar() const { LanzarCups(QStringLiteral("cancel"), {QStringLiteral("-a"), s_.Cola}); }

// A file that cannot be opened and an empty file both give an empty array.
QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString TextoPdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Replaces any earlier contents. The folder must already exist, or the open fails and this throws.
void EscribirBytes(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
    f.write(datos);
}

quint64 SenalesBloqueadas(qint64 Pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("SigBlk:")) return l.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

// The whole earlier mask is kept and put back by the destructor, so the object must end on the
// thread that made it, and nested ones in reverse order. Threads started meanwhile inherit the
// blocked signals.
SenalesComoElPrograma::SenalesComoElPrograma() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &s, &antes_);
}
SenalesComoElPrograma::~SenalesComoElPrograma() { ::pthread_sigmask(SIG_SETMASK, &antes_, nullptr); }

QList<qint64> ProgramasHijos(const QString& Nombre) {
    QList<qint64> r;
    const QByteArray yo = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const qint64 pid = d.toLongLong(&numero);
        if (!numero) continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this open; it is then simply skipped.
        if (!f.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QByteArray s = f.readAll();
        // The last closing bracket ends the name: in "41 (a) b) S 900" the name is "a) b" and the
        // rest starts at "S", two characters on.
        const qsizetype abre = s.indexOf('('), cierra = s.lastIndexOf(')');
        if (abre < 0 || cierra < abre) continue;
        const QList<QByteArray> resto = s.mid(cierra + 2).split(' ');
        // State Z is a child that has ended but has not been waited for, so it does not count as
        // running.
        if (resto.size() < 2 || resto[0] == "Z" || resto[1] != yo) continue;
        // The kernel keeps 15 characters of a program's name, so Nombre is cut to match; longer
        // names that share those 15 are not told apart.
        if (QString::fromLocal8Bit(s.mid(abre + 1, cierra - abre - 1)) == Nombre.left(15)) r << pid;
    }
    return r;
}

}  // namespace vkt::test
