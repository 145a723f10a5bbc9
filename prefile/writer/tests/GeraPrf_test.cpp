/*
 * Exercises the writer of declaration files from end to end against a fixture database, reading
 * back the bytes it leaves on disk. The tests compare a normal file with a stored one, check that
 * authentication mode does not depend on the clock or the settings, and cover the moment at which
 * the file appears. Tables of cases then provoke refusals and check the error number, part of the
 * message and that no file was left. Most tests go through the write helper, which runs one writer
 * over a list of declarations with a fixed clock.
 */
#include "certify/Rastovel/Rastovel.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/TextLines.h"
#include "platform/Texts.h"
#include "platform/db/Transaction.h"
#include "prefile/layout/RecordLayout.h"
#include "prefile/layout/tests/WellFormed.h"
#include "prefile/writer/GeraPrf.h"
#include "prefile/writer/tests/WriterFixture.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Ivrandel::GeraPrf;
using Ivrandel::test::WriterFixture;
using platform::Value;

using platform::s;

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison and not as an error of its own.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An expected file from the data folder beside the test sources. A missing one reads as empty, so
// callers must assert that it is not empty before comparing.
QByteArray golden(const char* name)
{
    return contents(platform::test::sourceDir() + QStringLiteral("/data/") + QString::fromLatin1(name));
}

// A fixed time that makes normal files repeatable: it appears in record 01 as 20120425 followed by
// 140309.
QDateTime clock()
{
    return {QDate(2012, 4, 25), QTime(14, 3, 9)};
}

struct Wanted {
    QString ie;
    QDate ref;
};

// The two declarations of the fixture that the tests ask for by IE and reference.
const Wanted rich{s(WriterFixture::IeRich), WriterFixture::RefRich};
const Wanted sparse{s(WriterFixture::IeSparse), WriterFixture::RefSparse};

void expectWellFormed(const QByteArray& file)
{
    prefile::test::expectWellFormed(file, prefile::recordLayouts());
}

// Cuts a field out of a line by the writer's own layout table, so these checks follow the layout
// if a field moves; the tests with fixed offsets do not.
QByteArray field(const QByteArray& line, const char16_t* code, const char16_t* name)
{
    return prefile::fieldOf(line, prefile::layoutOf(code).field(name));
}

class GeraPrfTest : public ::testing::Test {
protected:
    // Writes the declarations in that order as one file and returns it.
    QByteArray write(const QList<Wanted>& declarations, bool authentication = false,
                     std::function<QDateTime()> now = clock)
    {
        // A new writer for each file, since one that has been started refuses a second start.
        GeraPrf writer(std::move(now));
        writer.GravaRegistroMestre(path, static_cast<std::int32_t>(declarations.size()), authentication);
        for (const Wanted& wanted : declarations) {
            writer.GravaDocFiscal(wanted.ie, wanted.ref, authentication);
        }
        // Read while the writer is still alive, which also shows that the file is complete and
        // readable without waiting for its destructor.
        return contents(path);
    }

    // Declared before path because the initialiser of path calls it, and members are initialised
    // in the order of their declaration.
    WriterFixture fixture;
    QString path = fixture.path(QStringLiteral("saida.prf"));
};

TEST_F(GeraPrfTest, TwoDeclarationsAreWrittenAsTheHandCheckedFile)
{
    const QByteArray file = write({rich, sparse});
    const QByteArray expected = golden("duas_declaracoes.prf");
    ASSERT_FALSE(expected.isEmpty());
    const QList<QByteArray> lines = platform::splitLines(file);
    const QList<QByteArray> expectedLines = platform::splitLines(expected);
    // Comparing line by line first names the line that differs. The loop stops at the shorter
    // file, so missing or extra lines and differing line ends are left to the whole comparison
    // after it.
    for (qsizetype i = 0; i < std::min(lines.size(), expectedLines.size()); ++i) {
        EXPECT_EQ(lines[i], expectedLines[i]) << "line " << i + 1;
    }
    EXPECT_EQ(file, expected);
    expectWellFormed(file);
}

TEST_F(GeraPrfTest, AuthenticationModeWritesTheSameFileOnEveryRun)
{
    // The versions come from the declaration itself, not from the reference the screens last chose.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("11/2002"));
    // The two runs differ only in their clocks, so equal bytes show that the time does not reach
    // the file.
    const QByteArray first = write({rich}, true, clock);
    const QByteArray second =
        write({rich}, true, [] { return QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)); });
    EXPECT_EQ(first, second);
    expectWellFormed(first);

    // Only the date, time and versions of record 01 and the internal key differ from a normal file.
    const QList<QByteArray> normal = platform::splitLines(write({rich}));
    const QList<QByteArray> authenticated = platform::splitLines(first);
    ASSERT_EQ(normal.size(), authenticated.size());
    // The 22 zeros are 8 for the date, 6 for the time and 4 for each of the two versions, which
    // are zeros because this declaration is later than 20/12/2002. The last four digits are the
    // count of declarations.
    EXPECT_EQ(authenticated[0], "0101" + QByteArray(22, '0') + "0001");
    // After the leading 0101 come the date 20120425, the time 140309, the versions 0800 and 0210
    // and the count 0001.
    EXPECT_EQ(normal[0], QByteArray("010120120425140309080002100001"));
    EXPECT_EQ(field(authenticated[1], u"05", u"ChaveInterna"), QByteArray(32, '0'));
    // The internal key takes the 32 characters from offset 113 to 144, so the text before 113 and
    // from 145 on must be the same in both modes.
    EXPECT_EQ(authenticated[1].left(113), normal[1].left(113));
    EXPECT_EQ(authenticated[1].mid(145), normal[1].mid(145));
    for (qsizetype i = 2; i < normal.size(); ++i) {
        EXPECT_EQ(authenticated[i], normal[i]) << "line " << i + 1;
    }
}

TEST_F(GeraPrfTest, TheConsistencyStampComputesItsCodeOverTheFileWhileTheWriterLives)
{
    // A fresh file, the code appended by the certification library and read back from the file's end before
    // the writer is released. The same declaration gets the same code each time.
    const QString scratch = fixture.path(QStringLiteral("tempXYZ.prf"));
    const auto stamp = [&] {
        // The code is appended to the file, so each run begins without the one left by the run
        // before.
        QFile::remove(scratch);
        // Uses the real clock on purpose: the two codes can match at different moments because
        // authentication mode writes the date and time as zeros.
        GeraPrf writer;
        writer.GravaRegistroMestre(scratch, 1, true);
        writer.GravaDocFiscal(rich.ie, rich.ref, true);
        // Called inside the writer's scope, so the library must be able to open and extend the
        // file while the writer exists. The temporary byte array behind constData lives until the
        // call returns.
        EXPECT_EQ(
            Rastovel::f_genik_qor(scratch.toLocal8Bit().constData(), "0123456789ABCDEF0123456789ABCDEF"), 0);
        return contents(scratch).right(32);
    };
    const QByteArray code = stamp();
    EXPECT_EQ(code.size(), 32);
    EXPECT_EQ(stamp(), code);
}

TEST_F(GeraPrfTest, TheAuthenticationFileInMemoryIsTheFileAuthenticationModeWrites)
{
    for (const Wanted& wanted : {rich, sparse}) {
        SCOPED_TRACE(wanted.ie.toStdString());
        const QByteArray written = write({wanted}, true);
        // Removed so that the listing below can find only what the in-memory call itself might
        // leave behind.
        QFile::remove(path);
        EXPECT_EQ(GeraPrf(clock).ArquivoAutenticacao(wanted.ie, wanted.ref), written);
        // The trailing wildcard and the hidden filter are there to catch a temporary file as well
        // as a finished one.
        EXPECT_EQ(QDir(fixture.path({})).entryList({QStringLiteral("*.prf*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(GeraPrfTest, AuthenticationVersionsFollowTheReferenceOfTheDeclaration)
{
    // The first case is the boundary: a Ref1 of exactly 20/12/2002 still takes the earlier
    // versions. Each setting points to the other side of the boundary, so a writer that followed
    // the settings would fail every case.
    const struct {
        QDate ref1;
        const char* settingsReference; // what the screens last chose, which plays no part
        QByteArray versions;
    } cases[] = {
        {QDate(2002, 12, 20), "01/2003", "07100201"},
        {QDate(2002, 11, 20), "01/2003", "07100201"},
        {QDate(2003, 1, 20), "12/2002", "00000000"},
    };
    for (const auto& c : cases) {
        fixture.plainDeclaration(c.ref1);
        platform::Settings::write(platform::context::RefAtual, QString::fromLatin1(c.settingsReference));
        const QByteArray file = write({{s(WriterFixture::IeRich), c.ref1}}, true);
        // The versions start at offset 18: 4 leading characters, 8 of date and 6 of time. They are
        // 4 characters each, hence the 8 compared.
        EXPECT_EQ(file.mid(18, 8), c.versions) << c.ref1.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(GeraPrfTest, TheSecondReferenceAndTheFixedICMSBelongToRegime02Only)
{
    // Every row stores the same fixed amount, and all but the null one store a Ref2, so the zeros
    // expected for 01, 03 and 04 show that the regime suppresses stored values. The null row shows
    // that regime 02 accepts a missing Ref2 and writes zeros.
    const struct {
        const char* regime;
        Value ref2;
        QByteArray refInicial;
        QByteArray icmsFixPer;
    } cases[] = {
        {"01", QDate(2012, 1, 20), "000000", "000000000000000"},
        {"02", QDate(2012, 1, 20), "201201", "000000000150000"},
        {"02", Value::null(), "000000", "000000000150000"},
        {"03", QDate(2012, 1, 20), "000000", "000000000000000"},
        {"04", QDate(2012, 1, 20), "000000", "000000000000000"},
    };
    for (const auto& c : cases) {
        fixture.execute(
            QStringLiteral(
                R"(UPDATE "tblQOR" SET "RegTrib" = ?, "Ref2" = ?, "ICMSFixPerRES" = ? WHERE "NroQOR" = ?)"),
            {QString::fromLatin1(c.regime), c.ref2, platform::Currency::fromUnits(1500), fixture.sparse});
        const QByteArray header = platform::splitLines(write({sparse})).value(1);
        EXPECT_EQ(field(header, u"05", u"RegTrib"), QByteArray(c.regime));
        EXPECT_EQ(field(header, u"05", u"RefInicial"), c.refInicial) << c.regime;
        EXPECT_EQ(field(header, u"05", u"ICMSFixPer"), c.icmsFixPer) << c.regime;
    }
}

TEST_F(GeraPrfTest, TheFileIsThereOnlyWhenItsLastDeclarationIsWritten)
{
    {
        // Closed at the end of this block, so the older content is on disk before the writer
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    GeraPrf writer(clock);
    writer.GravaRegistroMestre(path, 2, false);
    writer.GravaDocFiscal(rich.ie, rich.ref, false);
    // One of two announced declarations has been taken, so the older file must still be untouched.
    EXPECT_EQ(contents(path), "an older file");
    writer.GravaDocFiscal(sparse.ie, sparse.ref, false);
    const QByteArray file = contents(path);
    expectWellFormed(file);
    // Complete while the writer lives, and open to others: the consistency check appends its code to it.
    QFile appended(path);
    ASSERT_TRUE(appended.open(QIODevice::Append));
    appended.write(QByteArray(32, 'C'));
    appended.close();
    EXPECT_EQ(contents(path), file + QByteArray(32, 'C'));
}

TEST_F(GeraPrfTest, CallsOutOfOrderAreRefused)
{
    // Each row makes its calls on a fresh writer; the last call is the one expected to throw. The
    // numbers are those listed in the header of GeraPrf.
    const struct {
        const char* what;
        std::function<void(GeraPrf&)> calls;
        int number;
    } cases[] = {
        {"a declaration before the master record",
         [](GeraPrf& w) { w.GravaDocFiscal(rich.ie, rich.ref, false); }, 52},
        {"a second master record",
         [&](GeraPrf& w) {
             w.GravaRegistroMestre(path, 1, false);
             w.GravaRegistroMestre(path, 1, false);
         },
         55},
        {"no declarations", [&](GeraPrf& w) { w.GravaRegistroMestre(path, 0, false); }, 5},
        {"more declarations than four digits count",
         [&](GeraPrf& w) { w.GravaRegistroMestre(path, 10000, false); }, 5},
        {"two declarations to authenticate", [&](GeraPrf& w) { w.GravaRegistroMestre(path, 2, true); }, 5},
        {"an authentication file in memory after the master record",
         [&](GeraPrf& w) {
             w.GravaRegistroMestre(path, 1, false);
             w.ArquivoAutenticacao(rich.ie, rich.ref);
         },
         55},
        {"a second authentication file in memory",
         [&](GeraPrf& w) {
             w.ArquivoAutenticacao(rich.ie, rich.ref);
             w.ArquivoAutenticacao(sparse.ie, sparse.ref);
         },
         55},
        {"more declarations than announced",
         [&](GeraPrf& w) {
             // The first declaration completes the file and writes it. It is removed before the
             // extra call so that the check at the end of the loop tells whether the refused call
             // wrote anything.
             w.GravaRegistroMestre(path, 1, false);
             w.GravaDocFiscal(sparse.ie, sparse.ref, false);
             QFile::remove(path);
             w.GravaDocFiscal(rich.ie, rich.ref, false);
         },
         5},
        {"the same declaration twice",
         [&](GeraPrf& w) {
             // Two are announced so that the second call passes the count check and reaches the
             // search for duplicates. With one announced it would also fail with 5, but for the
             // other reason.
             w.GravaRegistroMestre(path, 2, false);
             w.GravaDocFiscal(rich.ie, rich.ref, false);
             w.GravaDocFiscal(rich.ie, rich.ref, false);
         },
         5},
    };
    for (const auto& c : cases) {
        GeraPrf writer(clock);
        try {
            c.calls(writer);
            // Reached only when no call threw; without it a missing refusal would pass unnoticed.
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_EQ(e.source(), QStringLiteral("Ivrandel.GeraPrf")) << c.what;
        }
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
}

TEST_F(GeraPrfTest, ADeclarationTheFileCannotCarryIsRefusedAndNothingIsWritten)
{
    const QString update = QStringLiteral(R"(UPDATE "%1" SET "%2" = ? WHERE "NroQOR" = ?)");
    const QString occurrence = QStringLiteral(
        R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias") VALUES (?, ?, ?, ?))");
    // Each row changes the database so that one declaration can no longer be written. Several rows
    // share the number 5, so the piece of message in told is what shows that the intended rule
    // refused it.
    const struct {
        const char* what;
        std::function<void(WriterFixture&)> change;
        int number;
        const char16_t* told; // a piece of the message
        // Rows that leave this out ask for the rich declaration; only the unknown taxpayer sets
        // its own IE.
        QString ie = rich.ie;
    } cases[] = {
        {"a taxpayer not in the file", [](WriterFixture&) {}, 3021, u"não há essa declaração",
         QStringLiteral("999999999999")},
        {"no declaration on that day",
         [](WriterFixture& f) {
             // Moves Ref1 to another day of the same month: the lookup goes by the exact date, so
             // the month alone does not find the declaration.
             f.execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Ref1" = ? WHERE "NroQOR" = ?)"),
                       {QDate(2012, 3, 1), f.rich});
         },
         3021, u"não há essa declaração"},
        {"no CNPJ",
         [](WriterFixture& f) {
             f.execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL)"), {});
         },
         94, u"falta o valor de CNPJ em tblContribuinte"},
        {"no authentication code",
         [&](WriterFixture& f) {
             f.execute(update.arg(QStringLiteral("tblQOR"), s(u"Autenticação")), {Value::null(), f.rich});
         },
         94, u"falta o valor de Autenticação em tblQOR"},
        {"no payment date",
         [&](WriterFixture& f) {
             f.execute(update.arg(QStringLiteral("tblPagamento"), QStringLiteral("Data")),
                       {Value::null(), f.rich});
         },
         94, u"falta o valor de Data em tblPagamento"},
        {"a payment date that is no date",
         [&](WriterFixture& f) {
             // Stored as text, with a day that February does not have; the message must repeat the
             // stored value.
             f.execute(update.arg(QStringLiteral("tblPagamento"), QStringLiteral("Data")),
                       {QStringLiteral("31/02/2012"), f.rich});
         },
         13, u"não é uma data: 31/02/2012"},
        {"an interstate breakdown of a CFOP of internal operations",
         [](WriterFixture& f) {
             // The CFOP begins with 1, and only those beginning with 2 or 6 may have a breakdown
             // by state.
             f.insert(QStringLiteral(
                          R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (?, ?, ?))"),
                      {f.rich, QStringLiteral("1.102"), QStringLiteral("05")});
         },
         5, u"o CFOP 1.102 tem detalhamento por UF"},
        {"free-zone invoices of an entry",
         [](WriterFixture& f) {
             // A CFOP beginning with 2 may have a breakdown by state, so it is the invoices on an
             // entry that are refused here.
             f.insert(QStringLiteral(
                          R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF") VALUES (?, ?, ?, ?))"),
                      {f.rich, QStringLiteral("2.102"), QStringLiteral("05"), QStringLiteral("1")});
         },
         5, u"o CFOP 2.102 tem notas da ZFM/ALC na UF 05"},
        {"a sub-item repeated with details of each",
         [&](WriterFixture& f) {
             // The number given back by the insert links the detail row below to this second
             // occurrence, so that both occurrences of the sub-item have details.
             const std::int32_t again =
                 f.insert(occurrence, {f.rich, QStringLiteral("007.04"), platform::Currency::fromUnits(1),
                                       std::int32_t(-1)});
             f.insert(
                 QStringLiteral(
                     R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, ?))"),
                 {again, QStringLiteral("100000020117"), platform::Currency::fromUnits(1)});
         },
         5, u"contaria 3 registros 25, mas há 1 a gravar: o subitem 007.04 de operações próprias se repete"},
        {"a sub-item repeated",
         [&](WriterFixture& f) {
             // Without details the repetition is found later, as two equal record keys: 002.19
             // loses its point and becomes 00219, and the stored -1 for own operations becomes 0.
             f.insert(occurrence,
                      {f.rich, QStringLiteral("002.19"), platform::Currency::fromUnits(1), std::int32_t(-1)});
         },
         5, u"há dois registros 20 com CódSubitem 00219 e PrópriaOuST 0"},
        {"a municipal share repeated",
         [](WriterFixture& f) {
             // The code 2.2 is written as 22, and the clash is with the share the fixture already
             // holds for that municipality.
             f.insert(
                 QStringLiteral(
                     R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))"),
                 {f.rich, QStringLiteral("2.2"), QStringLiteral("00009"), platform::Currency::fromUnits(1)});
         },
         5, u"há dois registros 30 com CódVEQ 22 e Município 00009"},
        {"an export registration stored twice in two forms",
         [](WriterFixture& f) {
             // Padded with zeros to 15 digits, this text equals a registration already stored in
             // another form, so the duplicate exists only in the written form.
             f.insert(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
                      {f.rich, QStringLiteral("021234567890")});
         },
         5, u"há dois registros 31 com RE 000021234567890"},
        {"an amount of ten trillion",
         [&](WriterFixture& f) {
             // The amount is too wide for its field, which must raise 6 instead of losing digits.
             f.execute(update.arg(QStringLiteral("tblPagamento"), QStringLiteral("Valor")),
                       {platform::Currency::fromUnits(10'000'000'000'000), f.rich});
         },
         6, u"campo Valor do registro 07"},
    };
    for (const auto& c : cases) {
        // Each change is undone before the next case.
        platform::db::Transaction undo(fixture.database());
        // The change is not committed: the writer reads it within the open transaction, which
        // rolls it back when undo goes out of scope at the end of the pass.
        c.change(fixture);
        GeraPrf writer(clock);
        writer.GravaRegistroMestre(path, 1, false);
        try {
            // The reference stays that of the rich declaration in every row, which is why the
            // expected message can have 03/2012 fixed in it.
            writer.GravaDocFiscal(c.ie, rich.ref, false);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Declaração de IE %1, referência 03/2012: ").arg(c.ie)))
                << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(s(c.told))) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
}

TEST_F(GeraPrfTest, AnAuthenticationNeedsNoEarlierCode)
{
    // Clears the code of every declaration. Normal mode refuses this with 94, as a row of the test
    // above shows, but the file from which the code is computed cannot depend on having one.
    fixture.execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = NULL)"), {});
    expectWellFormed(write({rich}, true));
}

TEST_F(GeraPrfTest, FreeItemsMayRepeatTheirSubItem)
{
    // Adds another occurrence of 002.99, which is accepted, while the same insert with 002.19 is
    // refused above.
    fixture.insert(
        QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
        VALUES (?, ?, ?, ?))"),
        {fixture.rich, QStringLiteral("002.99"), platform::Currency::fromUnits(1), std::int32_t(-1)});
    const QByteArray file = write({rich});
    expectWellFormed(file);
    // The count in record 05 must include the repeated item, since each occurrence has its own
    // record.
    EXPECT_EQ(field(platform::splitLines(file).value(1), u"05", u"Q20"), "0008");
}

TEST_F(GeraPrfTest, WithoutACurrentDeclarationFileNothingIsWritten)
{
    fixture.closeDatabase();
    GeraPrf writer(clock);
    // Succeeds without a database, because the writer looks for one only when a declaration is
    // added.
    writer.GravaRegistroMestre(path, 1, false);
    EXPECT_EQ(writer.morv_db(), nullptr);
    try {
        writer.GravaDocFiscal(rich.ie, rich.ref, false);
        ADD_FAILURE() << "not refused";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(GeraPrfTest, AFileThatCannotBeWrittenIsTold)
{
    // Nothing creates this folder. The master record call does not touch the disk, so the failure
    // comes with the last declaration, when the whole file is written.
    const QString unreachable = fixture.path(QStringLiteral("sem pasta/saida.prf"));
    GeraPrf writer(clock);
    writer.GravaRegistroMestre(unreachable, 1, false);
    try {
        writer.GravaDocFiscal(rich.ie, rich.ref, false);
        ADD_FAILURE() << "not refused";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errc::PathFileAccess);
        EXPECT_TRUE(e.message().contains(unreachable)) << e.message().toStdString();
    }
}

} // namespace
