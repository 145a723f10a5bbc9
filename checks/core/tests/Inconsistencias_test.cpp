/*
 * Exercises the store of findings kept in the shared context, and the splitting of an item's text
 * into its parts. The context is reset on both sides of each test, because the store and its key
 * counter live in that one object and would carry over. The checks keep two numbers apart: an
 * item's position, which starts at 1 and moves when an earlier item is removed, and its key, which
 * starts at 0 and goes on growing.
 */
#include "checks/core/Contexto.h"
#include "checks/core/Inconsistencias.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;

class ItemStore : public ::testing::Test {
protected:
    void SetUp() override { Contexto::resetForTests(); }
    void TearDown() override { Contexto::resetForTests(); }
};

TEST_F(ItemStore, ItemsSplitOnEverySeparatorExactly)
{
    struct Case {
        const char16_t* texto;
        QStringList partes;
    };
    const Case cases[] = {
        {u"Contribuinte # Contribuinte ", {QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte ")}},
        {u"ZFM/ALC # ZFM/ALC #  1",
         {QStringLiteral("ZFM/ALC"), QStringLiteral("ZFM/ALC"), QStringLiteral(" 1")}},
        {u"ZFM/ALC # B:6.10901 # 6.109 # AC",
         {QStringLiteral("ZFM/ALC"), QStringLiteral("B:6.10901"), QStringLiteral("6.109"),
          QStringLiteral("AC")}},
        // Only blank, number sign, blank separates: "#" alone and "# " stay in the part.
        {u"Apuração # F:Subitem 002.99 # a#b # c",
         {QStringLiteral("Apuração"), QStringLiteral("F:Subitem 002.99"), QStringLiteral("a#b"),
          QStringLiteral("c")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(divideItem(QString::fromUtf16(c.texto)), c.partes)
            << QString::fromUtf16(c.texto).toStdString();
    }
}

TEST_F(ItemStore, KeysContinueAcrossRunsAndTheGroupHeaderComesFirst)
{
    Inconsistencias& itens = contexto().itens;
    {
        GrupoInconsistencias grupo(QStringLiteral("Contribuinte"));
        EXPECT_TRUE(grupo.vazio());
        grupo.adiciona(QStringLiteral("H:CNPJ"), QStringLiteral("CNPJ"));
    }
    // One added item gives two entries, since the group puts its header first: its name, then the
    // name again with a trailing blank.
    ASSERT_EQ(itens.Count(), 2);
    EXPECT_EQ(itens.Item(1), (QStringList{QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte ")}));
    EXPECT_EQ(itens.Item(2), (QStringList{QStringLiteral("Contribuinte"), QStringLiteral("H:CNPJ"),
                                          QStringLiteral("CNPJ")}));
    EXPECT_EQ(itens.entrada(1).chave, 0);
    EXPECT_EQ(itens.entrada(2).chave, 1);

    // The next run empties the store as the callers do, by position 1; the numbers go on.
    for (qsizetype n = itens.Count(); n > 0; --n) {
        itens.Remove(1);
    }
    EXPECT_EQ(itens.Count(), 0);
    GrupoInconsistencias(QStringLiteral("ZFM/ALC"), QStringLiteral("ZFM/ALC # ZFM/ALC #  1"))
        .adicionaTexto(QStringLiteral("ZFM/ALC # B:6.10901 # 6.109 # AC"));
    ASSERT_EQ(itens.Count(), 2);
    // The header text has two blanks before the 1. The separator takes one of them, so the other
    // stays in the part.
    EXPECT_EQ(itens.Item(1).value(2), QStringLiteral(" 1"));
    EXPECT_EQ(itens.entrada(1).chave, 2);
    EXPECT_EQ(itens.entrada(2).chave, 3);
    // Outside the store: an empty item, nothing removed.
    EXPECT_TRUE(itens.Item(0).isEmpty());
    EXPECT_TRUE(itens.Item(3).isEmpty());
    itens.Remove(3);
    EXPECT_EQ(itens.Count(), 2);
}

TEST_F(ItemStore, TheCounterPassesTheOld16BitLimit)
{
    Inconsistencias& itens = contexto().itens;
    for (int i = 0; i < 40000; ++i) {
        // Emptying at 1000 keeps the store small without touching the counter. The last emptying
        // comes at i = 39000, so the loop ends with 1000 items, the last of them with key 39999.
        if (itens.Count() == 1000) {
            itens.esvazia();
        }
        itens.AdicionaInconsistencia({QStringLiteral("TORLU-B")});
    }
    EXPECT_EQ(itens.proximaChave(), 40000);
    EXPECT_EQ(itens.entrada(itens.Count()).chave, 39999);
}

} // namespace
