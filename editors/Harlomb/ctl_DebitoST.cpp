#include "editors/Harlomb/ctl_DebitoST.h"

#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/ApuracaoValores.h"
#include "editors/common/Pagina.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QPushButton>

namespace Harlomb {

using namespace editors::apuracao;
using Fenlow::ICMS;

namespace {

Colunas colunasST()
{
    Colunas colunas;
    colunas.item = 15;
    colunas.descricao = 585;
    colunas.campo = 4935;
    colunas.valor = 5505;
    colunas.botao = 7455;
    colunas.topoTitulo = 15;
    colunas.topoLinhas = 285;
    return colunas;
}

const Colunas colunas = colunasST();

} // namespace

ctl_DebitoST::ctl_DebitoST(QWidget* parent)
    : QWidget(parent)
    , livro_(std::make_unique<ICMS>())
{
    setObjectName(QStringLiteral("ctl_DebitoST"));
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
    setFixedSize(platform::twipsToPixels(7845), platform::twipsToPixels(1395));
}

ctl_DebitoST::~ctl_DebitoST() = default;

void ctl_DebitoST::setNroQOR(std::int32_t numero)
{
    nroQor_ = numero;
}

void ctl_DebitoST::Mostrar()
{
    txt051_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo051IcmsST11)));
    txt052_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo052IcmsST11)));
    txt053_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo053IcmsST11)));
    txt055_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo055IcmsST11)));
    emit Recalcular();
}

QString ctl_DebitoST::Campos55() const
{
    return txt055_->text();
}

void ctl_DebitoST::abreGrupo(bool outrosDebitos)
{
    abreSubitem(this, nroQor_, outrosDebitos ? QStringLiteral("002") : QStringLiteral("003"), false,
                QStringLiteral("ST"),
                outrosDebitos ? QStringLiteral("Apuração do ICMS-ST - Outros débitos")
                              : QStringLiteral("Apuração do ICMS-ST - Estorno de créditos"));
    if (outrosDebitos) {
        txt052_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo052IcmsST11)));
    } else {
        txt053_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo053IcmsST11)));
    }
    txt055_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo055IcmsST11)));
    emit Recalcular();
}

} // namespace Harlomb
