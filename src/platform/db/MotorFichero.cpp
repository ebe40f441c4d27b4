/*
 * Converts database type numbers to engine kinds and back; both directions agree on 1 to 3 and on
 * 11 to 13.
 */
#include "platform/db/MotorFichero.h"

namespace vkt::db {

std::optional<MotorFichero> MotorDeTipoBD(int TipoBD) {
    switch (TipoBD) {
    case 1: case 11: return MfParadox;
    case 2: case 12: return MfInterBase;
    case 3: case 13: return MfSQLServer;
    default: return std::nullopt;
    }
}

bool TemporalesSqlIte(int TipoBD) { return TipoBD > 10; }

int TipoBDDe(MotorFichero Motor, bool ConTemporalesSqlIte) {
    int tipo = 0;
    switch (Motor) {
    case MfParadox: tipo = 1; break;
    case MfInterBase: tipo = 2; break;
    case MfSQLServer: tipo = 3; break;
    default: return 0;
    }
    // MfSQLServer gives 3, or 13 with the store.
    return ConTemporalesSqlIte ? tipo + 10 : tipo;
}

}  // namespace vkt::db
