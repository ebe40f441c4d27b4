#include "accounting/BloqueoPeriodo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <csignal>

#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {
constexpr int kFichero = 460;

// A holder of this computer whose program has ended.
bool HolderTerminado(const QString& Holder) {
    const int dos = Holder.lastIndexOf(QLatin1Char(':'));
    if (dos < 0 || Holder.left(dos) != QSysInfo::machineHostName()) return false;
    bool ok = false;
    const qint64 pid = Holder.mid(dos + 1).toLongLong(&ok);
    if (!ok || pid <= 0) return false;
    if (pid == QCoreApplication::applicationPid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

QString PuestoContabilizacion() {
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
}

std::unique_ptr<BloqueoPeriodo> BloqueoPeriodo::Tomar(const QString& Periodo, const QString& Puesto) {
    return Tomar(AbrirTablaFichero(kFichero), Periodo, Puesto);
}

std::unique_ptr<BloqueoPeriodo> BloqueoPeriodo::Tomar(const TablaFichero& t, const QString& Periodo,
                                                     const QString& Puesto) {
    const QString per = t.Col(QStringLiteral("PER")), pue = t.Col(QStringLiteral("PUE"));
    const QDateTime ahora = QDateTime::currentDateTime();
    const QVariantList fila{Periodo, Puesto, ahora.date().toString(QStringLiteral("yyyyMMdd")).toInt(),
                            ahora.time().toString(QStringLiteral("HH:mm:ss"))};
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                                 .arg(t.Nombre, per, pue, t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("HOR")));
    for (int intento = 0; intento < 2; ++intento) {
        try {
            t.Ejecutar(insertar, fila);
            return std::unique_ptr<BloqueoPeriodo>(new BloqueoPeriodo(t, Periodo, Puesto));
        } catch (const db::ErrorBD& e) {
            if (!db::EsConflictoConcurrencia(e)) throw;
        }
        const auto f = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(pue, t.Nombre, per), {Periodo});
        if (f.empty()) continue;  // released meanwhile
        const QString holder = TextoDe(f.front().value(0));
        if (holder != Puesto && !HolderTerminado(holder)) return nullptr;
        // Left behind by this workstation: taken over, only if still that one's.
        t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.Nombre, per, pue), {Periodo, holder});
    }
    return nullptr;
}

BloqueoPeriodo::~BloqueoPeriodo() {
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
