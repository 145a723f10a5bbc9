#include "editors/Wexmoor/ctl_ApuracaoRPA.h"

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

namespace Wexmoor {

using namespace editors::apuracao;
using Fenlow::ICMS;

namespace {

const Colunas colunas{};

} // namespace

ctl_ApuracaoRPA::ctl_ApuracaoRPA(QWidget* parent)
    : QWidget(parent)
    , livro_(std::make_unique<ICMS>())
{
    setObjectName(QStringLiteral("ctl_ApuracaoRPA"));
    desenhaLinhas(this, QStringLiteral("APURAÇÃO DOS SALDOS (RPA)"), colunas,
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
    connect(butPagamento_, &QPushButton::clicked, this, platform::guard([this] { exibirPagamento(); }));
    setFixedSize(platform::twipsToPixels(7875), platform::twipsToPixels(1365));
}

ctl_ApuracaoRPA::~ctl_ApuracaoRPA() = default;

void ctl_ApuracaoRPA::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
}

QString ctl_ApuracaoRPA::Campo63() const
{
    return moeda(platform::moneyOrZero(txt063_->text()));
}

QString ctl_ApuracaoRPA::Campo64() const
{
    return moeda(platform::moneyOrZero(txt064_->text()));
}

QString ctl_ApuracaoRPA::Campo65() const
{
    return moeda(platform::moneyOrZero(txt065_->text()));
}

void ctl_ApuracaoRPA::Mostrar()
{
    txt063_->setText(saldo(campo55_ - campo62_));
    mostra064(comBranco(campoDoLivro(*livro_, &ICMS::Campo064IcmsRPA)));
    txt065_->setText(saldo(platform::moneyOrZero(txt063_->text()) - platform::moneyOrZero(txt064_->text())));
    txt066_->setText(saldo(campo62_ - campo55_));
    habilitaPagamento();
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoRPA::mostra064(const QString& texto)
{
    const QString anterior = txt064_->text();
    txt064_->setText(texto);
    // Deductions that could not be stored are told, and the panel shows again what it showed before.
    if (!platform::guarded([this, texto] {
            if (Fenlow::ObtemBancoAberto(platform::Settings::read(platform::context::DbAtual))) {
                livro_->AtualizaCampo064IcmsRPA(texto);
            }
        })) {
        txt064_->setText(anterior);
    }
    txt065_->setText(saldo(platform::moneyOrZero(Campo63()) - platform::moneyOrZero(Campo64())));
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoRPA::abreDeducoes()
{
    abreSubitem(this, nroQor_, QStringLiteral("014"), true, {}, QStringLiteral("Apuração do ICMS - Deduções"));
    mostra064(comBranco(campoDoLivro(*livro_, &ICMS::Campo064IcmsRPA)));
}

void ctl_ApuracaoRPA::exibirPagamento()
{
    if (platform::moneyOrZero(txt065_->text()) == Currency()) {
        platform::msgBox(QStringLiteral("Imposto a Recolher zerado"), platform::Buttons::Ok, platform::Icon::None,
                         QStringLiteral("Atenção!"));
        return;
    }
    const std::int32_t numero = nroQor_;
    Quenlo::frmPagamento::exibe(pagamento_, this,
                                {numero, true, QStringLiteral("Apuração do ICMS - Pagamento")},
                                platform::moneyOrZero(txt065_->text()), [numero] { marcaAlterada(numero); });
}

void ctl_ApuracaoRPA::habilitaPagamento()
{
    butPagamento_->setEnabled(anoDaReferencia() >= 2012);
}

void ctl_ApuracaoRPA::showEvent(QShowEvent* event)
{
    habilitaPagamento();
    QWidget::showEvent(event);
}

} // namespace Wexmoor
