#include "editors/Uvaskor/ctl_ApuracaoST.h"

#include "data/database/MantemDB.h"
#include "editors/Quenlo/frmPagamento.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/ApuracaoValores.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QPushButton>

namespace Uvaskor {

using namespace editors::apuracao;
using Fenlow::ICMS;

namespace {

const Colunas colunas{};

} // namespace

ctl_ApuracaoST::ctl_ApuracaoST(QWidget* parent)
    : QWidget(parent)
    , livro_(std::make_unique<ICMS>())
{
    setObjectName(QStringLiteral("ctl_ApuracaoST"));
    desenhaLinhas(this, QStringLiteral("APURAÇÃO DOS SALDOS (ST)"), colunas,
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
    setFixedSize(platform::twipsToPixels(7845), platform::twipsToPixels(1365));
}

ctl_ApuracaoST::~ctl_ApuracaoST() = default;

void ctl_ApuracaoST::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
}

QString ctl_ApuracaoST::Campo63() const
{
    return txt063_->text();
}

QString ctl_ApuracaoST::Campo64() const
{
    return txt064_->text();
}

QString ctl_ApuracaoST::Campo65() const
{
    return txt065_->text();
}

void ctl_ApuracaoST::Mostrar()
{
    txt063_->setText(saldo(campo55_ - campo62_));
    mostra064(comBranco(campoDoLivro(*livro_, &ICMS::Campo064IcmsST11)));
    txt066_->setText(saldo(campo62_ - campo55_));
    habilitaPagamento();
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoST::mostra064(const QString& texto)
{
    // A lone blank is no amount: it shows as zero.
    txt064_->setText(texto == QStringLiteral(" ") ? QStringLiteral("0,00 ") : texto);
    txt065_->setText(saldo(platform::moneyOrZero(txt063_->text()) - platform::moneyOrZero(txt064_->text())));
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoST::abreDeducoes()
{
    abreSubitem(this, nroQor_, QStringLiteral("014"), false, {}, QStringLiteral("Apuração do ICMS-ST - Deduções"));
    const QString anterior = txt064_->text();
    mostra064(comBranco(campoDoLivro(*livro_, &ICMS::Campo064IcmsST11)));
    // Deductions that could not be stored are told, and the panel shows again what it showed before.
    if (!platform::guarded([this] {
            if (Fenlow::ObtemBancoAberto(platform::Settings::read(platform::context::DbAtual))) {
                livro_->AtualizaCampo064IcmsST11(txt064_->text());
            }
        })) {
        mostra064(anterior);
    }
}

void ctl_ApuracaoST::exibePagamento()
{
    if (platform::moneyOrZero(txt065_->text()) == Currency()) {
        platform::msgBox(QStringLiteral("Imposto a Recolher zerado"), platform::Buttons::Ok, platform::Icon::None,
                         QStringLiteral("Atenção!"));
        return;
    }
    const std::int32_t numero = nroQor_;
    Quenlo::frmPagamento::exibe(pagamento_, this,
                                {numero, false, QStringLiteral("Apuração do ICMS-ST - Pagamento")},
                                platform::moneyOrZero(txt065_->text()), [numero] { marcaAlterada(numero); });
}

void ctl_ApuracaoST::habilitaPagamento()
{
    butPagamento_->setEnabled(anoDaReferencia() >= 2012);
}

void ctl_ApuracaoST::showEvent(QShowEvent* event)
{
    habilitaPagamento();
    QWidget::showEvent(event);
}

} // namespace Uvaskor
