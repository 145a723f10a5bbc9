#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace faults {

// The file-changing operations of the programs, each on files of its own folder, as the fault-injection
// test runs them: prepared unarmed, run with the shim armed (in this process or in a child that may be
// killed), then checked after what the next start of the program does.
enum class Operation { Transaction, Compaction, Repair, Upgrade, SaveAs, NewFile, Certification, QvRepair };

inline constexpr Operation AllOperations[] = {Operation::Transaction, Operation::Compaction,
                                              Operation::Repair,      Operation::Upgrade,
                                              Operation::SaveAs,      Operation::NewFile,
                                              Operation::Certification, Operation::QvRepair};

QString nameOf(Operation operation);
std::optional<Operation> operationNamed(const QString& name);

// What a run told: success, or the number of the error it reported (0 for a plain "no").
struct Outcome {
    bool succeeded = false;
    int errorNumber = 0;
    QString message;
};

// Builds the files of the operation in `folder`, which exists and is empty.
void prepare(Operation operation, const QString& folder);
// Runs the operation on them with the shim armed; never raises.
Outcome run(Operation operation, const QString& folder);
// What the next start of the program does (removes the stale scratch files of `folder` and of the
// scratch folders, opens and closes each database), then what is wrong with the folder: a file that does
// not open, a committed row lost, a success reported for a result that is not whole, a scratch file left
// behind. Empty when all is well.
// `killed`: the run was a child killed midway, which told nothing; otherwise the run was in this
// process, whose scratch counts as that of a process that has ended, since the operation is over.
QStringList check(Operation operation, const QString& folder, const Outcome& outcome, bool killed);

// The sweep of scratch files with which the next start of a program begins, in `folder`, the scratch
// folders and the per-user folder, `killed` as for `check`.
void sweepAsNextStart(const QString& folder, bool killed);

// Whether `path` is the file whose removal was the struck call: the program could not remove it, and its
// own end or its next start does, so it is no leftover of the program's making.
bool leftByStruckRemoval(const QString& path);

} // namespace faults
