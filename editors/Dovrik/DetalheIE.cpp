/*
 * Edits a list of registrations with values, writing accepted changes to the store at once through
 * armazem_. The constructor lays out the controls from forma_, connects them and loads the rows;
 * after that setEstado decides what is enabled: 0 for an empty list, 1 for listed rows, 2 while a
 * row is being inserted, 3 to remove one. Typing reaches txtIE_Change or txtValor_Change, which
 * update the selected row and its stored row, and a value change also repaints the row and settles
 * whether Sair is available. Code that fills the boxes itself raises ocupado_, so that these
 * handlers don't take it for typing.
 */
#include "editors/Dovrik/DetalheIE.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Dovrik/ArmazemIE.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/TeclasDetalhe.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "utility/validation/Pavrolt.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTreeWidget>

namespace Dovrik {

namespace {

using platform::place;
using platform::twipsRect;

using namespace detalhe;

} // namespace

// The steps depend on their order: the controls must exist before vigia and the connections name
// them, and the code must be set before CarregaLista, which loads nothing without one.
DetalheIE::DetalheIE(const platform::Value& código, FormaDetalheIE forma, std::unique_ptr<ArmazemIE> armazem,
                     QWidget* pai)
    : DialogoDetalhe(pai)
    , forma_(std::move(forma))
    , armazem_(std::move(armazem))
{
    // Captions end where the fields begin: with the default layout 4080 - 2595 = 1485 twips.
    const int larguraRotulos = forma_.esquerdaCampos - forma_.esquerdaRotulos;
    const auto rotuloDaLinha = [this, larguraRotulos](int topo) {
        return twipsRect(forma_.esquerdaRotulos, topo, larguraRotulos, forma_.alturaLinha);
    };
    const auto campoDaLinha = [this](int topo) {
        return twipsRect(forma_.esquerdaCampos, topo, forma_.larguraCampos, forma_.alturaLinha);
    };
    Frame1_ = place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    emPixels(forma_.frame));
    lblObs_ = place(new QLabel(Frame1_), QStringLiteral("lblObs"), emPixels(forma_.obs));
    lblLvIE_ = rotulo(forma_.tituloIE, QStringLiteral("lblLvIE"), QRect(), this);
    lblLvValor_ = rotulo(forma_.tituloValor, QStringLiteral("lblLvValor"), QRect(), this);
    LV_ = place(new QTreeWidget(this), QStringLiteral("LV"), emPixels(forma_.lista));
    LblValorTotal_ = rotulo(QStringLiteral("Total "), QStringLiteral("LblValorTotal"),
                            rotuloDaLinha(forma_.topoTotal), this);
    txtValorTotal_ =
        rotulo(ValorZero, QStringLiteral("txtValorTotal"), campoDaLinha(forma_.topoTotal), this, true);
    lblIE_ = rotulo(forma_.rotuloIE, QStringLiteral("lblIE"), rotuloDaLinha(forma_.topoIE), this);
    txtIE_ = place(new QLineEdit(this), QStringLiteral("txtIE"), campoDaLinha(forma_.topoIE));
    lblValor_ = rotulo(forma_.rotuloValor, QStringLiteral("lblValor"), rotuloDaLinha(forma_.topoValor), this);
    txtValor_ =
        place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"), campoDaLinha(forma_.topoValor));
    Sair_ =
        place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"), emPixels(forma_.sair));
    Remover_ = place(new QPushButton(this), QStringLiteral("Remover"), emPixels(forma_.remover));
    Inserir_ = place(new QPushButton(this), QStringLiteral("Inserir"), emPixels(forma_.inserir));
    // Both focus traps lie below the client area, at 2535 + 300 = 2835 twips by default, so they
    // can take part in the Tab order without being seen.
    focoInic_ = place(new QPushButton(this), QStringLiteral("focoInic"),
                      twipsRect(60, forma_.altura + 300, 345, 315));
    focoFim_ = place(new QPushButton(this), QStringLiteral("focoFim"),
                     twipsRect(480, forma_.altura + 300, 345, 315));
    setFixedSize(platform::twipsToPixels(forma_.largura), platform::twipsToPixels(forma_.altura));

    for (QLabel* direitaAlinhada : {LblValorTotal_, txtValorTotal_, lblIE_, lblValor_}) {
        direitaAlinhada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    txtIE_->setInputMask(MascaraIE);
    txtValor_->setMaxLenOKT(15);

    configuraLista(*LV_, {forma_.colunaIE, forma_.colunaValor});
    poeCabecalhos(*LV_, {lblLvIE_, lblLvValor_}, forma_.topoTitulos, forma_.alturaTitulos);

    const Controles controles{Sair_, Remover_, Inserir_, focoInic_, focoFim_, lblObs_};
    switch (forma_.ordem) {
    case FormaDetalheIE::Ordem::RemoverInserir:
        vigia(controles, {focoInic_, LV_, txtIE_, txtValor_, Remover_, Inserir_, focoFim_, Sair_});
        break;
    case FormaDetalheIE::Ordem::SairInserir:
        vigia(controles, {focoInic_, LV_, txtIE_, txtValor_, Sair_, Inserir_, focoFim_, Remover_});
        break;
    case FormaDetalheIE::Ordem::Inserir:
        vigia(controles, {focoInic_, LV_, txtIE_, txtValor_, Inserir_, focoFim_, Sair_, Remover_});
        break;
    }

    platform::segueItemAtual(*LV_, this, [this](QTreeWidgetItem*) { selecionaLinha(); });
    connect(txtIE_, &QLineEdit::textChanged, this, [this] { platform::guarded([this] { txtIE_Change(); }); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            [this] { platform::guarded([this] { txtValor_Change(); }); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this,
            [this] { platform::guarded([this] { ValidaValor(); }); });
    connect(Inserir_, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { Inserir_Click(); }); });
    connect(Remover_, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { Remover_Click(); }); });

    // Loading.
    setCódigo(código);
    // Read once here and kept for ValidaIE, which compares typed registrations with it.
    proprioIE_ = platform::Settings::read(platform::context::IEAtual);
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    subitem_ = platform::Settings::read(platform::context::SubItemAtual);
    setWindowTitle(forma_.legenda.isEmpty() ? subitem_ : forma_.legenda);
    // Set before the load because CarregaLista returns without writing ValorRetornado when there
    // is no code or no stored row.
    globais().ValorRetornado = ValorZero;
    CarregaLista();
    // Taken after the load, so it holds the total the dialog opened with.
    globais().ValorAnterior = txtValorTotal_->text();
}

DetalheIE::~DetalheIE() = default;

// Gives null for an empty list; callers test for it before touching the row.
QTreeWidgetItem* DetalheIE::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString DetalheIE::textoIE() const
{
    return txtIE_->displayText();
}

// The selected row counts too, so 1 means the IE is listed once and 2 that another row repeats it.
std::int16_t DetalheIE::ExisteIER(const QString& IE) const
{
    std::int16_t n = 0;
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == IE) {
            ++n;
        }
    }
    return n;
}

void DetalheIE::marca()
{
    MarcaQorInconsistente();
}

// Rebuilds the list and the total from the store. Without a code it stops after clearing and
// leaves the state as it was; with a code but no rows it goes to state 0. Two rows of 100.00 and
// 250.50 give a valorTotal_ of 350.50.
void DetalheIE::CarregaLista()
{
    valorTotal_ = platform::Currency();
    LV_->clear();
    gravadaNaInsercao_.reset();
    if (semCódigo()) {
        return;
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    const std::vector<ArmazemIE::Linha> linhas = armazem_->linhas(caminho_, código_);
    if (linhas.empty()) {
        setEstado(0);
        return;
    }
    // Sorting is off while rows are added, so they don't move under the loop; one sort follows at
    // the end.
    LV_->setSortingEnabled(false);
    for (const ArmazemIE::Linha& linha : linhas) {
        auto* item = new QTreeWidgetItem(LV_, {linha.ie, platform::formatMoney(linha.valor)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        valorTotal_ += linha.valor;
        // PintaLinha works on the selected row, so each row has to become current before it is
        // painted. The last one loaded stays current, wherever the sort then puts it.
        LV_->setCurrentItem(item);
        PintaLinha();
    }
    LV_->setSortingEnabled(true);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    AjustaLargura();
    txtValorTotal_->setText(platform::formatMoney(valorTotal_));
    globais().ValorRetornado = txtValorTotal_->text();
    selecionaLinha();
    setEstado(1);
}

// Copies the selected row into the boxes and repaints it. With no row selected the boxes keep
// their text.
void DetalheIE::selecionaLinha()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    // ocupado_ is a counter because the fillers nest: it goes from 0 to 1 here, to 2 inside poeIE,
    // back to 1, and to 0 on leaving. A plain flag cleared by poeIE would expose poeValor's change
    // to the handler.
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeIE(item->text(0));
    poeValor(item->text(1));
    PintaLinha();
    LV_->scrollToItem(item);
}

void DetalheIE::poeIE(const QString& ie)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(*txtIE_, ie, MascaraIE);
}

void DetalheIE::poeValor(const QString& valor)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    txtValor_->setText(valor);
}

// Judges the text in the IE box, not the row. The duplicate test still needs the row to hold that
// text already, which is why txtIE_Change writes the row first: a count of 2 is then this row plus
// another.
bool DetalheIE::ValidaIE() const
{
    const QString texto = textoIE();
    // The box's text carries the mask's punctuation, so the length is measured on the digits
    // alone.
    const QString digitos = platform::digitsOnly(texto);
    if (digitos.size() < 9 || !Pavrolt::Classe().calcula_dc_inscricao(texto) || ExisteIER(texto) >= 2 ||
        texto.startsWith(u'8')) {
        return false;
    }
    // The context may hold the taxpayer's IE with or without its points: the digits decide.
    return !(forma_.recusaProprioIE && digitos == platform::digitsOnly(proprioIE_));
}

bool DetalheIE::ValidaValor()
{
    return validaValor(selecionada(), 1, *lblObs_, *txtValor_);
}

// Can disable Sair but does not enable it, since a valid row says nothing about the others.
// VerificaSair, which looks at the whole list, gives it back.
void DetalheIE::PintaLinha()
{
    QTreeWidgetItem* item = selecionada();
    const bool valido = ValidaValor();
    if (!item) {
        return;
    }
    pinta(*item, !valido);
    if (!valido) {
        lblObs_->clear();
        Sair_->setEnabled(false);
    }
}

void DetalheIE::VerificaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void DetalheIE::AjustaLargura()
{
    detalhe::ajustaLargura(*LV_, forma_.lista.width(), forma_.larguraLarga);
}

void DetalheIE::AtualizaTotal(const QString& novo, const QString& antigo)
{
    ajustaTotal(*txtValorTotal_, novo, antigo);
}

// Asked in state 1 only; state 0 enables Inserir without it, so the first row can be added under
// these sub-items too.
bool DetalheIE::limiteDeUmaLinha() const
{
    return forma_.umaLinhaCentralizador && LV_->topLevelItemCount() == 1 &&
           (subitem_ == u"007.29" || subitem_ == u"002.26" || subitem_ == u"002.18");
}

// estado_ changes before the work of the state starts, because chaveDaLinha reads it. ocupado_
// stays raised through the whole switch, which covers the rows and boxes that InsLinha and
// DelLinhaSel change. A value outside 0 to 3 is recorded but alters no control.
void DetalheIE::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    switch (estado) {
    case 0:
        poeIE(QString());
        poeValor(QStringLiteral("0.00"));
        txtIE_->setEnabled(false);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        txtValor_->setEnabled(false);
        // The first load runs from the constructor, before the window is shown, so the focus is
        // moved only once the window is visible.
        if (forma_.focoEmInserirSemLinhas && isVisible()) {
            Inserir_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case 1:
        txtIE_->setEnabled(false);
        txtValor_->setEnabled(true);
        LV_->setEnabled(true);
        Inserir_->setEnabled(!limiteDeUmaLinha());
        Remover_->setEnabled(true);
        break;
    case 2:
        // With the list disabled the user can't select another row during the insertion, and
        // gravadaNaInsercao_ keeps belonging to the current one.
        LV_->setEnabled(false);
        txtIE_->setEnabled(true);
        txtValor_->setEnabled(true);
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        InsLinha();
        // Comes after the box was enabled above, as a disabled widget does not take the focus.
        txtIE_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(textoIE()); }, {txtIE_, txtValor_});
        break;
    default:
        break;
    }
}

// Adds a row with an empty IE and a zero value and selects it. VerificaSair goes before
// selecionaLinha, whose PintaLinha then disables Sair for the new row until it has a value.
void DetalheIE::InsLinha()
{
    LV_->setSortingEnabled(true);
    auto* item = new QTreeWidgetItem(LV_, {QString(), ValorZero});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setCurrentItem(item);
    // A key left from an earlier insertion would make txtIE_Change rename that other stored row
    // instead of creating one.
    gravadaNaInsercao_.reset();
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

// An inserted row answers with the IE it last stored, or nothing if it has stored none. A listed
// row answers with its own text, provided no other row repeats it. gravadaNaInsercao_ is tested
// besides the state because an insertion abandoned in txtIE_LostFocus has already moved to state 3
// when DelLinhaSel asks for the key.
std::optional<QString> DetalheIE::chaveDaLinha() const
{
    if (gravadaNaInsercao_ || estado_ == 2) {
        return gravadaNaInsercao_;
    }
    const QTreeWidgetItem* item = selecionada();
    if (!item || ExisteIER(item->text(0)) != 1) {
        return std::nullopt;
    }
    return item->text(0);
}

// Mirrors the box into the row and stores it once the IE passes. If A passes, it is created and
// remembered; on the way from A to B the unacceptable texts leave the stored row as A; when B
// passes, trocaIE moves A to B.
void DetalheIE::txtIE_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = textoIE();
    item->setText(0, texto);
    // Sorting is on, so the new text can move the row; this keeps it the current one.
    LV_->setCurrentItem(item);
    if (!ValidaIE() || gravadaNaInsercao_ == texto) {
        return;
    }
    // A row retyped from one acceptable IE into another takes its stored row along, value and all.
    const bool gravou = gravadaNaInsercao_ ? armazem_->trocaIE(caminho_, código_, *gravadaNaInsercao_, texto)
                                           : armazem_->cria(caminho_, código_, texto);
    // If the store refuses, the remembered key stays the former one, which still names the row it
    // holds.
    if (gravou) {
        gravadaNaInsercao_ = texto;
        marca();
    }
}

// Ends an insertion. The removal of a refused row needs gravadaNaInsercao_ to find what was
// stored, so the reset comes after it; the number of rows left then picks state 0 or 1.
void DetalheIE::txtIE_LostFocus()
{
    if (!ValidaIE()) {
        setEstado(3);
    }
    gravadaNaInsercao_.reset();
    setEstado(LV_->topLevelItemCount() == 0 ? 0 : 1);
}

// Writes the value to the store, then to the total and the row. A row with no key of its own
// changes on screen without a store write.
void DetalheIE::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = txtValor_->Text();
    if (texto == item->text(1)) {
        return;
    }

    if (const std::optional<QString> chave = chaveDaLinha()) {
        caminho_ = platform::Settings::read(platform::context::DbAtual);
        if (armazem_->gravaValor(caminho_, código_, *chave, platform::moneyOrZero(texto))) {
            marca();
        }
    }
    // Must come before the row's text is replaced: the old value is read from it. Going from
    // 100.00 to 150.00 passes 150.00 as new and 100.00 as old.
    AtualizaTotal(texto, item->text(1));
    // An emptied box leaves the row blank, while the store was given moneyOrZero of the empty
    // text.
    item->setText(1, texto.isEmpty() ? QString() : platform::formatMoney(platform::moneyOrZero(texto)));
    PintaLinha();
    // Runs after PintaLinha so that it sees the colour just given to this row.
    VerificaSair();
}

void DetalheIE::Inserir_Click()
{
    setEstado(2);
}

// The count is checked here because remove() comes straight to this method without looking at the
// list.
void DetalheIE::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    if (platform::msgBox(forma_.pergunta + textoIE() + u'?', platform::Buttons::YesNo,
                         platform::Icon::Critical, QStringLiteral("Atenção!"), 2) == platform::Answer::Yes) {
        setEstado(3);
    }
}

void DetalheIE::DelLinhaSel(const QString& IE)
{
    if (IE.isEmpty()) {
        return;
    }
    // The row's own stored row goes, under the IE it was stored with; a row repeating another's IE was
    // never stored and takes nothing with it. Removing a row of its own marks the declaration, stored or
    // not.
    const std::optional<QString> chave = chaveDaLinha();
    bool apagou = false;
    if (chave) {
        caminho_ = platform::Settings::read(platform::context::DbAtual);
        apagou = armazem_->apaga(caminho_, código_, *chave);
    }
    // The count has to be taken while the row is still listed; after the deletion a row of its own
    // would count 0.
    if (apagou || ExisteIER(IE) == 1) {
        marca();
    }
    gravadaNaInsercao_.reset();
    AtualizaTotal(QString(), txtValor_->Text());
    // Deleting the item takes it out of the tree. selecionaLinha then shows whichever row became
    // current, or does nothing if that was the last.
    if (QTreeWidgetItem* item = selecionada()) {
        delete item;
    }
    AjustaLargura();
    VerificaSair();
    selecionaLinha();
}

void DetalheIE::passaFoco()
{
    if (LV_->isEnabled()) {
        LV_->setFocus(Qt::TabFocusReason);
    } else if (txtIE_->isEnabled()) {
        txtIE_->setFocus(Qt::TabFocusReason);
    } else if (Inserir_->isEnabled()) {
        // Neither the list nor the IE box can take it (an insertion abandoned on an empty list).
        Inserir_->setFocus(Qt::TabFocusReason);
    } else {
        Sair_->setFocus(Qt::TabFocusReason);
    }
}

bool DetalheIE::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

// Inserir_Click does not check whether an insertion is allowed, so the button's enabled state is
// consulted here; it carries the one-row limit and blocks a second insertion during the first.
void DetalheIE::insere()
{
    if (Inserir_->isEnabled()) {
        Inserir_Click();
    }
}

void DetalheIE::focoEntrou(QObject* controle)
{
    if (controle == txtIE_ && forma_.selecionaIEAoEntrar) {
        selecionaTudoAoEntrar(*txtIE_);
    }
}

// Only state 2 enables the IE box, so leaving it while enabled ends the insertion. Once disabled,
// losing the focus has no further effect.
void DetalheIE::focoSaiu(QObject* controle)
{
    if (controle == txtIE_ && txtIE_->isEnabled()) {
        txtIE_LostFocus();
    }
}

// The load may disable Sair for a red row but does not enable it again, hence the check of the
// whole list afterwards.
void DetalheIE::recarrega()
{
    CarregaLista();
    VerificaSair();
}

// Adds up what the store holds now, not the list or valorTotal_, which dates from the last load.
// Without a code the sum is zero.
platform::Currency DetalheIE::somaGravada()
{
    platform::Currency soma;
    if (!semCódigo()) {
        for (const ArmazemIE::Linha& linha :
             armazem_->linhas(platform::Settings::read(platform::context::DbAtual), código_)) {
            soma += linha.valor;
        }
    }
    return soma;
}

} // namespace Dovrik
