/*
 * Splits the amounts of one exit CFOP among the destination states: the CFOP's own amounts stand
 * on top, the states and their sums in the middle, and the boxes of the current row below.
 * Choosing a CFOP fills the top line, then the list, then the boxes. A change in a box travels the
 * other way, to the database first and then to the list cell and its sum. The list position is
 * kept in the IndiceSaidas setting so that a reload can return to it. A declaration must be set
 * through setNroQOR before any state can be listed.
 */
#include "editors/Restova/ctl_CFOPSaida.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/objects/CFOP.h"
#include "data/objects/CFOPs.h"
#include "data/objects/Interestaduais.h"
#include "data/objects/Interestadual.h"
#include "editors/Restova/ListaUFs.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"
#include "utility/counts/Existe.h"
#include "utility/deletion/msgApaga.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

namespace Restova {

namespace {

using editors::menosUm;
using editors::rotulo;
using F = Fenlow::Interestadual::Field;
using platform::Currency;
using platform::place;
using platform::twipsRect;

using platform::atencao;
// Width of the list in twips while it has at most five rows; AjustaLargura widens it beyond that.
constexpr int LarguraBase = 10970;
// The colour is read in blue-green-red order, so red is the low byte.
constexpr int Vermelho = 255;

// Box 1 to 7: its column, the total it counts in and the list cell it shows (before the cut-over month box
// 5, the tax, has none and boxes 6 and 7 move one cell left).
struct Campo {
    F coluna;
    // Index of the sum in lblValor_ and of the CFOP's amount in txtDet_. Two boxes may share one:
    // 1 and 3 both count in total 1.
    int total;
    int celula;
    // Zero means that the box has no cell in that period, and the loops over the fields skip it.
    int celulaAntes;
};
// Entry 0 is filler, so that a box number is its own index. Boxes 2 and 3 swap cells because the
// boxes are grouped by kind of customer and the list by kind of amount. Outras, box 6, counts in
// total 4 and shows in cell 6, or in cell 5 before the cut-over.
constexpr std::array<Campo, 8> campos{{{F::NroQOR, 0, 0, 0},
                                       {F::ValorContábil_1, 1, 1, 1},
                                       {F::BaseCálculo_1, 2, 3, 3},
                                       {F::ValorContábil_2, 1, 2, 2},
                                       {F::BaseCálculo_2, 2, 4, 4},
                                       {F::Imposto, 3, 5, 0},
                                       {F::Outras, 4, 6, 5},
                                       {F::ICMSCobradoST, 5, 7, 6}}};

} // namespace

// The widgets must exist before their signals are connected. PaintSaida at "0" makes the first
// Recarrega build the columns, and IndiceSaidas at "1" makes the first load start on the first
// row.
ctl_CFOPSaida::ctl_CFOPSaida(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_CFOPSaida"));
    montaTela();
    ligaEventos();
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("0"));
    platform::Settings::write(platform::context::IndiceSaidas, QStringLiteral("1"));
    OrdenaLista();
    DesabilitaEdicao();
    PosicionaCampos();
    LimpaCampos();
}

// Defined here, where the types held by the unique_ptr members are complete and can be deleted.
ctl_CFOPSaida::~ctl_CFOPSaida() = default;

// Builds the widgets at positions given in twips. Those created with left and width 0 depend on
// the period and get their real place in PosicionaCampos.
void ctl_CFOPSaida::montaTela()
{
    Frame1_ = place(new QGroupBox(QStringLiteral("Valores a serem detalhados"), this),
                    QStringLiteral("Frame1"), twipsRect(0, 0, 11715, 915));
    // The old heading reached into the next one and into the combo below it.
    rotulo(QStringLiteral("CFOP"), QStringLiteral("lblDet0"), twipsRect(100, 240, 840 - 100, 480 - 240),
           Frame1_);
    // The old combo was too narrow for a code and its arrow: it takes the room up to the line's boxes.
    cmbCFOP_ = place(new QComboBox(Frame1_), QStringLiteral("cmbCFOP"), twipsRect(30, 480, 840 - 30, 315));
    const std::array<const char16_t*, 6> detalhes{u"",        u"Valor Contábil", u"Base de Cálculo",
                                                  u"Imposto", u"Outras",         u"ICMS Sub Trib"};
    for (int i = 1; i <= 5; ++i) {
        lblDet_[i] = rotulo(QString::fromUtf16(detalhes[i]), QStringLiteral("lblDet%1").arg(i),
                            twipsRect(0, 240, 0, 270), Frame1_);
        lblDet_[i]->setAlignment(Qt::AlignCenter);
        txtDet_[i] =
            place(new QLineEdit(Frame1_), QStringLiteral("txtDet%1").arg(i), twipsRect(0, 480, 0, 315));
        // These only show the CFOP's own amounts, filled in by cmbCFOP_Click, so they take neither
        // typing nor a stop in the Tab order.
        txtDet_[i]->setReadOnly(true);
        txtDet_[i]->setFocusPolicy(Qt::NoFocus);
        txtDet_[i]->setAlignment(Qt::AlignRight);
    }

    Frame2_ = place(new QGroupBox(this), QStringLiteral("Frame2"), twipsRect(0, 870, 11715, 5355));
    // The index matches the list column under the caption, except that before the cut-over
    // captions 6 and 7 stand over columns 5 and 6.
    const std::array<const char16_t*, 8> titulos{u"UF",           u"Contribuinte",     u"Não Contribuinte",
                                                 u"Contribuinte", u"Não Contribuinte", u"Imposto",
                                                 u"Outras",       u"ICMS Sub Trib"};
    for (int i = 0; i <= 7; ++i) {
        lbl_[i] = rotulo(QString::fromUtf16(titulos[i]), QStringLiteral("lbl%1").arg(i),
                         i == 0 ? twipsRect(420, 240, 855 - 420, 270) : twipsRect(0, 240, 0, 270), Frame2_);
        lbl_[i]->setAlignment(Qt::AlignCenter);
    }
    LV_ = place(new ListaUFs(Frame2_), QStringLiteral("LV"), twipsRect(400, 480, 10965, 1145));
    for (int i = 1; i <= 5; ++i) {
        lblValor_[i] = rotulo(QStringLiteral("0,00"), QStringLiteral("lblValor%1").arg(i),
                              twipsRect(0, 1650, 0, 270), Frame2_);
        lblValor_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    rotulo(QStringLiteral("   UF"), QStringLiteral("lblUF"), twipsRect(6990, 1965, 1425, 270), Frame2_);
    // The state combo is wider to the left than the old one, so that its letters show beside the arrow.
    lblSigla_ =
        rotulo(QStringLiteral(" "), QStringLiteral("lblSigla"), twipsRect(8415, 1965, 2160, 270), Frame2_);
    cmbSigla_ = place(new QComboBox(Frame2_), QStringLiteral("cmbSigla"), twipsRect(10575, 1970, 810, 315));
    // Editable because MostraLinha puts the row's letters in with setEditText, which works only on
    // an editable combo and does not need them among the items. Typed text is not added to the
    // items.
    cmbSigla_->setEditable(true);
    cmbSigla_->setInsertPolicy(QComboBox::NoInsert);
    cmbSigla_->setCompleter(nullptr);
    rotulo(QStringLiteral("  Contribuinte"), QStringLiteral("lblContribuinte"),
           twipsRect(6990, 2235, 4395, 270), Frame2_, true);
    rotulo(QStringLiteral("  Não Contribuinte"), QStringLiteral("lblNãoCOntribuinte"),
           twipsRect(6990, 3045, 4395, 270), Frame2_, true);
    const QString recuo(15, u' ');
    // Index 0 is unused. The tops are those of the period with the tax line; PosicionaCampos moves
    // boxes 6 and 7 up when that line is hidden.
    const struct {
        QString texto;
        int topo;
        bool negrito;
    } linhas[] = {{},
                  {recuo + QStringLiteral("Valor Contábil"), 2505, false},
                  {recuo + QStringLiteral("Base de Cálculo"), 2775, false},
                  {recuo + QStringLiteral("Valor Contábil"), 3315, false},
                  {recuo + QStringLiteral("Base de Cálculo"), 3585, false},
                  {QStringLiteral("   Imposto"), 3855, true},
                  {QStringLiteral("   Outras"), 4125, true},
                  {QStringLiteral("   Imposto Cobrado por ST"), 4395, true}};
    for (int i = 1; i <= 7; ++i) {
        lblCampo_[i] = rotulo(linhas[i].texto, QStringLiteral("lblCampo%1").arg(i),
                              twipsRect(6990, linhas[i].topo, 2655, 270), Frame2_, linhas[i].negrito);
        txtValor_[i] = place(new Kesmalt::ctl_CurrencyBox(Frame2_), QStringLiteral("txtValor%1").arg(i),
                             twipsRect(9645, linhas[i].topo, 1740, i == 5 ? 255 : 270));
    }

    const auto botao = [this](const char* nome, const QString& figura, QStyle::StandardPixmap icone,
                              int esquerda) {
        auto* button = place(new QPushButton(style()->standardIcon(icone), figura, Frame2_),
                             QString::fromLatin1(nome), twipsRect(esquerda, 4770, 1338, 375));
        button->setAccessibleName(QString::fromLatin1(nome));
        // Without this, Enter inside a dialog could press the button that holds the focus or comes
        // next.
        button->setAutoDefault(false);
        return button;
    };
    Consistir_ = botao("Consistir", QStringLiteral("Verificar"), QStyle::SP_DialogApplyButton, 7380);
    Remover_ = botao("Remover", QStringLiteral("Excluir"), QStyle::SP_DialogDiscardButton, 8715);
    Inserir_ = botao("Inserir", QStringLiteral("Novo"), QStyle::SP_FileIcon, 10050);

    // Both relays lie at 7050 twips, below the page's height of 6225, so they are out of sight.
    // They catch Tab at either end of the page, and eventFilter passes the focus on.
    InicFoco_ = place(new QWidget(this), QStringLiteral("InicFoco"), twipsRect(11550, 7050, 345, 345));
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(12000, 7050, 345, 345));
    QWidget* anterior = InicFoco_;
    QList<QWidget*> ordem{cmbCFOP_, LV_, cmbSigla_};
    for (int i = 1; i <= 7; ++i) {
        ordem << txtValor_[i];
    }
    ordem << Consistir_ << Remover_ << Inserir_ << PassaFoco_;
    for (QWidget* relay : {InicFoco_, PassaFoco_}) {
        relay->setFocusPolicy(Qt::TabFocus);
    }
    // Each call places one widget right after the previous one, so the order of the list becomes
    // the Tab order.
    for (QWidget* proximo : ordem) {
        QWidget::setTabOrder(anterior, proximo);
        anterior = proximo;
    }
    // The host gives the page the focus when its tab is chosen: the CFOP combo takes it.
    setFocusProxy(cmbCFOP_);
}

void ctl_CFOPSaida::ligaEventos()
{
    using platform::guard;
    connect(LV_, &ListaUFs::ItemClick, this, guard([this](QTreeWidgetItem* item) { LV_ItemClick(item); }));
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(Remover_, &QPushButton::clicked, this, guard([this] { Remover_Click(); }));
    connect(Consistir_, &QPushButton::clicked, this, guard([this] { Consistir_Click(); }));
    // `activated` fires only on the user's choice, not on setCurrentIndex. Code that changes the
    // CFOP must therefore call cmbCFOP_Click itself, as CarregaCFOPs does.
    connect(cmbCFOP_, &QComboBox::activated, this, guard([this] { cmbCFOP_Click(); }));
    connect(cmbSigla_, &QComboBox::activated, this, guard([this] { MostraNomeUF(); }));
    // The number is captured by value, so each box reports its own index to txtValor_Change.
    for (int indice = 1; indice <= 7; ++indice) {
        connect(txtValor_[indice], &Kesmalt::ctl_CurrencyBox::Change, this,
                guard([this, indice] { txtValor_Change(indice); }));
        // The page sees the keys of its boxes before they do.
        txtValor_[indice]->findChild<QLineEdit*>(QStringLiteral("Lbl"))->installEventFilter(this);
    }
    // These controls and the inner edits of the boxes all share eventFilter, which tells them
    // apart by the watched object.
    for (QObject* controle :
         {static_cast<QObject*>(LV_), static_cast<QObject*>(cmbCFOP_), static_cast<QObject*>(cmbSigla_),
          static_cast<QObject*>(Consistir_), static_cast<QObject*>(Remover_), static_cast<QObject*>(Inserir_),
          static_cast<QObject*>(InicFoco_), static_cast<QObject*>(PassaFoco_)}) {
        controle->installEventFilter(this);
    }
    // + always inserts; - removes, but while the state combo is open for a new state the "-" goes into it;
    // Esc as on the CFOP lines page, the state combo remembering it.
    teclas_ = {.mais = {.executa = [this] { Inserir_Click(); }},
               .menos = {.executa = [this] { Remover_Click(); },
                         .permitido = [this] { return !cmbSigla_->isEnabled(); },
                         .passaAoControle = true},
               .esc = [this](QObject* controle) {
                   // Recorded before the focus moves, because the combo's FocusOut is handled
                   // while setFocus is still running.
                   if (controle == cmbSigla_) {
                       TeclaCombo_ = platform::vk::Escape;
                   }
                   LV_->setFocus(Qt::OtherFocusReason);
               }};
    // Sorting is switched off as soon as the focus leaves the page, either for a widget outside it
    // or for none. Moves between the page's own controls do not count.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (antes != nullptr && isAncestorOf(antes) && (agora == nullptr || !isAncestorOf(agora))) {
            DesordenaLista();
        }
    });
}

QSize ctl_CFOPSaida::sizeHint() const
{
    return {platform::twipsToPixels(11715), platform::twipsToPixels(870 + 5355)};
}

// ---- The page, its state and its lifecycle

void ctl_CFOPSaida::setNroQOR(const platform::Value& vNewValue)
{
    // Such a value leaves the current declaration as it is.
    if (menosUm(vNewValue)) {
        return;
    }
    // Has to come first: DBIndex below takes the path that conecta reads from the settings.
    conecta();
    if (!Interestadual_) {
        Interestadual_ = std::make_unique<Fenlow::Interestadual>();
    }
    Interestadual_->DBIndex(CaminhoBanco_);
    NroQORAtual_ = vNewValue.toLong();
    // Runs after NroQORAtual_ is set, because it counts for that declaration.
    avisaZFMALC();
}

void ctl_CFOPSaida::readProperties(const QVariantMap& stored)
{
    // A missing property becomes -1, the same number nroQor gives for a page without a
    // declaration.
    const QVariant valor = stored.value(QStringLiteral("NroQOR"), -1);
    setNroQOR(static_cast<std::int32_t>(valor.toLongLong()));
}

std::int32_t ctl_CFOPSaida::nroQor() const
{
    return NroQORAtual_.isNumeric() ? NroQORAtual_.toLong() : -1;
}

void ctl_CFOPSaida::conecta()
{
    // The path is read again at each call, so the page follows the setting when another database
    // becomes the current one.
    CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    BancoAtual_ = utility::CurrentDatabase::find();
}

// Creates the row object on first use and points it at the current path at each call. The page
// owns it, and it still holds whatever was fetched last, so fetch the wanted state before reading
// or setting a column.
Fenlow::Interestadual& ctl_CFOPSaida::linhaUF()
{
    if (!Interestadual_) {
        Interestadual_ = std::make_unique<Fenlow::Interestadual>();
    }
    Interestadual_->DBIndex(CaminhoBanco_);
    return *Interestadual_;
}

// Tells the host whether any state of the exit CFOPs, "6*", is counted by QtdUFcomZFMALC. It is
// called when the declaration changes and after a removal, since both can alter the answer.
void ctl_CFOPSaida::avisaZFMALC()
{
    emit AletaZFMALC(Brunzel::Existe().QtdUFcomZFMALC(nroQor(), QStringLiteral("6*")) > 0);
}

void ctl_CFOPSaida::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::guarded([this] { Recarrega(); });
}

// What the old page did at every paint, done when the page is shown: its tab chosen, or the window opened
// on it.
void ctl_CFOPSaida::Recarrega()
{
    // True only before the columns have been built: MontaColunas writes "1" itself.
    if (platform::Settings::read(platform::context::PaintSaida).toInt() == 0) {
        MontaColunas();
        IncluiLinhaVazia();
    }
    conecta();
    // The order matters: CarregaCFOPs restores the chosen CFOP, and CarregaLista reads it from the
    // combo. The second load is also what empties the list when there is no CFOP, as cmbCFOP_Click
    // then returns before loading anything.
    DesordenaLista();
    CarregaCFOPs();
    CarregaUFsDisponiveis();
    CarregaLista();
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("1"));
    // With no current row this passes 0, which MostraLinha ignores.
    MostraLinha(LV_->linhaSelecionada());
    MostraNomeUF();
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
}

std::int16_t ctl_CFOPSaida::RefData() const
{
    // A context without a reference month gives 0.
    return Fenlow::RefDataDoContexto().value_or(0);
}

// Turns "Entrada" into the filter "2*" and "Saída" into "6*" and returns the value it was given.
// Anything else, text or not, returns an empty value and leaves the filter as it was.
platform::Value ctl_CFOPSaida::Tipo(const platform::Value& vNewValue)
{
    const QString tipo = vNewValue.type() == platform::ValueType::Text ? vNewValue.textOrEmpty() : QString();
    if (tipo == u"Entrada" || tipo == u"Saída") {
        TipoAtual_ = tipo == u"Entrada" ? QStringLiteral("2*") : QStringLiteral("6*");
        return vNewValue;
    }
    return {};
}

platform::Value ctl_CFOPSaida::CFOP() const
{
    return cmbCFOP_->currentText();
}

void ctl_CFOPSaida::setCFOP(const platform::Value& vNewValue)
{
    // A CFOP that is not in the combo gives index -1 and clears the choice. The list is not
    // reloaded, because a change made by code does not raise `activated`.
    cmbCFOP_->setCurrentIndex(cmbCFOP_->findText(vNewValue.textOrEmpty()));
}

void ctl_CFOPSaida::LimpaCampos()
{
    cmbCFOP_->setCurrentIndex(-1);
    for (int i = 1; i <= 5; ++i) {
        txtDet_[i]->setText(QStringLiteral("0,00"));
    }
    // With index -1 the text is empty, so listeners learn that no CFOP is chosen.
    emit SelecionouCFOP(cmbCFOP_->currentText());
}

// ---- The list: columns by period, loading and totals

int ctl_CFOPSaida::valoresPorLinha() const
{
    // The tax has no cell before the cut-over, which leaves six amounts instead of seven.
    return antesDoCorte() ? 6 : 7;
}

// Builds the columns for the period in force: eight with the letters column, or seven before the
// cut-over. When the period has not changed sides, the rows and widths are left alone; otherwise
// the list is emptied, and the caller has to fill it again.
void ctl_CFOPSaida::MontaColunas()
{
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("1"));
    const int colunas = valoresPorLinha() + 1;
    if (LV_->columnCount() == colunas && LarguraColuna_ != 0) {
        return;
    }
    LV_->clear();
    LV_->setColumnCount(colunas);
    LarguraLista_ = LarguraBase;
    // Both layouts fit the 10970 twips of the list: 400 + 6 × 1745 = 10870, and 400 + 7 × 1500 =
    // 10900.
    LarguraColuna_ = antesDoCorte() ? 1745 : 1500;
    LV_->header()->setStretchLastSection(false);
    LV_->setColumnWidth(0, platform::twipsToPixels(400));
    for (int coluna = 1; coluna < colunas; ++coluna) {
        LV_->setColumnWidth(coluna, platform::twipsToPixels(LarguraColuna_));
    }
    LV_->setGeometry(twipsRect(400, 480, LarguraLista_, 1140));
    // Comes last because the headings and sums are placed from LarguraColuna_, which has just
    // changed.
    PosicionaCampos();
}

// Lines up headings, sums and the CFOP's amounts with the list columns, and hides or shows the
// tax. It can run before the columns exist, since it then falls back on the width the period would
// have.
void ctl_CFOPSaida::PosicionaCampos()
{
    const bool antes = antesDoCorte();
    const int w = LarguraColuna_ != 0 ? LarguraColuna_ : (antes ? 1745 : 1500);
    for (QWidget* imposto : {static_cast<QWidget*>(lblDet_[3]), static_cast<QWidget*>(lblValor_[3]),
                             static_cast<QWidget*>(txtDet_[3]), static_cast<QWidget*>(lbl_[5])}) {
        imposto->setVisible(!antes);
    }
    // Each heading starts where the one before ends, less the overlap the old form drew; drawn, each stops
    // where the next begins, so that no text covers its neighbour's.
    constexpr std::array<int, 6> sobreposicao{0, 0, 15, 15, 10, 20};
    // With w = 1500 the first heading starts at 840 and is 3015 wide. The second starts at 840 +
    // 3015 - 15 = 3840 and the tax at 3840 + 3015 - 15 = 6840.
    QList<std::array<int, 3>> cabecalhos; // index, left, width
    for (int i = 1; i <= 5; ++i) {
        // Skipped entirely rather than given no width, so that heading 4 follows heading 2
        // directly.
        if (i == 3 && antes) {
            continue;
        }
        // The first two span a pair of columns, contributor and non-contributor; the others stand
        // over one.
        const int largura = i <= 2 ? 2 * w + 15 : w + 15;
        const int esquerda =
            cabecalhos.isEmpty() ? 840 : cabecalhos.last()[1] + cabecalhos.last()[2] - sobreposicao[i];
        cabecalhos.append({i, esquerda, largura});
    }
    for (qsizetype k = 0; k < cabecalhos.size(); ++k) {
        const auto [i, esquerda, largura] = cabecalhos[k];
        // Cuts the overlap: the first heading is drawn min(3015, 3840 - 840) = 3000 wide. The last
        // has no neighbour and keeps its full width.
        const int ate =
            k + 1 < cabecalhos.size() ? std::min(largura, cabecalhos[k + 1][1] - esquerda) : largura;
        lblDet_[i]->setGeometry(twipsRect(esquerda, 240, ate, 480 - 240));
        lblValor_[i]->setGeometry(twipsRect(esquerda, 1650, ate, 270));
        txtDet_[i]->setGeometry(twipsRect(esquerda, 480, ate, 315));
    }
    // The captions advance by w - 5 each. With w = 1500 the first is at 855 and the second at
    // 2350, and skipping the tax lets the last two close the gap.
    int legenda = 840 + 15;
    for (int i = 1; i <= 7; ++i) {
        if (i == 5 && antes) {
            continue;
        }
        lbl_[i]->setGeometry(twipsRect(legenda, 240, i == 7 ? w + 15 : w - 5, 270));
        legenda += w - 5;
    }
    // Sent to the back, so that where rectangles overlap, the list and the other widgets of the
    // frame stay in front.
    for (int i = 1; i <= 5; ++i) {
        lblDet_[i]->lower();
        lblValor_[i]->lower();
        txtDet_[i]->lower();
    }
    for (int i = 1; i <= 7; ++i) {
        lbl_[i]->lower();
    }
    lblCampo_[5]->setVisible(!antes);
    txtValor_[5]->setVisible(!antes);
    // Outras comes right under the line before it: at 4125 below the tax, or at 3855, in the tax's
    // own place, when that is hidden.
    const int topo6 = (antes ? 3585 : 3855) + 270;
    lblCampo_[6]->setGeometry(twipsRect(6990, topo6, 2655, 270));
    txtValor_[6]->setGeometry(twipsRect(9645, topo6, 1740, 270));
    lblCampo_[7]->setGeometry(twipsRect(6990, topo6 + 270, 2655, 270));
    txtValor_[7]->setGeometry(twipsRect(9645, topo6 + 270, 1740, 270));
}

void ctl_CFOPSaida::IncluiLinhaVazia()
{
    // The letters column is not an amount, hence one less than the column count.
    LV_->incluiLinhaVazia(LV_->columnCount() - 1);
    AjustaLargura();
}

void ctl_CFOPSaida::AjustaLargura()
{
    // From the sixth row on the list is 10970 + 256 = 11226 twips wide. Its height does not
    // change, so the extra rows are scrolled to.
    const int largura = LV_->topLevelItemCount() > 5 ? LarguraLista_ + 256 : LarguraLista_;
    LV_->resize(platform::twipsToPixels(largura), LV_->height());
}

void ctl_CFOPSaida::ZeraTotais()
{
    for (int i = 1; i <= 5; ++i) {
        lblValor_[i]->setText(QStringLiteral("0,00"));
    }
}

// Shows a sum in red while it differs from the CFOP's amount and in black once they match. The
// parsed amounts are compared, not the texts. It has to be called after either side changes, as
// the colour does not update by itself.
void ctl_CFOPSaida::ComparaTotal(QLabel* lbl, const QString& texto)
{
    QPalette cores = lbl->palette();
    const bool difere = platform::moneyOrZero(lbl->text()) != platform::moneyOrZero(texto);
    cores.setColor(QPalette::WindowText, platform::colorFromBgr(difere ? Vermelho : 0));
    lbl->setPalette(cores);
}

// Refills the list for the chosen CFOP from the database, then the five sums, and puts the current
// row back where it was. Callers fill txtDet_ first, because the sums are coloured against it.
void ctl_CFOPSaida::CarregaLista()
{
    ZeraTotais();
    LV_->clear();
    MontaColunas();
    // The zero sums are compared before any early return, so an empty list shows red wherever the
    // CFOP has an amount still to be detailed.
    for (int i = 1; i <= 5; ++i) {
        lblValor_[i]->setText(QStringLiteral("0,00"));
        ComparaTotal(lblValor_[i], txtDet_[i]->text());
    }
    const QString cfop = CFOP().textOrEmpty();
    // Without a CFOP or a declaration the list stays with no rows at all, not even the
    // placeholder.
    if (cfop.isEmpty() || nroQor() == -1) {
        return;
    }
    Fenlow::Interestaduais linhas;
    linhas.DBIndex(CaminhoBanco_);
    linhas.Fetch(nroQor(), cfop);
    const std::int32_t quantas = linhas.Count();
    if (quantas == 0) {
        DesabilitaEdicao();
    }
    IndiceAtual_ = platform::Settings::read(platform::context::IndiceSaidas).toInt();
    if (quantas == 0) {
        IncluiLinhaVazia();
        // The placeholder becomes current without an ItemClick, so the boxes are not enabled for
        // it.
        platform::poeItemAtual(*LV_, LV_->topLevelItem(0));
        return;
    }
    const bool antes = antesDoCorte();
    std::array<Currency, 8> totais{};
    // With sorting on, a row would move as soon as its letters were set, while it was still being
    // filled.
    DesordenaLista();
    for (std::int32_t i = 1; i <= quantas; ++i) {
        // In the order of the box numbers, with 0 as filler, so that the same index serves
        // `campos`, `valores` and `totais`.
        const std::array<platform::Value, 8> valores{{{},
                                                      linhas.ValorContabil1(i),
                                                      linhas.BaseCalculo1(i),
                                                      linhas.ValorContabil2(i),
                                                      linhas.BaseCalculo2(i),
                                                      linhas.Imposto(i),
                                                      linhas.Outras(i),
                                                      linhas.ICMSCobradoST(i)}};
        auto* item = LV_->incluiLinhaVazia(valoresPorLinha());
        item->setText(0, linhas.Sigla(i).textOrEmpty());
        for (int campo = 1; campo <= 7; ++campo) {
            const int celula = antes ? campos[campo].celulaAntes : campos[campo].celula;
            // Only the tax before the cut-over gets here; it is neither shown nor summed.
            if (celula == 0) {
                continue;
            }
            // A null tax reads "0" while a stored zero is formatted as money; both add nothing to
            // the total.
            item->setText(celula, campo == 5 && valores[campo].isNull()
                                      ? QStringLiteral("0")
                                      : platform::formatMoney(platform::amountOrZero(valores[campo])));
            totais[campo] += platform::amountOrZero(valores[campo]);
        }
    }
    AjustaLargura();
    // Turned on only after the last row, so the list is sorted once.
    OrdenaLista();
    // Puts the two kinds of customer together: 100,00 for contributors and 50,00 for the others
    // show as 150,00, in black if the CFOP's amount is also 150,00.
    const std::array<Currency, 6> mostrados{
        Currency(), totais[1] + totais[3], totais[2] + totais[4], antes ? Currency() : totais[5], totais[6],
        totais[7]};
    for (int i = 1; i <= 5; ++i) {
        lblValor_[i]->setText(platform::formatMoney(mostrados[i]));
        ComparaTotal(lblValor_[i], txtDet_[i]->text());
    }
    // The position counts rows in sorted order, so it is used only after OrdenaLista. One that no
    // longer exists, such as 7 in a list of 3, falls back to the first row.
    const int linha = IndiceAtual_ >= 1 && IndiceAtual_ <= quantas ? IndiceAtual_ : 1;
    platform::poeItemAtual(*LV_, LV_->topLevelItem(linha - 1));
}

// ---- The CFOP, the row shown and its values

void ctl_CFOPSaida::CarregaCFOPs()
{
    // Read before LimpaCampos, which clears the choice in the combo.
    const QString lembrado = CFOP().textOrEmpty();
    LimpaCampos();
    if (semBanco()) {
        return;
    }
    conecta();
    if (!CFOPs_) {
        CFOPs_ = std::make_unique<Fenlow::CFOPs>();
    }
    CFOPs_->DBIndex(CaminhoBanco_);
    CFOPs_->Fetch(nroQor(), QStringLiteral("6*"));
    cmbCFOP_->clear();
    const std::int32_t quantas = CFOPs_->Count();
    for (std::int32_t i = 1; i <= quantas; ++i) {
        if (const auto linha = CFOPs_->Item(i)) {
            cmbCFOP_->addItem(linha->get(Fenlow::CFOP::Field::CFOP).textOrEmpty());
        }
    }
    const int lembrada = cmbCFOP_->findText(lembrado);
    // Keeps the earlier CFOP if it is still there, otherwise takes the first, or none when nothing
    // was fetched.
    cmbCFOP_->setCurrentIndex(lembrada >= 0 ? lembrada : (cmbCFOP_->count() > 0 ? 0 : -1));
    // Called by hand, since setting the index raises no `activated`. With an empty combo it
    // returns at once.
    cmbCFOP_Click();
}

// Shows everything that depends on the chosen CFOP: its own amounts, its states, and the current
// row in the boxes. It ends with the focus on the list.
void ctl_CFOPSaida::cmbCFOP_Click()
{
    const QString cfop = CFOP().textOrEmpty();
    if (cfop.isEmpty()) {
        return;
    }
    using C = Fenlow::CFOP::Field;
    if (!CFOPs_) {
        CFOPs_ = std::make_unique<Fenlow::CFOPs>();
    }
    CFOPs_->DBIndex(CaminhoBanco_);
    // This narrows CFOPs_ to the chosen CFOP. The combo is not affected, because it keeps its own
    // copy of the texts.
    CFOPs_->Fetch(nroQor(), cfop);
    if (const auto linha = CFOPs_->Item()) {
        // Before the cut-over the tax withheld is a single column; afterwards it is the sum of
        // two.
        const Currency st = antesDoCorte() ? platform::amountOrZero(linha->get(C::ImpostoRetidoST))
                                           : platform::amountOrZero(linha->get(C::ImpRetSubstitutoST)) +
                                                 platform::amountOrZero(linha->get(C::ImpRetSubstituido));
        const std::array<Currency, 6> valores{Currency(),
                                              platform::amountOrZero(linha->get(C::ValorContábil)),
                                              platform::amountOrZero(linha->get(C::BaseCálculo)),
                                              platform::amountOrZero(linha->get(C::Imposto)),
                                              platform::amountOrZero(linha->get(C::Outras)),
                                              st};
        for (int i = 1; i <= 5; ++i) {
            txtDet_[i]->setText(platform::formatMoney(valores[i]));
        }
    }
    emit SelecionouCFOP(cfop);
    DesordenaLista();
    // Has to follow the amounts set above, as the sums are coloured by comparison with them.
    CarregaLista();
    MostraLinha(LV_->linhaSelecionada());
    MostraNomeUF();
    LV_->setFocus(Qt::OtherFocusReason);
}

int ctl_CFOPSaida::celulaDoCampo(int indice) const
{
    return antesDoCorte() ? campos[indice].celulaAntes : campos[indice].celula;
}

// Copies a row of the list, counted from 1, into the state combo and the boxes, then fetches the
// stored row of that state. A position outside the list changes nothing; a list with no rows turns
// editing off.
void ctl_CFOPSaida::MostraLinha(int indice)
{
    if (LV_->topLevelItemCount() == 0) {
        DesabilitaEdicao();
        return;
    }
    QTreeWidgetItem* item = LV_->topLevelItem(indice - 1);
    if (item == nullptr) {
        return;
    }
    {
        // Setting the boxes raises their Change signal. The flag makes txtValor_Change ignore it,
        // and the rollback restores the flag even if something throws.
        const QScopedValueRollback<bool> mostrando(mostrando_, true);
        cmbSigla_->setEditText(item->text(0));
        for (int campo = 1; campo <= 7; ++campo) {
            if (const int celula = celulaDoCampo(campo); celula != 0) {
                txtValor_[campo]->setText(item->text(celula));
            }
        }
    }
    // The placeholder has no letters, so there is no stored row to fetch.
    if (!semBanco() && !item->text(0).isEmpty()) {
        linhaUF().Fetch(nroQor(), CFOP(), item->text(0));
    }
}

void ctl_CFOPSaida::LV_GotFocus()
{
    // Only the display follows the list here: a row that cannot be shown is left as it is.
    try {
        if (LV_->linhaSelecionada() > 0) {
            MostraLinha(LV_->linhaSelecionada());
        }
    } catch (const platform::Error&) {
    }
}

// Runs for moves made by the user. It remembers the position for the next reload and opens the
// values for editing. The state combo is not enabled here, because a row's state is chosen only
// when it is added.
void ctl_CFOPSaida::LV_ItemClick(QTreeWidgetItem* item)
{
    // The placeholder stands for no stored state, so its boxes are not opened.
    if (LV_->primeiraLinhaVazia()) {
        LV_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int indice = LV_->indexOfTopLevelItem(item) + 1;
    platform::Settings::write(platform::context::IndiceSaidas, QString::number(indice));
    MostraLinha(LV_->linhaSelecionada());
    MostraNomeUF();
    HabilitaValores();
    Consistir_->setEnabled(true);
    Remover_->setEnabled(true);
}

// Stores one changed amount at once, without a save button. Changes made while MostraLinha fills
// the boxes, or while no state is shown, are ignored.
void ctl_CFOPSaida::txtValor_Change(int indice)
{
    if (mostrando_ || cmbSigla_->currentText().isEmpty()) {
        return;
    }
    const int celula = celulaDoCampo(indice);
    QTreeWidgetItem* item = LV_->currentItem();
    // Leaves out a box without a cell in this period and a row that has no state yet.
    if (celula == 0 || item == nullptr || item->text(0).isEmpty()) {
        return;
    }
    const QString texto = txtValor_[indice]->Text();
    // Kept before the cell is overwritten: the sum is corrected by the difference from this
    // amount.
    const QString antigo = item->text(celula);
    // Amounts are compared, not texts: the box shows its amount raw while it has the focus.
    if (platform::moneyOrZero(texto) == platform::moneyOrZero(antigo)) {
        return;
    }
    // Stored first: the list and the totals show only what the database holds.
    Fenlow::Interestadual& linha = linhaUF();
    // The stored row is fetched first, so that Update changes one column on top of the values
    // already held for that state.
    linha.Fetch(nroQor(), CFOP(), cmbSigla_->currentText());
    linha.set(campos[indice].coluna, platform::moneyOrZero(texto));
    linha.Update();
    const int total = campos[indice].total;
    item->setText(celula, platform::formatMoney(platform::moneyOrZero(texto)));
    AtualizaTotal(lblValor_[total], texto, antigo, txtDet_[total]->text());
}

// Corrects a sum without adding up the list again: with 150,00 shown and a cell going from 50,00
// to 80,00, it becomes 150 - 50 + 80 = 180,00. The colour is checked next, and listeners are told
// last.
void ctl_CFOPSaida::AtualizaTotal(QLabel* lbl, const QString& novo, const QString& antigo,
                                  const QString& alvo)
{
    lbl->setText(platform::formatMoney(platform::moneyOrZero(lbl->text()) - platform::moneyOrZero(antigo) +
                                       platform::moneyOrZero(novo)));
    ComparaTotal(lbl, alvo);
    emit Alterou();
}

// Closes the state combo, the seven boxes and the two buttons that act on a row. Inserir stays as
// it is, so the first state can still be added to an empty list.
void ctl_CFOPSaida::DesabilitaEdicao()
{
    cmbSigla_->setEnabled(false);
    for (int i = 1; i <= 7; ++i) {
        txtValor_[i]->setEnabled(false);
    }
    Consistir_->setEnabled(false);
    Remover_->setEnabled(false);
}

void ctl_CFOPSaida::HabilitaValores()
{
    for (int i = 1; i <= 7; ++i) {
        txtValor_[i]->setEnabled(true);
    }
}

void ctl_CFOPSaida::HabilitaPorCFOP()
{
    if (CFOP().textOrEmpty().isEmpty()) {
        DesabilitaEdicao();
    } else {
        HabilitaValores();
    }
}

void ctl_CFOPSaida::OrdenaLista()
{
    // Set before sorting is enabled, because enabling it sorts at once by the current indicator:
    // here the states' letters, from A to Z.
    LV_->header()->setSortIndicator(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
}

void ctl_CFOPSaida::DesordenaLista()
{
    // The rows keep the order they have; they only stop moving when a text changes.
    LV_->setSortingEnabled(false);
}

// ---- The buttons

void ctl_CFOPSaida::Inserir_Click()
{
    // The position goes back to the first row, so the place of the row shown until now is not kept
    // for the next reload.
    platform::Settings::write(platform::context::IndiceSaidas, QStringLiteral("1"));
    // Enabled before it is given the focus, since a disabled widget cannot take it.
    cmbSigla_->setEnabled(true);
    cmbSigla_->setFocus(Qt::OtherFocusReason);
    InsSigla();
    InicializaCampos();
    Inserir_->setEnabled(false);
    // Verificar and Excluir are turned on again when a row of the list is chosen.
    Remover_->setEnabled(false);
    Consistir_->setEnabled(false);
}

void ctl_CFOPSaida::Remover_Click()
{
    // Recorded for the button as well as for the "-" key, since both end up here.
    TeclaCombo_ = platform::vk::Subtract;
    const QString sigla = cmbSigla_->currentText();
    if (sigla.isEmpty()) {
        platform::Settings::write(platform::context::IndiceSaidas, QStringLiteral("1"));
        return;
    }
    conecta();
    const QString cfop = CFOP().textOrEmpty();
    Fenlow::Interestadual& linha = linhaUF();
    // Reads the state back from the database. If nothing comes back in UF, there are no dependent
    // records to warn about and the question is asked without the extra paragraph.
    linha.Fetch(nroQor(), cfop, sigla);
    const QString uf = linha.get(F::UF).textOrEmpty();
    QString paragrafo;
    const Jorvantel::msgApaga textos;
    if (!uf.isEmpty() && textos.QtdZFMALC(nroQor(), cfop, uf) >= 1) {
        // The warning is added only when there is at least one dependent record and a description
        // of it to show.
        if (const QString detalhe = textos.msgApagaSaídaInterestadual(nroQor(), cfop, uf);
            !detalhe.isEmpty()) {
            paragrafo = QStringLiteral("A exclusão desta UF implicará na exclusão automática das ") +
                        QStringLiteral("informações associadas a mesma: ") + QStringLiteral("\r\n\r\n") +
                        detalhe + QStringLiteral("\r\n\r\n");
        }
    }
    const platform::Answer resposta = platform::msgBox(
        paragrafo + QStringLiteral("Deseja realmente remover as informações referentes a UF ") + sigla + u'?',
        platform::Buttons::YesNo, platform::Icon::Critical, atencao(), 2);
    if (resposta == platform::Answer::Yes) {
        DelInterSel(sigla);
        // Counted again because the removed state may have been the last one that raised the
        // notice.
        avisaZFMALC();
    }
    if (cmbSigla_->currentText().isEmpty()) {
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    }
    // Puts the placeholder back, so the list is not left without a row.
    if (LV_->topLevelItemCount() == 0) {
        IncluiLinhaVazia();
    }
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
}

// Adds up the seven boxes of the row. A sum other than zero moves the focus to Inserir, ready for
// the next state; a zero sum brings a warning and sends the user back to the first box.
void ctl_CFOPSaida::Consistir_Click()
{
    Currency soma;
    for (int i = 1; i <= 7; ++i) {
        soma += platform::moneyOrZero(txtValor_[i]->Text());
    }
    if (!soma.isZero()) {
        Inserir_->setFocus(Qt::OtherFocusReason);
        return;
    }
    platform::msgBox(
        QStringLiteral("Não foi lançado nenhum valor nesta UF!\r\n\r\n"
                       "Lance os valores correspondentes a esta UF ou remova-a da lista!\r\n\r\n"),
        platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção"));
    txtValor_[1]->setFocus(Qt::OtherFocusReason);
}

// ---- Keys and focus

bool ctl_CFOPSaida::eventFilter(QObject* watched, QEvent* event)
{
    // Sees the keys and focus changes of the page's controls first. Returning true keeps a key
    // from the control; whatever is not consumed goes on to it as usual.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const int codigo = platform::virtualKeyCode(*tecla);
        // The page-wide keys are tried first, so the rules for single controls below see only what
        // those leave.
        if (teclas_.trata(watched, codigo)) {
            return true;
        }
        const bool enter = codigo == platform::vk::Return;
        if (watched == cmbSigla_) {
            // Remembers the last key pressed in the state combo that was not taken as a page-wide
            // key.
            TeclaCombo_ = codigo;
            if (enter) {
                // Enter moves on like Tab, both here and in the list.
                platform::sendTab(cmbSigla_);
                return true;
            }
        } else if (watched == LV_ && enter) {
            platform::sendTab(LV_);
            return true;
        } else if (watched == cmbCFOP_ && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            // The CFOP is chosen from the list only.
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Focus that arrives for a reason other than a move between controls must not set off the
        // relays or reload the row.
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        // Tab past the last button starts again at the CFOP combo.
        if (watched == PassaFoco_) {
            cmbCFOP_->setFocus(Qt::TabFocusReason);
        } else if (watched == InicFoco_) {
            // Backwards past the CFOP combo: the last button, so that Shift+Tab is not held on the combo.
            (Inserir_->isEnabled() ? static_cast<QWidget*>(Inserir_) : cmbCFOP_)
                ->setFocus(Qt::BacktabFocusReason);
        } else if (watched == LV_) {
            LV_GotFocus();
        } else if (watched == cmbSigla_) {
            platform::guarded([this] { cmbSigla_GotFocus(); });
        }
        break;
    }
    case QEvent::FocusOut:
        // The helper receives each FocusOut of the filtered controls, with the combo it is
        // concerned with and the action to run when that combo is left.
        platform::saidaDoCombo(watched, *event, cmbSigla_, saindoDoCombo_, [this] { cmbSigla_LostFocus(); });
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Restova
