#pragma once

#include "data/database/MantemDB.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/testing/TestEnvironment.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failures: texts print as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace Fenlow::test {

// Each test gets its own folders, an empty workspace, and new files built by NovoArquivo.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() { MantemDB::resetForTests(); }
    ~DatabaseTest() override { MantemDB::resetForTests(); }

    // A new file moved to `name` in the user folder, as the programs do.
    QString newFile(const QString& name = QStringLiteral("Declaração.mdb"));
    // A new file whose schema row of tblQOR says "CREATE TABLE ... AS SELECT 1", as no engine writes it: a
    // file crafted with the installation's key, which once crashed the engine that read it.
    QString craftedFile(const QString& name);
    // A private connection to the file with the installation's key.
    static std::shared_ptr<platform::db::Database> connect(const QString& path);
    // The number of the error that `action` raises, or 0 when it raises none.
    template <typename Action> static int errorOf(Action&& action)
    {
        try {
            action();
        } catch (const platform::Error& error) {
            return error.number();
        }
        return 0;
    }
    static qint64 count(platform::db::Database& db, const QString& table, const QString& condition = {});
    static QByteArray contents(const QString& path);
    // The names of the files in the folder.
    static QStringList filesIn(const QString& folder);

    platform::test::TestEnvironment env;
    MantemDB mantem;
};

} // namespace Fenlow::test
