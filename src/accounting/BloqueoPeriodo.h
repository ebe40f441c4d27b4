#pragma once
// The hold a posting run keeps on one accounting period of the company while
// it runs, so that two workstations never post the same documents twice: a
// row of data file 460 (period, workstation, date and time) inserted when the
// run starts and deleted when it ends, whichever way it ends. The key makes
// two inserts of one period exclude each other on every engine. A hold left
// by this workstation (the same name) or by a program of this computer that
// is no longer running is taken over.
#include <QString>
#include <memory>

#include "data/TablasFichero.h"

namespace vkt {

inline constexpr const char* kOtroPuestoContabilizando = "Otro puesto está contabilizando este periodo";

// This workstation's name in the holds: computer name and process number.
QString PuestoContabilizacion();

class BloqueoPeriodo {
public:
    // Takes the hold of Periodo on the company database (Tabla, data file 460
    // by default) for Puesto; null when another workstation holds it.
    // ErrorBD when the table cannot be reached.
    static std::unique_ptr<BloqueoPeriodo> Tomar(const QString& Periodo,
                                                 const QString& Puesto = PuestoContabilizacion());
    static std::unique_ptr<BloqueoPeriodo> Tomar(const TablaFichero& Tabla, const QString& Periodo,
                                                 const QString& Puesto);
    ~BloqueoPeriodo();
    BloqueoPeriodo(const BloqueoPeriodo&) = delete;
    BloqueoPeriodo& operator=(const BloqueoPeriodo&) = delete;

private:
    BloqueoPeriodo(const TablaFichero& t, const QString& p, const QString& q) : tabla_(t), periodo_(p), puesto_(q) {}
    TablaFichero tabla_;
    QString periodo_, puesto_;
};

}  // namespace vkt
