/*
 * Checks the helpers that turn values into report text and measures: macro expansion, dates in
 * words, centimetres to twips and grouped integers. The inputs are fixed and the tests share no
 * state, so neither the clock nor the order of the tests can change a result.
 */
#include "platform/Error.h"
#include "reports/engine/core/Funcoes.h"

#include <gtest/gtest.h>

namespace Pradlin {
namespace {

InformacoesExibicao contexto(QDate data, QTime hora, int pagina, int paginas)
{
    return {QDateTime(data, hora), pagina, paginas};
}

TEST(ExpandirMacros, ReplacesEveryMacroFromTheCreationStampAndThePageNumbers)
{
    // Single digits in the date and time show the padding with zeros, and 1234 pages show that
    // page numbers get a thousands separator.
    const auto informacoes = contexto(QDate(2004, 3, 5), QTime(9, 7, 3), 2, 1234);
    // A tab becomes eight spaces wherever it stands, with no tab stops. An unknown macro such as
    // %%x and a lone %% stay as written. In %%%%pp the first pair of signs stays, %%p becomes 2
    // and the last p is plain text.
    const struct {
        QString texto;
        QString esperado;
    } casos[] = {
        {QStringLiteral("Página %%p de %%P"), QStringLiteral("Página 2 de 1.234")},
        {QStringLiteral("%%d %%h %%H"), QStringLiteral("05/03/2004 09:07 09:07:03")},
        {QStringLiteral("Emitido em %%D"), QStringLiteral("Emitido em sexta-feira, 5 de março de 2004")},
        {QStringLiteral("a\tb\t"), QStringLiteral("a        b        ")},
        {QStringLiteral("%%p%%p%%x%%"), QStringLiteral("22%%x%%")},
        // Percent signs around a macro stay as they are.
        {QStringLiteral("%%%%pp"), QStringLiteral("%%2p")},
        {QStringLiteral("%%P%%d"), QStringLiteral("1.23405/03/2004")},
        {QString(), QString()},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ExpandirMacros(caso.texto, informacoes), caso.esperado) << caso.texto.toStdString();
    }
}

TEST(ExpandirMacros, IsCaseSensitive)
{
    const auto informacoes = contexto(QDate(2024, 1, 7), QTime(23, 59, 0), 1, 1);
    EXPECT_EQ(ExpandirMacros(QStringLiteral("%%h|%%H"), informacoes), QStringLiteral("23:59|23:59:00"));
    EXPECT_TRUE(ExpandirMacros(QStringLiteral("%%D"), informacoes).startsWith(QStringLiteral("domingo, ")));
}

TEST(DataPorExtenso, NamesWeekdayAndMonthInLowerCase)
{
    EXPECT_EQ(DataPorExtenso(QDate(2004, 3, 5)), QStringLiteral("sexta-feira, 5 de março de 2004"));
    EXPECT_EQ(DataPorExtenso(QDate(2026, 12, 19)), QStringLiteral("sábado, 19 de dezembro de 2026"));
    EXPECT_EQ(DataPorExtenso(QDate(2024, 1, 1)), QStringLiteral("segunda-feira, 1 de janeiro de 2024"));
    // The year is padded to four digits, while the day is not padded.
    EXPECT_EQ(DataPorExtenso(QDate(999, 2, 3)), QStringLiteral("domingo, 3 de fevereiro de 0999"));
}

TEST(CentimetrosParaTwips, RoundsHalfToEvenAndRefusesOverflow)
{
    EXPECT_EQ(CentimetrosParaTwips(1), 567);
    EXPECT_EQ(CentimetrosParaTwips(21.0), 11907);
    EXPECT_EQ(CentimetrosParaTwips(29.7), 16840);
    // 2.5 twips is a tie and goes to the even 2, where rounding half up would give 3; 3.5 goes to
    // 4.
    EXPECT_EQ(CentimetrosParaTwips(2.5 / 567), 2);
    EXPECT_EQ(CentimetrosParaTwips(3.5 / 567), 4);
    EXPECT_EQ(CentimetrosParaTwips(-1), -567);
    try {
        // This would be 5,670,000,000 twips, beyond a 32-bit integer, so it has to raise an error
        // and not wrap around.
        CentimetrosParaTwips(1e7);
        FAIL() << "no overflow";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::errc::Overflow);
    }
}

TEST(FormatarInteiro, GroupsThousandsWithPoints)
{
    EXPECT_EQ(formatarInteiro(0), QStringLiteral("0"));
    EXPECT_EQ(formatarInteiro(999), QStringLiteral("999"));
    EXPECT_EQ(formatarInteiro(1234), QStringLiteral("1.234"));
    EXPECT_EQ(formatarInteiro(1234567), QStringLiteral("1.234.567"));
    // The sign is not counted as a digit when grouping.
    EXPECT_EQ(formatarInteiro(-1234), QStringLiteral("-1.234"));
}

} // namespace
} // namespace Pradlin
