/*
 * Fills the credit rows of one declaration from one of two sources: own operations sum the
 * database's CFOP lines and occurrence groups, while tax substitution reads fields of the ICMS
 * ledger. The subtotal and the total are then added up from the texts on screen, so the rows above
 * must be shown before 060, and 060 and 061 before 062. Typing in 061 goes through mudou061, which
 * refreshes 062 and stores the amount, and closing a group's window refreshes that group's row and
 * the sums below it. Recalcular goes out once the new texts are in place.
 */
#include "editors/blocos/BlocoCredito.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/ICMS.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoValores.h"
#include "platform/Amounts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QLabel>

namespace editors::blocos {

using namespace editors::apuracao;
using Fenlow::ICMS;

namespace {

// The order matters: group i belongs to row i + 1, so 007 feeds row 1 (057) and 008 feeds row 2
// (058). The buttons, campo and grupoFechou all rely on it.
constexpr std::array<Grupo, 2> gruposCredito{{{u"007", u"Outros créditos"}, {u"008", u"Estorno de débitos"}}};
// Both the place of 060 in txt_ and the number of rows before it that are read from data.
constexpr std::size_t Subtotal060 = 3;
const QString Coluna061 = QStringLiteral("SaldoCredAntDig");

} // namespace

const Variante creditoProprio{u"ctl_Credito", proprias, Colunas{}, 7905, 1875, {}};
// The ledger readers stand in row order, since campo picks them by row number; 060 has none
// because it is summed from the labels.
const Variante creditoST{u"ctl_CreditoST",
                         substituicao,
                         colunasST(),
                         7845,
                         1905,
                         {&ICMS::Campo056IcmsST11, &ICMS::Campo057IcmsST11, &ICMS::Campo058IcmsST11}};

BlocoCredito::BlocoCredito(const Variante& variante, QWidget* parent)
    : Bloco(variante, parent)
{
    const Colunas& colunas = variante.colunas;
    desenhaLinhas(this, QStringLiteral("CRÉDITO DO IMPOSTO"), colunas,
                  {{u"006", u" Por entradas com crédito do imposto", u"056", false},
                   {u"007", u" Outros créditos", u"057", false},
                   {u"008", u" Estorno de débitos", u"058", false},
                   {u"010", u" SUBTOTAL (056 + 057 + 058)", u"060", true},
                   {u"011", u" Saldo credor do período anterior", u"061", true},
                   {u"012", u" TOTAL (060 + 061)", u"062", true}});
    // 061 is the fifth row drawn, hence row 4, although it has no place in txt_.
    txt061_ =
        platform::place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txt061"), valorDa(colunas, 4));
    txt061_->setMaxLenOKT(15);
    const char* nomes[] = {"txt056", "txt057", "txt058", "txt060"};
    for (std::size_t linha = 0; linha < txt_.size(); ++linha) {
        txt_[linha] = valor(this, nomes[linha], colunas, static_cast<int>(linha));
    }
    txt062_ = valor(this, "txt062", colunas, 5);
    txt062_->setText(QStringLiteral("0,00"));
    botoes_ = botoesDosGrupos(gruposCredito, {botaoDa(colunas, 1), botaoDa(colunas, 2)});
    // The amount on entering the box is the baseline for mudou061: a change of text that leaves
    // the amount the same stores nothing.
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { ultimo061_ = platform::moneyOrZero(txt061_->Text()); });
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::Change, this, [this] { mudou061(); });
}

BlocoCredito::~BlocoCredito() = default;

QString BlocoCredito::Campos62() const
{
    return lado().proprias ? txt062_->text() : moeda(platform::moneyOrZero(txt062_->text()));
}

QString BlocoCredito::campo(std::size_t linha) const
{
    // Valid for rows 0 to 2 only; 060 has its own method.
    if (!lado().proprias) {
        return campoDoLivro(livro(), variante().doLivro[linha]);
    }
    // CFOP codes of entries begin with 1, 2 or 3.
    if (linha == 0) {
        return somaImposto(banco(), NroQOR(), {"1", "2", "3"});
    }
    return somaGrupo(banco(), NroQOR(), gruposCredito[linha - 1].codigo.toString(), true);
}

QString BlocoCredito::campo060() const
{
    return moeda(platform::moneyOrZero(txt_[0]->text()) + platform::moneyOrZero(txt_[1]->text()) +
                 platform::moneyOrZero(txt_[2]->text()));
}

QString BlocoCredito::campo062() const
{
    return moeda(platform::moneyOrZero(txt_[Subtotal060]->text()) + platform::moneyOrZero(txt061_->Text()));
}

QString BlocoCredito::le061() const
{
    return lado().proprias ? colunaDaDeclaracao(banco(), NroQOR(), Coluna061)
                           : campoDoLivro(livro(), &ICMS::Campo061IcmsST11);
}

void BlocoCredito::grava061(platform::Currency valor)
{
    if (!lado().proprias) {
        livro().AtualizaCampo061IcmsST11(valor);
        return;
    }
    // Own operations need a declaration and an open database to write to, and a text being loaded
    // by mostra061 must not be written back.
    if (NroQOR() == -1 || carregando_ || !banco()) {
        return;
    }
    gravaNaDeclaracao(banco(), NroQOR(), Coluna061, valor);
}

void BlocoCredito::mostra061()
{
    carregando_ = true;
    txt061_->setText(le061());
    carregando_ = false;
}

// The order follows the sums: with 056 to 058 showing 100,00, 20,00 and 5,00, campo060 gives
// 125,00, and with 30,00 in 061 campo062 then gives 155,00.
void BlocoCredito::Mostrar()
{
    for (std::size_t linha = 0; linha < Subtotal060; ++linha) {
        txt_[linha]->setText(comBranco(campo(linha)));
    }
    txt_[Subtotal060]->setText(comBranco(campo060()));
    mostra061();
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

void BlocoCredito::mudou061()
{
    try {
        const platform::Currency valor = platform::moneyOrZero(txt061_->Text());
        if (valor == ultimo061_) {
            return;
        }
        ultimo061_ = valor;
        // The texts are compared, so an amount just loaded from the store ends here and does not
        // count as typed by the user.
        if (!banco() || le061() == txt061_->Text()) {
            return;
        }
        txt062_->setText(comBranco(campo062()));
        // A credit that could not be stored is told, and the box shows again what the declaration holds.
        if (!platform::guarded([this, valor] { grava061(valor); })) {
            mostra061();
            // The baseline must follow the restored amount; otherwise typing the refused amount
            // again would look like no change and would not be tried.
            ultimo061_ = platform::moneyOrZero(txt061_->Text());
            txt062_->setText(comBranco(campo062()));
            emit Recalcular();
            return;
        }
        emit Recalcular();
        // Reached only when grava061 raised no error, so a refused amount does not mark the
        // declaration.
        marcaAlterada(NroQOR());
    } catch (const platform::Error&) {
        // A reading that fails while the user types ends this keystroke's handling; the text stays.
    }
}

void BlocoCredito::grupoFechou(const Grupo& grupo)
{
    // A code other than 007 is taken as 008. 061 is left alone, as occurrences do not enter into
    // it.
    const std::size_t linha = grupo.codigo == gruposCredito[0].codigo ? 1 : 2;
    txt_[linha]->setText(comBranco(campo(linha)));
    txt_[Subtotal060]->setText(comBranco(campo060()));
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

} // namespace editors::blocos
