/*
 * Strikes an operation with a fault at chosen file-changing calls, each time on a fresh copy of
 * prepared files, and gathers what a check finds afterwards. A sweep starts with an unharmed
 * counting run, picks call numbers from its total, and hands the points to runPoints, which forks
 * one child process per point, up to cores() at a time. Each child copies the files, runs, checks
 * and sends its verdict back through a pipe; a Kill point forks once more, so that a process is
 * left to do the check. Both sides of a pipe must write and read the same fields in the same
 * order. The seed is fixed once per process, so the printed one repeats the sample. The functions
 * at the end open windows, inspect databases and look for leftovers on behalf of the steps.
 */
#include "Sweep.h"

#include "data/database/CorrigeConverteDB.h"
#include "data/database/MantemDB.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "platform/Error.h"
#include "platform/ScratchFiles.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <random>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace faults::test {

namespace {

std::uint64_t mixed(std::uint64_t value)
{
    // splitmix64: neighbouring seeds give unrelated shifts.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// A write to a pipe may take fewer bytes than asked, so the loop goes on from what was taken. An
// interrupted write is tried again; on another error it gives up, and the reader finds a shorter
// or empty answer.
void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        done += written;
    }
}

// A child of this process. The painting of a window hands its fills to the global pool's threads, which
// do not cross a fork: a child that painted would wait on them forever, so they end first.
pid_t forked()
{
    QThreadPool::globalInstance()->waitForDone();
    return ::fork();
}

// Reads until the end of the pipe, which comes only when no process holds its write end any more.
// The caller must therefore close its own copy of that end first, or this waits forever.
QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return bytes;
        }
        bytes.append(buffer, got);
    }
}

// decodedOutcome reads these fields back in this order; the fixed-width qint32 is what it expects
// for the error number.
QByteArray encoded(const Outcome& outcome)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << outcome.succeeded << qint32(outcome.errorNumber) << outcome.message;
    return bytes;
}

// Takes the stream rather than the bytes, so that the caller can go on reading the fields that
// follow the outcome.
Outcome decodedOutcome(QDataStream& in)
{
    Outcome outcome;
    qint32 number = 0;
    in >> outcome.succeeded >> number >> outcome.message;
    outcome.errorNumber = number;
    return outcome;
}

// Copies the files of `prepared` into `folder`, made when missing; what did not copy.
QStringList copiedInto(const QString& prepared, const QString& folder)
{
    QStringList problems;
    QDir().mkpath(folder);
    for (const QString& name : QDir(prepared).entryList(QDir::Files | QDir::Hidden)) {
        // QFile::copy does not overwrite: a file of the same name already in the folder is
        // reported as a problem too.
        if (!QFile::copy(prepared + u'/' + name, folder + u'/' + name)) {
            problems.append(QStringLiteral("o arquivo preparado %1 não foi copiado").arg(name));
        }
    }
    return problems;
}

// The program: armed with the point's fault, it runs the operation and tells its outcome, unless the
// shim kills it first.
[[noreturn]] void runProgram(const Steps& steps, const QString& folder, const Point& point, int reply)
{
    Shim::plan(point.fault, point.call);
    Outcome outcome;
    try {
        outcome = steps.run(folder);
    } catch (const std::exception& error) {
        // Never back into the test program, which would go on running its tests from here.
        outcome.errorNumber = -1;
        outcome.message = QStringLiteral("a operação levantou: %1").arg(QString::fromUtf8(error.what()));
    }
    // The count of calls is appended behind the outcome in the same array; runMachine reads it
    // right after decodedOutcome.
    QByteArray said = encoded(outcome);
    QDataStream(&said, QIODevice::Append) << qint64(Shim::calls());
    // A program killed during the run does not reach this write, so its reader gets an empty
    // answer. The _exit after it skips the exit handlers and static destructors copied from the
    // test program.
    writeAll(reply, said);
    ::_exit(0);
}

// The machine of one point: its files, the program run on them, then the next start's check, told to
// the sweep.
[[noreturn]] void runMachine(const Steps& steps, const QString& prepared, const QString& folder,
                             const Point& point, int reply)
{
    QStringList problems;
    Outcome outcome;
    bool killed = false;
    qint64 calls = 0;
    // A copy that failed skips both the run and the check; the point then reports just the files
    // that are missing.
    problems.append(copiedInto(prepared, folder));
    // A check that raises is a problem of the point, never a way back into the test program.
    const auto checked = [&](bool killedRun) {
        // The outcome is captured by reference, so the check sees what the run has filled in by
        // then, not the empty one of this moment.
        try {
            return steps.check(folder, outcome, killedRun);
        } catch (const std::exception& error) {
            return QStringList{QStringLiteral("a verificação levantou: %1").arg(QString::fromUtf8(error.what()))};
        } catch (...) {
            return QStringList{QStringLiteral("a verificação levantou uma exceção")};
        }
    };
    // Count takes this branch as well, so the counting run of a sweep happens directly in the
    // machine.
    if (problems.isEmpty() && point.fault != Shim::Fault::Kill) {
        // Told failures need no program of their own: run here, then checked as by the next start.
        Shim::plan(point.fault, point.call);
        try {
            outcome = steps.run(folder);
        } catch (const std::exception& error) {
            outcome.errorNumber = -1;
            problems.append(QStringLiteral("a operação levantou: %1").arg(QString::fromUtf8(error.what())));
        }
        // Read before the check, so that nothing the check does can enter the number.
        calls = Shim::calls();
        problems.append(checked(false));
    } else if (problems.isEmpty()) {
        // SIGKILL would end the machine itself and leave nobody to look at the files, so a Kill
        // point runs the operation in a second process.
        int told[2];
        if (::pipe(told) != 0) {
            problems.append(QStringLiteral("sem pipe para o programa"));
        } else {
            const pid_t program = forked();
            if (program == 0) {
                ::close(told[0]);
                runProgram(steps, folder, point, told[1]);
            }
            ::close(told[1]);
            // The pipe is drained before the wait: an answer larger than the pipe's buffer would
            // otherwise leave the program blocked in its write and the machine blocked in waitpid.
            const QByteArray said = readAll(told[0]);
            ::close(told[0]);
            int status = 0;
            while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            // Only a death by SIGKILL counts as the planned one. After another signal or an early
            // exit, killed stays false and the missing answer becomes a problem. The state told
            // there is the raw wait status: on Linux, exit code 1 shows as 256.
            killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!killed) {
                if (said.isEmpty()) {
                    problems.append(
                        QStringLiteral("o programa terminou sem dizer o resultado (estado %1)").arg(status));
                } else {
                    // The program got to its end without being killed, so its own outcome and
                    // count stand.
                    QDataStream in(said);
                    outcome = decodedOutcome(in);
                    in >> calls;
                }
            }
            // The program has ended: its scratch is a stale one, as after any process.
            problems.append(checked(true));
        }
    }
    QDir(folder).removeRecursively();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // runPoints reads these fields in the same order: killed, the three of the outcome, calls,
    // problems. A field added here must be added there at the same place.
    out << killed << outcome.succeeded << qint32(outcome.errorNumber) << outcome.message << calls << problems;
    writeAll(reply, bytes);
    ::_exit(0);
}

} // namespace

// Call numbers start at 1 and come back ascending. When the budget covers all calls, each is
// taken; otherwise the sample is evenly spaced and wraps round the end. With 100 calls, a budget
// of 4 and a shift of 90, the offsets 0, 25, 50, 75 give 91, 16, 41, 66, sorted to 16, 41, 66, 91.
std::vector<long> sampledCalls(long calls, long budget, std::uint64_t seed, Shim::Fault fault)
{
    std::vector<long> chosen;
    if (calls <= budget) {
        for (long call = 1; call <= calls; ++call) {
            chosen.push_back(call);
        }
        return chosen;
    }
    // The kind of fault goes into the top byte of the seed, so that one seed gives each kind a
    // shift of its own. The remainder is taken unsigned, which keeps the shift between 0 and calls
    // - 1.
    const auto shift = static_cast<long>(mixed(seed ^ (static_cast<std::uint64_t>(fault) << 56)) %
                                         static_cast<std::uint64_t>(calls));
    for (long i = 0; i < budget; ++i) {
        // Multiplying before dividing spreads the remainder: 10 calls with a budget of 4 give
        // offsets 0, 2, 5, 7, where a fixed step of 10 / 4 = 2 would stop at 6. As calls exceed
        // the budget here, the offsets differ and no call is chosen twice.
        chosen.push_back(1 + (shift + i * calls / budget) % calls);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::vector<Point> sweepPoints(const QString& operation, long calls, long budget,
                               std::initializer_list<Shim::Fault> faults, const char* invariants)
{
    std::vector<Point> points;
    QString counts;
    for (const Shim::Fault fault : faults) {
        const std::vector<long> chosen = sampledCalls(calls, budget, sweepSeed(), fault);
        for (const long call : chosen) {
            points.push_back({fault, call});
        }
        counts += QStringLiteral(", %1 %2").arg(nameOf(fault)).arg(chosen.size());
    }
    std::printf("%s: %ld chamadas; orçamento %ld pontos por falha; semente %llu; pontos rodados%s; "
                "%d ao mesmo tempo; verificado após cada: %s\n",
                qPrintable(operation), calls, budget, static_cast<unsigned long long>(sweepSeed()),
                qPrintable(counts), cores(), invariants);
    // Flushed before runPoints forks, so that no child starts with this line still in its copy of
    // the buffer.
    std::fflush(stdout);
    return points;
}

// Wraps a named operation as Steps, so that both kinds of sweep go through the one runner below.
std::vector<Verdict> runPoints(Operation operation, const QString& prepared, const QString& work,
                               const std::vector<Point>& points)
{
    const Steps steps{[operation](const QString& folder) { return run(operation, folder); },
                      [operation](const QString& folder, const Outcome& outcome, bool killed) {
                          return check(operation, folder, outcome, killed);
                      }};
    return runPoints(steps, prepared, work, points);
}

// The verdicts come back in the order of the points, whichever machine ends first, because each
// running entry keeps the index of its point. The loop alternates between starting machines up to
// the limit and collecting what the running ones have sent.
std::vector<Verdict> runPoints(const Steps& steps, const QString& prepared, const QString& work,
                               const std::vector<Point>& points)
{
    std::vector<Verdict> verdicts(points.size());
    struct Running {
        std::size_t index;
        pid_t machine;
        int reply;
        QByteArray said;
    };
    std::vector<Running> running;
    const std::size_t atOnce = static_cast<std::size_t>(cores());
    std::size_t next = 0;
    while (next < points.size() || !running.empty()) {
        while (next < points.size() && running.size() < atOnce) {
            int reply[2];
            if (::pipe(reply) != 0) {
                break;
            }
            // A folder for each point, by its position in the list, keeps machines that run at
            // once out of each other's files.
            const QString folder = work + QStringLiteral("/ponto-%1").arg(next);
            // The parent closes its write end right after this fork and before the next one, so
            // later machines do not inherit it. Otherwise the end of this pipe would have to wait
            // for them too.
            const pid_t machine = forked();
            if (machine == 0) {
                ::close(reply[0]);
                runMachine(steps, prepared, folder, points[next], reply[1]);
            }
            ::close(reply[1]);
            // Set in the parent: after the fork, what the machine writes to its own copy of the
            // verdicts is not seen here.
            verdicts[next].point = points[next];
            running.push_back({next, machine, reply[0], {}});
            ++next;
        }
        // Built anew each round from the running list, so that waiting[i] and running[i] speak of
        // the same machine.
        std::vector<pollfd> waiting;
        for (const Running& one : running) {
            waiting.push_back({one.reply, POLLIN, 0});
        }
        if (::poll(waiting.data(), waiting.size(), -1) < 0) {
            continue;
        }
        // Backwards, because erasing entry i moves down just the entries behind it, which have
        // been visited. With three machines and the middle one done, the last moves to index 1 and
        // the loop goes on with index 0, still aligned.
        for (std::size_t i = waiting.size(); i-- > 0;) {
            // A closed pipe shows as POLLHUP, which poll reports unasked; testing for POLLIN alone
            // would miss a machine that ended without writing.
            if (waiting[i].revents == 0) {
                continue;
            }
            Running& one = running[i];
            char buffer[4096];
            const ssize_t got = ::read(one.reply, buffer, sizeof buffer);
            // One read per machine and round: a longer answer arrives in pieces over several
            // rounds while the others are served as well.
            if (got > 0) {
                one.said.append(buffer, got);
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            ::close(one.reply);
            // Reached once the pipe has ended, so the machine is finishing and the wait is short.
            // It also reaps the process.
            int status = 0;
            while (::waitpid(one.machine, &status, 0) < 0 && errno == EINTR) {
            }
            Verdict& verdict = verdicts[one.index];
            // A machine that died before answering, by a crash for instance, still yields a
            // verdict, and its problem makes expectSound fail.
            if (one.said.isEmpty()) {
                verdict.problems.append(QStringLiteral("a verificação terminou sem resposta (estado %1)").arg(status));
            } else {
                QDataStream in(one.said);
                in >> verdict.killed;
                verdict.outcome = decodedOutcome(in);
                qint64 calls = 0;
                in >> calls >> verdict.problems;
                verdict.calls = static_cast<long>(calls);
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The machines' own scratch folders, left as by processes that have ended.
    platform::ScratchFiles::removeStale(QDir::tempPath());
    return verdicts;
}

// The unharmed run gives the total from which the points are drawn. Its checks are EXPECTs, so a
// bad count is reported and the points are run all the same.
std::vector<Verdict> sweep(const QString& operation, const Steps& steps, const QString& prepared,
                           const QString& work, long budget, std::initializer_list<Shim::Fault> faults,
                           const char* invariants)
{
    const std::vector<Verdict> counted =
        runPoints(steps, prepared, work + QStringLiteral("/contagem"), {{Shim::Fault::Count, 0}});
    EXPECT_TRUE(counted[0].outcome.succeeded) << counted[0].outcome.message.toStdString();
    EXPECT_EQ(counted[0].problems.join(u';').toStdString(), "");
    EXPECT_GT(counted[0].calls, 3);
    const std::vector<Point> points = sweepPoints(operation, counted[0].calls, budget, faults, invariants);
    return runPoints(steps, prepared, work + QStringLiteral("/pontos"), points);
}

// Runs the operation unharmed in this process, without fork or check, and leaves the folder in
// place so that the caller can read the complete result from it.
Outcome runWhole(const Steps& steps, const QString& prepared, const QString& folder)
{
    const QStringList problems = copiedInto(prepared, folder);
    if (!problems.isEmpty()) {
        Outcome outcome;
        outcome.errorNumber = -1;
        outcome.message = problems.join(u';');
        return outcome;
    }
    // The run points the scratch folder at one of its own, beside the folder, which goes with the points.
    const QByteArray scratch = qgetenv("TMPDIR");
    Shim::plan(Shim::Fault::Count, 0);
    const Outcome outcome = steps.run(folder);
    qputenv("TMPDIR", scratch);
    return outcome;
}

void expectSound(const std::vector<Verdict>& verdicts, const std::function<std::string(const Verdict&)>& trace)
{
    for (const Verdict& verdict : verdicts) {
        SCOPED_TRACE(trace(verdict));
        if (verdict.point.fault == Shim::Fault::Kill) {
            // The number struck comes from the counting run, and a run may end before reaching it.
            // Such a run was not killed, and must then have succeeded.
            EXPECT_TRUE(verdict.killed || verdict.outcome.succeeded);
        } else {
            EXPECT_FALSE(verdict.killed);
        }
        EXPECT_EQ(verdict.problems.join(u';').toStdString(), "");
    }
}

std::string pointTrace(const QString& operation, const Verdict& verdict)
{
    // The message goes in last: a %1 within its text would otherwise be filled by a later arg.
    return QStringLiteral("%1 %2 na chamada %3 (semente %4): %5")
        .arg(operation, nameOf(verdict.point.fault))
        .arg(verdict.point.call)
        .arg(sweepSeed())
        .arg(verdict.killed ? QStringLiteral("morto") : verdict.outcome.message)
        .toStdString();
}

namespace {

// The user's work in a window, between the opening of the program's current file and the program's end,
// which forgets every open file.
Outcome inWindow(const std::function<void()>& opening, const std::function<void()>& ending,
                 const std::function<void(platform::test::ScriptedDialogs&)>& act)
{
    Outcome outcome;
    try {
        // An opening that raises a platform::Error gives an outcome with its number and no
        // message; the user's part is skipped, but the ending still runs, so no open file is
        // carried into the next use.
        opening();
    } catch (const platform::Error& error) {
        outcome.errorNumber = error.number();
        ending();
        return outcome;
    }
    platform::test::ScriptedDialogs dialogs;
    {
        // Armed for the user's part alone: the scope closes before the ending, and the opening
        // came before it.
        const Armed armed;
        act(dialogs);
    }
    outcome.message = dialogs.texts().join(u'|');
    for (const auto& message : dialogs.messages()) {
        // Success is a message titled exactly so; one among several is enough, even beside others.
        outcome.succeeded = outcome.succeeded || message.title == u"Sucesso!";
    }
    ending();
    return outcome;
}

} // namespace

Outcome runInWindow(const QString& current, const std::function<void(platform::test::ScriptedDialogs&)>& act)
{
    return inWindow([&current] { Fenlow::MantemDB().Db_Open(current); },
                    [] {
                        Fenlow::MantemDB::resetForTests();
                        platform::db::Workspace::resetForTests();
                    },
                    act);
}

Outcome runInQvWindow(const std::function<void(platform::test::ScriptedDialogs&)>& act)
{
    return inWindow(
        [] {
            QString current;
            // The repair comes before the opening. One that returns false is turned into a
            // platform::Error, so that inWindow reports it like an opening that failed.
            if (!Marsolt::CorrigeConverteDB().Corrige(current)) {
                throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("faults"),
                                      QStringLiteral("o arquivo corrente não se repara"));
            }
            Marsolt::MantemDB().Db_Open(current);
            Marsolt::resetBancoAtualForTests();
        },
        [] {
            Marsolt::MantemDB::resetForTests();
            platform::db::Workspace::resetForTests();
            Marsolt::resetBancoAtualForTests();
        },
        act);
}

// Repairs the file first and then tests it, as the next start would meet it. A null result comes
// with the reason in problem; on success problem is left as it was, so callers pass it in empty.
std::shared_ptr<platform::db::Database> openedWhole(const QString& path, QString& problem)
{
    if (!Fenlow::CorrigeConverteDB().Corrige(path)) {
        // Why, and beside what.
        problem = path + QStringLiteral(": a abertura seguinte não o repara (%1na pasta: %2)")
                             .arg(Fenlow::MantemDB::isOpen(path) ? QStringLiteral("aberto; ") : QString(),
                                  QDir(QFileInfo(path).absolutePath())
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                      .join(u','));
        return nullptr;
    }
    return openedIntact(path, Fenlow::MantemDB::databasePassword(), problem);
}

std::shared_ptr<platform::db::Database> openedIntact(const QString& path, const QString& key, QString& problem)
{
    try {
        auto db = platform::db::Database::open(path, key);
        // SQLite answers a single row "ok" for a sound database and descriptions of the damage
        // otherwise, so the first value is enough to tell.
        if (db->scalar(QStringLiteral("PRAGMA integrity_check"), {}, platform::db::FieldType::Memo).toText() != u"ok") {
            problem = path + QStringLiteral(": não está íntegro");
            return nullptr;
        }
        return db;
    } catch (const platform::Error& error) {
        problem = path + QStringLiteral(": não abre (%1 %2)").arg(error.number()).arg(error.message());
        return nullptr;
    }
}

QStringList leftoversIn(const QString& folder, const QStringList& kept)
{
    QStringList left;
    // Looks at the top level of the folder only, but counts subfolders, hidden entries and system
    // ones such as broken links.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!kept.contains(name) && !leftByStruckRemoval(folder + u'/' + name)) {
            left.append(QStringLiteral("sobrou %1").arg(name));
        }
    }
    return left;
}

QStringList scratchLeftovers(const QString& scratch)
{
    QStringList left;
    QDirIterator files(scratch, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = files.next();
        // Files below a config folder are not scratch: the settings a run writes go there. The
        // test is on the whole path. Folders left empty are not counted, as the iterator gives
        // files only.
        if (!name.contains(QStringLiteral("/config/")) && !leftByStruckRemoval(name)) {
            left.append(QStringLiteral("sobrou %1").arg(name));
        }
    }
    return left;
}

// Counts the processors this process may use, not those of the machine: bound to 2 of 8, it gives
// 2. It is at least 1, since runPoints could start nothing with 0.
int cores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&allowed));
}

std::uint64_t sweepSeed()
{
    // Settled at the first call and kept, so that the seed printed, the one used for the samples
    // and the one in the traces are the same.
    static const std::uint64_t seed = [] {
        const QByteArray given = qgetenv("QOR_FAULT_SEED");
        bool valid = false;
        const std::uint64_t parsed = given.toULongLong(&valid);
        // An unset variable or one that is not a decimal number fails the parse, and a random seed
        // is drawn.
        if (valid) {
            return parsed;
        }
        std::random_device device;
        // Two draws of 32 bits make up the 64 of the seed.
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

QString nameOf(Shim::Fault fault)
{
    switch (fault) {
    case Shim::Fault::Count:
        return QStringLiteral("contagem");
    case Shim::Fault::NoSpace:
        return QStringLiteral("ENOSPC");
    case Shim::Fault::Failing:
        return QStringLiteral("EIO");
    case Shim::Fault::Kill:
        return QStringLiteral("morte");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, compilers
    // can warn when a new kind of fault has no name here.
    return {};
}

} // namespace faults::test
