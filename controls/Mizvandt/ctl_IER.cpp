/*
 * Keeps a grid of IEs and amounts for one código in step with the database, the total and the two
 * boxes that edit the selected row. Setting the código or showing the control reloads the grid; a
 * row change fetches its record into the shared linha_ and fills the boxes; a change in the value
 * box writes that record back. An insertion starts as a blank first row and becomes a record only
 * when the IE box loses the focus with a valid, new IE. estadoEdicao_, ultimaAcao_ and mostrando_
 * tell apart handlers that run inside one another.
 */
#include "controls/Mizvandt/ctl_IER.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "data/objects/IEsRemetentes.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "utility/validation/Pavrolt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace Mizvandt {

namespace {

using F = Fenlow::IERemetente::Field;

// The old mask "###.###.###.###": digits in every place, "_" where none is typed yet.
const QString MascaraIE = QStringLiteral("000.000.000.000;_");
const QString ValorZero = QStringLiteral("0,00");
using platform::atencao;

using platform::place;
using platform::twipsRect;

QLabel* label(const QString& caption, const QString& name, const QRect& geometry, QWidget* parent)
{
    return place(new QLabel(caption, parent), name, geometry);
}

} // namespace

ctl_IER::ctl_IER(QWidget* parent)
    : QWidget(parent)
    , Frame1_(place(new QGroupBox(this), QStringLiteral("Frame1"), twipsRect(0, 0, 3180, 2040)))
    , ListaIER_(place(new Oskavin::ctl_ListaGrid(Frame1_), QStringLiteral("ListaIER"),
                      twipsRect(30, 120, 3120, 795)))
    , LblValor1_(label(QStringLiteral("Total "), QStringLiteral("LblValor1"), twipsRect(30, 915, 1470, 255),
                       Frame1_))
    , LblValor_(label(ValorZero, QStringLiteral("LblValor"), twipsRect(1500, 915, 1365, 255), Frame1_))
    , lblIERemetente_(label(QStringLiteral(" IE do Remetente "), QStringLiteral("lblIERemetente"),
                            twipsRect(30, 1170, 1470, 255), Frame1_))
    , txtIER_(place(new QLineEdit(Frame1_), QStringLiteral("txtIER"), twipsRect(1500, 1170, 1365, 255)))
    , Label1_(
          label(QStringLiteral(" Valor "), QStringLiteral("Label1"), twipsRect(30, 1425, 1470, 255), Frame1_))
    , txtValor_(place(new Kesmalt::ctl_CurrencyBox(Frame1_), QStringLiteral("txtValor"),
                      twipsRect(1500, 1425, 1365, 255)))
    , Remover_(place(new QPushButton(Frame1_), QStringLiteral("Remover"), twipsRect(60, 1700, 1470, 295)))
    , Inserir_(place(new QPushButton(Frame1_), QStringLiteral("Inserir"), twipsRect(1530, 1700, 1350, 295)))
    , PassaFoco_(place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(3150, 2580, 435, 405)))
{
    // The control takes the size of the frame, 2040 twips high. PassaFoco_ is placed at 2580, so
    // it is out of sight but can still take the focus.
    resize(Frame1_->size());
    ListaIER_->setCols(2);
    txtIER_->setInputMask(MascaraIE);
    txtValor_->setMaxLenOKT(15);
    Remover_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    Remover_->setAccessibleName(QStringLiteral("Remover"));
    Inserir_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Inserir_->setAccessibleName(QStringLiteral("Inserir"));
    PassaFoco_->setFocusPolicy(Qt::StrongFocus);

    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(ListaIER_);
    QWidget::setTabOrder(ListaIER_, txtIER_);
    QWidget::setTabOrder(txtIER_, txtValor_);
    QWidget::setTabOrder(txtValor_, Remover_);
    QWidget::setTabOrder(Remover_, Inserir_);
    // The chain ends in PassaFoco_, whose FocusIn eventFilter turns to the grid, so Tab after
    // Inserir_ starts again at the grid instead of leaving the control.
    QWidget::setTabOrder(Inserir_, PassaFoco_);
    txtIER_->installEventFilter(this);
    PassaFoco_->installEventFilter(this);

    const auto guarded = [this](void (ctl_IER::*handler)()) {
        return [this, handler] {
            platform::guarded([this, handler] { (this->*handler)(); });
        };
    };
    connect(ListaIER_, &Oskavin::ctl_ListaGrid::RowColChange, this, guarded(&ctl_IER::MudouLinha));
    connect(ListaIER_, &Oskavin::ctl_ListaGrid::MouseUp, this, guarded(&ctl_IER::MudouLinha));
    connect(ListaIER_, &Oskavin::ctl_ListaGrid::KeyDown, this, [this](std::int16_t* keyCode, std::int16_t*) {
        platform::guarded([this, keyCode] { ListaIER_KeyDown(*keyCode); });
    });
    connect(ListaIER_, &Oskavin::ctl_ListaGrid::DblClick, this, [this] { platform::sendTab(ListaIER_); });
    connect(Inserir_, &QPushButton::clicked, this, guarded(&ctl_IER::Inserir_Click));
    connect(Remover_, &QPushButton::clicked, this, guarded(&ctl_IER::Remover_Click));
    // State 1 lets the next change be empty or zero without a message, see txtValor_Change.
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::GotFocus, this, [this] { estadoEdicao_ = 1; });
    connect(txtValor_, &Kesmalt::ctl_CurrencyBox::Change, this, guarded(&ctl_IER::txtValor_Change));

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focoMudou(now); });

    FormataLista();
    CarregaLista(); // no occurrence yet: an empty, locked list
}

ctl_IER::~ctl_IER() = default;

void ctl_IER::setCódigo(const platform::Value& código)
{
    // -1 is ignored and the list already loaded stays; an empty value is let through and empties
    // the list.
    if (código.isNumeric() && código.toLong() == -1) {
        return;
    }
    caminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    código_ = código;
    CarregaLista();
}

bool ctl_IER::semCódigo() const
{
    return código_.isEmpty() || (código_.isNumeric() && código_.toLong() == -1);
}

// One object serves the reads and writes of single records. It is made on first use and gets the
// path on each call, as caminhoBanco_ may have changed since. What it holds between calls matters:
// txtValor_Change updates the record that MudouLinha fetched or txtIER_LostFocus created.
Fenlow::IERemetente& ctl_IER::linha()
{
    if (!linha_) {
        linha_ = std::make_unique<Fenlow::IERemetente>();
    }
    linha_->DBIndex(caminhoBanco_);
    return *linha_;
}

void ctl_IER::CarregaLista()
{
    ZeraTotal();
    InicializaCampos();
    estadoEdicao_ = 0;
    ListaIER_->Clear();
    if (semCódigo()) {
        // The list stays empty, with its headings, and nothing can be added without an occurrence.
        ListaIER_->setRows(0);
        FormataLista();
        DesabilitaCampos();
        Inserir_->setEnabled(false);
        Remover_->setEnabled(false);
        return;
    }
    Fenlow::IEsRemetentes lista;
    caminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    lista.DBIndex(caminhoBanco_);
    lista.Fetch(código_);
    const std::int32_t count = lista.Count();
    ListaIER_->setRows(count);
    if (count == 0) {
        LimpaPrimeiraLinha();
        MudouLinha();
        FormataLista();
        return;
    }
    // Drawing is off only while the rows are added; both early returns come before this, so they
    // cannot leave it off.
    ListaIER_->setRedraw(false);
    int position = 1;
    for (auto row = lista.MoveFirst(); row; row = lista.MoveNext(), ++position) {
        const platform::Currency valor = row->get(F::Valor).toCurrency();
        ListaIER_->AddItem(row->get(F::IERemetente).textOrEmpty() + u'\t' + platform::formatMoney(valor),
                           position);
        total_ += valor;
    }
    ListaIER_->RemoveItem(count + 1);
    LblValor_->setText(platform::formatMoney(total_));
    std::int16_t first = 1;
    ListaIER_->SelecionaLinha(first);
    ListaIER_->setTopRow(1);
    ListaIER_->setRedraw(true);
    FormataLista();
    MudouLinha();
}

// Column 0 is the IE and column 1 the amount; the other methods read and write the grid by these
// numbers.
void ctl_IER::FormataLista()
{
    ListaIER_->setLines(2);
    ListaIER_->setColWidth(0, 1460);
    ListaIER_->setColWidth(1, 1350);
    ListaIER_->setHeader(0, QStringLiteral("IE do Remetente "));
    ListaIER_->setHeader(1, QStringLiteral("Valor "));
    ListaIER_->setColAlignment(0, 3);
    ListaIER_->setColAlignment(1, 6);
    ListaIER_->Refresh();
}

// Unlike AtualizaTotal this emits no msgValor, so a reload does not announce its new total.
void ctl_IER::ZeraTotal()
{
    total_ = platform::Currency();
    LblValor_->setText(ValorZero);
}

void ctl_IER::InicializaCampos()
{
    setIEText(QString());
    setValorText(QStringLiteral("0.00"));
    txtIER_->setEnabled(false);
}

void ctl_IER::LimpaPrimeiraLinha()
{
    ListaIER_->setTextMatrix(1, 0, QString());
    ListaIER_->setTextMatrix(1, 1, ValorZero);
    std::int16_t first = 1;
    ListaIER_->SelecionaLinha(first);
}

std::int16_t ctl_IER::ExisteIER(const QString& IE) const
{
    for (int row = 1; row <= ListaIER_->Rows(); ++row) {
        if (ListaIER_->TextMatrix(row, 0) == IE) {
            return static_cast<std::int16_t>(row);
        }
    }
    return 0;
}

void ctl_IER::SelecionaIE(const QString& IE)
{
    std::int16_t row = ExisteIER(IE);
    ListaIER_->SelecionaLinha(row);
}

// The selected row becomes the one the value box edits.
void ctl_IER::MudouLinha()
{
    if (const QString ie = ListaIER_->TextMatrix(ListaIER_->RowSel(), 0); !ie.isEmpty()) {
        linha().Fetch(código_, ie);
    }
    MostraLinha();
    Remover_->setEnabled(ListaIER_->Rows() >= 1);
}

void ctl_IER::MostraLinha()
{
    const int row = ListaIER_->RowSel();
    setIEText(ListaIER_->TextMatrix(row, 0));
    setValorText(ListaIER_->TextMatrix(row, 1));
    Inserir_->setEnabled(true);
    if (ListaIER_->Rows() == 0) {
        DesabilitaCampos();
    } else {
        // Unlocks both boxes, then the IE is locked again: the IE of an existing row cannot be
        // edited. Only Inserir_Click leaves that box open, by calling HabilitaCampos after InsIER
        // has been through here.
        HabilitaCampos();
        txtIER_->setEnabled(false);
    }
}

void ctl_IER::HabilitaCampos()
{
    txtIER_->setEnabled(true);
    txtValor_->setEnabled(true);
}

void ctl_IER::DesabilitaCampos()
{
    txtIER_->setEnabled(false);
    txtValor_->setEnabled(false);
}

// The text goes in with no mask and is fitted when the mask comes back.
void ctl_IER::setIEText(const QString& ie)
{
    txtIER_->setInputMask(QString());
    txtIER_->setText(ie);
    txtIER_->setInputMask(MascaraIE);
}

void ctl_IER::setValorText(const QString& valor)
{
    // setText can raise Change before it returns. The flag makes txtValor_Change ignore it;
    // otherwise showing a row could count as an edit and write to the database.
    mostrando_ = true;
    txtValor_->setText(valor);
    mostrando_ = false;
}

// Works from the total on the label and swaps one row's amount for another: 150,00 with antigo
// 50,00 and novo 80,00 gives 180,00. An empty text counts as zero, which is how a removal only
// subtracts. msgValor goes out after total_ is set but before the label is, so a listener that
// runs at once finds the label still old.
void ctl_IER::AtualizaTotal(const QString& novo, const QString& antigo)
{
    total_ = platform::moneyOrZero(LblValor_->text()) - platform::moneyOrZero(antigo) +
             platform::moneyOrZero(novo);
    emit msgValor();
    LblValor_->setText(platform::formatMoney(total_));
}

// With no rows, row 1 is reused and only the count goes up; otherwise a blank row is put in front.
// Either way the new row is row 1 and selected, so MudouLinha fills the boxes from it.
void ctl_IER::InsIER()
{
    if (ListaIER_->Rows() == 0) {
        LimpaPrimeiraLinha();
    } else {
        ListaIER_->AddItem(QString(), 1);
    }
    ListaIER_->setRows(ListaIER_->Rows() + 1);
    FormataLista();
    ListaIER_->setTopRow(1);
    std::int16_t first = 1;
    ListaIER_->SelecionaLinha(first);
    MudouLinha();
}

void ctl_IER::Inserir_Click()
{
    estadoEdicao_ = 3;
    InsIER();
    HabilitaCampos();
    // A disabled box cannot take the focus, hence HabilitaCampos before this. The button loses the
    // focus before it is disabled below, and AcaoInsere replaces an earlier AcaoCancela, which
    // would make txtIER_LostFocus skip its checks.
    txtIER_->setFocus(Qt::TabFocusReason);
    ultimaAcao_ = AcaoInsere;
    Inserir_->setEnabled(false);
    Remover_->setEnabled(false);
    estadoEdicao_ = 0;
}

void ctl_IER::Remover_Click()
{
    ultimaAcao_ = AcaoRemove;
    const QString ie = txtIER_->displayText();
    if (platform::msgBox(QStringLiteral("Deseja realmente remover este IE do Remetente: ") + ie + u'?',
                         platform::Buttons::YesNo, platform::Icon::Critical, atencao(),
                         2) == platform::Answer::Yes) {
        DelIERSel(ie);
    }
    if (ListaIER_->Rows() == 0) {
        Remover_->setEnabled(false);
    }
}

// With an IE, the record is deleted, the total reduced and the row dropped. With an empty IE only
// the blank row of an insertion goes, and neither the stored records nor the total change.
void ctl_IER::DelIERSel(const QString& IE)
{
    const std::int16_t row = ExisteIER(IE);
    if (!IE.isEmpty()) {
        caminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
        Fenlow::IERemetente& sender = linha();
        sender.Fetch(código_, IE);
        sender.Delete();
        // The total loses what the row of that IE showed.
        AtualizaTotal(QString(), row > 0 ? ListaIER_->TextMatrix(row, 1) : QString());
    }
    if (row == 0) {
        return;
    }
    // The last row is blanked and the count set to 0, which leaves what InsIER starts from: a
    // blank row 1 with Rows() at zero.
    if (ListaIER_->Rows() == 1) {
        LimpaPrimeiraLinha();
        ListaIER_->setRows(0);
    } else {
        ListaIER_->RemoveItem(row);
        ListaIER_->setRows(ListaIER_->Rows() - 1);
    }
    MudouLinha();
}

void ctl_IER::ListaIER_KeyDown(std::int16_t keyCode)
{
    switch (keyCode) {
    case platform::vk::Return:
        platform::sendTab(ListaIER_);
        break;
    case platform::vk::Add:
        Inserir_->click(); // nothing while the button is disabled
        break;
    case platform::vk::Subtract:
        Remover_->click();
        break;
    default:
        break;
    }
}

// True makes eventFilter swallow the key. Enter only moves the focus, and the check of the IE
// follows from losing it. A swallowed Escape cancels the insertion without also reaching a host
// dialog.
bool ctl_IER::txtIER_KeyPress(QKeyEvent* event)
{
    const int key = platform::keyAscii(*event);
    if (key == platform::ascii::CarriageReturn) {
        ultimaAcao_ = AcaoEnter;
        platform::sendTab(txtIER_);
        return true;
    }
    if (key == platform::ascii::Escape && txtIER_->isEnabled()) {
        CancelaInsercao();
        return true;
    }
    return false;
}

// The empty row of the insertion goes, and the focus leaves the IE box.
void ctl_IER::CancelaInsercao()
{
    // Set first, so that if the steps below take the focus away, txtIER_LostFocus skips its checks
    // for the IE given up.
    ultimaAcao_ = AcaoCancela;
    txtIER_->clear();
    DelIERSel(QString());
    estadoEdicao_ = 0;
    // Locking the box may have moved the focus on already.
    if (txtIER_->hasFocus()) {
        platform::sendTab(txtIER_);
    }
}

void ctl_IER::txtIER_LostFocus()
{
    if (ultimaAcao_ != AcaoCancela) {
        // ie is the masked form, used for comparing and storing; typed tells whether anything was
        // entered. With nothing typed, ie is still ___.___.___.___ and not empty, while typed is.
        const QString ie = txtIER_->displayText();
        const QString typed = txtIER_->text().remove(u'.');
        const auto refuse = [this](const QString& reason) {
            platform::msgBox(reason + QStringLiteral("\r\n\r\nEsta operação será cancelada."),
                             platform::Buttons::Ok, platform::Icon::Critical, atencao());
            CancelaInsercao();
        };
        if (typed.isEmpty()) {
            CancelaInsercao();
        } else if (ExisteIER(ie) > 0) {
            refuse(QStringLiteral("IE já existe, não pode haver IE em duplicidade!"));
        } else if (!Pavrolt::Classe().calcula_dc_inscricao(ie)) {
            refuse(QStringLiteral("IE Inválida!"));
        } else if (const int row = ListaIER_->RowSel(); ListaIER_->TextMatrix(row, 0) != ie) {
            Fenlow::IERemetente& sender = linha();
            // The amount is not set here: Create stores the IE with its código, and the value box
            // updates the same record later. The grid gets the IE only after Create.
            sender.Clear();
            sender.set(F::Código, código_);
            sender.set(F::IERemetente, ie);
            sender.Create();
            ListaIER_->setTextMatrix(row, 0, ie);
            SelecionaIE(ie);
        }
    }
    txtIER_->setEnabled(false);
    Inserir_->setEnabled(true);
    const bool rows = ListaIER_->Rows() > 0;
    Remover_->setEnabled(rows);
    txtValor_->setEnabled(rows);
    estadoEdicao_ = 0;
}

void ctl_IER::txtValor_Change()
{
    if (mostrando_ || !txtValor_->isEnabled()) {
        return;
    }
    const QString texto = txtValor_->Text();
    // An empty or zero amount is refused, except for the first change after the box got the focus
    // (1) or during an insertion (3).
    if ((texto.isEmpty() || texto == ValorZero) && estadoEdicao_ != 1 && estadoEdicao_ != 3) {
        platform::msgBox(QStringLiteral("Valor Inválido!"), platform::Buttons::Ok, platform::Icon::Critical,
                         atencao());
        txtValor_->setFocus(Qt::OtherFocusReason);
        // Set after setFocus, because a GotFocus raised by it would put 1 here and let the next
        // empty or zero amount through.
        estadoEdicao_ = 2;
        return;
    }
    const int row = ListaIER_->RowSel();
    const QString antigo = ListaIER_->TextMatrix(row, 1);
    // If 1 and then 12 arrive on a row of 0,00, the record is written twice. With a total of
    // 100,00 the label goes to 101,00 and then to 112,00, as antigo is 1,00 by the second time.
    if (antigo != texto) {
        const platform::Currency valor = platform::moneyOrZero(texto);
        Fenlow::IERemetente& sender = linha();
        sender.set(F::Valor, valor);
        sender.Update();
        AtualizaTotal(texto, antigo);
        const QString ie = ListaIER_->TextMatrix(row, 0);
        ListaIER_->setTextMatrix(row, 1, platform::formatMoney(valor));
        SelecionaIE(ie);
    }
    estadoEdicao_ = 0;
}

// Reduces the focus moves to one GotFocus and one LostFocus per visit; moves between the inner
// boxes emit nothing. No focus at all, or focus in another window such as a message box, does not
// count as leaving.
void ctl_IER::focoMudou(QWidget* now)
{
    if (now == nullptr || now->window() != window()) {
        return;
    }
    const bool dentro = isAncestorOf(now);
    if (dentro == focoDentro_) {
        return;
    }
    focoDentro_ = dentro;
    if (dentro) {
        emit GotFocus();
    } else {
        emit LostFocus();
    }
}

void ctl_IER::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list on screen is read again each time the control comes into sight.
    platform::guarded([this] {
        CarregaLista();
        txtIER_->setEnabled(false);
    });
}

void ctl_IER::keyPressEvent(QKeyEvent* event)
{
    // Enter from the grid has moved the focus on already; it must press no default button of the host.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ctl_IER::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PassaFoco_ && event->type() == QEvent::FocusIn) {
        ListaIER_->setFocus(Qt::TabFocusReason);
        return false;
    }
    if (watched != txtIER_) {
        return QWidget::eventFilter(watched, event);
    }
    QObject* const box = txtIER_; // the box's own handling first, through its public entry
    switch (event->type()) {
    case QEvent::KeyPress: {
        bool handled = false;
        platform::guarded([&] { handled = txtIER_KeyPress(static_cast<QKeyEvent*>(event)); });
        return handled;
    }
    case QEvent::FocusIn:
        box->event(event);
        txtIER_->selectAll();
        return true;
    case QEvent::FocusOut:
        box->event(event);
        // A box that was locked while it had the focus is not checked, nor is a loss whose reason
        // isControlFocusChange rejects. The box finishes its own FocusOut first, because the check
        // may open a message box.
        if (txtIER_->isEnabled() &&
            platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            platform::guarded([this] { txtIER_LostFocus(); });
        }
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace Mizvandt
