/*
 * Shows the description and the amount of one code of a declaration and stores what the user
 * types. The control keeps one row object, linha_, which carries the declaration, the code, the
 * row key and the value; setting the declaration clears it, and setting the code fills it again
 * from the database. A change in the box goes through txt3_Change, which drops changes that leave
 * the amount as it was and passes the rest to setValor, where the row key decides between creating
 * and updating. The declaration must therefore be set before the code, and the code before a
 * value.
 */
#include "editors/Lavrenco/ctl_TORLU3.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Ui.h"
#if LAVRENCO_QV
#include "second/data/database/MantemDB.h"
#include "second/data/objects/TORLU.h"
#include "second/data/objects/TORLUs.h"
#else
#include "data/database/MantemDB.h"
#include "data/objects/TORLU.h"
#include "data/objects/TORLUs.h"
#endif

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace LAVRENCO_NAMESPACE {

namespace {

using platform::Currency;
using platform::place;
using platform::twipsRect;

#if LAVRENCO_QV
using Linhas = Marsolt::TORLUs;
constexpr auto ChaveBanco = platform::context::QvDbAtual;
constexpr auto Declaracao = Linha::Field::Declaração;
std::shared_ptr<platform::db::Database> bancoAberto(const QString& caminho)
{
    return Marsolt::MantemDB().qvDB(caminho);
}
#else
using Linhas = Fenlow::TORLUs;
constexpr auto ChaveBanco = platform::context::DbAtual;
constexpr auto Declaracao = Linha::Field::NroQOR;
std::shared_ptr<platform::db::Database> bancoAberto(const QString& caminho)
{
    return Fenlow::MantemDB().morvDB(caminho);
}
#endif
using F = Linha::Field;

// The value is in blue-green-red order: no blue, full green and full red give yellow.
constexpr int Amarelo = 0x00FFFF;

// Null, empty, -1 and 0 all mean that nothing is set. The test serves both the declaration and the
// row key, and for the key it decides whether setValor creates a row or updates one.
bool semValor(const platform::Value& valor)
{
    return valor.isNull() || valor.isEmpty() ||
           (valor.isNumeric() && (valor.toDouble() == -1 || valor.toDouble() == 0));
}

} // namespace

LAVRENCO_CONTROL::LAVRENCO_CONTROL(QWidget* parent)
    : QWidget(parent)
    , linha_(std::make_unique<Linha>())
{
    setObjectName(LAVRENCO_QV ? QStringLiteral("qvCtlTorlu3") : QStringLiteral("ctl_TORLU3"));
    QPalette amarelo = palette();
    amarelo.setColor(QPalette::Window, platform::colorFromBgr(Amarelo));
    amarelo.setColor(QPalette::Base, platform::colorFromBgr(Amarelo));
#if LAVRENCO_QV
    lbl3_ = place(new QLabel(this), QStringLiteral("lbl3"), twipsRect(0, 0, 6690, 1300));
    lbl3_->setAutoFillBackground(true);
    lbl3_->setPalette(amarelo);
    lbl3_->setFrameShape(QFrame::Box);
    lbl3_->setWordWrap(true);
    lbl3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txt3_ = place(new CaixaValor(this), QStringLiteral("txt3"), twipsRect(6690, 0, 1875, 1300));
#else
    txt3desc_ = place(new QPlainTextEdit(this), QStringLiteral("txt3desc"), twipsRect(0, 0, 8650, 1470));
    txt3desc_->setReadOnly(true);
    txt3desc_->setPalette(amarelo);
    txt3_ = place(new CaixaValor(this), QStringLiteral("txt3"), twipsRect(8670, 0, 1875, 1470));
    txt3_->setEntendeEnter(false);
    // Enter anywhere in the control moves the focus on.
    txt3desc_->installEventFilter(this);
    // The filter sits on the inner line edit because that is the widget that receives the keys,
    // not the money box around it.
    txt3_->findChild<QLineEdit*>()->installEventFilter(this);
    // Tab goes from the box to the description, although the description stands to its left.
    setTabOrder(txt3_, txt3desc_);
#endif
    txt3_->setMaxLenOKT(15);
    txt3_->setText(QStringLiteral("0,00"));
    setFocusProxy(txt3_);
    // Connected after the initial 0,00 is set, so that text does not run the handler.
    connect(txt3_, &CaixaValor::Change, this, platform::guard([this] { txt3_Change(); }));
}

LAVRENCO_CONTROL::~LAVRENCO_CONTROL() = default;

QSize LAVRENCO_CONTROL::sizeHint() const
{
    // The width is the right edge of the money box: 6690 + 1875 = 8565 in the second application,
    // 8670 + 1875 = 10545 in the first.
    return LAVRENCO_QV ? QSize(platform::twipsToPixels(8565), platform::twipsToPixels(1300))
                       : QSize(platform::twipsToPixels(10545), platform::twipsToPixels(1470));
}

platform::Value LAVRENCO_CONTROL::LAVRENCO_DECLARACAO() const
{
    return linha_->get(Declaracao);
}

platform::Value LAVRENCO_CONTROL::CódTORLU() const
{
    return linha_->get(F::CódTORLU);
}

platform::Value LAVRENCO_CONTROL::Código() const
{
    return linha_->get(F::Código);
}

platform::Value LAVRENCO_CONTROL::Valor() const
{
    return linha_->get(F::Valor);
}

bool LAVRENCO_CONTROL::declaracaoDefinida() const
{
    return !semValor(linha_->get(Declaracao));
}

// Clearing the row object also drops the code, so edits are ignored until the host sets a code
// again. The box keeps its old text until then. The database path is read anew here and reused by
// the other methods.
void LAVRENCO_CONTROL::LAVRENCO_SET_DECLARACAO(const platform::Value& vNewValue)
{
    if (semValor(vNewValue)) {
        return;
    }
    caminho_ = platform::Settings::read(ChaveBanco);
    linha_->DBIndex(caminho_);
    linha_->Clear();
    linha_->set(Declaracao, vNewValue);
}

void LAVRENCO_CONTROL::setCódTORLU(const platform::Value& vNewValue)
{
    const auto banco = bancoAberto(caminho_);
    if (!declaracaoDefinida() || !banco) {
        return;
    }
    const auto codigo = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Descrição" FROM "tblCódigosTORLU" WHERE "Código" = ?)"),
        {vNewValue});
    // An unknown code leaves before anything is touched, so the earlier code, its description and
    // its value all stay.
    if (codigo.recordCount() == 0) {
        return;
    }
    const QString descricao = codigo.field(0).textOrEmpty();
#if LAVRENCO_QV
    lbl3_->setText(descricao);
#else
    txt3desc_->setPlainText(descricao);
#endif
    // Kept aside because Clear empties the row object, the declaration included.
    const platform::Value declaracao = linha_->get(Declaracao);
    linha_->DBIndex(caminho_);
    linha_->Clear();
    linha_->set(Declaracao, declaracao);
    linha_->set(F::CódTORLU, vNewValue);
    Linhas linhas;
    linhas.DBIndex(caminho_);
    linhas.Fetch(declaracao, vNewValue);
    // A declaration without a value of the code shows 0,00; its row waits for the user's first value, so
    // showing a code stores nothing.
    if (const auto primeira = linhas.Count() > 0 ? linhas.MoveFirst() : std::nullopt) {
        // Reading the row by its key brings that key into linha_, so a later setValor updates this
        // row. If the code has several rows, the others are left alone.
        linha_->Fetch(primeira->get(F::Código));
    }
    // While the flag is set txt3_Change returns at once, so the loaded amount is not taken for
    // typed input. The rollback resets the flag when the method ends, on an exception too.
    const QScopedValueRollback carregando(mostrando_, true);
    txt3_->setText(platform::formatMoney(platform::amountOrZero(linha_->get(F::Valor))));
}

// Writes the row but neither refreshes the box nor emits Alterou; the signal belongs to
// txt3_Change, so a host that calls this directly gets no notice.
void LAVRENCO_CONTROL::setValor(const platform::Value& vNewValue)
{
    if (!declaracaoDefinida() || linha_->get(F::CódTORLU).isNull()) {
        return;
    }
    linha_->DBIndex(caminho_);
    linha_->set(F::Valor, platform::amountOrZero(vNewValue));
    if (semValor(linha_->get(F::Código))) {
        linha_->Create();
    } else {
        linha_->Update();
    }
}

void LAVRENCO_CONTROL::txt3_Change()
{
    if (mostrando_ || !declaracaoDefinida() || linha_->get(F::CódTORLU).isNull()) {
        return;
    }
    const QString texto = txt3_->Text();
#if LAVRENCO_QV
    const Currency novo = platform::parseMoney(texto).value_or(Currency());
#else
    if (texto.isEmpty()) {
        return; // an emptied box stores nothing
    }
    const Currency novo = platform::parseMoney(texto).value_or(Currency());
#endif
    // Compares amounts, not texts: when 150 becomes 150,00 on leaving the box, nothing is written
    // or reported. A missing value counts as zero, so typing 0 for a code without a row creates
    // none.
    if (novo == platform::amountOrZero(linha_->get(F::Valor))) {
        return;
    }
    // The value is stored before the signal goes out, so a listener finds it in the database, and
    // a failed write that throws emits nothing.
    setValor(novo);
    emit Alterou();
}

bool LAVRENCO_CONTROL::eventFilter(QObject* watched, QEvent* event)
{
#if !LAVRENCO_QV
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        platform::sendTab(static_cast<QWidget*>(watched));
        return true;
    }
#endif
    return QWidget::eventFilter(watched, event);
}

} // namespace LAVRENCO_NAMESPACE
