/*
 * Builds a small declaration database, has the writer turn it into a pre-formatted file, and then
 * feeds that file, whole or with a few bytes changed, to the reader. The fixture keeps one
 * accepted file, and the helpers derive variants of it by line and position. Each reading saves
 * the variant, runs a new reader against a scratch database and leaves three things to compare:
 * the returned refusal, the boxes shown and the rows stored. Accepted readings leave their rows
 * behind, so tests that read several files delete them in between. Line numbers and positions
 * count from 1, as in the reader's messages, while the line lists count from 0.
 */
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/tests/QvTest.h"
#include "second/prefile/reader/consistirPrf.h"
#include "second/prefile/writer/qvCtlGeraPrf.h"

#include <QFile>
#include <functional>

namespace {

using platform::Currency;
using platform::Value;

// Amounts enter the database as whole cents, so 100000 stands for 1.000,00. The database holds
// ten-thousandths, which is why the same amount reads back as 10000000 in the first test.
Value money(std::int64_t cents)
{
    return Currency::fromCents(cents);
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only stand in a void function. When the file cannot be
// opened, the assertion leaves this function alone, and the caller goes on to read whatever is at
// the path.
void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Opens the boxes that refuse a particular line. The boxes about a second master record, diverging
// counts and the total of declarations come without it, so their tests compare the bare text.
const QString Contato = QString::fromUtf16(u"Sr(a) usuário(a), entre em contato com a empresa\r\n"
                                           u"responsável pela geração do arquivo Pré-Formatado\r\n"
                                           u"e informe a mensagem abaixo : \r\n\r\n");

// A declaration that keeps every rule of the reader, written by the program's own writer into the file
// that other software would send: EPP-A months of 2002 whose interstate lines add up to their parents,
// municipal shares that reach the internal entries exactly, a stored key. Its lines:
//   1 01 | 2 55 | 3 58 March | 4 60 | 5 65 state 12 | 6 65 state 13 | 7 70 | 8 75 state 12 | 9 75 state 14
//   10 58 April | 11 60 | 12 80 1.1/11001 | 13 80 1.3/11002 | 14 80 3.7
class QvReaderTest : public Marsolt::test::QvTest {
protected:
    // The order matters: the scratch database is copied before writeFixture inserts the
    // declaration, so it starts without one. The tests that expect zero rows after a refusal
    // depend on this.
    QvReaderTest()
    {
        // State 19 shows that a code found in the table is accepted; state 26 is refused in
        // records 65 and 75 although it stands in the table.
        addFixedRows(u"tblEstados", Marsolt::test::texts({u"19\tXX\tDezenove", u"26\tYY\tVinte e seis"}));
        // These codes have no leading zeros, while the file always has five digits: 3550 must be
        // found through 03550 and 200 through 00200.
        addFixedRows(u"tblMunicípios",
                     Marsolt::test::texts({u"3550\tVila Sem Zero", u"200\tDuzentos", u"10000\tDez Mil"}));
        // Code 1.3 is needed by the second share of the fixture, and 3.8 gives the order test a
        // valid code that comes after 3.7.
        addFixedRows(u"tblCódigosTORLU", Marsolt::test::texts({u"1.3\tCooperativas\t\tCódigo 1",
                                                               u"3.8\tMais um valor\t\tCódigo 3"}));
        openCurrent();
        scratch_ = env.userDir() + QStringLiteral("/BDTempPrf.fix");
        QFile::copy(current(), scratch_);
        Marsolt::MantemDB().Db_Open(scratch_);
        path_ = env.path(QStringLiteral("outro.prf"));
        written_ = writeFixture();
        file_ = written_;
        // Bytes 19 to 22 of the first line are the front-end version. The reader refuses the one
        // the writer puts there, so the accepted file carries zeros instead; written_ keeps the
        // original bytes.
        file_.replace(18, 4, "0000");
    }

    // Fills the current database and exports it. The amounts are chosen so that the sums between
    // records meet to the cent, which lets a test break a rule by changing a single digit.
    QByteArray writeFixture()
    {
        exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"CNAE\") "
                            "VALUES ('123.456.785.119', 'EMPRESA', '11.222.333/0001-81', '1234-3/01')"));
        exec(QStringLiteral(
            "INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\", "
            "\"OrigemSoftware\", \"OrigemPreDig\", \"ChaveInterna\") VALUES ('123.456.785.119', "
            "2002, 1, 1, '******QV******', 1, '0123456789ABCDEF0123456789ABCDEF')"));
        // The INSERT names no declaration number, so the one assigned is fetched here and ties the
        // months, amounts and shares to this declaration.
        const Value d = scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\""));
        const Value z = money(0);
        auto month = [&](int ref) {
            exec(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, 1)"), {d, ref});
        };
        // Binds the declaration, month, kind and state, followed by nine amounts in the column
        // order of the statement, thirteen values in all. Kind 0 becomes a record 65 (entries) and
        // kind 1 a record 75 (exits).
        auto line = [&](int ref, int tipo, const char* uf, const QList<Value>& amounts) {
            exec(QStringLiteral(
                     "INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                     "\"ValorContábil_1\", \"BaseCálculo_1\", \"ValorContábil_2\", \"BaseCálculo_2\", "
                     "\"Imposto\", "
                     "\"Outras\", \"ICMSCobradoST\", \"PetróleoEnergia\", \"OutrosProdutos\") "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QList<Value>{d, ref, tipo, QString::fromLatin1(uf)} + amounts);
        };
        month(3);
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, 3, ?, ?, ?)"),
             {d, money(100000), money(100000), money(1000)});
        // The 1, 2 and 3 cents go into columns that a record 65 does not carry, so they must read
        // back as zero. The first amounts of the two states, 600,00 and 400,00, add up to the
        // 1.000,00 of interstate entries above.
        line(3, 0, "12",
             {money(60000), money(50000), money(1), money(2), money(6000), money(700), money(3), money(800),
              money(900)});
        line(3, 0, "13", {money(40000), money(40000), z, z, money(4000), z, z, z, z});
        // Interstate exits are 150,00 taxed and 50,00 untaxed, together 200,00. The lines below
        // match that with 100,00 for state 12 and 50,00 plus 50,00 for state 14.
        exec(QStringLiteral("INSERT INTO \"tblSaídas\" VALUES (?, 3, ?, ?, ?, ?, ?, ?)"),
             {d, money(50000), money(15000), money(5000), z, money(5000), z});
        // The 55 cents of ICMSCobradoST travel in a record 75, whereas the 4 and 5 cents after
        // them do not and come back as zero, the reverse of the entries.
        line(3, 1, "12", {money(10000), money(10000), z, z, money(1200), z, money(55), money(4), money(5)});
        line(3, 1, "14",
             {money(5000), money(5000), money(5000), money(4000), money(900), money(100), z, z, z});
        month(4);
        // April has entries and no exits row, so its record 58 announces no record 70. Its 200,00
        // raise the internal entries of the year to 1.200,00.
        exec(QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, 4, ?, 0, 0)"), {d, money(20000)});
        // The shares under 1.1 and 1.3 make 700,00 + 500,00 = 1.200,00, exactly the internal
        // entries of both months. The 10,00 under 3.7 lie outside that limit, or the file would be
        // refused. Its NULL municipality is written as 00000.
        exec(QStringLiteral(
                 "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                 "VALUES (?, '1.1', '11001', ?), (?, '1.3', '11002', ?), (?, '3.7', NULL, ?)"),
             {d, money(70000), d, money(50000), d, money(1000)});

        const QString written = env.path(QStringLiteral("escrito.prf"));
        // A fixed clock keeps the date and time in the master record the same on every run.
        Yeltrav::qvCtlGeraPrf writer([] { return QDateTime(QDate(2003, 3, 31), QTime(10, 20, 30)); });
        writer.GravaCR01(written, 1, false);
        writer.GravaCR55(d.toLong(), false);
        // The writer gives up the file before contents opens it a second time to read it back.
        writer.close();
        return contents(written);
    }

    // Reads `file` into the scratch database.
    bool read(const QByteArray& file)
    {
        // The dialogs are not cleared here, so a test that reads more than once clears them itself
        // before counting boxes. The signal counter, in contrast, starts again at zero with each
        // reading.
        save(path_, file);
        Tarvello::consistirPrf reader(dialogs);
        fechar_ = 0;
        QObject::connect(&reader, &Tarvello::consistirPrf::Fechar, [this] { ++fechar_; });
        reader.Monitora(path_, scratch_);
        linhas_ = reader.NroLinha();
        // True means the reading was stopped, either by a refusal or by a failure; false means the
        // file was accepted.
        return reader.bolRetMonitora;
    }

public:
    // Works on a copy, so file_ stays the accepted file for the next case. The change receives the
    // line with its CR still at the end and must leave it there, unless a wrong line length is the
    // point of the test. Public, because helpers outside the class call it through a reference.
    QByteArray withLine(int number, const std::function<void(QByteArray&)>& change) const
    {
        QList<QByteArray> lines = file_.split('\n');
        change(lines[number - 1]);
        return lines.join('\n');
    }

    // Gives the first column of the first row, or an empty Value when there is no row. The scratch
    // database has to be open already, which the constructor sees to.
    Value inScratch(const QString& sql, platform::db::FieldType type = platform::db::FieldType::Memo)
    {
        platform::db::Statement statement(*Marsolt::ObtemBancoAberto(scratch_), sql);
        // Expressions such as count(*) or group_concat belong to no table column and so have no
        // field to take a type from; the type passed in is used for them.
        if (!statement.columnField(0)) {
            statement.setResultType(0, type);
        }
        return statement.step() ? statement.value(0) : Value();
    }
    qint64 rowsInScratch(const char16_t* table)
    {
        return inScratch(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString::fromUtf16(table)))
            .toLong();
    }
    // An index past the end yields an empty text, so failure messages can ask for box 0 even when
    // no box was shown.
    QString boxText(qsizetype i) const { return dialogs.messages().value(i).text; }

    // The file with `text` written over line `line` from `position` on.
    QByteArray at(int line, int position, const char* text) const
    {
        // As many bytes are taken out as are put in, so the fields after the changed one keep
        // their positions.
        return withLine(line, [=](QByteArray& l) {
            l.replace(position - 1, static_cast<qsizetype>(qstrlen(text)), text);
        });
    }

    // The file with its lines (each ending in CR, the LF joins them) changed, added or taken out.
    QByteArray withLines(const std::function<void(QList<QByteArray>&)>& change) const
    {
        // The file ends in CR LF, so the list has one empty element after the last line. Lines
        // added at the end must go in front of it, or the file would no longer end with a line
        // break.
        QList<QByteArray> lines = file_.split('\n');
        change(lines);
        return lines.join('\n');
    }

    // One reading per case: a case without a first line must pass, any other must stop at its line with
    // exactly its two lines and leave nothing in the scratch database.
    struct Verdict {
        const char* what;
        QByteArray file;
        // Both texts leave out the opening Contato and the closing line number, which
        // expectVerdicts adds. The line is the one the reader reports, which can come later than
        // the one that was changed.
        const char16_t* first = nullptr;
        const char16_t* second = nullptr;
        int line = 0;
    };
    // Cases run one after another against the same scratch database, so their order may only
    // matter through rows left behind, and those are removed after an accepted reading.
    void expectVerdicts(std::initializer_list<Verdict> cases)
    {
        for (const Verdict& c : cases) {
            SCOPED_TRACE(c.what);
            dialogs.clear();
            const bool stopped = read(c.file);
            if (!c.first) {
                EXPECT_FALSE(stopped) << boxText(0).toStdString();
                EXPECT_TRUE(dialogs.messages().isEmpty());
                // At least one rather than exactly one, because some accepted files hold two
                // declarations.
                EXPECT_GE(rowsInScratch(u"tblDeclaração"), 1);
                // Deleting the contributor must take its declarations and their details along:
                // refused cases later in the same list expect no declaration at all.
                Marsolt::ObtemBancoAberto(scratch_)->execute(
                    QStringLiteral("DELETE FROM \"tblContribuinte\""));
                continue;
            }
            EXPECT_TRUE(stopped);
            // An ASSERT leaves this function, so a wrong number of boxes also skips the cases that
            // follow; the EXPECT checks let them run.
            ASSERT_EQ(dialogs.messages().size(), 1) << boxText(0).toStdString();
            EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(c.first) + QStringLiteral("\r\n") +
                                      QString::fromUtf16(c.second) + QString::fromUtf16(u"\r\nLinha nº ") +
                                      QString::number(c.line));
            EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
            // A refusal of a line emits the closing signal once. The boxes about counts do not
            // emit it, as their tests check.
            EXPECT_EQ(fechar_, 1);
        }
    }

    platform::test::ScriptedDialogs dialogs;
    QString scratch_;
    QString path_;
    QByteArray written_;
    QByteArray file_;
    std::int32_t linhas_ = 0;
    int fechar_ = 0;
};

// The full round trip: what the writer took from one database must stand in the other, apart from
// the columns that the records do not carry.
TEST_F(QvReaderTest, ReadsBackWhatTheWriterWroteWithTheFrontEndVersionOfOthers)
{
    ASSERT_FALSE(read(file_)) << boxText(0).toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The fixture inserts no UF for the contributor, yet KQ must be there after the reading.
    EXPECT_EQ(inScratch(QStringLiteral("SELECT \"IE\" || '|' || \"CNPJ\" || '|' || \"CNAE\" || '|' || \"UF\" "
                                       "FROM \"tblContribuinte\""))
                  .toText(),
              QStringLiteral("123.456.785.119|11.222.333/0001-81|1234-3/01|KQ"));
    // The summary has one digit for each month; only the third and fourth are set, for March and
    // April.
    EXPECT_EQ(
        inScratch(QStringLiteral("SELECT \"Exercício\" || '|' || \"Sumário\" || '|' || \"Tipo\" || '|' || "
                                 "\"ChaveInterna\" || '|' || \"OrigemSoftware\" FROM \"tblDeclaração\""))
            .toText(),
        QStringLiteral("2002|004400000000|1|0123456789ABCDEF0123456789ABCDEF|******QV******"));
    // Amounts in ten-thousandths, month by month; a month with entries alone gets exits of zeros, and
    // the interstate lines get zeros where their record carries nothing.
    const struct {
        const char* sql;
        const char* rows;
    } tables[] = {
        {"SELECT group_concat(\"Ref\" || ':' || \"RegTrib\", ' ') FROM \"tblReferência\"", "3:1 4:1"},
        {"SELECT group_concat(\"Ref\" || ':' || \"EntradaInterna\" || ',' || \"EntradaInter\" || ',' || "
         "\"ImpAquisição\", ' ') FROM \"tblEntradas\"",
         "3:10000000,10000000,100000 4:2000000,0,0"},
        {"SELECT group_concat(\"Ref\" || ':' || \"SaídaInterna\" || ',' || \"SaídaInter\" || ',' || "
         "\"ImpDevido\" "
         "|| ',' || \"SaídaInternaNtrib\" || ',' || \"SaídaInterNtrib\" || ',' || \"TribIss\", ' ') FROM "
         "\"tblSaídas\"",
         "3:5000000,1500000,500000,0,500000,0 4:0,0,0,0,0,0"},
        {"SELECT group_concat(\"Tipo\" || '/' || \"UF\" || ':' || \"ValorContábil_1\" || ',' || "
         "\"BaseCálculo_1\" "
         "|| ',' || \"ValorContábil_2\" || ',' || \"BaseCálculo_2\" || ',' || \"Imposto\" || ',' || "
         "\"Outras\" || "
         "',' || \"ICMSCobradoST\" || ',' || \"PetróleoEnergia\" || ',' || \"OutrosProdutos\", ' ') FROM "
         "(SELECT * FROM \"tblDetalhesInterUFs\" ORDER BY \"Tipo\", \"UF\")",
         "0/12:6000000,5000000,0,0,600000,70000,0,80000,90000 0/13:4000000,4000000,0,0,400000,0,0,0,0 "
         "1/12:1000000,1000000,0,0,120000,0,5500,0,0 1/14:500000,500000,500000,400000,90000,10000,0,0,0"},
        {"SELECT group_concat(\"CódTORLU\" || '/' || \"Município\" || ':' || \"Valor\", ' ') FROM "
         "(SELECT * FROM \"tblTORLU\" ORDER BY \"CódTORLU\")",
         "1.1/11001:7000000 1.3/11002:5000000 3.7/00000:100000"},
    };
    // Where the order of joined rows is not given by a single month column, the queries sort in a
    // subselect first, so the expected text does not depend on storage order.
    for (const auto& t : tables) {
        EXPECT_EQ(inScratch(QString::fromUtf8(t.sql)).toText(), QString::fromLatin1(t.rows)) << t.sql;
    }
}

// The same bytes as in the round trip except for the version, so the refusal can only come from
// that field. This test also fixes the icon and title of such a box.
TEST_F(QvReaderTest, RefusesTheProgramsOwnFileAtItsFrontEndVersion)
{
    ASSERT_TRUE(read(written_));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& box = dialogs.messages().first();
    EXPECT_EQ(box.text, Contato + QString::fromUtf16(u"Tabela 1, Registro01, Campo - VersaoFrontEnd\r\n"
                                                     u"Inconsistente, Posição 19\r\nLinha nº 1"));
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.title, QString::fromUtf16(u"Atenção"));
    EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
}

// Overwrites in place inside one line, for changes made within withLine and withLines. Counted
// from 1, so position 3 is the first character after the record code.
QByteArray& put(QByteArray& line, int position, const char* text)
{
    return line.replace(position - 1, static_cast<qsizetype>(qstrlen(text)), text);
}

// Samples one refusal from many of the rules; the tests further down go through the individual
// records. Texts are compared whole, so a missing comma or a blank around a field name is part of
// what is expected.
TEST_F(QvReaderTest, EachRefusalNamesItsFieldAndLineAndLeavesNothing)
{
    const struct {
        const char* what;
        int line;
        std::function<void(QByteArray&)> change;
        const char16_t* first;
        const char16_t* second;
        int reported;
    } cases[] = {
        {"an IE beginning with 8", 2, [](QByteArray& l) { put(l, 3, "8"); },
         u"Tabela 2, Registro55, Campo - IE", u"Inconsistente, Posição 3", 2},
        {"a wrong CNAE digit", 2, [](QByteArray& l) { put(l, 33, "4"); },
         u"Tabela 2, Registro55, Campo - CNAE", u"Inválido , Posição 29", 2},
        {"a blank ending the summary", 2, [](QByteArray& l) { put(l, 51, " "); },
         u"Tabela 2, Registro55 Campo - Sumário", u"Inválido, Posição 40", 2},
        {"months 05 then 04", 3, [](QByteArray& l) { put(l, 3, "05"); }, u"Tabela 3, Registro58 Campo - Ref",
         u"Inconsistente, Posição 3", 10},
        {"state 26", 6, [](QByteArray& l) { put(l, 3, "26"); }, u" Tabela 5, Registro65, Campo - UF ",
         u"Inconsistente, Posição 3", 6},
        {"states 19 then 13", 5, [](QByteArray& l) { put(l, 3, "19"); }, u"Tabela 5, Registro65 Campo - UF",
         u"Fora de sequência, Posição 3", 6},
        {"code 37 twice", 13, [](QByteArray& l) { put(l, 3, "3700000"); },
         u"Tabela 8, Registro80 Campo - CódVEQ", u"Inconsistente, Posição 3", 14},
        {"no movement with exits", 3, [](QByteArray& l) { put(l, 7, "0"); },
         u"Tabela 3, Registro58, Campo - Movimento", u"Inválido, Posição 7", 3},
        {"a record 60 one character short", 4, [](QByteArray& l) { l.remove(2, 1); },
         u"Tabela 4, Registro60 Campo - Separadores", u"Inconsistente, Posição 52", 4},
        {"600,00 and 399,99 under 1.000,00", 6, [](QByteArray& l) { put(l, 5, "000000000039999"); },
         u"Tabela 4, Registro60 Campo - EntradaInter", u"Inconsistente, Posição 18", 6},
        {"one cent over the municipal-share limit", 13, [](QByteArray& l) { put(l, 10, "000000000050001"); },
         u"Tabela 8, Registro80 Campo - Valor", u"Inconsistente, Posição 10", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // The shortened record 60 shows that separators are checked before fields: its last count
        // now ends in the CR, yet the message names the separators.
        EXPECT_TRUE(read(withLine(c.line, c.change)));
        ASSERT_EQ(dialogs.messages().size(), 1) << boxText(0).toStdString();
        EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(c.first) + QStringLiteral("\r\n") +
                                  QString::fromUtf16(c.second) + QString::fromUtf16(u"\r\nLinha nº ") +
                                  QString::number(c.reported));
        EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
        EXPECT_EQ(rowsInScratch(u"tblContribuinte"), 0);
        EXPECT_EQ(fechar_, 1);
    }
}

// Table and file write the same code differently, 3550 against 03550, so the lookup must compare
// values, while the stored text keeps its five digits.
TEST_F(QvReaderTest, MunicipalitiesAreLookedUpByValueAndStoredAsWritten)
{
    const struct {
        const char* what;
        std::function<QByteArray(const QvReaderTest&)> file;
        const char* stored;
    } cases[] = {
        {"a code with a zero in front",
         [](const QvReaderTest& t) { return t.withLine(12, [](QByteArray& l) { put(l, 5, "03550"); }); },
         "1.1/03550 1.3/11002 3.7/00000"},
        {"10000 after 00200",
         [](const QvReaderTest& t) {
             QByteArray file = t.withLine(12, [](QByteArray& l) { put(l, 3, "1100200"); });
             QList<QByteArray> lines = file.split('\n');
             put(lines[12], 3, "1110000");
             return lines.join('\n');
         },
         "1.1/00200 1.1/10000 3.7/00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A reading that succeeded leaves its declaration behind, and the query below joins all
        // shares in the table, so the earlier case has to go first.
        Marsolt::ObtemBancoAberto(scratch_)->execute(QStringLiteral("DELETE FROM \"tblContribuinte\""));
        dialogs.clear();
        EXPECT_FALSE(read(c.file(*this))) << boxText(0).toStdString();
        EXPECT_EQ(
            inScratch(QStringLiteral("SELECT group_concat(\"CódTORLU\" || '/' || \"Município\", ' ') FROM "
                                     "(SELECT * FROM \"tblTORLU\" ORDER BY \"CódTORLU\", \"Município\")"))
                .toText(),
            QString::fromLatin1(c.stored));
    }
}

// Covers the pass that counts records before anything is stored. It has boxes of its own, which
// differ in icon, title and opening text from the refusals of a field.
TEST_F(QvReaderTest, ThePreScanCountsLinesAndTellsEveryWrongCountOnce)
{
    // A second master record, before anything after it is looked at.
    EXPECT_TRUE(read(file_.left(32) + file_));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(boxText(0), QStringLiteral("Informado mais de um Registro mestre CR01"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Critical);

    dialogs.clear();
    EXPECT_TRUE(read(withLine(14, [](QByteArray& l) { put(l, 1, "99"); })));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(u"CR = 99. Inconsistente, Posição 1\r\nLinha nº 14"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::None);
    EXPECT_EQ(dialogs.messages().first().title, QString());

    dialogs.clear();
    // Announces 3 months and 4 shares where the file has 2 and 3. Both differences must come in
    // one box, since the count does not stop at the first.
    EXPECT_TRUE(read(withLine(2, [](QByteArray& l) { put(l, 103, "00030004"); })));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(fechar_, 0) << "the count box closes nothing";
    EXPECT_EQ(boxText(0), QStringLiteral("Quantidade de registros CR58 informado diverge do apurado\r\n"
                                         "Quantidade de registros CR80 informado diverge do apurado\r\n"));

    // A lone CR ends a line; a lone LF does not, so two records 80 become one line.
    for (const auto& [end, refused, lines] : {std::tuple{"\r", false, 14}, std::tuple{"\n", true, 13}}) {
        QByteArray file = file_;
        const qsizetype thirteen = file.size() - 26 * 2;
        file.replace(thirteen - 2, 2, end);
        save(path_, file);
        // Takes the box of the refused case, so that it does not mix with those already collected
        // in the fixture's dialogs.
        platform::test::ScriptedDialogs quiet;
        Tarvello::consistirPrf reader(quiet);
        EXPECT_EQ(reader.CompararTotais(path_), refused) << end;
        EXPECT_EQ(reader.NroLinha(), lines) << end;
    }
}

// One master line and four times 1 + 9.999 lines make 40.001, above the 32.767 that a signed
// 16-bit counter can hold.
TEST_F(QvReaderTest, ThePreScanCountsMoreLinesThanSixteenBitsHold)
{
    // Four declarations of 9.999 municipal shares each: 40.001 lines.
    QByteArray file = QByteArray("01022003033110203000000100") + "0004\r\n";
    // The same share is repeated throughout, which the full reading would refuse as out of order.
    // The pre-scan only counts, so it does not mind.
    const QByteArray share = "801111001000000000000001\r\n";
    for (int year = 2002; year < 2006; ++year) {
        QByteArray declaration = file_.split('\n')[1] + '\n';
        put(declaration, 36, QByteArray::number(year).constData());
        // No months and 9.999 shares, the most that the four digits of the count can announce.
        put(declaration, 103, "00009999");
        file += declaration + share.repeated(9999);
    }
    save(path_, file);
    Tarvello::consistirPrf reader(dialogs);
    EXPECT_FALSE(reader.CompararTotais(path_)) << boxText(0).toStdString();
    EXPECT_EQ(reader.NroLinha(), 40001);
}

TEST_F(QvReaderTest, ARowTheScratchDatabaseRefusesEndsTheReadingAsFailed)
{
    Marsolt::ObtemBancoAberto(scratch_)->execute(
        QStringLiteral("CREATE TRIGGER \"recusa\" BEFORE INSERT ON \"tblTORLU\" BEGIN SELECT RAISE(ABORT, "
                       "'recusada'); END"));
    EXPECT_TRUE(read(file_));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(boxText(0).startsWith(QStringLiteral("Open Monitora "))) << boxText(0).toStdString();
    EXPECT_EQ(boxText(1), Contato + QString::fromUtf16(u"Inconsistente\r\nLinha nº 12"));
    EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
}

// A blank in the two characters of the code is not trimmed away. Such a line ends as an error with
// two boxes rather than as an unknown code, which gives the single CR = 99 box above.
TEST_F(QvReaderTest, ThePreScanTakesTheRecordCodeAsItStands)
{
    for (const auto& [line, code] : {std::pair{1, " 1"}, std::pair{12, "8 "}}) {
        SCOPED_TRACE(code);
        dialogs.clear();
        EXPECT_TRUE(read(withLine(line, [code](QByteArray& l) { put(l, 1, code); })));
        ASSERT_EQ(dialogs.messages().size(), 2) << boxText(0).toStdString();
        EXPECT_EQ(boxText(0), QString::fromUtf16(u"Open Monitora 13Tipos incompatíveis"));
        EXPECT_EQ(boxText(1),
                  Contato + QString::fromUtf16(u"Inconsistente\r\nLinha nº ") + QString::number(line));
        EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
    }
}

// Two declarations are announced and two records 55 counted, so the pre-scan is satisfied. Only
// one is read in full, and the mismatch found at the end must also take back the first
// declaration, although it is complete.
TEST_F(QvReaderTest, AFileEndingInsideItsLastDeclarationFailsTheCountOfDeclarations)
{
    // The pre-scan counts the cut line as a record 55; the block pass cannot read it whole.
    QByteArray cut = file_.split('\n')[1];
    // A later year keeps the two declarations in order, and zero counts agree with a record that
    // nothing follows, so only the missing end can be refused.
    put(cut, 36, "2003");
    put(cut, 103, "00000000");
    // The last count of a record 55 ends at position 110, so the line has its digits but neither
    // CR nor LF.
    QByteArray file = file_ + cut.left(110);
    put(file, 27, "0002");
    EXPECT_TRUE(read(file));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(boxText(0),
              QString::fromUtf16(u"Tabela 1, Registro01, Campo - Q55\r\nInconsistente, Posição 27"));
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Information);
    EXPECT_EQ(dialogs.messages().first().title, QString::fromUtf16(u"Atenção"));
    EXPECT_EQ(fechar_, 0);
    EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
}

// Amount fields are 15 digits of cents with zeros in front: 5000 becomes 000000000005000.
QByteArray amount(std::int64_t cents)
{
    return QByteArray::number(cents).rightJustified(15, '0');
}

// A record 70 of SaídaInterna, SaídaInter, ImpDevido, SaídaInternaNTRIB, SaídaInterNTRIB and TribIss in
// cents, announcing `q75` records 75, as a line of withLines.
QByteArray record70(std::initializer_list<std::int64_t> amounts, int q75)
{
    // Six amounts fill positions 3 to 92, so the count lands at 93. Fewer or more amounts would
    // shift it.
    QByteArray line = "70";
    for (const std::int64_t a : amounts) {
        line += amount(a);
    }
    return line + QByteArray::number(q75).rightJustified(4, '0') + '\r';
}

// A record 75 of a state with its exits to contributors and to others, each on its full base.
QByteArray record75(const char* uf, std::int64_t contributors, std::int64_t others)
{
    // The last three amounts, Imposto, Outras and ICMSCobradoST, are zero, as the sums under test
    // do not use them.
    return QByteArray("75") + uf + amount(contributors) + amount(contributors) + amount(others) +
           amount(others) + amount(0) + amount(0) + amount(0) + '\r';
}

// April (line 10) under `regime` with exits: its record 70 at line 12, after its record 60, and its
// records 75 from line 13 on.
QByteArray aprilWithExits(const QvReaderTest& t, const char* regime, const QByteArray& exits,
                          const QList<QByteArray>& states = {})
{
    return t.withLines([&](QList<QByteArray>& lines) {
        // Record 58 has the regime at position 5 and the number of records 70 at position 12. The
        // latter must announce the line inserted below, or the pair would not agree.
        put(lines[9], 5, regime);
        put(lines[9], 12, "0001");
        lines.insert(11, exits);
        for (qsizetype i = 0; i < states.size(); ++i) {
            lines.insert(12 + i, states[i]);
        }
    });
}

// An ME month may only have untaxed exits or exits under ISS, with no tax due and no interstate
// lines. An EPP month with taxed exits needs a tax, and its interstate exits and record 75 count
// must be both present or both absent. These breaches are reported at the record 70, before its
// states are read.
TEST_F(QvReaderTest, AMonthsExitsKeepTheRulesOfItsRegime)
{
    const char16_t* const interstate = u"Tabela 6, Registro70, Campo - SaídaInter_x_SaídaInterNTRIB_x_Q75";
    const char16_t* const interstatePositions = u"Inválido, Posição 18, 63 ou 93";
    const char16_t* const tax = u"Tabela 6, Registro70, Campo - ImpDevido";
    expectVerdicts({
        {"ME: untaxed exits, untaxed interstate exits and exits under ISS",
         aprilWithExits(*this, "05", record70({0, 0, 0, 100, 200, 300}, 0))},
        {"ME: taxed internal exits", aprilWithExits(*this, "05", record70({1, 0, 0, 0, 0, 0}, 0)),
         u"Tabela 6, Registro70, Campo - SaídaInterna", u"Inconsistente, Posição 3", 12},
        {"ME: taxed interstate exits", aprilWithExits(*this, "05", record70({0, 1, 0, 0, 0, 0}, 0)),
         u"Tabela 6, Registro70, Campo - SaídaInter", u"Inconsistente, Posição 18", 12},
        {"ME: a tax due", aprilWithExits(*this, "05", record70({0, 0, 1, 0, 0, 0}, 0)), tax,
         u"Inválido, Posição 33", 12},
        {"ME: interstate lines",
         aprilWithExits(*this, "05", record70({0, 0, 0, 0, 100, 0}, 1), {record75("12", 100, 0)}),
         u"Tabela 6, Registro70, Campo - Q75", u"Inválido, Posição 93", 12},
        {"EPP: taxed exits with their tax", aprilWithExits(*this, "06", record70({100, 0, 1, 0, 0, 0}, 0))},
        {"EPP: untaxed exits without a tax", aprilWithExits(*this, "07", record70({0, 0, 0, 100, 0, 0}, 0))},
        {"EPP: taxed internal exits without their tax",
         aprilWithExits(*this, "06", record70({100, 0, 0, 0, 0, 0}, 0)), tax, u"Inválido, Posição 33", 12},
        {"EPP: taxed interstate exits without their tax",
         aprilWithExits(*this, "07", record70({0, 100, 0, 0, 0, 0}, 1), {record75("12", 100, 0)}), tax,
         u"Inválido, Posição 33", 12},
        {"EPP: interstate lines without interstate exits",
         aprilWithExits(*this, "06", record70({0, 0, 0, 0, 0, 0}, 1), {record75("12", 100, 0)}), interstate,
         interstatePositions, 12},
        {"EPP: untaxed interstate exits without lines",
         aprilWithExits(*this, "06", record70({0, 0, 0, 0, 100, 0}, 0)), interstate, interstatePositions, 12},
        {"EPP: taxed interstate exits without lines",
         aprilWithExits(*this, "06", record70({0, 100, 1, 0, 0, 0}, 0)), interstate, interstatePositions, 12},
    });
}

// The states are summed over contributors and others together and compared with taxed plus untaxed
// interstate exits: 100 + 60 + 40 = 150 + 50. Replacing 40 by 39 gives 199, and replacing 60 by 61
// gives 201; both are refused at the last state.
TEST_F(QvReaderTest, TheInterstateExitsAddUpToTheirRecord70)
{
    const char16_t* const first = u"Tabela 4, Registro70 Campo - SaídaInter+SaídaInterNTRIB";
    const char16_t* const second = u"Inconsistente, Posição 18 e ou 63";
    const QByteArray exits = record70({0, 150, 1, 0, 50, 0}, 2);
    expectVerdicts({
        {"exits to contributors and to others, taxed and not",
         aprilWithExits(*this, "06", exits, {record75("12", 100, 0), record75("14", 60, 40)})},
        {"one cent short",
         aprilWithExits(*this, "06", exits, {record75("12", 100, 0), record75("14", 60, 39)}), first, second,
         14},
        {"one cent over",
         aprilWithExits(*this, "07", exits, {record75("12", 100, 0), record75("14", 61, 40)}), first, second,
         14},
        {"all to contributors",
         aprilWithExits(*this, "06", exits, {record75("12", 100, 0), record75("14", 100, 0)})},
        {"March's exits to others a cent short",
         withLine(9, [](QByteArray& l) { put(l, 35, "000000000004999"); }), first, second, 9},
    });
}

// The changed characters often sit on the edge of a field, such as 19 at the end of the first
// amount and 20 at the start of the second, so a field cut one character off would be named
// wrongly. Messages give the start of the field, not the changed position.
TEST_F(QvReaderTest, EachRecord75FieldIsChecked)
{
    const char16_t* const state = u"Tabela 7, Registro75, Campo - UF";
    const char16_t* const order = u"Tabela 7, Registro75 Campo - UF";
    auto at = [this](int line, int position, const char* text) {
        return withLine(line, [=](QByteArray& l) { put(l, position, text); });
    };
    expectVerdicts({
        {"a letter in the state", at(8, 3, "1A"), state, u"Inconsistente, Posição 3", 8},
        {"a blank in the state", at(8, 3, " 2"), state, u"Inconsistente, Posição 3", 8},
        {"state 00", at(8, 3, "00"), order, u"Fora de sequência, Posição 3", 8},
        {"state 12 twice", at(9, 3, "12"), order, u"Fora de sequência, Posição 3", 9},
        {"a state the table lacks", at(9, 3, "20"), state, u"Inconsistente, Posição 3", 9},
        {"state 26, though the table has it", at(9, 3, "26"), u" Tabela 7, Registro75, Campo - UF ",
         u"Inconsistente, Posição 3", 9},
        {"state 19 from the table", at(9, 3, "19")},
        {"ValorContábil_1", at(8, 19, " "), u"Tabela 7, Registro75, Campo - ValorContábil_1",
         u"Inconsistente, Posição 5", 8},
        {"BaseCálculo_1", at(8, 20, " "), u"Tabela 7, Registro75, Campo - BaseCálculo_1",
         u"Inconsistente, Posição 20", 8},
        {"ValorContábil_2", at(9, 40, ","), u"Tabela 7, Registro75, Campo - ValorContábil_2",
         u"Inconsistente, Posição 35", 9},
        {"BaseCálculo_2", at(8, 64, " "), u"Tabela 7, Registro75, Campo - BaseCálculo_2",
         u"Inconsistente, Posição 50", 8},
        {"Imposto", at(8, 70, "."), u"Tabela 7, Registro75, Campo - Imposto", u"Inconsistente, Posição 65",
         8},
        {"Outras", at(8, 94, " "), u"Tabela 7, Registro75, Campo - Outras", u"Inconsistente, Posição 80", 8},
        {"ICMSCobradoST", at(8, 95, " "), u"Tabela 7, Registro75, Campo - ICMSCobradoST",
         u"Inconsistente, Posição 95", 8},
    });
}

// The declaration in `year`, without its municipal shares, further changed by `more`.
QByteArray inYear(
    const QvReaderTest& t, const char* year,
    const std::function<void(QList<QByteArray>&)>& more = [](QList<QByteArray>&) {})
{
    // The shares are dropped together with their count because a year before 2001 may not have
    // them. The further change runs last, so its indexes refer to the shortened list.
    return t.withLines([&](QList<QByteArray>& lines) {
        put(lines[1], 36, year);
        put(lines[1], 107, "0000");
        lines.remove(11, 3);
        more(lines);
    });
}

TEST_F(QvReaderTest, YearsBefore2001HaveNoInterstateLinesNorMunicipalShares)
{
    // March as ME, without its records 65 and 75, whose record 70 then announces none.
    auto plainME = [](QList<QByteArray>& lines) {
        // Each removal moves the later lines up. Once the two records 65 are gone, the record 70
        // is at index 4 and its records 75 at 5 and 6; once those are gone too, index 4 is still
        // the record 70, whose count is then cleared.
        put(lines[2], 5, "05");
        put(lines[3], 48, "0000");
        lines.remove(4, 2);
        lines.remove(5, 2);
        put(lines[4], 93, "0000");
    };
    // The same ME month with 500,00 of taxed exits passes in 2000 and is refused in 2001, and
    // interstate amounts without lines pass in 2000 as well. This places the start of these rules
    // exactly at 2001.
    expectVerdicts({
        {"municipal shares in 2000", withLine(2, [](QByteArray& l) { put(l, 36, "2000"); }),
         u"Tabela 2, Registro55, Campo - Q80", u"Inválido, Posição 107", 2},
        {"municipal shares in 2001", withLine(2, [](QByteArray& l) { put(l, 36, "2001"); })},
        {"interstate entries in 2000", inYear(*this, "2000"), u"Tabela 4, Registro60, Campo - Q65",
         u"Inconsistente, Posição 48", 4},
        {"interstate exits in 2000",
         inYear(*this, "2000",
                [](QList<QByteArray>& lines) {
                    put(lines[3], 48, "0000");
                    lines.remove(4, 2);
                }),
         u"Tabela 6, Registro70, Campo - Q75", u"Inválido, Posição 93", 5},
        {"no sums and no ME rules in 2000", inYear(*this, "2000", plainME)},
        {"the ME rules from 2001", inYear(*this, "2001", plainME),
         u"Tabela 6, Registro70, Campo - SaídaInterna", u"Inconsistente, Posição 3", 5},
    });
}

TEST_F(QvReaderTest, SoftwareOfOthersNamesItsMakerAndSignsWithAKey)
{
    // Overwrites the 14 characters of the maker and, when given, the 32 of the key and the
    // one-digit mark for a declaration typed in. What is left out keeps the value of the fixture,
    // where that mark is 1.
    auto declared = [this](const char* origem, const char* key = nullptr, const char* typed = nullptr) {
        return withLine(2, [=](QByteArray& l) {
            put(l, 56, origem);
            if (key) {
                put(l, 71, key);
            }
            if (typed) {
                put(l, 70, typed);
            }
        });
    };
    const char* const zeros = "00000000000000000000000000000000";
    const char16_t* const maker = u"Tabela 2, Registro55, Campo - OrigemSoftware";
    const char16_t* const makerPosition = u"Inválido, Posição 56 ";
    const char16_t* const key = u"Tabela 2, Registro55, Campo - ChaveInterna";
    // A maker is a CNPJ of 14 digits or a CPF of 11 with three zeros in front, with valid check
    // digits. Such a maker's key must be hexadecimal in either case, whereas with the program's
    // own mark even plain words of the right length pass.
    expectVerdicts({
        {"the program's own mark with any key",
         declared("******QV******", "NAO E UMA CHAVE, MAS NAO SE OLHA")},
        {"a maker's CNPJ", declared("11222333000181")},
        {"a maker's CPF", declared("00011144477735")},
        {"a CPF with a wrong digit", declared("00011144477736"), maker, makerPosition, 2},
        {"a CNPJ with a wrong digit", declared("11222333000182"), maker, makerPosition, 2},
        {"zeros", declared("00000000000000"), maker, makerPosition, 2},
        {"a letter", declared("0001114447773A"), maker, makerPosition, 2},
        {"a blank at the end", declared("0001114447773 "), maker, makerPosition, 2},
        {"a key that is not hexadecimal", declared("11222333000181", "0123456789ABCDEF0123456789ABCDEG"), key,
         u"Inconsistente, Posição 71", 2},
        {"a key in lower case", declared("11222333000181", "0123456789abcdef0123456789abcdef")},
        {"a zero key of a declaration typed in", declared("******QV******", zeros), key,
         u"Inconsistente, Posição 71", 2},
        {"a zero key of others' software typed in", declared("11222333000181", zeros), key,
         u"Inconsistente, Posição 71", 2},
        {"a zero key of a declaration not typed in", declared("11222333000181", zeros, "0")},
    });
}

// The fixture's declaration, then the same declaration of `year` as a second one from line 15.
QByteArray twoDeclarations(const QvReaderTest& t, const char* year)
{
    return t.withLines([&](QList<QByteArray>& lines) {
        put(lines[0], 27, "0002");
        QList<QByteArray> second = lines.mid(1, 13);
        put(second[0], 36, year);
        lines.insert(14, second.size(), QByteArray());
        std::copy(second.begin(), second.end(), lines.begin() + 14);
    });
}

// An equal year is refused as well as an earlier one for the same registration. The refusal comes
// in the second declaration, yet none may be stored, so a file is taken whole or not at all.
TEST_F(QvReaderTest, DeclarationsStandInStrictOrderOfRegistrationAndYear)
{
    const char16_t* const first = u"Tabela 2, Registro55, Campo - IE_X_Exercício";
    const char16_t* const second = u"Fora de Sequência, Posição 3_X_36";
    expectVerdicts({
        {"the next year", twoDeclarations(*this, "2003")},
        {"the same year", twoDeclarations(*this, "2002"), first, second, 15},
        {"an earlier year", twoDeclarations(*this, "2001"), first, second, 15},
    });
}

TEST_F(QvReaderTest, EachRecord55FieldIsChecked)
{
    auto field = [](const char* name) {
        return QString::fromUtf8("Tabela 2, Registro55, Campo - ") + QString::fromUtf8(name);
    };
    struct Case {
        const char* what;
        int position;
        const char* text;
        QString first;
        const char16_t* second;
    };
    const Case cases[] = {
        {"a wrong registration digit", 14, "8", field("IE"), u"Inválido, Posição 3"},
        {"a blank in the CNPJ", 15, " ", field("CNPJ"), u"Inconsistente, Posição 15"},
        {"a wrong CNPJ digit", 28, "2", field("CNPJ"), u"Inválido, Posição 15"},
        {"a CNAE of zeros", 29, "0000000", field("CNAE"), u"Inconsistente, Posição 29"},
        {"the year 1998", 36, "1998", field("Exercício"), u"Inválido, Posição 36"},
        {"a year with a letter", 39, "O", field("Exercício"), u"Inválido, Posição 36"},
        {"a summary digit 7", 45, "7", QString::fromUtf16(u"Tabela 2, Registro55 Campo - Sumário"),
         u"Inválido, Posição 40"},
        {"a summary of zeros", 40, "000000000000",
         QString::fromUtf16(u"Tabela 2, Registro55 Campo - Sumário"), u"Inválido, Posição 40"},
        {"agreement 2", 52, "2", field("DeAcordo"), u"Inconsistente, Posição 52 "},
        {"kind 00", 53, "00", field("Tipo"), u"Inconsistente, Posição 53 "},
        {"kind 04", 53, "04", field("Tipo"), u"Inconsistente, Posição 53 "},
        {"transmitted 2", 55, "2", field("Transmitida"), u"Inconsistente, Posição 55 "},
        {"typed in 2", 70, "2", field("OrigemPreDig"), u"Inconsistente, Posição 70"},
        {"months counted after a blank", 103, " 002", field("Q58 "), u"Inconsistente, Posição 103"},
        {"shares counted after a blank", 107, " 003", field("Q80 "), u"Inconsistente, Posição 107"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        EXPECT_TRUE(read(at(2, c.position, c.text)));
        ASSERT_EQ(dialogs.messages().size(), 1) << boxText(0).toStdString();
        EXPECT_EQ(boxText(0), Contato + c.first + QStringLiteral("\r\n") + QString::fromUtf16(c.second) +
                                  QString::fromUtf16(u"\r\nLinha nº 2"));
        EXPECT_EQ(rowsInScratch(u"tblDeclaração"), 0);
    }
    // The summary 654321000000 passes although the file only has March and April, so its digits
    // are checked for their range and not against the months.
    expectVerdicts({
        {"kind 03", at(2, 53, "03")},
        {"summary digits up to 6", at(2, 40, "654321000000")},
        {"transmitted", at(2, 55, "1")},
    });
}

// Month 13 fails the range check, while 00 gets the message about order, which has no comma after
// the record name. Months may be skipped, as 12 after 03 shows.
TEST_F(QvReaderTest, EachRecord58FieldIsChecked)
{
    const char16_t* const regime = u"Tabela 3, Registro58, Campo - RegTrib";
    const char16_t* const regimePosition = u"Inconsistente, Posição 5 ";
    expectVerdicts({
        {"month 13", at(10, 3, "13"), u"Tabela 3, Registro58, Campo - Ref", u"Inconsistente, Posição 3", 10},
        {"month 00", at(3, 3, "00"), u"Tabela 3, Registro58 Campo - Ref", u"Inconsistente, Posição 3", 3},
        {"month 12 after 03", at(10, 3, "12")},
        {"regime 04", at(3, 5, "04"), regime, regimePosition, 3},
        {"regime 08", at(10, 5, "08"), regime, regimePosition, 10},
        {"regime with a blank", at(3, 5, " 6"), regime, regimePosition, 3},
        {"regime EPP-B", at(3, 5, "07")},
        {"movement 2", at(3, 7, "2"), u"Tabela 3, Registro58, Campo - Movimento", u"Inconsistente, Posição 7",
         3},
        {"entries counted after a blank", at(3, 8, " "), u"Tabela 3, Registro58, Campo - Q60",
         u"Inconsistente, Posição 8", 3},
        {"exits counted after a blank", at(3, 12, " "), u"Tabela 3, Registro58, Campo - Q70",
         u"Inconsistente, Posição 12", 3},
        {"a movement without entries or exits", withLines([](QList<QByteArray>& lines) {
             // Both counts of April are cleared and its record 60 is taken out with them, so the
             // counts agree with the lines and only the movement mark is left to refuse.
             put(lines[9], 8, "00000000");
             lines.remove(10);
         }),
         u"Tabela 3, Registro58, Campo - Movimento", u"Inválido, Posição 7", 10},
    });
}

// Puts a blank, point, comma or letter into each numeric field, at its edge or inside. One
// expected text says Inconsistencia where the others say Inconsistente, and must match as it
// stands.
TEST_F(QvReaderTest, EachRecord60And70FieldIsChecked)
{
    const char16_t* const r60 = u"Tabela 4, Registro60, Campo - ";
    const char16_t* const r70 = u"Tabela 6, Registro70, Campo - ";
    const struct {
        const char* what;
        int line;
        int position;
        const char* text;
        const char16_t* record;
        const char16_t* name;
        const char16_t* second;
    } cases[] = {
        {"EntradaInterna after a blank", 4, 3, " ", r60, u"EntradaInterna", u"Inconsistencia, Posição 3"},
        {"EntradaInter with a point", 4, 25, ".", r60, u"EntradaInter", u"Inconsistente, Posição 18"},
        {"ImpAquisicao before a blank", 4, 47, " ", r60, u"ImpAquisicao", u"Inconsistente, Posição 33"},
        {"Q65 after a blank", 4, 48, " ", r60, u"Q65", u"Inconsistente, Posição 48"},
        {"SaídaInterna after a blank", 7, 3, " ", r70, u"SaídaInterna", u"Inconsistente, Posição 3"},
        {"SaídaInter before a blank", 7, 32, " ", r70, u"SaídaInter", u"Inconsistente, Posição 18"},
        {"ImpDevido with a point", 7, 40, ".", r70, u"ImpDevido", u"Inconsistente, Posição 33"},
        {"SaídaInternaNTRIB with a comma", 7, 50, ",", r70, u"SaídaInternaNTRIB",
         u"Inconsistente, Posição 48"},
        {"SaídaInterNTRIB with a letter", 7, 70, "A", r70, u"SaídaInterNTRIB", u"Inconsistente, Posição 63"},
        {"TribIss before a blank", 7, 92, " ", r70, u"TribIss", u"Inconsistente, Posição 78"},
        {"Q75 after a blank", 7, 93, " ", r70, u"Q75", u"Inconsistente, Posição 93"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        EXPECT_TRUE(read(at(c.line, c.position, c.text)));
        ASSERT_EQ(dialogs.messages().size(), 1) << boxText(0).toStdString();
        EXPECT_EQ(boxText(0), Contato + QString::fromUtf16(c.record) + QString::fromUtf16(c.name) +
                                  QStringLiteral("\r\n") + QString::fromUtf16(c.second) +
                                  QStringLiteral("\r\nLinha nº ") + QString::number(c.line));
    }
}

// Interstate entries of an ME month stand alone: April with one cent and no states passes, while
// lines under them are refused. For both EPP regimes, amount and lines must come together, so the
// same cent without states is refused.
TEST_F(QvReaderTest, AMonthsEntriesKeepTheRulesOfItsRegime)
{
    const char16_t* const inter = u"Tabela 4, Registro60, Campo - EntradaInter";
    expectVerdicts({
        {"ME: interstate lines under interstate entries", at(3, 5, "05"),
         u"Tabela 4, Registro60, Campo - Q65", u"Inconsistente, Posição 48", 4},
        {"ME: interstate entries without lines and without their sum",
         withLines([](QList<QByteArray>& lines) {
             put(lines[9], 5, "05");
             put(lines[10], 18, "000000000000001");
         })},
        {"EPP: interstate lines without interstate entries", at(4, 18, "000000000000000"), inter,
         u"Inconsistente, Posição 18", 4},
        {"EPP: interstate entries without lines", at(11, 18, "000000000000001"), inter,
         u"Inconsistente, Posição 18", 11},
        {"EPP-B: interstate entries with their lines", at(3, 5, "07")},
    });
}

// Shares must rise strictly by code and, within a code, by municipality, so a repeated pair is
// refused. Municipality 10000 is in the table, which leaves its place after 11001 as the reason
// for the refusal. Code 3.7 takes 00000 and no real municipality.
TEST_F(QvReaderTest, EachRecord80IsCheckedAndStandsInOrder)
{
    const char16_t* const inconsistent = u"Inconsistente, Posição 5";
    expectVerdicts({
        {"a code the table lacks", at(12, 3, "12"), u"Tabela 8, Registro80, Campo - CódVEQ",
         u"Não encontrado na tabela, Posição 3", 12},
        {"a code with a blank", at(12, 3, "1 "), u"Tabela 8, Registro80 Campo - CódVEQ",
         u"Inconsistente, Posição 3", 12},
        {"a municipality with a blank", at(12, 9, " "), u"Tabela 8, Registro80 Campo - Município",
         inconsistent, 12},
        {"a municipality the table lacks", at(12, 5, "11009"), u"Tabela 8, Registro80, Campo - Município",
         inconsistent, 12},
        {"code 3.7 with a municipality", at(14, 5, "11001"), u"Tabela 8, Registro80, Campo - Município",
         inconsistent, 14},
        {"code 1.3 before 1.1", withLines([](QList<QByteArray>& lines) {
             put(lines[11], 3, "13");
             put(lines[12], 3, "11");
         }),
         u"Tabela 8, Registro80 Campo - CódVEQ", u"Fora de sequência, Posição 3", 13},
        {"the same code and municipality twice", at(13, 3, "1111001"),
         u"Tabela 8, Registro80 Campo - Município", inconsistent, 13},
        {"a municipality lower than the one before under one code", at(13, 3, "1110000"),
         u"Tabela 8, Registro80 Campo - Município", inconsistent, 13},
        {"a value with a blank", at(14, 24, " "), u"Tabela 8, Registro80, Campo - Valor",
         u"Inconsistente, Posição 10", 14},
        {"a value of zero", at(14, 10, "000000000000000"), u"Tabela 8, Registro80 Campo - Valor",
         u"Inconsistente, Posição 10", 14},
        {"code 3.8 after 3.7", at(14, 3, "38")},
    });
}

} // namespace
