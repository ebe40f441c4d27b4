#pragma once
// The guard of the writes of one process: it begins a transaction on each
// connection it joins and commits them with Confirmar, in the order joined.
// Left without Confirmar (a return, a database error or any other
// exception) it rolls back every transaction it began. A connection already
// inside a transaction is joined without a transaction of its own: the
// outer one decides.
#include <vector>

namespace vkt::db {

class TConexion;

class Transaccion {
public:
    Transaccion() = default;
    explicit Transaccion(TConexion& Conexion) { Unir(&Conexion); }
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Begins a transaction on the connection (null: nothing); joining one
    // twice begins it once.
    void Unir(TConexion* Conexion);
    // Commits what this guard began. When a commit fails the error reaches
    // the caller and the transactions not yet committed are rolled back.
    void Confirmar();
    // Rolls back what this guard began and has not committed.
    void Deshacer();
    bool Vacia() const { return propias_.empty(); }

private:
    std::vector<TConexion*> propias_;
    std::vector<TConexion*> unidas_;
};

}  // namespace vkt::db
