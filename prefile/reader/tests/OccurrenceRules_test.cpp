// The rules of the records 20 and of their details 25 to 28: each case a small file of one declaration whose
// occurrences are given record by record, read whole or refused at its line with the exact message.
#include "prefile/layout/Record.h"
#include "prefile/reader/tests/ReaderFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace Grasko::test {
namespace {

using prefile::Record;

// The taxpayer that declares in a case unless the case names another. It also serves as a detail's
// registration where one above Sender is wanted.
const char* const Taxpayer = "123456785119";
// A taxpayer of special registration, whose IE begins with 8.
const char* const SpecialTaxpayer = "876543216110";
// Sorts below Taxpayer (1000... against 1234...), so Sender then Taxpayer is ascending and the
// reverse is out of sequence. The order cases for senders, substitutes and substituted rely on
// this, so a new value must stay the lower of the two.
const char* const Sender = "100000020117";

// The value comes last here, unlike in occurrence(), so that a case can leave it at 10000 cents.
// The detail helpers below have the same default: one detail left alone adds up to its occurrence,
// and where there are two they usually take 5000 each. The four counts are written as given and
// are not derived from the details that follow, so whoever adds a detail to a case must raise the
// count too.
QByteArray vinte(const char* code, bool st = false, int q25 = 0, int q26 = 0, int q27 = 0, int q28 = 0,
                 std::int64_t valor = 10000)
{
    return occurrence(code, st, valor, q25, q26, q27, q28).line();
}

// An item 99, whose legal basis and description are the taxpayer's own words.
QByteArray item99(const char* code, std::int64_t valor = 10000)
{
    // Both texts hold letters because an item 99 is refused when its description is digits alone,
    // as a case of DetailCountRules shows. The occurrence is an own one, not ST, and has no
    // details.
    return occurrence(code, false, valor, 0, 0, 0, 0, QStringLiteral("Lei nº 6.374, artigo 1º"),
                      QStringLiteral("Estorno de crédito de mercadorias extraviadas em Águas Claras"))
        .line();
}

// The registration is taken as text, not as a number, so that a case can give twelve zeros and
// have them all written.
QByteArray remetente(const char* ie, std::int64_t valor = 10000)
{
    return Record(u"25")
        .setText(u"IE", QString::fromLatin1(ie))
        .setMoney(u"Valor", platform::Currency::fromCents(valor))
        .line();
}

// Periods count by month: the record holds each date as six digits, year and month, so day 1 is
// just there to make a valid QDate. The default period, 12/2011 to 01/2012, lies before the usual
// reference 201203. A case with an earlier reference that has to be read must give its own period,
// as the one of 01/2002 does, or its end would lie past the declaration's month.
QByteArray substituto(const char* ie, int nf, const QDate& inicio = QDate(2011, 12, 1),
                      const QDate& fim = QDate(2012, 1, 1), std::int64_t valor = 10000)
{
    return Record(u"26")
        .setText(u"IESubstituto", QString::fromLatin1(ie))
        .setNumber(u"NF", nf)
        .setDate(u"DataInicio", inicio)
        .setDate(u"DataFim", fim)
        .setMoney(u"Valor", platform::Currency::fromCents(valor))
        .line();
}

// `nf` has no default because the cases turn on it: 0 stands for no invoice, which one code
// demands and another refuses, and the invoice breaks the tie between two details of the same
// registration.
QByteArray substituido(const char* ie, int nf, std::int64_t valor = 10000)
{
    return Record(u"27")
        .setText(u"IESubstituído", QString::fromLatin1(ie))
        .setNumber(u"NF", nf)
        .setMoney(u"Valor", platform::Currency::fromCents(valor))
        .line();
}

// The code carries an amount of its own that has to agree with `valor`. A case that changes one
// must change the other, unless it wants the refusal: AuthorisationA is read with 30000 cents and
// refused with 20000.
QByteArray autorizacao(const QByteArray& code, std::int64_t valor = 10000)
{
    return Record(u"28")
        .setText(u"CodAutorizacao", QString::fromLatin1(code))
        .setMoney(u"Valor", platform::Currency::fromCents(valor))
        .line();
}

// An authorisation of 100,00 to the fixture's taxpayer for the sub-item of the installation's `symbol`
// (002.20 k, 002.21 m, 002.23 p, 007.40 r, 007.41 t, 007.44 w, 007.45 y): "s20" is 100 in base 36, least
// significant symbol first, "5v3" the taxpayer's first nine digits, "1" the check of "abcd".
QByteArray visto(char symbol)
{
    // In base 36 s is 28, so "s20" is 28 + 2 × 36 + 0 × 1296 = 100, the 10000 cents that
    // autorizacao() takes by default. The first part must be a QByteArray, since a plain literal
    // plus a char would move the pointer instead of joining text.
    return QByteArray("s20") + symbol + "5v31abcd";
}

// A file of one declaration of the month `ref` ("yyyyMM") of the taxpayer `ie`, whose records 20, each
// followed by its details, are `records`.
QByteArray declaration(const char* ref, const QList<QByteArray>& records, const char* ie = Taxpayer)
{
    // Keeps just the opening line of the fixture's valid file; the header and the records after it
    // are built here.
    QList<QByteArray> lines{validLines().first()};
    // Overwrites four bytes with four, so the line keeps its length and the fields behind them
    // stay in place.
    lines[0].replace(26, 4, "0001");
    int q20 = 0;
    for (const QByteArray& r : records) {
        // Details begin with 25 to 28 and are not counted: the list 20, 25, 20 gives a Q20 of 2.
        q20 += r.startsWith("20") ? 1 : 0;
    }
    // Q20 is taken from the list, so the header agrees with the records and a case is refused for
    // what its records hold, not for a miscount.
    lines << header(QString::fromLatin1(ref), 0, 0)
                 .setText(u"IE", QString::fromLatin1(ie))
                 .setNumber(u"Q20", q20)
                 .line();
    lines += records;
    return joined(lines);
}

// An aggregate filled in the order of its fields. A case that is read whole can stop after its
// null message, but one that names another taxpayer must write the line too, as 0, to reach `ie`.
struct Case {
    const char* name;
    const char* ref;
    QList<QByteArray> records;
    const char* message; // null: the file is read whole
    // The record at index i of `records` is therefore on line i + 3: a first occurrence is refused
    // at 3 and its first detail at 4. Not looked at when `message` is null.
    int line = 0;        // of the file, counted from 1: the header is line 2
    const char* ie = Taxpayer;
};

// Builds each case's file, runs the reader on it and compares the outcome. The checks are EXPECT
// and not ASSERT, so one failing case does not stop those after it.
void runCases(const QList<Case>& cases)
{
    for (const Case& c : cases) {
        // All cases of a table share the same checks below, so without the name a failure would
        // not tell which case it came from.
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that nothing left by one file can change the outcome of
        // the next.
        ReaderFixture f;
        ConsistePrefor& reader = f.run(declaration(c.ref, c.records, c.ie));
        // bolRetMonitora is true after a refusal. A case that should have been read prints the
        // message it got, which names the rule that stopped it.
        if (!c.message) {
            EXPECT_FALSE(reader.bolRetMonitora) << reader.Mensagem().toStdString();
            continue;
        }
        EXPECT_TRUE(reader.bolRetMonitora);
        // Compared character for character: the \r\n, a trailing space, and "Tabela 6" against
        // "Tabela 06" all count. The literals are UTF-8 and must be converted as such for their
        // accents to match.
        EXPECT_EQ(reader.Mensagem(), QString::fromUtf8(c.message));
        EXPECT_EQ(reader.NroLinha(), c.line);
    }
}

// For a code that does not rise above the one before it, whether equal or lower.
const char* const ForaDeOrdem =
    "Tabela 6, CR=20, Campo - CódSubitem\r\nduplicado ou fora de sequência, Posição 3";
// Serves for senders that a code may not have, for missing ones and for one too many. Some codes
// have their own wording for missing senders, which their cases spell out.
const char* const A5 = "Tabela 06, CR=20, Campo - Q25\r\nPosição 424. Inconsistente ";
// One text for both counts, Q26 and Q27: before 2002 neither substitutes nor substituted are
// accepted.
const char* const A6 = "Tabela 06, CR=20, Campo - Q26 _x_Q27\r\nPosição 428_x_432. Inconsistente ";
// Serves for authorisations given before 2008, given to a code that has none, or missing from a
// code that needs them.
const char* const A7 = "Tabela 06, CR=20, Campo - Q28\r\nPosição 436. Inconsistente ";
// For a code outside its months. It does not depend on who declares, unlike A13.
const char* const A8 =
    "Tabela 06, CR=20, Campo - CódSubitem\r\ninconsistente para esta referencia, Posição 3";
// For a code that cannot stand beside another one already in the declaration; it is reported at
// the later of the two.
const char* const A12 = "Tabela 6, CR=20, Campo - CódSubitem\r\ninconsistente, Posição 3";
// For a code that is valid in the month but belongs to the other kind of registration.
const char* const A13 =
    "Tabela 06, CR=20, Campo - CódSubitem\r\ninconsistente para este Contribuinte, Posição 3";
// Serves both ways: substitutes on 007.42, which takes none, and none on 002.10, which needs them.
const char* const A14 = "Tabela 06, CR=20, Campo - Q26\r\nPosição 428. Inconsistente ";
const char* const A15 = "Tabela 06, CR=20, Campo - Q27\r\nPosição 432. Inconsistente ";

TEST(OccurrenceRules, OrderReferenceAndTaxpayerRules)
{
    runCases({
        {"a code twice", "201203", {vinte("00742"), vinte("00742")}, ForaDeOrdem, 4},
        {"own, then ST",
         "201004",
         {vinte("00704", false, 1), remetente(Sender), vinte("00704", true)},
         nullptr},
        {"ST, then own",
         "201004",
         {vinte("00704", true), vinte("00704", false, 1), remetente(Sender)},
         ForaDeOrdem,
         4},
        {"two items 99", "201203", {item99("00299"), item99("00299")}, nullptr},
        {"a lower code after an item 99", "201203", {item99("00299"), vinte("00218", true)}, ForaDeOrdem, 4},

        {"senders outside 007.04-007.07 before 2002",
         "200112",
         {vinte("00218", false, 1), remetente(Sender)},
         A5,
         3},
        {"senders of 007.04 before 2002", "200112", {vinte("00704", false, 1), remetente(Sender)}, nullptr},
        {"senders of 002.18 from 2002", "200201", {vinte("00218", false, 1), remetente(Sender)}, nullptr},
        {"substitutes before 2002", "200112", {vinte("00210", false, 0, 1), substituto(Sender, 10)}, A6, 3},
        {"substituted before 2002", "200112", {vinte("00701", true, 0, 0, 1), substituido(Sender, 7)}, A6, 3},
        {"substitutes from 2002",
         "200201",
         {vinte("00210", false, 0, 1), substituto(Sender, 10, QDate(2001, 12, 1), QDate(2002, 1, 1))},
         nullptr},
        {"authorisations before 2008",
         "200712",
         {vinte("00740", false, 0, 0, 0, 1), autorizacao(visto('r'))},
         A7,
         3},
        {"own 007.40 in 2008", "200801", {vinte("00740", false, 0, 0, 0, 1), autorizacao(visto('r'))}, A8, 3},

        {"002.01 after 04/2010", "201005", {vinte("00201")}, A8, 3},
        {"002.01 in 04/2010", "201004", {vinte("00201")}, nullptr},
        {"own 007.07 after 04/2010", "201005", {vinte("00707", false, 1), remetente(Sender)}, A8, 3},
        {"own 002.20 before 04/2010",
         "201003",
         {vinte("00220", false, 0, 0, 0, 1), autorizacao(visto('k'))},
         A8,
         3},
        {"own 002.20 in 04/2010",
         "201004",
         {vinte("00220", false, 0, 0, 0, 1), autorizacao(visto('k'))},
         nullptr},
        {"own 002.23 before 04/2010",
         "201003",
         {vinte("00223", false, 0, 0, 0, 1), autorizacao(visto('p'))},
         "Tabela 06, CR=20, Campo - CódSubitem '002.23'\r\ninconsistente para esta referencia, Posição 3",
         3},
        {"own 007.44 before 04/2010",
         "201003",
         {vinte("00744", false, 0, 0, 0, 1), autorizacao(visto('w'))},
         "Tabela 06, CR=20, Campo - CódSubitem '007.44'\r\ninconsistente para esta referencia, Posição 3",
         3},
        {"own 007.45 before 04/2010",
         "201003",
         {vinte("00745", false, 0, 0, 0, 1), autorizacao(visto('y'))},
         "Tabela 06, CR=20, Campo - CódSubitem '007.45'\r\ninconsistente para esta referencia, Posição 3",
         3},
        // Not a fault of the reference: the board has no ST 002.20.
        {"ST 002.20 before 04/2010",
         "201003",
         {vinte("00220", true, 0, 0, 0, 1), autorizacao(visto('k'))},
         "Tabela 06, CR=20, Campo - CódSubitem\r\nNão encontrado na tabela, Posição 3",
         3},
        {"own 007.42 before 2010", "200912", {vinte("00742")}, A8, 3},
        {"own 007.42 in 2010", "201001", {vinte("00742")}, nullptr},

        {"002.23 before 2012", "201112", {vinte("00223", false, 0, 0, 0, 1), autorizacao(visto('p'))}, A8, 3},
        {"007.44 before 2012", "201112", {vinte("00744", false, 0, 0, 0, 1), autorizacao(visto('w'))}, A8, 3},
        {"007.45 before 2012", "201112", {vinte("00745", false, 0, 0, 0, 1), autorizacao(visto('y'))}, A8, 3},
        {"002.23, 007.44 and 007.45 in 2012",
         "201201",
         {vinte("00223", false, 0, 0, 0, 1), autorizacao(visto('p')), vinte("00744", false, 0, 0, 0, 1),
          autorizacao(visto('w')), vinte("00745", false, 0, 0, 0, 1), autorizacao(visto('y'))},
         nullptr},
        {"007.15 in 2012", "201201", {vinte("00715")}, A8, 3},
        {"007.15 in 12/2011", "201112", {vinte("00715")}, nullptr},

        {"002.18 and 002.19", "201203", {vinte("00218", true), vinte("00219", true)}, A12, 4},
        {"002.18 and 007.29", "201203", {vinte("00218", true), vinte("00729", true)}, A12, 4},
        {"002.18 and 007.30", "201203", {vinte("00218", true), vinte("00730", true)}, A12, 4},
        {"002.19 and 007.29", "201203", {vinte("00219", true), vinte("00729", true)}, A12, 4},
        {"007.29 and 007.30", "201203", {vinte("00729", true), vinte("00730", true)}, A12, 4},
        {"002.18, an item 99 and 007.30",
         "201203",
         {vinte("00218", true), item99("00299"), vinte("00730", true)},
         A12,
         5},
        {"002.19 and 007.30", "201203", {vinte("00219", true), vinte("00730", true)}, nullptr},
        {"002.18 and 002.19 in 2001", "200112", {vinte("00218", true), vinte("00219", true)}, nullptr},

        // A taxpayer of special registration has no declaration before 2012: the reference rule speaks first.
        {"002.24 before 11/2011", "201110", {vinte("00224")}, A8, 3},
        {"007.46 before 11/2011", "201110", {vinte("00746")}, A8, 3},
        {"002.24 in 11/2011", "201111", {vinte("00224")}, A13, 3},
        {"002.25 before 2012", "201112", {vinte("00225")}, A8, 3},
        {"007.47 before 2012", "201112", {vinte("00747")}, A8, 3},
        {"002.25 and 007.47 in 2012", "201201", {vinte("00225"), vinte("00747")}, nullptr},
        {"002.05 in 2012", "201201", {vinte("00205")}, A8, 3},
        {"002.05 in 12/2011", "201112", {vinte("00205")}, nullptr},
        {"own 007.01 in 2012", "201201", {vinte("00701", false, 0, 0, 1), substituido(Sender, 7)}, A8, 3},
        {"ST 007.01 in 2012", "201201", {vinte("00701", true, 0, 0, 1), substituido(Sender, 7)}, nullptr},
        {"own 007.01 in 12/2011",
         "201112",
         {vinte("00701", false, 0, 0, 1), substituido(Sender, 7)},
         nullptr},
        {"002.26 before 2013", "201212", {vinte("00226", false, 1), remetente(Sender)}, A8, 3},
        {"007.48 before 2013", "201212", {vinte("00748", false, 1), remetente(Sender)}, A8, 3},
        {"002.26 and 007.48 in 2013",
         "201301",
         {vinte("00226", false, 1), remetente(Sender), vinte("00748", false, 1), remetente(Sender)},
         nullptr},

        {"special registration: an ordinary code", "201203", {vinte("00742")}, A13, 3, SpecialTaxpayer},
        {"special registration: its own codes and the items 99",
         "201203",
         {vinte("00224"), item99("00299"), item99("00399"), vinte("00746"), item99("00799"), item99("00899"),
          item99("01499")},
         nullptr,
         0,
         SpecialTaxpayer},
        {"another taxpayer: 002.24", "201203", {vinte("00224")}, A13, 3},
        {"another taxpayer: 007.46", "201203", {vinte("00746")}, A13, 3},
    });
}

// Which details a code may have, and which it must have.
TEST(OccurrenceRules, DetailCountRules)
{
    runCases({
        {"senders of 007.42", "201203", {vinte("00742", false, 1), remetente(Sender)}, A5, 3},
        {"substitutes of 007.42", "201203", {vinte("00742", false, 0, 1), substituto(Sender, 10)}, A14, 3},
        {"substituted of 007.42", "201203", {vinte("00742", false, 0, 0, 1), substituido(Sender, 7)}, A15, 3},
        {"authorisations of 007.42",
         "201203",
         {vinte("00742", false, 0, 0, 0, 1), autorizacao(visto('r'))},
         A7,
         3},
        {"007.40 without authorisations", "201203", {vinte("00740")}, A7, 3},
        {"senders of 002.25 and 007.47",
         "201203",
         {vinte("00225", false, 1), remetente(Sender), vinte("00747", false, 1), remetente(Sender)},
         nullptr},
        {"substitutes of 002.11", "201203", {vinte("00211", false, 0, 1), substituto(Sender, 0)}, nullptr},
        {"substituted of 007.02", "201203", {vinte("00702", true, 0, 0, 1), substituido(Sender, 0)}, nullptr},

        {"007.42 of no value",
         "201203",
         {vinte("00742", false, 0, 0, 0, 0, 0)},
         "Tabela 06, CR=20, Campo - Valor\r\nNão informado, Posição 3 ou 8",
         3},
        {"014.99 of no value", "201203", {item99("01499", 0)}, nullptr},
        {"own 007.05 without senders",
         "201004",
         {vinte("00705")},
         "Tabela 06, CR=20, Campo - Q25\r\nInconsistente,Posição 424 ",
         3},
        {"an item 99 in digits only",
         "201203",
         {occurrence("00299", false, 10000, 0, 0, 0, 0, QStringLiteral("Lei 6374"), QStringLiteral("2011"))
              .line()},
         "Tabela 06, CR=20, Campo - CódSubitem\r\nFalta informação (Flegal e ou Ocorrência), Posição 24 e ou "
         "124 ",
         3},
        {"own 002.18 with two senders",
         "201203",
         {vinte("00218", false, 2), remetente(Sender, 5000), remetente(Taxpayer, 5000)},
         A5,
         3},
        {"own 002.18 without senders", "201203", {vinte("00218")}, A5, 3},
        {"own 002.18 without senders in 2001", "200112", {vinte("00218")}, nullptr},
        {"own 002.26 without senders", "201301", {vinte("00226")}, A5, 3},
        {"own 002.19 without senders",
         "201203",
         {vinte("00219")},
         "Tabela 06, CR=20, Campo - Q25\r\nPosição 424.Inconsistente ",
         3},
        {"own 007.30 without senders",
         "201203",
         {vinte("00730")},
         "Tabela 06, CR=20, Campo - Q25\r\nPosição 424.Inconsistente ",
         3},
        {"own 007.48 without senders",
         "201301",
         {vinte("00748")},
         "Tabela 06, CR=20, Campo - Q25\r\nPosição 424.Inconsistente ",
         3},
        {"own 002.10 without substitutes", "201203", {vinte("00210")}, A14, 3},
        {"ST 007.04 with a sender",
         "201004",
         {vinte("00704", true, 1), remetente(Sender)},
         "Tabela 06, CR=20, Campo - PrópriaOuST\r\nPosição 23 inconsistente ",
         3},
        {"ST 007.04 with a sender in 2001", "200112", {vinte("00704", true, 1), remetente(Sender)}, nullptr},
        {"ST 007.02 without substituted",
         "201203",
         {vinte("00702", true)},
         "Tabela 06, CR=20, Campo - Q27\r\nPosição 432 inconsistente ",
         3},
    });
}

// The details themselves: their order within one occurrence, registrations, invoices, periods and values.
TEST(OccurrenceRules, DetailRecordRules)
{
    // For a registration that is not twelve digits. Twelve zeros have the right shape and get a
    // different text, with "Tabela 07", written out in their own case.
    const char* const ie25 = "Tabela 7, CR=25 Campo - IE\r\nInconsistente, Posição 3";
    const char* const ordem25 = "Tabela 7, CR=25 Campo - IE\r\nfora de sequência, Posição 3";
    // The registration weighs first and the invoice second: Sender with 10 and then 11 is read,
    // but Taxpayer with 10 and then Sender with 11 is refused although the invoice rises.
    const char* const ordem26 = "Tabela 16, CR=26 Campo - IESubstituto\r\ninconsistente, Posições 3_x_15";
    // One text for two opposite rules: 002.10 needs an invoice number and 002.11 must have 0.
    const char* const nf26 = "Tabela 6_x_16, CRs 20_x_26, Campo - NF\r\nInconsistente, Posição 3_x_15";
    const char* const inicio26 = "Tabela 16, CR=26, Campo - DataInicio\r\nInconsistente, Posição 24";
    const char* const fim26 = "Tabela 16, CR=26, Campo - DataFim\r\nInconsistente, Posição 30";
    // The end may reach the declaration's month but not pass it: for 03/2012 an end in 03/2012 is
    // read and one in 04/2012 refused.
    const char* const periodo26 =
        "Tabela 16, CR=26, Campo - DataFim_x_DataInicio\r\nInconsistente, Posições 30_x_24";
    const char* const ordem27 =
        "Tabela 17, CR=27 Campo - IESubstituído_x_NF\r\ninconsistente, Posição 3_x_15";
    // As with the substitutes, the code decides: 007.01 needs an invoice and 007.02 must have 0.
    const char* const nf27 =
        "Tabela 6_x_17, CRs 20_x_27, Campo - CódSubItem_x_NF\r\nInconsistente, Posição 3_x_15";
    const char* const codigo28 = "Tabela 19, CR=28 Campo - CodAutorizacao\r\ninconsistente, Posição 3";
    // The record type fills offsets 0 and 1 and the registration 2 to 13, so the blank replaces
    // the last of the twelve digits. The record keeps its length and the fields behind stay in
    // place.
    QByteArray onzeDigitos = remetente(Sender);
    onzeDigitos[13] = ' ';
    // Patched as bytes because QDate has no month 13 and the helper could not write one. The
    // messages count positions from 1, so DataInicio, position 24, starts at offset 23.
    QByteArray inicioMes13 = substituto(Sender, 10);
    inicioMes13.replace(23, 6, "201113");
    // DataFim is at position 30, offset 29. The start stays a valid 12/2011, so the refusal is of
    // the end alone.
    QByteArray fimMes13 = substituto(Sender, 10);
    fimMes13.replace(29, 6, "201113");
    // Month 00 is the other edge of the range 1 to 12; a check for months above 12 alone would let
    // it through.
    QByteArray inicioZero = substituto(Sender, 10);
    inicioZero.replace(23, 6, "000000");
    // Offset 13 serves here and for the record 27 too, since type and registration lie the same in
    // records 25, 26 and 27.
    QByteArray ieOnze26 = substituto(Sender, 10);
    ieOnze26[13] = ' ';
    QByteArray ieOnze27 = substituido(Sender, 7);
    ieOnze27[13] = ' ';
    // 500,00 is "wd0" in base 36: a code of 002.20 above the 007.40 codes of the fixture.
    const QByteArray quinhentos = "wd0k5v31abcd";
    // The month of the declarations below. As both start and end it makes the shortest period,
    // still within the limit, so those cases are decided by order, invoice or value.
    const QDate marco(2012, 3, 1);
    // The last key is forgotten at each new occurrence: Sender may open 007.30 after Taxpayer
    // closed 002.19. Authorisations are ordered by their code and not by their amount: 200,00 and
    // then 300,00 is refused, for in the base 36 form of visto() 200 is "k50" and 300 is "c80",
    // which sorts lower. A value of zero is accepted for a sender but refused for a substitute, a
    // substituted and an authorisation; that last case also writes "000" in its code, so that the
    // two amounts agree and the value alone is at fault.
    runCases({
        {"a sender of eleven digits", "201203", {vinte("00219", false, 1), onzeDigitos}, ie25, 4},
        {"the same sender twice",
         "201203",
         {vinte("00219", false, 2), remetente(Sender, 5000), remetente(Sender, 5000)},
         ordem25,
         5},
        {"a lower sender after a higher",
         "201203",
         {vinte("00219", false, 2), remetente(Taxpayer, 5000), remetente(Sender, 5000)},
         ordem25,
         5},
        {"the next occurrence's senders start afresh",
         "201203",
         {vinte("00219", false, 1), remetente(Taxpayer), vinte("00730", false, 1), remetente(Sender)},
         nullptr},
        {"a sender of twelve zeros",
         "201203",
         {vinte("00219", false, 1), remetente("000000000000")},
         "Tabela 07, CR=25, Campo - IE\r\nInconsistente, Posição 3",
         4},
        {"a sender of no value",
         "201203",
         {vinte("00219", false, 2), remetente(Sender), remetente(Taxpayer, 0)},
         nullptr},

        {"the same substitute and invoice twice",
         "201203",
         {vinte("00210", false, 0, 2), substituto(Sender, 10, marco, marco, 5000),
          substituto(Sender, 10, marco, marco, 5000)},
         ordem26,
         5},
        {"the same substitute, a higher invoice",
         "201203",
         {vinte("00210", false, 0, 2), substituto(Sender, 10, marco, marco, 5000),
          substituto(Sender, 11, marco, marco, 5000)},
         nullptr},
        {"a lower substitute after a higher, a higher invoice",
         "201203",
         {vinte("00210", false, 0, 2), substituto(Taxpayer, 10, marco, marco, 5000),
          substituto(Sender, 11, marco, marco, 5000)},
         ordem26,
         5},
        {"002.11 with an invoice", "201203", {vinte("00211", false, 0, 1), substituto(Sender, 10)}, nf26, 4},
        {"002.10 without an invoice",
         "201203",
         {vinte("00210", false, 0, 1), substituto(Sender, 0)},
         nf26,
         4},
        {"a substitute of eleven digits",
         "201203",
         {vinte("00210", false, 0, 1), ieOnze26},
         "Tabela 16, CR=26, Campo - IESubstituto\r\nInválida, Posição 3",
         4},
        {"a period from month zero", "201203", {vinte("00210", false, 0, 1), inicioZero}, inicio26, 4},
        {"a period from month 13", "201203", {vinte("00210", false, 0, 1), inicioMes13}, inicio26, 4},
        {"a period to month 13", "201203", {vinte("00210", false, 0, 1), fimMes13}, fim26, 4},
        {"a substitute of no value",
         "201203",
         {vinte("00210", false, 0, 1), substituto(Sender, 10, marco, marco, 0)},
         "Tabela 16, CR=26, Campo - Valor\r\nInconsistente, Posição 36",
         4},
        {"a period to the declaration's month",
         "201203",
         {vinte("00210", false, 0, 1), substituto(Sender, 10, QDate(2012, 2, 1), marco)},
         nullptr},
        {"a period past the declaration's month",
         "201203",
         {vinte("00210", false, 0, 1), substituto(Sender, 10, marco, QDate(2012, 4, 1))},
         periodo26,
         4},

        {"a substituted of eleven digits",
         "201203",
         {vinte("00701", true, 0, 0, 1), ieOnze27},
         "Tabela 17, CR=27 Campo - IESubstituído\r\ninconsistente, Posição 3",
         4},
        {"the same substituted and invoice twice",
         "201203",
         {vinte("00701", true, 0, 0, 2), substituido(Sender, 7, 5000), substituido(Sender, 7, 5000)},
         ordem27,
         5},
        {"the same substituted, a higher invoice",
         "201203",
         {vinte("00701", true, 0, 0, 2), substituido(Sender, 7, 5000), substituido(Sender, 8, 5000)},
         nullptr},
        {"a lower substituted after a higher",
         "201203",
         {vinte("00701", true, 0, 0, 2), substituido(Taxpayer, 7, 5000), substituido(Sender, 8, 5000)},
         ordem27,
         5},
        {"a substituted of twelve zeros",
         "201203",
         {vinte("00701", true, 0, 0, 1), substituido("000000000000", 7)},
         "Tabela 17, CR=27, Campo - IE\r\nInválida, Posição 3",
         4},
        {"007.01 without an invoice",
         "201203",
         {vinte("00701", true, 0, 0, 1), substituido(Sender, 0)},
         nf27,
         4},
        {"007.02 with an invoice",
         "201203",
         {vinte("00702", true, 0, 0, 1), substituido(Sender, 7)},
         nf27,
         4},
        {"a substituted of no value",
         "201203",
         {vinte("00701", true, 0, 0, 1), substituido(Sender, 7, 0)},
         "Tabela 17, CR=27, Campo - Valor\r\nInconsistente, Posição 24",
         4},

        {"the same authorisation twice",
         "201203",
         {vinte("00740", false, 0, 0, 0, 2, 60000), autorizacao(AuthorisationA, 30000),
          autorizacao(AuthorisationA, 30000)},
         codigo28,
         5},
        {"a smaller authorisation second",
         "201203",
         {vinte("00740", false, 0, 0, 0, 2, 50000), autorizacao(AuthorisationB, 20000),
          autorizacao(AuthorisationA, 30000)},
         codigo28,
         5},
        {"the next occurrence's authorisations start afresh",
         "201203",
         {vinte("00220", false, 0, 0, 0, 1, 50000), autorizacao(quinhentos, 50000),
          vinte("00740", false, 0, 0, 0, 1, 30000), autorizacao(AuthorisationA, 30000)},
         nullptr},
        {"an authorisation of another value",
         "201203",
         {vinte("00740", false, 0, 0, 0, 1, 20000), autorizacao(AuthorisationA, 20000)},
         codigo28,
         4},
        {"an authorisation of another sub-item",
         "201203",
         {vinte("00741", false, 0, 0, 0, 1), autorizacao(visto('r'))},
         codigo28,
         4},
        {"an authorisation of no value",
         "201203",
         {vinte("00740", false, 0, 0, 0, 1), autorizacao("000r5v31abcd", 0)},
         "Tabela 19, CR=28, Campo - Valor\r\nInconsistente, Posição 15",
         4},
    });
}

} // namespace
} // namespace Grasko::test
