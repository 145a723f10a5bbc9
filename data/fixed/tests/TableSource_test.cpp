/*
 * Checks how tab-separated table files are read and how a SQLite file is built from them. Each
 * test writes its source bytes into a test environment of its own and has TableSource::read parse
 * them. The result is then inspected or handed to FixedTableFile::write, whose output is read back
 * through plain SQLite or the database layer. Refusals arrive as platform::Error, and the tests
 * compare the start of the message, which names the file and, where there is one, the line.
 */
#include "data/fixed/FixedTableFile.h"
#include "data/fixed/TableSource.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using FixedTables::Cell;
using FixedTables::FixedTableFile;
using FixedTables::TableSource;

// The file is opened without the text flag, so bytes such as a carriage return or invalid UTF-8
// reach the disk unchanged. It is closed when the QFile goes out of scope, so the content is
// complete by the time the caller uses the returned path.
QString writeSource(const platform::test::TestEnvironment& environment, const QString& name,
                    const QByteArray& bytes)
{
    const QString path = environment.path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Gives the message of the platform::Error, or an empty string if the file was accepted, which
// then fails the callers' prefix checks. Any other exception type passes through and fails the
// test.
QString refusal(const QString& path)
{
    try {
        TableSource::read(path);
    } catch (const platform::Error& error) {
        return error.message();
    }
    return QString();
}

TEST(TableSource, ReadsColumnsAndTypedCells)
{
    platform::test::TestEnvironment environment;
    const QString path =
        writeSource(environment, QStringLiteral("tblTeste.tsv"),
                    "Código:TEXT(3):KEY\tNome:TEXT_MEMO\tAtivo:INT_BOOLEAN\tQuantidade:INT_SHORT\n"
                    "São\tum nome\t-1\t-32768\n"
                    "abc\t\t0\t\n");
    const TableSource source = TableSource::read(path);

    EXPECT_EQ(source.name(), QStringLiteral("tblTeste"));
    ASSERT_EQ(source.columns().size(), 4);
    EXPECT_EQ(source.columns()[0].declaredType, QStringLiteral("TEXT(3)"));
    EXPECT_EQ(source.columns()[0].width, 3);
    EXPECT_TRUE(source.columns()[0].key);
    EXPECT_FALSE(source.columns()[1].key);
    ASSERT_EQ(source.rows().size(), 2);
    EXPECT_EQ(source.rows()[0].line, 2);
    // This is three characters but four bytes in UTF-8, so it fits TEXT(3) only because width is
    // counted in characters.
    EXPECT_EQ(source.rows()[0].cells[0], Cell(QStringLiteral("São")));
    EXPECT_EQ(source.rows()[0].cells[2], Cell(qint64(-1)));
    // The lowest value a signed 16-bit integer can hold, so this tests the edge of the range.
    EXPECT_EQ(source.rows()[0].cells[3], Cell(qint64(-32768)));
    // An empty field becomes monostate for a text column as well as for a number, not an empty
    // string.
    EXPECT_EQ(source.rows()[1].cells[1], Cell(std::monostate{}));
    EXPECT_EQ(source.rows()[1].cells[3], Cell(std::monostate{}));
}

struct MalformedCase {
    // Also becomes the test's name, so it must stay distinct once its punctuation and blanks are
    // replaced.
    const char* what;
    // The whole file, header included, so that a case can also break the header.
    QByteArray content;
    QString expected; // the start of the message: file, line and reason
};

class MalformedSource : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSource, IsRefusedNamingFileAndLine)
{
    platform::test::TestEnvironment environment;
    const QString path = writeSource(environment, QStringLiteral("tblTeste.tsv"), GetParam().content);
    const QString message = refusal(path);
    // Only the start is compared, so the wording after the expected part may change freely.
    EXPECT_TRUE(message.startsWith(GetParam().expected)) << message.toStdString();
}

const QByteArray Header = "Código:TEXT(3):KEY\tValor:INT_BYTE\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSource,
    ::testing::Values(
        MalformedCase{"too few fields", Header + "abc\t1\nabd\n",
                      QStringLiteral("tblTeste.tsv, linha 3: esperados 2 campos, encontrados 1")},
        MalformedCase{"too many fields", Header + "abc\t1\t2\n",
                      QStringLiteral("tblTeste.tsv, linha 2: esperados 2 campos, encontrados 3")},
        MalformedCase{"blank line", Header + "abc\t1\n\nabd\t2\n",
                      QStringLiteral("tblTeste.tsv, linha 3: esperados 2 campos, encontrados 0")},
        MalformedCase{"text longer than its column", Header + "Sãoo\t1\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Código\" passa de 3 caracteres")},
        MalformedCase{"blank around a value", Header + "ab \t1\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Código\" tem espaços")},
        MalformedCase{"Windows line end", Header + "abc\t1\r\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Valor\" tem espaços")},
        MalformedCase{"empty key", Header + "\t1\n",
                      QStringLiteral("tblTeste.tsv, linha 2: a chave \"Código\" está vazia")},
        MalformedCase{"byte out of range", Header + "abc\t256\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Valor\" não é um número de 0 a 255")},
        MalformedCase{"not a number", Header + "abc\t1,5\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Valor\" não é um número")},
        MalformedCase{"boolean other than -1 and 0", "Código:TEXT(3)\tAtivo:INT_BOOLEAN\nabc\t1\n",
                      QStringLiteral("tblTeste.tsv, linha 2: o campo \"Ativo\" não é um número de -1 a 0")},
        MalformedCase{"unknown type", "Código:TEXT(3)\tValor:CURRENCY\n",
                      QStringLiteral("tblTeste.tsv, linha 1: coluna 2 do cabeçalho: tipo desconhecido")},
        MalformedCase{"header without a type", "Código\n",
                      QStringLiteral("tblTeste.tsv, linha 1: coluna 1 do cabeçalho")},
        MalformedCase{"text width above 255", "Código:TEXT(256)\n",
                      QStringLiteral("tblTeste.tsv, linha 1: coluna 1 do cabeçalho")},
        MalformedCase{"column twice", "Código:TEXT(3)\tcódigo:TEXT(3)\n",
                      QStringLiteral("tblTeste.tsv, linha 1: a coluna \"código\" se repete")},
        MalformedCase{"last line not ended", Header + "abc\t1",
                      QStringLiteral("tblTeste.tsv, linha 2: a última linha não termina")},
        MalformedCase{"empty file", "", QStringLiteral("tblTeste.tsv: o arquivo está vazio")},
        MalformedCase{"not UTF-8", Header + "S\xe3o\t1\n",
                      QStringLiteral("tblTeste.tsv: o arquivo não está em UTF-8")}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        QString name = QString::fromUtf8(info.param.what);
        // GoogleTest takes only ASCII letters, digits and underscores in these names: "boolean
        // other than -1 and 0" becomes "boolean_other_than__1_and_0".
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(TableSource, RefusesAFileNotNamedAfterItsTable)
{
    platform::test::TestEnvironment environment;
    // The content is a valid header, so the extension is the only reason left for refusing it.
    const QString path = writeSource(environment, QStringLiteral("tblTeste.txt"), Header);
    EXPECT_TRUE(refusal(path).startsWith(QStringLiteral("tblTeste.txt: o nome do arquivo")))
        << refusal(path).toStdString();
}

class FixedTableFileTest : public ::testing::Test {
protected:
    // The output has a directory to itself, apart from the sources, so a listing there shows just
    // what a build left behind.
    QString output() const { return environment.path(QStringLiteral("out/tblFixas.fix")); }
    QStringList filesBesideOutput() const
    {
        // Hidden and system files are left out by default; asking for them makes a leftover
        // temporary file show up too.
        return QDir(QFileInfo(output()).path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Every call overwrites the same tblTeste.tsv and reads it at once, so the table name is the
    // same in each build.
    TableSource source(const QByteArray& rows) const
    {
        return TableSource::read(writeSource(environment, QStringLiteral("tblTeste.tsv"), Header + rows));
    }
    // Uses the SQLite C interface directly, so the check does not depend on the layer that wrote
    // the file. Returns the first column of the first row, or a null string if there is no row.
    QString readBack(const char* sql) const
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(
            sqlite3_open_v2(QFile::encodeName(output()).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
        QString result;
        // The text belongs to the statement, so it is copied into the result before the statement
        // is finalized.
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // Must come before the close, because sqlite3_close refuses while a statement is still
        // open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

    platform::test::TestEnvironment environment;

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(output()).path())); }
};

TEST_F(FixedTableFileTest, WritesAReadOnlyFileOfTheTables)
{
    FixedTableFile::write(output(), {source("abc\t1\nabd\t\n")});

    EXPECT_EQ(filesBesideOutput(), QStringList{QStringLiteral("tblFixas.fix")});
    // Masks out the read bits, so the comparison holds only if nobody may write.
    EXPECT_EQ(QFileInfo(output()).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // Without ifnull, the null in "abd" would make its whole concatenation null, and group_concat
    // would silently skip the row.
    EXPECT_EQ(
        readBack(
            "SELECT group_concat(\"Código\" || '=' || ifnull(\"Valor\", 'nulo'), ';') FROM \"tblTeste\""),
        QStringLiteral("abc=1;abd=nulo"));
}

// The file is made by the database layer from the tables' definitions, so the layer reads back what was
// declared: each column's type, the key as the primary index, text compared byte for byte.
TEST_F(FixedTableFileTest, TheLayerReadsBackTheDefinitionsItWrote)
{
    FixedTableFile::write(output(), {source("abc\t1\n")});

    const auto db = platform::db::Database::open(output(), QString(), {.readOnly = true});
    const platform::db::Schema schema(*db);
    // The whole list is compared, so column order and text width count as well as the types.
    EXPECT_EQ(schema.fields(QStringLiteral("tblTeste")),
              (QList<platform::db::FieldDef>{platform::db::FieldDef::text(QStringLiteral("Código"), 3),
                                             platform::db::FieldDef::of(QStringLiteral("Valor"),
                                                                        platform::db::FieldType::Byte)}));
    const QList<platform::db::IndexDef> indexes = schema.indexes(QStringLiteral("tblTeste"));
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_TRUE(indexes.first().primary);
    EXPECT_EQ(indexes.first().fields, QStringList{QStringLiteral("Código")});
    // The stored key is 'abc'; a comparison that ignored case would count 1.
    EXPECT_EQ(readBack("SELECT count(*) FROM \"tblTeste\" WHERE \"Código\" = 'ABC'"), QStringLiteral("0"));
}

TEST_F(FixedTableFileTest, RefusesADuplicateKeyNamingItsLineAndLeavesNoFile)
{
    try {
        FixedTableFile::write(output(), {source("abc\t1\nabd\t2\nabc\t3\n")});
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("tblTeste.tsv, linha 4: ")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(filesBesideOutput().isEmpty()) << filesBesideOutput().join(u' ').toStdString();
}

TEST_F(FixedTableFileTest, AFailedBuildKeepsThePreviousFile)
{
    FixedTableFile::write(output(), {source("abc\t1\n")});
    const TableSource twice = source("abd\t2\n");

    // Two ways to fail: the same table given twice, then a key repeated within one table.
    EXPECT_THROW(FixedTableFile::write(output(), {twice, twice}), platform::Error);
    EXPECT_THROW(FixedTableFile::write(output(), {source("abd\t2\nabd\t3\n")}), platform::Error);

    EXPECT_EQ(filesBesideOutput(), QStringList{QStringLiteral("tblFixas.fix")});
    // Still the row of the first build; neither failed attempt left an "abd".
    EXPECT_EQ(readBack("SELECT group_concat(\"Código\") FROM \"tblTeste\""), QStringLiteral("abc"));
}

TEST_F(FixedTableFileTest, ReplacesThePreviousFileWhenComplete)
{
    FixedTableFile::write(output(), {source("abc\t1\n")});
    FixedTableFile::write(output(), {source("abd\t2\n")});

    EXPECT_EQ(filesBesideOutput(), QStringList{QStringLiteral("tblFixas.fix")});
    // Only the new row is there, so the second build replaced the first instead of adding to it,
    // although the first file was write-protected.
    EXPECT_EQ(readBack("SELECT group_concat(\"Código\") FROM \"tblTeste\""), QStringLiteral("abd"));
}

TEST_F(FixedTableFileTest, GeneratorProgramReportsARefusedLineAndWritesNothing)
{
    const QString malformed =
        writeSource(environment, QStringLiteral("tblTeste.tsv"), Header + "abc\t1\nabd\n");
    QProcess generator;
    // The program takes the output path first and then the source; its own path comes from a macro
    // that must be defined when this test is compiled.
    generator.start(QString::fromUtf8(QOR_FIXED_TABLES_GENERATOR), {output(), malformed});
    ASSERT_TRUE(generator.waitForFinished());

    // The exit code means something only after a normal exit, so this is checked too.
    EXPECT_EQ(generator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(generator.exitCode(), 1);
    // The full text is compared here, so any extra output on the error stream fails the test.
    EXPECT_EQ(QString::fromUtf8(generator.readAllStandardError()),
              QStringLiteral("qor_fixed_tables: tblTeste.tsv, linha 3: esperados 2 campos, encontrados 1\n"));
    EXPECT_TRUE(filesBesideOutput().isEmpty()) << filesBesideOutput().join(u' ').toStdString();
}

} // namespace
