#pragma once
// The workstations of a crowded-save test: copies of this test program, each
// running one child test on its own connection to the company's database.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <future>
#include <thread>

#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "platform/ui/Avisos.h"

namespace vkt::test {

struct PuestosALaVez {
    const char* VariableBase;     // where the child reads the company's database
    const char* VariableSalida;   // ... its output file
    const char* VariableCuantos;  // ... how many documents it saves
    QString Filtro;               // the child test, as a gtest filter
    QString MarcaGrabado;         // an output line of a stored document starts so
    int EsperaMs = 600000;        // for each workstation to finish
};

// Runs `puestos` workstations saving `cuantos` documents each, with output
// files <carpeta>/<prefijo><puestos>-<p>.txt, waits for them all and returns
// how many documents they stored. Any other output line than a stored
// document or the two messages of a code another workstation took fails the
// test.
int LanzarPuestos(const PuestosALaVez& d, const QString& base, const CarpetaTemporal& carpeta,
                  const QString& prefijo, int puestos, int cuantos);

// The messages a workstation is shown, each question answered yes; the child
// writes them to its output.
struct AvisosDelPuesto : ui::ServicioAvisos {
    QStringList mensajes;
    void Aviso(const QString& a, const QString& b) override { mensajes << a + " / " + b; }
    bool Confirmar(const QString& a, const QString& b, bool) override {
        mensajes << "? " + a + " / " + b;
        return true;
    }
    void CerrarMensaje() override {}
};

// Starts one workstation: a company on the Firebird server whose connection
// is a new one to the other workstations' database `base`, with drive C: and
// its program and local folders in the company's temporary folder. False
// (with the reason) when the company cannot be prepared.
bool PrepararPuesto(EmpresaPrueba& empresa, const QString& base, QString& motivo);

// Another workstation's save held open: on `otro`, in a transaction of its
// own, runs `sql` with `valores`, tells `insertado`, and 3 s later commits
// (confirma) or rolls back. The caller joins the thread.
inline std::thread RetenerInsercion(db::TConexion& otro, const QString& sql, const QVariantList& valores, bool confirma,
                                    std::promise<void>& insertado) {
    return std::thread([&otro, sql, valores, confirma, &insertado] {
        otro.IniciarTransaccion();
        otro.Ejecutar(sql, valores);
        insertado.set_value();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        if (confirma)
            otro.Confirmar();
        else
            otro.Deshacer();
    });
}

}  // namespace vkt::test
