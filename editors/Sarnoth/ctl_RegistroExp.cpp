/*
 * Runs the page that keeps the export registration numbers of one declaration in a list, a masked
 * box and two buttons. setNroQOR chooses the declaration and loads its numbers; a click in the
 * list or on Inserir_ opens the box, and leaving the box is what stores the number. inserindo_
 * decides whether that makes a new row or changes the selected one, removendo_ keeps the box quiet
 * during a removal, and lembrado_ holds the text from before the edit. After each write the list
 * is loaded again and Alterou is emitted.
 */
#include "editors/Sarnoth/ctl_RegistroExp.h"

#include "data/objects/RegistroExp.h"
#include "data/objects/RegistroExps.h"
#include "editors/common/Pagina.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace Sarnoth {

namespace {

using F = Fenlow::RegistroExp::Field;
using editors::menosUm;
using platform::place;
using platform::twipsRect;

// The text of an empty box, 13 characters with the slash; ValidaRE uses only its length.
const QString Vazio = QStringLiteral("__/__________");
const QString Zerado = QStringLiteral("00/0000000000");
constexpr int LarguraLista = 3855;
constexpr int LarguraComBarra = 4095;
constexpr int LinhasSemBarra = 17;

// Read at each use, so a change of the current database reaches the next load or write.
QString caminho()
{
    return platform::Settings::read(platform::context::DbAtual);
}

} // namespace

// The widgets must exist before their events are connected and the box is cleared.
ctl_RegistroExp::ctl_RegistroExp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_RegistroExp"));
    montaTela();
    ligaEventos();
    LimpaRE();
}

ctl_RegistroExp::~ctl_RegistroExp() = default;

void ctl_RegistroExp::montaTela()
{
    FrameRE_ = place(new QGroupBox(this), QStringLiteral("FrameRE"), twipsRect(0, 0, 11235, 6405));
    auto* titulo = place(new QLabel(QStringLiteral("  Registro de Exportação"), FrameRE_),
                         QStringLiteral("Label1"), twipsRect(120, 240, 10995, 300));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    lblRE_ = place(new QLabel(FrameRE_), QStringLiteral("lblRE"), twipsRect(240, 600, 5200, 4800));
    lblRE_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(new QLabel(QString(44, u' ') + QStringLiteral("Registro de Exportação"), FrameRE_),
          QStringLiteral("LvLblRE"), twipsRect(5640, 600, LarguraComBarra, 270));

    ListViewRE_ = place(new QTreeWidget(FrameRE_), QStringLiteral("ListViewRE"),
                        twipsRect(5640, 870, LarguraLista, 3675));
    // The first column holds each row's own text, always empty; the number is the second.
    ListViewRE_->setColumnCount(2);
    ListViewRE_->setColumnHidden(0, true);
    ListViewRE_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewRE_->setColumnWidth(1, platform::twipsToPixels(3755));
    ListViewRE_->setHeaderHidden(true);
    ListViewRE_->setRootIsDecorated(false);
    ListViewRE_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewRE_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewRE_->sortByColumn(1, Qt::AscendingOrder);

    txtRE_ =
        place(new QLineEdit(FrameRE_), QStringLiteral("txtRE"), twipsRect(5640, 4620, LarguraLista, 315));
    // The mask supplies the slash and shows "_" for each digit still missing, so the displayed
    // text keeps its 13 characters.
    txtRE_->setInputMask(QStringLiteral("99/9999999999;_"));

    const auto botao = [this](const char* nome, QStyle::StandardPixmap figura, int topo) {
        return editors::botaoDeFigura(FrameRE_, nome, figura, twipsRect(9735, topo, 1338, 375));
    };
    Inserir_ = botao("Inserir", QStyle::SP_FileIcon, 870);
    Remover_ = botao("Remover", QStyle::SP_DialogDiscardButton, 1305);

    // Focus catchers at both ends of the tab order keep the focus inside the page.
    passaFoco_ = place(new QWidget(this), QStringLiteral("passaFoco"), twipsRect(12060, 6420, 255, 285));
    voltaFoco_ = place(new QWidget(this), QStringLiteral("voltaFoco"), twipsRect(12360, 6420, 255, 285));
    for (QWidget* catcher : {passaFoco_, voltaFoco_}) {
        // They take focus by Tab alone, and they lie to the right of the page's 11235 twips, out
        // of sight.
        catcher->setFocusPolicy(Qt::TabFocus);
    }
    // Each call links one pair, so the loop goes along the chain in order. Tab past Inserir_
    // reaches voltaFoco_, which sends the focus to the list; going back from the list reaches
    // passaFoco_, which sends it to Inserir_.
    QWidget* anterior = passaFoco_;
    for (QWidget* proximo : {static_cast<QWidget*>(ListViewRE_), static_cast<QWidget*>(txtRE_),
                             static_cast<QWidget*>(Remover_), static_cast<QWidget*>(Inserir_), voltaFoco_}) {
        QWidget::setTabOrder(anterior, proximo);
        anterior = proximo;
    }
    setFocusProxy(Inserir_);
}

void ctl_RegistroExp::ligaEventos()
{
    using platform::guard;
    platform::segueItemAtual(*ListViewRE_, this, [this](QTreeWidgetItem*) { ListViewRE_Click(); });
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(Remover_, &QPushButton::clicked, this, guard([this] { Remover_Click(); }));
    for (QObject* parte : {static_cast<QObject*>(ListViewRE_), static_cast<QObject*>(txtRE_),
                           static_cast<QObject*>(Inserir_), static_cast<QObject*>(Remover_),
                           static_cast<QObject*>(passaFoco_), static_cast<QObject*>(voltaFoco_)}) {
        // Keys and focus changes arrive at the child that has the focus and not at the page, so
        // each focusable part is filtered.
        parte->installEventFilter(this);
    }
}

QSize ctl_RegistroExp::sizeHint() const
{
    return {platform::twipsToPixels(11235), platform::twipsToPixels(6405)};
}

// A map without NroQOR yields -1, which setNroQOR ignores, so the page keeps what it had.
void ctl_RegistroExp::readProperties(const QVariantMap& stored)
{
    const QVariant numero = stored.value(QStringLiteral("NroQOR"), -1);
    setNroQOR(static_cast<std::int32_t>(numero.toLongLong()));
}

// The number is set before CarregaLista, which reads it, and the box is cleared before the load
// puts the first number there. A value of -1 changes nothing, while an empty or null one leaves an
// empty list.
void ctl_RegistroExp::setNroQOR(const platform::Value& vNewValue)
{
    if (menosUm(vNewValue)) {
        return;
    }
    registro().DBIndex(caminho());
    NroQOR_ = vNewValue;
    LimpaRE();
    CarregaLista();
    removendo_ = false;
    estadoDaLista();
}

bool ctl_RegistroExp::semDeclaracao() const
{
    return NroQOR_.isEmpty() || NroQOR_.isNull() || menosUm(NroQOR_);
}

// Made on first use and then shared by inserting, changing and removing, so fields set by one step
// are still there in the next.
Fenlow::RegistroExp& ctl_RegistroExp::registro()
{
    if (!registro_) {
        registro_ = std::make_unique<Fenlow::RegistroExp>();
    }
    return *registro_;
}

// Accepts a complete number that is not all zeros: "12/3456789012" passes, while "12/34567_____"
// and "00/0000000000" do not.
bool ctl_RegistroExp::ValidaRE(const QString& numero)
{
    return numero.size() == Vazio.size() && numero != Zerado && !numero.contains(u'_');
}

// ---- The box and the list

void ctl_RegistroExp::MostraRE(const QString& numero)
{
    // Slash and blanks are taken out because the mask puts them back: "12/3456789012" goes in as
    // 123456789012.
    txtRE_->setText(QString(numero).remove(u'/').remove(u'_'));
}

// The displayed text keeps "_" for missing digits, which ValidaRE looks for; text() would leave
// them out.
QString ctl_RegistroExp::LeRE() const
{
    return txtRE_->displayText();
}

void ctl_RegistroExp::LimpaRE()
{
    txtRE_->clear();
}

// Looks in the list and not in the database, which holds good because each write is followed by a
// new load. The match includes the slash.
bool ctl_RegistroExp::ExisteRE(const QString& numero) const
{
    return !ListViewRE_->findItems(numero, Qt::MatchExactly, 1).isEmpty();
}

QString ctl_RegistroExp::numeroSelecionado() const
{
    const QTreeWidgetItem* atual = ListViewRE_->currentItem();
    return atual ? atual->text(1) : QString();
}

void ctl_RegistroExp::CarregaLista()
{
    // The load shows its first number itself and leaves the box as its steps say, not as a click would.
    const QSignalBlocker calada(ListViewRE_);
    ListViewRE_->clear();
    if (semDeclaracao()) {
        return;
    }
    Fenlow::RegistroExps numeros;
    numeros.DBIndex(caminho());
    numeros.Fetch(NroQOR_);
    if (numeros.Count() > 0) {
        for (auto numero = numeros.MoveFirst(); numero; numero = numeros.MoveNext()) {
            // Built with the list as parent, so the row is added at once and the list owns it.
            auto* linha = new QTreeWidgetItem(ListViewRE_, {QString(), numero->get(F::RE).textOrEmpty()});
            linha->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
        // A single number locks the box; with more rows the box keeps the state it had.
        if (ListViewRE_->topLevelItemCount() == 1) {
            txtRE_->setEnabled(false);
        }
        MostraItem(0);
    }
    AjustaLargura();
}

// A row out of range is ignored. The box is filled here because the list's signals are blocked
// during a load.
void ctl_RegistroExp::MostraItem(int linha)
{
    if (QTreeWidgetItem* item = ListViewRE_->topLevelItem(linha)) {
        ListViewRE_->setCurrentItem(item);
        MostraRE(item->text(1));
    }
}

// When the number is not listed, the current row stays as the load left it.
void ctl_RegistroExp::selecionaNumero(const QString& numero)
{
    const auto achados = ListViewRE_->findItems(numero, Qt::MatchExactly, 1);
    if (!achados.isEmpty()) {
        platform::poeItemAtual(*ListViewRE_, achados.last());
        ListViewRE_->scrollToItem(achados.last());
    }
}

// The list widens to make room for the scroll bar: 17 rows keep 3855 twips, 18 rows give 4095.
void ctl_RegistroExp::AjustaLargura()
{
    const bool comBarra = ListViewRE_->topLevelItemCount() > LinhasSemBarra;
    QRect area = ListViewRE_->geometry();
    area.setWidth(platform::twipsToPixels(comBarra ? LarguraComBarra : LarguraLista));
    ListViewRE_->setGeometry(area);
}

// Rows only enable Remover_; the box is opened by a click in the list or by Inserir_Click.
void ctl_RegistroExp::estadoDaLista()
{
    if (ListViewRE_->topLevelItemCount() > 0) {
        Remover_->setEnabled(true);
    } else {
        txtRE_->setEnabled(false);
        Remover_->setEnabled(false);
    }
}

void ctl_RegistroExp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LimpaRE();
    lblRE_->setText(
        QString(9, u'\n') + QStringLiteral("Informar o(s) número(s) do(s) Registro(s) de Exportação") +
        QStringLiteral("\n\n") + QStringLiteral("averbados pela Receita Federal nesta referência."));
    Remover_->setEnabled(false);
    if (Inserir_->isVisible()) {
        Inserir_->setFocus(Qt::OtherFocusReason);
    }
    // The page painted afresh: a list with numbers can lose one at once, the one it highlights and the box
    // shows; an empty one takes none typed into the box.
    if (ListViewRE_->currentItem()) {
        MostraRE(numeroSelecionado());
    }
    estadoDaLista();
}

// ---- The user's steps

void ctl_RegistroExp::ListViewRE_Click()
{
    if (ListViewRE_->topLevelItemCount() == 0) {
        return;
    }
    Remover_->setEnabled(true);
    txtRE_->setEnabled(true);
    MostraRE(numeroSelecionado());
    inserindo_ = false;
}

// Locks the list and both buttons while a number is typed; txtRE_LostFocus opens the list and
// Inserir_ again. The text on entry is kept, both to restore it and to see whether it changed.
void ctl_RegistroExp::txtRE_GotFocus()
{
    ListViewRE_->setEnabled(false);
    Remover_->setEnabled(false);
    Inserir_->setEnabled(false);
    lembrado_ = LeRE();
}

// The box is enabled first because a disabled widget takes no focus, and cleared first because
// txtRE_GotFocus remembers its text.
void ctl_RegistroExp::Inserir_Click()
{
    txtRE_->setEnabled(true);
    LimpaRE();
    inserindo_ = true;
    txtRE_->setFocus(Qt::OtherFocusReason);
}

// Stores what was typed. An invalid text is dropped when inserting and put back with a message
// when changing; a valid one goes to GravaAlteracao or becomes a new row. During a removal nothing
// is stored as a change and no invalid number is reported.
void ctl_RegistroExp::txtRE_LostFocus()
{
    // Enabled before anything else, since the paths below move the focus to one of these two.
    ListViewRE_->setEnabled(true);
    Inserir_->setEnabled(true);
    const QString numero = LeRE();
    if (!ValidaRE(numero)) {
        txtRE_->setEnabled(false);
        if (inserindo_) {
            // An unfinished number is dropped without a word.
            LimpaRE();
        } else if (!removendo_) {
            platform::msgBox(QStringLiteral("Registro de Exportação inválido."), platform::Buttons::Ok,
                             platform::Icon::Information);
            MostraRE(lembrado_);
            Inserir_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (!inserindo_) {
        if (!removendo_) {
            // The change must be written before the reload, because it finds the stored row by the
            // number still selected in the list.
            GravaAlteracao();
            CarregaLista();
            selecionaNumero(numero);
            Inserir_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (ExisteRE(numero)) {
        platform::msgBox(QStringLiteral("Registro de Exportação em Duplicidade."), platform::Buttons::Ok,
                         platform::Icon::Information);
        // Starts over with an empty box, still inserting.
        Inserir_Click();
        return;
    }
    Fenlow::RegistroExp& novo = registro();
    novo.DBIndex(caminho());
    // Removes what an earlier step left in the shared object, so that only the two values below go
    // into the new row.
    novo.Clear();
    novo.set(F::NroQOR, NroQOR_);
    novo.set(F::RE, numero);
    novo.Create();
    CarregaLista();
    selecionaNumero(numero);
    // The reload left the first number in the box, so the new one is put back.
    MostraRE(numero);
    txtRE_->setEnabled(false);
    Remover_->setEnabled(true);
    inserindo_ = false;
    ListViewRE_->setFocus(Qt::OtherFocusReason);
    emit Alterou();
}

// Changes part of the row's key, so the row is fetched by the old number and then given the new
// one. Nothing is written when the text is as it was on entry or equals the selected number.
void ctl_RegistroExp::GravaAlteracao()
{
    const QString numero = LeRE();
    const QString selecionado = numeroSelecionado();
    if (numero == lembrado_ || ListViewRE_->topLevelItemCount() == 0 || numero == selecionado) {
        return;
    }
    // The table's key refuses a number the declaration already has: the user is told, and the list shows
    // the stored numbers again.
    if (ExisteRE(numero)) {
        platform::msgBox(QStringLiteral("Registro de Exportação em Duplicidade."), platform::Buttons::Ok,
                         platform::Icon::Information);
        return;
    }
    Fenlow::RegistroExp& alterado = registro();
    alterado.DBIndex(caminho());
    alterado.Fetch(NroQOR_, selecionado);
    alterado.set(F::RE, numero);
    alterado.Update();
    emit Alterou();
}

void ctl_RegistroExp::Remover_Click()
{
    if (ListViewRE_->topLevelItemCount() == 0) {
        return;
    }
    // The question and the steps after it can take the focus from the box; the flag keeps
    // txtRE_LostFocus from complaining or saving a change meanwhile. It is lowered only at the
    // end, after the focus has moved.
    removendo_ = true;
    const QString numero = LeRE();
    // The second button, No, is the default.
    if (platform::msgBox(QStringLiteral("Deseja realmente remover este Registro de Exportação: ") + numero +
                             u'?',
                         platform::Buttons::YesNo, platform::Icon::Critical, QStringLiteral("Atenção!"),
                         2) == platform::Answer::Yes) {
        RemoveRE(numero);
    }
    if (ListViewRE_->isEnabled()) {
        ListViewRE_->setFocus(Qt::OtherFocusReason);
    }
    estadoDaLista();
    removendo_ = false;
}

void ctl_RegistroExp::RemoveRE(const QString& numero)
{
    if (ListViewRE_->topLevelItemCount() == 0 || !ExisteRE(numero)) {
        return;
    }
    // The row is named by its key: a number that is not stored removes nothing.
    Fenlow::RegistroExp& removido = registro();
    removido.DBIndex(caminho());
    removido.set(F::NroQOR, NroQOR_);
    removido.set(F::RE, numero);
    removido.Delete();
    CarregaLista();
    // A load that finds no rows leaves the box untouched, so the removed number is cleared here.
    if (ListViewRE_->topLevelItemCount() == 0) {
        LimpaRE();
        txtRE_->setEnabled(false);
        Remover_->setEnabled(false);
    }
    emit Alterou();
}

// ---- Keys and focus

bool ctl_RegistroExp::teclaDaPagina(int codigo)
{
    switch (codigo) {
    case platform::vk::Add:
        Inserir_Click();
        return true;
    case platform::vk::Subtract:
        Remover_Click();
        return true;
    // Return acts as Tab, so in the box it leaves the field and brings on txtRE_LostFocus.
    case platform::vk::Return:
        platform::sendTab(this);
        return true;
    case platform::vk::Escape:
        if (txtRE_->isEnabled()) {
            // txtRE_GotFocus disabled this button, and it has to be enabled before it can take the
            // focus.
            Inserir_->setEnabled(true);
            Inserir_->setFocus(Qt::TabFocusReason);
            platform::sendTab(this);
            return true;
        }
        return false;
    default:
        // Other keys pressed outside the box bring the focus to the list, and the key still goes
        // on to its widget.
        if (ListViewRE_->isEnabled() && !txtRE_->hasFocus()) {
            ListViewRE_->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
}

bool ctl_RegistroExp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
            // Tab and Backtab are left to Qt, which follows the order set in montaTela.
            break;
        }
        bool consumida = false;
        platform::guarded(
            [&] { consumida = teclaDaPagina(platform::virtualKeyCode(*static_cast<QKeyEvent*>(event))); });
        return consumida;
    }
    case QEvent::FocusIn:
        // Focus changes that the helper does not count as moves between controls are passed over,
        // so they neither lock the page nor, on the way out, store a number.
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        if (watched == txtRE_) {
            platform::guarded([this] { txtRE_GotFocus(); });
        } else if (watched == ListViewRE_ && ListViewRE_->topLevelItemCount() > 0) {
            MostraRE(numeroSelecionado());
        } else if (watched == passaFoco_) {
            // Either target may still be disabled from typing in the box, so it is enabled before
            // the focus is handed on.
            Inserir_->setEnabled(true);
            Inserir_->setFocus(Qt::TabFocusReason);
        } else if (watched == voltaFoco_) {
            ListViewRE_->setEnabled(true);
            ListViewRE_->setFocus(Qt::TabFocusReason);
        }
        break;
    case QEvent::FocusOut:
        if (watched == txtRE_ && platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            platform::guarded([this] { txtRE_LostFocus(); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Sarnoth
