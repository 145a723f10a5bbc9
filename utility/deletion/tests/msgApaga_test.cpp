/*
 * Checks the deletion texts of msgApaga character by character, line ends included, and then the
 * counts behind them. The fixture supplies a taxpayer with two filled declarations, one whose
 * declaration has no rows below it, and one without declarations. The last test closes the file
 * and expects an error instead of a text.
 */
#include "platform/Error.h"
#include "platform/Texts.h"
#include "utility/common/testing/DeclarationFixture.h"
#include "utility/deletion/msgApaga.h"

#include <gtest/gtest.h>

namespace {

using utility::test::DeclarationFixture;

class MsgApagaTest : public ::testing::Test {
protected:
    // Opens the file and makes it current, which `msg` relies on: it holds no file and looks for
    // the current one when asked.
    DeclarationFixture fixture;
    Jorvantel::msgApaga msg;
};

using platform::s;

TEST_F(MsgApagaTest, TaxpayerTextCountsItsDeclarationsAndTheirRecords)
{
    // Each line is the sum of the two declarations in the next test, for example 5 + 2 CFOP lines
    // and 4 + 1 free-zone invoices. The last line has no CR LF because its kind is the last in the
    // list.
    EXPECT_EQ(msg.msgApagaContribuinte(s(DeclarationFixture::Ie)),
              s(u"002: Registros de Referências\r\n"
                   u"007: Registros de CFOPs\r\n"
                   u"006: Registros de Detalhes Interestaduais\r\n"
                   u"005: Registros de Detalhes ZFMALC: \r\n"
                   u"003: Registros de Informações para a TORLU\r\n"
                   u"004: Registros de Subitens de Ocorrências\r\n"
                   u"004: Registros de IEs do Remetente"));
    // The only line still ends with CR LF, since declarations are not the last kind of this text.
    EXPECT_EQ(msg.msgApagaContribuinte(s(DeclarationFixture::OtherIe)),
              s(u"001: Registros de Referências\r\n"));
    EXPECT_EQ(msg.msgApagaContribuinte(s(DeclarationFixture::IeWithoutDeclarations)), QString());
    // Read as an SQL pattern this would match the first taxpayer; the empty text shows that the
    // registration is compared for equality.
    EXPECT_EQ(msg.msgApagaContribuinte(QStringLiteral("12345678511%")), QString());
}

TEST_F(MsgApagaTest, ReferenceTextListsWhatDependsOnTheDeclaration)
{
    EXPECT_EQ(msg.msgApagaReferência(fixture.first), s(u"005: Registros de CFOPs\r\n"
                                                          u"005: Registros de Detalhes Interestaduais\r\n"
                                                          u"004: Registros de Detalhes ZFMALC: \r\n"
                                                          u"002: Registros de Informações para a TORLU\r\n"
                                                          u"003: Registros de Subitens de Ocorrências\r\n"
                                                          u"003: Registros de IEs do Remetente"));
    EXPECT_EQ(msg.msgApagaReferência(fixture.second), s(u"002: Registros de CFOPs\r\n"
                                                           u"001: Registros de Detalhes Interestaduais\r\n"
                                                           u"001: Registros de Detalhes ZFMALC: \r\n"
                                                           u"001: Registros de Informações para a TORLU\r\n"
                                                           u"001: Registros de Subitens de Ocorrências\r\n"
                                                           u"001: Registros de IEs do Remetente"));
    // The declaration exists but all its counts are 0, so no line is left.
    EXPECT_EQ(msg.msgApagaReferência(fixture.empty), QString());
}

TEST_F(MsgApagaTest, CodeStateAndOccurrenceTexts)
{
    // The texts are built while this table is filled, and the loop below only compares them.
    // "2.102" has an interstate row but no invoices, so its line keeps the CR LF, whereas a text
    // with a single kind, as for a state or an occurrence, has none.
    const std::pair<QString, const char16_t*> cases[] = {
        {msg.msgApagaCFOP(fixture.first, QStringLiteral("6.102")),
         u"003: Registros de Detalhes Interestaduais\r\n003: Registros de Detalhes ZFM/ALC"},
        {msg.msgApagaCFOP(fixture.first, QStringLiteral("2.102")),
         u"001: Registros de Detalhes Interestaduais\r\n"},
        {msg.msgApagaCFOP(fixture.first, QStringLiteral("1.102")), u""},
        {msg.msgApagaCFOP(fixture.first, QStringLiteral("6*")), u""}, // a code, not a pattern
        {msg.msgApagaSaídaInterestadual(fixture.first, QStringLiteral("6.102"), QStringLiteral("01")),
         u"002: Registros de Detalhes ZFM/ALC"},
        {msg.msgApagaSaídaInterestadual(fixture.first, QStringLiteral("6.102"), QStringLiteral("13")), u""},
        {msg.msgApagaOcorrência(fixture.ownOccurrence), u"002: Registros de IEs do Remetente"},
        {msg.msgApagaOcorrência(fixture.substituteOccurrence), u""},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, s(expected));
    }
}

TEST_F(MsgApagaTest, CountsWithAndWithoutTheirOptionalArguments)
{
    EXPECT_EQ(msg.QtdQORs(s(DeclarationFixture::Ie)), 2);
    // The code narrows the count: 3 of the 5 interstate rows of this declaration are for 6.102.
    EXPECT_EQ(msg.QtdInterestaduais(fixture.first, QStringLiteral("6.102")), 3);
    EXPECT_EQ(msg.QtdZFMALC(fixture.first, QStringLiteral("6.102")), 3);
    // With the state as well, 1 of the 3 invoices of 6.102 remains.
    EXPECT_EQ(msg.QtdZFMALC(fixture.first, QStringLiteral("6.102"), QStringLiteral("03")), 1);
    // The 2 registrations of the own occurrence and the 1 of the other; the third occurrence has
    // none.
    EXPECT_EQ(msg.QtdIEsRemetente(fixture.first), 3);
    // This occurrence belongs to `first`, yet it is found with the number of `second`.
    EXPECT_EQ(msg.QtdIEsRemetente(fixture.second, fixture.otherOccurrence), 1); // the occurrence alone counts
    EXPECT_EQ(msg.QtdTORLU(fixture.first), 2);
}

TEST_F(MsgApagaTest, ATextWithoutAnOpenFileRaises)
{
    fixture.closeDatabase();
    // Asking for the file gives null without an error; it is the counting that raises.
    EXPECT_EQ(msg.morv_db(), nullptr);
    try {
        msg.msgApagaReferência(fixture.first);
        // Reached only when nothing was raised; without it the test would pass in that case.
        ADD_FAILURE() << "a text without an open file must raise";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), 91);
        EXPECT_EQ(error.source(), QStringLiteral("Jorvantel.msgApaga"));
    }
}

} // namespace
