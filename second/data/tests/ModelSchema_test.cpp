/*
 * Checks the layout of the databases made from the model, their encryption, and the relations that
 * the layout enforces. The first tests compare a new database and the model itself with a stored
 * description and try the copy with a right and a wrong key. The cascade tests fill two taxpayers
 * with known rows, delete a parent inside a savepoint, compare the row counts table by table and
 * roll back, so that each deletion starts from the same rows.
 */
#include "data/database/tests/SchemaDescription.h"
#include "data/objects/tests/ErrorOf.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "second/data/database/ModelSchema.h"
#include "second/data/tests/QvTest.h"

#include <QFile>
#include <QFileInfo>

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::s;
using platform::db::Database;

class ModelTest : public QvTest {};

TEST_F(ModelTest, ANewDatabaseHasTheLayoutOfTheModelAndNoRows)
{
    openCurrent();
    // openCurrent leaves the file open in the workspace. It is closed here so that the checks read
    // it through a connection of their own.
    MantemDB().Db_close(current());
    const QString golden = Fenlow::test::readGolden(QStringLiteral("model.schema.txt"));
    // A description that could not be read stops the test here, before it is compared with
    // anything.
    ASSERT_FALSE(golden.isEmpty());
    {
        const auto db = connect(current());
        EXPECT_EQ(Fenlow::test::describeSchema(*db), golden);
        // The names come from ModelSchema, so a table added there is checked for rows without a
        // change to this test.
        for (const auto& table : ModelSchema::tables()) {
            EXPECT_EQ(
                db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(platform::db::quoted(table.name)),
                           {}, platform::db::FieldType::Long),
                platform::Value(0))
                << table.name.toStdString();
        }
    }
    // The model itself is plain and read-only; each copy takes the installation's key.
    const auto model = Database::open(builtModel(), QString(), {.readOnly = true});
    EXPECT_EQ(Fenlow::test::describeSchema(*model), golden);
    EXPECT_FALSE(QFileInfo(builtModel()).permissions() & QFileDevice::WriteOwner);
}

TEST_F(ModelTest, ACopyOpensOnlyUnderTheInstallationKey)
{
    openCurrent();
    MantemDB().Db_close(current());
    QFile file(current());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with these 15 characters and a zero byte; reading 15 leaves the
    // zero out of the comparison.
    EXPECT_NE(file.read(15), QByteArray("SQLite format 3")) << "the copy is not encrypted";
    file.close();
    EXPECT_EQ(errorOf([&] { Database::open(current(), QStringLiteral("Outra-senha")); }),
              platform::db::errc::InvalidPassword);
    EXPECT_EQ(errorOf([&] { connect(current()); }), 0);
}

class CascadeTest : public QvDatabaseTest {
protected:
    // Taxpayer A with a declaration of two months, four interstate lines and a municipal-share value;
    // taxpayer B with a declaration of one month and one interstate line.
    CascadeTest()
        : first(addDeclaration(QStringLiteral("100000001"), 2010))
        , second(addDeclaration(QStringLiteral("200000002"), 2010))
    {
        // The months come before the lines that refer to them, since a row without its parent is
        // refused. With totals, a month also gets one row of entries and one of exits.
        addMonth(first, 1, true);
        addMonth(first, 2, true);
        addMonth(second, 1, true);
        // The values are declaration, month, type and state: three lines on month 1 of the first
        // declaration, one on its month 2, and one on the second declaration.
        for (const auto& [declaration, ref, tipo, uf] : {std::tuple{first, 1, 0, u"11"},
                                                         {first, 1, 1, u"11"},
                                                         {first, 1, 0, u"35"},
                                                         {first, 2, 0, u"11"},
                                                         {second, 1, 1, u"13"}}) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                     "VALUES (?, ?, ?, ?)"),
                 {declaration, ref, tipo, s(uf)});
        }
        // This row has no month: it hangs on the declaration directly, so deleting a month must
        // leave it.
        exec(QStringLiteral("INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Valor\") VALUES (?, "
                            "'3.1', 10000)"),
             {first});
    }

    // The rows left in the declaration, month, entry, exit, interstate and municipal-share tables.
    std::vector<qint64> rowsLeft()
    {
        std::vector<qint64> rows;
        // The order of the tables here is the order of the numbers in the expected lists below;
        // change them together.
        for (const char16_t* table : {u"tblDeclaração", u"tblReferência", u"tblEntradas", u"tblSaídas",
                                      u"tblDetalhesInterUFs", u"tblTORLU"}) {
            rows.push_back(count(s(table)));
        }
        return rows;
    }

    std::int32_t first;
    std::int32_t second;
};

TEST_F(CascadeTest, DeletingAParentTakesWhatHangsOnItAndNothingElse)
{
    struct Deletion {
        const char* what;
        QString sql;
        std::vector<qint64> left;
    };
    // Deleting month 1 of the first declaration takes one month, one entry and one exit, 3 to 2,
    // and three interstate lines, 5 to 2; the municipal share stays at 1. Deleting the declaration
    // leaves only what belongs to taxpayer B. Deleting the taxpayer gives the same counts, because
    // A has just that one declaration.
    const Deletion deletions[] = {
        {"a month",
         QStringLiteral("DELETE FROM \"tblReferência\" WHERE \"Declaração\" = %1 AND \"Ref\" = 1").arg(first),
         {2, 2, 2, 2, 2, 1}},
        {"a declaration",
         QStringLiteral("DELETE FROM \"tblDeclaração\" WHERE \"Declaração\" = %1").arg(first),
         {1, 1, 1, 1, 1, 0}},
        {"a taxpayer",
         QStringLiteral("DELETE FROM \"tblContribuinte\" WHERE \"IE\" = '100000001'"),
         {1, 1, 1, 1, 1, 0}},
    };
    const std::vector<qint64> before{2, 3, 3, 3, 5, 1};
    ASSERT_EQ(rowsLeft(), before);
    for (const Deletion& deletion : deletions) {
        SCOPED_TRACE(deletion.what);
        const auto db = ObtemBancoAberto(current());
        // ROLLBACK TO undoes the deletion but keeps the savepoint on the stack, so RELEASE has to
        // follow, or the next round would nest inside it.
        db->execute(QStringLiteral("SAVEPOINT tentativa"));
        db->execute(deletion.sql);
        EXPECT_EQ(rowsLeft(), deletion.left);
        db->execute(QStringLiteral("ROLLBACK TO tentativa"));
        db->execute(QStringLiteral("RELEASE tentativa"));
        ASSERT_EQ(rowsLeft(), before);
    }
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs"), QStringLiteral("\"Declaração\" = %1").arg(second)),
              1);
}

TEST_F(CascadeTest, RowsWithoutTheirParentAndSecondDeclarationsOfAYearAreRefused)
{
    // Only months 1 and 2 were added to this declaration, so an entry of month 3 has no parent.
    EXPECT_EQ(errorOf([&] {
                  exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\") VALUES (?, 3)"),
                       {first});
              }),
              platform::db::errc::RelatedRecordRequired)
        << "an entry of a month that was never added";
    // The sum of two positive keys is greater than either, for example 1 and 2 give 3, so it names
    // no declaration.
    EXPECT_EQ(errorOf([&] { addMonth(first + second, 1); }), platform::db::errc::RelatedRecordRequired);
    // addDeclaration passes over a taxpayer that already exists, so the duplicate reported here is
    // the declaration's pair of taxpayer and year. The same taxpayer with 2011 is accepted.
    EXPECT_EQ(errorOf([&] { addDeclaration(QStringLiteral("100000001"), 2010); }),
              platform::errc::DuplicateKey);
    EXPECT_EQ(errorOf([&] { addMonth(first, 1); }), platform::errc::DuplicateKey);
    EXPECT_EQ(errorOf([&] { addDeclaration(QStringLiteral("100000001"), 2011); }), 0);
}

} // namespace
} // namespace Marsolt::test
