/*
 * Starts the scenario program with the fault shim preloaded and talks to it through its pipes. The
 * constructor passes folders and fault plan through the environment; nextLine and finish then
 * share one buffer, so output read beyond a line is kept for the next call. finish closes the
 * child's input, so it comes last.
 */
#include "FaultRun.h"

#include <QProcessEnvironment>

namespace faults::test {

Child::Child(const platform::test::TestEnvironment& environment, const QStringList& arguments,
             const QString& scratchFolder, const QString& plan)
    : process_(std::make_unique<QProcess>())
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QOR_DATA_DIR"), environment.dataDir());
    variables.insert(QStringLiteral("QOR_USER_DIR"), environment.userDir());
    variables.insert(QStringLiteral("QOR_SETTINGS_DIR"), environment.settingsDir());
    if (!scratchFolder.isEmpty()) {
        variables.insert(QStringLiteral("TMPDIR"), scratchFolder);
    }
    variables.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QOR_FAULT_SHIM));
    // The preloaded shim comes before the ASan runtime, which would otherwise refuse to start over
    // the link order.
    variables.insert(QStringLiteral("ASAN_OPTIONS"),
                     QStringLiteral("detect_leaks=0:abort_on_error=1:verify_asan_link_order=0"));
    if (plan.isEmpty()) {
        // The environment is inherited, so a plan set for the test itself would otherwise reach a
        // child meant to run unharmed.
        variables.remove(QStringLiteral("QOR_FAULT"));
    } else {
        variables.insert(QStringLiteral("QOR_FAULT"), plan);
    }
    process_->setProcessEnvironment(variables);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QStringLiteral(QOR_FAULT_SCENARIO), arguments);
}

Child::~Child()
{
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
}

// Also empty on a timeout; a partial line then stays in the buffer: "ab" now and "c\n" later give
// "abc" on the next call.
QString Child::nextLine(int timeoutMs)
{
    for (;;) {
        const qsizetype end = pending_.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            return line;
        }
        if (process_->state() == QProcess::NotRunning && process_->bytesAvailable() == 0) {
            return {};
        }
        if (!process_->waitForReadyRead(timeoutMs) && process_->bytesAvailable() == 0) {
            if (process_->state() == QProcess::NotRunning || !process_->waitForReadyRead(0)) {
                pending_ += process_->readAll();
                if (pending_.indexOf('\n') < 0) {
                    return {};
                }
            }
        }
        pending_ += process_->readAll();
    }
}

QString Child::finish(int timeoutMs)
{
    process_->closeWriteChannel();
    process_->waitForFinished(timeoutMs);
    pending_ += process_->readAll();
    const QString rest = QString::fromUtf8(pending_);
    pending_.clear();
    return rest;
}

bool Child::killed() const
{
    // True for an end by any signal, an ASan abort included, not only the shim's kill.
    return process_->exitStatus() == QProcess::CrashExit;
}

} // namespace faults::test
