/*
 * Checks the fixed header of the main window: how a declaration type colours its labels and marks
 * a menu item, what clearing removes, and which text a regime code gets. The header works on the
 * QAction pointers given to its constructor, so plain actions take the place of the menu.
 */
#include "platform/ui/Ui.h"
#include "shell/QuadroFixo.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

using QOR::QuadroFixo;

namespace {

// The colours are blue-green-red numbers: 65535 is 0x00FFFF, with green and red full, so yellow;
// 16711680 is 0xFF0000, so blue.
struct TypeCase {
    int tipo;
    const char16_t* texto;
    int fundo;
    int letra;
    int marcado; // 0 to 2
};

class HeaderTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(HeaderTypes, ColourTheLabelsAndCheckTheirItem)
{
    QAction normal, substitutiva, coligida;
    // A QAction that is not checkable never reads as checked, so this has to come before
    // MostrarTipo.
    for (QAction* a : {&normal, &substitutiva, &coligida}) {
        a->setCheckable(true);
    }
    QuadroFixo quadro(&normal, &substitutiva, &coligida);
    const auto& c = GetParam();
    quadro.MostrarTipo(c.tipo, true);
    EXPECT_EQ(quadro.TGSel->text(), QString::fromUtf16(c.texto));
    for (QLabel* label : {quadro.IESel, quadro.RSSel, quadro.RefSel, quadro.RTSel, quadro.TGSel}) {
        EXPECT_EQ(platform::bgrFromColor(label->palette().color(QPalette::Window)), c.fundo);
        EXPECT_EQ(platform::bgrFromColor(label->palette().color(QPalette::WindowText)), c.letra);
    }
    QAction* itens[] = {&normal, &substitutiva, &coligida};
    // marcado counts from 0 and tipo from 1: type 2 expects item 1 checked and the other two
    // clear.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itens[i]->isChecked(), i == c.marcado);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderTypes,
                         ::testing::Values(TypeCase{1, u"Normal", 65535, 16711680, 0},
                                           TypeCase{2, u"Substitutiva", 8438015, 16711680, 1},
                                           TypeCase{3, u"Coligida", 0, 16777215, 2}));

TEST(Header, ClearingKeepsTheTextColoursAndCanKeepTheTaxpayer)
{
    QAction normal, substitutiva, coligida;
    QuadroFixo quadro(&normal, &substitutiva, &coligida);
    // Type 3 gives white letters on black. Clearing turns the background white and leaves the
    // letters, so both colours below are 16777215.
    quadro.MostrarTipo(3, true);
    quadro.IESel->setText(QStringLiteral("123456789012"));
    quadro.RefSel->setText(QStringLiteral("01/2002"));
    quadro.LimparQuadro(false);
    EXPECT_EQ(quadro.IESel->text(), u"123456789012");
    EXPECT_TRUE(quadro.RefSel->text().isEmpty());
    EXPECT_TRUE(quadro.TGSel->text().isEmpty());
    EXPECT_EQ(platform::bgrFromColor(quadro.IESel->palette().color(QPalette::Window)), 16777215);
    EXPECT_EQ(platform::bgrFromColor(quadro.IESel->palette().color(QPalette::WindowText)), 16777215);
    quadro.LimparQuadro(true);
    EXPECT_TRUE(quadro.IESel->text().isEmpty());

    quadro.MostrarTipo(7, true);
    EXPECT_TRUE(quadro.TGSel->text().isEmpty()) << "another type changes nothing";
}

TEST(Header, RegimeTexts)
{
    EXPECT_EQ(QuadroFixo::textoRegime(QStringLiteral("01")), u"RPA");
    EXPECT_EQ(QuadroFixo::textoRegime(QStringLiteral("02")), u"RES");
    // The one-digit "3" is recognised as well as the two-digit codes, while "05" gives an empty
    // text.
    EXPECT_EQ(QuadroFixo::textoRegime(QStringLiteral("3")), u"Dispensado");
    EXPECT_EQ(QuadroFixo::textoRegime(QStringLiteral("04")), u"Vardeno-ST");
    EXPECT_TRUE(QuadroFixo::textoRegime(QStringLiteral("05")).isEmpty());
}

} // namespace
