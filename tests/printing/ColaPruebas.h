#pragma once
// The local print server of scripts/peers/cups.sh for the plain-text print
// tests: its queue held by one test at a time, what its device received, and
// an environment variable set for a while (LPDEST, the default destination).
#include <QByteArray>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <memory>

#include "ImpresionTextoPrueba.h"

namespace vkt::test {

// An environment variable set for the life of the object.
class Variable {
public:
    Variable(const char* nombre, const QByteArray& valor) : nombre_(nombre), antes_(qgetenv(nombre)) {
        habia_ = qEnvironmentVariableIsSet(nombre);
        qputenv(nombre, valor);
    }
    ~Variable() {
        if (habia_) qputenv(nombre_, antes_);
        else qunsetenv(nombre_);
    }

private:
    const char* nombre_;
    QByteArray antes_;
    bool habia_;
};

// The local print server, held by one test at a time (its queue has one
// device file, rewritten by each job).
class ColaPruebas {
public:
    ColaPruebas() : servidor_(ServidorImpresionPruebas()) {
        if (!servidor_.Disponible()) return;
        cerrojo_ = ReservarCola(servidor_.Cola);
    }
    bool Disponible() const { return servidor_.Disponible(); }
    QString Cola() const { return servidor_.Cola; }
    QByteArray Salida() const {
        EsperarColaVacia(servidor_.Cola);
        return LeerBytes(servidor_.Salida);
    }
    // Jobs the queue has completed so far.
    int Completados() const {
        EsperarColaVacia(servidor_.Cola);
        QProcess p;
        p.start("lpstat", {"-W", "completed", "-o", servidor_.Cola});
        p.waitForFinished(30000);
        return int(p.readAllStandardOutput().count('\n'));
    }

private:
    ServidorImpresion servidor_;
    std::unique_ptr<QLockFile> cerrojo_;
};

#define VKT_REQUIERE_COLA(c) \
    if (!(c).Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start; CUPS_SERVER, VKT_CUPS_COLA)"

}  // namespace vkt::test
