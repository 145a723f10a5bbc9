/*
 * Checks the rules for months, semesters and CNAE codes and the texts shown for them, without a
 * file or a dialog. The values sit on both sides of each limit, and the results for unusable input
 * are fixed too, since they differ by function: false, 0 or an empty text.
 */
#include "platform/MonthDays.h"
#include "utility/reference/GlobalRef.h"
#include "utility/reference/RegrasReferencia.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace Wolvane::test {
namespace {

using R = RegrasReferencia;

TEST(RegrasReferencia, MonthTextsAreReadStrictly)
{
    EXPECT_EQ(R::DataReferencia(QStringLiteral("03/2009")), QDate(2009, 3, 20));
    // In turn: month out of range twice, an untouched mask, a month of one digit, a year partly
    // typed, a trailing character and no text.
    for (const auto* texto : {u"13/2005", u"00/2005", u"__/____", u"3/2009", u"03/2___", u"03/2009x", u""}) {
        EXPECT_FALSE(R::DataReferenciaValida(QString::fromUtf16(texto)))
            << QString::fromUtf16(texto).toStdString();
    }
    // Year times 100 plus month, 2006 * 100 + 1 = 200601, so months compare in order as plain
    // integers.
    EXPECT_EQ(R::AnoMes(QStringLiteral("01/2006")), 200601);
    EXPECT_EQ(R::AnoMes(QStringLiteral("12/2005")), 200512);
    EXPECT_EQ(R::AnoMes(QStringLiteral("__/____")), 0);
    // The year is read first and its digits stop at 20, so the 1 of the month is not reached.
    EXPECT_EQ(R::AnoMes(QStringLiteral("1_/20__")), 20) << "as far as the leading digits go";
}

TEST(RegrasReferencia, AnInitialMonthIsAWholeNumberOfAMonth)
{
    // Blanks around the number are accepted; below, a sign, a comma or a letter is not.
    for (const auto* valido : {u"1", u"08", u"12", u" 7 "}) {
        EXPECT_TRUE(R::MesValido(QString::fromUtf16(valido)));
    }
    for (const auto* invalido : {u"", u"0", u"13", u"a", u"1a", u"-1", u"+3", u"1,5"}) {
        EXPECT_FALSE(R::MesValido(QString::fromUtf16(invalido)))
            << QString::fromUtf16(invalido).toStdString();
    }
    EXPECT_EQ(R::SemestreDoMes(1), 1);
    EXPECT_EQ(R::SemestreDoMes(6), 1);
    EXPECT_EQ(R::SemestreDoMes(7), 2);
    EXPECT_EQ(R::SemestreDoMes(12), 2);
    // Outside 1 to 12 the result is 0 and no error, so two unusable months would compare as the
    // same semester unless MesValido is asked first.
    EXPECT_EQ(R::SemestreDoMes(0), 0);
    EXPECT_EQ(R::SemestreDoMes(13), 0);
}

TEST(RegrasReferencia, TheCnaeListsAreSearchedAsText)
{
    EXPECT_TRUE(R::relacaoCnaeExcluido(QStringLiteral("8011000")));
    EXPECT_TRUE(R::relacaoCnaeExcluido(QStringLiteral("8532401")));
    EXPECT_FALSE(R::relacaoCnaeExcluido(QStringLiteral("8013600")));
    EXPECT_TRUE(R::relacaoCnaeIncluido(QStringLiteral("8013600")));
    EXPECT_TRUE(R::relacaoCnaeIncluido(QStringLiteral("8515406")));
    EXPECT_FALSE(R::relacaoCnaeIncluido(QStringLiteral("8011000")));
    // A text search finds an empty string in any list, so a missing code counts as listed in both.
    EXPECT_TRUE(R::relacaoCnaeExcluido(QString()));
    EXPECT_TRUE(R::relacaoCnaeIncluido(QString()));
}

TEST(GlobalRefTexts, TypesAndSemestersAreTheProgramsOwnWhateverTheLocale)
{
    // Keeps the default locale so it can be put back; setDefault acts on the whole process and
    // would otherwise reach later tests.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The text runs from the given month to the end of its half-year, so June gives JUN/JUN.
    EXPECT_EQ(platform::halfYearText(QDate(2000, 8, 20)), QStringLiteral("AGO/DEZ"));
    EXPECT_EQ(platform::halfYearText(QDate(2009, 3, 20)), QStringLiteral("MAR/JUN"));
    EXPECT_EQ(platform::halfYearText(QDate(2009, 6, 20)), QStringLiteral("JUN/JUN"));
    EXPECT_EQ(platform::halfYearText(QDate(2009, 7, 20)), QStringLiteral("JUL/DEZ"));
    QLocale::setDefault(antes);
    EXPECT_EQ(TextoTipoQOR(1), QStringLiteral("Normal"));
    EXPECT_EQ(TextoTipoQOR(2), QStringLiteral("Substitutiva"));
    EXPECT_EQ(TextoTipoQOR(3), QStringLiteral("Coligida"));
    EXPECT_EQ(TextoTipoQOR(4), QString());
}

} // namespace
} // namespace Wolvane::test
