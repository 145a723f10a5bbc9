/*
 * Calls `verifica` once for each table row and compares the refusal's rule number, text and field
 * with what the row expects. The rule number ties the table test together: it indexes both the
 * text array and the field array, and 0 stands for no refusal. Because a refusal carries a single
 * rule, rows that break two rules also fix the order in which the rules are asked. The second test
 * covers the stored form of the number apart from the table.
 */
#include "editors/Yarrenx/ConsisteNota.h"

#include <gtest/gtest.h>

namespace Yarrenx::test {

namespace {

// All fields but `regra` are raw text as typed, so that blanks, a bare mask and impossible dates
// can be rows too.
struct Caso {
    const char* regime;
    const char* inicial;
    const char* referencia;
    const char* data;
    const char* nf;
    const char* valor;
    const char* cnpj;
    int regra; // 0: passes
};

} // namespace

TEST(ConsisteNota, EachRuleRefusesInItsOrderWithItsTextAndField)
{
    // Under regime 02, 15/12/2004 lies before the initial month and outside the year 2005, and
    // expects 2, not 6: the year is asked first. Regime 03 passes 01/01/2005 although the initial
    // month is 06/2005, so that month has no say there.
    const Caso casos[] = {
        // Regime 01: the reference month only.
        {"01", "03/2005", "03/2005", "01/03/2005", "1", "1,00", "11222333000181", 0},
        {"01", "03/2005", "03/2005", "31/03/2005", "1", "1,00", "11222333000181", 0},
        {"01", "03/2005", "03/2005", "28/02/2005", "1", "1,00", "11222333000181", 5},
        {"01", "03/2005", "03/2005", "01/04/2005", "1", "1,00", "11222333000181", 4},
        // Regime 02: from the initial month, within the reference year.
        {"02", "02/2005", "06/2005", "15/02/2005", "1", "1,00", "11222333000181", 0},
        {"02", "02/2005", "06/2005", "30/06/2005", "1", "1,00", "11222333000181", 0},
        {"02", "02/2005", "06/2005", "15/01/2005", "1", "1,00", "11222333000181", 6},
        {"02", "02/2005", "06/2005", "15/12/2004", "1", "1,00", "11222333000181", 2},
        // Any other regime: the reference year up to the reference month.
        {"03", "06/2005", "06/2005", "01/01/2005", "1", "1,00", "11222333000181", 0},
        {"03", "06/2005", "06/2005", "30/06/2005", "1", "1,00", "11222333000181", 0},
        {"03", "06/2005", "06/2005", "01/07/2005", "1", "1,00", "11222333000181", 4},
        {"04", "06/2005", "06/2005", "31/12/2004", "1", "1,00", "11222333000181", 2},
        {"03", "06/2005", "06/2005", "01/01/2006", "1", "1,00", "11222333000181", 2},
        // The number before any month rule; then the value and the CNPJ.
        {"01", "03/2005", "03/2005", "01/04/2005", "0", "1,00", "11222333000181", 3},
        {"01", "03/2005", "03/2005", "01/03/2005", "", "1,00", "11222333000181", 3},
        {"01", "03/2005", "03/2005", "01/03/2005", "7", "0,00", "11222333000181", 7},
        {"01", "03/2005", "03/2005", "01/03/2005", "7", "", "11222333000181", 7},
        {"01", "03/2005", "03/2005", "01/03/2005", "7", "5,00", "", 8},
        {"01", "03/2005", "03/2005", "01/03/2005", "7", "5,00", "11222333000180", 8},
        // Dates that are none.
        {"01", "03/2005", "03/2005", "__/__/____", "7", "5,00", "11222333000181", 1},
        {"01", "03/2005", "03/2005", "10/13/2005", "7", "5,00", "11222333000181", 1},
        {"01", "03/2005", "03/2005", "31/02/2005", "7", "5,00", "11222333000181", 1},
    };
    // Indexed by `regra`; entry 0 only keeps the numbers aligned, since a row that must pass never
    // reaches the comparison.
    const char16_t* const mensagens[] = {
        u"",
        u"Data inválida!",
        u"Ano da emissão não pode ser diferente do ano de Referência!",
        u"Número da nota fiscal inválido!",
        u"Data da emissão não pode ser posterior ao mês de Referência!",
        u"Data da emissão não pode ser anterior ao mês de Referência!",
        u"Data da emissão não pode ser anterior ao mês de Referência Inicial!",
        u"Valor total da nota inválido!",
        u"CNPJ do destinatário inválido!",
    };
    using C = ConsisteNota::Campo;
    const C campos[] = {C::Data, C::Data, C::Data, C::NF, C::Data, C::Data, C::Data, C::Valor, C::CNPJ};
    for (const Caso& caso : casos) {
        const auto l = [](const char* texto) {
            return QString::fromUtf8(texto);
        };
        // The months and the regime go in as reference, initial, regime, the reverse of their
        // order in `Caso`. All are handed over as QString, so the compiler would not notice a
        // swap.
        const auto recusa = ConsisteNota::verifica({l(caso.data), l(caso.nf), l(caso.valor), l(caso.cnpj)},
                                                   {l(caso.referencia), l(caso.inicial), l(caso.regime)});
        const std::string nome = std::string(caso.regime) + " " + caso.data + " nf=" + caso.nf;
        if (caso.regra == 0) {
            // gtest evaluates the streamed text only when the expectation fails, which is just
            // when there is a refusal to take the message from.
            EXPECT_FALSE(recusa.has_value()) << nome << ": " << recusa->mensagem.toStdString();
            continue;
        }
        // Ends the test here on a missing refusal, because the lines below dereference it.
        ASSERT_TRUE(recusa.has_value()) << nome;
        EXPECT_EQ(recusa->regra, caso.regra) << nome;
        EXPECT_EQ(recusa->mensagem, QString::fromUtf16(mensagens[caso.regra])) << nome;
        EXPECT_EQ(recusa->campo, campos[caso.regra]) << nome;
    }
}

TEST(ConsisteNota, TheNumberIsStoredAsItsDigitsPaddedToNine)
{
    EXPECT_EQ(ConsisteNota::nfFormatada(QStringLiteral("42")), QStringLiteral("000000042"));
    // The letter is dropped before the padding: 12a3 becomes 123, then six zeros are put in front.
    EXPECT_EQ(ConsisteNota::nfFormatada(QStringLiteral("12a3")), QStringLiteral("000000123"));
    // No digits give an empty text, not nine zeros, so a number left blank stays distinct from a
    // typed 0.
    EXPECT_EQ(ConsisteNota::nfFormatada(QString()), QString());
    EXPECT_EQ(ConsisteNota::nfFormatada(QStringLiteral("123456789")), QStringLiteral("123456789"));
}

} // namespace Yarrenx::test
