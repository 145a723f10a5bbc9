/*
 * Shows the entries of one declaration and code in a grid, lets the user edit the current row
 * through a municipality combo and a value box, and writes accepted edits to the database as they
 * are made. The declaration setter has to run before setCódTORLU: it reads the database path with
 * which the latter loads the list and the free municipalities. Signals and eventFilter lead
 * clicks, typing, keys and focus moves to the handlers. setEstado enables the parts that suit the
 * current step, linha_ is the record the edits reuse, and mostrando_ marks text set by code, so
 * that it is not taken for typing.
 */
#include "editors/Gorvent/ctl_TORLU1e2.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#if GORVENT_QV
#include "second/data/database/MantemDB.h"
#include "second/data/objects/TORLU.h"
#include "second/data/objects/TORLUs.h"
#else
#include "data/database/MantemDB.h"
#include "data/objects/TORLU.h"
#include "data/objects/TORLUs.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

namespace GORVENT_NAMESPACE {

namespace {

using platform::Currency;
using platform::moneyOrZero;
using platform::place;
using platform::twipsRect;

#if GORVENT_QV
using Linhas = Marsolt::TORLUs;
// Both branches of this #if define the same set of names, and the code below uses them without
// further tests. A name added to one branch is needed in the other too, or one of the two
// applications stops compiling.
constexpr auto ChaveBanco = platform::context::QvDbAtual;
// The declaration goes by two forms of one name: this text is the column in the SQL of
// CarregaMunicípiosTORLU, and Declaracao is the field set on linha_. They have to change together.
constexpr auto ColunaDeclaracao = u"Declaração";
constexpr auto Declaracao = Linha::Field::Declaração;
std::shared_ptr<platform::db::Database> bancoAberto(const QString& caminho)
{
    return Marsolt::MantemDB().qvDB(caminho);
}
// The second application's layout is narrower.
constexpr int LarguraDescricao = 8610;
constexpr int LarguraQuadro1 = 3110;
constexpr int LarguraAlerta = 2865;
// In twips, like the other sizes here. The second frame starts 70 to the right of the first, which
// ends at 3110, so widening LarguraQuadro1 means moving this as well.
constexpr int EsquerdaQuadro2 = 3180;
constexpr int AlturaValor = 255;
#else
using Linhas = Fenlow::TORLUs;
constexpr auto ChaveBanco = platform::context::DbAtual;
constexpr auto ColunaDeclaracao = u"NroQOR";
constexpr auto Declaracao = Linha::Field::NroQOR;
std::shared_ptr<platform::db::Database> bancoAberto(const QString& caminho)
{
    return Fenlow::MantemDB().morvDB(caminho);
}
constexpr int LarguraDescricao = 10530;
constexpr int LarguraQuadro1 = 5025;
constexpr int LarguraAlerta = 4700;
// The first frame ends at 5025, which leaves a gap of 80 twips before this one.
constexpr int EsquerdaQuadro2 = 5105;
constexpr int AlturaValor = 270;
#endif
using F = Linha::Field;

using platform::atencao;
const QString Zero = QStringLiteral("0,00");
// The bytes are read as blue, green, red: 0x00FFFF has no blue and full green and red, which gives
// yellow. rotulo passes these values through colorFromBgr.
constexpr int Amarelo = 0x00FFFF;
constexpr int Branco = 0xFFFFFF;
// Column of width zero that holds the key of the stored entry. An empty cell here marks a row that
// is not in the database yet, and the handlers choose between creating and updating by it.
constexpr int ColunaCodigo = 2;

QLabel* rotulo(const QString& texto, const QString& nome, const QRect& area, QWidget* pai, int fundo)
{
    auto* label = place(new QLabel(texto, pai), nome, area);
    // A QLabel does not paint its Window colour by itself; without this the colour set below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(fundo));
    label->setPalette(cores);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

// The value -1 means that no declaration has been given, so semDeclaracao holds until the setter
// runs. The widgets must exist before ligaEventos connects them and before setEstado enables or
// disables them.
GORVENT_CONTROL::GORVENT_CONTROL(QWidget* parent)
    : QWidget(parent)
    , declaracao_(std::int32_t{-1})
    , linha_(std::make_unique<Linha>())
{
    setObjectName(GORVENT_QV ? QStringLiteral("qvCtlTorlu1e2") : QStringLiteral("ctl_TORLU1e2"));
    montaTela();
    ligaEventos();
    setEstado(SemEntradas);
}

// Defaulted here rather than inline because destroying the unique_ptr needs the complete type of
// Linha, which this file includes.
GORVENT_CONTROL::~GORVENT_CONTROL() = default;

void GORVENT_CONTROL::montaTela()
{
    lblDescrição_ = rotulo(QString(), QStringLiteral("lblDescrição"), twipsRect(30, 0, LarguraDescricao, 840),
                           this, Amarelo);
    lblDescrição_->setWordWrap(true);
    lblDescrição_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* frame1 =
        place(new QGroupBox(this), QStringLiteral("Frame1"), twipsRect(0, 840, LarguraQuadro1, 3135));
    lblAlerta_ =
        place(new QLabel(frame1), QStringLiteral("lblAlerta"), twipsRect(120, 210, LarguraAlerta, 2685));
    lblAlerta_->setWordWrap(true);
    lblAlerta_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette destaque = lblAlerta_->palette();
    destaque.setColor(QPalette::WindowText, destaque.color(QPalette::Highlight));
    lblAlerta_->setPalette(destaque);

    auto* frame2 =
        place(new QGroupBox(this), QStringLiteral("Frame2"), twipsRect(EsquerdaQuadro2, 840, 5445, 3135));
    LstMunicípioValor_ =
        place(new Grade(frame2), QStringLiteral("LstMunicípioValor"), twipsRect(105, 165, 5220, 1545));
    LstMunicípioValor_->setCols(4);
    lblTotal_ = rotulo(Zero, QStringLiteral("lblTotal"), twipsRect(2850, 1725, 2220, 315), frame2, Branco);
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo(QStringLiteral(" Município"), QStringLiteral("Label2"), twipsRect(675, 2040, 2175, 270), frame2,
           Amarelo);
    cmbMunicípio_ =
        place(new QComboBox(frame2), QStringLiteral("cmbMunicípio"), twipsRect(2850, 2040, 2220, 315));
    // The box must be editable before ligaEventos runs, since this call creates the inner line
    // edit on which the event filter is also installed.
    cmbMunicípio_->setEditable(true);
    // The items stand for municipalities still free for this declaration and code, so typed text
    // must not become an item: cmbMunicípio_LostFocus would then find any name in the list and
    // take it as free.
    cmbMunicípio_->setInsertPolicy(QComboBox::NoInsert);
    cmbMunicípio_->setCompleter(nullptr);
    rotulo(QStringLiteral(" Valor"), QStringLiteral("lblValor"), twipsRect(675, 2310, 2175, 270), frame2,
           Amarelo);
    txtValor_ =
        place(new CaixaValor(frame2), QStringLiteral("txtValor"), twipsRect(2850, 2310, 2220, AlturaValor));
    txtValor_->setMaxLenOKT(15);
    txtValor_->setEntendeEnter(false);

    // Each picture carries its action's word, which the user reads in its tip.
    const auto botao = [this, frame2](const char* nome, const QString& acao, QStyle::StandardPixmap figura,
                                      int esquerda) {
        auto* button = editors::botaoDeFigura(frame2, nome, figura, twipsRect(esquerda, 2670, 1338, 375));
        button->setAccessibleName(acao);
        button->setToolTip(acao);
        return button;
    };
    butVerificar_ = botao("butVerificar", QStringLiteral("Verificar"), QStyle::SP_DialogApplyButton, 1050);
    butRemover_ = botao("butRemover", QStringLiteral("Excluir"), QStyle::SP_DialogDiscardButton, 2385);
    butInserir_ = botao("butInserir", QStringLiteral("Novo"), QStyle::SP_FileIcon, 3735);
    // An invisible focus trap: its top of 6720 twips lies far below the 3975 that sizeHint asks
    // for. When it gets the focus, eventFilter hands it on to the grid.
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(6660, 6720, 435, 405));
    PassaFoco_->setFocusPolicy(Qt::TabFocus);

    // The trap comes before butRemover_, so tabbing forward from Novo returns to the grid and does
    // not reach Excluir. The Escape key in teclaDoControle counts on this order, so a part added
    // here changes where its four tabs end.
    QWidget* anterior = LstMunicípioValor_;
    for (QWidget* proximo : {static_cast<QWidget*>(cmbMunicípio_), static_cast<QWidget*>(txtValor_),
                             static_cast<QWidget*>(butVerificar_), static_cast<QWidget*>(butInserir_),
                             PassaFoco_, static_cast<QWidget*>(butRemover_)}) {
        QWidget::setTabOrder(anterior, proximo);
        anterior = proximo;
    }
    setFocusProxy(LstMunicípioValor_);
    FormataGrade();
}

void GORVENT_CONTROL::ligaEventos()
{
    using platform::guard;
    connect(butInserir_, &QPushButton::clicked, this, guard([this] { butInserir_Click(); }));
    connect(butRemover_, &QPushButton::clicked, this, guard([this] { butRemover_Click(); }));
    connect(butVerificar_, &QPushButton::clicked, this, guard([this] { butVerificar_Click(); }));
    connect(cmbMunicípio_, &QComboBox::activated, this, guard([this] { cmbMunicípio_Click(); }));
    connect(txtValor_, &CaixaValor::Change, this, guard([this] { txtValor_Change(); }));
    connect(LstMunicípioValor_, &Grade::RowColChange, this, guard([this] { mostraLinhaAtual(); }));
    // The tab leaves the grid for the next enabled part. While browsing the combo is disabled, so
    // a double click leads to the value box of the row.
    connect(LstMunicípioValor_, &Grade::DblClick, this, [this] { platform::sendTab(LstMunicípioValor_); });
    // The control sees the keys before its parts do.
    for (QWidget* parte : QList<QWidget*>{LstMunicípioValor_, cmbMunicípio_, txtValor_, butVerificar_,
                                          butInserir_, butRemover_, PassaFoco_}) {
        parte->installEventFilter(this);
        // Keys and focus can go to an inner widget, such as the combo's line edit, and not to the
        // part itself. Only children that exist at this moment get the filter.
        for (QWidget* filho : parte->findChildren<QWidget*>()) {
            filho->installEventFilter(this);
        }
    }
}

QSize GORVENT_CONTROL::sizeHint() const
{
    // The right edge of the second frame and the bottom of both frames: 840 + 3135 gives a height
    // of 3975 twips in both applications.
    return {platform::twipsToPixels(EsquerdaQuadro2 + 5445), platform::twipsToPixels(840 + 3135)};
}

// Empty, null and numeric -1 all count as no declaration. CarregaLista and txtValor_Change do
// nothing in that case.
bool GORVENT_CONTROL::semDeclaracao() const
{
    return declaracao_.isEmpty() || declaracao_.isNull() ||
           (declaracao_.isNumeric() && declaracao_.toDouble() == -1);
}

// ---- Declaration and code

void GORVENT_CONTROL::GORVENT_SET_DECLARACAO(const platform::Value& vNewValue)
{
    // The value -1 leaves the previous declaration, path and record as they were.
    if (vNewValue.isNumeric() && vNewValue.toDouble() == -1) {
        return;
    }
    caminho_ = platform::Settings::read(ChaveBanco);
    banco_ = bancoAberto(caminho_);
    linha_->DBIndex(caminho_);
    declaracao_ = vNewValue;
    FormataGrade();
    // Clearing first keeps fields of the previous declaration out of the record. The list itself
    // is not loaded here; that happens in setCódTORLU.
    linha_->Clear();
    linha_->set(Declaracao, vNewValue);
}

// Uses the caminho_ that the declaration setter read. If the database does not open or the code
// has no row in tblCódigosTORLU, it returns before touching the labels or the list.
void GORVENT_CONTROL::setCódTORLU(const platform::Value& vNewValue)
{
    banco_ = bancoAberto(caminho_);
    if (!banco_) {
        return;
    }
    codigo_ = vNewValue;
    const auto codigo = platform::db::Recordset::snapshot(
        banco_, QStringLiteral(R"(SELECT "Descrição", "Alerta" FROM "tblCódigosTORLU" WHERE "Código" = ?)"),
        {vNewValue});
    if (codigo.recordCount() == 0) {
        return;
    }
    lblDescrição_->setText(codigo.field(0).textOrEmpty());
    lblAlerta_->setText(codigo.field(1).textOrEmpty());
    linha_->set(F::CódTORLU, vNewValue);
    CarregaLista();
    CarregaMunicípiosTORLU();
}

// Rebuilds the grid and the total from the database. With no entries it ends in SemEntradas;
// otherwise the first row is selected and shown in the boxes.
void GORVENT_CONTROL::CarregaLista()
{
    if (semDeclaracao()) {
        return;
    }
    lblTotal_->setText(Zero);
    LstMunicípioValor_->Clear();
    Linhas linhas;
    linhas.DBIndex(caminho_);
    linhas.Fetch(declaracao_, codigo_);
    const int quantas = linhas.Count();
    LstMunicípioValor_->setRows(quantas);
    if (quantas == 0) {
        // Row 1 is written even though the row count is zero: it then serves as the blank line,
        // and InsTORLU reuses it for the first entry.
        LstMunicípioValor_->setTextMatrix(1, 0, QString());
        LstMunicípioValor_->setTextMatrix(1, 1, Zero);
        FormataGrade();
        setEstado(SemEntradas);
        return;
    }
    // Redrawing is off while the rows go in and has to be turned on again below, after the first
    // row is selected.
    LstMunicípioValor_->setRedraw(false);
    Currency total;
    int posicao = 1;
    for (auto linha = linhas.MoveFirst(); linha; linha = linhas.MoveNext(), ++posicao) {
        // An entry with a null value is shown as zero and adds nothing to the total.
        const Currency valor = linha->get(F::Valor).isNull() ? Currency() : linha->get(F::Valor).toCurrency();
        LstMunicípioValor_->AddItem(linha->get(F::Município).textOrEmpty() + u'\t' +
                                        platform::formatMoney(valor) + u'\t' +
                                        linha->get(F::Código).textOrEmpty(),
                                    posicao);
        total += valor;
    }
    LstMunicípioValor_->RemoveItem(quantas + 1);
    lblTotal_->setText(platform::formatMoney(total));
    selecionaLinha(1);
    LstMunicípioValor_->setRedraw(true);
    FormataGrade();
    setEstado(Navegando);
    // Navegando only enables the parts, so the boxes are filled from the selected row here.
    mostraLinhaAtual();
}

// Fills the combo with the municipalities that have no entry yet for this declaration and code.
// The text in the box is saved and put back, because clearing and refilling the list changes it.
void GORVENT_CONTROL::CarregaMunicípiosTORLU()
{
    const QString texto = cmbMunicípio_->currentText();
    const QScopedValueRollback preenchendo(mostrando_, true);
    cmbMunicípio_->clear();
    if (banco_) {
        auto livres = platform::db::Recordset::snapshot(
            banco_,
            QStringLiteral(R"(SELECT "Município", "CódMunicípio" FROM "tblMunicípios" AS m WHERE NOT EXISTS
                (SELECT 1 FROM "tblTORLU" AS t WHERE t.%1 = ? AND t."CódTORLU" = ? AND t."Município" = m."CódMunicípio")
                ORDER BY "Município" COLLATE PTBR)")
                .arg(platform::db::quoted(QString::fromUtf16(ColunaDeclaracao))),
            {declaracao_, codigo_});
        for (; !livres.eof(); livres.moveNext()) {
            cmbMunicípio_->addItem(livres.field(0).textOrEmpty(), livres.field(1).textOrEmpty());
        }
    }
    // Restored while mostrando_ is still set, as preenchendo lives until the end of the method.
    cmbMunicípio_->setEditText(texto);
}

void GORVENT_CONTROL::RemoveCmbMunicípio(const QString& pMunicípio)
{
    const QString texto = cmbMunicípio_->currentText();
    // MatchExactly respects upper and lower case, so the caller passes the spelling stored in the
    // table. A name that is not in the list is ignored.
    if (const int posicao = cmbMunicípio_->findText(pMunicípio, Qt::MatchExactly); posicao >= 0) {
        const QScopedValueRollback preenchendo(mostrando_, true);
        cmbMunicípio_->removeItem(posicao);
        cmbMunicípio_->setEditText(texto);
    }
}

void GORVENT_CONTROL::InsereCmbMunicípio(const QString& pMunicípio)
{
    if (PosiçãoNoCombo(pMunicípio) >= 0) {
        return;
    }
    const QString texto = cmbMunicípio_->currentText();
    const QScopedValueRollback preenchendo(mostrando_, true);
    // Put back in name order, so the list reads as it was first filled.
    int posicao = 0;
    // Stops at the first item that does not sort before the name: with Belém and Olinda in the
    // list, Natal stops at position 1 and goes between them.
    while (posicao < cmbMunicípio_->count() &&
           QString::localeAwareCompare(cmbMunicípio_->itemText(posicao), pMunicípio) < 0) {
        ++posicao;
    }
    cmbMunicípio_->insertItem(posicao, pMunicípio, CódigoMunicípio(pMunicípio));
    cmbMunicípio_->setEditText(texto);
}

// ---- Grid helpers

QString GORVENT_CONTROL::CódigoSelecionado() const
{
    return LstMunicípioValor_->TextMatrix(LstMunicípioValor_->Row(), ColunaCodigo);
}

void GORVENT_CONTROL::GuardaCódigo(const QString& codigo)
{
    if (CódigoSelecionado() != codigo) {
        LstMunicípioValor_->setTextMatrix(LstMunicípioValor_->Row(), ColunaCodigo, codigo);
    }
}

// Widths, headers and alignment are applied again after the grid is cleared or its row count
// changes, which is why the list, insertion and removal paths all end up here.
void GORVENT_CONTROL::FormataGrade()
{
    LstMunicípioValor_->setLines(5);
    LstMunicípioValor_->setRowHeight(0, 250);
    LstMunicípioValor_->setColWidth(0, 2709);
    LstMunicípioValor_->setColWidth(1, 2220);
    LstMunicípioValor_->setColWidth(ColunaCodigo, 0);
    LstMunicípioValor_->setHeader(0, QStringLiteral("Município "));
    LstMunicípioValor_->setHeader(1, QStringLiteral("Valor "));
    LstMunicípioValor_->setColAlignment(0, 0);
    LstMunicípioValor_->setColAlignment(1, 6);
    LstMunicípioValor_->Refresh();
}

// Adjusts the total by the difference instead of adding up the grid: with a total of 150,00, a row
// going from 50,00 to 80,00 gives 150 - 50 + 80 = 180,00. An empty text counts as zero, so a
// removal passes an empty novo.
void GORVENT_CONTROL::AtualizaTotal(const QString& novo, const QString& antigo)
{
    lblTotal_->setText(
        platform::formatMoney(moneyOrZero(lblTotal_->text()) - moneyOrZero(antigo) + moneyOrZero(novo)));
}

// Compares without regard to case, so a typed "recife" finds "Recife". Returns -1 when the name is
// not in the list, which for a valid municipality means that it already has an entry.
int GORVENT_CONTROL::PosiçãoNoCombo(const QString& nome) const
{
    for (int i = 0; i < cmbMunicípio_->count(); ++i) {
        if (cmbMunicípio_->itemText(i).toLower() == nome.toLower()) {
            return i;
        }
    }
    return -1;
}

int GORVENT_CONTROL::ExisteCódigo(const platform::Value& sCódigo) const
{
    const QString codigo = sCódigo.textOrEmpty();
    // Row 0 is the header, so the search starts at 1 and a result of 0 can stand for not found.
    for (int linha = 1; linha <= LstMunicípioValor_->Rows(); ++linha) {
        if (LstMunicípioValor_->TextMatrix(linha, ColunaCodigo) == codigo) {
            return linha;
        }
    }
    return 0;
}

void GORVENT_CONTROL::selecionaLinha(int linha)
{
    // The row is narrowed to 16 bits, so callers must stay within 32767.
    auto selecionada = static_cast<std::int16_t>(linha);
    LstMunicípioValor_->SelecionaLinha(selecionada);
}

void GORVENT_CONTROL::mostraLinhaAtual()
{
    // Without this flag, filling the value box would run txtValor_Change and treat the shown value
    // as an edit. The rollback restores the previous setting, so nested uses work.
    const QScopedValueRollback mostrando(mostrando_, true);
    const int linha = LstMunicípioValor_->Row();
    cmbMunicípio_->setEditText(LstMunicípioValor_->TextMatrix(linha, 0));
    txtValor_->setText(LstMunicípioValor_->TextMatrix(linha, 1));
}

// ---- Name checks: the typed text is a bound value, so any character in a name is compared as it is.

QString GORVENT_CONTROL::NomeMunicípio(const QString& texto) const
{
    // An empty result means that the name is not valid, and MunicípioVálido relies on this.
    // Otherwise the result is the spelling of the table, which can differ in case from what was
    // typed.
    if (!banco_ || texto.isEmpty()) {
        return {};
    }
    const auto achado = platform::db::Recordset::snapshot(
        banco_,
        QStringLiteral(R"(SELECT "Município" FROM "tblMunicípios" WHERE UPPER("Município") = UPPER(?))"),
        {texto});
    return achado.recordCount() > 0 ? achado.field(0).textOrEmpty() : QString();
}

bool GORVENT_CONTROL::MunicípioVálido(const QString& texto) const
{
    return !NomeMunicípio(texto).isEmpty();
}

// Unlike NomeMunicípio, this compares the name exactly, so a typed text has to go through
// NomeMunicípio first to get the stored spelling.
QString GORVENT_CONTROL::CódigoMunicípio(const QString& texto) const
{
    if (!banco_ || texto.isEmpty()) {
        return {};
    }
    const auto achado = platform::db::Recordset::snapshot(
        banco_, QStringLiteral(R"(SELECT "CódMunicípio" FROM "tblMunicípios" WHERE "Município" = ?)"),
        {texto});
    return achado.recordCount() > 0 ? achado.field(0).textOrEmpty() : QString();
}

// ---- Edit states

void GORVENT_CONTROL::setEstado(std::uint8_t novo)
{
    // Removendo and Cancelando are passing states: they do their work and then call setEstado
    // again to settle in Navegando or SemEntradas, depending on the rows left.
    estado_ = novo;
    switch (novo) {
    case SemEntradas:
        butVerificar_->setEnabled(false);
        butRemover_->setEnabled(false);
        butInserir_->setEnabled(true);
        txtValor_->setEnabled(false);
        cmbMunicípio_->setEnabled(false);
        {
            const QScopedValueRollback mostrando(mostrando_, true);
            txtValor_->setText(Zero);
            cmbMunicípio_->setEditText(QString());
        }
        break;
    case Navegando:
        LstMunicípioValor_->setEnabled(true);
        for (QWidget* botao : {butVerificar_, butInserir_, butRemover_}) {
            botao->setEnabled(true);
        }
        txtValor_->setEnabled(true);
        cmbMunicípio_->setEnabled(false);
        break;
    case Inserindo:
        LstMunicípioValor_->setEnabled(false);
        for (QWidget* botao : {butVerificar_, butInserir_, butRemover_}) {
            botao->setEnabled(false);
        }
        txtValor_->setEnabled(true);
        // InsTORLU comes before the focus move: it empties the combo's text, and the focus handler
        // then remembers that empty name, against which cmbMunicípio_Click compares the new one.
        // The combo must also be enabled first, as a disabled widget cannot take the focus.
        InsTORLU();
        cmbMunicípio_->setEnabled(true);
        cmbMunicípio_->setFocus(Qt::OtherFocusReason);
        break;
    case Removendo:
    case Cancelando: {
        if (LstMunicípioValor_->Rows() == 0) {
            setEstado(SemEntradas);
            return;
        }
        // Name and code are read before DelTORLUSel, which removes the row and moves the selection
        // to another one.
        const QString nome = cmbMunicípio_->currentText();
        const QString codigo = CódigoSelecionado();
        // A removed municipality is free again and returns to the combo. The first application
        // checks the name in the table beforehand; the second puts it back without that check.
        if (novo == Removendo && (GORVENT_QV || MunicípioVálido(nome))) {
            InsereCmbMunicípio(nome);
        }
        DelTORLUSel(codigo);
        // A cancelled insertion stored nothing: only a removal is a change.
        if (novo == Removendo && !codigo.isEmpty()) {
            emit Alterou();
        }
        setEstado(LstMunicípioValor_->Rows() > 0 ? Navegando : SemEntradas);
        break;
    }
    default:
        break;
    }
}

// Opens a blank row at the top of the grid and prepares linha_ for it. With rows present it
// inserts one; with none it reuses the blank row 1.
void GORVENT_CONTROL::InsTORLU()
{
    if (LstMunicípioValor_->Rows() != 0) {
        LstMunicípioValor_->AddItem(QStringLiteral("\t\t"), 1);
    } else {
        LstMunicípioValor_->setTextMatrix(1, 0, QString());
        LstMunicípioValor_->setTextMatrix(1, 1, Zero);
    }
    // The row count is raised apart from AddItem, just as DelTORLUSel lowers it apart from
    // RemoveItem.
    LstMunicípioValor_->setRows(LstMunicípioValor_->Rows() + 1);
    FormataGrade();
    LstMunicípioValor_->setTopRow(1);
    selecionaLinha(1);
    LstMunicípioValor_->setTextMatrix(1, 1, Zero);
    mostraLinhaAtual();
    // The entry is stored once its municipality is accepted; until then it is a row of the grid only.
    linha_->Clear();
    linha_->set(Declaracao, declaracao_);
    linha_->set(F::CódTORLU, codigo_);
}

// With a code, deletes the stored entry, finds its row by that code and takes its value off the
// total. With an empty code there is nothing to delete in the database, and the first row without
// a code is the one dropped.
void GORVENT_CONTROL::DelTORLUSel(const platform::Value& sCódigo)
{
    const QString codigo = sCódigo.textOrEmpty();
    int linha = LstMunicípioValor_->Row();
    if (!codigo.isEmpty()) {
        linha_->DBIndex(caminho_);
        linha_->set(F::Código, sCódigo);
        linha_->Delete();
        linha = ExisteCódigo(sCódigo);
        AtualizaTotal(QString(), LstMunicípioValor_->TextMatrix(linha, 1));
    } else {
        for (int i = 1; i <= LstMunicípioValor_->Rows(); ++i) {
            if (LstMunicípioValor_->TextMatrix(i, ColunaCodigo).isEmpty()) {
                linha = i;
                break;
            }
        }
    }
    if (LstMunicípioValor_->Rows() == 1) {
        LstMunicípioValor_->setTextMatrix(1, 0, QString());
        LstMunicípioValor_->setTextMatrix(1, 1, Zero);
        // InsTORLU reuses this row without touching the code column. A code left here would make
        // the next new entry look stored, and it would be updated instead of created.
        LstMunicípioValor_->setTextMatrix(1, ColunaCodigo, QString());
        LstMunicípioValor_->setRows(0);
        FormataGrade();
        return;
    }
    if (linha > 0) {
        LstMunicípioValor_->RemoveItem(linha);
        LstMunicípioValor_->setRows(LstMunicípioValor_->Rows() - 1);
    }
    FormataGrade();
    // Keeps the selection at the same position or on the new last row: after removing row 3 of 3,
    // two rows remain and row 2 is selected; after removing row 1, row 1 stays selected.
    selecionaLinha(std::min(std::max(linha, 1), LstMunicípioValor_->Rows()));
    mostraLinhaAtual();
}

// ---- The user's steps

void GORVENT_CONTROL::butInserir_Click()
{
    setEstado(Inserindo);
}

void GORVENT_CONTROL::butRemover_Click()
{
    // The minus key calls this directly, whether or not the button is enabled, so the empty list
    // has to be ruled out here.
    if (LstMunicípioValor_->Rows() == 0) {
        return;
    }
    if (platform::msgBox(QStringLiteral("Deseja realmente remover o Município ") + u'"' +
                             cmbMunicípio_->currentText() + u'"' + QStringLiteral(" selecionado?"),
                         platform::Buttons::YesNo, platform::Icon::Critical, atencao(),
                         2) == platform::Answer::Yes) {
        setEstado(Removendo);
    }
}

// Only checks the value and the name and then moves the focus on. It stores nothing itself, since
// txtValor_Change and cmbMunicípio_Click write the edits.
void GORVENT_CONTROL::butVerificar_Click()
{
    if (moneyOrZero(txtValor_->Text()) == Currency()) {
        platform::msgBox(QStringLiteral("Entre com um valor diferente de zero!"), platform::Buttons::Ok,
                         platform::Icon::None, atencao());
        txtValor_->setFocus(Qt::OtherFocusReason);
    } else if (!MunicípioVálido(cmbMunicípio_->currentText())) {
        platform::msgBox(QStringLiteral("Município não válido!"), platform::Buttons::Ok, platform::Icon::None,
                         atencao());
    } else {
        platform::sendTab(butVerificar_);
    }
}

void GORVENT_CONTROL::cmbMunicípio_GotFocus()
{
    nomeLembrado_ = cmbMunicípio_->currentText();
}

void GORVENT_CONTROL::cmbMunicípio_Click()
{
    if (mostrando_) {
        return;
    }
    const QString texto = cmbMunicípio_->currentText();
    const QString nome = NomeMunicípio(texto);
    const int linha = LstMunicípioValor_->Row();
    // Nothing is stored for an unknown name, for the name remembered on entry or at the last
    // storing, or for the name the row already shows.
    if (nome.isEmpty() || nome == nomeLembrado_ || texto == LstMunicípioValor_->TextMatrix(linha, 0)) {
        return;
    }
    {
        const QScopedValueRollback mostrando(mostrando_, true);
        cmbMunicípio_->setEditText(nome);
    }
    LstMunicípioValor_->setTextMatrix(linha, 0, nome);
    linha_->DBIndex(caminho_);
    linha_->set(F::Município, nome);
    linha_->set(F::CódMunicípio, CódigoMunicípio(nome));
    if (CódigoSelecionado().isEmpty()) {
        // The accepted municipality stores the new entry, with the value typed so far.
        linha_->set(F::Valor, moneyOrZero(LstMunicípioValor_->TextMatrix(linha, 1)));
        linha_->Create();
        // The code given to the new entry goes into the hidden column, so the next edit of this
        // row takes the update path.
        GuardaCódigo(linha_->get(F::Código).textOrEmpty());
    } else {
        linha_->Fetch(CódigoSelecionado());
        // The name and code are set again after Fetch, so that Update writes the new municipality
        // and not the one just read.
        linha_->set(F::Município, nome);
        linha_->set(F::CódMunicípio, CódigoMunicípio(nome));
        linha_->Update();
    }
    // Choosing an item stores it at once, and leaving the box calls this method again. With the
    // name remembered, that second call returns early instead of storing twice.
    nomeLembrado_ = nome;
    selecionaLinha(ExisteCódigo(linha_->get(F::Código)));
    emit Alterou();
}

// Decides what becomes of the row when the user leaves the municipality box: an empty, invalid or
// already used name cancels, and a free one is taken off the list and stored.
void GORVENT_CONTROL::cmbMunicípio_LostFocus()
{
    // The message box and the disabling of the combo below can cause another FocusOut; this flag
    // keeps eventFilter from entering the method again.
    const QScopedValueRollback saindo(saindoDoMunicipio_, true);
    const QString texto = cmbMunicípio_->currentText();
    if (texto.isEmpty() || !MunicípioVálido(texto) || PosiçãoNoCombo(texto) == -1) {
        if (!texto.isEmpty()) {
            platform::msgBox(MunicípioVálido(texto) ? QStringLiteral("Município já lançado!")
                                                    : QStringLiteral("Município não válido!"),
                             platform::Buttons::Ok, platform::Icon::None, atencao());
        }
        setEstado(Cancelando);
    } else {
        RemoveCmbMunicípio(NomeMunicípio(texto));
        cmbMunicípio_Click();
    }
    LstMunicípioValor_->setEnabled(true);
    cmbMunicípio_->setEnabled(false);
    for (QWidget* botao : {butVerificar_, butInserir_, butRemover_}) {
        botao->setEnabled(true);
    }
    estado_ = LstMunicípioValor_->Rows() != 0 ? Navegando : SemEntradas;
    // The parts were enabled just above, so an empty list needs the full setEstado to disable them
    // again and empty the boxes.
    if (estado_ == SemEntradas) {
        setEstado(SemEntradas);
    }
}

// Runs on each change of the value box. It brings the total and the grid up to date first, and
// writes to the database only when the row already has a code.
void GORVENT_CONTROL::txtValor_Change()
{
    if (mostrando_ || semDeclaracao()) {
        return;
    }
    const int linha = LstMunicípioValor_->Row();
    const QString antigo = LstMunicípioValor_->TextMatrix(linha, 1);
    const Currency novo = moneyOrZero(txtValor_->Text());
    // The same amount in another notation, such as 5 against 5,00, only has its text in the grid
    // formatted again; nothing is stored and Alterou is not emitted.
    if (moneyOrZero(antigo) == novo) {
        LstMunicípioValor_->setTextMatrix(linha, 1, platform::formatMoney(novo));
        return;
    }
    AtualizaTotal(txtValor_->Text(), antigo);
    LstMunicípioValor_->setTextMatrix(linha, 1, platform::formatMoney(novo));
    const QString codigo = CódigoSelecionado();
    if (codigo.isEmpty()) {
        return; // the entry is stored with this value once its municipality is accepted
    }
    linha_->DBIndex(caminho_);
    linha_->Fetch(codigo);
    linha_->set(F::Valor, novo);
    linha_->Update();
    selecionaLinha(ExisteCódigo(codigo));
    emit Alterou();
}

// ---- Keys and focus

bool GORVENT_CONTROL::teclaDoControle(int codigo)
{
    switch (codigo) {
    case platform::vk::Add:
        if (estado_ != Inserindo && estado_ != Removendo) {
            butInserir_Click();
        }
        return true;
    case platform::vk::Subtract:
        if (estado_ != Inserindo && estado_ != Removendo) {
            butRemover_Click();
        }
        return true;
    case platform::vk::Escape:
        if (estado_ == Inserindo) {
            // The emptied box is left along the tab order (value box, Verificar, Novo, the trap that hands
            // the focus to the grid): leaving it cancels the insertion.
            cmbMunicípio_->setFocus(Qt::OtherFocusReason);
            // An empty text makes cmbMunicípio_LostFocus cancel without showing a message, as soon
            // as the first tab leaves the box.
            cmbMunicípio_->setEditText(QString());
            for (int tab = 0; tab < 4; ++tab) {
                platform::sendTab(this);
            }
            return true;
        }
        return false;
    case platform::vk::Return:
        // With entries, Return acts as Tab; with an empty list it starts the first insertion.
        if (LstMunicípioValor_->Rows() != 0) {
            platform::sendTab(this);
        } else {
            butInserir_Click();
        }
        return true;
    default:
        return false;
    }
}

bool GORVENT_CONTROL::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        bool consumida = false;
        platform::guarded(
            [&] { consumida = teclaDoControle(platform::virtualKeyCode(*static_cast<QKeyEvent*>(event))); });
        if (consumida) {
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Focus that arrives for other reasons leaves nomeLembrado_ alone, so the name remembered
        // on entry is not replaced by half-edited text.
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        if (watched == cmbMunicípio_) {
            cmbMunicípio_GotFocus();
        } else if (watched == PassaFoco_) {
            LstMunicípioValor_->setFocus(Qt::TabFocusReason);
        }
        break;
    case QEvent::FocusOut:
        // Leaving counts only for the combo itself, while it is enabled, while its leaving handler
        // is not already running, and when leavesControl confirms the move.
        if (watched == cmbMunicípio_ && !saindoDoMunicipio_ && cmbMunicípio_->isEnabled() &&
            platform::leavesControl(*static_cast<QFocusEvent*>(event), cmbMunicípio_)) {
            platform::guarded([this] { cmbMunicípio_LostFocus(); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace GORVENT_NAMESPACE
