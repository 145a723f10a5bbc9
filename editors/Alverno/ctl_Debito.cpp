#include "editors/Alverno/ctl_Debito.h"

#include "data/database/MantemDB.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/ApuracaoValores.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QPushButton>

namespace Alverno {

using namespace editors::apuracao;

namespace {

const Colunas colunas{};

} // namespace

ctl_Debito::ctl_Debito(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_Debito"));
    desenhaLinhas(this, QStringLiteral("DÉBITO DO IMPOSTO"), colunas,
                  {{u"001", u" Por saídas com débito do imposto", u"051", false},
                   {u"002", u" Outros débitos", u"052", false},
                   {u"003", u" Estorno de créditos", u"053", false},
                   {u"005", u" TOTAL (051 + 052 + 053)", u"055", true}});
    txt051_ = valor(this, "txt051", colunas, 0);
    txt052_ = valor(this, "txt052", colunas, 1);
    txt053_ = valor(this, "txt053", colunas, 2);
    txt055_ = valor(this, "txt055", colunas, 3);
    txt055_->setText(QStringLiteral("0,00"));
    auto* butSubitem1 = editors::botaoDeFigura(this, "butSubitem1", QStyle::SP_FileDialogDetailedView,
                                               botaoDa(colunas, 1));
    auto* butSubitem2 = editors::botaoDeFigura(this, "butSubitem2", QStyle::SP_FileDialogDetailedView,
                                               botaoDa(colunas, 2));
    connect(butSubitem1, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(true); }));
    connect(butSubitem2, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(false); }));
    setFixedSize(platform::twipsToPixels(7875), platform::twipsToPixels(1365));
}

ctl_Debito::~ctl_Debito() = default;

void ctl_Debito::setNroQOR(std::int32_t numero)
{
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    nroQor_ = numero;
}

std::shared_ptr<platform::db::Database> ctl_Debito::banco() const
{
    return Fenlow::ObtemBancoAberto(caminho_);
}

QString ctl_Debito::campo055() const
{
    return moeda(platform::moneyOrZero(txt051_->text()) + platform::moneyOrZero(txt052_->text()) +
                 platform::moneyOrZero(txt053_->text()));
}

void ctl_Debito::Mostrar()
{
    txt051_->setText(comBranco(somaImposto(banco(), nroQor_, {"5", "6", "7"})));
    txt052_->setText(comBranco(somaGrupo(banco(), nroQor_, QStringLiteral("002"), true)));
    txt053_->setText(comBranco(somaGrupo(banco(), nroQor_, QStringLiteral("003"), true)));
    txt055_->setText(comBranco(campo055()));
    emit Recalcular();
}

QString ctl_Debito::Campos55() const
{
    return txt055_->text();
}

void ctl_Debito::abreGrupo(bool outrosDebitos)
{
    const QString grupo = outrosDebitos ? QStringLiteral("002") : QStringLiteral("003");
    abreSubitem(this, nroQor_, grupo, true, QStringLiteral("ICMS"),
                outrosDebitos ? QStringLiteral("Apuração do ICMS - Outros débitos")
                              : QStringLiteral("Apuração do ICMS - Estorno de créditos"));
    (outrosDebitos ? txt052_ : txt053_)->setText(comBranco(somaGrupo(banco(), nroQor_, grupo, true)));
    txt055_->setText(comBranco(campo055()));
    emit Recalcular();
}

} // namespace Alverno
