/*
 * Supplies four fixed catalogues that group CFOP codes into labelled ranges: exits and entries,
 * each in the 2003 numbering and in the one used up to 2002. A row is a label with a first and a
 * last code, and a few of the older rows carry a fourth value. The first digit of the codes
 * follows the direction and the section: 5, 6, 7 for exits and 1, 2, 3 for entries. The row tables
 * are private to this unit; callers reach them through four accessors, each of which joins three
 * tables in section order with a flag that separates the two numberings.
 */
#include "reports/CatalogosResumoCFOPs.h"

namespace Pelmar {

namespace {

// Sections 0, 1 and 2 of each catalogue: within the state, other states, abroad. Abroad, the entries of
// 2003 list fuels between communication and transport, as the official table orders them.
const LinhaCatalogo saidas2003_0[] = {
    {u"Vendas", u"5.101", u"5.149"},
    {u"Transferências", u"5.151", u"5.199"},
    {u"Devoluções ou Anulações", u"5.201", u"5.249"},
    {u"Vendas Energia Elétrica", u"5.251", u"5.299"},
    {u"Prest Servs Comunicação", u"5.301", u"5.349"},
    {u"Prest Serviços Transporte", u"5.351", u"5.399"},
    {u"Merc Suj Reg Subst Tribut", u"5.401", u"5.449"},
    {u"Sistemas de Integração", u"5.451", u"5.499"},
    {u"Merc Rem Fim Esp Exp/Dev", u"5.501", u"5.549"},
    {u"Bens At Imob/Mat Uso Cons", u"5.551", u"5.559"},
    {u"Créditos/Ressarctos ICMS", u"5.601", u"5.649"},
    {u"Comb Deriv/Não Petr e Lub", u"5.651", u"5.667"},
    {u"Outr Saíd Merc/Prest Serv", u"5.901", u"5.999"},
};
// Not a plain copy of the 5.xxx table with another first digit: there is no row for integration
// systems, so 6.450 to 6.499 fall in no range here.
const LinhaCatalogo saidas2003_1[] = {
    {u"Vendas", u"6.101", u"6.149"},
    {u"Transferências", u"6.151", u"6.199"},
    {u"Devoluções ou Anulações", u"6.201", u"6.249"},
    {u"Vendas Energia Elétrica", u"6.251", u"6.299"},
    {u"Prest Servs Comunicação", u"6.301", u"6.349"},
    {u"Prest Serviços Transporte", u"6.351", u"6.399"},
    {u"Merc Suj Reg Subst Tribut", u"6.401", u"6.449"},
    {u"Merc Rem Fim Esp Exp/Dev", u"6.501", u"6.549"},
    {u"Bens At Imob/Mat Uso Cons", u"6.551", u"6.559"},
    {u"Créditos/Ressarctos ICMS", u"6.601", u"6.649"},
    {u"Comb Deriv/Não Petr e Lub", u"6.651", u"6.667"},
    {u"Outr Saíd Merc/Prest Serv", u"6.901", u"6.999"},
};
// Abroad has nine rows against thirteen within the state: transfers, tax substitution, integration
// systems and credits are absent, and the 7.501 row has its own label.
const LinhaCatalogo saidas2003_2[] = {
    {u"Vendas", u"7.101", u"7.149"},
    {u"Devoluções ou Anulações", u"7.201", u"7.249"},
    {u"Vendas Energia Elétrica", u"7.251", u"7.299"},
    {u"Prest Servs Comunicação", u"7.301", u"7.349"},
    {u"Prest Serviços Transporte", u"7.351", u"7.399"},
    {u"Exp Merc Rec Fim Esp Exp", u"7.501", u"7.549"},
    {u"Bens At Imob/Mat Uso Cons", u"7.551", u"7.559"},
    {u"Comb Deriv/Não Petr e Lub", u"7.651", u"7.667"},
    {u"Outr Saíd Merc/Prest Serv", u"7.901", u"7.999"},
};
// Mirrors the rows of the exits within the state, but the fuel range stops at 1.664 where the
// exits go on to 5.667.
const LinhaCatalogo entradas2003_0[] = {
    {u"Compras", u"1.101", u"1.149"},
    {u"Transferências", u"1.151", u"1.199"},
    {u"Devoluções ou Anulações", u"1.201", u"1.249"},
    {u"Compras Energia Elétrica", u"1.251", u"1.299"},
    {u"Aquis Servs Comunicação", u"1.301", u"1.349"},
    {u"Aquis Serviços Transporte", u"1.351", u"1.399"},
    {u"Merc Suj Reg Subst Tribut", u"1.401", u"1.449"},
    {u"Sistemas de Integração", u"1.451", u"1.499"},
    {u"Merc Rem Fim Esp Exp/Dev", u"1.501", u"1.549"},
    {u"Bens At Imob/Mat Uso Cons", u"1.551", u"1.559"},
    {u"Créditos/Ressarctos ICMS", u"1.601", u"1.649"},
    {u"Comb Deriv/Não Petr e Lub", u"1.651", u"1.664"},
    {u"Outr Entr Merc/Aquis Serv", u"1.901", u"1.999"},
};
// As among the exits, the table for other states leaves out integration systems, here 2.451 to
// 2.499.
const LinhaCatalogo entradas2003_1[] = {
    {u"Compras", u"2.101", u"2.149"},
    {u"Transferências", u"2.151", u"2.199"},
    {u"Devoluções ou Anulações", u"2.201", u"2.249"},
    {u"Compras Energia Elétrica", u"2.251", u"2.299"},
    {u"Aquis Servs Comunicação", u"2.301", u"2.349"},
    {u"Aquis Serviços Transporte", u"2.351", u"2.399"},
    {u"Merc Suj Reg Subst Tribut", u"2.401", u"2.449"},
    {u"Merc Rem Fim Esp Exp/Dev", u"2.501", u"2.549"},
    {u"Bens At Imob/Mat Uso Cons", u"2.551", u"2.559"},
    {u"Créditos/Ressarctos ICMS", u"2.601", u"2.649"},
    {u"Comb Deriv/Não Petr e Lub", u"2.651", u"2.664"},
    {u"Outr Entr Merc/Aquis Serv", u"2.901", u"2.999"},
};
// Because 3.651 stands before 3.351, the first codes do not ascend, so a lookup that relied on
// sorted rows would fail here. The fuel range is also shorter, ending at 3.653.
const LinhaCatalogo entradas2003_2[] = {
    {u"Compras", u"3.101", u"3.149"},
    {u"Devoluções ou Anulações", u"3.201", u"3.249"},
    {u"Compras Energia Elétrica", u"3.251", u"3.299"},
    {u"Aquis Servs Comunicação", u"3.301", u"3.349"},
    {u"Comb Deriv/Não Petr e Lub", u"3.651", u"3.653"},
    {u"Aquis Serviços Transporte", u"3.351", u"3.399"},
    {u"Merc Rem Fim Esp Exp/Dev", u"3.501", u"3.549"},
    {u"Bens At Imob/Mat Uso Cons", u"3.551", u"3.559"},
    {u"Outr Entr Merc/Aquis Serv", u"3.901", u"3.999"},
};
// These labels repeat the code range, padded with blanks to 26 characters so that the ranges end
// in the same column; a changed bound has to be changed in the label too. Where the label ends in
// a longer code, the row holds both forms: 5.96/5.99.9 has 5.99 as its third value and 5.99.9 as
// its fourth. Codes 5.95 and 5.99.1 have rows of their own, placed last.
const LinhaCatalogo saidasAte2002_0[] = {
    {u" Vendas          5.11/5.17", u"5.11", u"5.17"},
    {u" Transf.         5.21/5.26", u"5.21", u"5.26"},
    {u" Devol.          5.31/5.34", u"5.31", u"5.34"},
    {u" Venda En.El.    5.41/5.46", u"5.41", u"5.46"},
    {u" Prest.Serv.Com. 5.51/5.53", u"5.51", u"5.53"},
    {u" Prest.Serv.Tran.5.61/5.63", u"5.61", u"5.63"},
    {u" Subst.Tribut.   5.71/5.79", u"5.71", u"5.79"},
    {u" Sist.Integração      5.81", u"5.81", u"5.81"},
    {u" Rem. p/ Export. 5.86/5.89", u"5.86", u"5.89"},
    {u" Outras          5.91/5.94", u"5.91", u"5.94"},
    {u" Outras        5.96/5.99.9", u"5.96", u"5.99", u"5.99.9"},
    {u" Outras               5.95", u"5.95", u"5.95"},
    {u" Outras             5.99.1", u"5.99.1", u"5.99.1"},
};
// Sales run to 6.19 and returns to 6.35, further than 5.17 and 5.34 within the state.
const LinhaCatalogo saidasAte2002_1[] = {
    {u" Vendas          6.11/6.19", u"6.11", u"6.19"},
    {u" Transf.         6.21/6.26", u"6.21", u"6.26"},
    {u" Devol.          6.31/6.35", u"6.31", u"6.35"},
    {u" Venda En.El.    6.41/6.46", u"6.41", u"6.46"},
    {u" Prest.Serv.Com. 6.51/6.53", u"6.51", u"6.53"},
    {u" Prest.Serv.Tran.6.61/6.63", u"6.61", u"6.63"},
    {u" Subst.Tribut.   6.71/6.79", u"6.71", u"6.79"},
    {u" Rem. p/ Export. 6.86/6.89", u"6.86", u"6.89"},
    {u" Outras          6.91/6.94", u"6.91", u"6.94"},
    {u" Outras        6.96/6.99.9", u"6.96", u"6.99", u"6.99.9"},
    {u" Outras               6.95", u"6.95", u"6.95"},
    {u" Outras             6.99.1", u"6.99.1", u"6.99.1"},
};
// A single code is given as both first and last, as in 7.41. The 7.99/7.99.9 row does the same
// with 7.99 and adds 7.99.9 as its fourth value.
const LinhaCatalogo saidasAte2002_2[] = {
    {u" Vendas          7.11/7.17", u"7.11", u"7.17"},
    {u" Devol.          7.31/7.34", u"7.31", u"7.34"},
    {u" Venda En.El.         7.41", u"7.41", u"7.41"},
    {u" Prest.Serv.Com.      7.51", u"7.51", u"7.51"},
    {u" Prest.Serv.Tran.     7.61", u"7.61", u"7.61"},
    {u" Outras        7.99/7.99.9", u"7.99", u"7.99", u"7.99.9"},
    {u" Outras             7.99.1", u"7.99.1", u"7.99.1"},
};
// Here the separate code among the others is 1.91, which comes before the 1.92/1.99.9 row, so the
// rows ascend up to that point.
const LinhaCatalogo entradasAte2002_0[] = {
    {u" Compras         1.11/1.14", u"1.11", u"1.14"},
    {u" Transf.         1.21/1.24", u"1.21", u"1.24"},
    {u" Devol.          1.31/1.34", u"1.31", u"1.34"},
    {u" Comp.En.El.     1.41/1.46", u"1.41", u"1.46"},
    {u" Aq.Serv.Com.    1.51/1.55", u"1.51", u"1.55"},
    {u" Aq.Serv.Transp. 1.61/1.65", u"1.61", u"1.65"},
    {u" Subst.Tribut.   1.71/1.79", u"1.71", u"1.79"},
    {u" Sist.Integração 1.81/1.82", u"1.81", u"1.82"},
    {u" Import. para Export. 1.86", u"1.86", u"1.86"},
    {u" Outras               1.91", u"1.91", u"1.91"},
    {u" Outras        1.92/1.99.9", u"1.92", u"1.99", u"1.99.9"},
    {u" Outras             1.99.1", u"1.99.1", u"1.99.1"},
};
// Returns reach 2.35, one code more than 1.34 within the state, and there is no integration row.
const LinhaCatalogo entradasAte2002_1[] = {
    {u" Compras         2.11/2.14", u"2.11", u"2.14"},
    {u" Transf.         2.21/2.24", u"2.21", u"2.24"},
    {u" Devol.          2.31/2.35", u"2.31", u"2.35"},
    {u" Comp.En.El.     2.41/2.46", u"2.41", u"2.46"},
    {u" Aq.Serv.Com.    2.51/2.55", u"2.51", u"2.55"},
    {u" Aq.Serv.Transp. 2.61/2.65", u"2.61", u"2.65"},
    {u" Subst.Tribut.   2.71/2.79", u"2.71", u"2.79"},
    {u" Import. para Export. 2.86", u"2.86", u"2.86"},
    {u" Outras               2.91", u"2.91", u"2.91"},
    {u" Outras        2.92/2.99.9", u"2.92", u"2.99", u"2.99.9"},
    {u" Outras             2.99.1", u"2.99.1", u"2.99.1"},
};
// The numbering abroad is shifted: 3.31 is electricity, while 1.31 and 2.31 open the returns. A
// range therefore cannot be derived from another section by swapping the first digit. Codes 3.92,
// 3.93, 3.95 and 3.96 fall in no row.
const LinhaCatalogo entradasAte2002_2[] = {
    {u" Compras         3.11/3.13", u"3.11", u"3.13"},
    {u" Devol.          3.21/3.24", u"3.21", u"3.24"},
    {u" Comp.En.El.          3.31", u"3.31", u"3.31"},
    {u" Aq.Serv.Com.         3.41", u"3.41", u"3.41"},
    {u" Aq.Serv.Transp. 3.51/3.54", u"3.51", u"3.54"},
    {u" Outras               3.91", u"3.91", u"3.91"},
    {u" Outras               3.94", u"3.94", u"3.94"},
    {u" Outras        3.97/3.99.9", u"3.97", u"3.99", u"3.99.9"},
    {u" Outras             3.99.1", u"3.99.1", u"3.99.1"},
};

} // namespace

// Builds the catalogue on the first call and hands out the same constant object afterwards, so the
// reference stays valid until static objects are destroyed at exit.
const CatalogoCFOPs& CatalogoSaidas2003()
{
    // The position in the inner list is the section number, so the order must stay state, other
    // states, abroad.
    static const CatalogoCFOPs catalogo{{saidas2003_0, saidas2003_1, saidas2003_2}, false};
    return catalogo;
}

const CatalogoCFOPs& CatalogoEntradas2003()
{
    static const CatalogoCFOPs catalogo{{entradas2003_0, entradas2003_1, entradas2003_2}, false};
    return catalogo;
}

const CatalogoCFOPs& CatalogoSaidasAte2002()
{
    // The flag is true for both older catalogues, whose codes have two digits after the first
    // point, and false for both with three.
    static const CatalogoCFOPs catalogo{{saidasAte2002_0, saidasAte2002_1, saidasAte2002_2}, true};
    return catalogo;
}

const CatalogoCFOPs& CatalogoEntradasAte2002()
{
    static const CatalogoCFOPs catalogo{{entradasAte2002_0, entradasAte2002_1, entradasAte2002_2}, true};
    return catalogo;
}

} // namespace Pelmar
