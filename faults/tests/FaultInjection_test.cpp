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
#include <list>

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

TEST_P(FaultInjectionTest, AKillAtAnyCallLosesNothing)
{
    const Operation operation = GetParam();
    const auto runChild = [&](const QString& name, const QString& plan) {
        const QString folder = freshFolder(name + QStringLiteral("/arquivos"));
        const QString scratch = freshFolder(name + QStringLiteral("/temp"));
        copyPrepared(operation, folder);
        return std::make_unique<Child>(env, QStringList{nameOf(operation), folder}, scratch, plan);
    };
    long calls = 0;
    {
        auto counting = runChild(QStringLiteral("contagem"), QStringLiteral("count:0"));
        ASSERT_EQ(counting->nextLine(), QStringLiteral("SUCESSO"));
        calls = counting->nextLine().section(u' ', 1).toLong();
        counting->finish();
    }
    ASSERT_GT(calls, 3);
    // A few children at once; each has folders of its own.
    constexpr int AtOnce = 4;
    struct Running {
        long call;
        std::unique_ptr<Child> child;
    };
    std::list<Running> running;
    const auto settle = [&](Running& done) {
        const QString name = QStringLiteral("morte-%1").arg(done.call);
        const QString said = done.child->finish();
        const bool killed = done.child->killed();
        Outcome outcome;
        outcome.succeeded = said.startsWith(QStringLiteral("SUCESSO"));
        SCOPED_TRACE(QStringLiteral("%1 morto na chamada %2 de %3 (%4)")
                         .arg(nameOf(operation))
                         .arg(done.call)
                         .arg(calls)
                         .arg(killed ? QStringLiteral("morto") : said.trimmed())
                         .toStdString());
        EXPECT_TRUE(killed || outcome.succeeded);
        EXPECT_EQ(describe(check(operation, env.path(name + QStringLiteral("/arquivos")),
                                 env.path(name + QStringLiteral("/temp")), outcome, killed))
                      .toStdString(),
                  "");
        QDir(env.path(name)).removeRecursively();
    };
    for (long call = 1; call <= calls; ++call) {
        running.push_back({call, runChild(QStringLiteral("morte-%1").arg(call),
                                          QStringLiteral("kill:%1").arg(call))});
        if (running.size() >= AtOnce) {
            settle(running.front());
            running.pop_front();
        }
    }
    for (Running& done : running) {
        settle(done);
    }
}

INSTANTIATE_TEST_SUITE_P(Operacoes, FaultInjectionTest, ::testing::ValuesIn(AllOperations),
                         [](const auto& info) { return nameOf(info.param).replace(u'-', u'_').toStdString(); });

} // namespace
} // namespace faults::test
