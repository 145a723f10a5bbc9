/*
 * Exercises montaArvore, which turns the flat list of a run's findings into a tree stored as a
 * list, where each node names its parent by index. The input lines are split by divideItem, so the
 * " # " separator is covered as well. Because parents are positions, one node too many or too few
 * shifts the indexes after it, which is why the first two tests compare whole lists.
 */
#include "checks/core/ArvoreInconsistencias.h"

#include <gtest/gtest.h>

namespace {

using namespace Hulvane;

QList<ItemInconsistencia> itens(std::initializer_list<const char16_t*> textos)
{
    QList<ItemInconsistencia> lista;
    for (const char16_t* texto : textos) {
        lista.append(divideItem(QString::fromUtf16(texto)));
    }
    return lista;
}

// `pai` is the parent's position in the resulting list, or -1 for a tab.
NoArvore no(qsizetype pai, const char16_t* chave, const char16_t* texto, int imagem)
{
    return {pai, QString::fromUtf16(chave), QString::fromUtf16(texto), imagem};
}

// Tabs and groups get Ponto, while items get the image passed in. The header's third part, " 1",
// does not show in the tree, and the tab "Outra" is expected to vanish together with its item.
TEST(InconsistencyTree, TabsGroupsAndItemsInTheOrderOfTheRun)
{
    const auto arvore = montaArvore(itens({
                                        u"Contribuinte # Contribuinte ",
                                        u"Contribuinte # H:CNPJ # CNPJ",
                                        u"ZFM/ALC # ZFM/ALC #  1",
                                        u"ZFM/ALC # B:6.10901 # 6.109 # AC",
                                        u"ZFM/ALC # B:6.10903 # 6.109 # AM",
                                        u"ZFM/ALC # B:6.11001 # 6.110 # AC",
                                        u"Regs. Exportação # Regs. Exportação ",
                                        u"Regs. Exportação # U:Risgistro # Registro",
                                        u"Outra # Outra ",
                                        u"Outra # Z:x # x",
                                    }),
                                    Imagem::Aceito);
    const QList<NoArvore> esperada = {
        no(-1, u"Contribuinte", u"Contribuinte", Imagem::Ponto),
        no(0, u"H:CNPJ", u"CNPJ", Imagem::Aceito),
        no(-1, u"ZFM/ALC", u"ZFM/ALC", Imagem::Ponto),
        // Items of one CFOP in a row share its group node.
        no(2, u"", u"6.109", Imagem::Ponto),
        no(3, u"B:6.10901", u"AC", Imagem::Aceito),
        no(3, u"B:6.10903", u"AM", Imagem::Aceito),
        no(2, u"", u"6.110", Imagem::Ponto),
        no(6, u"B:6.11001", u"AC", Imagem::Aceito),
        no(-1, u"Regs. Exportação", u"Regs. Exportação", Imagem::Ponto),
        // Export registrations always show open.
        no(8, u"U:Risgistro", u"Registro", Imagem::Aberto),
    };
    EXPECT_EQ(arvore, esperada);
}

// The second line repeats key and text and disappears; the third shares only the key and stays.
// The last line returns to "Apuração ICMS" but gets a new group at index 5, because a group is
// shared only with the item directly before it. The text shown for an item is its key without the
// letter and colon.
TEST(InconsistencyTree, AnAssessmentItemIsDroppedOnlyWhenKeyAndTextRepeat)
{
    const auto arvore = montaArvore(itens({
                                        u"Apuração # Apuração ",
                                        u"Apuração # M:Imposto a recolher # Apuração ICMS",
                                        u"Apuração # M:Imposto a recolher # Apuração ICMS",
                                        // An ST finding of the same key: shown, so that it is seen.
                                        u"Apuração # M:Imposto a recolher # Apuração ICMS-ST-11",
                                        u"Apuração # F:Subitem 002.99 # Apuração ICMS",
                                    }),
                                    Imagem::Aberto);
    const QList<NoArvore> esperada = {
        no(-1, u"Apuração", u"Apuração", Imagem::Ponto),
        no(0, u"", u"Apuração ICMS", Imagem::Ponto),
        no(1, u"M:Imposto a recolher", u"Imposto a recolher", Imagem::Aberto),
        no(0, u"", u"Apuração ICMS-ST-11", Imagem::Ponto),
        no(3, u"M:Imposto a recolher", u"Imposto a recolher", Imagem::Aberto),
        no(0, u"", u"Apuração ICMS", Imagem::Ponto),
        no(5, u"F:Subitem 002.99", u"Subitem 002.99", Imagem::Aberto),
    };
    EXPECT_EQ(arvore, esperada);
}

TEST(InconsistencyTree, RepeatedKeysAndLongRunsAreShownWhole)
{
    QList<ItemInconsistencia> lista = itens({u"TORLU-B # TORLU-B ", u"TORLU-B # E:TORLU-B 1.1 # 1.1"});
    // One arg call fills both places of %1, so each key matches its text.
    for (int i = 0; i < 1500; ++i) {
        lista.append(divideItem(QStringLiteral("TORLU-B # E:TORLU-B 2.%1 # 2.%1").arg(i)));
    }
    // A key already in the tree, later in the run.
    lista.append(divideItem(QStringLiteral("TORLU-B # E:TORLU-B 1.1 # 1.1")));
    // An item missing its parts shows what it has.
    lista.append(divideItem(QStringLiteral("TORLU-B")));

    const auto arvore = montaArvore(lista, Imagem::Aberto);
    // The sum counts the tab, the item 1.1, the 1500 generated items, the repeated key and the
    // incomplete item. Item 2.0 sits at index 2, so 2.1499 is at 1501, the repeat at 1502 and the
    // incomplete one at 1503, under the tab at 0.
    ASSERT_EQ(arvore.size(), 1 + 1 + 1500 + 1 + 1);
    EXPECT_EQ(arvore[1].chave, QStringLiteral("E:TORLU-B 1.1"));
    EXPECT_EQ(arvore[1501].texto, QStringLiteral("2.1499"));
    EXPECT_EQ(arvore[1502], arvore[1]);
    EXPECT_EQ(arvore[1503], (NoArvore{0, {}, {}, Imagem::Aberto}));
}

} // namespace
