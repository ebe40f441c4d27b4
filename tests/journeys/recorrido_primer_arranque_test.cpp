// The first start of the program on a machine without installation, cut
// short (SIGKILL, as a crash or a power cut would) at several moments after
// the program was launched, and started again: every time the program opens
// its demonstration company, as if the first start had never been cut.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <signal.h>

#include "Recorrido.h"
#include "shell/InstalacionInicial.h"
#include "shell/TF00.h"

using namespace vkt;

namespace {

TEST(PrimerArranque, CortadoEnCualquierMomentoLaEmpresaDeDemostracionAbreDespues) {
    for (int ms : {300, 800, 1500, 3000}) {
        SCOPED_TRACE(ms);
        recorrido::Recorrido r(QStringLiteral("primer arranque cortado a los %1 ms").arg(ms));
        // The program as a process of its own, in the journey's fresh home.
        QProcess programa;
        programa.setProgram(QStringLiteral(VKT_PROGRAMA_VKTGES));
        // The embedded engine keeps its shared locks in a folder of files; a
        // process killed while it holds one of them would block every later
        // user of that folder, this test among them. The cut start has a
        // folder of its own, which nobody uses after it.
        QTemporaryDir bloqueos;
        ASSERT_TRUE(bloqueos.isValid());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("FIREBIRD_LOCK"), bloqueos.path());
        programa.setProcessEnvironment(entorno);
        // Its output is kept: a start that ends by itself says how and why.
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start();
        ASSERT_TRUE(programa.waitForStarted(10000)) << programa.errorString().toStdString();
        const QDeadlineTimer corte(ms);
        while (!corte.hasExpired() && programa.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(programa.state(), QProcess::Running)
            << "the first start ended by itself ("
            << (programa.exitStatus() == QProcess::CrashExit ? "crashed" : "exit code ") << programa.exitCode()
            << "): " << programa.readAll().toStdString();
        ::kill(pid_t(programa.processId()), SIGKILL);
        ASSERT_TRUE(programa.waitForFinished(10000));
        // The next start, as the user makes it: its administrator (named,
        // without a password) enters without a notice.
        ASSERT_TRUE(r.Arrancar());
        EXPECT_TRUE(r.Principal()->windowTitle().contains(QStringLiteral("[EMP1] Empresa de demostración")))
            << r.Principal()->windowTitle().toStdString();
        EXPECT_FALSE(QFile::exists(r.DiscoC() + "/VKT/" + FicheroInstalacionPendiente));
    }
}

}  // namespace
