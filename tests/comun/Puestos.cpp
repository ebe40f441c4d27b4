/*
 * Runs a crowded save as separate processes and prepares the company each of them works on. The
 * parent starts its own executable once per workstation, with the database, output file and count
 * in environment variables and a filter that picks the child test. It reads the output files only
 * after waiting for all the processes, and counts the stored documents while checking the other
 * lines. A child calls PrepararPuesto first, so that its company works on the shared database
 * instead of its own.
 */
#include "comun/Puestos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <vector>

#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"

namespace vkt::test {

int LanzarPuestos(const PuestosALaVez& d, const QString& base, const CarpetaTemporal& carpeta,
                  const QString& prefijo, int puestos, int cuantos) {
    // With prefix "alta", 4 workstations and p = 2 the file is alta4-2.txt, so runs with different
    // numbers of workstations keep separate files.
    const auto salida = [&](int p) {
        return carpeta.Fichero(QStringLiteral("%1%2-%3.txt").arg(prefijo).arg(puestos).arg(p));
    };
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 1; p <= puestos; ++p) {
        auto proc = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(d.VariableBase, base);
        env.insert(d.VariableSalida, salida(p));
        env.insert(d.VariableCuantos, QString::number(cuantos));
        proc->setProcessEnvironment(env);
        // Both channels are merged so that readAll below shows the child's error output too when
        // it fails.
        proc->setProcessChannelMode(QProcess::MergedChannels);
        // start does not wait for the child to end, which is what lets the workstations save at
        // the same time.
        proc->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + d.Filtro});
        procesos.push_back(std::move(proc));
    }
    bool terminados = true;
    for (auto& proc : procesos) {
        if (!proc->waitForFinished(d.EsperaMs)) {
            ADD_FAILURE() << "a workstation did not finish in time";
            proc->kill();
            // A killed process is waited for too, and the loop goes on to the others, so that they
            // are also waited for before returning.
            proc->waitForFinished();
            terminados = false;
            continue;
        }
        EXPECT_EQ(proc->exitCode(), 0) << proc->readAll().toStdString();
    }
    if (!terminados) return -1;
    int grabados = 0;
    for (int p = 1; p <= puestos; ++p) {
        QFile f(salida(p));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no output of workstation " << p;
            return -1;
        }
        const QString todo = QString::fromUtf8(f.readAll());
        SCOPED_TRACE(todo.toStdString());
        // Each save asks at most once whether another code is looked for,
        // and says at most once which code it took.
        int preguntas = 0, asignados = 0;
        for (const QString& l : todo.split('\n', Qt::SkipEmptyParts)) {
            if (l.startsWith(d.MarcaGrabado)) {
                ++grabados;
                // A stored document closes its save, so the two counts start again for the next
                // one.
                preguntas = asignados = 0;
                continue;
            }
            const bool pregunta = l == "? Un registro con ese código ha sido grabado desde otro terminal / ¿Desea que el "
                                       "programa localice otro código?";
            const bool asignado = l.startsWith("El programa ha asignado como nuevo código el número ");
            preguntas += pregunta;
            asignados += asignado;
            const bool permitido = pregunta || asignado || l.startsWith("PROPUESTO ") || l.startsWith("LINEA ");
            EXPECT_TRUE(permitido) << l.toStdString();
            EXPECT_LE(preguntas, 1) << "a save asked twice for another code";
            EXPECT_LE(asignados, 1) << "a save said twice which code it took";
            // The first bad line ends the reading of this file, so the documents after it are not
            // counted.
            if (!permitido || preguntas > 1 || asignados > 1) break;
        }
    }
    return grabados;
}

bool PrepararPuesto(EmpresaPrueba& empresa, const QString& base, QString& motivo) {
    if (!empresa.Preparar(MotorPrueba::FirebirdServidor, motivo)) return false;
    const auto s = ServidorFirebirdPruebas();
    // Preparar has to run first: the connection it leaves is replaced here, and the application
    // must be pointed at the new one as well.
    empresa.Conexion = db::TConexion::Firebird(base, s.Usuario, s.Clave);
    empresa.App->BasedeDatosIB = empresa.Conexion;
    os::EstablecerRaizDisco("C:", empresa.Carpeta.Ruta());
    QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL");
    QDir(empresa.Carpeta.Ruta()).mkpath("VKT");
    empresa.App->DiscoPrograma = empresa.App->DiscoLocal = empresa.App->DiscoDatos = "C:";
    empresa.App->RutaRaiz = "\\VKT";
    empresa.App->RutaRaizLocal = "\\LOCAL";
    return true;
}

}  // namespace vkt::test
