/*
 * Checks the tab strip's captions in two steps. The first test takes the plain text function that
 * splits a caption into two lines; the second builds a real strip and compares its tab sizes with
 * font measurements, since pixel sizes vary with style and font.
 */
#include "platform/ui/PastaAbas.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(PastaAbas, ACaptionBreaksAtItsWidestRunOfBlanksOrElseNearestItsMiddle)
{
    // Outer blanks go first. "Lançamento de CFOP" has 18 characters and single blanks at 10 and
    // 13; the one nearer the middle, 9, becomes the break. A single word stays on one line.
    const struct {
        const char16_t* legenda;
        const char16_t* linhas;
    } casos[] = {
        {u"  Entradas  Interestaduais ", u"Entradas\nInterestaduais"},
        {u"            Saídas               Interestaduais   ", u"Saídas\nInterestaduais"},
        {u"Lançamento de CFOP", u"Lançamento\nde CFOP"},
        {u"  Inf. para a TORLU-B", u"Inf. para\na TORLU-B"},
        {u"   Apuração do ICMS", u"Apuração\ndo ICMS"},
        {u"Declaração de Enquadramento", u"Declaração de\nEnquadramento"},
        {u"Saídas Interestaduais", u"Saídas\nInterestaduais"},
        {u"Contribuinte", u"Contribuinte"},
        {u" ZFM/ALC ", u"ZFM/ALC"},
        {u"", u""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::captionInTwoLines(QString::fromUtf16(caso.legenda)), QString::fromUtf16(caso.linhas))
            << QString::fromUtf16(caso.legenda).toStdString();
    }
}

TEST(PastaAbas, TheStripIsMeasuredInTwoLinesAndKeepsItsCaptions)
{
    platform::PastaAbas pasta;
    const QString legendas[] = {QStringLiteral("Contribuinte"), QStringLiteral("  Entradas  Interestaduais "),
                                QStringLiteral("Declaração de Enquadramento")};
    for (const QString& legenda : legendas) {
        pasta.addTab(new QWidget, legenda);
    }
    const QTabBar& barra = *pasta.tabBar();
    const QFontMetrics medida(barra.font());
    // A plain bar gives the height of a one-line tab, padding included. At 25 px and a font height
    // of 15, the tabs must lie from 39 to below 55.
    QTabBar umaLinha;
    umaLinha.addTab(legendas[0]);
    // The caption is returned as given, outer blanks included.
    EXPECT_EQ(barra.tabText(1), legendas[1]);
    for (int i = 0; i < barra.count(); ++i) {
        // Every tab as high as two lines, not three.
        EXPECT_GE(barra.tabRect(i).height(), umaLinha.tabRect(0).height() + medida.height() - 1) << i;
        EXPECT_LT(barra.tabRect(i).height(), umaLinha.tabRect(0).height() + 2 * medida.height()) << i;
    }
    EXPECT_LT(barra.tabRect(2).width(), medida.horizontalAdvance(legendas[2])) << "the widest line, not the caption";
    EXPECT_GT(barra.tabRect(2).width(), medida.horizontalAdvance(QStringLiteral("Enquadramento")));
}

} // namespace
