#include "platform/Texts.h"
#include "prefile/writer/tests/WriterFixture.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Ivrandel::test {

namespace {

using platform::Value;

using platform::s;

Value money(const char* amount)
{
    return *platform::parseMoney(QString::fromLatin1(amount));
}

const Value own = std::int32_t(-1);
const Value notOwn = std::int32_t(0);

} // namespace

const QDate WriterFixture::RefRich(2012, 3, 20);
const QDate WriterFixture::RefSparse(2012, 4, 20);

// Each value below says what it exercises in the file; the golden file was checked field by field against
// these values and the record layouts.
WriterFixture::WriterFixture()
{
    Fenlow::MantemDB::resetForTests();
    Fenlow::MantemDB mantem;
    path_ = env_.userDir() + QStringLiteral("/Declarações.mdb");
    if (!QFile::rename(mantem.NovoArquivo(), path_)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(path_);
    platform::Settings::write(platform::context::DbAtual, path_);
    db_ = mantem.morvDB(path_);

    const QString taxpayer =
        QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ") VALUES (?, ?, ?))");
    // IE and CNPJ stored with their punctuation: the file holds their digits only.
    insert(taxpayer, {s(IeRich), s(u"Comércio Alfa Ltda."), QStringLiteral("11.222.333/0001-81")});
    // Stored as bare digits: nothing to take away.
    insert(taxpayer, {s(IeSparse), s(u"Indústria Beta S.A."), QStringLiteral("11444777000161")});

    const QString declaration =
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2",
        "Movimento", "SaldoCredAntDig", "SaldoCredAntDigST", "ICMSFixPerRES", "Transmitida", "OrigemPrefDig",
        "Autenticação") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    // Regime 02 (RES): RefInicial from Ref2 (January) and ICMSFixPer written. Type 1 padded to "01";
    // movement; a balance with cents; an ST balance of half a cent, rounded up to 1 cent; Transmitida stored
    // "0" and written "1" all the same; an internal key in both cases of hexadecimal letters.
    rich = insert(declaration, {s(IeRich), 1, QStringLiteral("02"), RefRich, QDate(2012, 1, 20), own,
                                money("1.234,56"), money("0,005"), money("1.500,00"), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0123456789ABCDEF0123456789abcdef")});
    // Regime 03: no RefInicial although Ref2 is stored, no ICMSFixPer although one is stored. Type 2, no
    // movement, a missing balance written as zero, origin flag 1. Written second, it comes first in the
    // file: its IE is the lower.
    sparse = insert(declaration, {s(IeSparse), 2, QStringLiteral("03"), RefSparse, QDate(2012, 1, 20),
                                  notOwn, Value::null(), money("99,99"), money("77,77"), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("fedcba9876543210FEDCBA9876543210")});

    // Payments: the ST one has the lower PagtoID, the own one comes first with PrópriaOuST "0". Dates are
    // stored as texts in this table.
    const QString payment = QStringLiteral(
        R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor") VALUES (?, ?, ?, ?))");
    insert(payment, {rich, notOwn, QStringLiteral("15/04/2012"), money("10,00")});
    insert(payment, {rich, own, QStringLiteral("10/04/2012"), money("250,75")});

    // CFOP lines, stored out of order: written 1.102, 2.102, 6.102. 1.102 has a different amount in each of
    // its nine columns, so that a column written in another's place shows; it has no interstate rows.
    const QString line = QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil",
        "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST", "ImpRetSubstitutoST",
        "ImpRetSubstituido", "OutrosImpostos") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    insert(line, {rich, QStringLiteral("6.102"), money("1.000,00"), money("800,00"), money("96,05"), 0,
                  money("200,06"), 0, 0, 0, 0});
    insert(line,
           {rich, QStringLiteral("1.102"), money("5.000,01"), money("4.000,02"), money("300,03"),
            money("200,04"), money("100,05"), money("0,06"), money("0,07"), money("0,08"), money("0,09")});
    insert(line, {rich, QStringLiteral("2.102"), money("300,05"), money("250,02"), money("30,03"), 0,
                  money("50,04"), 0, 0, 0, 0});

    const QString state = QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF",
        "ValorContábil_1", "BaseCálculo_1", "ValorContábil_2", "BaseCálculo_2", "Imposto", "Outras",
        "ICMSCobradoST", "PetróleoEnergia", "OutrosProdutos") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    // Entries of 2.102, stored 13 before 05 and written 05, 13. State 13 holds second values and ICMS
    // charged by substitution, which an entry record writes as zeros, and oil and other products, which it
    // keeps.
    insert(state, {rich, QStringLiteral("2.102"), QStringLiteral("13"), money("100,01"), money("50,02"),
                   money("9,99"), money("8,88"), money("10,03"), money("50,04"), money("7,77"), money("1,23"),
                   money("2,34")});
    insert(state, {rich, QStringLiteral("2.102"), QStringLiteral("05"), money("200,04"), money("200,00"), 0,
                   0, money("20,00"), 0, 0, 0, 0});
    // The exit of 6.102 to state 01: every exit amount different; oil and other products stored but written
    // as zeros; two free-zone invoices make Benef "1" and Q18 "0002".
    insert(state, {rich, QStringLiteral("6.102"), QStringLiteral("01"), money("600,01"), money("500,02"),
                   money("400,03"), money("300,04"), money("96,05"), money("200,06"), money("0,07"),
                   money("7,00"), money("8,00")});

    const QString invoice = QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data",
        "Valor", "CNPJDest", "MunicípioDest") VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
    // A short invoice number padded with zeros; a CNPJ with punctuation; a municipality of five digits.
    insert(invoice,
           {rich, QStringLiteral("6.102"), QStringLiteral("01"), QStringLiteral("123"), QDate(2012, 3, 5),
            money("100,00"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("20101")});
    // A municipality of three digits, left-aligned with blanks after it.
    insert(invoice,
           {rich, QStringLiteral("6.102"), QStringLiteral("01"), QStringLiteral("000000124"),
            QDate(2012, 3, 6), money("50,50"), QStringLiteral("11444777000161"), QStringLiteral("203")});

    // Occurrences, stored out of order and written by sub-item and then own ("0") before ST ("1").
    // 007.04 own: two senders stored out of order, written by IE; a legal basis that a code not ending in 99
    // does not write.
    const std::int32_t senders =
        occurrence(QStringLiteral("007.04"), true, "150,00", s(u"texto ignorado"));
    const QString sender = QStringLiteral(
        R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, ?))");
    insert(sender, {senders, QStringLiteral("876.543.216.110"), money("100,00")});
    insert(sender, {senders, QStringLiteral("123400121110"), money("50,00")});
    // 002.99: a free item, its texts written with each line break as one blank (CR LF, a bare LF, a bare CR),
    // accented letters as one byte each and a character the code page lacks as "?".
    occurrence(QStringLiteral("002.99"), true, "12,34", s(u"Art. 1º\r\nInciso II"),
               s(u"Crédito\nextemporâneo\rde 2011 → ver anexo"));
    // 002.10 own: three substitutes, written by IE and then invoice: the lower IE with invoice 99 first.
    const std::int32_t substitutes = occurrence(QStringLiteral("002.10"), true, "70,00");
    const QString substitute =
        QStringLiteral(R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF",
        "DataInicio", "DataFim", "Valor") VALUES (?, ?, ?, ?, ?, ?))");
    insert(substitute, {substitutes, QStringLiteral("123400121110"), QStringLiteral("11"), QDate(2012, 1, 20),
                        QDate(2012, 2, 20), money("40,00")});
    insert(substitute, {substitutes, QStringLiteral("123400121110"), QStringLiteral("10"),
                        QDate(2011, 12, 20), QDate(2012, 1, 20), money("30,00")});
    insert(substitute, {substitutes, QStringLiteral("100.000.020.117"), QStringLiteral("99"),
                        QDate(2012, 3, 20), QDate(2012, 3, 20), money("0,01")});
    // 007.01 ST: two substituted registrations, written by IE.
    const std::int32_t substituted = occurrence(QStringLiteral("007.01"), false, "25,00");
    const QString substitutedRow = QStringLiteral(
        R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor") VALUES (?, ?, ?, ?))");
    insert(substitutedRow,
           {substituted, QStringLiteral("876543216110"), QStringLiteral("5"), money("20,00")});
    insert(substitutedRow, {substituted, QStringLiteral("123400121110"), QStringLiteral("7"), money("5,00")});
    // 007.04 ST without details: after 007.04 own; its counts are those of ST only.
    occurrence(QStringLiteral("007.04"), false, "1,00");
    // 007.40 own: two credit authorisations, each written as its twelve characters, digits before letters.
    const std::int32_t receipts = occurrence(QStringLiteral("007.40"), true, "500,00");
    const QString receipt = QStringLiteral(
        R"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização", "Valor") VALUES (?, ?, ?))");
    insert(receipt, {receipts, QStringLiteral("ABCD.1234.EF56"), money("300,00")});
    insert(receipt, {receipts, QStringLiteral("0000.0001.0002"), money("200,00")});
    // 002.19: texts stored, blanks written.
    occurrence(QStringLiteral("002.19"), true, "5,00", s(u"não vai"), s(u"também não"));

    // Municipal shares, written by code and then municipality as numbers: 1.1/00009, 2.2/00009,
    // 2.2/11001, 3.1/00000; a zero value and a missing one are neither written nor counted.
    const QString share = QStringLiteral(
        R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))");
    insert(share, {rich, QStringLiteral("2.2"), QStringLiteral("11001"), money("300,00")});
    insert(share, {rich, QStringLiteral("1.1"), QStringLiteral("9"), money("50,00")});
    insert(share, {rich, QStringLiteral("2.2"), QStringLiteral("9"), money("25,00")});
    insert(share, {rich, QStringLiteral("3.1"), Value::null(), money("10,00")});
    insert(share, {rich, QStringLiteral("1.2"), QStringLiteral("11002"), 0});
    insert(share, {rich, QStringLiteral("1.3"), QStringLiteral("11003"), Value::null()});

    // Export registrations stored with their slash, written as 15 digits in ascending order.
    const QString registration =
        QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))");
    insert(registration, {rich, QStringLiteral("02/1234567890")});
    insert(registration, {rich, QStringLiteral("01/0000000001")});
}

WriterFixture::~WriterFixture()
{
    Fenlow::MantemDB::resetForTests();
}

std::int32_t WriterFixture::insert(const QString& sql, const QList<platform::Value>& values)
{
    db_->execute(sql, values);
    return static_cast<std::int32_t>(db_->lastInsertRowId());
}

void WriterFixture::execute(const QString& sql, const QList<platform::Value>& values)
{
    db_->execute(sql, values);
}

std::int32_t WriterFixture::plainDeclaration(QDate ref1)
{
    return insert(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "OrigemPrefDig",
        "Autenticação") VALUES (?, ?, ?, ?, ?, ?))"),
                  {s(IeRich), 1, QStringLiteral("01"), ref1, QStringLiteral("0"), QString(32, u'A')});
}

void WriterFixture::closeDatabase()
{
    Fenlow::MantemDB().Db_close(path_);
    db_ = nullptr;
}

std::int32_t WriterFixture::occurrence(const QString& subItem, bool isOwn, const char* valor,
                                       const QString& fLegal, const QString& ocorrencia)
{
    return insert(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "FLegal",
        "Ocorrência", "OpPróprias") VALUES (?, ?, ?, ?, ?, ?))"),
                  {rich, subItem, money(valor), fLegal.isEmpty() ? Value::null() : Value(fLegal),
                   ocorrencia.isEmpty() ? Value::null() : Value(ocorrencia), isOwn ? own : notOwn});
}

} // namespace Ivrandel::test
