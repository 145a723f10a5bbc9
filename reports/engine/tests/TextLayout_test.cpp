/*
 * Checks how report text is fitted, placed, split and wrapped, using a fixture that supplies one
 * set of font metrics and widths counted in characters. Wrapping builds on splitting:
 * DividirLinhas cuts a text into paragraphs, QuebrarLinhas wraps a text to a width, and
 * linhasQuebradas gives the wrapped lines of a text with several paragraphs. The tests share no
 * state beyond the constant font.
 */
#include "reports/engine/core/TextLayout.h"

#include <gtest/gtest.h>

namespace Pradlin {
namespace {

// A fixed-pitch face makes "holds five characters" exact.
const FontSpec Fixa{QStringLiteral("Courier New"), 10};

class TextLayoutTest : public ::testing::Test {
protected:
    TextMetrics metrics{Fixa};
    // The small excess keeps rounding in the measured width from rejecting a text that fills the
    // box exactly. It is far narrower than a character, so it never lets one more in.
    double larguraDe(int caracteres) const { return metrics.width(QString(caracteres, u'M')) + 1e-6; }
};

TEST_F(TextLayoutTest, FittingDropsCharactersByAlignment)
{
    const QString texto = QStringLiteral("ABCDEFG");
    EXPECT_EQ(TextLayout::ajustarLargura(texto, larguraDe(5), Esquerda, metrics), QStringLiteral("ABCDE"));
    EXPECT_EQ(TextLayout::ajustarLargura(texto, larguraDe(5), Direita, metrics), QStringLiteral("CDEFG"));
    // Two characters must go, and centring takes one from each end: A and G. An even excess leaves
    // open which end gives up an odd one.
    EXPECT_EQ(TextLayout::ajustarLargura(texto, larguraDe(5), Centro, metrics), QStringLiteral("BCDEF"));
    EXPECT_EQ(TextLayout::ajustarLargura(texto, larguraDe(7), Centro, metrics), texto);
    // Fitting may drop the whole text, unlike QuebrarLinhas, which keeps one character a line at
    // width 0.
    EXPECT_EQ(TextLayout::ajustarLargura(texto, 0, Centro, metrics), QString());
    // A value outside the enumeration still ends.
    EXPECT_EQ(TextLayout::ajustarLargura(texto, larguraDe(3),
                                         static_cast<AlinhamentoHorizontal_Constantes>(9), metrics),
              QStringLiteral("ABC"));
}

TEST_F(TextLayoutTest, PlacesTextsInTheirBox)
{
    EXPECT_DOUBLE_EQ(TextLayout::posicaoX(2, 10, 4, Esquerda), 2);
    // Half the free space goes before the text: 2 + (10 - 4) / 2 = 5. Right alignment puts all of
    // it there: 2 + 10 - 4 = 8.
    EXPECT_DOUBLE_EQ(TextLayout::posicaoX(2, 10, 4, Centro), 5);
    EXPECT_DOUBLE_EQ(TextLayout::posicaoX(2, 10, 4, Direita), 8);
    EXPECT_DOUBLE_EQ(TextLayout::posicaoY(1, 3, 0.5, Superior), 1);
    // The same rule holds vertically: 1 + (3 - 0.5) / 2 = 2.25, and 1 + 3 - 0.5 = 3.5 at the
    // bottom.
    EXPECT_DOUBLE_EQ(TextLayout::posicaoY(1, 3, 0.5, Meio), 2.25);
    EXPECT_DOUBLE_EQ(TextLayout::posicaoY(1, 3, 0.5, Inferior), 3.5);
}

TEST_F(TextLayoutTest, FirstLineStopsOnlyAtCrLf)
{
    EXPECT_EQ(TextLayout::primeiraLinha(QStringLiteral("abc\r\ndef")), QStringLiteral("abc"));
    // A lone CR or LF stays inside the line here, although DividirLinhas breaks at both.
    EXPECT_EQ(TextLayout::primeiraLinha(QStringLiteral("a\rb\nc")), QStringLiteral("a\rb\nc"));
}

TEST_F(TextLayoutTest, ParagraphsSplitAtEveryKindOfBreak)
{
    // The paragraphs are one more than the breaks, so an empty text gives one empty paragraph and
    // a final break adds one. CR LF counts as a single break, but LF CR counts as two, hence three
    // paragraphs for "a\n\r".
    const struct {
        QString texto;
        QStringList paragrafos;
    } casos[] = {
        {QString(), {QString()}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\rb\nc\r\nd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\n\r"), {QStringLiteral("a"), QString(), QString()}},
        {QStringLiteral("fim\r\n"), {QStringLiteral("fim"), QString()}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TextLayout::DividirLinhas(caso.texto), caso.paragrafos) << caso.texto.toStdString();
    }
}

TEST_F(TextLayoutTest, ALongTextWrapsAtSpacesToTheWidthOfTheBox)
{
    const QString texto = QStringLiteral("Declaração do ICMS transmitida ao fisco dentro do prazo legal");
    // Twenty characters hit the limit exactly: "transmitida ao fisco" has 20 and stays whole,
    // while "dentro do prazo legal" would have 21 and sends "legal" to the next line.
    const double largura = larguraDe(20);
    const QStringList linhas = TextLayout::QuebrarLinhas(texto, largura, metrics);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("Declaração do ICMS"), QStringLiteral("transmitida ao fisco"),
                           QStringLiteral("dentro do prazo"), QStringLiteral("legal")}));
    for (const QString& linha : linhas) {
        EXPECT_LE(metrics.width(linha), largura) << linha.toStdString();
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsSplitAsOftenAsNeeded)
{
    // Ten letters in a box of four give 4, 4 and 2. "IJ xy" would need five, so the short word
    // starts its own line.
    EXPECT_EQ(TextLayout::QuebrarLinhas(QStringLiteral("ABCDEFGHIJ xy"), larguraDe(4), metrics),
              (QStringList{QStringLiteral("ABCD"), QStringLiteral("EFGH"), QStringLiteral("IJ"),
                           QStringLiteral("xy")}));
    // Never less than one character a line, even when none fits.
    EXPECT_EQ(TextLayout::QuebrarLinhas(QStringLiteral("abc"), 0, metrics),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(TextLayout::QuebrarLinhas(QString(), larguraDe(4), metrics).isEmpty());
}

TEST_F(TextLayoutTest, BlankParagraphsGiveNoLines)
{
    // The text has four paragraphs, two of them empty, yet only two lines come back, so blank
    // paragraphs leave no vertical gap.
    EXPECT_EQ(TextLayout::linhasQuebradas(QStringLiteral("a\r\n\r\nb\r\n"), larguraDe(10), metrics),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(TextLayoutTest, SpacesAtABreakGoWithTheLineTheyEnd)
{
    EXPECT_EQ(TextLayout::QuebrarLinhas(QStringLiteral("abc   def"), larguraDe(5), metrics),
              (QStringList{QStringLiteral("abc"), QStringLiteral("def")}));
    // Leading spaces are not at a break, so the indent is kept.
    EXPECT_EQ(TextLayout::QuebrarLinhas(QStringLiteral("  ab"), larguraDe(5), metrics),
              (QStringList{QStringLiteral("  ab")}));
}

} // namespace
} // namespace Pradlin
