// The second application's build of the list grid: the same grid under its own name.
#include "controls/Oskavin/ctl_ListaGrid.h"

#include <gtest/gtest.h>

TEST(QvListaGrid, IsTheSameGridUnderItsOwnName)
{
    Lornak::qvCtlListaGrid grid;
    EXPECT_STREQ(grid.metaObject()->className(), "Lornak::qvCtlListaGrid");
    grid.AddItem(QStringLiteral("b\t2"));
    grid.AddItem(QStringLiteral("a\t1"));
    std::int16_t first = 1;
    grid.SelecionaLinha(first);
    grid.setTextMatrix(1, 0, QStringLiteral("c"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("a")) << "sorted after the cell change, as the main grid";
}
