/*
 * Fills the debit rows of one declaration, from sums over the database for own operations and from
 * the ICMS ledger for tax substitution. Mostrar refreshes all rows from top to bottom, while
 * grupoFechou refreshes only the row of the closed group and the total. Both end with Recalcular,
 * after which Campos55 gives the new total.
 */
#include "editors/blocos/BlocoDebito.h"

#include "data/objects/ICMS.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoValores.h"
#include "platform/Amounts.h"

#include <QLabel>

namespace editors::blocos {

using namespace editors::apuracao;
using Fenlow::ICMS;

namespace {

Colunas colunasDebitoST()
{
    // Starts from the tax substitution columns and changes only the heights: title at 15 and first
    // row at 285, 270 twips apart.
    Colunas colunas = colunasST();
    colunas.topoTitulo = 15;
    colunas.topoLinhas = 285;
    return colunas;
}

// Group i belongs to row i + 1: 002 feeds row 1 (052) and 003 feeds row 2 (053).
constexpr std::array<Grupo, 2> gruposDebito{{{u"002", u"Outros débitos"}, {u"003", u"Estorno de créditos"}}};
constexpr std::size_t Total055 = 3;

} // namespace

const Variante debitoProprio{u"ctl_Debito", proprias, Colunas{}, 7875, 1365, {}};
// Unlike the credit block, the list includes the total, so 055 comes from the ledger here and is
// not added up from the labels.
const Variante debitoST{u"ctl_DebitoST",
                        substituicao,
                        colunasDebitoST(),
                        7845,
                        1395,
                        {&ICMS::Campo051IcmsST11, &ICMS::Campo052IcmsST11, &ICMS::Campo053IcmsST11,
                         &ICMS::Campo055IcmsST11}};

BlocoDebito::BlocoDebito(const Variante& variante, QWidget* parent)
    : Bloco(variante, parent)
{
    const Colunas& colunas = variante.colunas;
    desenhaLinhas(this, QStringLiteral("DÉBITO DO IMPOSTO"), colunas,
                  {{u"001", u" Por saídas com débito do imposto", u"051", false},
                   {u"002", u" Outros débitos", u"052", false},
                   {u"003", u" Estorno de créditos", u"053", false},
                   {u"005", u" TOTAL (051 + 052 + 053)", u"055", true}});
    const char* nomes[] = {"txt051", "txt052", "txt053", "txt055"};
    for (std::size_t linha = 0; linha < txt_.size(); ++linha) {
        txt_[linha] = valor(this, nomes[linha], colunas, static_cast<int>(linha));
    }
    txt_[Total055]->setText(QStringLiteral("0,00"));
    botoesDosGrupos(gruposDebito, {botaoDa(colunas, 1), botaoDa(colunas, 2)});
}

BlocoDebito::~BlocoDebito() = default;

QString BlocoDebito::campo(std::size_t linha) const
{
    // Covers the total too, so the switch below serves own operations alone.
    if (!lado().proprias) {
        return campoDoLivro(livro(), variante().doLivro[linha]);
    }
    switch (linha) {
    case 0:
        // CFOP codes of exits begin with 5, 6 or 7.
        return somaImposto(banco(), NroQOR(), {"5", "6", "7"});
    case 1:
    case 2:
        return somaGrupo(banco(), NroQOR(), gruposDebito[linha - 1].codigo.toString(), true);
    default:
        // The total of what the rows show, not read again.
        return moeda(platform::moneyOrZero(txt_[0]->text()) + platform::moneyOrZero(txt_[1]->text()) +
                     platform::moneyOrZero(txt_[2]->text()));
    }
}

void BlocoDebito::Mostrar()
{
    // The total has to come last: for own operations it adds the texts the three earlier passes
    // have just set.
    for (std::size_t linha = 0; linha < txt_.size(); ++linha) {
        txt_[linha]->setText(comBranco(campo(linha)));
    }
    emit Recalcular();
}

QString BlocoDebito::Campos55() const
{
    return txt_[Total055]->text();
}

void BlocoDebito::grupoFechou(const Grupo& grupo)
{
    // A code other than 002 is taken as 003.
    const std::size_t linha = grupo.codigo == gruposDebito[0].codigo ? 1 : 2;
    txt_[linha]->setText(comBranco(campo(linha)));
    // Must follow the row's new text, which the total of own operations reads.
    txt_[Total055]->setText(comBranco(campo(Total055)));
    emit Recalcular();
}

} // namespace editors::blocos
