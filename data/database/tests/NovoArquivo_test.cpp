/*
 * Checks what NovoArquivo produces: the full layout with its single version row, the password the
 * file opens with, its independence from files already open, and the absence of leftovers when a
 * build throws. The layout is compared as text with a checked-in description, and a build hook
 * injects the failure.
 */
#include "data/database/DeclarationSchema.h"
#include "data/database/tests/DatabaseTest.h"
#include "data/database/tests/SchemaDescription.h"
#include "platform/Paths.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QFileInfo>

namespace Fenlow {
namespace {

using platform::db::Database;

class NovoArquivoTest : public test::DatabaseTest {
protected:
    // The hook is set on the class and not on the fixture's object, so it would outlive the test
    // that set it; an empty one keeps a forced failure out of the next test.
    ~NovoArquivoTest() override { MantemDB::setBuildHook({}); }
};

TEST_F(NovoArquivoTest, BuildsTheWholeCurrentLayoutWithItsVersionRow)
{
    const QString path = mantem.NovoArquivo();
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(QStringLiteral("BDTemp.mdb")));
    EXPECT_EQ(test::describeFile(path), test::readGolden(QStringLiteral("new-file.schema.txt")));

    const auto db = connect(path);
    platform::db::Statement version(*db, QStringLiteral(R"(SELECT "Versão", "Observação" FROM "tblVersão")"));
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.value(0).toText(), QStringLiteral("0800"));
    EXPECT_EQ(version.value(1).toText(), DeclarationSchema::versionRemark());
    EXPECT_EQ(DeclarationSchema::versionRemark().size(), 93);
    EXPECT_FALSE(version.step());
    // The layout text shows no rows except the version ones, so stray data is looked for here: 1
    // row in tblVersão, 0 in each other table.
    for (const QString& table : platform::db::Schema(*db).tables()) {
        EXPECT_EQ(count(*db, table), table == u"tblVersão" ? 1 : 0) << table.toStdString();
    }
}

TEST_F(NovoArquivoTest, LeavesAClosedFileThatOpensOnlyWithThePassword)
{
    const QString path = newFile();
    EXPECT_TRUE(mantem.workspaceExists());
    EXPECT_EQ(errorOf([&] { Database::open(path, QStringLiteral("outra-senha")); }),
              platform::db::errc::InvalidPassword);
    EXPECT_EQ(errorOf([&] { connect(path); }), 0);
}

TEST_F(NovoArquivoTest, LeavesTheOpenFilesAsTheyWere)
{
    const QString current = newFile(QStringLiteral("Atual.mdb"));
    ASSERT_EQ(mantem.Db_Open(current), 1);
    const auto open = mantem.morvDB(current);
    // This row is the marker that must still be counted after two new files have been built.
    open->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES ('111'))"));

    const QString first = mantem.NovoArquivo();
    const QString second = mantem.NovoArquivo();
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(mantem.morvDB(current), open);
    EXPECT_EQ(count(*open, QStringLiteral("tblContribuinte")), 1);
}

TEST_F(NovoArquivoTest, ABuildThatFailsLeavesNoFile)
{
    const QString scratch = QFileInfo(platform::Paths::scratchFile(QStringLiteral("x"))).absolutePath();
    // The listing is taken before the hook is set; comparing it whole later also catches a
    // leftover under an unexpected name.
    const QStringList before = filesIn(scratch);
    MantemDB::setBuildHook([](const QString& table) {
        if (table == u"tblTORLU") {
            throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("teste"),
                                  QStringLiteral("falha"));
        }
    });
    EXPECT_EQ(errorOf([&] { mantem.NovoArquivo(); }), platform::errc::PathFileAccess);
    EXPECT_EQ(filesIn(scratch), before);
}

} // namespace
} // namespace Fenlow
