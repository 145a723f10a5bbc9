/*
 * Checks the reading of dBase tables and of the DOS code pages their texts use. The tables are
 * made on the spot with shapelib, so the reader is tested against files that another library
 * wrote. writeTable builds a good table, which tests read directly or first rename or cut short;
 * errorOf turns a refused read into its error number. The temporary folder has to outlive the path
 * that writeTable returns.
 */
#include "platform/DbaseTable.h"
#include "platform/DosCodePages.h"
#include "platform/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace {

using platform::DbaseTable;

// A table of two fields, NOME (text) and NUMERO (number), with the given language-driver mark (nullptr: no
// mark) and one row per name, the second row deleted.
QString writeTable(const QTemporaryDir& dir, const char* codePage, const QList<QByteArray>& names)
{
    // shapelib names what it creates "<name>.dbf": renamed afterwards to the old program's name.
    const QString created = dir.filePath(QStringLiteral("tabela.dbf"));
    const QString path = dir.filePath(QStringLiteral("D_CONTR.DBF"));
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(created).constData(), codePage);
    EXPECT_NE(dbf, nullptr);
    DBFAddField(dbf, "NOME", FTString, 20, 0);
    DBFAddField(dbf, "NUMERO", FTDouble, 14, 0);
    for (int row = 0; row < names.size(); ++row) {
        DBFWriteStringAttribute(dbf, row, 0, names[row].constData());
        // The numbers exceed 32 bits and rise by one per row, so the third row holds 123456785121
        // and a mixed-up row is noticed.
        DBFWriteDoubleAttribute(dbf, row, 1, 123456785119.0 + row);
    }
    if (names.size() > 1) {
        // Deleting in dBase only marks the row, so it still counts as a row and stays in the file.
        DBFMarkRecordDeleted(dbf, 1, 1);
    }
    DBFClose(dbf);
    // QFile::rename does not overwrite, so a table from an earlier call in the same folder has to
    // go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::rename(created, path));
    return path;
}

// Gives the number of the platform::Error that reading raises, or 0 when the table is accepted;
// other exceptions pass through to the test.
int errorOf(const QString& path)
{
    try {
        DbaseTable::read(path);
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

TEST(DosCodePages, PortugueseLettersOfBothCodePages)
{
    // "Ação Çé" in each: the tilde letters differ (850 has them, 437 does not).
    EXPECT_EQ(platform::fromCp850(QByteArray("A\x87\xC6o \x80\x82")), QStringLiteral("Ação Çé"));
    EXPECT_EQ(platform::fromCp437(QByteArray("A\x87\xC6o \x80\x82")), QStringLiteral("Aç╞o Çé"));
    EXPECT_EQ(platform::fromCp850(QByteArray("\xE4\xE5\xB5\xC7\xA0")), QStringLiteral("õÕÁÃá"));
    EXPECT_EQ(platform::fromCp437(QByteArray("\xA4\xA5\xFF")), QStringLiteral("ñÑ\u00A0"));
}

TEST(DbaseTable, TextsAreDecodedByTheLanguageDriverMark)
{
    struct Case {
        const char* mark;
        QByteArray bytes;
        DbaseTable::CodePage codePage;
        QString expected;
    };
    // A table without a mark is read as code page 850. The first literal is split because a hex
    // escape would otherwise take the following "a" as one more digit.
    const QList<Case> cases = {
        {"LDID/1",
         QByteArray("Pe\x87"
                    "as"),
         DbaseTable::CodePage::Cp437, QStringLiteral("Peças")},
        {"LDID/2", QByteArray("Jo\xC6o"), DbaseTable::CodePage::Cp850, QStringLiteral("João")},
        {"LDID/3", QByteArray("Jo\xE3o"), DbaseTable::CodePage::Cp1252, QStringLiteral("João")},
        {nullptr, QByteArray("Jo\xC6o"), DbaseTable::CodePage::Cp850, QStringLiteral("João")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark ? c.mark : "no mark");
        QTemporaryDir dir;
        // The spaces put around the bytes must be gone from the text read back.
        const DbaseTable table = DbaseTable::read(writeTable(dir, c.mark, {"  " + c.bytes + "  "}));
        EXPECT_EQ(table.codePage(), c.codePage);
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.text(0, 0), c.expected);
    }
}

TEST(DbaseTable, FieldsRowsAndDeletedMarks)
{
    QTemporaryDir dir;
    const DbaseTable table = DbaseTable::read(writeTable(dir, "LDID/2", {"Um", "Dois", "Tres"}));
    EXPECT_EQ(table.fieldNames(), (QStringList{QStringLiteral("NOME"), QStringLiteral("NUMERO")}));
    // The field is called NUMERO in the table, so the lookup ignores letter case; an unknown name
    // gives -1.
    EXPECT_EQ(table.fieldIndex(QStringLiteral("numero")), 1);
    EXPECT_EQ(table.fieldIndex(QStringLiteral("CGC")), -1);
    EXPECT_EQ(table.fieldType(0), 'C');
    EXPECT_TRUE(table.isNumeric(1));
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_FALSE(table.isDeleted(0));
    EXPECT_TRUE(table.isDeleted(1));
    EXPECT_FALSE(table.isDeleted(2));
    EXPECT_EQ(table.text(2, 0), QStringLiteral("Tres"));
    // A numeric field without decimals reads as plain digits, with no padding, decimal point or
    // exponent.
    EXPECT_EQ(table.text(2, 1), QStringLiteral("123456785121"));
}

TEST(DbaseTable, AFileInAnyLetterCaseIsReadAsItIsNamed)
{
    QTemporaryDir dir;
    const QString written = writeTable(dir, "LDID/2", {"Um"});
    const QString lower = dir.filePath(QStringLiteral("d_contr.Dbf"));
    ASSERT_TRUE(QFile::rename(written, lower));
    EXPECT_EQ(DbaseTable::read(lower).text(0, 0), QStringLiteral("Um"));
}

TEST(DbaseTable, WhatIsNoTableIsRefused)
{
    QTemporaryDir dir;
    // The QFile closes when the lambda returns, so the bytes are on file before the table reader
    // opens it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    EXPECT_EQ(errorOf(dir.filePath(QStringLiteral("NADA.DBF"))), DbaseTable::NotFound);
    EXPECT_EQ(errorOf(write(QStringLiteral("TEXTO.DBF"), "IE;NMCONTR\r\n123456785119;Teste\r\n")),
              DbaseTable::NotATable);
    EXPECT_EQ(errorOf(write(QStringLiteral("VAZIO.DBF"), {})), DbaseTable::NotATable);
    // Four bytes are fewer than the 32 of a dBase header's fixed part.
    EXPECT_EQ(errorOf(write(QStringLiteral("CURTO.DBF"), QByteArray("\x03\x5F\x07\x1A", 4))),
              DbaseTable::NotATable);

    // A whole table cut short: its header promises rows the file does not hold.
    QFile table(writeTable(dir, "LDID/2", {"Um", "Dois", "Tres"}));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    // A row takes 35 bytes: the deletion mark, 20 for NOME and 14 for NUMERO. Cutting 30 leaves
    // the header and the first two rows intact and breaks the third.
    ASSERT_TRUE(table.resize(table.size() - 30));
    table.close();
    EXPECT_EQ(errorOf(table.fileName()), DbaseTable::NotATable);
}

} // namespace
