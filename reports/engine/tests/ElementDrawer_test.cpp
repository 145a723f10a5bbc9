/*
 * Builds small documents, draws one page onto a recording surface and compares the calls it
 * logged, written out as text, with the expected ones. Each test adds elements to the fixture's
 * document and then calls desenhar, which returns the calls and refreshes the stored texts and
 * positions, so these describe the latest drawing alone. Expected coordinates are centimetres from
 * the corner of the page: unless a test sets the margins itself, 2 cm is added to each x and y it
 * passes. Text positions are worked out from measured font metrics, not fixed numbers, so they
 * hold for whichever face the machine supplies.
 */
#include "reports/engine/testing/RecordingSurface.h"
#include "reports/engine/core/Documento.h"
#include "reports/engine/core/TextMetrics.h"

#include <gtest/gtest.h>

namespace Pradlin {
namespace {

using test::RecordingSurface;

const QString Arial = QStringLiteral("Arial");

class ElementDrawerTest : public ::testing::Test {
protected:
    // Each call draws on a new surface, so calls from an earlier drawing never mix in. The texts
    // and positions are copied out because the surface is gone on return.
    QStringList desenhar(int pagina = 1)
    {
        RecordingSurface surface;
        documento.desenharPagina(pagina, surface);
        texts = surface.texts;
        positions = surface.textPositions;
        return surface.calls;
    }

    // The font is fixed at Arial 10 to match the metrics in `arial`; changing one without the
    // other breaks the alignment and wrapping expectations.
    void texto(double x, double y, double largura, double altura, const QString& valor,
               AlinhamentoHorizontal_Constantes h = Esquerda, AlinhamentoVertical_Constantes v = Superior)
    {
        documento.AdicionarTexto(x, y, largura, altura, valor, h, v, Arial, 10, false, false, false, Preto);
    }

    void multi(double x, double y, double largura, double altura, const QString& valor,
               AlinhamentoHorizontal_Constantes h = Esquerda, AlinhamentoVertical_Constantes v = Superior)
    {
        documento.AdicionarTextoMultiLinhas(x, y, largura, altura, valor, h, v, Arial, 10, false, false,
                                            false, Preto);
    }

    Documento documento;
    QStringList texts;
    QList<QPointF> positions;
    TextMetrics arial{FontSpec{Arial, 10}};
};

TEST_F(ElementDrawerTest, ShapesDrawInPageCentimetres)
{
    // Width and height are offsets from the start point: 0 + 17 plus the margin of 2 ends at x 19.
    documento.AdicionarLinha(0, 0, 17, 0, false, 8421376, 1, 0);
    // The true flag picks the rising diagonal of the 3 by 2 box: it starts at the bottom left, y =
    // 2 + 1 + 2 = 5, and ends at the top right, y = 3.
    documento.AdicionarLinha(1, 1, 3, 2, true, Vermelho, 2, 2);
    documento.AdicionarCaixa(0, 5, 4, 1, true, Preto, 8421376, 1);
    // The fill colour passed here is ignored because the fill flag is false. Colours keep red in
    // the low byte, so Vermelho is 255 and Azul 16711680.
    documento.AdicionarCaixa(5, 5, 4, 1, false, Azul, Verde, 3);
    EXPECT_EQ(desenhar(), (QStringList{
                              QStringLiteral("line (2.00,2.00)-(19.00,2.00) color 8421376 width 1 style 0"),
                              QStringLiteral("line (3.00,5.00)-(6.00,3.00) color 255 width 2 style 2"),
                              QStringLiteral("box (2.00,7.00)-(6.00,8.00) color 0 fill 8421376 width 1"),
                              QStringLiteral("box (7.00,7.00)-(11.00,8.00) color 16711680 fill none width 3"),
                          }));
}

TEST_F(ElementDrawerTest, AFilledRoundedBoxPaintsItsInteriorThenItsOutline)
{
    // Without margins the box spans x 1 to 5 and y 1 to 3, so a radius of 0.5 puts the corner
    // centres at x 1.5 and 4.5, y 1.5 and 2.5.
    documento.ConfigurarMargens(0, 0, 0, 0);
    documento.AdicionarCaixaArredondada(1, 1, 4, 2, true, 0.5, Preto, Branco, 1);
    // The order matters: four discs and two crossing boxes in the fill colour make up the
    // interior, and painted last they would cover the outline. Arc angles are radians counted
    // anticlockwise from the right, so the top left corner runs from 1.57 to 3.14.
    EXPECT_EQ(desenhar(),
              (QStringList{
                  QStringLiteral("circle (1.50,1.50) r 0.50 color 16777215 fill 16777215 width 1"),
                  QStringLiteral("circle (4.50,1.50) r 0.50 color 16777215 fill 16777215 width 1"),
                  QStringLiteral("circle (1.50,2.50) r 0.50 color 16777215 fill 16777215 width 1"),
                  QStringLiteral("circle (4.50,2.50) r 0.50 color 16777215 fill 16777215 width 1"),
                  QStringLiteral("box (1.50,1.00)-(4.50,3.00) color 16777215 fill 16777215 width 1"),
                  QStringLiteral("box (1.00,1.50)-(5.00,2.50) color 16777215 fill 16777215 width 1"),
                  QStringLiteral("arc (1.50,1.50) r 0.50 from 1.57 to 3.14 color 0 width 1"),
                  QStringLiteral("arc (4.50,1.50) r 0.50 from 0.00 to 1.57 color 0 width 1"),
                  QStringLiteral("arc (1.50,2.50) r 0.50 from 3.14 to 4.71 color 0 width 1"),
                  QStringLiteral("arc (4.50,2.50) r 0.50 from 4.71 to 6.28 color 0 width 1"),
                  QStringLiteral("line (1.50,1.00)-(4.50,1.00) color 0 width 1 style 0"),
                  QStringLiteral("line (1.50,3.00)-(4.50,3.00) color 0 width 1 style 0"),
                  QStringLiteral("line (1.00,1.50)-(1.00,2.50) color 0 width 1 style 0"),
                  QStringLiteral("line (5.00,1.50)-(5.00,2.50) color 0 width 1 style 0"),
              }));
}

TEST_F(ElementDrawerTest, AnUnfilledRoundedBoxOnlyDrawsItsOutline)
{
    documento.AdicionarCaixaArredondada(0, 0, 4, 2, false, 0.1, Preto, Branco, 1);
    const QStringList calls = desenhar();
    // Four arcs and four edges, with no discs or boxes for the interior. The first arc's centre is
    // the margin plus the radius, 2 + 0.1.
    ASSERT_EQ(calls.size(), 8);
    EXPECT_TRUE(calls.front().startsWith(QStringLiteral("arc (2.10,2.10) r 0.10")));
}

TEST_F(ElementDrawerTest, TextsCarryTheirFontAndColour)
{
    documento.AdicionarTexto(0, 0, 10, 1, QStringLiteral("Cadastro"), Esquerda, Superior,
                             QStringLiteral("Times New Roman"), 12, true, true, true, 8421376);
    EXPECT_EQ(desenhar(), (QStringList{QStringLiteral(
                              "text (2.00,2.00) \"Cadastro\" font Times New Roman 12 bold italic underline "
                              "color 8421376")}));
}

TEST_F(ElementDrawerTest, TextsAlignInTheirBox)
{
    const QString valor = QStringLiteral("Total");
    const double largura = arial.width(valor);
    const double altura = arial.height();
    // The expected point is the text's top left corner in a 6 by 2 box at (2, 2): centring puts
    // half of the spare room before the text, right and bottom alignment put all of it there.
    const struct {
        AlinhamentoHorizontal_Constantes h;
        AlinhamentoVertical_Constantes v;
        QPointF esperado;
    } casos[] = {
        {Esquerda, Superior, {2, 2}},
        {Centro, Meio, {2 + (6 - largura) / 2, 2 + (2 - altura) / 2}},
        {Direita, Inferior, {2 + 6 - largura, 2 + 2 - altura}},
    };
    for (const auto& caso : casos) {
        // Without emptying the document, the texts of the earlier cases would be drawn again and
        // the check for a single text would fail.
        documento.Inicializar();
        texto(0, 0, 6, 2, valor, caso.h, caso.v);
        desenhar();
        ASSERT_EQ(texts, QStringList{valor});
        EXPECT_NEAR(positions[0].x(), caso.esperado.x(), 1e-9) << caso.h;
        EXPECT_NEAR(positions[0].y(), caso.esperado.y(), 1e-9) << caso.v;
    }
}

TEST_F(ElementDrawerTest, ASingleLineTextStopsAtItsFirstCrLfBeforeMacrosExpand)
{
    texto(0, 0, 10, 1, QStringLiteral("abc\r\ndef %%p"));
    // An empty text makes no drawing call, so three elements give two texts.
    texto(0, 1, 10, 1, QString());
    texto(0, 2, 10, 1, QStringLiteral("Página %%p de %%P"));
    desenhar();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("abc"), QStringLiteral("Página 1 de 1")}));
}

TEST_F(ElementDrawerTest, PageMacrosFollowThePageBeingDrawn)
{
    texto(0, 0, 10, 1, QStringLiteral("Página %%p de %%P"));
    documento.NovaPagina();
    texto(0, 0, 10, 1, QStringLiteral("Página %%p de %%P"));
    documento.NovaPagina();
    texto(0, 0, 10, 1, QStringLiteral("Página %%p de %%P"));
    // The total is taken when drawing, not when adding: the text of page 2 was added while there
    // were two pages, yet it reads 3.
    desenhar(2);
    EXPECT_EQ(texts, QStringList{QStringLiteral("Página 2 de 3")});
}

TEST_F(ElementDrawerTest, AMultiLineTextWrapsInItsBoxAndKeepsWhatFits)
{
    const QString longo = QStringLiteral("O contribuinte declara que as informações prestadas nesta "
                                         "declaração são verdadeiras e completas.");
    multi(0, 0, 5, 10, longo);
    desenhar();
    ASSERT_GT(texts.size(), 2);
    // Joining with one space restores the original, so wrapping drops just the space at each break
    // and loses no word.
    EXPECT_EQ(texts.join(u' '), longo);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_LE(arial.width(texts[i]), 5.0) << texts[i].toStdString();
        EXPECT_NEAR(positions[i].y(), 2 + static_cast<double>(i) * arial.height(), 1e-9);
        EXPECT_DOUBLE_EQ(positions[i].x(), 2);
    }

    // Two lines' height keeps two lines, centred as the lines actually drawn.
    const qsizetype todas = texts.size();
    documento.Inicializar();
    // Two whole lines fit in 2.5 line heights. The half line left over is split by the centring,
    // which puts 0.25 of a line height above the first line.
    multi(0, 0, 5, 2.5 * arial.height(), longo, Direita, Meio);
    desenhar();
    ASSERT_EQ(texts.size(), 2);
    // Shows that the full text needs more than two lines, so the box really cut it.
    ASSERT_LT(texts.size(), todas);
    EXPECT_NEAR(positions[0].y(), 2 + 0.25 * arial.height(), 1e-9);
    // Right alignment uses the width of each line, not that of the widest one.
    EXPECT_NEAR(positions[0].x(), 2 + 5 - arial.width(texts[0]), 1e-9);
}

TEST_F(ElementDrawerTest, AMultiLineTextLowerThanALineDrawsNothing)
{
    multi(0, 0, 5, arial.height() * 0.9, QStringLiteral("abc"));
    // The blank line is neither drawn nor given room: the last check finds "b" one line height
    // under "a", not two.
    multi(0, 3, 5, 5, QStringLiteral("a\r\n\r\nb"));
    desenhar();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_NEAR(positions[1].y() - positions[0].y(), arial.height(), 1e-9);
}

TEST_F(ElementDrawerTest, PicturesKeepTheirOwnSizeUnlessStretched)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    // At 3780 dots per metre a centimetre holds 37.8 pixels, so 96 by 48 pixels measure 2.54 by
    // 1.27 cm. Unstretched, the picture keeps that size even though it exceeds its 1 by 1 box.
    documento.AdicionarFigura(0, 0, 1, 1, image, false);
    documento.AdicionarFigura(1, 1, 3, 2, image, true);
    EXPECT_EQ(desenhar(), (QStringList{QStringLiteral("picture 96x48 at (2.00,2.00) size 2.54x1.27"),
                                       QStringLiteral("picture 96x48 at (3.00,3.00) size 3.00x2.00")}));
}

} // namespace
} // namespace Pradlin
