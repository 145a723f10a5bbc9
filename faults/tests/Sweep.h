#pragma once

#include "faults/Operations.h"
#include "faults/Shim.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::test {
class ScriptedDialogs;
}

namespace faults::test {

// The calls of an operation a sweep strikes with one kind of fault: every one of 1..calls when they fit
// the budget; otherwise `budget` of them spread evenly over the whole run and shifted by the seed (and
// the fault), so that each call is struck by as many seeds as any other and many runs strike them all.
std::vector<long> sampledCalls(long calls, long budget, std::uint64_t seed, Shim::Fault fault);

// One kind of fault struck at one call.
struct Point {
    Shim::Fault fault = Shim::Fault::Count;
    long call = 0;
};

// The points of a sweep of an operation of `calls` calls: each kind of fault at the calls of its sample.
// Prints the operation's calls, the budget, the seed, the points of each kind and what is checked.
std::vector<Point> sweepPoints(const QString& operation, long calls, long budget,
                               std::initializer_list<Shim::Fault> faults, const char* invariants);

// What the next start found after one point.
struct Verdict {
    Point point;
    bool killed = false;
    Outcome outcome;
    // The file-changing calls the program made, when it ran to its end.
    long calls = 0;
    QStringList problems;
};

// Runs each point in a process of its own, as many at once as this process has cores: the process copies
// the files of `prepared` into a folder of its own under `work`, runs the operation armed with the
// point's fault (a kill in a child of its own, killed there), then checks the folder as the program's
// next start does. The verdicts come in the order of the points.
std::vector<Verdict> runPoints(Operation operation, const QString& prepared, const QString& work,
                               const std::vector<Point>& points);

// An operation that is not one of `Operation`'s: how it runs on the files of a folder with the shim armed
// (never raising), and what the next start finds wrong with the folder afterwards (as `check`).
struct Steps {
    std::function<Outcome(const QString& folder)> run;
    std::function<QStringList(const QString& folder, const Outcome& outcome, bool killed)> check;
};

std::vector<Verdict> runPoints(const Steps& steps, const QString& prepared, const QString& work,
                               const std::vector<Point>& points);

// The sweep of an operation given as steps: one unarmed run that counts its calls (and must succeed and
// be found sound), then the points of each kind of fault at a sample of `budget` of those calls, printed
// as `sweepPoints` prints them. Each point runs in a folder of its own below `work`.
std::vector<Verdict> sweep(const QString& operation, const Steps& steps, const QString& prepared,
                           const QString& work, long budget, std::initializer_list<Shim::Fault> faults,
                           const char* invariants);

// The operation run once whole, unarmed, on a copy of the files of `prepared` in `folder` (made when
// missing), with this process's scratch folder kept whatever the run points it at; what the run told.
Outcome runWhole(const Steps& steps, const QString& prepared, const QString& folder);

// What a sweep must find at every point: nothing wrong, no point killed but those of a kill, and each of
// those killed or told as whole; `trace` says which point a failure is.
void expectSound(const std::vector<Verdict>& verdicts, const std::function<std::string(const Verdict&)>& trace);

// Which point a verdict is, for a failure's trace: the operation, the fault, the call and the seed, then
// what the run told (or that it was killed).
std::string pointTrace(const QString& operation, const Verdict& verdict);

// The user's work in a window over the current declaration file `current`, opened first as the program's
// start does, with the shim armed around `act` alone; then the files are forgotten. What the message
// boxes told, success when one of them was titled "Sucesso!"; never raises.
Outcome runInWindow(const QString& current, const std::function<void(platform::test::ScriptedDialogs&)>& act);

// The same in a QV window: the current file named by the settings is repaired and opened first, as QV's
// start does.
Outcome runInQvWindow(const std::function<void(platform::test::ScriptedDialogs&)>& act);

// A declaration file as the next start opens it: repaired first, then opened and checked whole; null,
// with the reason in `problem`, when it does not open whole.
std::shared_ptr<platform::db::Database> openedWhole(const QString& path, QString& problem);
// A file of that key opened and checked whole, as it stands; null, with the reason in `problem`, when it
// does not open whole.
std::shared_ptr<platform::db::Database> openedIntact(const QString& path, const QString& key, QString& problem);

// What a run left in `folder` beside the files named in `kept`, as "sobrou …" (a file whose removal the
// shim struck passes: the program did remove it).
QStringList leftoversIn(const QString& folder, const QStringList& kept);
// What a run left anywhere below a program's private scratch folder, its settings aside, the same way.
QStringList scratchLeftovers(const QString& scratch);

// The cores this process may run on.
int cores();

// The seed of this run's samples: QOR_FAULT_SEED when set (to run again what a run printed), otherwise
// a new one for each run.
std::uint64_t sweepSeed();

QString nameOf(Shim::Fault fault);

} // namespace faults::test
