/*
 * Computes the closing balances of an assessment and exchanges the deductions with the ledger. The
 * labels are the working state: Mostrar writes 063 from the page's 055 and 062, mostra064 fills in
 * 064 from the ledger, and 065 is worked out by parsing those two texts back. Mostrar therefore
 * has to run after a change of 055 or 062. Where the two panels differ, as in titles, ledger
 * methods and the moment 064 is stored, the code asks variante_.
 */
#include "editors/saldos/PainelSaldos.h"

#include "editors/Quenlo/frmPagamento.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/ApuracaoValores.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "utility/common/CurrentDatabase.h"

#include <QLabel>
#include <QPushButton>

namespace editors::saldos {

using namespace editors::apuracao;
using Fenlow::ICMS;

// The two constants below fill this by position, so a new field must go into both at the same
// place; swapped bools would still compile.
struct Variante {
    QStringView nome;
    QStringView titulo;
    int larguraTwips;
    // The sub-item window and the payments are those of own operations, or of tax substitution.
    bool proprias;
    QStringView janelaDeducoes;
    QStringView janelaPagamento;
    platform::Value (ICMS::*campo064)() const;
    platform::Value (ICMS::*grava064)(const platform::Value&) const;
    // The deductions are stored each time they are shown, or only when their list closes.
    bool gravaAoMostrar;
    // A lone blank in 064 shows as zero.
    bool brancoMostraZero;
    // Campo63 to Campo65 give the amount as "#,##0.00", or the text as shown.
    bool camposFormatados;
};

const Variante proprias{u"ctl_ApuracaoRPA",
                        u"APURAÇÃO DOS SALDOS (RPA)",
                        7875,
                        true,
                        u"Apuração do ICMS - Deduções",
                        u"Apuração do ICMS - Pagamento",
                        &ICMS::Campo064IcmsRPA,
                        &ICMS::AtualizaCampo064IcmsRPA,
                        true,
                        false,
                        true};

const Variante substituicao{u"ctl_ApuracaoST",
                            u"APURAÇÃO DOS SALDOS (ST)",
                            7845,
                            false,
                            u"Apuração do ICMS-ST - Deduções",
                            u"Apuração do ICMS-ST - Pagamento",
                            &ICMS::Campo064IcmsST11,
                            &ICMS::AtualizaCampo064IcmsST11,
                            false,
                            true,
                            false};

namespace {

const Colunas colunas{};

} // namespace

PainelSaldos::PainelSaldos(const Variante& variante, QWidget* parent)
    : QWidget(parent)
    , variante_(variante)
    , livro_(std::make_unique<ICMS>())
{
    setObjectName(variante_.nome.toString());
    // The order of these rows gives the indices used below: 1 places both the 064 text and the
    // deductions button, 2 the 065 text and the payments button.
    desenhaLinhas(this, variante_.titulo.toString(), colunas,
                  {{u"013", u" Saldo devedor (055 - 062)", u"063", false},
                   {u"014", u" Deduções", u"064", false},
                   {u"015", u" Imposto a recolher (063 - 064)", u"065", false},
                   {u"016", u" Saldo credor a transportar (062 - 055)", u"066", false}});
    txt063_ = valor(this, "txt063", colunas, 0);
    txt064_ = valor(this, "txt064", colunas, 1);
    txt065_ = valor(this, "txt065", colunas, 2);
    txt066_ = valor(this, "txt066", colunas, 3);
    txt063_->setText(QStringLiteral("0"));
    txt064_->setText(QStringLiteral("0"));
    auto* butSubitem = editors::botaoDeFigura(this, "butSubitem", QStyle::SP_FileDialogDetailedView,
                                              botaoDa(colunas, 1));
    butPagamento_ =
        editors::botaoDeFigura(this, "butPagamento", QStyle::SP_DialogSaveButton, botaoDa(colunas, 2));
    connect(butSubitem, &QPushButton::clicked, this, platform::guard([this] { abreDeducoes(); }));
    connect(butPagamento_, &QPushButton::clicked, this, platform::guard([this] { exibePagamento(); }));
    setFixedSize(platform::twipsToPixels(variante_.larguraTwips), platform::twipsToPixels(1365));
}

// Defined here because the header only declares ICMS, and deleting livro_ needs the full type.
PainelSaldos::~PainelSaldos() = default;

void PainelSaldos::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
}

QString PainelSaldos::campo(const QLabel* texto) const
{
    return variante_.camposFormatados ? moeda(platform::moneyOrZero(texto->text())) : texto->text();
}

QString PainelSaldos::Campo63() const
{
    return campo(txt063_);
}

QString PainelSaldos::Campo64() const
{
    return campo(txt064_);
}

QString PainelSaldos::Campo65() const
{
    return campo(txt065_);
}

void PainelSaldos::Mostrar()
{
    // With 055 at 1.000,00 and 062 at 1.200,00 the difference is negative, so 063 shows "0,00 "
    // and 066 shows "200,00 ". 063 must be set before mostra064, which derives 065 from it.
    txt063_->setText(saldo(campo55_ - campo62_));
    mostra064(comBranco(campoDoLivro(*livro_, variante_.campo064)));
    txt065_->setText(saldo(platform::moneyOrZero(txt063_->text()) - platform::moneyOrZero(txt064_->text())));
    txt066_->setText(saldo(campo62_ - campo55_));
    habilitaPagamento();
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void PainelSaldos::mostra064(const QString& texto)
{
    const QString anterior = txt064_->text();
    txt064_->setText(variante_.brancoMostraZero && texto == QStringLiteral(" ") ? QStringLiteral("0,00 ") : texto);
    // A refused write puts the former text back before 065 is computed, so the tax to pay agrees
    // with the deductions still shown.
    if (variante_.gravaAoMostrar && !grava064(texto)) {
        txt064_->setText(anterior);
    }
    // With 063 at 1.000,00, deductions of 150,00 leave "850,00 "; deductions of 1.200,00 leave
    // "0,00 ", and the signal then carries false.
    txt065_->setText(saldo(platform::moneyOrZero(Campo63()) - platform::moneyOrZero(Campo64())));
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

// Deductions that could not be stored are told, and the caller shows again what the panel showed before.
bool PainelSaldos::grava064(const QString& texto)
{
    return platform::guarded([this, texto] {
        // Without an open database nothing is written and no error is raised.
        if (utility::CurrentDatabase::find()) {
            ((*livro_).*variante_.grava064)(texto);
        }
    });
}

void PainelSaldos::abreDeducoes()
{
    abreSubitem(this, nroQor_, QStringLiteral("014"), variante_.proprias, {}, variante_.janelaDeducoes.toString());
    const QString anterior = txt064_->text();
    mostra064(comBranco(campoDoLivro(*livro_, variante_.campo064)));
    // Deductions of tax substitution are stored here, in the form the label shows. Putting the old
    // text back through mostra064 recomputes 065 and writes nothing, as gravaAoMostrar is false.
    if (!variante_.gravaAoMostrar && !grava064(txt064_->text())) {
        mostra064(anterior);
    }
}

void PainelSaldos::exibePagamento()
{
    // saldo shows a negative balance as zero, so this test also covers deductions above the debit
    // balance.
    if (platform::moneyOrZero(txt065_->text()) == Currency()) {
        platform::msgBox(QStringLiteral("Imposto a Recolher zerado"), platform::Buttons::Ok, platform::Icon::None,
                         QStringLiteral("Atenção!"));
        return;
    }
    // The callback holds its own copy of the number, so it marks the declaration the payments were
    // opened for, even if the panel has since been given another.
    const std::int32_t numero = nroQor_;
    Quenlo::frmPagamento::exibe(pagamento_, this, {numero, variante_.proprias, variante_.janelaPagamento.toString()},
                                platform::moneyOrZero(txt065_->text()), [numero] { marcaAlterada(numero); });
}

void PainelSaldos::habilitaPagamento()
{
    // A reference without a month gives year 0 and disables the button as well.
    butPagamento_->setEnabled(anoDaReferencia() >= 2012);
}

void PainelSaldos::showEvent(QShowEvent* event)
{
    habilitaPagamento();
    QWidget::showEvent(event);
}

} // namespace editors::saldos
