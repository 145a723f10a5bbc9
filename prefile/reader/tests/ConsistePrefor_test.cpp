/*
 * Runs the whole reader over files built in memory and checks what it stored, what it said and
 * which record it named. Many tests take the lines of one sound file, change a few bytes at fixed
 * offsets, join them and hand them to a ReaderFixture, then read the scratch tables back or
 * compare the message box. They lean on the fixture's line numbers and figures, so a change there
 * moves the expected values here. Refusals are checked for their exact text and, in many tests,
 * for leaving no stored row.
 */
#include "data/database/MantemDB.h"
#include "platform/Currency.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "prefile/reader/tests/ReaderFixture.h"
#include "utility/validation/VistoEletronico.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Grasko::test {
namespace {

using platform::Currency;

// The reader puts this heading before a refusal's message and before its question about high tax;
// the boxes of the pre-scan and the recount come without it.
QString contato()
{
    return QStringLiteral("Sr(a) usuário(a), entre em contato com a empresa\r\n"
                          "responsável pela geração do arquivo Pré-Formatado\r\n"
                          "e informe a mensagem abaixo : \r\n\r\n");
}

TEST(ConsistePrefor, ValidFileLoadsEveryValue)
{
    ReaderFixture f;
    ConsistePrefor& reader = f.run(joined(validLines()));
    // Ends the test here on a refusal, since the rows indexed below would not exist.
    ASSERT_FALSE(reader.bolRetMonitora) << f.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("A importação foi concluída com sucesso!")});
    EXPECT_EQ(f.dialogs.messages().last().title, QStringLiteral("Arquivo Pré-Formatado"));
    EXPECT_EQ(f.closed, 0);
    EXPECT_GT(f.progress, 0);

    const auto taxpayer =
        f.rows(QStringLiteral(R"(SELECT "IE", "CNPJ", "CNAE", "UF" FROM "tblContribuinte")"));
    ASSERT_EQ(taxpayer.size(), 1);
    // The record carries the twelve digits alone; the points are added on storing, as are the
    // marks of the CNPJ and the CNAE.
    EXPECT_EQ(taxpayer[0][0].toText(), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(taxpayer[0][1].toText(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(taxpayer[0][2].toText(), QStringLiteral("0000-0/00"));
    EXPECT_EQ(taxpayer[0][3].toText(), QStringLiteral("KQ"));

    const auto headers = f.rows(QStringLiteral(
        R"(SELECT "NroQOR", "IE", "RegTrib", "Ref1", "Ref2", "Tipo", "Movimento", "Transmitida", "SaldoCredAntDig",
                  "SaldoCredAntDigST", "OrigemPrefDig", "Origem", "ICMSFixPerRES" FROM "tblQOR" ORDER BY "Ref1")"));
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[0][1].toText(), QStringLiteral("123.456.785.119"));
    EXPECT_EQ(headers[0][2].toText(), QStringLiteral("01"));
    // A reference is only a month, 201203, and is stored as the twentieth of that month. Ref2
    // stays null in this file.
    EXPECT_EQ(headers[0][3].toDate(), QDate(2012, 3, 20));
    EXPECT_TRUE(headers[0][4].isNull());
    EXPECT_EQ(headers[0][5].toLong(), 1);
    // Yes-or-no columns read back as -1 for true and 0 for false; the amounts are in cents, so
    // 123456 is 1.234,56.
    EXPECT_EQ(headers[0][6].toLong(), -1);
    EXPECT_EQ(headers[0][7].toText(), QStringLiteral("1"));
    EXPECT_EQ(headers[0][8].toCurrency(), cents(123456));
    EXPECT_EQ(headers[0][9].toCurrency(), cents(789));
    EXPECT_EQ(headers[0][10].toText(), QStringLiteral("0"));
    EXPECT_EQ(headers[0][11].toText(), QStringLiteral("** QOR 0800 **"));
    EXPECT_EQ(headers[0][12].toCurrency(), cents(0));
    EXPECT_EQ(headers[1][3].toDate(), QDate(2012, 4, 20));
    // The engine gives these numbers, so the test takes them from the rows and uses them to see
    // that detail rows hang from the right declaration.
    const std::int32_t march = headers[0][0].toLong();
    const std::int32_t april = headers[1][0].toLong();

    // PagtoID follows the order of storing, which is the order of the file.
    const auto payments = f.rows(QStringLiteral(
        R"(SELECT "NroQOR", "OpPróprias", "Data", "Valor" FROM "tblPagamento" ORDER BY "PagtoID")"));
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[0][0].toLong(), march);
    EXPECT_EQ(payments[0][1].toLong(), -1);
    // Unlike the other dates here, this one is kept as text, as GravaPagamento formats it.
    EXPECT_EQ(payments[0][2].toText(), QStringLiteral("10/04/2012"));
    EXPECT_EQ(payments[0][3].toCurrency(), cents(25075));
    EXPECT_EQ(payments[1][1].toLong(), 0);
    EXPECT_EQ(payments[1][3].toCurrency(), cents(10000));

    // March was stored first and so has the lower number: its three CFOP lines come before April's
    // single one.
    const auto lines = f.rows(QStringLiteral(
        R"(SELECT "NroQOR", "CFOP", "ValorContábil", "BaseCálculo", "Imposto", "Outras", "ImpRetSubstitutoST",
                  "ImpRetSubstituido" FROM "tblDetalhesCFOPs" ORDER BY "NroQOR", "CFOP")"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0][1].toText(), QStringLiteral("1.102"));
    EXPECT_EQ(lines[0][2].toCurrency(), cents(50000));
    EXPECT_EQ(lines[0][3].toCurrency(), cents(40000));
    EXPECT_EQ(lines[0][4].toCurrency(), cents(6800));
    EXPECT_EQ(lines[0][5].toCurrency(), cents(5000));
    EXPECT_EQ(lines[1][1].toText(), QStringLiteral("2.403"));
    // These two amounts, 1,50 and 0,50, make the 2,00 that states 05 and 13 give below as 1,00 of
    // PetróleoEnergia and 1,00 of OutrosProdutos; the fixture keeps the two levels equal.
    EXPECT_EQ(lines[1][6].toCurrency(), cents(150));
    EXPECT_EQ(lines[1][7].toCurrency(), cents(50));
    EXPECT_EQ(lines[2][1].toText(), QStringLiteral("6.401"));
    EXPECT_EQ(lines[3][0].toLong(), april);
    EXPECT_EQ(lines[3][1].toText(), QStringLiteral("5.102"));

    const auto states = f.rows(QStringLiteral(
        R"(SELECT "CFOP", "UF", "ValorContábil_1", "Imposto", "PetróleoEnergia", "OutrosProdutos", "ICMSCobradoST",
                  "ValorContábil_2" FROM "tblDetalhesInterUFs" ORDER BY "CFOP", "UF")"));
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0][0].toText(), QStringLiteral("2.403"));
    EXPECT_EQ(states[0][1].toText(), QStringLiteral("05"));
    EXPECT_EQ(states[0][2].toCurrency(), cents(20000));
    EXPECT_EQ(states[0][3].toCurrency(), cents(1800));
    EXPECT_EQ(states[0][4].toCurrency(), cents(100));
    EXPECT_EQ(states[1][1].toText(), QStringLiteral("13"));
    EXPECT_EQ(states[1][5].toCurrency(), cents(100));
    EXPECT_EQ(states[2][0].toText(), QStringLiteral("6.401"));
    EXPECT_EQ(states[2][1].toText(), QStringLiteral("04"));
    // An exit fills ICMSCobradoST and the second set of values, while the entries above fill
    // PetróleoEnergia and OutrosProdutos; the mutations below show fields of one side refused on
    // the other.
    EXPECT_EQ(states[2][6].toCurrency(), cents(300));
    EXPECT_EQ(states[2][7].toCurrency(), cents(20000));

    const auto invoices = f.rows(QStringLiteral(
        R"(SELECT "NroQOR", "CFOP", "UF", "NF", "Data", "Valor", "CNPJDest", "MunicípioDest" FROM "tblZFM_ALC"
           ORDER BY "NroLançamento")"));
    ASSERT_EQ(invoices.size(), 2);
    EXPECT_EQ(invoices[0][0].toLong(), march);
    EXPECT_EQ(invoices[0][1].toText(), QStringLiteral("6.401"));
    EXPECT_EQ(invoices[0][2].toText(), QStringLiteral("04"));
    EXPECT_EQ(invoices[0][3].toText(), QStringLiteral("000000123"));
    EXPECT_EQ(invoices[0][4].toDate(), QDate(2012, 3, 5));
    EXPECT_EQ(invoices[0][5].toCurrency(), cents(10000));
    EXPECT_EQ(invoices[0][6].toText(), QStringLiteral("11.222.333/0001-81"));
    // Five digits are stored here; the records 30 further down keep only the last four.
    EXPECT_EQ(invoices[0][7].toText(), QStringLiteral("20401"));
    EXPECT_EQ(invoices[1][5].toCurrency(), cents(5050));

    const auto occurrences = f.rows(QStringLiteral(
        R"(SELECT "CódSubItem", "Valor", "OpPróprias", "FLegal", "Ocorrência" FROM "tblOcorrências" ORDER BY "Código")"));
    ASSERT_EQ(occurrences.size(), 5);
    EXPECT_EQ(occurrences[0][0].toText(), QStringLiteral("002.10"));
    EXPECT_EQ(occurrences[2][0].toText(), QStringLiteral("002.99"));
    EXPECT_EQ(occurrences[2][1].toCurrency(), cents(1234));
    // FLegal fills positions 24 to 123 of its record, a hundred characters padded to the width, so
    // the padding is trimmed before comparing.
    EXPECT_EQ(occurrences[2][3].toText().trimmed(), QStringLiteral("Art. 1º, inciso II"));
    EXPECT_EQ(occurrences[2][4].toText().trimmed(), QStringLiteral("Crédito extemporâneo de 2011"));
    EXPECT_EQ(occurrences[3][2].toLong(), 0);
    EXPECT_EQ(occurrences[4][2].toLong(), -1);
    // The detail table knows its occurrence only by Código, so the join is what shows that a row
    // belongs to the right sub-item.
    const auto details = f.rows(QStringLiteral(
        R"(SELECT o."CódSubItem", r."IERemetente", r."Valor" FROM "tblIEsRemetente" r
           JOIN "tblOcorrências" o ON o."Código" = r."Código" ORDER BY r."IERemetente")"));
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details[0][0].toText(), QStringLiteral("002.19"));
    EXPECT_EQ(details[0][1].toText(), QStringLiteral("100.000.020.117"));
    EXPECT_EQ(details[1][2].toCurrency(), cents(5000));
    const auto substitute = f.rows(QStringLiteral(
        R"(SELECT "IESubstituto", "NF", "DataInicio", "DataFim", "Valor" FROM "tblIESubstituto")"));
    ASSERT_EQ(substitute.size(), 1);
    EXPECT_EQ(substitute[0][1].toText(), QStringLiteral("000000010"));
    // These references, too, become the twentieth of their months.
    EXPECT_EQ(substitute[0][2].toDate(), QDate(2012, 1, 20));
    EXPECT_EQ(substitute[0][3].toDate(), QDate(2012, 3, 20));
    const auto substituted =
        f.rows(QStringLiteral(R"(SELECT "IESubstituido", "NF", "Valor" FROM "tblIESubstituido")"));
    ASSERT_EQ(substituted.size(), 1);
    EXPECT_EQ(substituted[0][0].toText(), QStringLiteral("100.000.020.117"));
    const auto receipts = f.rows(QStringLiteral(
        R"(SELECT "CodAutorização", "Valor" FROM "tblRecibosCredito" ORDER BY "CodAutorização")"));
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[0][0].toText(), QStringLiteral("c80r.5v31.abcd"));
    EXPECT_EQ(receipts[1][1].toCurrency(), cents(20000));
    const auto shares = f.rows(
        QStringLiteral(R"(SELECT "CódTORLU", "Município", "Valor" FROM "tblTORLU" ORDER BY "Código")"));
    ASSERT_EQ(shares.size(), 3);
    EXPECT_EQ(shares[0][0].toText(), QStringLiteral("1.1"));
    EXPECT_EQ(shares[0][1].toText(), QStringLiteral("0012"));
    EXPECT_EQ(shares[1][1].toText(), QStringLiteral("1001"));
    EXPECT_EQ(shares[2][1].toText(), QStringLiteral("0000"));
    EXPECT_EQ(shares[2][2].toCurrency(), cents(1000));
    const auto exports = f.rows(QStringLiteral(R"(SELECT "RE" FROM "tblRegistroExportação" ORDER BY "RE")"));
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[0][0].toText(), QStringLiteral("12/0000000001"));
}

// One byte of the sound file changed: the record it lands in is refused with its two lines and its number.
struct Mutation {
    int line;     // counted from 1
    int position; // in the line, counted from 1
    char byte;
    const char* message;
    int reported = 0; // the record reported, when not the one changed
};

const Mutation mutations[] = {
    {1, 11, '4', "Tabela 01, CR=01, Campo - DataGeração\r\nInconsistente, Posição 5 "},
    {1, 13, '3', "Tabela 01, CR=01, Campo - HoraGeração\r\nInconsistente, Posição 13 "},
    {1, 19, '8', "Tabela 01, CR=01, Campo - VersãoFrontEnd\r\nInconsistente, Posição 19"},
    {1, 24, '3', "Tabela 01, CR=01, Campo - VersãoPref\r\nInconsistente, Posição 23"},
    {1, 4, '2', "Tabela 01, CR=01, Campo - TipoDocto\r\nInconsistente, Posição 3 "},
    {2, 14, '0', "Tabela 2, CR=05, Campo - IE\r\nInválido, Posição 3"},
    {2, 5, ' ', "Tabela 2, CR=05, Campo - IE\r\nInconsistente, Posição 3"},
    {2, 28, '2', "Tabela 2, CR=05, Campo - CNPJ\r\nInválido, Posição 15"},
    {2, 35, '1', "CNAE 0000001 Inconsistente.\r\nTabela 2, CR=05, Posição 29."},
    {2, 37, '5', "Tabela 2, CR=05, Campo - RegTrib\r\nInválido, Posição 36"},
    {2, 42, '3', "Tabela 2, CR=05 Campo - Ref\r\nInválido, Posição 38"},
    {2, 51, '4', "Tabela 2, CR=05, Campo - Tipo\r\nInconsistente, Posição 50 "},
    {2, 52, '2', "Tabela 2, CR=05, Campo - Movimento\r\nInconsistente, Posição 52 "},
    {2, 53, '3', "Tabela 2, CR=05, Campo - Transmitida\r\nInconsistente, Posição 53"},
    {2, 60, 'x', "Tabela 2, CR=05, Campo - SaldoCredPeriodoAnt\r\nInconsistente, Posição 54"},
    {2, 98, '2', "Tabela 2, CR=05, Campo - OrigemPreDig\r\nInconstente, Posição 98"},
    {2, 113, '1', "Tabela 2, CR=05, Campo - ICMSFixPer\r\nInválido, Posição 99 "},
    {2, 114, 'g', "Tabela 2, CR=05, Campo - ChaveInterna\r\nInconsistente, Posição 114"},
    {2, 49, '1', "Tabela 2, CR=05, Campo - RefInicial\r\nInválida, Posição 44"},
    {SecondHeader, 43, '3',
     "Tabela 2, CR=05, Campo - IE_x_Ref\r\nDuplicado ou fora de seqüência. Posição 3_x_38"},
    {3, 3, '2', "Tabela 20, CR=07, Campo - PrópriaOuST\r\nInconsistente, Posição 3"},
    {4, 25, '3', "Tabela 20, CR=07, Campo - Data\r\nInválida, Posição 19"},
    {4, 24, '6', "Tabela 20, CR=07, Campo - Data\r\nPeríodo Inválido, Posição 19"},
    {6, 3, '1', "Tabela 03, CR=10, Campo - CFOP_x_Q14\r\nInconsistente, Posição 3_x_144 (B)"},
    {9, 3, '2', "Tabela 3, CR=10 Campo - CFOP\r\nduplicado ou fora de seqüência, posição 3"},
    {9, 6, '9',
     "Tabela 3, CR=10, Posição 3:\r\nCampo CFOP Inválido (CFOP de Grupo ou não localizado na tabela "
     "para a referência informada): 640900"},
    {5, 80, 'A', "Tabela 3, CR=10, Campo - Outras\r\nInconsistente, Posição 69"},
    {5, 98, '1', "Tabela 3, CR=10, Campo - ImpostoRetidoST\r\nInconsistente, Posição 84"},
    {8, 4, 'A', "Tabela 4, CR=14 Campo - UF\r\nInconsistente, Posição 3"},
    {8, 3, '0', "Tabela 4, CR=14, Posição 3\r\nCampo UF duplicado ou fora de seqüência"},
    {7, 140, '1', "Tabela 04, CR=14, Campo - Benef\r\nInválido, Posição 140"},
    {7, 49, '1',
     "Tabela 04, CR=14, Campo - ValorContábil_2 ou BaseCálculo_2 ou ICMSCobradoST\r\n"
     "Inválido, Posição 35 ou 50 ou 95"},
    {10, 124, '1',
     "Tabela 04, CR=14, Campo - PetróleoEnergia ou OutrosProdutos\r\nInválido, Posição 110 ou 125"},
    {8, 79, '1', "Tabelas 3_x_4, CRs 10_x_14, Campo - Imposto\r\nInconsistente, Posições 39_x_65"},
    {10, 109, '1',
     "Tabelas 3_x_4, CR=10_x_14, Campos - \r\nImpRetSubstituÍdo_e_ImpRetSubstitutoST\r\n"
     "ICMSCobradoST\r\nInconsistente, Posições 99_e_114_x_95",
     12},
    {11, 48, '2', "Tabela 05, CR=18, Campo - CNPJDest\r\nInválido, Posição 35"},
    {11, 53, '9', "Tabela 05, CR=18, Campo - MunicípioDest\r\nInválido, Posição 49"},
    {12, 19, '0', "Tabela 05, CR=18, Campo - Data\r\nInválida, Posição 12"},
    {12, 5, 'x', "Tabela 05, CR=18, Campo - NF\r\nInconsistente, Posição 3"},
    {12, 22, '9', "Tabela 05, CR=18 Campo - Valor \r\nSomatório Incompatível com CR=14"},
    {13, 23, '1', "Tabela 06, CR=20, Campo - CódSubitem\r\nNão encontrado na tabela, Posição 3"},
    {13, 30, 'X',
     "Tabela 06, CR=20, Campo - CódSubitem_e_FLegal_ou_Ocorrência\r\nInconsistente, Posição 3_e_24_ou_124"},
    {14, 35, '4', "Tabela 16, CR=26, Campo - DataFim_x_DataInicio\r\nInconsistente, Posições 30_x_24"},
    {16, 14, '8', "Tabela 07, CR=25, Campo - IE\r\nInválida, Posição 3"},
    {17, 29, '1',
     "Tabela: 06, CR 20, Campo: Valor, Posição: 8\r\n"
     "O campo Valor é diferente da somatória do campo Valor dos CR=25 ou 26 ou 27. "},
    {20, 23, '0', "Tabela 6_x_17, CRs 20_x_27, Campo - CódSubItem_x_NF\r\nInconsistente, Posição 3_x_15"},
    {22, 5, 'X', "Tabela 19, CR=28 Campo - CodAutorizacao\r\ninconsistente, Posição 3"},
    {23, 29, '1',
     "Tabela: 06, CR 20, Campo: Valor, Posição: 8\r\nO campo Valor é diferente da somatória do campo Valor "
     "dos CR=28. "},
    {24, 4, '9', "Tabela 8, CR=30, Campo - CódVEQ\r\nNão encontrado na tabela, Posição 3"},
    {25, 11, '9',
     "Tabela 8, CR=30, Campo - CodVeq_X_CFOP \r\nInconsistentes, Posição 3_X_3\r\n"
     "(Regra: CodVeq = 2.2, 2.3, 2.4, 2.5 ou 2.6 x CFOP 5xxx, 6xxx e 7xxx)",
     26},
    {26, 9, '1', "Tabela 8, CR=30, Campo - Município\r\nInconsistente, Posição 5"},
    {28, 17, '1', "Tabela 18, CR=31 Campo - RE\r\ninconsistente, Posição 3"},
};

// The code check itself is the credit-authorisation dialog's; here, the fixture carries codes it accepts.
TEST(ConsistePrefor, TheFixturesAuthorisationCodesAreGenuine)
{
    ReaderFixture f;
    // Puts the points after the fourth and eighth characters: abcdefghijkl becomes abcd.efgh.ijkl.
    const auto pontos = [](const char* c) {
        const QString t = QString::fromLatin1(c);
        return t.left(4) + u'.' + t.mid(4, 4) + u'.' + t.mid(8);
    };
    // A code is checked together with the IE, the value and the sub-item, so these arguments have
    // to follow the fixture's records: 300,00 and 200,00 under 007.40.
    EXPECT_TRUE(Pavrolt::vistoValido(pontos(AuthorisationA), QStringLiteral("123.456.785.119"), cents(30000),
                                     QStringLiteral("007.40")));
    EXPECT_TRUE(Pavrolt::vistoValido(pontos(AuthorisationB), QStringLiteral("123.456.785.119"), cents(20000),
                                     QStringLiteral("007.40")));
}

TEST(ConsistePrefor, EachOneByteMutationIsRefusedWithItsMessageAndLine)
{
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(testing::Message() << "line " << m.line << " position " << m.position);
        // A fresh file and a fresh fixture for each entry keep one mutation from showing in the
        // next.
        QList<QByteArray> lines = validLines();
        // Both numbers count from 1 as in the messages, the indexes from 0.
        lines[m.line - 1][m.position - 1] = m.byte;
        ReaderFixture f;
        ConsistePrefor& reader = f.run(joined(lines));
        EXPECT_TRUE(reader.bolRetMonitora);
        const QString message = QString::fromUtf8(m.message);
        EXPECT_EQ(reader.Mensagem(), message);
        const int reported = m.reported ? m.reported : m.line;
        EXPECT_EQ(reader.NroLinha(), reported);
        // A single box: the reader stops at the first refusal and does not gather later ones.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.texts().first(),
                  contato() + message + QStringLiteral("\r\nLinha nº ") + QString::number(reported));
        EXPECT_EQ(f.dialogs.messages().first().title, QStringLiteral("Atenção"));
        EXPECT_EQ(f.closed, 1);
        EXPECT_EQ(f.storedRows(), 0);
    }
}

// The master record's versions say which program wrote the file. Only the accounting programs' files, front
// end "0000" and layout "0210", are read; the versions this program's own writer puts, in either mode, are
// refused at their position.
TEST(ConsistePrefor, MasterRecordVersionsOfTheAccountingProgramsAloneAreRead)
{
    const QString frontEnd =
        QStringLiteral("Tabela 01, CR=01, Campo - VersãoFrontEnd\r\nInconsistente, Posição 19");
    const QString layout =
        QStringLiteral("Tabela 01, CR=01, Campo - VersãoPref\r\nInconsistente, Posição 23");
    struct Case {
        const char* writtenBy;
        const char* versions; // positions 19 to 26
        QString message;      // empty: read
    };
    // The front end is checked before the layout: 07100201 fails in both and is reported at
    // position 19, while 00000000 passes the first and fails at position 23.
    const Case cases[] = {
        {"an accounting program", "00000210", {}},
        {"this program", "08000210", frontEnd},
        {"this program, authenticating a declaration up to 12/2002", "07100201", frontEnd},
        {"this program, authenticating a declaration from 01/2003", "00000000", layout},
        {"an accounting program, another layout", "00000211", layout},
        {"a program naming its version with letters", "0A000210", frontEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writtenBy);
        QList<QByteArray> lines = validLines();
        // Offset 18 is position 19; the eight characters cover both versions, four each.
        lines[0].replace(18, 8, c.versions);
        ReaderFixture f;
        ConsistePrefor& reader = f.run(joined(lines));
        EXPECT_EQ(reader.bolRetMonitora, !c.message.isEmpty());
        EXPECT_EQ(reader.Mensagem(), c.message);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(reader.NroLinha(), 1);
            EXPECT_EQ(f.storedRows(), 0);
        }
    }
}

// A record 30 names its municipality by the last four characters of its five: they order the records, are
// looked up in the municipalities and are stored as they are, leading zeros kept.
TEST(ConsistePrefor, MunicipalShareMunicipalityIsItsLastFourCharacters)
{
    const int first = 24; // 1.1 in 00012, then 2.2 in 01001 and 3.1 without municipality
    struct Case {
        const char* name;
        int line;
        const char* municipio;
        const char* message; // null: read, and the line stores `stored`
        const char* stored = nullptr;
    };
    // 00012 on the second line shows that a municipality may come back under another code, since
    // code and municipality together make the key. 10000 counts as none: code 1.1 refuses it and
    // code 3.1 takes it.
    const Case cases[] = {
        {"fifth digit ignored", first, "90012", nullptr, "0012"},
        {"four digits without a zero", first + 1, "51001", nullptr, "1001"},
        {"not in the table", first, "00561", "Tabela 8, CR=30, Campo - Municipio\r\nNão encontrado na tabela, Posição 5"},
        {"last four zero", first, "10000", "Tabela 8, CR=30, Campo - Município\r\nInconsistente, Posição 5"},
        {"another code, same municipality", first + 1, "00012", nullptr, "0012"},
        {"code 3 with a fifth digit", first + 2, "10000", nullptr, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = validLines();
        // The five characters stand at positions 5 to 9, after the record's own code and the two
        // digits of CódTORLU.
        lines[c.line - 1].replace(4, 5, c.municipio);
        ReaderFixture f;
        ConsistePrefor& reader = f.run(joined(lines));
        if (c.message) {
            EXPECT_TRUE(reader.bolRetMonitora);
            EXPECT_EQ(reader.Mensagem(), QString::fromUtf8(c.message));
            EXPECT_EQ(reader.NroLinha(), c.line);
            continue;
        }
        ASSERT_FALSE(reader.bolRetMonitora) << f.dialogs.texts().join(u'\n').toStdString();
        const auto stored = f.rows(QStringLiteral(R"(SELECT "Município" FROM "tblTORLU" ORDER BY "Código")"));
        ASSERT_EQ(stored.size(), 3);
        EXPECT_EQ(stored[c.line - first][0].toText(), QString::fromLatin1(c.stored));
    }

    // Two records whose last four characters are the same municipality under the same code.
    QList<QByteArray> lines = validLines();
    lines.insert(first, lines[first - 1]);
    lines[first].replace(4, 5, "90012");
    // The header announces its records 30 at positions 158 to 161. Left at three, the count would
    // fail in the recount and the duplicate would not be reached.
    lines[1].replace(157, 4, "0004");
    lines[first - 1].replace(9, 15, "000000000010000");
    lines[first].replace(9, 15, "000000000020000");
    ReaderFixture f;
    EXPECT_TRUE(f.run(joined(lines)).bolRetMonitora);
    EXPECT_EQ(f.reader->Mensagem(),
              QStringLiteral("Tabela 8, CR=30 Campo - CodVeq ou Municipio\r\nDuplicado ou Fora de sequência , Posição 3"));
    EXPECT_EQ(f.reader->NroLinha(), first + 1);
}

// The recount raises two steps; each declaration five, and one more for each of its blocks of payments, CFOP
// lines and occurrences.
TEST(ConsistePrefor, EachDeclarationRaisesItsProgressSteps)
{
    // The whole first declaration and then a bare header for April with no payments and no CFOP
    // lines, so the sound file's count of two declarations still holds.
    QList<QByteArray> lines = validLines().mid(0, SecondHeader - 1);
    lines << header(QStringLiteral("201204"), 0, 0).line();
    ReaderFixture f;
    ASSERT_FALSE(f.run(joined(lines)).bolRetMonitora) << f.dialogs.texts().join(u'\n').toStdString();
    // Fifteen steps: 2 for the recount, 8 for March with its three blocks, 5 for April with none.
    EXPECT_EQ(f.progress, 2 + (5 + 3) + 5);
}

// The scratch file of a run is encrypted with a raw key of that run alone, which the engine takes as it is
// (nothing derived from a password): neither the installation's password nor another run's key opens it.
TEST(ConsistePrefor, TheScratchFileOpensWithTheKeyOfItsRunAlone)
{
    // Two runs are needed to have a key that is well formed but belongs to another scratch file.
    ReaderFixture first;
    ASSERT_FALSE(first.run(joined(validLines())).bolRetMonitora);
    ReaderFixture second;
    ASSERT_FALSE(second.run(joined(validLines())).bolRetMonitora);
    const QString key = first.reader->ChaveBDTemp();
    const QString path = first.reader->CaminhoBDTemp();

    sqlite3* engine = nullptr;
    // SQLite reads no page on opening, so success here proves nothing about the key; the SELECT
    // further down is the first to need it.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QByteArray raw = key.toLatin1();
    // The engine is called directly, outside the platform layer, to show that the key text works
    // just as ChaveBDTemp gives it.
    EXPECT_EQ(sqlite3_key(engine, raw.constData(), static_cast<int>(raw.size())), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(engine, R"(SELECT COUNT(*) FROM "tblQOR")", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(engine);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted database starts with these fifteen characters.
    EXPECT_NE(file.read(15), QByteArray("SQLite format 3")) << "the scratch file must be encrypted";
    EXPECT_EQ(platform::db::Database::open(path, key)
                  ->scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR")"), {}, platform::db::FieldType::Long),
              platform::Value(2));
    // The open itself has to raise the error. Had it succeeded, the line after it would record the
    // failure and the second key would still be tried.
    for (const QString& other : {Fenlow::MantemDB::databasePassword(), second.reader->ChaveBDTemp()}) {
        try {
            platform::db::Database::open(path, other);
            ADD_FAILURE() << "another key opened the scratch file";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), platform::db::errc::InvalidPassword);
        }
    }
}

// Before 2003 the zeros of a CFOP do not count, so two codes of the catalogue can name one line of the
// board: the second has no code to be stored under and is refused with its field and position.
TEST(ConsistePrefor, ACfopLineWithoutABoardCodeIsRefusedByTheReader)
{
    const QList<QByteArray> valid = validLines();
    QByteArray master = valid[0];
    // One declaration instead of two, as only the header of 200006 follows.
    master.replace(26, 4, "0001");
    QByteArray first = valid[4];
    // Without zeros 199010 and 199100 are both 1991. They are in rising order, so the sequence
    // check passes and the clash is met only when the second line needs its board code.
    first.replace(2, 6, "199010");
    QByteArray second = valid[4];
    second.replace(2, 6, "199100");
    ReaderFixture f;
    ConsistePrefor& reader = f.run(joined({master, header(QStringLiteral("200006"), 0, 2).line(), first, second}));
    EXPECT_TRUE(reader.bolRetMonitora);
    EXPECT_EQ(reader.Mensagem(), QStringLiteral("Tabela 3, CR=10, Campo - CFOP Não encontrado no quadro de CFOPs "
                                                "ou repetido, Posição 3: 199100"));
    // Master, header and first line come before it, so the second CFOP line is record 4.
    EXPECT_EQ(reader.NroLinha(), 4);
    EXPECT_EQ(f.closed, 1);
    // The first of the two lines had a code and was accepted, yet its row must not remain either.
    EXPECT_EQ(f.storedRows(), 0);
}

// The payments of the first declaration (March 2012, window 01/03/2012 to 31/05/2012) replaced by others:
// each case's payments are read or refused at the named line with the exact message.
TEST(ConsistePrefor, PaymentRules)
{
    struct Payment {
        char kind; // '0' own operations, '1' ST
        const char* valor;
        const char* data;
    };
    struct Case {
        const char* name;
        QList<Payment> payments;
        const char* message; // null: read
        int line = 0;
        const char* ref = "201203";
    };
    const char* const cem = "000000000010000";
    // Six payments of one kind on six different days, all inside the window, so that only the
    // limit of five can refuse them.
    const auto seis = [&](char kind) {
        QList<Payment> p;
        for (const char* d : {"20120401", "20120402", "20120403", "20120404", "20120405", "20120406"}) {
            p.append({kind, cem, d});
        }
        return p;
    };
    // Ten payments on five days: each day appears once as own and once as ST, which tests the two
    // counts and the key of date and kind at once.
    QList<Payment> cincoECinco = seis('0').mid(0, 5);
    cincoECinco += seis('1').mid(0, 5);
    const char* const outOfWindow = "Tabela 20, CR=07, Campo - Data\r\nPeríodo Inválido, Posição 19";
    const Case cases[] = {
        {"same date, same kind", {{'0', cem, "20120410"}, {'0', cem, "20120410"}},
         "Tabela 20, CR=07, Campo - Data\r\nPagamentos com mesma data", 4},
        {"same date, own and ST", {{'0', cem, "20120410"}, {'1', cem, "20120410"}}, nullptr},
        {"five of each kind", cincoECinco, nullptr},
        {"a sixth own payment", seis('0'),
         "Tabela 20, CR=07 Campo - PrópriaOUST\r\n"
         "Quantidades de detalhamento de pagamentos de operações próprias maior que 5",
         8},
        {"a sixth ST payment", seis('1'),
         "Tabela 20, CR=07 Campo - PrópriaOUST\r\n"
         "Quantidades de detalhamento de pagamentos de operações ST maior que 5",
         8},
        {"first day of the window", {{'0', cem, "20120301"}}, nullptr},
        {"last day of the window", {{'0', cem, "20120531"}}, nullptr},
        {"the day before the window", {{'0', cem, "20120229"}}, outOfWindow, 3},
        {"the day after the window", {{'0', cem, "20120601"}}, outOfWindow, 3},
        {"a zero value", {{'0', "000000000000000", "20120410"}},
         "Tabela 20, CR=07, Campo - Valor\r\nInconsistente, Posição 4", 3},
        {"inside the window of a reference before 2012", {{'0', cem, "20111215"}},
         "Tabela 20, CR=07, Campo - Data/Ref\r\n"
         "Só é permitido preenchimento do campo pagamento para referência a partir de 01/2012",
         3, "201112"},
        {"outside the window of a reference before 2012", {{'0', cem, "20120301"}}, outOfWindow, 3, "201112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = validLines();
        // The count fills positions 146 to 149 with zeros in front, so ten payments read 0010.
        lines[1].replace(145, 4, QByteArray::number(c.payments.size()).rightJustified(4, '0'));
        lines[1].replace(37, 6, c.ref);
        lines.remove(2, 2);
        for (qsizetype i = 0; i < c.payments.size(); ++i) {
            const Payment& p = c.payments[i];
            // Two characters of code, one of kind, fifteen digits of value and eight of date, then
            // the line end: 28 bytes in all.
            lines.insert(2 + i, QByteArray("07") + p.kind + p.valor + p.data + "\r\n");
        }
        ReaderFixture f;
        ConsistePrefor& reader = f.run(joined(lines));
        if (!c.message) {
            ASSERT_FALSE(reader.bolRetMonitora) << f.dialogs.texts().join(u'\n').toStdString();
            EXPECT_EQ(f.rows(QStringLiteral(R"(SELECT COUNT(*) FROM "tblPagamento")")).first().first().toLong(),
                      c.payments.size());
            continue;
        }
        EXPECT_TRUE(reader.bolRetMonitora);
        EXPECT_EQ(reader.Mensagem(), QString::fromUtf8(c.message));
        EXPECT_EQ(reader.NroLinha(), c.line);
        EXPECT_EQ(f.storedRows(), 0);
    }
}

// CFOP codes that the catalogue holds but the reference refuses: the CFOP field of a line of the first
// declaration replaced, and the line refused with the exact message.
TEST(ConsistePrefor, CfopAgainstReferenceRules)
{
    struct Case {
        int line; // 5: the entry 1.102; 9: the exit 6.401
        const char* cfop;
        const char* message;
        const char* ref = "201203";
    };
    const Case cases[] = {
        {5, "160200", "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 CFOP = 160200"},
        {9, "592700", "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200212 CFOP = 592700"},
        {5, "160500",
         "Tabela 3, CR=10, Posição 3 - Campo CFOP Inválido para Ref > 200412 160500\r\n"
         "CFOP de grupo ou não localizado na tabela para a referência informada"},
        {9, "560600", "Tabela 3, CR=10, Posição 3 - Este CFOP está desabilitado no Programa da QOR. CFOP: 560600"},
        {5, "136000",
         "Tabela 3, CR=10, Posição 3:\r\nCampo CFOP Inválido (CFOP de Grupo ou não localizado na tabela "
         "para a referência informada): 136000",
         "200712"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cfop);
        QList<QByteArray> lines = validLines();
        // Offset 2, six characters: four of the CFOP and two more, so 1.602 is written 160200.
        lines[c.line - 1].replace(2, 6, c.cfop);
        int line = c.line;
        if (QByteArray(c.ref) != "201203") {
            // Without the payments, whose dates belong to March 2012.
            lines[1].replace(37, 6, c.ref);
            lines[1].replace(145, 4, "0000");
            lines.remove(2, 2);
            line -= 2;
        }
        ReaderFixture f;
        ConsistePrefor& reader = f.run(joined(lines));
        EXPECT_TRUE(reader.bolRetMonitora);
        EXPECT_EQ(reader.Mensagem(), QString::fromUtf8(c.message));
        EXPECT_EQ(reader.NroLinha(), line);
        EXPECT_EQ(f.storedRows(), 0);
    }
}

// Files the two passes before the checks refuse: the box they show, and nothing is stored.
TEST(ConsistePrefor, PrescanAndRecountRefuseMalformedFiles)
{
    const QList<QByteArray> valid = validLines();
    struct Case {
        const char* name;
        QByteArray contents;
        const char* text;
        const char* title;
    };
    QList<QByteArray> shortLine = valid;
    shortLine[4].remove(10, 1);
    QList<QByteArray> badCode = valid;
    badCode[6][0] = 'A';
    badCode[6][1] = 'B';
    QList<QByteArray> twoMasters = valid;
    twoMasters.insert(5, valid[0]);
    QList<QByteArray> fewerPayments = valid;
    fewerPayments.removeAt(3);
    QList<QByteArray> moreStates = valid;
    // The copied record 14 is one more than its CFOP line announces, and it announces two records
    // 18 that do not follow. That is why this case expects two differences in one box.
    moreStates.insert(9, valid[9]);
    QByteArray noLastEnd = joined(valid);
    noLastEnd.chop(2);
    const Case cases[] = {
        {"empty", QByteArray(), "Arquivo vazio ou inválido !", "Mensagem..."},
        {"short line", joined(shortLine), "Tamanho do registro inválido.  CR = 10  -  Linha 5",
         "Mensagem..."},
        {"unknown code", joined(badCode), "Código de Registro inválido! CR = AB  -  Linha 7", "Mensagem..."},
        {"bare LF", joined(valid).replace("\r\n07", "\n07"),
         "Tamanho do registro inválido.  CR = 05  -  Linha 2", "Mensagem..."},
        {"two masters", joined(twoMasters), "Informado mais de um Registro mestre CR=01", "Atenção"},
        {"fewer payments", joined(fewerPayments),
         "Quantidade de registros CR=07 informado diverge do apurado.\r\n", "Atenção"},
        {"more states", joined(moreStates),
         "Quantidade de registros CR=14 informado diverge do apurado.\r\n"
         "Quantidade de registros CR=18 informado diverge do apurado.\r\n",
         "Atenção"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderFixture f;
        EXPECT_TRUE(f.run(c.contents).bolRetMonitora);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.texts().first(), QString::fromUtf8(c.text));
        EXPECT_EQ(f.dialogs.messages().first().title, QString::fromUtf8(c.title));
        EXPECT_EQ(f.closed, 0);
        // An empty path: these files are refused before any scratch file is made.
        EXPECT_TRUE(f.reader->CaminhoBDTemp().isEmpty());
    }
    {
        SCOPED_TRACE("last line without its end");
        ReaderFixture f;
        // The missing last line end passes the pre-scan and the recount and is met only while
        // reading the records, hence the message of another kind and closed at 1, where the cases
        // above leave 0.
        EXPECT_TRUE(f.run(noLastEnd).bolRetMonitora);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.reader->Mensagem().startsWith(QStringLiteral("62 - ")))
            << f.reader->Mensagem().toStdString();
        EXPECT_EQ(f.closed, 1);
    }
}

TEST(ConsistePrefor, TheMasterRecordsCountIsCheckedByTheRecount)
{
    QList<QByteArray> lines = validLines();
    // Three declarations announced, two present.
    lines[0].replace(26, 4, "0003");
    ReaderFixture f;
    // The recount adds the announced 05 too, so the master record's count is compared before any check.
    EXPECT_TRUE(f.run(joined(lines)).bolRetMonitora);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QStringLiteral("Quantidade de registros CR=05 informado diverge do apurado.\r\n")});
}

TEST(ConsistePrefor, TaxAboveAQuarterOfTheBaseAsksWhetherToGoOn)
{
    QList<QByteArray> lines = validLines();
    // Offset 48 is the eleventh digit of the fifteen from offset 38: 000000000006800 becomes
    // 000000000016800. A quarter of 400,00 is 100,00, so 168,00 is above the cap.
    lines[4][48] = '1'; // Imposto of 1.102: 168,00 over a base of 400,00
    const QString question = contato() + QStringLiteral("Tabela 03, CR=10, Campo - Imposto\r\n"
                                                        "Inconsistente, Posição 39, Linha nº 5\r\n"
                                                        "Deseja continuar Sim/Não ? ");
    {
        SCOPED_TRACE("No");
        ReaderFixture f;
        // No answer is queued, and the run ends as if No, the default button, had been pressed.
        EXPECT_TRUE(f.run(joined(lines)).bolRetMonitora);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.texts().first(), question);
        EXPECT_EQ(f.dialogs.messages().first().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(f.dialogs.messages().first().defaultButton, 2);
        // Declining is not a refusal by the reader: closed stays at 0, where a refused record
        // gives 1.
        EXPECT_EQ(f.closed, 0);
        EXPECT_EQ(f.storedRows(), 0);
    }
    {
        SCOPED_TRACE("Yes");
        ReaderFixture f;
        // Queued before the run, because the question is asked in the middle of it.
        f.dialogs.answerNext(platform::Answer::Yes);
        EXPECT_FALSE(f.run(joined(lines)).bolRetMonitora);
        EXPECT_EQ(f.dialogs.texts().last(), QStringLiteral("A importação foi concluída com sucesso!"));
        // After Yes the tax is stored as written, not cut down to the cap of 100,00.
        EXPECT_EQ(f.rows(QStringLiteral(R"(SELECT "Imposto" FROM "tblDetalhesCFOPs" WHERE "CFOP" = '1.102')"))
                      .first()
                      .first()
                      .toCurrency(),
                  cents(16800));
    }
}

// The cap is a quarter of the base rounded to the cent: 400,02 allows 100,01 (its quarter is 100,005).
TEST(ConsistePrefor, TheTaxCapIsAQuarterOfTheBaseRoundedToTheCent)
{
    // Cutting off the fraction instead of rounding would give a cap of 100,00 for 400,02 and for
    // 400,03, and the first and third cases would then ask.
    const struct {
        const char* base;
        const char* tax;
        bool asks;
    } cases[] = {
        {"000000000040002", "000000000010001", false},
        {"000000000040002", "000000000010002", true},
        {"000000000040003", "000000000010001", false}, // 100,0075 rounds to 100,01
        {"000000000040001", "000000000010001", true},  // 100,0025 rounds to 100,00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tax) + " of " + c.base);
        QList<QByteArray> lines = validLines();
        lines[4].replace(23, 15, c.base); // BaseCálculo of 1.102
        lines[4].replace(38, 15, c.tax);  // its Imposto
        ReaderFixture f;
        f.run(joined(lines));
        // Only the question is looked for. The changed base and tax may upset later checks, and
        // those outcomes do not matter here.
        EXPECT_EQ(f.dialogs.texts().join(u'|').contains(u"Inconsistente, Posição 39, Linha nº 5"), c.asks)
            << f.dialogs.texts().join(u'|').toStdString();
    }
}

// Past 32,767 records the counters go on: 9,000 monthly declarations of four records each.
TEST(ConsistePrefor, FilesOfMoreThan32767LinesRead)
{
    const QList<QByteArray> valid = validLines();
    QList<QByteArray> lines{valid[0]};
    const int declarations = 9000;
    // The field has four digits, so 9,999 declarations is the most a file can announce.
    lines[0].replace(26, 4, QByteArray::number(declarations).rightJustified(4, '0'));
    QDate month(2012, 1, 1);
    // Each turn moves one month on, from 201201 up, since a repeated or falling reference would be
    // refused. The 9,000th is December 2761, still a four-digit year.
    for (int i = 0; i < declarations; ++i, month = month.addMonths(1)) {
        QByteArray header = valid[SecondHeader - 1];
        header.replace(37, 6, month.toString(QStringLiteral("yyyyMM")).toLatin1());
        header.replace(149, 4, "0001");
        lines << header << valid[5] << valid[6] << valid[7];
    }
    const int last = static_cast<int>(lines.size());
    ASSERT_GT(last, 32767);
    ReaderFixture f;
    EXPECT_FALSE(f.run(joined(lines)).bolRetMonitora) << f.dialogs.texts().join(u'\n').toStdString();
    // Two states for each of 9,000 declarations make 18,000 rows.
    EXPECT_EQ(
        f.rows(QStringLiteral(R"(SELECT COUNT(*) FROM "tblDetalhesInterUFs")")).first().first().toLong(),
        2 * declarations);

    // The pre-scan counts as far: a bad last line is named by its number.
    lines.last().chop(3);
    ReaderFixture g;
    EXPECT_TRUE(g.run(joined(lines)).bolRetMonitora);
    EXPECT_EQ(g.dialogs.texts(),
              QStringList{QStringLiteral("Tamanho do registro inválido.  CR = 14  -  Linha %1").arg(last)});
}

} // namespace
} // namespace Grasko::test
