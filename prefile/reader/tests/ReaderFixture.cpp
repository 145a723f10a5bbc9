/*
 * Builds the input for the reader's tests and runs the reader over it. Small builders fill one
 * record each from amounts in cents and dates as text, validLines() strings them into two complete
 * declarations, and joined() or manyDeclarations() turn such lines into file contents.
 * ReaderFixture writes those contents to a temporary file, hands it to its ConsistePrefor and then
 * queries the scratch database the reader produced. A test has to call run() before rows() or
 * storedRows(), because both open the database that the reader names.
 */
#include "prefile/reader/tests/ReaderFixture.h"

#include "data/database/MantemDB.h"
#include "platform/Currency.h"
#include "platform/InstalledData.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Statement.h"
#include "prefile/layout/Record.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <gtest/gtest.h>

namespace Grasko::test {

namespace {

using platform::Currency;
using prefile::Record;

// Record 07, with `st` true for a substitution payment and false for an own-operation one. The
// date is "yyyyMMdd"; a day that does not exist, such as "20120231", gives an invalid QDate
// instead of an error.
Record payment(bool st, std::int64_t valor, const char* date)
{
    Record r(u"07");
    r.setFlag(u"PrópriaOuST", st)
        .setMoney(u"Valor", cents(valor))
        .setDate(u"Data", QDate::fromString(QString::fromLatin1(date), QStringLiteral("yyyyMMdd")));
    return r;
}

// The fields of one record 14 in the order of the braces used in validLines(). Nine of them are
// plain integers side by side, so a value put in the wrong place still compiles.
struct State {
    const char* uf;
    std::int64_t vc1, bc1, vc2, bc2, imp, outras, cobradoST, petroleo, outros;
    bool benef;
    int q18;
};

// Copies `benef` and `q18` as given without comparing them, so the caller keeps the flag, the
// count and the records 18 that follow in agreement.
Record state(const State& s)
{
    Record r(u"14");
    r.setText(u"UF", QString::fromLatin1(s.uf))
        .setMoney(u"ValorContábil_1", cents(s.vc1))
        .setMoney(u"BaseCálculo_1", cents(s.bc1))
        .setMoney(u"ValorContábil_2", cents(s.vc2))
        .setMoney(u"BaseCálculo_2", cents(s.bc2))
        .setMoney(u"Imposto", cents(s.imp))
        .setMoney(u"Outras", cents(s.outras))
        .setMoney(u"ICMSCobradoST", cents(s.cobradoST))
        .setMoney(u"PetróleoEnergia", cents(s.petroleo))
        .setMoney(u"OutrosProdutos", cents(s.outros))
        .setFlag(u"Benef", s.benef)
        .setNumber(u"Q18", s.q18);
    return r;
}

Record invoice(int nf, const char* date, std::int64_t valor, const char* cnpj, const char* municipio)
{
    Record r(u"18");
    r.setNumber(u"NF", nf)
        .setDate(u"Data", QDate::fromString(QString::fromLatin1(date), QStringLiteral("yyyyMMdd")))
        .setMoney(u"Valor", cents(valor))
        .setText(u"CNPJDest", QString::fromLatin1(cnpj))
        .setText(u"MunicípioDest", QString::fromLatin1(municipio));
    return r;
}

} // namespace

// The four counts are written as given and nothing here adds the records they announce. The caller
// puts q25 records 25, q26 records 26, q27 records 27 and q28 records 28 after this one, in that
// order.
Record occurrence(const char* code, bool st, std::int64_t valor, int q25, int q26, int q27, int q28,
                  const QString& fLegal, const QString& texto)
{
    Record r(u"20");
    r.setText(u"CódSubitem", QString::fromLatin1(code))
        .setMoney(u"Valor", cents(valor))
        .setFlag(u"PrópriaOuST", st)
        .setText(u"FLegal", fLegal)
        .setText(u"Ocorrência", texto)
        .setNumber(u"Q25", q25)
        .setNumber(u"Q26", q26)
        .setNumber(u"Q27", q27)
        .setNumber(u"Q28", q28);
    return r;
}

// Three of the nine amounts are not parameters and stay zero: IsentasNãoTrib, ImpostoRetidoST and
// OutrosImpostos.
Record cfopLine(const char* cfop, std::int64_t vc, std::int64_t bc, std::int64_t imp, std::int64_t outras,
                std::int64_t substituto, std::int64_t substituido, int q14)
{
    Record r(u"10");
    r.setText(u"CFOP", QString::fromLatin1(cfop))
        .setMoney(u"ValorContábil", cents(vc))
        .setMoney(u"BaseCálculo", cents(bc))
        .setMoney(u"Imposto", cents(imp))
        .setMoney(u"IsentasNãoTrib", cents(0))
        .setMoney(u"Outras", cents(outras))
        .setMoney(u"ImpostoRetidoST", cents(0))
        .setMoney(u"ImpRetSubstitutoST", cents(substituto))
        .setMoney(u"ImpRetSubstituido", cents(substituido))
        .setMoney(u"OutrosImpostos", cents(0))
        .setNumber(u"Q14", q14);
    return r;
}

// The month becomes its first day, so "201203" is read as 20120301. Q20, Q30 and Q31 start at
// zero; a caller that adds such records sets them again on the returned record, as validLines()
// does.
prefile::Record header(const QString& ref, int q07, int q10)
{
    Record r(u"05");
    r.setText(u"IE", QStringLiteral("123456785119"))
        .setText(u"CNPJ", QStringLiteral("11222333000181"))
        .setText(u"RegTrib", QStringLiteral("01"))
        .setDate(u"Ref", QDate::fromString(ref + QStringLiteral("01"), QStringLiteral("yyyyMMdd")))
        .setZeros(u"RefInicial")
        .setNumber(u"Tipo", 1)
        .setFlag(u"Movimento", true)
        .setMoney(u"SaldoCredPeriodoAnt", cents(123456))
        .setMoney(u"SaldoCredPeriodoAntST", cents(789))
        .setText(u"OrigemPreDig", QStringLiteral("0"))
        .setZeros(u"ICMSFixPer")
        .setText(u"ChaveInterna", QStringLiteral("0123456789abcdef0123456789ABCDEF"))
        .setNumber(u"Q07", q07)
        .setNumber(u"Q10", q10)
        .setNumber(u"Q20", 0)
        .setNumber(u"Q30", 0)
        .setNumber(u"Q31", 0);
    return r;
}

// The order and the amounts are part of what makes the file sound. CFOPs, states, sub-items and
// detail keys ascend within their parent, and details add up: the two records 25 of 10000 and 5000
// cents make the 15000 of sub-item 00219. A change to one line usually needs its parent's count or
// total changed too.
QList<QByteArray> validLines()
{
    Record master(u"01");
    // The date, the time and the version texts are also what the round-trip test expects the
    // writer to produce, so changing them here means changing its clock or its comparison. Q05 is
    // the number of declarations, two.
    master.setDate(u"DataGeração", QDate(2012, 4, 25))
        .setTime(u"HoraGeração", QTime(14, 3, 9))
        .setText(u"VersãoFrontEnd", QStringLiteral("0000"))
        .setText(u"VersãoPref", QStringLiteral("0210"))
        .setNumber(u"Q05", 2);
    // The states of a CFOP add up to its line. For 2403 the accounting values 20000 and 10000 make
    // 30000, the taxes 1800 and 1200 make 3000, and 100 of PetróleoEnergia with 100 of
    // OutrosProdutos match the retained 150 and 50. For 6401 the one state splits 60000 into 40000
    // and 20000. The numbers at the line ends are file lines counted from 1, while the list is
    // indexed from 0.
    return {
        master.line(), // 1
        header(QStringLiteral("201203"), 2, 3)
            .setNumber(u"Q20", 5)
            .setNumber(u"Q30", 3)
            .setNumber(u"Q31", 2)
            .line(),                                                                   // 2
        payment(false, 25075, "20120410").line(),                                      // 3
        payment(true, 10000, "20120415").line(),                                       // 4
        cfopLine("1102", 50000, 40000, 6800, 5000, 0, 0, 0).line(),                    // 5
        cfopLine("2403", 30000, 25000, 3000, 2000, 150, 50, 2).line(),                 // 6
        state({"05", 20000, 15000, 0, 0, 1800, 1500, 0, 100, 0, false, 0}).line(),     // 7
        state({"13", 10000, 10000, 0, 0, 1200, 500, 0, 0, 100, false, 0}).line(),      // 8
        cfopLine("6401", 60000, 50000, 6000, 0, 300, 0, 1).line(),                     // 9
        state({"04", 40000, 30000, 20000, 20000, 6000, 0, 300, 0, 0, true, 2}).line(), // 10
        invoice(123, "20120305", 10000, "11222333000181", "20401").line(),             // 11
        invoice(124, "20120306", 5050, "11444777000161", "20402").line(),              // 12
        occurrence("00210", false, 7000, 0, 1, 0, 0).line(),                           // 13
        Record(u"26")                                                                  // 14
            .setText(u"IESubstituto", QStringLiteral("100000020117"))
            .setNumber(u"NF", 10)
            .setDate(u"DataInicio", QDate(2012, 1, 1))
            .setDate(u"DataFim", QDate(2012, 3, 1))
            .setMoney(u"Valor", cents(7000))
            .line(),
        occurrence("00219", false, 15000, 2, 0, 0, 0).line(), // 15
        Record(u"25").setText(u"IE", QStringLiteral("100000020117")).setMoney(u"Valor", cents(10000)).line(),
        Record(u"25").setText(u"IE", QStringLiteral("123456785119")).setMoney(u"Valor", cents(5000)).line(),
        occurrence("00299", false, 1234, 0, 0, 0, 0, QStringLiteral("Art. 1º, inciso II"),
                   QStringLiteral("Crédito extemporâneo de 2011"))
            .line(),                                        // 18
        occurrence("00701", true, 2500, 0, 0, 1, 0).line(), // 19
        Record(u"27")
            .setText(u"IESubstituído", QStringLiteral("100000020117"))
            .setNumber(u"NF", 7)
            .setMoney(u"Valor", cents(2500))
            .line(),                                          // 20
        occurrence("00740", false, 50000, 0, 0, 0, 2).line(), // 21
        Record(u"28")
            .setText(u"CodAutorizacao", QString::fromLatin1(AuthorisationA))
            .setMoney(u"Valor", cents(30000))
            .line(),
        Record(u"28")
            .setText(u"CodAutorizacao", QString::fromLatin1(AuthorisationB))
            .setMoney(u"Valor", cents(20000))
            .line(),
        Record(u"30")
            .setText(u"CódVEQ", QStringLiteral("11"))
            .setText(u"Município", QStringLiteral("00012"))
            .setMoney(u"Valor", cents(30000))
            .line(),
        Record(u"30")
            .setText(u"CódVEQ", QStringLiteral("22"))
            .setText(u"Município", QStringLiteral("01001"))
            .setMoney(u"Valor", cents(20000))
            .line(),
        Record(u"30")
            .setText(u"CódVEQ", QStringLiteral("31"))
            .setNumber(u"Município", 0)
            .setMoney(u"Valor", cents(1000))
            .line(),
        Record(u"31").setText(u"RE", QStringLiteral("000120000000001")).line(), // 27
        Record(u"31").setText(u"RE", QStringLiteral("000120000000002")).line(), // 28
        header(QStringLiteral("201204"), 0, 1).line(),                          // 29
        cfopLine("5102", 1000, 0, 0, 0, 0, 0, 0).line(),                        // 30
    };
}

// Nothing is put between the lines, so whatever ends a line must already be in it. An empty list
// gives empty contents.
QByteArray joined(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& l : lines) {
        bytes += l;
    }
    return bytes;
}

// Reuses finished lines and overwrites bytes at fixed offsets, so it depends on the layouts of
// records 01 and 05. A count of 3 gives 76 lines: the master, then a header and 24 lines for each
// of March, April and May 2012.
QByteArray manyDeclarations(int count)
{
    const QList<QByteArray> valid = validLines();
    QList<QByteArray> lines{valid[0]};
    // Overwrites Q05 with the count padded to four digits, 12 becoming "0012". Above 9999 the text
    // would be longer than the four bytes it replaces and the line would grow.
    lines[0].replace(26, 4, QByteArray::number(count).rightJustified(4, '0'));
    QDate month(2012, 3, 1);
    for (int i = 0; i < count; ++i, month = month.addMonths(1)) {
        QByteArray header = valid[1];
        // Puts the declaration's own month over the one of validLines(), since otherwise every
        // header would announce March 2012.
        header.replace(37, 6, month.toString(QStringLiteral("yyyyMM")).toLatin1());
        // Sets Q07 to zero, because the two payment lines are left out below.
        header.replace(145, 4, "0000");
        lines << header;
        // Index 4 is the first CFOP line, after the master, the header and the two payments. The
        // loop ends at index 27, just before the second header at index 28.
        for (int l = 4; l < SecondHeader - 1; ++l) {
            lines << valid[l];
        }
    }
    return joined(lines);
}

// Clears the shared MantemDB state first, so that nothing from an earlier test is carried over,
// then fills the installation and creates the reader last. The checks use ADD_FAILURE because the
// fatal ASSERT macros cannot be used in a constructor.
ReaderFixture::ReaderFixture()
{
    Fenlow::MantemDB::resetForTests();
    // Each pair becomes one installation value, the sub-item being the tail of its key:
    // "Authorization/Symbol002.20" holds "k".
    const char* const simbolos[][2] = {{"002.20", "k"}, {"002.21", "m"}, {"002.23", "p"}, {"007.40", "r"},
                                       {"007.41", "t"}, {"007.44", "w"}, {"007.45", "y"}};
    for (const auto& [subItem, simbolo] : simbolos) {
        env.setInstallationValue(QStringLiteral("Authorization/Symbol") + QLatin1StringView(subItem),
                                 QString::fromLatin1(simbolo));
    }
    const QString fixed = env.dataDir() + QStringLiteral("/tblFixas.fix");
    // QFile::copy does not overwrite, so a file already present at the target counts as a failure
    // too.
    if (!QFile::copy(platform::installedDataDir() + QStringLiteral("/tblFixas.fix"), fixed)) {
        ADD_FAILURE() << "the fixed tables could not be copied";
    }
    reader = std::make_unique<ConsistePrefor>(dialogs);
    // The handlers capture `this`, so they hold only while the fixture stays where it was built.
    QObject::connect(reader.get(), &ConsistePrefor::Progresso, [this] { ++progress; });
    QObject::connect(reader.get(), &ConsistePrefor::Fechar, [this] { ++closed; });
}

// The reader goes before the shared state is reset. Its dialogs and environment are declared ahead
// of it and are destroyed after this body.
ReaderFixture::~ReaderFixture()
{
    reader.reset();
    Fenlow::MantemDB::resetForTests();
}

// May be called again on the same fixture: the input file is truncated, but `progress` and
// `closed` keep adding up over the runs. The returned reader still belongs to the fixture.
ConsistePrefor& ReaderFixture::run(const QByteArray& contents)
{
    const QString path = env.path(QStringLiteral("entrada.prf"));
    QFile file(path);
    // Comparing the written size also catches a partial write. The failure is recorded without
    // stopping, so the reader still runs.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        ADD_FAILURE() << "the file could not be written";
    }
    // Closing flushes the buffered bytes, so the reader finds the whole file.
    file.close();
    reader->Monitora(path);
    return *reader;
}

// Opens its own connection with the path and key the reader reports, and drops it on return. The
// values are collected in a list, so the caller needs no open statement.
QList<QList<platform::Value>> ReaderFixture::rows(const QString& sql)
{
    QList<QList<platform::Value>> result;
    const auto db =
        platform::db::Database::open(reader->CaminhoBDTemp(), reader->ChaveBDTemp());
    platform::db::Statement statement(*db, sql);
    // Counts and other computed columns are read as whole numbers.
    for (int c = 0; c < statement.columnCount(); ++c) {
        // A column without a field definition is a computed one, such as COUNT(*), and has no
        // declared type to be read by.
        if (!statement.columnField(c)) {
            statement.setResultType(c, platform::db::FieldType::Long);
        }
    }
    while (statement.step()) {
        QList<platform::Value> row;
        for (int c = 0; c < statement.columnCount(); ++c) {
            row.append(statement.value(c));
        }
        result.append(row);
    }
    return result;
}

int ReaderFixture::storedRows()
{
    int total = 0;
    for (const char* table :
         {"tblContribuinte", "tblQOR", "tblPagamento", "tblDetalhesCFOPs", "tblDetalhesInterUFs",
          "tblZFM_ALC", "tblOcorrências", "tblIEsRemetente", "tblIESubstituto", "tblIESubstituido",
          "tblRecibosCredito", "tblTORLU", "tblRegistroExportação"}) {
        // COUNT(*) gives one row even for an empty table, so taking the first value of the first
        // row needs no check.
        total += rows(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table)))
                     .first()
                     .first()
                     .toLong();
    }
    return total;
}

} // namespace Grasko::test
