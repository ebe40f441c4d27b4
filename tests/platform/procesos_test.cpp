// The children the program starts: SIGTERM and SIGINT, blocked in the
// program's threads, are not blocked in them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <optional>
#include <pthread.h>

#include "comun/Entorno.h"
#include "platform/os/Procesos.h"

using namespace vkt;

namespace {

quint64 Bloqueadas(qint64 Pid) { return test::SenalesBloqueadas(Pid); }
constexpr quint64 Bit(int s) { return quint64(1) << (s - 1); }

// The program's mask while the test runs: SIGTERM and SIGINT blocked in
// this thread, as the program's start blocks them.
class Procesos : public testing::Test {
protected:
    void SetUp() override { senales_.emplace(); }
    void TearDown() override { senales_.reset(); }
    std::optional<test::SenalesComoElPrograma> senales_;
};

TEST_F(Procesos, UnHijoDelProgramaMuereConSIGTERM) {
    QProcess p;
    os::PrepararHijo(p);
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(p.waitForStarted(5000));
    EXPECT_EQ(Bloqueadas(p.processId()) & (Bit(SIGTERM) | Bit(SIGINT)), 0u);
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(5000)) << "the child outlived SIGTERM";
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    // A child started without the helper keeps the mask, and the signal.
    QProcess q;
    q.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(q.waitForStarted(5000));
    EXPECT_NE(Bloqueadas(q.processId()) & Bit(SIGTERM), 0u);
    ::kill(pid_t(q.processId()), SIGTERM);
    EXPECT_FALSE(q.waitForFinished(300));
    q.kill();
    q.waitForFinished(5000);
}

TEST_F(Procesos, UnProgramaSeparadoArrancaSinSenalesBloqueadas) {
    qint64 pid = 0;
    ASSERT_TRUE(os::IniciarSeparado(QStringLiteral("sleep"), {QStringLiteral("30")}, QString(), &pid));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Bloqueadas(pid) & (Bit(SIGTERM) | Bit(SIGINT)), 0u);
    // This thread keeps its mask.
    sigset_t ahora;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &ahora);
    EXPECT_EQ(sigismember(&ahora, SIGTERM), 1);
    ::kill(pid_t(pid), SIGTERM);
    // Gone, or a zombie waiting for its new parent.
    const auto muerto = [pid] {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) return true;
        const QByteArray s = f.readAll();
        const qsizetype cierre = s.lastIndexOf(')');
        return cierre < 0 || s.mid(cierre + 2, 1) == "Z";
    };
    for (int k = 0; k < 100 && !muerto(); ++k) QThread::msleep(50);
    EXPECT_TRUE(muerto()) << "the detached program outlived SIGTERM";
    EXPECT_FALSE(os::IniciarSeparado(QStringLiteral("/no/existe/programa"), {}));
}

// What the desktop's opener received: a fake xdg-open first on PATH writes
// its arguments, one a line, and its blocked signals into its folder.
class AbrirEnEscritorio : public Procesos {
protected:
    void SetUp() override {
        Procesos::SetUp();
        const QString guion = carpeta_.Ruta() + "/xdg-open";
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mask is read first, by the shell's own builtins: the shell
        // masks signals for a moment around each program it starts, so only
        // what it had before running anything is the mask the child got.
        f.write("#!/bin/sh\n"
                "while read -r k v; do [ \"$k\" = SigBlk: ] && m=\"$k $v\"; done < /proc/$$/status\n"
                "d=$(dirname \"$0\")\n"
                "printf '%s\\n' \"$#\" \"$@\" \"$m\" > \"$d/argumentos.tmp\"\n"
                "mv \"$d/argumentos.tmp\" \"$d/argumentos\"\n"
                "exit \"${VKT_SALIDA_OPENER:-0}\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        path_ = qgetenv("PATH");
        qputenv("PATH", carpeta_.Ruta().toLocal8Bit() + ":" + path_);
    }
    void TearDown() override {
        qputenv("PATH", path_);
        qunsetenv("VKT_SALIDA_OPENER");
        Procesos::TearDown();
    }
    // The lines the opener wrote (waits for them; empty when it never ran).
    QStringList Recibido(int Ms = 20000) {
        QFile f(carpeta_.Ruta() + "/argumentos");
        for (int k = 0; k < Ms / 50 && !f.exists(); ++k) QThread::msleep(50);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        f.close();
        f.remove();
        return l;
    }
    test::CarpetaTemporal carpeta_;
    QByteArray path_;
};

TEST_F(AbrirEnEscritorio, ElProgramaDelEscritorioRecibeUnArgumentoYNingunaSenalBloqueada) {
    // A file name a shell would split or run, and addresses; each arrives
    // whole as the one argument, to a child that SIGTERM and SIGINT reach.
    const struct {
        QUrl Direccion;
        int EsperaMs;
        QString Argumento;
    } casos[] = {
        {QUrl::fromLocalFile("/tmp/Informe de Ventas; $(touch x) 'a'.xlsx"), 0,
         "/tmp/Informe de Ventas; $(touch x) 'a'.xlsx"},
        {QUrl::fromLocalFile("/tmp/Informe de Ventas Internas.xlsx"), 3000, "/tmp/Informe de Ventas Internas.xlsx"},
        {QUrl("https://example.org/a?b=1&c=2"), 0, "https://example.org/a?b=1&c=2"},
        {QUrl("mailto:pedidos@cliente.example"), 0, "mailto:pedidos@cliente.example"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Argumento.toStdString());
        ASSERT_TRUE(os::AbrirConXdgOpen(c.Direccion, c.EsperaMs));
        const QStringList l = Recibido();
        ASSERT_EQ(l.size(), 3) << l.join(" | ").toStdString();
        EXPECT_EQ(l[0], "1");
        EXPECT_EQ(l[1], c.Argumento);
        ASSERT_TRUE(l[2].startsWith("SigBlk:"));
        const quint64 bloqueadas = l[2].mid(7).trimmed().toULongLong(nullptr, 16);
        EXPECT_EQ(bloqueadas & (Bit(SIGTERM) | Bit(SIGINT)), 0u) << l[2].toStdString();
    }
    // This thread keeps its mask.
    sigset_t ahora;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &ahora);
    EXPECT_EQ(sigismember(&ahora, SIGTERM), 1);
}

TEST_F(AbrirEnEscritorio, SinProgramaQueLoTomeSinEscritorioOSinOpenerDiceQueNo) {
    // Waited for, an opener that found no program says so.
    qputenv("VKT_SALIDA_OPENER", "3");
    EXPECT_FALSE(os::AbrirConXdgOpen(QUrl::fromLocalFile("/tmp/hoja.xlsx"), 3000));
    EXPECT_EQ(Recibido().value(1), "/tmp/hoja.xlsx");
    // A session without a screen starts nothing.
    qunsetenv("VKT_SALIDA_OPENER");
    EXPECT_FALSE(os::AbrirEnEscritorio(QUrl::fromLocalFile("/tmp/hoja.xlsx")));
    EXPECT_TRUE(Recibido(500).isEmpty());
    // No opener on PATH, or nothing to open.
    EXPECT_FALSE(os::AbrirConXdgOpen(QUrl()));
    qputenv("PATH", "/no/existe");
    EXPECT_FALSE(os::AbrirConXdgOpen(QUrl::fromLocalFile("/tmp/hoja.xlsx")));
}

}  // namespace
