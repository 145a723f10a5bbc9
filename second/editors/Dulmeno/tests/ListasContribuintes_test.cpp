/*
 * Checks the taxpayer list against two stored rows: its starting order, its fixed width and what
 * heading clicks do to the order.
 */
#include "second/editors/Dulmeno/Global.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QHeaderView>

namespace QvTela::test {

class TaxpayerList : public QvTelaTest {};

TEST_F(TaxpayerList, IsOrderedByTheLastDigitAndAHeadingClickSortsOnce)
{
    // The row ending in 3 goes in first and has the earlier name, so neither insertion order nor
    // name order can pass for the starting order.
    const QString endsIn3 = ieEndingIn(u'3');
    const QString endsIn1 = ieEndingIn(u'1', u'2');
    addTaxpayer(endsIn3, QStringLiteral("ALFA"));
    addTaxpayer(endsIn1, QStringLiteral("BETA"));
    bool sorted = false;
    Dulmeno::ListaContribuintes list(sorted);
    list.CarregaLista();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), endsIn1);
    EXPECT_EQ(list.topLevelItem(1)->text(0), endsIn3);
    // The sum is 9040, and integer division by 15 gives 602.
    EXPECT_EQ(list.width(), (1500 + 4800 + 1700 + 950 + 90) / 15);
    // By company name, then back to the order of the last digit.
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("ALFA"));
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), endsIn1);
}

} // namespace QvTela::test
