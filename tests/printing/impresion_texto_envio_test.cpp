// How a plain-text document reaches the printer: the run's own file, sent
// whole or not at all, the raw queue of the local CUPS server
// (scripts/peers/cups.sh) receiving TEMP.TXT byte for byte, the default
// destination, two programs printing at once, and the dispatcher cases of
// copies, outputs and VAT rows.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include "ColaPruebas.h"
#include "ImpresionTextoPrueba.h"
#include "platform/os/Impresora.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class EnvioTexto : public ImpresionTextoPrueba {
protected:
    QStringList FicherosPrograma() const {
        return QDir(QDir(empresa.Carpeta.Ruta()).filePath("VKT")).entryList(QDir::Files);
    }
    int Veces(const QString& texto) const { return int(avisos.Mensajes.filter(texto).size()); }
};

TEST_P(EnvioTexto, LoQueNoSeEscribeEnteroNoSeEnvia) {
    CabeceraTexto c;
    Cabecera(c);
    Lineas(18, 1, 3);
    {
        // A spooler that cannot be reached: the refusal is told, and the
        // document is still the last one printed.
        Variable servidor("CUPS_SERVER", "127.0.0.1:1");
        ImprimirAlbaranModelo1(2024, "A", 1, true);
    }
    const QByteArray primero = Impreso();
    EXPECT_EQ(Lineas(primero), 64);
    EXPECT_EQ(Veces("No se ha podido imprimir el documento"), 1) << avisos.Mensajes.join(" | ").toStdString();

    // A run that fails halfway (its lines cannot be read) sends nothing and
    // leaves neither half a document nor a file of its own behind.
    avisos.Mensajes.clear();
    Insertar("DROP TABLE " + Tabla(18), {});
    ImprimirAlbaranModelo1(2024, "A", 1, true);
    EXPECT_EQ(Veces("No se ha podido imprimir el documento"), 1);
    EXPECT_EQ(Impreso(), primero);
    EXPECT_EQ(FicherosPrograma(), QStringList{"TEMP.TXT"});

    // A program folder that does not exist: the print file cannot be made.
    avisos.Mensajes.clear();
    empresa.App->RutaRaiz = "\\NOEXISTE";
    ImprimirAlbaranModelo18(2024, "A", 1, true);
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_TRUE(avisos.Mensajes[0].contains("No se puede crear el fichero de impresión"))
        << avisos.Mensajes[0].toStdString();
}

TEST_P(EnvioTexto, LaColaRecibeTempTxtTalCual) {
    ColaPruebas cola;
    VKT_REQUIERE_COLA(cola);
    CabeceraTexto c;
    Cabecera(c);
    Linea(18, 1, 1, "Señal nº 1 ¿útil?", 2, 10, 12.5);
    // The workstation's "IMATRICIAL" printer...
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(cola.Cola()));
    ASSERT_GE(empresa.App->IMatricialIndice, 0);
    ImprimirAlbaranImpresora131(2024, "A", 1, true);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(Lineas(Impreso()), 51);
    EXPECT_EQ(cola.Salida(), Impreso());
    EXPECT_EQ(FicherosPrograma(), QStringList{"TEMP.TXT"});

    // ...or, with none, the spooler's default destination.
    empresa.App->IMatricialIndice = -1;
    Variable destino("LPDEST", cola.Cola().toUtf8());
    ImprimirFacturaModelo1(2024, "A", 1);  // no such invoice: header and empty totals
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(Lineas(Impreso()), 64);
    EXPECT_EQ(cola.Salida(), Impreso());
}

// ---- two programs of one installation printing at once ----

// The program of the test below: prints delivery note VKT_HIJO_NOTA of a
// company of its own into the shared program folder VKT_HIJO_CARPETA.
TEST_P(EnvioTexto, HijoImprimeUnaNota) {
    if (!qEnvironmentVariableIsSet("VKT_HIJO_CARPETA")) GTEST_SKIP() << "run by DosProgramasImprimenALaVez";
    const int nota = qEnvironmentVariableIntValue("VKT_HIJO_NOTA");
    CabeceraTexto c;
    c.Codigo = nota;
    Cabecera(c);
    for (int l = 1; l <= 400; ++l) Linea(18, nota, l, QString("Nota %1 línea %2").arg(nota).arg(l), l, 1);
    os::EstablecerRaizDisco("D:", qEnvironmentVariable("VKT_HIJO_CARPETA"));
    empresa.App->DiscoLocal = "D:";
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(ServidorImpresionPruebas().Cola));
    ImprimirAlbaranModelo1(2024, "A", nota, true);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
}

TEST_P(EnvioTexto, DosProgramasImprimenALaVez) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one engine is enough";
    ColaPruebas cola;
    VKT_REQUIERE_COLA(cola);
    // The queue holds the jobs while both programs print, so that each
    // job's bytes can be read from the spool.
    ASSERT_EQ(QProcess::execute("cupsdisable", {cola.Cola()}), 0);
    struct Reanudar {
        QString cola;
        ~Reanudar() {
            QProcess::execute("cancel", {"-a", cola});
            QProcess::execute("cupsenable", {cola});
        }
    } reanudar{cola.Cola()};
    CarpetaTemporal compartida;
    QDir(compartida.Ruta()).mkpath("VKT");
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int nota : {1, 2}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VKT_HIJO_CARPETA", compartida.Ruta());
        e.insert("VKT_HIJO_NOTA", QString::number(nota));
        p->setProcessEnvironment(e);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=Motores/EnvioTexto.HijoImprimeUnaNota/Escritorio"});
        hijos.push_back(std::move(p));
    }
    for (auto& p : hijos) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // The jobs held, read from the spool folder of the server.
    QList<QByteArray> trabajos = TrabajosEnCola(ServidorImpresionPruebas());
    ASSERT_EQ(trabajos.size(), 2);

    // Each job is one whole note: printed alone, in this process, they
    // give the same bytes.
    empresa.App->IMatricialIndice = -1;
    Variable servidor("CUPS_SERVER", "127.0.0.1:1");
    QList<QByteArray> esperados;
    for (int nota : {1, 2}) {
        CabeceraTexto c;
        c.Codigo = nota;
        Cabecera(c);
        for (int l = 1; l <= 400; ++l) Linea(18, nota, l, QString("Nota %1 línea %2").arg(nota).arg(l), l, 1);
        ImprimirAlbaranModelo1(2024, "A", nota, true);
        esperados << Impreso();
    }
    std::sort(trabajos.begin(), trabajos.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(trabajos, esperados);
    // The shared print file is one of them, whole.
    EXPECT_TRUE(esperados.contains(LeerBytes(compartida.Fichero("VKT/TEMP.TXT"))));
    EXPECT_EQ(QDir(compartida.Fichero("VKT")).entryList(QDir::Files), QStringList{"TEMP.TXT"});
}

// ---- the dispatcher ----

TEST_P(EnvioTexto, CopiasSalidasYFilasDeIva) {
    // Runs of each layout, counted where the dispatcher calls them.
    int ejecuciones = 0;
    for (TRutinasImpresion* r : {&RutinasAlbaran(), &RutinasFactura(), &RutinasPresupuesto()}) {
        for (RutinaImpresion* rutina : {&r->Modelo[1], &r->Modelo[18], &r->Impresora}) {
            *rutina = [&ejecuciones, original = *rutina](const ArgumentosImpresion& a) {
                ++ejecuciones;
                original(a);
            };
        }
    }
    const QString kIva = "El modelo de impreso %1 sólo admite %2 tipos de I.V.A.";
    auto albaran = [](int modelo, int copias, int salida, bool valorado = true, const QString& serie = "A",
                      int codigo = 1) {
        return ProcesosAlbaran::ImprimirAlbaran(2024, serie, codigo, modelo, copias, valorado, report::SalidaImpresion(salida), {}, {}, {});
    };
    auto factura = [](int modelo, int copias, int codigo) {
        return ProcesosFactura::ImprimirFactura(2024, "A", codigo, modelo, copias, report::Salida::Impresora, {}, {}, {});
    };
    CabeceraTexto nota;
    nota.Grupos = {{100, 21}, {50, 10}};
    Cabecera(nota);
    Lineas(18, 1, 2);
    CabeceraTexto tres;
    tres.Fichero = 19;
    tres.Codigo = 3;
    tres.Grupos = {{100, 21}, {50, 10}, {20, 4}};
    Cabecera(tres);
    CabeceraTexto cuatro = tres;
    cuatro.Codigo = 4;
    cuatro.Grupos.push_back({10, 0});
    Cabecera(cuatro);
    CabeceraTexto quince = nota;
    quince.Serie = "15";
    Cabecera(quince);
    CabeceraTexto presupuesto = tres;
    presupuesto.Fichero = 40;
    Cabecera(presupuesto);
    auto cotizar = [](int copias, int sinIva) {
        return ProcesosPresupuesto::ImprimirPresupuesto(2024, 3, 114, copias, sinIva, report::Salida::Impresora, {}, {}, {});
    };

    struct Caso {
        const char* que;
        std::function<bool()> imprimir;
        int ejecuciones;
        QString aviso;  // shown once
    };
    const Caso casos[] = {
        {"model 1, three copies", [&] { return albaran(1, 3, 2); }, 1, {}},
        {"model 18, three copies", [&] { return albaran(18, 3, 2); }, 3, {}},
        {"model 131 unvalued, three copies", [&] { return albaran(131, 3, 2, false); }, 3, {}},
        {"model 124 series 15", [&] { return albaran(124, 1, 2, true, "15"); }, 1, {}},
        {"model 114, three copies: one", [&] { return albaran(114, 3, 2); }, 1, {}},
        {"two groups on 131", [&] { return albaran(131, 3, 2); }, 0, kIva.arg(131).arg(1)},
        {"three groups on invoice 114", [&] { return factura(114, 1, 3); }, 0, kIva.arg(114).arg(2)},
        {"three groups on invoice 119", [&] { return factura(119, 1, 3); }, 1, {}},
        {"four groups on invoice 119", [&] { return factura(119, 2, 4); }, 0, kIva.arg(119).arg(3)},
        {"four groups on model 1", [&] { return factura(1, 1, 4); }, 1, {}},
        {"quotation on 114, three copies: one", [&] { return cotizar(3, 1); }, 1, {}},
        {"three-group quotation on 114", [&] { return cotizar(1, 0); }, 0, kIva.arg(114).arg(2)},
        {"model 1 asked for PDF", [&] { return albaran(1, 2, 3); }, 1,
         "El modelo de impreso 1 sólo se imprime en la impresora"},
        {"model 18 asked by e-mail", [&] { return albaran(18, 2, 4); }, 2,
         "El modelo de impreso 18 sólo se imprime en la impresora"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ejecuciones = 0;
        avisos.Mensajes.clear();
        EXPECT_EQ(c.imprimir(), c.ejecuciones > 0);
        EXPECT_EQ(ejecuciones, c.ejecuciones);
        const QStringList otros = OtrosAvisos();
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(otros.isEmpty()) << otros.join(" | ").toStdString();
        } else {
            ASSERT_EQ(otros.size(), 1) << otros.join(" | ").toStdString();
            EXPECT_TRUE(otros[0].startsWith(c.aviso)) << otros[0].toStdString();
        }
    }
}

TEST_P(EnvioTexto, CadaCopiaEsUnTrabajo) {
    ColaPruebas cola;
    VKT_REQUIERE_COLA(cola);
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(cola.Cola()));
    CabeceraTexto c;
    Cabecera(c);
    Lineas(18, 1, 2);
    for (auto [modelo, trabajos] : {std::pair{1, 1}, {18, 3}, {131, 3}}) {
        SCOPED_TRACE(modelo);
        const int antes = cola.Completados();
        ProcesosAlbaran::ImprimirAlbaran(2024, "A", 1, modelo, 3, true, report::Salida::Impresora, {}, {}, {});
        EXPECT_EQ(cola.Completados() - antes, trabajos);
        EXPECT_EQ(cola.Salida(), Impreso());
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
}

VKT_MOTORES(EnvioTexto);

}  // namespace
