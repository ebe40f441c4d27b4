/*
 * The insert itself is the test for a free period: a key conflict says that it is taken, and only
 * then is the row read to choose between refusing and taking over. Tomar hands back an object that
 * stands for the row and whose destructor deletes it, so the caller must keep the pointer for as
 * long as it posts. Liberar needs no such object and works from the TitularBloqueo that a refused
 * Tomar filled in. The deletes name the workstation as well as the period, so a row that has
 * passed to another holder stays.
 */
#include "accounting/BloqueoPeriodo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <csignal>

#include "app/Aplicacion.h"
#include "app/Usuarios.h"
#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {
constexpr int kFichero = 460;
constexpr int kRegistroOperaciones = 45015;

// A holder of this computer whose program has ended.
bool HolderTerminado(const QString& Holder) {
    // Splits at the last colon, as PuestoContabilizacion joins the two parts: "pc-2:4711" gives
    // "pc-2" and 4711.
    const int dos = Holder.lastIndexOf(QLatin1Char(':'));
    // A process of another computer cannot be probed from here, so its hold counts as alive.
    if (dos < 0 || Holder.left(dos) != QSysInfo::machineHostName()) return false;
    bool ok = false;
    const qint64 pid = Holder.mid(dos + 1).toLongLong(&ok);
    // To kill, 0 and negative numbers mean process groups, so they must not reach it.
    if (!ok || pid <= 0) return false;
    if (pid == QCoreApplication::applicationPid()) return false;
    // Signal 0 delivers nothing and only tests for existence. Failing with EPERM means that the
    // process exists under another user, so ESRCH alone counts as ended.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

QString PuestoContabilizacion() {
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
}

QString TitularBloqueo::Equipo() const {
    // A name without a colon is returned whole.
    const int dos = Puesto.lastIndexOf(QLatin1Char(':'));
    return dos < 0 ? Puesto : Puesto.left(dos);
}

QString TitularBloqueo::Texto() const {
    // Fecha 20261229 becomes 29/12/2026; a number that is no date, such as the default 0, is left
    // out, and then the time stands alone without the joining space.
    const QDate dia = QDate::fromString(QString::number(Fecha), QStringLiteral("yyyyMMdd"));
    QString desde = dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (!Hora.trimmed().isEmpty()) desde += (desde.isEmpty() ? QString() : QStringLiteral(" ")) + Hora.trimmed();
    return QStringLiteral("Equipo %1, desde %2").arg(Equipo(), desde);
}

std::unique_ptr<BloqueoPeriodo> BloqueoPeriodo::Tomar(const QString& Periodo, const QString& Puesto,
                                                     TitularBloqueo* Titular) {
    return Tomar(AbrirTablaFichero(kFichero), Periodo, Puesto, Titular);
}

bool BloqueoPeriodo::Liberar(const QString& Periodo, const TitularBloqueo& Titular) {
    return Liberar(AbrirTablaFichero(kFichero), Periodo, Titular);
}

bool BloqueoPeriodo::Liberar(const TablaFichero& t, const QString& Periodo, const TitularBloqueo& Titular) {
    // Date and time are part of the condition because the same workstation may have taken the
    // period anew since Titular was read; that newer row does not match and stays.
    const int n = t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                                 .arg(t.Nombre, t.Col(QStringLiteral("PER")), t.Col(QStringLiteral("PUE")),
                                      t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("HOR"))),
                             {Periodo, Titular.Puesto, Titular.Fecha, Titular.Hora});
    // No row matched, so nothing was released and nothing is logged.
    if (n <= 0) return false;
    // Who released whose hold, in the record-operation log.
    TAplicacion* app = ObtenerAplicacion();
    if (app && app->HayVKTComun && app->NumeroUsuario >= 0) {
        const QDateTime ahora = QDateTime::currentDateTime();
        try {
            AnadirEntradaRegistro(
                *app, kRegistroOperaciones,
                {"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC", "CLA1", "CLA2", "CLA3", "CLA4"},
                {ahora.date().toString(QStringLiteral("yyyyMMdd")).toInt(),
                 MinutosDelDia(ahora.time().hour(), ahora.time().minute()), app->NumeroUsuario, app->BDatos, 2,
                 app->Aplicacion, kFichero, Periodo, Titular.Puesto, QString::number(Titular.Fecha), Titular.Hora});
        } catch (const db::ErrorBD& e) {
            // The hold is gone already; the log line alone could not be
            // written, and the program's own output keeps it.
            qWarning("%s", qPrintable(QStringLiteral("Liberado el bloqueo de contabilización del periodo %1 (%2): %3")
                                          .arg(Periodo, Titular.Texto(), e.Mensaje())));
        }
    } else {
        qWarning("%s", qPrintable(QStringLiteral("Liberado el bloqueo de contabilización del periodo %1 (%2)")
                                      .arg(Periodo, Titular.Texto())));
    }
    return true;
}

std::unique_ptr<BloqueoPeriodo> BloqueoPeriodo::Tomar(const TablaFichero& t, const QString& Periodo,
                                                     const QString& Puesto, TitularBloqueo* Titular) {
    const QString per = t.Col(QStringLiteral("PER")), pue = t.Col(QStringLiteral("PUE"));
    // The clock is read once, so that date and time belong together even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QVariantList fila{Periodo, Puesto, ahora.date().toString(QStringLiteral("yyyyMMdd")).toInt(),
                            ahora.time().toString(QStringLiteral("HH:mm:ss"))};
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                                 .arg(t.Nombre, per, pue, t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("HOR")));
    // Two rounds: the first may only find out that the row is gone or remove a leftover one, and
    // the second then inserts again.
    for (int intento = 0; intento < 2; ++intento) {
        try {
            t.Ejecutar(insertar, fila);
            // The constructor is private, so std::make_unique could not call it.
            return std::unique_ptr<BloqueoPeriodo>(new BloqueoPeriodo(t, Periodo, Puesto));
        } catch (const db::ErrorBD& e) {
            // A conflict is the expected sign of a taken period; other database errors go on to
            // the caller.
            if (!db::EsConflictoConcurrencia(e)) throw;
        }
        const auto f = t.Filas(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                   .arg(pue, t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("HOR")), t.Nombre, per),
                               {Periodo});
        if (f.empty()) continue;  // released meanwhile
        const QString holder = TextoDe(f.front().value(0));
        if (holder != Puesto && !HolderTerminado(holder)) {
            if (Titular) *Titular = TitularBloqueo{holder, EnteroDe(f.front().value(1)), TextoDe(f.front().value(2))};
            return nullptr;
        }
        // Left behind by this workstation: taken over, only if still that one's.
        t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.Nombre, per, pue), {Periodo, holder});
    }
    // Both rounds met a conflict without finding a live holder to report, so Titular keeps what
    // the caller put in it.
    return nullptr;
}

BloqueoPeriodo::~BloqueoPeriodo() {
    // A destructor is noexcept by default: an ErrorBD leaving it would end the program.
    try {
        tabla_.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                            .arg(tabla_.Nombre, tabla_.Col(QStringLiteral("PER")), tabla_.Col(QStringLiteral("PUE"))),
                        {periodo_, puesto_});
    } catch (const db::ErrorBD&) {
        // The connection is gone: the next run of this workstation takes the
        // hold over.
    }
}

}  // namespace vkt
