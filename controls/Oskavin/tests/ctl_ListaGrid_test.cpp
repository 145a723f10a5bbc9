/*
 * Exercises the list grid through its public interface and checks the outcome on the Qt table
 * inside it, found by object name. Most tests share a fixture with two columns and one filled data
 * row; those on format strings, tabs, loading and real input build their own grid. Grid rows count
 * the heading as 0, while indexes of the table's model start at the first data row, so the two
 * differ by one throughout.
 */
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "platform/Error.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using Oskavin::ctl_ListaGrid;

namespace {

QTableView* view(ctl_ListaGrid& grid)
{
    return grid.findChild<QTableView*>(QStringLiteral("MSFG"));
}

QStringList column(ctl_ListaGrid& grid, int col)
{
    QStringList texts;
    // The model counts data rows only, so its row count is also the number of the last grid row.
    for (int row = 1; row < view(grid)->model()->rowCount() + 1; ++row) {
        texts << grid.TextMatrix(row, col);
    }
    return texts;
}

// A grid laid out as the sender list lays out its own: two columns, headings, a filled first row.
class ListaGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setCols(2);
        grid.setHeader(0, QStringLiteral("IE do Remetente "));
        grid.setHeader(1, QStringLiteral("Valor "));
        // This is the only data row, so the sort after each write cannot move it.
        grid.setTextMatrix(1, 0, QStringLiteral("300"));
        grid.setTextMatrix(1, 1, QStringLiteral("3,00"));
    }

    ctl_ListaGrid grid;
};

TEST_F(ListaGridTest, AddsAndRemovesRowsOfTabSeparatedCells)
{
    // Inserting at 1 pushes 300 down to row 2, and the second item goes to the end. AddItem does
    // not sort, so the order stays 100, 300, 200.
    grid.AddItem(QStringLiteral("100\t1,00"), 1);
    grid.AddItem(QStringLiteral("200\t2,00"));
    EXPECT_EQ(column(grid, 0),
              (QStringList{QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("200")}));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("2,00"));
    grid.RemoveItem(2);
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_THROW(grid.RemoveItem(0), platform::Error) << "the heading row stays";
    // Three grid rows are left, 0 to 2, so 5 lies outside.
    EXPECT_THROW(grid.RemoveItem(5), platform::Error);
    EXPECT_EQ(grid.Rows(), 2) << "the host's count does not follow the grid's rows";
}

TEST_F(ListaGridTest, CellChangesResortTheRowsWithTheKeptSetting)
{
    grid.AddItem(QStringLiteral("100\t1,00"));
    grid.AddItem(QStringLiteral("200\t2,00"));
    std::int16_t first = 1;
    // Makes Row and RowSel equal, so the sort covers all data rows, and spans both columns with
    // column 0 first.
    grid.SelecionaLinha(first);
    // Row 1 held 300 and 3,00. As 250 it sorts behind 100 and 200, and its 3,00 goes with it to
    // row 3.
    grid.setTextMatrix(1, 0, QStringLiteral("250"));
    EXPECT_EQ(column(grid, 0),
              (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("250")}));
    EXPECT_EQ(column(grid, 1),
              (QStringList{QStringLiteral("1,00"), QStringLiteral("2,00"), QStringLiteral("3,00")}))
        << "whole rows move";
    grid.setSort(0);
    grid.setTextMatrix(1, 0, QStringLiteral("900"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("900")) << "with sort 0 the rows stay in place";
    // Column 1 alone must decide now. Column 0 holds 900, 200 and 250, and sorting on it in
    // descending order would give 1,00, 3,00, 2,00 instead.
    grid.setCol(1);
    grid.setSort(4);
    EXPECT_EQ(column(grid, 1),
              (QStringList{QStringLiteral("3,00"), QStringLiteral("2,00"), QStringLiteral("1,00")}))
        << "numeric, descending, on the columns from Col to ColSel";
}

TEST_F(ListaGridTest, SelecionaLinhaSelectsTheWholeRowAndTakesZeroAsOne)
{
    grid.AddItem(QStringLiteral("400\t4,00"));
    QSignalSpy moves(&grid, &ctl_ListaGrid::RowColChange);
    std::int16_t row = 0;
    grid.SelecionaLinha(row);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), 1);
    row = 2;
    grid.SelecionaLinha(row);
    EXPECT_EQ(grid.Row(), 2);
    // Only a lower bound, since the number of changes raised while row and column are set one
    // after the other is not the point here.
    EXPECT_GE(moves.count(), 1);
    const QModelIndexList selected = view(grid)->selectionModel()->selectedIndexes();
    // One index for each of the two columns, both in model row 1, which is grid row 2.
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected.at(0).row(), 1);
    EXPECT_EQ(selected.at(1).row(), 1);
}

TEST_F(ListaGridTest, ClearLeavesTheHeadingRowAndOneEmptyRow)
{
    grid.AddItem(QStringLiteral("100\t1,00"));
    grid.AddItem(QStringLiteral("200\t2,00"));
    // Writes the headings first; otherwise their absence after Clear would prove nothing.
    grid.Refresh();
    grid.Clear();
    EXPECT_EQ(view(grid)->model()->rowCount(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), QString()) << "headings gone until the next Refresh";
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    // Clear empties the cells but not the stored headings, so they can be written again.
    grid.Refresh();
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("IE do Remetente "));
}

TEST_F(ListaGridTest, HeaderIndexesRunFrom0To20)
{
    EXPECT_NO_THROW(grid.setHeader(20, QStringLiteral("x")));
    // The nearest values outside the range on either side.
    for (int index : {-1, 21}) {
        try {
            grid.setHeader(index, QStringLiteral("x"));
            // Reached only when no error was raised.
            ADD_FAILURE() << index;
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), 9);
        }
        EXPECT_THROW((void)grid.Header(index), platform::Error);
    }
}

TEST_F(ListaGridTest, RefreshGivesRoomForAScrollBarOnlyWhenRowsExceedLines)
{
    grid.resize(300, 120);
    // Showing the widget delivers the pending resize, so the inner grid is 300 pixels wide before
    // Refresh measures it.
    grid.show();
    grid.setLines(5);
    grid.setRows(6);
    grid.Refresh();
    EXPECT_EQ(view(grid)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(view(grid)->width(), 300);
    grid.setRows(5);
    grid.Refresh();
    EXPECT_EQ(view(grid)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The width measured by the first Refresh is reused, so 250 twips are taken off once, from the
    // full 300 pixels.
    EXPECT_EQ(view(grid)->width(), platform::twipsToPixels(platform::pixelsToTwips(300) - 250));
}

TEST_F(ListaGridTest, RefreshWithFewRowsKeepsTwoGridRowsAndSelectsRowOne)
{
    // A count below 2 makes Refresh set the grid to two rows, which the model reports as one.
    grid.setRows(1);
    grid.Refresh();
    EXPECT_EQ(view(grid)->model()->rowCount(), 1);
    grid.AddItem(QStringLiteral("100\t1,00"));
    grid.setRow(2);
    // The grid itself has three rows by now; the host's count of 2 is what makes Refresh go back
    // to row 1.
    grid.setRows(2);
    grid.Refresh();
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.ColSel(), 1);
}

TEST_F(ListaGridTest, FixedRowsIsOnlyKept)
{
    grid.setFixedRows(false);
    EXPECT_FALSE(grid.FixedRows());
    // isVisibleTo answers for the header without the grid having to be on screen.
    EXPECT_TRUE(view(grid)->horizontalHeader()->isVisibleTo(&grid));
}

TEST_F(ListaGridTest, CellsByIndexSizesAndAlignmentsInTwips)
{
    // With two columns, index 3 is row 3 / 2 = 1 and column 3 % 2 = 1.
    grid.setTextArray(3, QStringLiteral("3,00!"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("3,00!"));
    grid.setColWidth(0, 1460);
    EXPECT_EQ(grid.ColWidth(0), 1460);
    EXPECT_EQ(view(grid)->columnWidth(0), platform::twipsToPixels(1460));
    // In the flex codes 6 is right and top, as 6 / 3 = 2 picks right and 6 % 3 = 0 picks top.
    grid.setColAlignment(1, 6);
    EXPECT_EQ(grid.ColAlignment(1), 6);
    EXPECT_EQ(view(grid)->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignTop);
    grid.setRowHeight(1, 300);
    // The expected height makes the same trip through whole pixels, as 300 twips need not come
    // back unchanged.
    EXPECT_EQ(grid.RowHeight(1), platform::pixelsToTwips(platform::twipsToPixels(300)));
    grid.setCellForeColor(Qt::red);
    EXPECT_EQ(grid.CellForeColor(), QColor(Qt::red));
}

TEST(ListaGridFormat, FormatStringGivesColumnsHeadingsAndAlignments)
{
    ctl_ListaGrid grid;
    // Two bars make three columns. The marks set the alignments and are stripped from the
    // headings; each one centres vertically, hence 1, 7 and 4.
    grid.setFormatString(QStringLiteral("<Município|>Valor|^Código"));
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Município"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Valor"));
    EXPECT_EQ(grid.ColAlignment(0), 1);
    EXPECT_EQ(grid.ColAlignment(1), 7);
    EXPECT_EQ(grid.ColAlignment(2), 4);
    EXPECT_EQ(grid.FormatString(), QStringLiteral("<Município|>Valor|^Código"));
}

TEST(ListaGridShown, AtualizarIsRaisedWhenTheGridIsShownNotOnEveryPaint)
{
    QTabWidget tabs;
    auto* grid = new ctl_ListaGrid;
    // The first page is the current one, so showing the tabs leaves the grid hidden and the count
    // at 0.
    tabs.addTab(new QWidget, QStringLiteral("0"));
    tabs.addTab(grid, QStringLiteral("1"));
    QSignalSpy shown(grid, &ctl_ListaGrid::Atualizar);
    tabs.show();
    EXPECT_EQ(shown.count(), 0);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(shown.count(), 1);
    grid->repaint();
    EXPECT_EQ(shown.count(), 1);
    // Leaving the page and returning shows the grid a second time.
    tabs.setCurrentIndex(0);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(shown.count(), 2);
}

TEST(ListaGridLoading, StoredPropertiesTakeTheirDefaults)
{
    ctl_ListaGrid grid;
    // Only two keys are given; the values checked further down for the others come from the
    // defaults.
    grid.readProperties({{QStringLiteral("Cols"), 4}, {QStringLiteral("Lines"), 5}});
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.Lines(), 5);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.ColWidth(0), 1000);
    EXPECT_EQ(grid.Sort(), 7);
    EXPECT_TRUE(grid.FixedRows());
}

TEST(ListaGridUser, ClickingARowSelectsItWholeAndFocusColoursTheSelection)
{
    platform::test::ControlWindow window;
    auto* grid = window.add(new ctl_ListaGrid);
    grid->setCols(2);
    // A new grid already has an empty row 1, so these items become rows 2 and 3.
    grid->AddItem(QStringLiteral("a\t1"));
    grid->AddItem(QStringLiteral("b\t2"));
    window.show();
    QSignalSpy moves(grid, &ctl_ListaGrid::RowColChange);
    QSignalSpy clicks(grid, &ctl_ListaGrid::Click);
    QTableView* table = view(*grid);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(2, 1)).center());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowSel(), 3);
    EXPECT_EQ(grid->ColSel(), 1);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    window.focus(grid);
    EXPECT_EQ(grid->BackColorSel(), QColor(0, 0, 0x80));
    window.leave();
    EXPECT_EQ(grid->BackColorSel(), QColor(0, 0x80, 0));
    std::vector<int> codes;
    QObject::connect(grid, &ctl_ListaGrid::KeyDown,
                     [&](std::int16_t* code, std::int16_t*) { codes.push_back(*code); });
    // The grid lost the focus above and needs it back for the keys.
    window.focus(grid);
    QTest::keyClick(table, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(table, Qt::Key_Up);
    // The codes are Windows virtual key codes, not Qt's: 107 for the keypad plus and 38 for the up
    // arrow.
    EXPECT_EQ(codes, (std::vector<int>{107, 38}));
    EXPECT_EQ(grid->Row(), 2) << "the arrow moves the current row";
    std::vector<int> characters;
    QObject::connect(grid, &ctl_ListaGrid::KeyPress, [&](std::int16_t* key) { characters.push_back(*key); });
    // Qt's item views normally jump to an item starting with the typed letter. Row 3 starts with
    // "b", so staying on row 2 shows that this search is off.
    QTest::keyClicks(table, QStringLiteral("b"));
    EXPECT_EQ(characters, std::vector<int>{u'b'});
    EXPECT_EQ(grid->Row(), 2) << "no search by the typed letter";
}

} // namespace
