/*
 * Runs the writer against a real QV database and a real folder, then reads back the bytes it left.
 * The fixture inserts declarations table by table, `write` takes them through GravaCR01, one
 * GravaCR55 each and close, and the tests compare the result with a golden file, with the record
 * layouts or with single slices of a line. The failure tests check the error number, parts of its
 * message, and that neither the file nor a scratch file stays in the folder. Year and IE differ
 * between declarations so that an error or a line can be traced to its own.
 */
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/TextLines.h"
#include "platform/db/Database.h"
#include "platform/testing/FileSizeLimit.h"
#include "prefile/layout/tests/WellFormed.h"
#include "second/data/tests/QvTest.h"
#include "second/prefile/layout/QvLayout.h"
#include "second/prefile/writer/qvCtlGeraPrf.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::Currency;
using platform::Value;
using Yeltrav::qvCtlGeraPrf;

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// tests that need the difference ask QFile::exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed moment makes ordinary files repeatable byte for byte. Hour, minute and second are below
// ten, so each needs its leading zero to fill the 14 characters of date and time in record 01.
QDateTime clock()
{
    return {QDate(2026, 12, 17), QTime(8, 5, 9)};
}

// Amounts are given in cents: 123456 stands for 1.234,56.
Value money(std::int64_t cents)
{
    return Currency::fromCents(cents);
}

// The files in a folder, scratch files included.
QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are asked for because QDir leaves them out by default, and a
    // scratch file under a dotted name would then go unnoticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The QV database of each test with a sixth state, 07, whose letters (DF) sort after those of state 12
// (AC): the file orders states by code, not by letters; and a seventh whose code has a letter, as a
// hand-edited fixed table may hold.
class QvWriterTest : public Marsolt::test::QvTest {
public:
    QvWriterTest()
    {
        addFixedRows(u"tblEstados",
                     Marsolt::test::texts({u"07\tDF\tDistrito Federal", u"1A\tZZ\tCódigo com letra"}));
        openCurrent();
        folder_ = env.path(QStringLiteral("saida"));
        // The writer does not create folders (a missing one is an error, tested below), so the
        // fixture has to.
        QDir().mkpath(folder_);
    }

    using QvTest::exec;

    QString target(const QString& name = QStringLiteral("decl.prf")) const { return folder_ + u'/' + name; }

    // Inserts a taxpayer and one declaration of it, and returns the declaration's number. The IE,
    // CNPJ and CNAE are stored with their punctuation, which the file drops: 11.222.333/0001-81
    // becomes 11222333000181. Pass a new IE at each call, since the taxpayer is inserted each
    // time.
    std::int32_t declaration(const QString& ie, int year,
                             const Value& key = QStringLiteral("0123456789ABCDEF0123456789ABCDEF"))
    {
        exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"CNAE\") "
                            "VALUES (?, 'EMPRESA', '11.222.333/0001-81', '1234-5/67')"),
             {ie});
        exec(QStringLiteral("INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\", "
                            "\"OrigemSoftware\", \"OrigemPreDig\", \"ChaveInterna\") "
                            "VALUES (?, ?, 1, 1, '******QV******', 1, ?)"),
             {ie, year, key});
        // The number is given by the table, so it is read back as the highest one; this holds
        // while new declarations are numbered upwards.
        return scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\"")).toLong();
    }
    // The insert names no columns, so it depends on the table's order: declaration, month, regime.
    void month(std::int32_t d, int ref, int regime)
    {
        exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, ?)"), {d, ref, regime});
    }
    // `amounts` must hold exactly three values: they follow the declaration and the month to fill
    // the five placeholders.
    void entries(std::int32_t d, int ref, const QList<Value>& amounts)
    {
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" (\"Declaração\", \"Ref\", \"EntradaInterna\", "
                            "\"EntradaInter\", \"ImpAquisição\") VALUES (?, ?, ?, ?, ?)"),
             QList<Value>{d, ref} + amounts);
    }
    // Six amounts are needed here, in the order of the columns named in the statement.
    void exits(std::int32_t d, int ref, const QList<Value>& amounts)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblSaídas\" (\"Declaração\", \"Ref\", \"SaídaInterna\", \"SaídaInter\", "
                 "\"ImpDevido\", \"SaídaInternaNtrib\", \"SaídaInterNtrib\", \"TribIss\") "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             QList<Value>{d, ref} + amounts);
    }
    // Amounts in the order ValorContábil_1, BaseCálculo_1, ValorContábil_2, BaseCálculo_2, Imposto, Outras,
    // ICMSCobradoST, PetróleoEnergia, OutrosProdutos.
    void interstate(std::int32_t d, int ref, int tipo, const QString& uf, const QList<Value>& amounts)
    {
        // Tipo 0 is an entry line and 1 an exit line. With the four keys in front, `amounts` must
        // bring nine values for the thirteen placeholders.
        exec(QStringLiteral(
                 "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                 "\"ValorContábil_1\", \"BaseCálculo_1\", \"ValorContábil_2\", \"BaseCálculo_2\", "
                 "\"Imposto\", \"Outras\", \"ICMSCobradoST\", \"PetróleoEnergia\", \"OutrosProdutos\") "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             QList<Value>{d, ref, tipo, uf} + amounts);
    }
    // Municipality and value are of type Value so that a test can store Null in either.
    void share(std::int32_t d, const QString& code, const Value& municipality, const Value& value)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                 "VALUES (?, ?, ?, ?)"),
             {d, code, municipality, value});
    }

    // The declaration of the golden file: March under ME whose entries are all zero (so its interstate
    // entry is not written), with zero exits and exits to states 12 and 07 and to a state code of no state;
    // April under EPP-A with values; three municipal-share values, one of them 0.
    std::int32_t declaration2002()
    {
        const std::int32_t d = declaration(QStringLiteral("123.456.785.119"), 2002);
        const Value zero = money(0);
        month(d, 3, 0);
        // With these three zeros March has no entries to write, and the 300,00 of state 35 below
        // goes unwritten with them.
        entries(d, 3, {zero, zero, zero});
        interstate(d, 3, 0, QStringLiteral("35"),
                   {money(30000), zero, zero, zero, zero, zero, zero, zero, zero});
        // Exits are written even when all are zero, unlike entries, so the lines by state below
        // still have their place in the file.
        exits(d, 3, {zero, zero, zero, zero, zero, zero});
        // State 12 is inserted before 07, so a file in insertion order would differ from the
        // golden one.
        interstate(d, 3, 1, QStringLiteral("12"),
                   {money(50000), money(50000), money(5000), money(4000), money(6000), money(555), zero,
                    money(777), money(888)});
        interstate(d, 3, 1, QStringLiteral("07"),
                   {money(100000), money(90000), zero, zero, money(10800), zero, money(1234), zero, zero});
        // Code 99 is in no row of tblEstados. Its line must be missing from the file and from the
        // count of the month's lines alike.
        interstate(d, 3, 1, QStringLiteral("99"),
                   {money(100), money(100), zero, zero, zero, zero, zero, zero, zero});
        month(d, 4, 1);
        entries(d, 4, {money(123456), money(30000), money(1050)});
        // The entry line carries no second value nor tax collected in advance.
        interstate(d, 4, 0, QStringLiteral("11"),
                   {money(30000), money(25000), money(9999), money(9999), money(3000), money(5000),
                    money(111), zero, money(725)});
        exits(d, 4, {money(250000), zero, money(12500), money(8000), zero, money(4000)});
        share(d, QStringLiteral("1.1"), QStringLiteral("100"), money(1000));
        share(d, QStringLiteral("1.1"), QStringLiteral("200"), zero);
        // The value alone decides whether a share is written: 5,00 with a Null municipality stays,
        // while the 0 of municipality 200 goes.
        share(d, QStringLiteral("1.3"), Value::null(), money(500));
        return d;
    }

    // Writes a whole file in one go and returns its bytes. It announces as many declarations as it
    // is given, so the count matches at close; an empty `path` means the default target, which a
    // second call in the same test would replace.
    QByteArray write(const QList<std::int32_t>& declarations, bool authentication, const QString& path = {})
    {
        const QString file = path.isEmpty() ? target() : path;
        qvCtlGeraPrf writer(&clock);
        writer.GravaCR01(file, static_cast<std::int32_t>(declarations.size()), authentication);
        for (const std::int32_t d : declarations) {
            writer.GravaCR55(d, authentication);
        }
        // The bytes are read after this call because the file is not at its path before it.
        writer.close();
        return contents(file);
    }

    QString folder_;
};

// A golden file that cannot be read comes back empty and so fails the comparison with a written
// file.
QByteArray golden(const char* name)
{
    return contents(platform::test::sourceDir() + QStringLiteral("/data/") + QString::fromLatin1(name));
}

void expectWellFormed(const QByteArray& file)
{
    prefile::test::expectWellFormed(file, prefile::qv::recordLayouts());
}

// Passes when the call throws a platform::Error of that number whose message contains each part of
// `said`; an empty list checks the number alone. An exception of another type is not caught here
// and fails the test by itself.
void expectError(const std::function<void()>& call, int number, const QStringList& said)
{
    try {
        call();
        // Reached when the call returned normally. The macro records the failure without throwing
        // a platform::Error, so the handler below does not take it for the expected one.
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), number) << e.message().toStdString();
        for (const QString& part : said) {
            EXPECT_TRUE(e.message().contains(part))
                << e.message().toStdString() << " lacks " << part.toStdString();
        }
    }
}

TEST_F(QvWriterTest, WritesTheDeclarationByteForByte)
{
    const std::int32_t d = declaration2002();
    const QByteArray file = write({d}, false);
    EXPECT_EQ(file, golden("declaracao_2002.prf"));
    // Checked apart from the golden comparison, so that a golden file with wrong lengths or counts
    // would not pass merely by being equal.
    expectWellFormed(file);
    EXPECT_EQ(filesIn(folder_), QStringList{QStringLiteral("decl.prf")}) << "a scratch file was left";
}

TEST_F(QvWriterTest, AuthenticationModeZeroesTheClockAndTheKeysOnly)
{
    // Two declarations, one with records below its 55 and one without, so the zeros are checked in
    // more than one record 55 and the rest of the file in the other record types.
    const std::int32_t first = declaration2002();
    const std::int32_t second = declaration(QStringLiteral("100.000.001.119"), 2003,
                                            QStringLiteral("FEDCBA9876543210FEDCBA9876543210"));
    const QList<std::int32_t> both{first, second};
    const QByteArray one = write(both, true);
    // Another path and the same bytes: the file's name leaves no trace in its contents.
    const QByteArray again = write(both, true, target(QStringLiteral("de novo.prf")));
    EXPECT_EQ(one, again);
    expectWellFormed(one);

    const QList<QByteArray> lines = platform::splitLines(one);
    // The first line carries 14 zeros for date and time from offset 4 and ends with the number of
    // declarations announced, here 2. Lines come back without their CR LF, which is added again
    // for the comparison.
    EXPECT_EQ(lines.first() + "\r\n", QByteArray("0102") + QByteArray(14, '0') + "010001000002\r\n");
    const QByteArray ordinary = write(both, false, target(QStringLiteral("comum.prf")));
    const QList<QByteArray> ordinaryLines = platform::splitLines(ordinary);
    // This must stop the test when it fails, because the loop below uses one index for both lists.
    ASSERT_EQ(ordinaryLines.size(), lines.size());
    // Turns each ordinary line into the one expected in authentication mode by zeroing just the
    // clock and the key, then compares the whole line; a difference anywhere else fails.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray expected = ordinaryLines[i];
        if (i == 0) {
            expected.replace(4, 14, QByteArray(14, '0'));
        } else if (expected.startsWith("55")) {
            // The key starts at offset 70: 2 for the record type, 12 IE, 14 CNPJ, 7 CNAE, 4 year,
            // 12 summary, 1 + 2 + 1 for three codes, 14 for the software and 1 for the origin.
            EXPECT_EQ(lines[i].mid(70, 32), QByteArray(32, '0'));
            // Without this, a writer that zeroed the key in ordinary files too would pass the
            // comparison below.
            EXPECT_NE(expected.mid(70, 32), QByteArray(32, '0'));
            expected.replace(70, 32, QByteArray(32, '0'));
        }
        EXPECT_EQ(lines[i], expected) << "line " << i + 1;
    }
}

TEST_F(QvWriterTest, ADeclarationWithoutMonthsOrSharesIsItsRecord55Alone)
{
    // No call to month follows, so the summary is twelve zeros.
    const std::int32_t d = declaration(QStringLiteral("100.000.001.119"), 2004);
    // A value of 0 and a Null value are not municipal shares the file carries.
    share(d, QStringLiteral("2.2"), QStringLiteral("11001"), money(0));
    share(d, QStringLiteral("2.2"), QStringLiteral("11002"), Value::null());
    const QList<QByteArray> lines = platform::splitLines(write({d}, false));
    // Two lines are the record 01 and the 55: neither share may leave a record 80.
    ASSERT_EQ(lines.size(), 2);
    // The fields in file order, each at its full width and with the IE, CNPJ and CNAE as bare
    // digits. The two groups of four zeros at the end are counts, both 0 because nothing below the
    // declaration was selected.
    EXPECT_EQ(lines[1], QByteArray("55") + "100000001119" + "11222333000181" + "1234567" + "2004" +
                            "000000000000" + "1" + "01" + "1" + "******QV******" + "1" +
                            "0123456789ABCDEF0123456789ABCDEF" + "0000" + "0000");
}

TEST_F(QvWriterTest, OrdersStatesAndMunicipalitiesByNumberAndCountsOnlyWhatItWrites)
{
    const std::int32_t d = declaration(QStringLiteral("100.000.001.119"), 2005);
    const Value zero = money(0);
    month(d, 1, 2);
    // One cent is enough for the entries not to be all zero, so their lines by state are written
    // too.
    entries(d, 1, {money(1), zero, zero});
    const QList<Value> amounts{money(1), zero, zero, zero, zero, zero, zero, zero, zero};
    // Inserted out of order and with the unknown code 99, which must not appear among the keys
    // below.
    for (const char16_t* uf : {u"35", u"99", u"07", u"12"}) {
        interstate(d, 1, 0, QString::fromUtf16(uf), amounts);
    }
    // Texts that sort otherwise than their numbers.
    share(d, QStringLiteral("3.7"), QStringLiteral("100"), money(1));
    // As text "100" comes before "20"; by number 20 comes first, and the file pads it to 00020.
    share(d, QStringLiteral("3.7"), QStringLiteral("20"), money(1));
    share(d, QStringLiteral("1.1"), QStringLiteral("11001"), money(1));
    const QByteArray file = write({d}, false);
    expectWellFormed(file);
    // Collects the part of each line that fixes its order: four characters of a 65 (type and
    // state), nine of an 80 (type, two digits of code, five of municipality). So 1.1 with 11001
    // reads 801111001.
    QList<QByteArray> keys;
    for (const QByteArray& line : platform::splitLines(file)) {
        if (line.startsWith("65")) {
            keys.append(line.left(4));
        } else if (line.startsWith("80")) {
            keys.append(line.left(9));
        }
    }
    // Comparing the whole list checks order, selection and number of records at once. Code 1.1 was
    // inserted last and still comes before 3.7.
    EXPECT_EQ(keys, (QList<QByteArray>{"6507", "6512", "6535", "801111001", "803700020", "803700100"}));
}

TEST_F(QvWriterTest, RecordsWhatTheCodePageLacksAsAQuestionMark)
{
    const std::int32_t d = declaration(QStringLiteral("100.000.001.119"), 2006);
    // The text has 22 characters for a field of 14, and its Ω has no place in the code page; the
    // origin is Null.
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"OrigemSoftware\" = ?, \"OrigemPreDig\" = NULL "
                        "WHERE \"Declaração\" = ?"),
         {QString::fromUtf16(u"Ação Ω soft de tamanho"), d});
    const QList<QByteArray> lines = platform::splitLines(write({d}, false));
    ASSERT_EQ(lines.size(), 2);
    // Offset 55 is where the software field starts. Fourteen characters stay, up to "de", each in
    // one byte, with ? holding the place of Ω so that later fields do not shift; the 1 after them
    // is what a Null origin gives.
    EXPECT_EQ(lines[1].mid(55, 15), QByteArray("A\xe7\xe3o ? soft de1"));
}

TEST_F(QvWriterTest, FollowsTheCurrentDatabaseOfTheContext)
{
    const std::int32_t first = declaration(QStringLiteral("100.000.001.119"), 2007);
    const QString other = env.userDir() + QStringLiteral("/Outro.mdb");
    // The copy is made before the update, so it keeps the year 2007 under the same declaration
    // number.
    ASSERT_TRUE(QFile::copy(current(), other));
    // Being open in the workspace does not make a database the current one: the update below still
    // goes to the first, and so does the first GravaCR55.
    Marsolt::MantemDB().Db_Open(other);
    exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Exercício\" = 2008"));
    qvCtlGeraPrf writer(&clock);
    writer.GravaCR01(target(), 2, false);
    writer.GravaCR55(first, false);
    // Switching the setting halfway through a file takes effect at the next declaration, because
    // the writer looks the database up at each call.
    platform::Settings::write(platform::context::QvDbAtual, other);
    writer.GravaCR55(first, false);
    writer.close();
    const QList<QByteArray> lines = platform::splitLines(contents(target()));
    ASSERT_EQ(lines.size(), 3);
    // Offset 35 holds the year, which tells the two databases apart: 2008 is the updated one. The
    // same number was taken twice, so the writer does not refuse a repeated declaration.
    EXPECT_EQ(lines[1].mid(35, 4), "2008");
    EXPECT_EQ(lines[2].mid(35, 4), "2007");

    // Names a database that was never opened in the workspace.
    platform::Settings::write(platform::context::QvDbAtual, env.userDir() + QStringLiteral("/Fechado.mdb"));
    qvCtlGeraPrf closed(&clock);
    // Starting a file needs no database, so this call succeeds and the error comes from GravaCR55.
    // The destructor then drops this file, which announces 1 declaration and has none.
    closed.GravaCR01(target(QStringLiteral("nenhum.prf")), 1, false);
    expectError([&] { closed.GravaCR55(first, false); }, 91, {});
}

TEST_F(QvWriterTest, TwoWritersOpenAtOnceLeaveTwoWholeFiles)
{
    const std::int32_t a = declaration2002();
    const std::int32_t b = declaration(QStringLiteral("100.000.001.119"), 2003);
    // Held by pointer so that it can be destroyed while the second writer is still open.
    auto first = std::make_unique<qvCtlGeraPrf>(&clock);
    qvCtlGeraPrf second(&clock);
    first->GravaCR01(target(QStringLiteral("a.prf")), 1, false);
    second.GravaCR01(target(QStringLiteral("b.prf")), 1, false);
    // The calls of the two writers alternate, so a file or counter shared between them would mix
    // records or fail a count.
    second.GravaCR55(b, false);
    first->GravaCR55(a, false);
    first.reset(); // destruction closes the file
    second.close();
    EXPECT_EQ(contents(target(QStringLiteral("a.prf"))), golden("declaracao_2002.prf"));
    expectWellFormed(contents(target(QStringLiteral("b.prf"))));
    EXPECT_EQ(platform::splitLines(contents(target(QStringLiteral("b.prf")))).size(), 2);
}

TEST_F(QvWriterTest, AValueItsFieldCannotCarryIsAnErrorAndLeavesNoFile)
{
    // Each case spoils one value of an otherwise good declaration; `said` lists what the message
    // must name besides the declaration and its IE, which the loop adds.
    const struct {
        const char* what;
        std::function<void(QvWriterTest&, std::int32_t)> spoil;
        int number;
        QStringList said;
    } cases[] = {
        {"money of 16 digits",
         [](QvWriterTest& t, std::int32_t d) {
             t.month(d, 2, 0);
             // The first amount refused: 10.000.000.000.000,00 is 16 digits in cents, one more
             // than the field has. The argument is in whole units, not cents.
             t.entries(d, 2, {Currency::fromUnits(10'000'000'000'000), money(0), money(0)});
         },
         platform::errc::Overflow,
         {QStringLiteral("EntradaInterna"), QStringLiteral("registro 60")}},
        {"a municipal-share code of three digits",
         [](QvWriterTest& t, std::int32_t d) { t.share(d, QStringLiteral("1.10"), Value::null(), money(1)); },
         platform::errc::Overflow,
         {QStringLiteral("CódVEQ"), QStringLiteral("registro 80")}},
        {"a municipality of six digits",
         [](QvWriterTest& t, std::int32_t d) {
             // Six digits for a field of five: cutting it would name another municipality.
             t.share(d, QStringLiteral("1.1"), QStringLiteral("110010"), money(1));
         },
         platform::errc::Overflow,
         {QStringLiteral("Município"), QStringLiteral("registro 80")}},
        {"a municipality with a letter",
         [](QvWriterTest& t, std::int32_t d) {
             // The message must quote the text itself, so the user can find the bad code among the
             // shares.
             t.share(d, QStringLiteral("1.1"), QStringLiteral("11A01"), money(1));
         },
         platform::errc::Overflow,
         {QStringLiteral("11A01"), QStringLiteral("Município"), QStringLiteral("registro 80")}},
        {"a state code with a letter",
         [](QvWriterTest& t, std::int32_t d) {
             // The month and its exits have to exist, or the line by state would not be reached.
             // State 1A was added to tblEstados by the fixture: it passes as a known state and
             // fails on its letter.
             t.month(d, 2, 1);
             t.exits(d, 2, {money(0), money(100), money(10), money(0), money(0), money(0)});
             t.interstate(d, 2, 1, QStringLiteral("1A"),
                          {money(100), money(100), money(0), money(0), money(10), money(0), money(0),
                           money(0), money(0)});
         },
         platform::errc::Overflow,
         {QStringLiteral("1A"), QStringLiteral("UF"), QStringLiteral("registro 75")}},
        {"a CNAE with a letter",
         [](QvWriterTest& t, std::int32_t d) {
             // The CNAE belongs to the taxpayer, so the update finds the row through the
             // declaration's IE.
             t.exec(QStringLiteral(
                        "UPDATE \"tblContribuinte\" SET \"CNAE\" = '1234-5/6A' "
                        "WHERE \"IE\" = (SELECT \"IE\" FROM \"tblDeclaração\" WHERE \"Declaração\" = ?)"),
                    {d});
         },
         platform::errc::Overflow,
         {QStringLiteral("1234-5/6A"), QStringLiteral("CNAE"), QStringLiteral("registro 55")}},
        {"a year of five digits",
         [](QvWriterTest& t, std::int32_t d) {
             t.exec(QStringLiteral(
                        "UPDATE \"tblDeclaração\" SET \"Exercício\" = 20020 WHERE \"Declaração\" = ?"),
                    {d});
         },
         platform::errc::Overflow,
         {QStringLiteral("Exercício"), QStringLiteral("registro 55")}},
        {"an agreement not yet given",
         [](QvWriterTest& t, std::int32_t d) {
             // A negative code is refused with the same number as one that is too long.
             t.exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"DeAcordo\" = -1 WHERE \"Declaração\" = ?"),
                    {d});
         },
         platform::errc::Overflow,
         {QStringLiteral("DeAcordo")}},
        {"a CNPJ of fifteen digits",
         [](QvWriterTest& t, std::int32_t d) {
             // Fifteen digits and no punctuation, one more than the 14 of the field.
             t.exec(QStringLiteral(
                        "UPDATE \"tblContribuinte\" SET \"CNPJ\" = '112223330001811' "
                        "WHERE \"IE\" = (SELECT \"IE\" FROM \"tblDeclaração\" WHERE \"Declaração\" = ?)"),
                    {d});
         },
         platform::errc::Overflow,
         {QStringLiteral("CNPJ")}},
        {"no internal key in an ordinary file",
         [](QvWriterTest& t, std::int32_t d) {
             // A missing key is an error in an ordinary file; in authentication mode zeros take
             // its place.
             t.exec(QStringLiteral(
                        "UPDATE \"tblDeclaração\" SET \"ChaveInterna\" = NULL WHERE \"Declaração\" = ?"),
                    {d});
         },
         platform::errc::InvalidUseOfNull,
         {QStringLiteral("ChaveInterna")}},
        {"a month without a regime",
         [](QvWriterTest& t, std::int32_t d) {
             // Written directly because `month` takes an int and cannot pass Null. The message
             // names the month, since a declaration may have several.
             t.exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, 6, NULL)"), {d});
         },
         platform::errc::InvalidUseOfNull,
         {QStringLiteral("mês 6")}},
    };
    int year = 2010;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case its own taxpayer: year 2010 becomes 200.000.010.119.
        const QString ie = QStringLiteral("200.000.%1.119").arg(year - 2000, 3, 10, QLatin1Char('0'));
        const std::int32_t d = declaration(ie, year);
        c.spoil(*this, d);
        const QString path = target(QStringLiteral("%1.prf").arg(year));
        {
            qvCtlGeraPrf writer(&clock);
            writer.GravaCR01(path, 1, false);
            QStringList said = c.said;
            said << QStringLiteral("Declaração %1").arg(d) << ie;
            expectError([&] { writer.GravaCR55(d, false); }, c.number, said);
            // The failed declaration wrote nothing and was not counted, so close finds 0 where 1
            // was announced and drops the file.
            expectError([&] { writer.close(); }, 5, {QStringLiteral("não foi gravado")});
        }
        EXPECT_FALSE(QFile::exists(path));
        ++year;
    }
    // Looks at the folder once after all the cases, so a file left by any of them shows here.
    EXPECT_EQ(filesIn(folder_), QStringList()) << "a scratch file was left";
}

TEST_F(QvWriterTest, RefusesCallsOutOfOrderAndCountsThatDoNotMatch)
{
    // One writer goes through all the steps below, so each one also checks that the refusal before
    // it left the object usable.
    const std::int32_t d = declaration(QStringLiteral("100.000.001.119"), 2002);
    qvCtlGeraPrf writer(&clock);
    expectError([&] { writer.GravaCR55(d, false); }, 52, {});
    // The limit is 9999. This call must not leave a file open, or the next GravaCR01 would fail
    // with 55.
    expectError([&] { writer.GravaCR01(target(), 10000, false); }, platform::errc::Overflow,
                {QStringLiteral("10000")});
    writer.GravaCR01(target(), 2, false);
    // The refusal concerns the second file alone; the one already started goes on taking
    // declarations.
    expectError([&] { writer.GravaCR01(target(QStringLiteral("b.prf")), 1, false); }, 55, {});
    // The mode is fixed by GravaCR01: one file cannot mix real keys and zeroed ones.
    expectError([&] { writer.GravaCR55(d, true); }, 5, {});
    expectError([&] { writer.GravaCR55(d + 100, false); }, platform::errc::NoCurrentRecord,
                {QStringLiteral("Declaração %1").arg(d + 100)});
    // The two refused calls above were not counted, so this is the first declaration of the file,
    // as the message of close confirms.
    writer.GravaCR55(d, false);
    expectError([&] { writer.close(); }, 5, {QStringLiteral("anuncia 2"), QStringLiteral("tem 1")});
    EXPECT_FALSE(QFile::exists(target()));
    // Once closed the object writes nothing more, but may start another file.
    expectError([&] { writer.GravaCR55(d, false); }, 52, {});
    // The counters start again with the new file: one declaration now meets the count that failed
    // before.
    writer.GravaCR01(target(), 1, false);
    writer.GravaCR55(d, false);
    // The extra declaration is refused before it is written, so close still succeeds with the one
    // announced.
    expectError([&] { writer.GravaCR55(d, false); }, 5, {QStringLiteral("1 declarações anunciadas")});
    writer.close();
    expectWellFormed(contents(target()));
}

TEST_F(QvWriterTest, AFolderThatTakesNoFileOrAFullDiskIsAnErrorLeavingNoFile)
{
    const std::int32_t d = declaration2002();
    // The parent folder "nao" does not exist, so the failure comes when the file is started, not
    // at close.
    const QString missing = folder_ + QStringLiteral("/nao/existe.prf");
    qvCtlGeraPrf writer(&clock);
    expectError([&] { writer.GravaCR01(missing, 1, false); }, platform::errc::PathFileAccess,
                {QStringLiteral("existe.prf")});

    // The superuser writes into any folder of the disk, but into no folder of the process table.
    const bool superuser = ::geteuid() == 0;
    // Permissions do not hold back the superuser, so a run as root needs a place where no file can
    // be created at all.
    const QString locked = superuser ? QStringLiteral("/proc") : folder_ + QStringLiteral("/fechada");
    if (!superuser) {
        QDir().mkpath(locked);
        ::chmod(QFile::encodeName(locked).constData(), 0555);
    }
    expectError([&] { writer.GravaCR01(locked + QStringLiteral("/decl.prf"), 1, false); },
                platform::errc::PathFileAccess, {QStringLiteral("decl.prf")});
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/decl.prf")));
    if (!superuser) {
        // Skipped for the superuser because /proc has entries of its own.
        EXPECT_EQ(filesIn(locked), QStringList());
        ::chmod(QFile::encodeName(locked).constData(), 0755);
    }

    {
        writer.GravaCR01(target(), 1, false);
        // Set after GravaCR01, so it is the declaration that meets the full disk. Records 01 and
        // 55 take 32 + 112 = 144 bytes with their line ends, and the months that follow go past
        // 200.
        const platform::test::FileSizeLimit full(200);
        expectError([&] { writer.GravaCR55(d, false); }, platform::errc::PathFileAccess, {});
        // After a failed write close reports the file error again, not a wrong count, and names
        // the file.
        expectError([&] { writer.close(); }, platform::errc::PathFileAccess, {QStringLiteral("decl.prf")});
    }
    // The folder "fechada" is not listed, since filesIn returns files alone.
    EXPECT_EQ(filesIn(folder_), QStringList());
}

} // namespace
