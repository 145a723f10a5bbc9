#pragma once

#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"
#include "second/data/database/MantemDB.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failures: texts print as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace platform::db {
class Database;
}

namespace Marsolt::test {

// Each test's own world: the folders, settings and installation of the test environment, an empty
// workspace, a small fixed-table file of its own named by QV/DB/tblFixas, written as the build writes the
// shipped one, read-only (five states, four municipalities, three municipal-share codes), the built model
// named by QV/DB/DbModelo and the current database QV/DB/DbAtual, QVDB.mdb in the user folder, not yet
// made.
class QvTest : public ::testing::Test {
protected:
    QvTest();
    ~QvTest() override;

    const QString& current() const { return current_; }
    const QString& fixedTablesFile() const { return fixed_; }
    static QString builtModel();
    static QString shippedFixedTables();
    // Writes the fixed-table file again with these rows added to `table`, in its source form
    // ("15\tPA\tPará"); a database that links it sees them at its next opening.
    void addFixedRows(const char16_t* table, const QStringList& rows);

    // Makes the current database from the model and opens it.
    void openCurrent();
    // A private connection to a closed file with the installation's key.
    static std::shared_ptr<platform::db::Database> connect(const QString& path);

    // On the open current database (fixtures and checks only).
    void exec(const QString& sql, const QList<platform::Value>& params = {});
    platform::Value scalar(const QString& sql, const QList<platform::Value>& params = {});
    qint64 count(const QString& table, const QString& condition = {});

    // A taxpayer (once) and a declaration of it for that year; gives the declaration number.
    std::int32_t addDeclaration(const QString& ie = QStringLiteral("100000001"), int year = 2010);
    // A reference month of the declaration, with its rows of entries and exits when `withTotals`.
    void addMonth(std::int32_t declaration, int ref, bool withTotals = false);

    platform::test::TestEnvironment env;

private:
    QList<::FixedTables::test::TabelaFixa> fixedTables_;
    QString fixed_;
    QString current_;
};

// The same with the current database made and open.
class QvDatabaseTest : public QvTest {
protected:
    QvDatabaseTest() { openCurrent(); }
};

QStringList texts(std::initializer_list<const char16_t*> literals);

} // namespace Marsolt::test
