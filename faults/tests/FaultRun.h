#pragma once

#include "platform/testing/TestEnvironment.h"

#include <QProcess>
#include <QString>
#include <memory>

namespace faults::test {

// A child program fault_scenario with this test's folders and installation (and the shim preloaded,
// striking as `plan` says), whose lines can be awaited.
class Child {
public:
    Child(const platform::test::TestEnvironment& environment, const QStringList& arguments,
          const QString& scratchFolder = {}, const QString& plan = {});
    ~Child();

    // The next line it prints (without its line end); empty when it ended first.
    QString nextLine(int timeoutMs = 30000);
    // Closes its input (it then ends) and waits for the end; its remaining output.
    QString finish(int timeoutMs = 60000);
    bool killed() const;
    QProcess& process() { return *process_; }

private:
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
};

} // namespace faults::test
