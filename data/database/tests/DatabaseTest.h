#pragma once

#include "data/database/MantemDB.h"
#include "data/database/SharedWorkspace.h"
#include "data/database/SqlConnection.h"
#include "platform/Error.h"
#include "platform/testing/TestEnvironment.h"

#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

namespace Fenlow::test {

// Each test gets its own folders, an empty workspace, and new files built by NovoArquivo.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() { SharedWorkspace::reset(); }
    ~DatabaseTest() override { SharedWorkspace::reset(); }

    // A new file moved to `name` in the user folder, as the programs do.
    QString newFile(const QString& name = QStringLiteral("Declaração.mdb"));
    static std::unique_ptr<SqlConnection> connect(const QString& path);
    // The number of the error that `action` raises, or 0 when it raises none.
    template <typename Action> static int errorOf(Action&& action) {
        try {
            action();
        } catch (const platform::Error& error) {
            return error.number();
        }
        return 0;
    }
    static qint64 count(SqlConnection& db, const QString& table);
    static QByteArray contents(const QString& path);

    platform::test::TestEnvironment env;
    MantemDB mantem;
};

} // namespace Fenlow::test
