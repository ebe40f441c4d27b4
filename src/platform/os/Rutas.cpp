/*
 * Turns Windows paths into paths of this machine through a table that maps a disk key to its root
 * folder. RutaReal cuts the disk off the path, looks up its root, joins the two and, when that
 * exact path is missing, searches folder by folder without regard to case. ExisteRuta and
 * CrearCarpetaRuta build on it. The roots must be set before a drive or share path is resolved,
 * since a disk without one makes RutaReal throw.
 */
#include "platform/os/Rutas.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include "platform/db/DataSet.h"

namespace vkt::os {

namespace {

// Guards the table that Raices returns: take it before calling Raices. It is not recursive, so
// nothing called while it is held may lock it again.
QMutex mutexRaices;
QHash<QString, QString>& Raices() {
    static QHash<QString, QString> raices;
    return raices;
}

// The one form under which a disk is stored and looked up, so "c:/" and "C:" both give "C:". The
// empty disk keeps the empty key.
QString ClaveDisco(const QString& disco) {
    QString d = disco;
    d.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (d.size() > 2 && d.endsWith(QLatin1Char('\\'))) d.chop(1);
    return d.toUpper();
}

// Only ASCII letters count as drives; the size test comes first, so short paths are never indexed
// past their end.
bool EsLetraUnidad(const QString& ruta) {
    return ruta.size() >= 2 && ruta[1] == QLatin1Char(':') && ruta[0].isLetter() && ruta[0].unicode() < 0x80;
}

// Splits a Windows path into its disk and the rest: "C:" / "\\SRV\APPS" /
// a local folder ("/srv/x") / "" for a path without disk.
void SepararDisco(const QString& ruta, QString& disco, QString& resto) {
    if (EsLetraUnidad(ruta)) {
        disco = ruta.left(2);
        resto = ruta.mid(2);
        return;
    }
    if (ruta.startsWith(QLatin1String("\\\\"))) {
        // \\server\share\rest
        qsizetype finServidor = ruta.indexOf(QLatin1Char('\\'), 2);
        // A server without a share, such as "\\SRV", is taken whole as the disk, with nothing left
        // over.
        if (finServidor < 0) {
            disco = ruta;
            resto.clear();
            return;
        }
        // For "\\SRV\APPS\DATOS" the disk is "\\SRV\APPS" and the rest is "\DATOS"; without a
        // third part the rest is empty.
        qsizetype finRecurso = ruta.indexOf(QLatin1Char('\\'), finServidor + 1);
        if (finRecurso < 0) finRecurso = ruta.size();
        disco = ruta.left(finRecurso);
        resto = ruta.mid(finRecurso);
        return;
    }
    disco.clear();
    resto = ruta;
}

// "\" to "/" and repeated separators folded.
QString Normalizar(const QString& ruta) {
    QString r;
    r.reserve(ruta.size());
    for (QChar c : ruta) {
        if (c == QLatin1Char('\\')) c = QLatin1Char('/');
        if (c == QLatin1Char('/') && r.endsWith(QLatin1Char('/'))) continue;
        r.append(c);
    }
    return r;
}

// base (exact) + components resolved without regard to case where the exact
// name does not exist.
QString ResolverSinMayusculas(const QString& base, const QString& resto) {
    // Example with base "/srv/vkt" and rest "/DATOS/Nuevo.txt", where the disk holds only "datos":
    // the first step moves to "/srv/vkt/datos", the second finds nothing, and the result is
    // "/srv/vkt/datos/Nuevo.txt".
    const QStringList partes = resto.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString actual = base;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString& parte = partes[i];
        const QString exacto = actual.isEmpty() ? parte
                               : actual.endsWith(QLatin1Char('/')) ? actual + parte
                                                                   : actual + QLatin1Char('/') + parte;
        QFileInfo info(exacto);
        // exists() follows links and is false for a link whose target is gone; isSymLink keeps
        // such a name as found.
        if (info.exists() || info.isSymLink()) {
            actual = exacto;
            continue;
        }
        QString hallado;
        // The listing leaves out "." and "..", so there is no use in searching for them.
        if (parte != QLatin1String(".") && parte != QLatin1String("..")) {
            const QDir dir(actual.isEmpty() ? QStringLiteral(".") : actual);
            const QStringList entradas =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            // The entries come sorted by name, so the choice among names differing only in case
            // does not depend on the order the file system gives.
            for (const QString& e : entradas)
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    hallado = e;
                    break;
                }
        }
        if (hallado.isEmpty()) {
            // From here on nothing exists: keep the rest as given.
            QStringList faltan = partes.mid(i);
            QString r = actual;
            if (!r.isEmpty() && !r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
            return r + faltan.join(QLatin1Char('/'));
        }
        actual = actual.isEmpty() ? hallado
                 : actual.endsWith(QLatin1Char('/')) ? actual + hallado
                                                     : actual + QLatin1Char('/') + hallado;
    }
    return actual;
}

}  // namespace

void EstablecerRaizDisco(const QString& disco, const QString& raiz) {
    QMutexLocker bloqueo(&mutexRaices);
    const QString clave = ClaveDisco(disco);
    if (raiz.isEmpty()) {
        Raices().remove(clave);
        return;
    }
    // Stored without a trailing separator, so "/srv/vkt/" becomes "/srv/vkt"; a lone "/" is kept.
    QString r = Normalizar(raiz);
    while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
    Raices().insert(clave, r);
}

void OlvidarRaicesDisco() {
    QMutexLocker bloqueo(&mutexRaices);
    Raices().clear();
}

bool DiscoConfigurado(const QString& disco) {
    QMutexLocker bloqueo(&mutexRaices);
    return Raices().contains(ClaveDisco(disco));
}

QString RutaReal(const QString& rutaWindows) {
    if (rutaWindows.isEmpty()) return {};
    QString disco, resto;
    SepararDisco(rutaWindows, disco, resto);

    QString base;  // exact part, not resolved again
    if (!disco.isEmpty()) {
        // The lock lasts only for this block: the root is copied into base, and the disk searches
        // below run without holding it.
        QMutexLocker bloqueo(&mutexRaices);
        const auto it = Raices().constFind(ClaveDisco(disco));
        if (it == Raices().constEnd())
            throw db::ErrorBD(QStringLiteral("La unidad %1 no tiene carpeta asignada (ruta %2)").arg(disco, rutaWindows));
        base = it.value();
    } else if (resto.startsWith(QLatin1Char('\\'))) {
        QMutexLocker bloqueo(&mutexRaices);
        // A root stored for the empty disk wins here; without one, "\VKT" means "/VKT".
        base = Raices().value(QString(), QStringLiteral("/"));
    } else if (resto.startsWith(QLatin1Char('/'))) {
        base = QStringLiteral("/");
    }

    // With "C:" at "/srv/vkt", both "C:\DATOS" and "C:DATOS" give "/srv/vkt/DATOS": a separator is
    // put in at the join and doubled ones are folded. A path with neither disk nor leading
    // separator has no base and stays relative.
    const QString normal = Normalizar(resto);
    // The size test leaves out a lone separator, so "C:\" gives the root folder itself with
    // nothing added.
    const bool barraFinal = normal.endsWith(QLatin1Char('/')) && normal.size() > 1;
    QString exacta;
    if (base.isEmpty())
        exacta = normal;
    else if (normal.isEmpty() || normal == QLatin1String("/"))
        exacta = base;
    else
        exacta = Normalizar(base + QLatin1Char('/') + normal);

    QString real;
    QFileInfo info(exacta);
    // The exact path is tried first, which spares listing folders when the case already matches.
    if (info.exists() || info.isSymLink())
        real = exacta;
    else
        real = ResolverSinMayusculas(base, normal);
    if (real.isEmpty()) real = exacta;
    // The search by components drops a final separator, so it is put back here.
    if (barraFinal && !real.endsWith(QLatin1Char('/'))) real += QLatin1Char('/');
    return real;
}

bool EsNombreSeguro(const QString& nombre) {
    if (nombre.isEmpty()) return false;
    // Refuses names made only of dots, "..." included, while "a.b" passes.
    bool soloPuntos = true;
    for (const QChar c : nombre) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
        if (c != QLatin1Char('.')) soloPuntos = false;
    }
    return !soloPuntos;
}

QString RutaDentroDe(const QString& carpeta, const QString& nombre) {
    if (!EsNombreSeguro(nombre))
        throw db::ErrorBD(QStringLiteral("El nombre \"%1\" no es válido dentro de la carpeta %2").arg(nombre, carpeta));
    // The name is checked before this return, so an empty folder does not let a bad name through.
    if (carpeta.isEmpty()) return nombre;
    if (carpeta.endsWith(QLatin1Char('\\')) || carpeta.endsWith(QLatin1Char('/'))) return carpeta + nombre;
    // "C:" has no backslash but still takes one, giving "C:\name".
    const bool windows = carpeta.contains(QLatin1Char('\\')) || EsLetraUnidad(carpeta);
    return carpeta + (windows ? QLatin1Char('\\') : QLatin1Char('/')) + nombre;
}

bool ExisteRuta(const QString& rutaWindows) {
    try {
        return QFileInfo::exists(RutaReal(rutaWindows));
    } catch (const db::ErrorBD&) {
        return false;  // a drive without a root folder holds nothing
    }
}

void CrearCarpetaRuta(const QString& rutaWindows) {
    // Parents that exist in another letter case are reused, so no second folder differing only in
    // case is made. A disk without a root throws from this call already.
    const QString real = RutaReal(rutaWindows);
    if (!QDir().mkpath(real)) throw db::ErrorBD(QStringLiteral("No se puede crear la carpeta %1").arg(real));
}

}  // namespace vkt::os
