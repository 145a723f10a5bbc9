#pragma once

#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Ivrandel::test {

// A new declaration file, open in the shared workspace and named as the current one, holding the two
// declarations of the hand-checked file duas_declaracoes.prf beside this test:
// - `rich`, of taxpayer `IeRich` for March 2012, with rows in every table the file carries;
// - `sparse`, of taxpayer `IeSparse` for April 2012, without any row below it.
// Every fixture has its own folders and an empty workspace.
class WriterFixture {
public:
    static constexpr auto IeRich = u"123.456.785.119";
    static constexpr auto IeSparse = u"100000020117";
    static const QDate RefRich;
    static const QDate RefSparse;

    WriterFixture();
    ~WriterFixture();
    WriterFixture(const WriterFixture&) = delete;
    WriterFixture& operator=(const WriterFixture&) = delete;

    // A path in the fixture's own folder.
    QString path(const QString& name) const { return env_.path(name); }

    // Runs one statement on the declaration file; returns the row id it added.
    std::int32_t insert(const QString& sql, const QList<platform::Value>& values);
    void execute(const QString& sql, const QList<platform::Value>& values);
    // A declaration of taxpayer `IeRich` without rows below it: normal, regime 01, authenticated.
    std::int32_t plainDeclaration(QDate ref1);
    platform::db::Database& database() { return *db_; }
    // Closes the file and forgets it, as after the user closed it.
    void closeDatabase();

    std::int32_t rich = 0;
    std::int32_t sparse = 0;

private:
    std::int32_t occurrence(const QString& subItem, bool own, const char* valor, const QString& fLegal = {},
                            const QString& ocorrencia = {});

    platform::test::TestEnvironment env_;
    QString path_;
    std::shared_ptr<platform::db::Database> db_;
};

} // namespace Ivrandel::test
