/*
 * Groups the writes of nested operations on one thread under a single commit and holds follow-up
 * steps back until it succeeds. Open units sit in a per-thread list, and a new one takes the last
 * as its parent. Connections go straight to the root's transaction guard, while steps stay with
 * their own unit and move up one level at each inner Confirmar. Separate helpers sort engine
 * errors into taken keys and locks by the text of their message.
 */
#include "platform/db/UnidadTrabajo.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

namespace vkt::db {

namespace {

thread_local std::vector<UnidadTrabajo*> abiertas;

UnidadTrabajo::Informe& FuncionInforme() {
    static UnidadTrabajo::Informe f;
    return f;
}

// Rethrows the exception being handled to read its text, so it may only be called from inside a
// catch block; with none in flight, the bare throw ends the program.
QString TextoExcepcion() {
    try {
        throw;
    } catch (const ErrorBD& e) {
        return e.Mensaje();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error no identificado");
    }
}

void Informar(const QString& linea1, const QString& linea2) {
    if (FuncionInforme()) {
        FuncionInforme()(linea1, linea2);
        return;
    }
    ui::Avisos().Aviso(linea1, linea2);
}

const QString kHechoPorDefecto = QStringLiteral("La operación se ha realizado, pero ");

}  // namespace

namespace {
// The message is lower-cased but the texts are not, so they must be written in lower case: "UNIQUE
// constraint failed" matches "unique constraint failed".
bool Contiene(const ErrorBD& Error, std::initializer_list<const char*> Textos) {
    const QString m = Error.Mensaje().toLower();
    for (const char* t : Textos)
        if (m.contains(QLatin1String(t))) return true;
    return false;
}
}  // namespace

bool EsClaveOcupada(const ErrorBD& Error) {
    return Contiene(Error, {"violation of primary or unique key", "unique constraint failed",
                            "attempt to store duplicate value", "violation of primary key constraint",
                            "cannot insert duplicate key"});
}

bool EsEsperaAgotada(const ErrorBD& Error) { return Contiene(Error, {"database is locked"}); }

// A taken key wins over a lock: a message holding both "attempt to store duplicate value" and
// "concurrent transaction" is not a lock here.
bool EsBloqueoDeOtro(const ErrorBD& Error) {
    return !EsClaveOcupada(Error) && Contiene(Error, {"lock conflict", "update conflicts with concurrent update",
                                                       "deadlock", "database is locked", "concurrent transaction"});
}

bool EsConflictoConcurrencia(const ErrorBD& Error) { return EsClaveOcupada(Error) || EsBloqueoDeOtro(Error); }

UnidadTrabajo::UnidadTrabajo() {
    // Read before the push; afterwards the unit would be its own parent and Raiz would never end.
    padre_ = abiertas.empty() ? nullptr : abiertas.back();
    abiertas.push_back(this);
}

// Once the delegated constructor has finished, the destructor runs even if Unir throws, so the
// unit still leaves the list.
UnidadTrabajo::UnidadTrabajo(TConexion& Conexion) : UnidadTrabajo() { Unir(&Conexion); }

UnidadTrabajo::~UnidadTrabajo() {
    if (!abierta_) return;
    pasos_.clear();
    Cerrar();
    // The transaction guard rolls back what it began, in its destructor.
}

void UnidadTrabajo::Cerrar() {
    abierta_ = false;
    // Removed by value, because units need not close in the reverse order of opening.
    abiertas.erase(std::remove(abiertas.begin(), abiertas.end(), this), abiertas.end());
    // A unit opened inside this one and still alive now hangs from the unit
    // around this one.
    for (UnidadTrabajo* u : abiertas)
        if (u->padre_ == this) u->padre_ = padre_;
}

UnidadTrabajo* UnidadTrabajo::Raiz() {
    UnidadTrabajo* u = this;
    while (u->padre_) u = u->padre_;
    return u;
}

void UnidadTrabajo::Unir(TConexion* Conexion) {
    if (!abierta_) return;
    Raiz()->transaccion_.Unir(Conexion);
}

void UnidadTrabajo::SetHecho(const QString& Hecho) { hecho_ = Hecho; }

// The nearest unit with a text wins, going outwards from this one.
QString UnidadTrabajo::Hecho() const {
    for (const UnidadTrabajo* u = this; u; u = u->padre_)
        if (!u->hecho_.isEmpty()) return u->hecho_;
    return kHechoPorDefecto;
}

void UnidadTrabajo::Despues(std::function<void()> Paso, const QString& Aviso) {
    if (!Paso) return;
    if (!abierta_) {
        Ejecutar({{std::move(Paso), Aviso}}, Hecho());
        return;
    }
    pasos_.push_back({std::move(Paso), Aviso});
}

void UnidadTrabajo::DespuesDeConfirmar(std::function<void()> Paso, const QString& Aviso) {
    if (UnidadTrabajo* u = Actual()) {
        u->Despues(std::move(Paso), Aviso);
        return;
    }
    Ejecutar({{std::move(Paso), Aviso}}, kHechoPorDefecto);
}

UnidadTrabajo* UnidadTrabajo::Actual() { return abiertas.empty() ? nullptr : abiertas.back(); }

void UnidadTrabajo::SetInforme(Informe Funcion) { FuncionInforme() = std::move(Funcion); }

void UnidadTrabajo::Confirmar() {
    if (!abierta_) return;
    if (padre_) {
        UnidadTrabajo* p = padre_;
        // Appended after the parent's own steps: a parent holding A and an inner unit holding B
        // and C give A, B, C.
        for (PasoPendiente& s : pasos_) p->pasos_.push_back(std::move(s));
        pasos_.clear();
        Cerrar();
        return;
    }
    try {
        transaccion_.Confirmar();
    } catch (...) {
        pasos_.clear();
        Cerrar();
        try {
            // Commits already made stay: if the second of three connections fails, the first
            // remains committed and the other two are rolled back.
            transaccion_.Deshacer();
        } catch (const std::exception& e) {
            // The commit's own error is the one the caller hears of.
            qWarning("No se ha podido deshacer la transacción: %s", e.what());
        }
        throw;
    }
    const QString hecho = Hecho();
    std::vector<PasoPendiente> pasos = std::exchange(pasos_, {});
    // Closed before the work runs: what a step writes is a unit of its own.
    Cerrar();
    Ejecutar(std::move(pasos), hecho);
}

void UnidadTrabajo::Deshacer() {
    if (!abierta_) return;
    pasos_.clear();
    const bool exterior = padre_ == nullptr;
    // Closed first, so the unit is off the list even if the rollback throws.
    Cerrar();
    if (exterior) transaccion_.Deshacer();
}

void UnidadTrabajo::Ejecutar(std::vector<PasoPendiente> pasos, const QString& hecho) {
    QStringList avisados;
    for (PasoPendiente& s : pasos) {
        try {
            s.Paso();
        } catch (...) {
            const QString aviso = s.Aviso.isEmpty() ? QStringLiteral("ha fallado un proceso posterior") : s.Aviso;
            const QString detalle = TextoExcepcion();
            // Steps sharing a text give one message, with the detail of the first failure.
            if (avisados.contains(aviso)) continue;
            avisados << aviso;
            try {
                Informar(hecho + aviso, detalle);
            } catch (const std::exception& e) {
                // The report itself failed: the program's log keeps it.
                qWarning("%s%s: %s", qPrintable(hecho), qPrintable(aviso), e.what());
            }
        }
    }
}

}  // namespace vkt::db
