// What the program sets for itself whatever the environment: under LANG=C
// its locale is Spanish and Qt's own file dialog speaks Spanish; its icon is
// in every title bar; SIGTERM and SIGINT close the main window as its close
// box does and the program ends with code 0, showing nothing. Each case runs
// in a child run of this program, with the environment it needs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QProcess>
#include <QTreeView>
#include <csignal>
#include <iostream>

#include "comun/Entorno.h"
#include "shell/Arranque.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"

using namespace vkt;

namespace {

const char* const kHijo = "VKT_PRUEBA_INTERFAZ";

bool EsHijo() { return !qEnvironmentVariableIsEmpty(kHijo); }

// Starts this program with the filter and the variables given; the child's output so far.
QProcess* Hijo(const QString& filtro, const QStringList& variables) {
    auto* p = new QProcess();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(kHijo, "1");
    for (const QString& v : variables) e.insert(v.section('=', 0, 0), v.section('=', 1));
    for (const char* quitar : {"LANGUAGE", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC"})
        if (!variables.join(' ').contains(quitar)) e.remove(quitar);
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filtro});
    return p;
}

// ---- the child runs ----

TEST(InterfazHijo, EspanolBajoLangC) {
    if (!EsHijo()) GTEST_SKIP() << "run by InterfazPrograma";
    ASSERT_EQ(qgetenv("LANG"), "C");  // the environment the case is about
    PrepararInterfaz();
    EXPECT_EQ(QLocale().name(), "es_ES");
    EXPECT_EQ(QLocale().toString(12345.5, 'f', 2), "12.345,50");
    EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat).toLower().left(3), "dic");
    // Qt's own file dialog on a folder holding a folder.
    test::CarpetaTemporal carpeta;
    QDir(carpeta.Ruta()).mkdir("REMESAS");
    QFileDialog d(nullptr, "Elegir", carpeta.Ruta());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    auto* vista = d.findChild<QTreeView*>();
    ASSERT_NE(vista, nullptr);
    QAbstractItemModel* m = vista->model();
    QElapsedTimer reloj;
    reloj.start();
    while (m->rowCount(vista->rootIndex()) == 0 && reloj.elapsed() < 5000) QApplication::processEvents();
    ASSERT_EQ(m->rowCount(vista->rootIndex()), 1);
    QStringList textos;
    for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c) {
        textos << m->headerData(c, Qt::Horizontal).toString();
        textos << m->index(0, c, vista->rootIndex()).data().toString();
    }
    for (QWidget* w : d.findChildren<QWidget*>())
        if (auto* b = qobject_cast<QAbstractButton*>(w)) textos << b->text();
    const QString todo = textos.join(" | ");
    SCOPED_TRACE(todo.toStdString());
    EXPECT_TRUE(todo.contains("Carpeta"));
    EXPECT_TRUE(todo.contains("Nombre"));
    // (The dates of its files follow the system's locale, which the program
    // reads under the Spanish name as it makes its application object.)
    for (const char* ingles : {"Folder", "Name", "Date Modified", "Cancel", "Open", "Type", "Size"})
        EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles)) || textos.contains("&" + QString::fromLatin1(ingles)))
            << ingles;
    d.reject();
}

TEST(InterfazHijo, CierraConLaSenal) {
    if (!EsHijo()) GTEST_SKIP() << "run by InterfazPrograma";
    const QString raiz = qEnvironmentVariable("VKT_PRUEBA_RAIZ");
    ASSERT_FALSE(raiz.isEmpty());
    PrepararSenales();  // as the program does first of all
    test::PrepararInstalacion(raiz, 2, {"BDEMP1=" + test::Empresa("UNICA")});  // embedded Firebird
    std::unique_ptr<TF00> principal = ArrancarPrograma({});
    ASSERT_NE(principal, nullptr);
    principal->show();
    QApplication::processEvents();
    // The program's icon in the title bar, not Qt's.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(principal->windowIcon().isNull());
    EXPECT_EQ(principal->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    CerrarAlRecibirSenal(principal.get());
    std::cout << "PREPARADO" << std::endl;
    const int codigo = QApplication::exec();
    EXPECT_EQ(codigo, 0);
    EXPECT_FALSE(principal->isVisible());
    principal.reset();
    std::cout << "CERRADO" << std::endl;
}

// ---- the cases ----

TEST(InterfazPrograma, EspanolAunqueElEntornoDigaC) {
    if (EsHijo()) GTEST_SKIP() << "the child run itself";
    std::unique_ptr<QProcess> p(Hijo("InterfazHijo.EspanolBajoLangC", {"LANG=C", "LC_ALL=C"}));
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString salida = QString::fromUtf8(p->readAll());
    std::cout << salida.toStdString();
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test"));
}

TEST(InterfazPrograma, SigtermYSigintCierranComoLaCruz) {
    if (EsHijo()) GTEST_SKIP() << "the child run itself";
    for (int senal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(senal == SIGTERM ? "SIGTERM" : "SIGINT");
        test::CarpetaTemporal carpeta;
        // A shop's screen: the program warns on a smaller one.
        const QString pantalla = carpeta.Fichero("pantalla.json");
        QFile f(pantalla);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens":[{"name":"p","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"dpr":1}]})");
        f.close();
        QDir().mkpath(carpeta.Ruta() + "/C");
        std::unique_ptr<QProcess> p(Hijo("InterfazHijo.CierraConLaSenal",
                                         {"VKT_PRUEBA_RAIZ=" + carpeta.Ruta() + "/C",
                                          "QT_QPA_PLATFORM=offscreen:configfile=" + pantalla}));
        QString salida;
        QElapsedTimer reloj;
        reloj.start();
        while (!salida.contains("PREPARADO") && p->state() != QProcess::NotRunning && reloj.elapsed() < 180000) {
            p->waitForReadyRead(500);
            salida += QString::fromUtf8(p->readAll());
        }
        ASSERT_TRUE(salida.contains("PREPARADO")) << salida.toStdString();
        ::kill(pid_t(p->processId()), senal);
        // A dialog would keep it open: it must end by itself, soon.
        const bool termino = p->waitForFinished(30000);
        salida += QString::fromUtf8(p->readAll());
        std::cout << salida.toStdString();
        if (!termino) p->kill(), p->waitForFinished(5000);
        ASSERT_TRUE(termino) << "the program did not end on the signal";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_TRUE(salida.contains("CERRADO"));
        EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test"));
        for (const char* mal : {"invalid database handle", "no active connection", "Error en proceso", "SELECT "})
            EXPECT_FALSE(salida.contains(QString::fromLatin1(mal))) << mal;
    }
}

}  // namespace
