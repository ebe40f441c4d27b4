/*
 * Runs a report over an in-memory copy of a work file, and groups writes to the temporary store in
 * one transaction. Both public listing calls end in ListarCopia and differ only in the kind of
 * output number they pass on.
 */
#include "reporting/TablasTrabajo.h"

#include <memory>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/Consultas.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

// The rows of Fichero copied, and Listar run on the copy.
void ListarCopia(TInforme& Informe, int Fichero, const QString& OrdenLectura, const QString& Condicion,
                 const std::function<void()>& Listar) {
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(Fichero, OrdenLectura, QStringLiteral("*"), Condicion, 0);
    // A file of the temporary store is copied with the types of its fields.
    TAplicacion* app = ObtenerAplicacion();
    // Declared before the guard below, so on leaving, the report lets go of the copy first and the
    // copy is freed afterwards.
    std::unique_ptr<db::TTablaMemoria> copia;
    // Without a query there is no copy, and the report is still run with a null data set.
    if (q) copia = app && app->EsTemporalSqlIte(Fichero) ? CopiarTemporalATablaMemoria(Fichero, *q) : CopiarATablaMemoria(*q, QString());
    // The source is closed before the listing starts, which works on the copy alone.
    CerrarConsulta(q);
    // Its destructor also runs when Listar throws.
    struct Soltar {
        TInforme& i;
        ~Soltar() { i.FicheroDataSet = nullptr; }
    } soltar{Informe};
    Informe.FicheroDataSet = copia.get();
    Listar();
}

}  // namespace

void ListarCopiaTemporal(TInforme& Informe, int Fichero, int Funcion, const QString& Orden,
                         const QString& OrdenLectura, const QString& Condicion) {
    ListarCopia(Informe, Fichero, OrdenLectura, Condicion, [&] { Informe.Listar(Funcion, Orden); });
}

void ListarCopiaTemporal(TInforme& Informe, int Fichero, report::Salida Salida, const QString& Orden,
                         const QString& OrdenLectura, const QString& Condicion) {
    ListarCopia(Informe, Fichero, OrdenLectura, Condicion, [&] { Informe.Listar(Salida, Orden); });
}

void EnTransaccionTemporales(const std::function<void()>& Escribir) {
    TAplicacion* app = ObtenerAplicacion();
    db::TConexion* t = app ? app->ConexionTemporales.get() : nullptr;
    // Only the call that starts the transaction ends it. A nested call leaves commit and undo to
    // the outer one, and without a temporary store Escribir runs on its own.
    const bool propia = t && !t->EnTransaccion();
    if (propia) t->IniciarTransaccion();
    try {
        Escribir();
        // Inside the try, so a failing commit is undone as well.
        if (propia) t->Confirmar();
    } catch (...) {
        if (propia) t->Deshacer();
        throw;
    }
}

}  // namespace vkt
