#pragma once
// One unit of work per save, delete or run: the transactions of every
// connection it joins, and the work that must follow their commit (queue
// rows of the web upload, log lines, file deletions and renames, prints,
// mails). A unit opened while another is open on the same thread is part of
// it: its connections join the outermost unit and its work waits for the
// outermost commit. When the outermost unit commits, the registered work
// runs in the order registered, each step on its own: a step that fails is
// reported with its own message and the next ones still run. A unit left
// without Confirmar (a return or any exception) rolls back what it began
// and none of its work runs.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Transaccion.h"

namespace vkt::db {

class TConexion;

class UnidadTrabajo {
public:
    UnidadTrabajo();
    explicit UnidadTrabajo(TConexion& Conexion);
    ~UnidadTrabajo();
    UnidadTrabajo(const UnidadTrabajo&) = delete;
    UnidadTrabajo& operator=(const UnidadTrabajo&) = delete;

    // Begins a transaction on the connection (null: nothing), in the
    // outermost unit; a connection already inside a transaction is joined
    // without one of its own.
    void Unir(TConexion* Conexion);
    // The outermost unit commits and then runs the registered work; an inner
    // unit hands its work to the unit around it. A failed commit reaches the
    // caller, every transaction is rolled back and no work runs.
    void Confirmar();
    // Rolls back what this unit began (outermost) and drops its work.
    void Deshacer();
    bool Exterior() const { return padre_ == nullptr; }

    // The first words of the message of a failed step ("El registro se ha
    // grabado, pero "), set by whoever opens the unit; an inner unit uses the
    // outermost one's.
    void SetHecho(const QString& Hecho);
    QString Hecho() const;

    // Work to run after the outermost commit. Aviso is the rest of the
    // message shown when it fails ("no se ha podido anotar para la web");
    // one message per text, however many steps share it.
    void Despues(std::function<void()> Paso, const QString& Aviso = QString());

    // The same, on the innermost unit open on this thread; with none open the
    // step runs at once and a failure is reported the same way.
    static void DespuesDeConfirmar(std::function<void()> Paso, const QString& Aviso = QString());
    static UnidadTrabajo* Actual();
    static bool Abierta() { return Actual() != nullptr; }

    // Where a failed step is reported (by default the message service).
    using Informe = std::function<void(const QString& linea1, const QString& linea2)>;
    static void SetInforme(Informe Funcion);

private:
    struct PasoPendiente {
        std::function<void()> Paso;
        QString Aviso;
    };
    UnidadTrabajo* Raiz();
    static void Ejecutar(std::vector<PasoPendiente> pasos, const QString& hecho);
    void Cerrar();

    UnidadTrabajo* padre_ = nullptr;
    bool abierta_ = true;
    QString hecho_;
    Transaccion transaccion_;
    std::vector<PasoPendiente> pasos_;
};

class ErrorBD;

// The engine refused a write because another connection holds or has just
// written the same row or key (a duplicate key, a lock or update conflict, a
// busy file): written again from the start, the work may succeed.
bool EsConflictoConcurrencia(const ErrorBD& Error);
// The engine refused a new row's key: a row with it is stored, or another
// connection's insert of it waits for its commit.
bool EsClaveOcupada(const ErrorBD& Error);
// The engine refused for a lock another connection holds (a row it is
// changing, or a shared file whose write lock it kept past the wait): no key
// was found taken.
bool EsBloqueoDeOtro(const ErrorBD& Error);
// Of those, the lock of a shared file that outlasted the whole wait.
bool EsEsperaAgotada(const ErrorBD& Error);

}  // namespace vkt::db
