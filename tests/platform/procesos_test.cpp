// The children the program starts: SIGTERM and SIGINT, blocked in the
// program's threads, are not blocked in them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <pthread.h>

#include "platform/os/Procesos.h"

using namespace vkt;

namespace {

// The signals blocked in process Pid, as /proc shows them (0 when gone).
quint64 Bloqueadas(qint64 Pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("SigBlk:")) return l.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}
constexpr quint64 Bit(int s) { return quint64(1) << (s - 1); }

// The program's mask while the test runs: SIGTERM and SIGINT blocked in
// this thread, as the program's start blocks them.
class Procesos : public testing::Test {
protected:
    void SetUp() override {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGTERM);
        sigaddset(&s, SIGINT);
        ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &s, &antes), 0);
    }
    void TearDown() override { ::pthread_sigmask(SIG_SETMASK, &antes, nullptr); }
    sigset_t antes{};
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

}  // namespace
