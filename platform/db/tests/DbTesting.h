/*
 * Gives the database tests their common ground: a fixture with its own environment, a known key, a
 * small related layout and a way to read an exception as a number. Tests reach every file through
 * path(), which places it in the fixture's environment. createLayout builds on createDatabase and
 * the two table declarations, which tests also use as the expected result when they read a schema
 * back.
 */
#pragma once

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Workspace.h"
#include "platform/testing/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace platform::db::test {

// The error number an action raises, 0 when it raises none.
inline int errorNumber(const std::function<void()>& action)
{
    // Catching the base class by reference covers the errors derived from it. Any other exception
    // passes through and fails the test.
    try {
        action();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

inline QString testKey()
{
    return QString::fromUtf16(platform::test::TestEnvironment::QorDatabasePassword);
}

// A fresh encrypted file per test, and a small declaration-like layout: a parent with a Counter key and
// two children, one cascading both ways, one not cascading.
class DbTest : public ::testing::Test {
protected:
    // The workspace is shared by the whole process, so what one test opened would reach the next.
    // This runs before the environment member is destroyed.
    void TearDown() override { Workspace::resetForTests(); }

    QString path(const QString& name = QStringLiteral("teste.qor")) const { return environment.path(name); }

    std::shared_ptr<Database> createDatabase(const QString& name = QStringLiteral("teste.qor"))
    {
        // Creation refuses an existing file, so a test can use each name once.
        return Database::create(path(name), testKey());
    }

    static TableDef parentTable()
    {
        // The key is Nro, but the only index is on IE, the column the children refer to.
        return {QStringLiteral("tblPai"),
                {FieldDef::of(QStringLiteral("Nro"), FieldType::Counter),
                 FieldDef::text(QStringLiteral("IE"), 15),
                 FieldDef::of(QStringLiteral("Tipo"), FieldType::Byte),
                 FieldDef::of(QStringLiteral("Movimento"), FieldType::Boolean),
                 FieldDef::of(QStringLiteral("Saldo"), FieldType::Currency),
                 FieldDef::of(QStringLiteral("Ref1"), FieldType::DateTime),
                 FieldDef::of(QStringLiteral("Observação"), FieldType::Memo),
                 FieldDef::of(QStringLiteral("Taxa"), FieldType::Double)},
                {{QStringLiteral("IE"), {QStringLiteral("IE")}, true, true}},
                {}};
    }

    static TableDef childTable(const QString& name, bool cascade)
    {
        // The index covers IE and CFOP together, not IE alone. The table's name is built into the
        // relation's, as in "PaitblFilho", which keeps the two children's relations apart.
        return {name,
                {FieldDef::text(QStringLiteral("IE"), 15), FieldDef::text(QStringLiteral("CFOP"), 10),
                 FieldDef::of(QStringLiteral("Valor"), FieldType::Currency)},
                {{QStringLiteral("IE"), {QStringLiteral("IE"), QStringLiteral("CFOP")}, true, true}},
                {{QStringLiteral("Pai") + name,
                  QStringLiteral("tblPai"),
                  name,
                  {QStringLiteral("IE")},
                  cascade,
                  cascade}}};
    }

    std::shared_ptr<Database> createLayout()
    {
        auto database = createDatabase();
        Schema schema(*database);
        // The parent comes first because the relations of both children name it.
        schema.createTable(parentTable());
        schema.createTable(childTable(QStringLiteral("tblFilho"), true));
        schema.createTable(childTable(QStringLiteral("tblPreso"), false));
        return database;
    }

    // One per test object, so files made by one test are not met by another.
    platform::test::TestEnvironment environment;
};

} // namespace platform::db::test
