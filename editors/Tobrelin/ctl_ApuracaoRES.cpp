#include "editors/Tobrelin/ctl_ApuracaoRES.h"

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

namespace Tobrelin {

using namespace editors::apuracao;

namespace {

// The height exceeds the step by 15 twips, one pixel at 96 dpi, so neighbouring lines overlap by
// that much and do not leave a gap. The other measures keep the defaults of `Colunas`.
Colunas colunasRES()
{
    Colunas colunas;
    colunas.passo = 255;
    colunas.altura = 270;
    return colunas;
}

const Colunas colunas = colunasRES();
// Columns of the declaration, used both to read and to store; each name must match the table
// exactly.
const QString ColunaFixado = QStringLiteral("ICMSFixPerRES");
const QString ColunaOutras = QStringLiteral("OutrasRES");
constexpr int LarguraDeducoes = 1200;

} // namespace

ctl_ApuracaoRES::ctl_ApuracaoRES(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_ApuracaoRES"));
    // The seven entries fix the row numbers that `valor` and `botaoDa` use below: 063 is row 0,
    // 064 row 3, 065 row 4, 067 row 5 and 066 row 6. The three entries without a description keep
    // rows 1 to 3 for the deductions, drawn by hand afterwards; dropping one would shift the rows
    // under it.
    desenhaLinhas(this, QStringLiteral("APURAÇÃO DOS SALDOS (RES)"), colunas,
                  {{u"013", u" Saldo devedor (055 - 062)", u"063", false},
                   {u"", nullptr, u"", false},
                   {u"", nullptr, u"", false},
                   {u"", nullptr, u"064", false},
                   {u"015", u" Imposto a recolher (063 - 064)", u"065", false},
                   {u"", u" Fixado a maior (064 - 063)", u"067", false},
                   {u"016", u" Saldo credor a transportar (062 - 055)", u"066", false}});
    // The deductions' heading spans their three lines.
    const int topoDeducoes = colunas.topoLinhas + colunas.passo;
    // Two steps reach the top of the third line and one full height covers it: 2 * 255 + 270 = 780
    // twips.
    const int alturaDeducoes = 2 * colunas.passo + colunas.altura;
    rotulo(this, QStringLiteral("lblItem014"), QStringLiteral("014"),
           platform::twipsRect(colunas.item, topoDeducoes, LarguraItem, alturaDeducoes), Qt::AlignHCenter, true);
    rotulo(this, QStringLiteral("lblDeducoes"), QStringLiteral(" Deduções"),
           platform::twipsRect(colunas.descricao, topoDeducoes, LarguraDeducoes, alturaDeducoes), Qt::AlignLeft,
           false);
    const int esquerdaLinhas = colunas.descricao + LarguraDeducoes;
    const int larguraLinhas = colunas.campo - esquerdaLinhas;
    rotulo(this, QStringLiteral("lblFixado"), QStringLiteral(" ICMS fixado para o período"),
           platform::twipsRect(esquerdaLinhas, topoDeducoes, larguraLinhas, colunas.altura), Qt::AlignLeft, false);
    rotulo(this, QStringLiteral("lblOutras"), QStringLiteral(" Outras"),
           platform::twipsRect(esquerdaLinhas, topoDeducoes + colunas.passo, larguraLinhas, colunas.altura),
           Qt::AlignLeft, false);
    rotulo(this, QStringLiteral("lblSoma"), {},
           platform::twipsRect(esquerdaLinhas, topoDeducoes + 2 * colunas.passo, larguraLinhas, colunas.altura),
           Qt::AlignLeft, false);
    txt063_ = valor(this, "txt063", colunas, 0);
    // The two deduction lines carry no item number, so their boxes also take the width of that
    // column.
    txt064a_ = platform::place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txt064a"),
                               platform::twipsRect(colunas.campo, topoDeducoes, LarguraItem + LarguraValor,
                                                   colunas.altura));
    txt064a_->setMaxLenOKT(15);
    txt064b_ = platform::place(new QLabel(this), QStringLiteral("txt064b"),
                               platform::twipsRect(colunas.campo, topoDeducoes + colunas.passo,
                                                   LarguraItem + LarguraValor, colunas.altura));
    txt064b_->setFrameShape(QFrame::Box);
    txt064b_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt064_ = valor(this, "txt064", colunas, 3);
    txt065_ = valor(this, "txt065", colunas, 4);
    txt067_ = valor(this, "txt067", colunas, 5);
    txt066_ = valor(this, "txt066", colunas, 6);
    // Gives `Campo63` and `Campo64` a zero amount to return before the first `Mostrar`.
    txt063_->setText(QStringLiteral("0,00"));
    txt064_->setText(QStringLiteral("0,00"));
    auto* butSubitem = editors::botaoDeFigura(this, "butSubitem", QStyle::SP_FileDialogDetailedView,
                                              botaoDa(colunas, 2));
    connect(butSubitem, &QPushButton::clicked, this, platform::guard([this] { abreOutras(); }));
    // Remembers the amount on entry, so `mudouFixado` can tell a new amount from a mere change in
    // how the text is written.
    connect(txt064a_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { valorAoFocar_ = platform::moneyOrZero(txt064a_->Text()); });
    connect(txt064a_, &Kesmalt::ctl_CurrencyBox::Change, this, platform::guard([this] { mudouFixado(); }));
    setFixedSize(platform::twipsToPixels(7845), platform::twipsToPixels(2325));
}

ctl_ApuracaoRES::~ctl_ApuracaoRES() = default;

// The path is taken from the settings now and kept, so a later change of the current database does
// not reach this page until the next call. Nothing is redrawn; that is left to `Mostrar`.
void ctl_ApuracaoRES::setNroQOR(std::int32_t numero)
{
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    nroQor_ = numero;
}

// Asked for again at each use and not held in a member. `mostraOutras` allows for an empty result.
std::shared_ptr<platform::db::Database> ctl_ApuracaoRES::banco() const
{
    return Fenlow::ObtemBancoAberto(caminho_);
}

QString ctl_ApuracaoRES::Campo63() const
{
    return txt063_->text();
}

QString ctl_ApuracaoRES::Campo64() const
{
    return txt064_->text();
}

QString ctl_ApuracaoRES::Campo65() const
{
    return txt065_->text();
}

QString ctl_ApuracaoRES::le(const QString& coluna) const
{
    return colunaDaDeclaracao(banco(), nroQor_, coluna);
}

// 064 from its two lines, and what follows from it.
void ctl_ApuracaoRES::recalcula()
{
    txt064_->setText(
        moeda(platform::moneyOrZero(txt064a_->Text()) + platform::moneyOrZero(txt064b_->text())));
    // Read back after 064 has been set above, so the new sum is what counts. With 063 at 100,00
    // and deductions of 20,00 and 10,00, 064 is 30,00; `saldo` then receives 70 for 065 and -70
    // for 067, so at most one of the two differences is positive.
    const Currency balanco = platform::moneyOrZero(txt063_->text());
    const Currency deducoes = platform::moneyOrZero(txt064_->text());
    txt065_->setText(saldo(balanco - deducoes));
    txt067_->setText(saldo(deducoes - balanco));
}

void ctl_ApuracaoRES::Mostrar()
{
    // 063 has to be set before `recalcula`, which reads it from the label. 066 further down takes
    // the same difference with the opposite sign.
    txt063_->setText(saldo(campo55_ - campo62_));
    // Setting the box's text can raise `Change`; with the flag up, `mudouFixado` returns before it
    // stores the value just read.
    carregando_ = true;
    txt064a_->setText(comBranco(le(ColunaFixado)));
    txt064b_->setText(comBranco(le(ColunaOutras)));
    txt064_->setText(
        moeda(platform::moneyOrZero(txt064a_->Text()) + platform::moneyOrZero(txt064b_->text())));
    carregando_ = false;
    recalcula();
    txt066_->setText(saldo(campo62_ - campo55_));
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoRES::mudouFixado()
{
    const Currency valor = platform::moneyOrZero(txt064a_->Text());
    if (valor == valorAoFocar_) {
        return;
    }
    // Updated before the checks below, so the remembered amount also follows a value that is being
    // loaded.
    valorAoFocar_ = valor;
    // Without a declaration, during a load or when the text already equals the stored one, there
    // is nothing to store. The lines are not recalculated here either; after a load `Mostrar` does
    // that itself.
    if (nroQor_ == -1 || carregando_ || le(ColunaFixado) == txt064a_->Text()) {
        return;
    }
    // A fixed tax that could not be stored is told, and the box shows again what the declaration holds.
    if (!platform::guarded([this, valor] { gravaNaDeclaracao(banco(), nroQor_, ColunaFixado, valor); })) {
        carregando_ = true;
        txt064a_->setText(comBranco(le(ColunaFixado)));
        carregando_ = false;
        // The refused amount was remembered above and has to be replaced. If 100 is stored and 150
        // fails, going back to 100 lets a second 150 count as a change and be tried again.
        valorAoFocar_ = platform::moneyOrZero(txt064a_->Text());
        recalcula();
        emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
        return;
    }
    recalcula();
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
    // Reached only after the amount was stored; a failed write returns earlier and leaves the
    // declaration unmarked.
    marcaAlterada(nroQor_);
}

void ctl_ApuracaoRES::mostraOutras(const QString& texto)
{
    // Kept before the label is overwritten, since the write below takes its amount from the label
    // and a failure needs the former text.
    const QString anterior = txt064b_->text();
    txt064b_->setText(texto);
    if (nroQor_ == -1 || carregando_ || !banco()) {
        return;
    }
    // Other deductions that could not be stored are told, and the line shows again what it showed.
    if (!platform::guarded([this] {
            gravaNaDeclaracao(banco(), nroQor_, ColunaOutras, platform::moneyOrZero(txt064b_->text()));
        })) {
        txt064b_->setText(anterior);
    }
    // Runs after success and failure alike, so the totals agree with whichever text the line ended
    // up showing.
    recalcula();
    emit HabilitaBotVUNE(platform::moneyOrZero(txt065_->text()) > Currency());
}

void ctl_ApuracaoRES::abreOutras()
{
    // Both calls must name the same group, 014, or the line would show the sum of other entries.
    // The sum is read once `abreSubitem` has returned, and is shown and stored without asking
    // whether anything was changed.
    abreSubitem(this, nroQor_, QStringLiteral("014"), true, {}, QStringLiteral("Apuração do ICMS - Outras"));
    mostraOutras(comBranco(somaGrupo(banco(), nroQor_, QStringLiteral("014"), true)));
}

} // namespace Tobrelin
