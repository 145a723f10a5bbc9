// Every file-changing call of each operation fails in turn (a full disk, a failing disk) or is where the
// program is killed; after each, the next start must find every file opening whole, nothing committed
// lost, no success told for a result that is not whole, and no scratch file left behind.
#include "FaultRun.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/Paths.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <list>
#include <sys/wait.h>
#include <unistd.h>

namespace faults::test {
namespace {

class FaultInjectionTest : public ::testing::TestWithParam<Operation> {
protected:
    FaultInjectionTest() { Fenlow::MantemDB::resetForTests(); }
    ~FaultInjectionTest() override { Fenlow::MantemDB::resetForTests(); }

    // A new, empty folder for one run.
    QString freshFolder(const QString& name) const
    {
        const QString folder = env.path(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
    static QString ownScratchFolder()
    {
        return QFileInfo(platform::Paths::scratchFile(QStringLiteral("x"))).absolutePath();
    }
    static QString describe(const QStringList& problems) { return problems.join(QStringLiteral("; ")); }
    // The operation's files, built once and copied for each run.
    void copyPrepared(Operation operation, const QString& folder)
    {
        if (prepared_.isEmpty()) {
            prepared_ = freshFolder(QStringLiteral("preparado"));
            prepare(operation, prepared_);
        }
        for (const QString& name : QDir(prepared_).entryList(QDir::Files | QDir::Hidden)) {
            ASSERT_TRUE(QFile::copy(prepared_ + u'/' + name, folder + u'/' + name));
        }
    }

    platform::test::TestEnvironment env;
    QString prepared_;
};

TEST_P(FaultInjectionTest, AFullOrFailingDiskAtAnyCallLosesNothingAndTellsTheFailure)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    const Operation operation = GetParam();
    QString folder = freshFolder(QStringLiteral("contagem"));
    copyPrepared(operation, folder);
    Shim::plan(Shim::Fault::Count, 0);
    const Outcome unharmed = run(operation, folder);
    const long calls = Shim::calls();
    ASSERT_TRUE(unharmed.succeeded) << unharmed.errorNumber;
    ASSERT_GT(calls, 3);
    EXPECT_EQ(describe(check(operation, folder, ownScratchFolder(), unharmed, false)).toStdString(), "");

    for (const auto fault : {Shim::Fault::NoSpace, Shim::Fault::Failing}) {
        for (long call = 1; call <= calls; ++call) {
            folder = freshFolder(QStringLiteral("falha"));
            copyPrepared(operation, folder);
            Shim::plan(fault, call);
            const Outcome outcome = run(operation, folder);
            const QString trace = QStringLiteral("%1 %2 na chamada %3 de %4: %5")
                                      .arg(nameOf(operation),
                                           fault == Shim::Fault::NoSpace ? u"ENOSPC" : u"EIO")
                                      .arg(call)
                                      .arg(calls)
                                      .arg(outcome.succeeded ? QStringLiteral("sucesso")
                                                             : QString::number(outcome.errorNumber) +
                                                                   u' ' + outcome.message);
            SCOPED_TRACE(trace.toStdString());
            EXPECT_EQ(describe(check(operation, folder, ownScratchFolder(), outcome, false)).toStdString(), "");
            // A failing disk is told as such, never as the engine's general failure.
            EXPECT_NE(outcome.errorNumber, platform::db::errc::EngineFailure);
        }
    }
}

// The child is a fork of this process, killed by the shim at its call: it starts with the keys this
// process has derived, so each of its hundreds of runs costs only its own writes.
TEST_P(FaultInjectionTest, AKillAtAnyCallLosesNothing)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    const Operation operation = GetParam();
    const QString counting = freshFolder(QStringLiteral("contagem"));
    copyPrepared(operation, counting);
    Shim::plan(Shim::Fault::Count, 0);
    ASSERT_TRUE(run(operation, counting).succeeded);
    const long calls = Shim::calls();
    ASSERT_GT(calls, 3);

    struct Running {
        long call;
        pid_t child;
        int reply; // the pipe on which the child tells whether it succeeded
        QString folder;
    };
    const auto start = [&](long call) {
        const QString folder = freshFolder(QStringLiteral("morte-%1").arg(call));
        copyPrepared(operation, folder);
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            Shim::plan(Shim::Fault::Kill, call);
            const char said = run(operation, folder).succeeded ? 'S' : 'E';
            [[maybe_unused]] const auto written = ::write(pipe[1], &said, 1);
            ::_exit(0);
        }
        ::close(pipe[1]);
        return Running{call, child, pipe[0], folder};
    };
    const auto settle = [&](const Running& done) {
        char said = 0;
        const bool told = ::read(done.reply, &said, 1) == 1;
        ::close(done.reply);
        int status = 0;
        ::waitpid(done.child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        Outcome outcome;
        outcome.succeeded = told && said == 'S';
        SCOPED_TRACE(QStringLiteral("%1 morto na chamada %2 de %3 (%4)")
                         .arg(nameOf(operation))
                         .arg(done.call)
                         .arg(calls)
                         .arg(killed ? QStringLiteral("morto") : QString(QChar::fromLatin1(said)))
                         .toStdString());
        EXPECT_TRUE(killed || outcome.succeeded);
        // The killed child's private scratch folder is this process's own, emptied by the check.
        EXPECT_EQ(describe(check(operation, done.folder, ownScratchFolder(), outcome, true)).toStdString(), "");
        QDir(done.folder).removeRecursively();
    };
    // One child at a time: forks of one process share its private scratch folder and the names it gives.
    constexpr std::size_t AtOnce = 1;
    std::list<Running> running;
    for (long call = 1; call <= calls; ++call) {
        running.push_back(start(call));
        if (running.size() >= AtOnce) {
            settle(running.front());
            running.pop_front();
        }
    }
    for (const Running& done : running) {
        settle(done);
    }
}

INSTANTIATE_TEST_SUITE_P(Operacoes, FaultInjectionTest, ::testing::ValuesIn(AllOperations),
                         [](const auto& info) { return nameOf(info.param).replace(u'-', u'_').toStdString(); });

} // namespace
} // namespace faults::test
