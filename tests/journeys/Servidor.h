#pragma once
// A journey's installation moved to the test's Firebird server, as a shop
// moves its data to a server: shared by the journeys where two workstations
// meet.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUuid>

#include "comun/Entorno.h"
#include "journeys/Recorrido.h"
#include "platform/os/Cp1252.h"
#include "shell/Puesto.h"

namespace vkt::recorrido::servidor {

// The drives of a workstation in its discos.conf (README, step 7).
inline void MapearDiscos(const QString& Casa, const QStringList& Lineas) {
    QDir().mkpath(Casa + "/.config/VKTGES");
    test::EscribirBytes(Casa + "/.config/VKTGES/discos.conf", (Lineas.join("\n") + "\n").toUtf8());
}

// The drives this workstation maps, as its discos.conf holds them.
inline QStringList DiscosDelPuesto() {
    QFile d(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/discos.conf");
    if (!d.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(d.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Another workstation: a program process of its own (this test program,
// running only the journey Filtro names, offscreen), with the settings
// Entorno hands it; true once it has ended with its journey passed. What
// it printed goes to the failure when it did not.
inline bool EjecutarOtroPuesto(const QString& Filtro, const QProcessEnvironment& Entorno) {
    QProcess puesto;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(Entorno);
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    puesto.setProcessEnvironment(entorno);
    puesto.setProcessChannelMode(QProcess::MergedChannels);
    puesto.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + Filtro});
    if (!puesto.waitForStarted(10000)) {
        ADD_FAILURE() << "the other workstation did not start: " << puesto.errorString().toStdString();
        return false;
    }
    QByteArray informe;
    Recorrido::Esperar(
        [&] {
            informe += puesto.readAll();
            return puesto.state() == QProcess::NotRunning;
        },
        240000);
    informe += puesto.readAll();
    if (puesto.state() != QProcess::NotRunning) {
        puesto.kill();
        puesto.waitForFinished(5000);
        ADD_FAILURE() << "the other workstation did not end: " << informe.toStdString();
        return false;
    }
    if (puesto.exitCode() != 0 || !informe.contains("[  PASSED  ] 1 test")) {
        ADD_FAILURE() << "the other workstation's journey failed: " << informe.toStdString();
        return false;
    }
    return true;
}

// Leaves the program, moves its databases to the test's Firebird server
// (a folder of its own there, so an earlier run's are not met), as a
// shop moves its data to a server, points the installation at the server
// and starts the program again.
inline bool PasarAlServidor(Recorrido& R) {
    const test::ServidorFirebird s = test::ServidorFirebirdPruebas();
    if (!s.Disponible()) {
        ADD_FAILURE() << "the Firebird server peer is not running (scripts/test.sh starts it)";
        return false;
    }
    R.Salir();
    const QString carpeta = QDir(s.Carpeta).filePath(QUuid::createUuid().toString(QUuid::Id128));
    if (!QDir().mkpath(carpeta)) {
        ADD_FAILURE() << "cannot create " << carpeta.toStdString();
        return false;
    }
    for (const char* datos : {"VKT/VKTGES/DATOS", "VKT/VKTVKT/DATOS"}) {
        const QString origen = R.DiscoC() + "/" + datos;
        const QString destino = carpeta + "/" + datos;
        QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString copia = destino + "/" + QDir(origen).relativeFilePath(f);
            QDir().mkpath(QFileInfo(copia).absolutePath());
            if (!QFile::copy(f, copia)) {
                ADD_FAILURE() << "cannot copy " << f.toStdString();
                return false;
            }
        }
        if (!QDir(origen).removeRecursively()) {
            ADD_FAILURE() << "cannot remove " << origen.toStdString();
            return false;
        }
    }
    // The server's folder is the shared drive the program reaches it by.
    const QString recurso = QStringLiteral("\\\\") + s.Servidor + QStringLiteral("\\VKTDATOS");
    const QString discos = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(discos);
    QFile d(discos + "/discos.conf");
    if (!d.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot write " << d.fileName().toStdString();
        return false;
    }
    d.write(QFile::encodeName("C:=" + R.DiscoC() + "\n" + recurso + "=" + carpeta + "\n"));
    d.close();
    const QString instalacion = R.DiscoC() + "/VKT/INSTALL.VKT";
    QFile i(instalacion);
    if (!i.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the first start wrote no " << instalacion.toStdString();
        return false;
    }
    QStringList lineas = os::DecodificarCp1252(i.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    i.close();
    lineas << "IBASE=*" << "SERVIDOR=" + s.Servidor << "TIPOSERVIDOR=2" << "CARPETASERVIDOR=" + carpeta
           << "CARPETAPARADOX=VKTDATOS" << "PASSWORDSYSDBA=" + GuardarClavePuesto(s.Clave);
    test::EscribirBytes(instalacion, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    // The administrator of the installation, named on the first start
    // without a password, enters on the next without a word.
    return R.Arrancar();
}

}  // namespace vkt::recorrido::servidor
