// Every file-changing call of each operation fails in turn (a full disk, a failing disk) or is where the
// program is killed; after each, the next start must find every file opening whole, nothing committed
// lost, no success told for a result that is not whole, and no scratch file left behind.
//
// An operation whose calls outnumber the sweep's budget is struck at an even sample of them, shifted by
// a seed the test prints: QOR_FAULT_SEED=<seed> runs that sample again.
#include "Sweep.h"
#include "data/database/MantemDB.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/db/DatabaseError.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>
#include <vector>

namespace faults::test {
namespace {

// Points per kind of fault and operation. Each costs a copy of the files, one run and one check; this
// many keep the whole test within its ctest timeout on two busy cores (see faults/tests/CMakeLists.txt).
constexpr long Budget = 120;

const char* const Invariants = "cada arquivo abre íntegro; nada confirmado se perde; sucesso só de resultado "
                               "inteiro; nenhum arquivo temporário sobra";

class FaultInjectionTest : public ::testing::TestWithParam<Operation> {
protected:
    FaultInjectionTest() { Fenlow::MantemDB::resetForTests(); }
    ~FaultInjectionTest() override { Fenlow::MantemDB::resetForTests(); }

    static QString describe(const QStringList& problems) { return problems.join(QStringLiteral("; ")); }

    // The operation's files, built once; every point starts from a copy.
    QString prepared()
    {
        if (prepared_.isEmpty()) {
            prepared_ = env.path(QStringLiteral("preparado"));
            QDir().mkpath(prepared_);
            prepare(GetParam(), prepared_);
        }
        return prepared_;
    }

    // The number of file-changing calls of an unharmed run, which the next start finds whole.
    long countCalls()
    {
        const std::vector<Verdict> counted =
            runPoints(GetParam(), prepared(), env.path(QStringLiteral("contagem")), {{Shim::Fault::Count, 0}});
        EXPECT_TRUE(counted[0].outcome.succeeded) << counted[0].outcome.errorNumber;
        EXPECT_EQ(describe(counted[0].problems).toStdString(), "");
        return counted[0].calls;
    }

    // Strikes each kind of fault at the calls of its sample; returns the verdicts, after printing what ran.
    std::vector<Verdict> sweep(std::initializer_list<Shim::Fault> faults)
    {
        const long calls = countCalls();
        EXPECT_GT(calls, 3);
        const std::vector<Point> points =
            sweepPoints(faults::nameOf(GetParam()), calls, Budget, faults, Invariants);
        return runPoints(GetParam(), prepared(), env.path(QStringLiteral("pontos")), points);
    }

    static std::string trace(Operation operation, const Verdict& verdict)
    {
        const Outcome& outcome = verdict.outcome;
        return QStringLiteral("%1 %2 na chamada %3 (semente %4): %5")
            .arg(faults::nameOf(operation), nameOf(verdict.point.fault))
            .arg(verdict.point.call)
            .arg(sweepSeed())
            .arg(verdict.killed      ? QStringLiteral("morto")
                 : outcome.succeeded ? QStringLiteral("sucesso")
                                     : QString::number(outcome.errorNumber) + u' ' + outcome.message)
            .toStdString();
    }

    platform::test::TestEnvironment env;
    QString prepared_;
};

TEST_P(FaultInjectionTest, AFullOrFailingDiskAtAnyCallLosesNothingAndTellsTheFailure)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    for (const Verdict& verdict : sweep({Shim::Fault::NoSpace, Shim::Fault::Failing})) {
        SCOPED_TRACE(trace(GetParam(), verdict));
        EXPECT_FALSE(verdict.killed);
        EXPECT_EQ(describe(verdict.problems).toStdString(), "");
        // A failing disk is told as such, never as the engine's general failure.
        EXPECT_NE(verdict.outcome.errorNumber, platform::db::errc::EngineFailure);
    }
}

TEST_P(FaultInjectionTest, AKillAtAnyCallLosesNothing)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    for (const Verdict& verdict : sweep({Shim::Fault::Kill})) {
        SCOPED_TRACE(trace(GetParam(), verdict));
        EXPECT_TRUE(verdict.killed || verdict.outcome.succeeded);
        EXPECT_EQ(describe(verdict.problems).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Operacoes, FaultInjectionTest, ::testing::ValuesIn(AllOperations),
                         [](const auto& info) { return nameOf(info.param).replace(u'-', u'_').toStdString(); });

// The sample: all calls when they fit, otherwise the budget's number spread over the whole run, the same
// for one seed, and over the seeds every call struck equally often.
TEST(FaultSample, SpreadsTheBudgetEvenlyAndReachesEveryCallOverSeeds)
{
    EXPECT_EQ(sampledCalls(5, 120, 7, Shim::Fault::Kill), (std::vector<long>{1, 2, 3, 4, 5}));
    for (const auto& [calls, budget] : {std::pair{300L, 120L}, {121L, 120L}, {97L, 10L}}) {
        SCOPED_TRACE(calls);
        const std::vector<long> sample = sampledCalls(calls, budget, 42, Shim::Fault::NoSpace);
        EXPECT_EQ(static_cast<long>(std::set<long>(sample.begin(), sample.end()).size()), budget);
        EXPECT_EQ(sampledCalls(calls, budget, 42, Shim::Fault::NoSpace), sample);
        EXPECT_GE(sample.front(), 1);
        EXPECT_LE(sample.back(), calls);
        // Evenly spread: no gap wider than two strides, the wrap-around included.
        const long widest = 2 * ((calls + budget - 1) / budget);
        for (std::size_t i = 1; i < sample.size(); ++i) {
            EXPECT_LE(sample[i] - sample[i - 1], widest);
        }
        EXPECT_LE(sample.front() + calls - sample.back(), widest);
        std::map<long, int> struck;
        for (std::uint64_t seed = 0; seed < 10 * static_cast<std::uint64_t>(calls); ++seed) {
            for (const long call : sampledCalls(calls, budget, seed, Shim::Fault::NoSpace)) {
                ++struck[call];
            }
        }
        EXPECT_EQ(static_cast<long>(struck.size()), calls);
    }
    EXPECT_NE(sampledCalls(300, 120, 42, Shim::Fault::Kill), sampledCalls(300, 120, 42, Shim::Fault::NoSpace))
        << "each kind of fault strikes calls of its own";
}

// A struck removal names the file it left, whatever form of name the program gave; the next plan forgets it.
TEST(FaultShim, AStruckRemovalNamesTheFileItLeft)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    platform::test::TestEnvironment env;
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("remoção"))));
    const QString pasta = QDir(env.path(QStringLiteral("remoção"))).canonicalPath();
    const QString alvo = pasta + QStringLiteral("/Águas Claras.tmp");
    const QByteArray nome = QFile::encodeName(QStringLiteral("Águas Claras.tmp"));
    const QByteArray antiga = QFile::encodeName(QDir::currentPath());
    ASSERT_EQ(::chdir(QFile::encodeName(pasta).constData()), 0);
    const int dir = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::pair<const char*, std::function<int()>>> remocoes{
        {"unlink, nome absoluto", [&] { return ::unlink(QFile::encodeName(alvo).constData()); }},
        {"unlink, nome relativo", [&] { return ::unlink(nome.constData()); }},
        {"unlinkat, relativo à pasta", [&] { return ::unlinkat(dir, nome.constData(), 0); }},
    };
    for (const auto& [como, remove] : remocoes) {
        SCOPED_TRACE(como);
        QFile arquivo(alvo);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        Shim::plan(Shim::Fault::Failing, 1);
        int resultado = 0;
        {
            const Armed armado;
            resultado = remove();
        }
        EXPECT_EQ(resultado, -1);
        EXPECT_TRUE(QFile::exists(alvo));
        EXPECT_EQ(QString::fromStdString(Shim::struckRemoval()), alvo);
        Shim::plan(Shim::Fault::Count, 0);
        EXPECT_EQ(Shim::struckRemoval(), "");
    }
    ::close(dir);
    ::chdir(antiga.constData());
}

} // namespace
} // namespace faults::test
