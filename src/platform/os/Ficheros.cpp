/*
 * Writes and copies files by filling a new file beside the target and renaming it into place.
 * GrabarFichero and CopiarFichero follow the same path: NombreAparte picks the name,
 * EscribirAparte fills the file and ReemplazarFichero renames it. Neither takes a lock, so a
 * caller that reads, changes and writes a shared file must put the whole cycle inside ConBloqueo.
 * The simulated failure is the only state shared between calls, and a mutex guards it.
 */
#include "platform/os/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vkt::os {

namespace {

QMutex mutexSimulacion;
std::function<bool(const QString&)>& Simulacion() {
    static std::function<bool(const QString&)> f;
    return f;
}

std::filesystem::path RutaSistema(const QString& ruta) {
#ifdef Q_OS_WIN
    return std::filesystem::path(ruta.toStdWString());
#else
    // The same encoding that Qt uses to open files, so the rename acts on the very names QFile
    // wrote.
    const QByteArray b = QFile::encodeName(ruta);
    return std::filesystem::path(std::string(b.constData(), size_t(b.size())));
#endif
}

// Fills `aparte` with the bytes that `escribir` writes, on disk before it
// returns true.
bool EscribirAparte(const QString& aparte, const QString& destino, const std::function<bool(QFile&)>& escribir,
                    QString* error) {
    QFile f(aparte);
    // NewOnly fails if another process took the name after NombreAparte looked, instead of
    // overwriting its file. That return removes nothing, because the file is not ours.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (error) *error = f.errorString();
        return false;
    }
    bool bien = escribir(f) && f.flush();
#ifdef Q_OS_UNIX
    // On disk before the rename: after a power cut the name never points at
    // a file whose bytes were still in memory.
    bien = bien && ::fsync(f.handle()) == 0;
#endif
    // A reason already set by `escribir`, such as a read error of the source in CopiarFichero, is
    // more exact and is kept.
    if (!bien && error && error->isEmpty()) *error = f.errorString();
    f.close();
    // The rename puts this file in the target's place, permissions included, so they are copied
    // beforehand.
    if (bien && QFileInfo::exists(destino)) f.setPermissions(QFile::permissions(destino));
    if (!bien) QFile::remove(aparte);
    return bien;
}

}  // namespace

QString NombreAparte(const QString& Destino) {
    const QFileInfo info(Destino);
    for (;;) {
        // The number is padded to eight hexadecimal digits: for "a.ini" and 42 the name is
        // "a.ini.0000002a.nuevo".
        const QString nombre = QStringLiteral("%1.%2.nuevo")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString ruta = info.dir().filePath(nombre);
        if (!QFileInfo::exists(ruta)) return ruta;
    }
}

bool ReemplazarFichero(const QString& Aparte, const QString& Destino, QString* Error) {
    {
        // The predicate runs with the mutex held, so it must not call ReemplazarFichero or
        // SimularFalloReemplazo itself: the mutex is not recursive.
        QMutexLocker bloqueo(&mutexSimulacion);
        if (Simulacion() && Simulacion()(Destino)) {
            if (Error) *Error = QStringLiteral("No se puede renombrar %1 (fallo simulado)").arg(Aparte);
            return false;
        }
    }
    std::error_code codigo;
    // Unlike QFile::rename, which refuses an existing target, this one replaces it.
    std::filesystem::rename(RutaSistema(Aparte), RutaSistema(Destino), codigo);
    if (codigo) {
        if (Error) *Error = QString::fromStdString(codigo.message());
        return false;
    }
    return true;
}

bool GrabarFichero(const QString& Destino, const QByteArray& Datos, QString* Error) {
    // Refused before anything is written aside.
    if (QFileInfo(Destino).isDir()) {
        if (Error) *Error = QStringLiteral("%1 es una carpeta").arg(Destino);
        return false;
    }
    const QString aparte = NombreAparte(Destino);
    // A short write counts as a failure, and EscribirAparte then removes the partial file.
    const bool escrito = EscribirAparte(
        aparte, Destino, [&](QFile& f) { return f.write(Datos) == Datos.size(); }, Error);
    if (!escrito) return false;
    if (!ReemplazarFichero(aparte, Destino, Error)) {
        // EscribirAparte cleans up only after its own failures; once it has succeeded, a failed
        // rename leaves the file for the caller to remove.
        QFile::remove(aparte);
        return false;
    }
    return true;
}

bool CopiarFichero(const QString& Origen, const QString& Destino, QString* Error) {
    // The source is opened first, so a missing one fails before any file is created beside the
    // target.
    QFile origen(Origen);
    if (!origen.open(QIODevice::ReadOnly)) {
        if (Error) *Error = origen.errorString();
        return false;
    }
    if (QFileInfo(Destino).isDir()) {
        if (Error) *Error = QStringLiteral("%1 es una carpeta").arg(Destino);
        return false;
    }
    const QString aparte = NombreAparte(Destino);
    const bool escrito = EscribirAparte(
        aparte, Destino,
        [&](QFile& f) {
            // Copying by blocks keeps memory use fixed whatever the size: 150000 bytes go as
            // 65536, 65536 and 18928, and then a read of 0 ends the copy.
            char bloque[65536];
            for (;;) {
                const qint64 leidos = origen.read(bloque, sizeof bloque);
                if (leidos < 0) {
                    if (Error) *Error = origen.errorString();
                    return false;
                }
                if (leidos == 0) return true;
                if (f.write(bloque, leidos) != leidos) return false;
            }
        },
        Error);
    if (!escrito) return false;
    if (!ReemplazarFichero(aparte, Destino, Error)) {
        QFile::remove(aparte);
        return false;
    }
    return true;
}

bool ConBloqueo(const QString& Fichero, const std::function<void()>& Cambio, QString* Error, int Espera) {
    QLockFile bloqueo(Fichero + QStringLiteral(".bloqueo"));
    if (!bloqueo.tryLock(Espera)) {
        // LockFailedError means that someone else held the lock for the whole wait; other errors,
        // such as a folder without write permission, get the general message.
        if (Error)
            *Error = bloqueo.error() == QLockFile::LockFailedError
                         ? QStringLiteral("Otro puesto está modificando el fichero %1").arg(Fichero)
                         : QStringLiteral("No se puede bloquear el fichero %1").arg(Fichero);
        return false;
    }
    Cambio();  // an error of the change reaches the caller; the lock goes with `bloqueo`
    return true;
}

void SimularFalloReemplazo(std::function<bool(const QString& Destino)> Fallo) {
    QMutexLocker bloqueo(&mutexSimulacion);
    Simulacion() = std::move(Fallo);
}

}  // namespace vkt::os
