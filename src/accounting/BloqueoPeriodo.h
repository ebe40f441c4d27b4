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

// Who holds a period: the workstation's name as stored, and the date
// (yyyymmdd) and time (HH:mm:ss) it took the hold.
struct TitularBloqueo {
    QString Puesto;
    int Fecha = 0;
    QString Hora;
    // The computer's name (the workstation's name without its process number).
    QString Equipo() const;
    // "Equipo pc-2, desde 29/12/2026 18:00:05".
    QString Texto() const;
};

class BloqueoPeriodo {
public:
    // Takes the hold of Periodo on the company database (Tabla, data file 460
    // by default) for Puesto; null when another workstation holds it, whose
    // hold is then given in Titular. ErrorBD when the table cannot be reached.
    static std::unique_ptr<BloqueoPeriodo> Tomar(const QString& Periodo,
                                                 const QString& Puesto = PuestoContabilizacion(),
                                                 TitularBloqueo* Titular = nullptr);
    static std::unique_ptr<BloqueoPeriodo> Tomar(const TablaFichero& Tabla, const QString& Periodo,
                                                 const QString& Puesto, TitularBloqueo* Titular = nullptr);
    // Releases the hold that Titular describes (one left by a computer that
    // stopped), only while it is still that one (the same workstation, date
    // and time); true when it was removed. The release is logged in the
    // common database's record-operation log as a delete of data file 460.
    static bool Liberar(const QString& Periodo, const TitularBloqueo& Titular);
    static bool Liberar(const TablaFichero& Tabla, const QString& Periodo, const TitularBloqueo& Titular);
    ~BloqueoPeriodo();
    BloqueoPeriodo(const BloqueoPeriodo&) = delete;
    BloqueoPeriodo& operator=(const BloqueoPeriodo&) = delete;

private:
    BloqueoPeriodo(const TablaFichero& t, const QString& p, const QString& q) : tabla_(t), periodo_(p), puesto_(q) {}
    TablaFichero tabla_;
    QString periodo_, puesto_;
};

}  // namespace vkt
