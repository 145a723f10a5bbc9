/*
 * Checks the taxpayer list as the selection dialog shows it: the order of its rows, what clicks on
 * the headings do to it, and its width with and without room for a scroll bar. Each test adds its
 * rows to the fixture's file first and then calls open, because a dialog already open is not
 * expected to show rows added later.
 */
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "editors/Vendrasc/tests/TaxpayerFixture.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QTest>
#include <array>

namespace Vendrasc::test {

class TaxpayerList : public TaxpayerFixture {
protected:
    QStringList column(int index) const
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            texts << list->topLevelItem(row)->text(index);
        }
        return texts;
    }
    // The file is bound before the dialog is built, since its constructor already looks for rows.
    // A second call replaces the dialog, and `list` then points into the new one.
    void open()
    {
        GlobalContrib::shared().bind();
        dialog = std::make_unique<frmtbl_SelecionaContribuinte>();
        activate(dialog.get());
        list = dialog->findChild<ListaContribuintes*>(QStringLiteral("ListViewContribuinte"));
    }
    void clickHeading(int index)
    {
        const QHeaderView* header = list->header();
        // The point lies 5 pixels inside the left edge of the section and at half its height,
        // clear of the middle of the column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(index) + 5, header->height() / 2));
    }

    std::unique_ptr<frmtbl_SelecionaContribuinte> dialog;
    ListaContribuintes* list = nullptr;
};

TEST_F(TaxpayerList, OrderedByTheLastDigitAHeadingSortsOnceAndTheNextClickRestores)
{
    addTaxpayer(QStringLiteral("123.456.785.119"), QStringLiteral("Alfa"));
    addTaxpayer(QStringLiteral("876.543.216.110"), QStringLiteral("Charlie"));
    addTaxpayer(QStringLiteral("100.000.020.117"), QStringLiteral("Bravo"));
    open();
    // The IEs end in 0, 7 and 9 for Charlie, Bravo and Alfa. Sorting by the whole IE would give
    // Bravo, Alfa, Charlie, so the expected order can come only from the last digit.
    const QStringList byLastDigit{QStringLiteral("Charlie"), QStringLiteral("Bravo"), QStringLiteral("Alfa")};
    EXPECT_EQ(column(1), byLastDigit);

    clickHeading(1);
    EXPECT_EQ(column(1),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}));
    // A different heading is clicked on purpose: it too must restore the first order, not sort by
    // its own column.
    clickHeading(0);
    EXPECT_EQ(column(1), byLastDigit) << "the second click fills the list anew";
}

TEST_F(TaxpayerList, WidthLeavesRoomForTheScrollBarFromEightRows)
{
    const QStringList ies{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    for (const QString& ie : ies) {
        addTaxpayer(ie, ie);
    }
    // The columns are 1500, 4800 and 1700 twips wide, or wider where a heading or a cell needs it.
    const auto colunas = [this] {
        // `list` is read through `this` at each call, so after the second open the sum is that of
        // the new dialog.
        int largura = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(list->columnWidth(i), platform::twipsToPixels(std::array{1500, 4800, 1700}[i]));
            EXPECT_GE(list->columnWidth(i), list->header()->sectionSizeHint(i));
            largura += list->columnWidth(i);
        }
        return largura;
    };
    open();
    EXPECT_EQ(list->width(), colunas() + platform::twipsToPixels(90));
    EXPECT_TRUE(list->isColumnHidden(3)) << "the CNAE column is not shown";

    // The eighth row raises the margin beside the columns from 90 to 300 twips.
    addTaxpayer(QStringLiteral("8"), QStringLiteral("8"));
    open();
    EXPECT_EQ(list->width(), colunas() + platform::twipsToPixels(300));
}

} // namespace Vendrasc::test
