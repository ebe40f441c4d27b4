/*
 * Gives the message service a guard that looks for open transactions: with none it returns an
 * empty text, otherwise it fails the running test and hands the reason back to the service.
 */
#include <gtest/gtest.h>

#include "comun/GuardaTransacciones.h"
#include "platform/db/TransaccionesAbiertas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/GuardaAvisos.h"

namespace vkt::test {

namespace {

QString GuardaTransacciones(const QString& linea1, const QString& linea2) {
    const QStringList bases = db::BasesEnTransaccion();
    if (bases.isEmpty()) return {};
    const QString motivo = QStringLiteral("a message was shown inside a transaction of %1: \"%2\" / \"%3\"")
                               .arg(bases.join(QStringLiteral(", ")), linea1, linea2);
    // ADD_FAILURE records the failure without leaving the function, so the reason still reaches
    // the caller.
    ADD_FAILURE() << motivo.toStdString();
    return motivo;
}

}  // namespace

void InstalarGuardaTransacciones() { ui::EstablecerGuardaAvisos(&GuardaTransacciones); }

}  // namespace vkt::test
