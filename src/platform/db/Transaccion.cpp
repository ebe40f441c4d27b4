#include "platform/db/Transaccion.h"

#include <QtGlobal>
#include <utility>
#include <algorithm>
#include <exception>

#include "platform/db/Conexion.h"

namespace vkt::db {

Transaccion::~Transaccion() {
    try {
        Deshacer();
    } catch (const std::exception& e) {
        // A destructor may not throw: the engine's refusal is written to the
        // program's log; the connection no longer counts the transaction.
        qWarning("No se ha podido deshacer la transacción: %s", e.what());
    }
}

void Transaccion::Unir(TConexion* c) {
    if (!c || std::find(unidas_.begin(), unidas_.end(), c) != unidas_.end()) return;
    unidas_.push_back(c);
    if (c->EnTransaccion()) return;
    c->IniciarTransaccion();
    propias_.push_back(c);
}

void Transaccion::Confirmar() {
    while (!propias_.empty()) {
        propias_.front()->Confirmar();
        propias_.erase(propias_.begin());
    }
}

void Transaccion::Deshacer() {
    // Every transaction is rolled back even when one of them refuses; the
    // first refusal is the one reported.
    std::exception_ptr primero;
    for (TConexion* c : std::exchange(propias_, {})) {
        try {
            c->Deshacer();
        } catch (...) {
            if (!primero) primero = std::current_exception();
        }
    }
    if (primero) std::rethrow_exception(primero);
}

}  // namespace vkt::db
