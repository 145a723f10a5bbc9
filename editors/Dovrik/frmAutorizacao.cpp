/*
 * Edits the codes and amounts attached to one occurrence, storing a row once its code is valid
 * rather than when the dialog closes. The selected row is shown in two boxes; a change in a box is
 * validated, written through the shared record `linha_`, and then carried to the row and the
 * total. `estado_` chooses the path: 0 for an empty list, 1 for stored rows, 2 for a row being
 * inserted and 3 for a removal. `ocupado_` marks changes made by the code itself, which must not
 * be stored.
 */
#include "editors/Dovrik/frmAutorizacao.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/OcorrenciasCreditos.h"
#include "editors/Dovrik/DetalheComum.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/TeclasDetalhe.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "utility/validation/VistoEletronico.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTreeWidget>

namespace Dovrik {

namespace {

using CampoCredito = Fenlow::OcorrenciasCredito::Field;
using platform::place;
using platform::twipsRect;
using namespace detalhe;

// Every place a letter or a digit: all of them required once shown, optional while a new code is typed.
const QString MascaraCodigo = QStringLiteral("NNNN.NNNN.NNNN;_");
const QString MascaraDigitando = QStringLiteral("nnnn.nnnn.nnnn;_");
} // namespace

frmAutorização::frmAutorização(const platform::Value& código, QWidget* pai)
    : DialogoDetalhe(pai)
    , Frame1_(place(new QGroupBox(QStringLiteral("Observações"), this), QStringLiteral("Frame1"),
                    twipsRect(60, 30, 1800, 2700)))
    , lbl_OBS_(place(new QLabel(Frame1_), QStringLiteral("lbl_OBS"), twipsRect(60, 240, 1680, 2340)))
    , LV_(place(new QTreeWidget(this), QStringLiteral("LV"), twipsRect(1920, 390, 3345, 1425)))
    , LblValor_(nullptr)
    , txtIER_(nullptr)
    , txtValor_(nullptr)
    , Inserir_(nullptr)
    , Remover_(nullptr)
    , Sair_(nullptr)
    , focoInic_(nullptr)
    , focoFim_(nullptr)
{
    const std::vector<QLabel*> cabecalhos{
        rotulo(QStringLiteral("Visto Eletrônico"), QStringLiteral("lblLvIE"), QRect(), this),
        rotulo(QStringLiteral("Valor"), QStringLiteral("LvLblValorTrans"), QRect(), this)};
    rotulo(QStringLiteral("Total "), QStringLiteral("LblValorTotal"), twipsRect(1920, 1830, 1700, 255), this);
    LblValor_ = rotulo(ValorZero, QStringLiteral("LblValor"), twipsRect(3620, 1830, 1645, 255), this, true);
    rotulo(QStringLiteral("Visto Eletrônico"), QStringLiteral("lblIE"), twipsRect(1920, 2085, 1700, 255),
           this);
    txtIER_ = place(new QLineEdit(this), QStringLiteral("txtIER"), twipsRect(3620, 2085, 1645, 255));
    rotulo(QStringLiteral("Valor"), QStringLiteral("lblValorTrans"), twipsRect(1920, 2340, 1700, 255), this);
    txtValor_ = place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor"),
                      twipsRect(3620, 2340, 1645, 255));
    Sair_ = place(new QPushButton(QStringLiteral("&Sair"), this), QStringLiteral("Sair"),
                  twipsRect(1920, 2640, 1000, 300));
    Remover_ = place(new QPushButton(this), QStringLiteral("Remover"), twipsRect(2960, 2640, 1130, 300));
    Inserir_ = place(new QPushButton(this), QStringLiteral("Inserir"), twipsRect(4130, 2640, 1135, 300));
    focoInic_ = place(new QPushButton(this), QStringLiteral("focoInic"), twipsRect(60, 3300, 345, 315));
    focoFim_ = place(new QPushButton(this), QStringLiteral("focoFim"), twipsRect(480, 3300, 345, 315));
    setFixedSize(platform::twipsToPixels(5385), platform::twipsToPixels(3030));
    LblValor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtIER_->setInputMask(MascaraCodigo);
    txtValor_->setMaxLenOKT(15);

    vigia({Sair_, Remover_, Inserir_, focoInic_, focoFim_, lbl_OBS_},
          {focoInic_, LV_, Inserir_, Remover_, Sair_, txtIER_, txtValor_, focoFim_});

    platform::segueItemAtual(*LV_, this, [this](QTreeWidgetItem*) { mostraLinha(); });
    connect(txtIER_, &QLineEdit::textChanged, this,
            [this] { platform::guarded([this] { txtIER_Change(); }); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this,
            [this] { platform::guarded([this] { txtValor_Change(); }); });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::LostFocus, this,
            [this] { platform::guarded([this] { txtValor_LostFocus(); }); });
    connect(Inserir_, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { Inserir_Click(); }); });
    connect(Remover_, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { Remover_Click(); }); });

    setCódigo(código);
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    setWindowTitle(platform::Settings::read(platform::context::SubItemAtual));
    ie_ = platform::Settings::read(platform::context::IEAtual);
    // Zero is the result until the load below replaces it with the stored sum; it also stands when
    // there is no occurrence code and the load returns early.
    globais().ValorRetornado = ValorZero;
    MontaLista();
    poeCabecalhos(*LV_, cabecalhos, 120, 270);
    Atualiza_Lista_Autorizações();
    // Taken after the load, so it holds the total the dialog opened with. ListaSubitem_Atualizar
    // subtracts it from the running total when a new amount comes back.
    globais().ValorAnterior = LblValor_->text();
}

frmAutorização::~frmAutorização() = default;

// Creates the record on first use and points it at the current path on each call. It is one shared
// object: what guardado fetched stays in `linha_` for the Update or Delete that follows, and the
// next fetch replaces it.
Fenlow::OcorrenciasCredito& frmAutorização::linha()
{
    if (!linha_) {
        linha_ = std::make_unique<Fenlow::OcorrenciasCredito>();
    }
    linha_->DBIndex(caminho_);
    return *linha_;
}

// Codes are kept in lower case, so the occurrence's code of that text, in any case, is found.
bool frmAutorização::guardado(const QString& codigo)
{
    const QString chave = codigo.toLower();
    linha().Fetch(código_, chave);
    return linha_->get(CampoCredito::CodAutorização).textOrEmpty() == chave;
}

QTreeWidgetItem* frmAutorização::selecionada() const
{
    return LV_->topLevelItemCount() == 0 ? nullptr : LV_->currentItem();
}

QString frmAutorização::codigo() const
{
    // With an input mask, displayText keeps the blanks as well as the dots, so a half-typed code
    // reads "ab12.____.____". The rows take their text from here, which lets ExisteIER compare the
    // two directly.
    return txtIER_->displayText();
}

std::int16_t frmAutorização::ExisteIER(const QString& código) const
{
    std::int16_t n = 0;
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        n += LV_->topLevelItem(i)->text(0) == código ? 1 : 0;
    }
    return n;
}

void frmAutorização::MontaLista()
{
    configuraLista(*LV_, {1670, 1610});
}

// Rebuilds the list and the total from the database. An empty result goes to state 0 with a zero
// total; otherwise the last row loaded is shown and the state becomes 1.
void frmAutorização::Atualiza_Lista_Autorizações()
{
    platform::Currency total;
    LV_->clear();
    if (semCódigo()) {
        return;
    }
    caminho_ = platform::Settings::read(platform::context::DbAtual);
    Fenlow::OcorrenciasCreditos lista;
    lista.DBIndex(caminho_);
    lista.Fetch(código_);
    if (lista.Count() == 0) {
        setEstado(0);
        globais().ValorRetornado = ValorZero;
        LblValor_->setText(ValorZero);
        return;
    }
    // Sorting is off while rows are added, so the list is ordered once at the end and not at each
    // insertion.
    LV_->setSortingEnabled(false);
    for (auto item = lista.MoveFirst(); item; item = lista.MoveNext()) {
        const platform::Currency valor = item->get(CampoCredito::Valor).toCurrency();
        auto* linhaLista = new QTreeWidgetItem(
            LV_, {item->get(CampoCredito::CodAutorização).textOrEmpty(), platform::formatMoney(valor)});
        linhaLista->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        total += valor;
        platform::poeItemAtual(*LV_, linhaLista); // the loaded list shows its row at the end
    }
    LV_->setSortingEnabled(true);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LblValor_->setText(platform::formatMoney(total));
    globais().ValorRetornado = LblValor_->text();
    mostraLinha();
    setEstado(1);
}

void frmAutorização::poeCodigo(const QString& codigo, const QString& mascara)
{
    // A counter and not a flag, because calls nest: mostraLinha raises it to 1, this raises it to
    // 2 and returns it to 1, and the change handlers stay silent until it is 0.
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    poeComMascara(*txtIER_, codigo, mascara);
}

void frmAutorização::poeValor(const QString& valor)
{
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    txtValor_->setText(valor);
}

void frmAutorização::mostraLinha()
{
    QTreeWidgetItem* item = selecionada();
    // A message in lbl_OBS_ means the code in the boxes was refused; loading a row then would
    // overwrite what is being corrected.
    if (!item || !lbl_OBS_->text().isEmpty()) {
        return;
    }
    {
        const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
        poeCodigo(item->text(0), MascaraCodigo);
        poeValor(item->text(1));
    }
    MarcaLinhaSelecionada();
}

// Does more than test: it writes or clears the message, switches Inserir off or on and may send
// the focus back to the code box. It returns whether the code is valid, and stores nothing.
bool frmAutorização::Validar_Cod_Autorizacao()
{
    const QString texto = txtValor_->Text();
    // An empty box is passed as no amount, which the examination can tell from a typed zero.
    const std::optional<platform::Currency> valor =
        texto.isEmpty() ? std::nullopt : std::optional(platform::moneyOrZero(texto));
    const Pavrolt::ExameVisto exame = Pavrolt::examinaVisto(
        codigo(), ie_, valor, platform::Settings::read(platform::context::SubItemAtual));
    lbl_OBS_->setText(exame.mensagem ? Pavrolt::mensagemVistoInvalido() : QString());
    if ((exame.bloqueiaNovaLinha && estado_ == 2) || exame.bloqueiaInserir) {
        Inserir_->setEnabled(false);
    }
    // The focus is not pulled back while txtIER_LostFocus runs, nor when Remover has it, so a row
    // with a refused code can still be removed.
    if (exame.devolveFoco && !saindo_ && txtIER_->isEnabled() && focusWidget() != Remover_) {
        txtIER_->setFocus(Qt::OtherFocusReason);
    }
    if (exame.confirmado && !Inserir_->isEnabled()) {
        if (QTreeWidgetItem* item = selecionada()) {
            pinta(*item, false);
        }
        Inserir_->setEnabled(true);
        Sair_->setEnabled(true);
    }
    return exame.valido;
}

// Validates the shown code and marks its row. While it is invalid the list is disabled, so no
// other row can be selected, and so is Sair. A valid code frees the list here but does not by
// itself enable Sair, since another row may still be marked.
void frmAutorização::MarcaLinhaSelecionada()
{
    QTreeWidgetItem* item = selecionada();
    if (!item) {
        return;
    }
    const bool valido = Validar_Cod_Autorizacao();
    pinta(*item, !valido);
    LV_->setEnabled(valido);
    if (!valido) {
        Sair_->setEnabled(false);
    }
}

void frmAutorização::HabilitaSair()
{
    Sair_->setEnabled(!temVermelha(*LV_));
}

void frmAutorização::AjustaTotal(const QString& novo, const QString& antigo)
{
    ajustaTotal(*LblValor_, novo, antigo);
}

// Sets the controls for a state and, for 2 and 3, also inserts or removes the row. `ocupado_`
// stays raised throughout, so the texts set on the way are not taken for typing.
void frmAutorização::setEstado(std::uint8_t estado)
{
    estado_ = estado;
    const QScopedValueRollback ocupado(ocupado_, ocupado_ + 1);
    switch (estado) {
    case 0:
        poeCodigo(QString(), MascaraCodigo);
        txtIER_->setEnabled(false);
        poeValor(QStringLiteral("0.00"));
        txtValor_->setEnabled(false);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(false);
        break;
    case 1:
        txtIER_->setEnabled(false);
        txtValor_->setEnabled(true);
        LV_->setEnabled(true);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(true);
        Sair_->setEnabled(true);
        break;
    case 2:
        txtIER_->setEnabled(true);
        poeValor(ValorZero);
        txtValor_->setEnabled(true);
        LV_->setEnabled(false);
        Inserir_->setEnabled(false);
        InsLinha();
        // Comes after the box is enabled, since a disabled control cannot take the focus.
        txtIER_->setFocus(Qt::OtherFocusReason);
        break;
    case 3:
        removeSelecionada([&] { DelLinhaSel(codigo()); }, {txtIER_, txtValor_});
        // An emptied list gets an exact zero, whatever the step-by-step adjustments left in the
        // label.
        if (listaVazia()) {
            LblValor_->setText(ValorZero);
        }
        break;
    default:
        break;
    }
}

void frmAutorização::InsLinha()
{
    LV_->setSortingEnabled(true);
    // The empty code sorts first in ascending order, so the new row appears at the top. Its zero
    // amount is what the first adjustment of the total takes as the old value.
    auto* item = new QTreeWidgetItem(LV_, {QString(), ValorZero});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    platform::poeItemAtual(*LV_, item); // the new row's boxes are filled by the insertion's own step
    HabilitaSair();
}

void frmAutorização::Inserir_Click()
{
    setEstado(2);
    {
        // setEstado has already lowered `ocupado_`; the new mask and the emptied box must not
        // reach validation as if typed. The mask with optional places lets the code be entered
        // step by step.
        const QScopedValueRollback limpando(limpandoMascara_, true);
        poeCodigo(QString(), MascaraDigitando);
        poeValor(QString());
    }
    // State 0 leaves Remover disabled, and without it the unfinished row could not be given up.
    Remover_->setEnabled(true);
}

// Drops the row being inserted because its code is already stored, and writes nothing. The row is
// deleted here, so callers must not use an item pointer they took before.
void frmAutorização::recusaRepetido()
{
    platform::msgBox(QStringLiteral("Visto Eletrônico já utilizado"), platform::Buttons::Ok,
                     platform::Icon::Exclamation, QStringLiteral("Dovrik"));
    delete selecionada();
    setEstado(1);
    Sair_->setEnabled(true);
    Remover_->setEnabled(true);
    Inserir_->setEnabled(true);
}

// Creates the record for the row being inserted and leaves state 2, so later changes update it
// instead of creating another. Returns false when the code was already stored and the row is gone.
bool frmAutorização::gravaNovo()
{
    if (guardado(codigo())) {
        recusaRepetido();
        return false;
    }
    Fenlow::OcorrenciasCredito& nova = linha();
    // guardado has just used this same object for its search, so whatever it holds is cleared
    // before the new fields are set.
    nova.Clear();
    nova.set(CampoCredito::Código, código_);
    nova.set(CampoCredito::CodAutorização, codigo().toLower());
    nova.set(CampoCredito::Valor, platform::moneyOrZero(txtValor_->Text()));
    nova.Create();
    if (QTreeWidgetItem* item = selecionada()) {
        item->setText(0, codigo());
        LV_->setCurrentItem(item);
    }
    setEstado(LV_->topLevelItemCount() > 0 ? 1 : 0);
    return true;
}

void frmAutorização::txtIER_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || limpandoMascara_ || !item) {
        return;
    }
    const bool valido = Validar_Cod_Autorizacao();
    // While the new code is incomplete or refused, the row only mirrors the typing and nothing is
    // stored.
    if (estado_ == 2 && !valido) {
        item->setText(0, codigo());
        LV_->setCurrentItem(item);
        return;
    }
    if (estado_ == 2) {
        if (!gravaNovo()) {
            return;
        }
    } else if (estado_ == 1) {
        // Searched by the row's old code, before its text changes below; the new code would not
        // find the stored record. The box is disabled in state 1, so this path serves changes made
        // by code, such as the lower-casing in txtIER_LostFocus.
        if (guardado(item->text(0))) {
            linha_->set(CampoCredito::Código, código_);
            linha_->set(CampoCredito::Valor, platform::moneyOrZero(txtValor_->Text()));
            linha_->set(CampoCredito::CodAutorização, codigo().toLower());
            linha_->Update();
        }
        item->setText(0, codigo());
        LV_->setCurrentItem(item);
    }
    // Read again because the save changes the list's state and selection.
    if (QTreeWidgetItem* atual = selecionada()) {
        AjustaTotal(txtValor_->Text(), atual->text(1));
        // The row shows what the total now counts, so the next change adjusts from there.
        atual->setText(1, platform::formatMoney(platform::moneyOrZero(txtValor_->Text())));
    }
}

void frmAutorização::txtIER_LostFocus()
{
    const QScopedValueRollback saindo(saindo_, true);
    // If lower-casing alters the text, txtIER_Change runs at once and may store the code and leave
    // state 2. The test for a repeated code below asks for state 2, so a code stored by that step
    // is not taken for a repeat of itself.
    txtIER_->setText(codigo().toLower());
    MarcaLinhaSelecionada();
    if (estado_ == 2 && guardado(codigo())) {
        recusaRepetido();
        mostraLinha();
    }
}

// Stores the amount when the code is valid: an Update in state 1, a first record in state 2. With
// an invalid code nothing is written, but the row and the total still follow the box.
void frmAutorização::txtValor_Change()
{
    QTreeWidgetItem* item = selecionada();
    if (ocupado_ > 0 || !item) {
        return;
    }
    const QString texto = txtValor_->Text();
    // The row already shows this text, so there is nothing to store or to count.
    if (texto == item->text(1)) {
        return;
    }
    if (Validar_Cod_Autorizacao()) {
        if (estado_ == 1) {
            if (guardado(item->text(0))) {
                linha_->set(CampoCredito::Código, código_);
                linha_->set(CampoCredito::Valor, platform::moneyOrZero(texto));
                linha_->set(CampoCredito::CodAutorização, codigo().toLower());
                linha_->Update();
            }
        } else if (estado_ == 2 && !gravaNovo()) {
            // The refused row has been deleted, so neither it nor the total may be touched.
            return;
        }
    }
    QTreeWidgetItem* atual = selecionada();
    if (!atual) {
        return;
    }
    AjustaTotal(texto, atual->text(1));
    atual->setText(1, texto.isEmpty() ? QString() : platform::formatMoney(platform::moneyOrZero(texto)));
    HabilitaSair();
    // A comma third from the end means two decimals are typed, and the focus moves on: "12,50" has
    // it at index 2 of 5, while "12,5" does not. The size test keeps the index from going below
    // zero.
    if (texto.size() > 2 && texto.at(texto.size() - 3) == u',') {
        platform::sendTab(txtValor_);
    }
}

void frmAutorização::txtValor_LostFocus()
{
    MarcaLinhaSelecionada();
}

void frmAutorização::Remover_Click()
{
    if (LV_->topLevelItemCount() == 0) {
        return;
    }
    const platform::Answer resposta =
        platform::msgBox(QStringLiteral("Deseja realmente remover este lançamento: ") + codigo() + u'?',
                         platform::Buttons::YesNo, platform::Icon::Critical, QStringLiteral("Atenção!"), 2);
    // mostraLinha does nothing while a message stands, so it is cleared before the removal to let
    // the next row be shown.
    lbl_OBS_->clear();
    if (resposta == platform::Answer::Yes) {
        setEstado(3);
    }
}

// Takes the selected row out of the database, the total and the list, in that order, because the
// later steps lose the row. HabilitaSair runs after the deletion so that the removed row's mark no
// longer counts, and mostraLinha last, to validate the row now selected.
void frmAutorização::DelLinhaSel(const QString& código)
{
    if (código.isEmpty()) {
        return;
    }
    // The stored record goes only when exactly one row shows the code. If a second row repeats it,
    // removing one must not delete the record the other stands for.
    if (ExisteIER(codigo()) == 1) {
        caminho_ = platform::Settings::read(platform::context::DbAtual);
        if (guardado(código)) {
            linha_->Delete();
        }
        // A removal marks the declaration, whether or not the code had been stored.
        MarcaQorInconsistente();
    }
    AjustaTotal(QString(), txtValor_->Text());
    delete selecionada();
    HabilitaSair();
    mostraLinha();
}

bool frmAutorização::listaVazia() const
{
    return LV_->topLevelItemCount() == 0;
}

platform::Currency frmAutorização::somaGravada()
{
    return somaGravadaDe<Fenlow::OcorrenciasCreditos>(
        código_, platform::Settings::read(platform::context::DbAtual), CampoCredito::Valor);
}

void frmAutorização::insere()
{
    // The keypad and Enter come through here, so they are held back whenever the button is, for
    // example after a refused code.
    if (Inserir_->isEnabled()) {
        Inserir_Click();
    }
}

// While a row is being inserted the list is disabled and the code box enabled, so the focus goes
// to the code.
void frmAutorização::passaFoco()
{
    if (LV_->isEnabled()) {
        LV_->setFocus(Qt::TabFocusReason);
    } else if (txtIER_->isEnabled()) {
        txtIER_->setFocus(Qt::TabFocusReason);
    } else {
        Sair_->setFocus(Qt::TabFocusReason);
    }
}

void frmAutorização::recarrega()
{
    // Tells gravaValor that a dialog is open, so a zero total coming back does not delete the
    // occurrence.
    globais().DetalheAberto = true;
    Atualiza_Lista_Autorizações();
    // The load ends in state 1, which enables Sair whatever the rows' marks; this checks them
    // again.
    HabilitaSair();
}

// QLineEdit has no lost-focus signal, so the code box is served from here; txtValor_ has its own
// signal, connected in the constructor.
void frmAutorização::focoSaiu(QObject* controle)
{
    if (controle == txtIER_) {
        txtIER_LostFocus();
    }
}

} // namespace Dovrik
