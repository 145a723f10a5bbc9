#include "editors/Zandroth/ctl_CreditoST.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/MantemDB.h"
#include "editors/common/ApuracaoLinhas.h"
#include "editors/common/ApuracaoSubitem.h"
#include "editors/common/ApuracaoValores.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QPushButton>

namespace Zandroth {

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
    return colunas;
}

const Colunas colunas = colunasST();

} // namespace

ctl_CreditoST::ctl_CreditoST(QWidget* parent)
    : QWidget(parent)
    , livro_(std::make_unique<ICMS>())
{
    setObjectName(QStringLiteral("ctl_CreditoST"));
    desenhaLinhas(this, QStringLiteral("CRÉDITO DO IMPOSTO"), colunas,
                  {{u"006", u" Por entradas com crédito do imposto", u"056", false},
                   {u"007", u" Outros créditos", u"057", false},
                   {u"008", u" Estorno de débitos", u"058", false},
                   {u"010", u" SUBTOTAL (056 + 057 + 058)", u"060", true},
                   {u"011", u" Saldo credor do período anterior", u"061", true},
                   {u"012", u" TOTAL (060 + 061)", u"062", true}});
    txt061_ = platform::place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txt061"), valorDa(colunas, 4));
    txt061_->setMaxLenOKT(15);
    txt056_ = valor(this, "txt056", colunas, 0);
    txt057_ = valor(this, "txt057", colunas, 1);
    txt058_ = valor(this, "txt058", colunas, 2);
    txt060_ = valor(this, "txt060", colunas, 3);
    txt062_ = valor(this, "txt062", colunas, 5);
    txt062_->setText(QStringLiteral("0,00"));
    auto* butSubitem1 = editors::botaoDeFigura(this, "butSubitem1", QStyle::SP_FileDialogDetailedView,
                                               botaoDa(colunas, 1));
    auto* butSubitem2 = editors::botaoDeFigura(this, "butSubitem2", QStyle::SP_FileDialogDetailedView,
                                               botaoDa(colunas, 2));
    // Below the part of the block the page shows: the Tab key comes back through it to the typed credit.
    passaFoco_ = platform::place(new QPushButton(this), QStringLiteral("PassaFoco"),
                                 platform::twipsRect(7410, 2340, 345, 345));
    passaFoco_->setAutoDefault(false);
    connect(butSubitem1, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(true); }));
    connect(butSubitem2, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(false); }));
    connect(passaFoco_, &QPushButton::clicked, this, [this] { txt061_->setFocus(); });
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { ultimo061_ = platform::moneyOrZero(txt061_->Text()); });
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::Change, this, [this] { mudou061(); });
    editors::encadeiaTab({txt061_, butSubitem1, passaFoco_});
    setFocusProxy(txt061_);
    setFixedSize(platform::twipsToPixels(7845), platform::twipsToPixels(1905));
}

ctl_CreditoST::~ctl_CreditoST() = default;

void ctl_CreditoST::setNroQOR(std::int32_t numero)
{
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    nroQor_ = numero;
}

QString ctl_CreditoST::campo060() const
{
    return moeda(platform::moneyOrZero(txt056_->text()) + platform::moneyOrZero(txt057_->text()) +
                 platform::moneyOrZero(txt058_->text()));
}

QString ctl_CreditoST::campo062() const
{
    return moeda(platform::moneyOrZero(txt060_->text()) + platform::moneyOrZero(txt061_->Text()));
}

QString ctl_CreditoST::Campos62() const
{
    return moeda(platform::moneyOrZero(txt062_->text()));
}

QString ctl_CreditoST::le061() const
{
    return campoDoLivro(*livro_, &ICMS::Campo061IcmsST11);
}

void ctl_CreditoST::mostra061()
{
    txt061_->setText(le061());
}

void ctl_CreditoST::Mostrar()
{
    txt056_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo056IcmsST11)));
    txt057_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo057IcmsST11)));
    txt058_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo058IcmsST11)));
    txt060_->setText(comBranco(campo060()));
    mostra061();
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

void ctl_CreditoST::mudou061()
{
    try {
        const platform::Currency valor = platform::moneyOrZero(txt061_->Text());
        if (valor == ultimo061_ || !Fenlow::ObtemBancoAberto(caminho_)) {
            return;
        }
        ultimo061_ = valor;
        if (le061() == txt061_->Text()) {
            return;
        }
        txt062_->setText(comBranco(campo062()));
        // A credit that could not be stored is told, and the box shows again what the ledger holds.
        if (!platform::guarded([this, valor] { livro_->AtualizaCampo061IcmsST11(valor); })) {
            mostra061();
            ultimo061_ = platform::moneyOrZero(txt061_->Text());
            txt062_->setText(comBranco(campo062()));
            emit Recalcular();
            return;
        }
        emit Recalcular();
        marcaAlterada(nroQor_);
    } catch (const platform::Error&) {
        // A reading that fails while the user types ends this keystroke's handling; the text stays.
    }
}

void ctl_CreditoST::abreGrupo(bool outrosCreditos)
{
    abreSubitem(this, nroQor_, outrosCreditos ? QStringLiteral("007") : QStringLiteral("008"), false,
                QStringLiteral("ST"),
                outrosCreditos ? QStringLiteral("Apuração do ICMS-ST - Outros créditos")
                               : QStringLiteral("Apuração do ICMS-ST - Estorno de débitos"));
    if (outrosCreditos) {
        txt057_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo057IcmsST11)));
    } else {
        txt058_->setText(comBranco(campoDoLivro(*livro_, &ICMS::Campo058IcmsST11)));
    }
    txt060_->setText(comBranco(campo060()));
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

} // namespace Zandroth
