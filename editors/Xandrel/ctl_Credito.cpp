#include "editors/Xandrel/ctl_Credito.h"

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

namespace Xandrel {

using namespace editors::apuracao;

namespace {

const Colunas colunas{};
const QString Coluna061 = QStringLiteral("SaldoCredAntDig");

} // namespace

ctl_Credito::ctl_Credito(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_Credito"));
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
    connect(butSubitem1, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(true); }));
    connect(butSubitem2, &QPushButton::clicked, this, platform::guard([this] { abreGrupo(false); }));
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { ultimo061_ = platform::moneyOrZero(txt061_->Text()); });
    connect(txt061_, &Kesmalt::ctl_CurrencyBox::Change, this, [this] { mudou061(); });
    setFocusProxy(txt061_);
    setFixedSize(platform::twipsToPixels(7905), platform::twipsToPixels(1875));
}

ctl_Credito::~ctl_Credito() = default;

void ctl_Credito::setNroQOR(std::int32_t numero)
{
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    nroQor_ = numero;
}

std::shared_ptr<platform::db::Database> ctl_Credito::banco() const
{
    return Fenlow::ObtemBancoAberto(caminho_);
}

QString ctl_Credito::Campos62() const
{
    return txt062_->text();
}

QString ctl_Credito::campo060() const
{
    return moeda(platform::moneyOrZero(txt056_->text()) + platform::moneyOrZero(txt057_->text()) +
                 platform::moneyOrZero(txt058_->text()));
}

QString ctl_Credito::campo062() const
{
    return moeda(platform::moneyOrZero(txt060_->text()) + platform::moneyOrZero(txt061_->Text()));
}

QString ctl_Credito::le061() const
{
    return colunaDaDeclaracao(banco(), nroQor_, Coluna061);
}

void ctl_Credito::grava061()
{
    if (nroQor_ == -1 || carregando_ || !banco()) {
        return;
    }
    gravaNaDeclaracao(banco(), nroQor_, Coluna061, platform::moneyOrZero(txt061_->Text()));
}

void ctl_Credito::mostra061()
{
    carregando_ = true;
    txt061_->setText(le061());
    carregando_ = false;
}

void ctl_Credito::Mostrar()
{
    txt056_->setText(comBranco(somaImposto(banco(), nroQor_, {"1", "2", "3"})));
    txt057_->setText(comBranco(somaGrupo(banco(), nroQor_, QStringLiteral("007"), true)));
    txt058_->setText(comBranco(somaGrupo(banco(), nroQor_, QStringLiteral("008"), true)));
    txt060_->setText(comBranco(campo060()));
    mostra061();
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

void ctl_Credito::mudou061()
{
    try {
        const platform::Currency valor = platform::moneyOrZero(txt061_->Text());
        if (valor == ultimo061_) {
            return;
        }
        ultimo061_ = valor;
        if (!banco() || le061() == txt061_->Text()) {
            return;
        }
        txt062_->setText(comBranco(campo062()));
        // A credit that could not be stored is told, and the box shows again what the declaration holds.
        if (!platform::guarded([this] { grava061(); })) {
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

void ctl_Credito::abreGrupo(bool outrosCreditos)
{
    const QString grupo = outrosCreditos ? QStringLiteral("007") : QStringLiteral("008");
    abreSubitem(this, nroQor_, grupo, true, QStringLiteral("ICMS"),
                outrosCreditos ? QStringLiteral("Apuração do ICMS - Outros créditos")
                               : QStringLiteral("Apuração do ICMS - Estorno de débitos"));
    (outrosCreditos ? txt057_ : txt058_)->setText(comBranco(somaGrupo(banco(), nroQor_, grupo, true)));
    txt060_->setText(comBranco(campo060()));
    txt062_->setText(comBranco(campo062()));
    emit Recalcular();
}

} // namespace Xandrel
