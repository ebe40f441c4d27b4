/*
 * Finds out where the installation lies and what session and screen it runs on. CargarDiscos
 * registers the drive roots through EstablecerRaizDisco, from the first source available. The
 * other functions keep nothing and ask the environment or the screen on each call.
 */
#include "platform/os/Instalacion.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

#include "platform/os/Rutas.h"

namespace vkt::os {

namespace {

void AplicarDefinicion(const QString& linea) {
    // Only the first "=" separates, so "D:=/srv/a=b" gives the root "/srv/a=b". Lines without one,
    // or with nothing before it, are skipped.
    const int igual = linea.indexOf(QLatin1Char('='));
    if (igual <= 0) return;
    const QString disco = linea.left(igual).trimmed();
    const QString raiz = linea.mid(igual + 1).trimmed();
    if (!disco.isEmpty() && !raiz.isEmpty()) EstablecerRaizDisco(disco, raiz);
}

}  // namespace

void CargarDiscos() {
    const QString entorno = qEnvironmentVariable("VKT_DISCOS");
    // The sources are not merged: with only "Z:=/mnt/red" in the variable, C: gets no root here.
    if (!entorno.isEmpty()) {
        for (const QString& d : entorno.split(QLatin1Char(';'), Qt::SkipEmptyParts)) AplicarDefinicion(d);
        return;
    }
    const QString conf =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("discos.conf"));
    QFile f(conf);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) AplicarDefinicion(in.readLine());
        return;
    }
    const QString c = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("C"));
    // Created now so that the default root exists on a first start.
    QDir().mkpath(c);
    EstablecerRaizDisco(QStringLiteral("C:"), c);
}

QString RutaEjecutable() {
    const QString p = qEnvironmentVariable("VKT_PROGRAMA");
    return p.isEmpty() ? QStringLiteral("C:\\VKT\\VKTGES\\VKTGES.EXE") : p;
}

bool EsEscritorioRemoto() { return !qEnvironmentVariable("XRDP_SESSION").isEmpty(); }

int AnchuraPantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int AlturaPantalla() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

}  // namespace vkt::os
