// Three workstations of one company on the Firebird server, each a process
// of its own with its own named connection: one imports 30,000 products,
// another saves ten new articles in the articles form meanwhile, and a third
// starts a second import of other products. Each import row is a unit of
// work of its own, so no new code is held longer than one row: no save
// waits (nothing is shown for a wait), none is refused, no question is asked
// though nothing was stored, and every row of both imports is stored once,
// each article under its own code.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <memory>

#include "comun/Puestos.h"
#include "masters/TF09.h"
#include "masters/TF134.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "rules/MovimientosStock.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const char* const kBase = "VKT_IMPORTACION_BASE";
const char* const kSalida = "VKT_IMPORTACION_SALIDA";
const char* const kLibro = "VKT_IMPORTACION_LIBRO";
const char* const kFilas = "VKT_IMPORTACION_FILAS";

constexpr int kFilasPrimera = 30000, kFilasSegunda = 3000, kArticulosFormulario = 10;

// A sheet of one column: the products' names, Prefijo and their number.
void EscribirLibro(const QString& ruta, const QString& prefijo, int filas) {
    lxw_workbook* libro = workbook_new(ruta.toUtf8().constData());
    ASSERT_NE(libro, nullptr);
    lxw_worksheet* h = workbook_add_worksheet(libro, "Productos");
    for (int f = 0; f < filas; ++f)
        worksheet_write_string(h, lxw_row_t(f), 0, (prefijo + QString::number(f + 1)).toUtf8().constData(), nullptr);
    ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
}

// The messages a workstation is shown, and the waits it showed.
struct AvisosAnotadosPuesto : AvisosDelPuesto {
    int esperas = 0;
    void Espera(const QString&, const QString&) override { ++esperas; }
};

class ImportacionPuestos : public EmpresaStock {
protected:
    bool EsPuesto() const { return !qEnvironmentVariable(kBase).isEmpty(); }
    int Contar(const QString& donde) {
        return Filas("SELECT COUNT(*) FROM " + Tabla(9) + " WHERE " + donde)[0][0].toInt();
    }
    QProcess* Lanzar(const QString& libro, int filas, const QString& salida) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBase, empresa.Conexion->Base());
        env.insert(kSalida, salida);
        env.insert(kLibro, libro);
        env.insert(kFilas, QString::number(filas));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=*ImportacionPuestos.PuestoHijo*"});
        procesos_.emplace_back(p);
        return p;
    }
    // Waits until the condition on the articles holds (false after 60 s).
    bool EsperarArticulos(const QString& donde, int minimo) {
        const QDeadlineTimer limite(60000);
        while (Contar(donde) < minimo)
            if (limite.hasExpired()) return false;
            else QThread::msleep(20);
        return true;
    }
    std::vector<std::unique_ptr<QProcess>> procesos_;
};

// One workstation importing the workbook it is given: run by the test below
// as a process of its own.
TEST_P(ImportacionPuestos, PuestoHijo) {
    if (!EsPuesto()) GTEST_SKIP() << "run by the three workstations below";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, qEnvironmentVariable(kBase), motivo)) << motivo.toStdString();
    ParametrosActual() = RParametrosActual{};
    AvisosAnotadosPuesto av;
    ui::EstablecerServicioAvisos(&av);
    TF134 forma;
    forma.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    forma.Barra1->Inicializar(false, false);
    forma.Controles["NombreFIchero"]->SetText(qEnvironmentVariable(kLibro));
    ASSERT_TRUE(forma.NombreFIcheroSalidaconCambio());
    forma.Controles["HojaImportar"]->SetVe(1);
    forma.Controles["Lineadatos1"]->SetVe(1);
    forma.Controles["UltimaLinea"]->SetVe(qEnvironmentVariableIntValue(kFilas));
    forma.Controles["Descripcion"]->SetVe(2);  // column A
    forma.Barra1Funcion(1);
    forma.BtnInvertirClick();
    av.mensajes.clear();
    const bool hecho = forma.Importar();
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    for (const QString& m : av.mensajes) out << m << "\n";
    out << (hecho ? "IMPORTADA" : "NO IMPORTADA") << " " << av.esperas << "\n";
    ui::EstablecerServicioAvisos(&avisos);
}

TEST_P(ImportacionPuestos, DosImportacionesYElFormularioDeArticulos) {
    if (EsPuesto()) GTEST_SKIP() << "a workstation runs its own part only";
    VKT_PREPARAR(VKT_FICHEROS_STOCK, 4, 8, 11, 12, 13, 46, 125);
    ParametrosActual() = RParametrosActual{};
    const QString libroA = empresa.Carpeta.Fichero("primera.xlsx"), libroB = empresa.Carpeta.Fichero("segunda.xlsx");
    EscribirLibro(libroA, "Primera ", kFilasPrimera);
    EscribirLibro(libroB, "Segunda ", kFilasSegunda);
    const QString salidaA = empresa.Carpeta.Fichero("primera.txt"), salidaB = empresa.Carpeta.Fichero("segunda.txt");

    QProcess* a = Lanzar(libroA, kFilasPrimera, salidaA);
    ASSERT_TRUE(EsperarArticulos("NOM LIKE 'Primera %'", 50));
    QProcess* b = Lanzar(libroB, kFilasSegunda, salidaB);
    ASSERT_TRUE(EsperarArticulos("NOM LIKE 'Segunda %'", 1));

    // The articles form on this workstation, while both imports run: ten
    // new articles, each under the code the form offers.
    AvisosAnotadosPuesto av;
    ui::EstablecerServicioAvisos(&av);
    TF09 forma;
    forma.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    forma.Barra1->Inicializar(false, false);
    // Each save may be asked the form's own barcode question, and whether
    // another code is looked for when the one offered was stored meanwhile
    // by an import (answered Yes), and is told the code it took; nothing
    // else: no refusal, no wait.
    const QString barras = "? ¿Desea que el programa genere automáticamente / el codigo de Barras";
    const QString otroCodigo =
        "? Un registro con ese código ha sido grabado desde otro terminal / ¿Desea que el programa localice otro código?";
    for (int i = 1; i <= kArticulosFormulario; ++i) {
        SCOPED_TRACE(i);
        forma.Controles["Nombre"]->SetText(QStringLiteral("Formulario %1").arg(i));
        av.mensajes.clear();
        EXPECT_TRUE(forma.Barra1->Grabacion()) << av.mensajes.join("\n").toStdString();
        int preguntas = 0, asignados = 0;
        for (const QString& m : av.mensajes) {
            preguntas += m == otroCodigo;
            asignados += m.startsWith("El programa ha asignado como nuevo código el número ");
            EXPECT_TRUE(m == barras || m == otroCodigo || m.startsWith("El programa ha asignado como nuevo código el número "))
                << m.toStdString();
        }
        EXPECT_LE(preguntas, 1);
        EXPECT_LE(asignados, 1);
        QThread::msleep(100);
    }
    const bool importando = a->state() != QProcess::NotRunning && b->state() != QProcess::NotRunning;
    ui::EstablecerServicioAvisos(&avisos);
    EXPECT_EQ(av.esperas, 0);
    EXPECT_TRUE(importando) << "an import ended before the form had saved";

    for (QProcess* p : {a, b}) {
        ASSERT_TRUE(p->waitForFinished(170000)) << "an import did not end";
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    for (const auto& [salida, filas] : {std::pair{salidaA, kFilasPrimera}, std::pair{salidaB, kFilasSegunda}}) {
        QFile f(salida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("Importación productos finalizada / Se han grabado %1 filas").arg(filas),
                               "IMPORTADA 0"}));
    }
    // Every row of both imports and every article of the form once, each
    // under a code of its own.
    for (const auto& [prefijo, filas] :
         {std::pair{"Primera ", kFilasPrimera}, std::pair{"Segunda ", kFilasSegunda}, std::pair{"Formulario ", kArticulosFormulario}}) {
        SCOPED_TRACE(prefijo);
        const auto r = Filas("SELECT COUNT(*), COUNT(DISTINCT NOM) FROM " + Tabla(9) + " WHERE NOM LIKE '" + prefijo + "%'");
        EXPECT_EQ(r[0][0].toInt(), filas);
        EXPECT_EQ(r[0][1].toInt(), filas);
    }
    EXPECT_EQ(Contar("1 = 1"), kFilasPrimera + kFilasSegunda + kArticulosFormulario);
}

INSTANTIATE_TEST_SUITE_P(Servidor, ImportacionPuestos, testing::Values(MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);

}  // namespace
