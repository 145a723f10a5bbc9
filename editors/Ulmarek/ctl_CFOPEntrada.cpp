/*
 * Splits the amounts of one CFOP of the current NroQOR among states: the top boxes show what must
 * be detailed, the list holds a row per state, and the totals under it are compared with the top
 * boxes. Pintar loads the codes, EscolheCFOP the amounts and rows, and MostraLinha puts a row in
 * the input boxes and fetches its record into the shared entity that txtValor_Change later
 * updates, so a row must be shown before it is edited. A new state goes from Inserir_Click through
 * cmbSigla_LostFocus to AceitaSigla or CancelaNovaSigla. The flags mostrando_ and nomeando_ keep
 * text set by the code, or typed while a state is being named, from being stored as an edit.
 */
#include "editors/Ulmarek/ctl_CFOPEntrada.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/objects/CFOP.h"
#include "data/objects/CFOPs.h"
#include "data/objects/EstadoSede.h"
#include "data/objects/Interestaduais.h"
#include "data/objects/Interestadual.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "utility/common/CurrentDatabase.h"
#include "utility/counts/Existe.h"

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
#include <QTreeWidget>

namespace Ulmarek {

namespace {

using editors::menosUm;
using platform::moneyOrZero;
using F = Fenlow::Interestadual::Field;
using platform::Currency;
using platform::place;
using platform::twipsRect;

const QString Zero = QStringLiteral("0,00");
using platform::atencao;

// The input panel lies under the list and its totals.
constexpr int TopoPainel = 1000;
constexpr int LarguraSigla = 400;
constexpr int EsquerdaLista = 500;
constexpr int Vermelho = 255;

// The column of each value box in the stored line.
constexpr std::array<F, 7> Colunas{F::NroQOR, F::ValorContábil_1, F::BaseCálculo_1, F::Imposto,
                                   F::Outras, F::PetróleoEnergia, F::OutrosProdutos};

// Gives the label no geometry, unlike place(): montaTela or Dispoe must position it before it is
// of use.
QLabel* rotulo(const QString& texto, const QString& nome, QWidget* pai)
{
    auto* label = new QLabel(texto, pai);
    label->setObjectName(nome);
    return label;
}

} // namespace

// The widgets must exist before ligaEventos connects them, and before MontaColunas, which sizes
// them through Dispoe.
ctl_CFOPEntrada::ctl_CFOPEntrada(QWidget* parent)
    : QWidget(parent)
    , NroQORAtual_(std::int32_t{0})
{
    setObjectName(QStringLiteral("ctl_CFOPEntrada"));
    montaTela();
    ligaEventos();
    MontaColunas();
    gravaIndice(1);
    // MontaColunas has just written 1 here, so the 0 has to come after it for the first Pintar to
    // take its initial branch.
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("0"));
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
    Bloqueia();
    LimpaCampos();
}

ctl_CFOPEntrada::~ctl_CFOPEntrada() = default;

// Index 0 is the state or code and 1 to 6 are the amounts, so one index serves labels, boxes and
// stored columns alike. There are only five txtdet_ and lblValor_ because the fifth of them stands
// for amounts 5 and 6 together.
void ctl_CFOPEntrada::montaTela()
{
    Frame1_ = place(new QGroupBox(QStringLiteral("Valores a serem detalhados"), this),
                    QStringLiteral("Frame1"), twipsRect(0, 0, 11500, 950));
    const char16_t* const detalhes[] = {u"CFOP",   u"Valor Contábil",     u"Base de Cálculo", u"Imposto",
                                        u"Outras", u"Petróleo e Energia", u"Outros Produtos"};
    for (int i = 0; i <= 6; ++i) {
        lblDet_[i] = rotulo(QString::fromUtf16(detalhes[i]), QStringLiteral("lblDet%1").arg(i), Frame1_);
        lbl_[i] = rotulo(i == 0 ? QStringLiteral("UF") : QString::fromUtf16(detalhes[i]),
                         QStringLiteral("lbl%1").arg(i), this);
    }
    lblDet_[0]->setGeometry(twipsRect(100, 250, 800, 255));
    cmbCFOP_ = place(new QComboBox(Frame1_), QStringLiteral("cmbCFOP"), twipsRect(100, 520, 800, 315));
    cmbCFOP_->setEditable(false);
    for (int i = 1; i <= 5; ++i) {
        // The left edge and width are placeholders: Dispoe sets the real ones, which depend on the
        // column layout in force.
        txtdet_[i] =
            place(new QLineEdit(Frame1_), QStringLiteral("txtdet%1").arg(i), twipsRect(0, 520, 100, 315));
        // These boxes only show the target amounts, so they are read-only and stay out of the Tab
        // order.
        txtdet_[i]->setReadOnly(true);
        txtdet_[i]->setFocusPolicy(Qt::NoFocus);
        txtdet_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    LV_ = place(new QTreeWidget(this), QStringLiteral("LV"),
                twipsRect(EsquerdaLista, 1255, LarguraLista_, 1140));
    editors::listaSemCabecalho(LV_);
    for (int i = 1; i <= 5; ++i) {
        lblValor_[i] =
            place(new QLabel(Zero, this), QStringLiteral("lblValor%1").arg(i), twipsRect(0, 2410, 100, 255));
        lblValor_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblValor_[i]->setFrameShape(QFrame::Panel);
        lblValor_[i]->setFrameShadow(QFrame::Sunken);
    }

    const char16_t* const campos[] = {u" UF",     u" Valor Contábil",     u" Base de Cálculo", u" Imposto",
                                      u" Outras", u" Petróleo e Energia", u" Outros Produtos"};
    for (int i = 0; i <= 6; ++i) {
        lblCampo_[i] = rotulo(QString::fromUtf16(campos[i]), QStringLiteral("lblCampo%1").arg(i), this);
    }
    lblCampo_[0]->setGeometry(twipsRect(500, 2965, 2400, 270));
    cmbSigla_ = place(new QComboBox(this), QStringLiteral("cmbSigla"), twipsRect(2900, 2935, 900, 315));
    // The combo takes free typing, but NoInsert keeps typed text out of its list and the missing
    // completer keeps it from being extended, so cmbSigla_LostFocus judges exactly what the user
    // typed.
    cmbSigla_->setEditable(true);
    cmbSigla_->setInsertPolicy(QComboBox::NoInsert);
    cmbSigla_->setCompleter(nullptr);
    lblSigla_ = place(new QLabel(this), QStringLiteral("lblSigla"), twipsRect(3900, 2965, 3000, 270));
    for (int k = 1; k <= 6; ++k) {
        // The top of 0 is provisional too; Dispoe stacks the boxes and hides the one for the tax
        // when the layout has none.
        auto* caixa = place(new Kesmalt::ctl_CurrencyBox(this), QStringLiteral("txtValor%1").arg(k),
                            twipsRect(2900, 0, 1740, 270));
        caixa->setMaxLenOKT(15);
        txtValor_[k] = caixa;
    }
    lblImpCobradoST_ = rotulo(QStringLiteral("Imposto Cobrado por Substituição Tributária"),
                              QStringLiteral("lblImpCobradoST"), this);
    QFont negrito = lblImpCobradoST_->font();
    negrito.setBold(true);
    lblImpCobradoST_->setFont(negrito);

    const auto botao = [this](const char* nome, QStyle::StandardPixmap figura, int topo) {
        return editors::botaoDeFigura(this, nome, figura, twipsRect(7200, topo, 1338, 375));
    };
    Inserir_ = botao("Inserir", QStyle::SP_FileIcon, 3235);
    Remover_ = botao("Remover", QStyle::SP_DialogDiscardButton, 3700);
    Consistir_ = botao("Consistir", QStyle::SP_DialogApplyButton, 4165);
    // InicFoco_ and PassaFoco_ close the two ends of the Tab chain. The filter passes any focus
    // they receive to cmbCFOP_, so tabbing past the last button comes back to the top of the page.
    InicFoco_ = place(new QWidget(this), QStringLiteral("InicFoco"), twipsRect(11000, 5000, 255, 285));
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(11300, 5000, 255, 285));
    editors::alvosDeFoco({InicFoco_, PassaFoco_});
    editors::encadeiaTab({InicFoco_, cmbCFOP_, LV_, cmbSigla_, txtValor_[1], txtValor_[2], txtValor_[3],
                          txtValor_[4], txtValor_[5], txtValor_[6], Consistir_, Inserir_, Remover_,
                          PassaFoco_});
    // The host gives the page the focus when its tab is chosen: the list takes it.
    setFocusProxy(LV_);
}

void ctl_CFOPEntrada::ligaEventos()
{
    using platform::guard;
    // activated fires only when the user chooses an item, so code that calls setCurrentIndex must
    // call EscolheCFOP itself, as PreencheCFOP does.
    connect(cmbCFOP_, &QComboBox::activated, this, guard([this] { EscolheCFOP(); }));
    platform::segueItemAtual(*LV_, this, [this](QTreeWidgetItem* item) { LV_ItemClick(item); });
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(Remover_, &QPushButton::clicked, this, guard([this] { Remover_Click(); }));
    connect(Consistir_, &QPushButton::clicked, this, guard([this] { Consistir_Click(); }));
    connect(cmbSigla_, &QComboBox::activated, this, guard([this] { AtualizaSigla(); }));
    // The filter goes on the line edit named Lbl inside the box, so the box must have created it
    // by now, and eventFilter receives that line edit as watched, not the box.
    for (int k = 1; k <= 6; ++k) {
        connect(txtValor_[k], &Kesmalt::ctl_CurrencyBox::Change, this,
                guard([this, k] { txtValor_Change(k); }));
        // The page sees the keys before the box does.
        txtValor_[k]->findChild<QLineEdit*>(QStringLiteral("Lbl"))->installEventFilter(this);
    }
    for (QObject* controle :
         {static_cast<QObject*>(LV_), static_cast<QObject*>(cmbCFOP_), static_cast<QObject*>(cmbSigla_),
          static_cast<QObject*>(Consistir_), static_cast<QObject*>(Remover_), static_cast<QObject*>(Inserir_),
          static_cast<QObject*>(InicFoco_), static_cast<QObject*>(PassaFoco_)}) {
        controle->installEventFilter(this);
    }
    // + and - only while their buttons are enabled, - never while the state combo is open for a new state,
    // the page keeping both keys either way; Esc is no key of the whole page here: the filter below leaves
    // the state combo by Tab with it, and hands the focus to the list elsewhere.
    teclas_ = {.mais = {.executa = [this] { Inserir_Click(); },
                        .permitido = [this] { return Inserir_->isEnabled(); }},
               .menos = {.executa = [this] { Remover_Click(); },
                         .permitido = [this] { return !cmbSigla_->isEnabled() && Remover_->isEnabled(); }}};
}

QSize ctl_CFOPEntrada::sizeHint() const
{
    return {platform::twipsToPixels(11700), platform::twipsToPixels(5400)};
}

// ---- Properties

void ctl_CFOPEntrada::setNroQOR(const platform::Value& vNewValue)
{
    // A value of minus one leaves the previous number in force. A real one is only stored here:
    // the rows follow at the next Pintar or EscolheCFOP.
    if (menosUm(vNewValue)) {
        return;
    }
    // The database handles are refreshed before the count below is asked for.
    conecta();
    NroQORAtual_ = vNewValue;
    bool habilita = Brunzel::Existe().QtdUFcomZFMALC(NroQORAtual_.toLong(), QStringLiteral("6*")) >= 1;
    // The pointer aims at a local, so a slot must use it during the emit and must not keep it; a
    // queued connection would read it too late.
    emit AletaZFMALC(&habilita);
}

// An empty map clears the fields but keeps the current number. A map without NroQOR yields -1,
// which setNroQOR ignores.
void ctl_CFOPEntrada::readProperties(const QVariantMap& stored)
{
    if (stored.isEmpty()) {
        LimpaCampos();
        return;
    }
    setNroQOR(editors::deVariant(stored.value(QStringLiteral("NroQOR"), -1)));
}

// Stores nothing: it hands back the value when it is exactly one of the two accepted words, accent
// and case included, and an empty value otherwise.
platform::Value ctl_CFOPEntrada::Tipo(const platform::Value& vNewValue)
{
    const QString tipo = vNewValue.textOrEmpty();
    if (tipo == QStringLiteral("Entrada") || tipo == QStringLiteral("Saída")) {
        return vNewValue;
    }
    return {};
}

QString ctl_CFOPEntrada::CFOP() const
{
    return cmbCFOP_->currentText();
}

void ctl_CFOPEntrada::setCFOP(const platform::Value& vNewValue)
{
    // A code that is not in the list leaves the choice as it was. Selecting one here does not
    // raise activated, so amounts and rows change at the next Pintar, which keeps this code as the
    // remembered one.
    const int posicao = cmbCFOP_->findText(vNewValue.textOrEmpty());
    if (posicao >= 0) {
        cmbCFOP_->setCurrentIndex(posicao);
    }
}

std::int16_t ctl_CFOPEntrada::RefData() const
{
    // Zero stands for a context without a reference date.
    return Fenlow::RefDataDoContexto().value_or(0);
}

// Also empties the code combo, so a caller that wants to keep the selection has to read it first.
// The empty text in the signal tells listeners that no code is chosen.
void ctl_CFOPEntrada::LimpaCampos()
{
    cmbCFOP_->clear();
    for (int i = 1; i <= 5; ++i) {
        txtdet_[i]->setText(Zero);
    }
    QString vazio;
    emit SelecionouCFOP(&vazio);
}

// Gives three kinds of answer: 0 when the list is empty or starts with the blank row, the row
// counted from 1 when the state is listed, and -1 when it is not. A state in the third row gives
// 3. The comparison is case-sensitive.
std::int16_t ctl_CFOPEntrada::ExisteSigla(const platform::Value& sSigla) const
{
    if (LV_->topLevelItemCount() == 0 || LV_->topLevelItem(0)->text(0).isEmpty()) {
        return 0;
    }
    const QString sigla = sSigla.textOrEmpty();
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sigla) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return -1;
}

// ---- The database

void ctl_CFOPEntrada::conecta()
{
    // The path serves the entity classes and BancoAtual_ serves the direct queries; both are read
    // together so that they follow the same current database.
    CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    BancoAtual_ = utility::CurrentDatabase::find();
}

Fenlow::Interestadual& ctl_CFOPEntrada::entidade()
{
    // One object is created on first use and returned from then on, so the record fetched by
    // MostraLinha or created by AceitaSigla is still there when txtValor_Change updates it.
    // Fetching another line through it changes what the next edit is written to.
    if (!InterAtual_) {
        InterAtual_ = std::make_unique<Fenlow::Interestadual>();
    }
    InterAtual_->DBIndex(CaminhoBanco_);
    return *InterAtual_;
}

// The selected row counted from 1, kept in the settings. Missing or unreadable text gives 0, which
// callers treat as the first row.
int ctl_CFOPEntrada::indiceAtual() const
{
    return platform::Settings::read(platform::context::IndiceEntradas).toInt();
}

void ctl_CFOPEntrada::gravaIndice(int indice)
{
    platform::Settings::write(platform::context::IndiceEntradas, QString::number(indice));
}

// ---- Showing

void ctl_CFOPEntrada::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at each showing, so the page picks up changes made to the database while it was hidden.
    platform::guarded([this] { Pintar(); });
}

// The order matters: the states on offer depend on the chosen code, so PreencheSiglas follows
// PreencheCFOP. It also wipes the state's text, which MostraSelecionada puts back at the end.
void ctl_CFOPEntrada::Pintar()
{
    if (platform::Settings::read(platform::context::PaintEntrada) == QStringLiteral("0")) {
        MontaColunas();
        LinhaVazia();
    }
    conecta();
    // Sorting stays off while rows come in; CarregaLinhas turns it on again once it has loaded
    // some.
    LV_->setSortingEnabled(false);
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
    PreencheCFOP();
    PreencheSiglas();
    // Needed even though EscolheCFOP loads the rows too: with no code to choose, that method
    // returns early and the old rows would stay in the list.
    CarregaLinhas();
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("1"));
    MostraSelecionada();
}

void ctl_CFOPEntrada::MontaColunas()
{
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("1"));
    // The column count tells the two layouts apart. While it is unchanged the rows are left alone;
    // when it changes, the list is cleared, so callers must fill it again.
    if (LV_->columnCount() == colunas()) {
        return;
    }
    // Five amount columns before the cut-over and six after it take nearly the same room: 5 x 2090
    // = 10450 and 6 x 1740 = 10440 twips.
    LarguraColuna_ = anterior() ? 2090 : 1740;
    LV_->clear();
    LV_->setColumnCount(colunas());
    LV_->setColumnWidth(0, platform::twipsToPixels(LarguraSigla));
    for (int c = 1; c < colunas(); ++c) {
        LV_->setColumnWidth(c, platform::twipsToPixels(LarguraColuna_));
    }
    LV_->setGeometry(twipsRect(EsquerdaLista, 1255, LarguraLista_, 1140));
    LV_->setEnabled(true);
    // Must follow the choice of LarguraColuna_, from which Dispoe computes its positions.
    Dispoe();
}

// Lines up the top boxes, headings and totals with the list's columns and stacks the input rows.
// Without the tax column, everything of index 3 is hidden.
void ctl_CFOPEntrada::Dispoe()
{
    const bool semImposto = anterior();
    for (int i = 1; i <= 6; ++i) {
        const bool imposto = i == 3;
        const bool visivel = !(imposto && semImposto);
        // Amounts after the missing tax move one column to the left. Index 4 then sits in column
        // 3, at 2 x 2090 + 940 = 5120; with the tax it sits in column 4, at 3 x 1740 + 940 = 6160.
        const int coluna = semImposto && i > 3 ? i - 1 : i;
        const int esquerda = (coluna - 1) * LarguraColuna_ + 940;
        // The fifth top box and total span two columns, since they hold the sum of amounts 5 and
        // 6. The extra 15 twips make neighbouring frames overlap instead of leaving a gap.
        const int largura = (i == 5 ? 2 * LarguraColuna_ : LarguraColuna_) + 15;
        lblDet_[i]->setGeometry(twipsRect(esquerda, 250, LarguraColuna_ + 15, 255));
        lbl_[i]->setGeometry(twipsRect(esquerda, 1000, LarguraColuna_ + 15, 255));
        for (QWidget* elemento : {static_cast<QWidget*>(lblDet_[i]), static_cast<QWidget*>(lbl_[i])}) {
            elemento->setVisible(visivel);
        }
        if (i <= 5) {
            txtdet_[i]->setGeometry(twipsRect(esquerda, 520, largura, 315));
            lblValor_[i]->setGeometry(twipsRect(esquerda, 2410, largura, 255));
            txtdet_[i]->setVisible(visivel);
            lblValor_[i]->setVisible(visivel);
        }
        lblCampo_[i]->setVisible(visivel);
        txtValor_[i]->setVisible(visivel);
    }
    lbl_[0]->setGeometry(twipsRect(EsquerdaLista, 1000, LarguraSigla, 255));
    // The input rows stack under the state, the tax row left out before the cut-over month.
    const std::array<int, 7> topos = semImposto ? std::array<int, 7>{0, 2235, 2505, 0, 2775, 3315, 3585}
                                                : std::array<int, 7>{0, 2235, 2505, 2775, 3045, 3585, 3855};
    for (int i = 1; i <= 6; ++i) {
        // A top of 0 marks a row that the layout leaves out, so its hidden box keeps whatever
        // place it had.
        if (topos[i] > 0) {
            lblCampo_[i]->setGeometry(twipsRect(500, topos[i] + TopoPainel, 2400, 270));
            txtValor_[i]->setGeometry(twipsRect(2900, topos[i] + TopoPainel, 1740, 270));
        }
    }
    // The heading fills the gap left between rows 4 and 5. Without the tax it lies at 4045,
    // between 3775 and 4315.
    lblImpCobradoST_->setGeometry(twipsRect(500, (semImposto ? 3045 : 3315) + TopoPainel, 4140, 270));
}

// The empty state in column 0 is what marks this row: InsSigla, ExisteSigla, LV_ItemClick and
// txtValor_Change test for it, so a real row must not be left without a state.
void ctl_CFOPEntrada::LinhaVazia()
{
    auto* item = new QTreeWidgetItem;
    for (int c = 1; c < colunas(); ++c) {
        item->setText(c, Zero);
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    LV_->insertTopLevelItem(0, item);
    AjustaLargura();
}

void ctl_CFOPEntrada::AjustaLargura()
{
    // From the sixth row on, the list is 256 twips wider, which leaves room for the vertical
    // scroll bar beside the columns.
    const int largura = LV_->topLevelItemCount() > 5 ? LarguraLista_ + 256 : LarguraLista_;
    LV_->resize(platform::twipsToPixels(largura), LV_->height());
}

void ctl_CFOPEntrada::PreencheCFOP()
{
    // Read before LimpaCampos empties the combo, so that a repaint returns to the same code if it
    // is still there.
    const QString lembrado = cmbCFOP_->currentText();
    LimpaCampos();
    if (!temBanco()) {
        return;
    }
    conecta();
    Fenlow::CFOPs linhas;
    linhas.DBIndex(CaminhoBanco_);
    // The pattern asks for the codes that begin with 2, the CFOP group for goods and services
    // entering from other states.
    linhas.Fetch(NroQORAtual_, platform::Value(QStringLiteral("2*")));
    cmbCFOP_->clear();
    for (std::int32_t i = 1; i <= linhas.Count(); ++i) {
        if (const auto linha = linhas.Item(i)) {
            cmbCFOP_->addItem(linha->get(Fenlow::CFOP::Field::CFOP).textOrEmpty());
        }
    }
    const int posicao = cmbCFOP_->findText(lembrado);
    // Falls back to the first code when the remembered one is gone, and to -1, no selection, when
    // the list is empty.
    cmbCFOP_->setCurrentIndex(posicao >= 0 ? posicao : (cmbCFOP_->count() > 0 ? 0 : -1));
    EscolheCFOP();
}

void ctl_CFOPEntrada::EscolheCFOP()
{
    QString codigo = cmbCFOP_->currentText();
    // With no code, the zeros left by LimpaCampos stay in the top boxes.
    if (codigo.isEmpty()) {
        return;
    }
    using C = Fenlow::CFOP::Field;
    Fenlow::CFOP linha;
    linha.DBIndex(CaminhoBanco_);
    linha.Fetch(NroQORAtual_, codigo);
    // The top boxes have to be filled before CarregaLinhas runs, because its Colore compares the
    // totals with them.
    txtdet_[1]->setText(platform::formatMoney(platform::amountOrZero(linha.get(C::ValorContábil))));
    txtdet_[2]->setText(platform::formatMoney(platform::amountOrZero(linha.get(C::BaseCálculo))));
    txtdet_[3]->setText(platform::formatMoney(platform::amountOrZero(linha.get(C::Imposto))));
    txtdet_[4]->setText(platform::formatMoney(platform::amountOrZero(linha.get(C::Outras))));
    // Before the cut-over month the tax withheld by substitution is a single column; afterwards it
    // is the sum of two. Either way it is the target for amounts 5 and 6 taken together.
    const Currency substituicao = anterior() ? platform::amountOrZero(linha.get(C::ImpostoRetidoST))
                                             : platform::amountOrZero(linha.get(C::ImpRetSubstitutoST)) +
                                                   platform::amountOrZero(linha.get(C::ImpRetSubstituido));
    txtdet_[5]->setText(platform::formatMoney(substituicao));
    emit SelecionouCFOP(&codigo);
    LV_->setSortingEnabled(false);
    CarregaLinhas();
    MostraSelecionada();
    // Comes after MostraSelecionada, because it takes the state from the text that call puts in
    // the combo.
    AtualizaSigla();
    LV_->setFocus(Qt::OtherFocusReason);
}

void ctl_CFOPEntrada::PreencheSiglas()
{
    cmbSigla_->clear();
    if (!temBanco()) {
        return;
    }
    // Offers the states not yet detailed for this number and code, without the head office's own,
    // since the lines are interstate. The detail table keeps the state's code, not its letters,
    // hence the match on "Código".
    auto siglas = platform::db::Recordset::snapshot(
        BancoAtual_, QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE "Sigla" <> ? AND "Código" NOT IN
            (SELECT "UF" FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ? AND "CFOP" = ?) ORDER BY "Sigla")"),
        {Fenlow::UFSede, NroQORAtual_, cmbCFOP_->currentText()});
    for (; !siglas.eof(); siglas.moveNext()) {
        cmbSigla_->addItem(siglas.field(0).textOrEmpty());
    }
    // An editable combo selects the first item added to it. Clearing the selection also empties
    // the text, so callers that need the text must restore it.
    cmbSigla_->setCurrentIndex(-1);
}

// Rebuilds rows and totals from the database and makes the remembered row current, without filling
// the input boxes. The totals are zeroed first, so the early returns below leave no figures of a
// previous code.
void ctl_CFOPEntrada::CarregaLinhas()
{
    Totais_.fill(Currency());
    for (int k = 1; k <= 5; ++k) {
        lblValor_[k]->setText(Zero);
    }
    LV_->clear();
    MontaColunas();
    for (int k = 1; k <= 5; ++k) {
        lblValor_[k]->setText(Zero);
        Colore(k);
    }
    const QString codigo = cmbCFOP_->currentText();
    if (codigo.isEmpty() || menosUm(NroQORAtual_) || !temBanco()) {
        return;
    }
    Fenlow::Interestaduais linhas;
    linhas.DBIndex(CaminhoBanco_);
    linhas.Fetch(NroQORAtual_, codigo);
    // A code without details still gets a row, the blank one, with the inputs locked until a state
    // is inserted.
    if (linhas.Count() == 0) {
        Bloqueia();
        LinhaVazia();
        return;
    }
    const bool semImposto = anterior();
    for (std::int32_t i = 1; i <= linhas.Count(); ++i) {
        // Makes line i the current one; the accessors below read from it.
        linhas.Item(i);
        // The first element is a filler, so that the index equals the number of the input box.
        const std::array<platform::Value, 7> valores{{{},
                                                      linhas.ValorContabil1(),
                                                      linhas.BaseCalculo1(),
                                                      linhas.Imposto(),
                                                      linhas.Outras(),
                                                      linhas.PetroleoEnergia(),
                                                      linhas.OutrosProdutos()}};
        // The row gets its texts before it joins the list, so that a list with sorting on can
        // place it by its state.
        auto* item = new QTreeWidgetItem;
        item->setText(0, linhas.Sigla().textOrEmpty());
        for (int k = 1; k <= 6; ++k) {
            const int coluna = subitemDaCaixa(k);
            // Happens for the tax in the layout without that column: it is neither shown nor
            // summed.
            if (coluna == 0) {
                continue;
            }
            // A line stored before the tax column existed has no tax.
            item->setText(coluna, valores[k].isNull()
                                      ? QStringLiteral("0")
                                      : platform::formatMoney(platform::amountOrZero(valores[k])));
            item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
            Totais_[k] += platform::amountOrZero(valores[k]);
        }
        if (semImposto) {
            Totais_[3] = Currency();
        }
        LV_->addTopLevelItem(item);
    }
    AjustaLargura();
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
    for (int k = 1; k <= 5; ++k) {
        // The last total joins two amounts: 100,00 in box 5 and 50,00 in box 6 show as 150,00.
        lblValor_[k]->setText(platform::formatMoney(k == 5 ? Totais_[5] + Totais_[6] : Totais_[k]));
        Colore(k);
    }
    // The index refers to the sorted order, so it is applied after the sort. Index 3 means the
    // third row; with only two rows left, the first is taken.
    const int indice = indiceAtual();
    // The callers show the row themselves, with the boxes as their step leaves them.
    platform::poeItemAtual(
        *LV_, LV_->topLevelItem(indice >= 1 && indice <= LV_->topLevelItemCount() ? indice - 1 : 0));
}

void ctl_CFOPEntrada::Colore(int total)
{
    // Both texts are turned into amounts first, so a difference in format alone does not count. It
    // has to be called again whenever either side changes.
    const bool difere = moneyOrZero(lblValor_[total]->text()) != moneyOrZero(txtdet_[total]->text());
    editors::pintaTexto(lblValor_[total], difere ? Vermelho : 0);
}

// Gives the list column of an input box, or 0 when it has none. Without the tax column, boxes 1 to
// 6 map to 1, 2, 0, 3, 4 and 5; with it, each maps to its own number. Column 0 holds the state, so
// the 0 is never a valid amount column.
int ctl_CFOPEntrada::subitemDaCaixa(int k) const
{
    if (!anterior()) {
        return k;
    }
    return k < 3 ? k : (k == 3 ? 0 : k - 1);
}

// Takes the first row when none is current, and gives null for an empty list, which MostraLinha
// accepts.
QTreeWidgetItem* ctl_CFOPEntrada::selecionada() const
{
    QTreeWidgetItem* atual = LV_->currentItem();
    return atual != nullptr ? atual : LV_->topLevelItem(0);
}

void ctl_CFOPEntrada::MostraSelecionada()
{
    MostraLinha(selecionada());
}

void ctl_CFOPEntrada::MostraLinha(QTreeWidgetItem* item)
{
    if (LV_->topLevelItemCount() == 0 || item == nullptr) {
        Bloqueia();
        return;
    }
    const QString sigla = item->text(0);
    if (temBanco()) {
        // The fetched record stays in the shared entity, so later edits in the boxes update this
        // line without fetching it again.
        entidade().Fetch(NroQORAtual_, cmbCFOP_->currentText(), sigla);
    }
    // Setting the boxes raises their Change signal; with the flag up, txtValor_Change does not
    // take it for typing. The flag returns to its former value on leaving, even through an
    // exception.
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    cmbSigla_->setEditText(sigla);
    for (int k = 1; k <= 6; ++k) {
        const int coluna = subitemDaCaixa(k);
        txtValor_[k]->setText(coluna == 0 ? Zero : item->text(coluna));
    }
}

void ctl_CFOPEntrada::AtualizaSigla()
{
    const QString sigla = cmbSigla_->currentText();
    if (!sigla.isEmpty()) {
        // A disabled combo means that the state belongs to a listed row, which can be removed or
        // checked. While a new state is being named the combo is enabled and the buttons stay as
        // they are.
        if (!cmbSigla_->isEnabled()) {
            Remover_->setEnabled(true);
            Consistir_->setEnabled(true);
        }
        LiberaValores(true);
        if (cmbCFOP_->currentText().isEmpty()) {
            // Without a code there is nothing to store the values under, so this takes back what
            // was just enabled.
            Bloqueia();
        }
    } else {
        lblSigla_->clear();
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    }
    // The name is looked up without regard to case, as the text may still be being typed. An
    // unknown state leaves the name empty.
    if (!sigla.isEmpty() && sigla != QStringLiteral("-1") && temBanco()) {
        const auto estado = platform::db::Recordset::snapshot(
            BancoAtual_, QStringLiteral(R"(SELECT "Estado" FROM "tblEstados" WHERE upper("Sigla") = ?)"),
            {sigla.toUpper()});
        lblSigla_->setText(estado.eof() ? QString() : estado.field(0).textOrEmpty());
    }
}

// Leaves Inserir_ alone, so a first state can still be added to an empty list.
void ctl_CFOPEntrada::Bloqueia()
{
    cmbSigla_->setEnabled(false);
    LiberaValores(false);
    Consistir_->setEnabled(false);
    Remover_->setEnabled(false);
}

void ctl_CFOPEntrada::LiberaValores(bool liberar)
{
    for (int k = 1; k <= 6; ++k) {
        txtValor_[k]->setEnabled(liberar);
    }
}

// ---- Inserting a state

void ctl_CFOPEntrada::Inserir_Click()
{
    // The blank row will be the first, and AceitaSigla finds it through this index.
    gravaIndice(1);
    // Set before the focus moves: from here on txtValor_Change stores nothing, and
    // cmbSigla_LostFocus treats leaving the combo as the end of the naming.
    nomeando_ = true;
    escapou_ = false;
    // A disabled widget cannot take the focus, so enabling comes first.
    cmbSigla_->setEnabled(true);
    cmbSigla_->setFocus(Qt::OtherFocusReason);
    InsSigla();
    {
        const QScopedValueRollback<bool> mostrando(mostrando_, true);
        // Must come after the focus has moved, because cmbSigla_GotFocus writes the previous text
        // back once it has refilled the list.
        cmbSigla_->setEditText(QString());
        lblSigla_->clear();
        for (int k = 1; k <= 6; ++k) {
            txtValor_[k]->setText(Zero);
        }
    }
    // The buttons go off after the focus has left them; disabling the focused one would make Qt
    // send the focus elsewhere.
    Inserir_->setEnabled(false);
    Remover_->setEnabled(false);
    Consistir_->setEnabled(false);
}

void ctl_CFOPEntrada::InsSigla()
{
    // A list without details already starts with the blank row, which is reused rather than
    // doubled.
    if (LV_->topLevelItemCount() > 0 && LV_->topLevelItem(0)->text(0).isEmpty()) {
        return;
    }
    // Sorting is off during the insertion so that the row stays at the top. Empty text sorts
    // before any state, so it is still first after the sort.
    LV_->setSortingEnabled(false);
    LinhaVazia();
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
    // The blank row of the state being named is not one the boxes show.
    platform::poeItemAtual(*LV_, LV_->topLevelItem(0));
}

void ctl_CFOPEntrada::cmbSigla_GotFocus()
{
    // PreencheSiglas empties the text, so it is kept here and put back.
    const QString digitado = cmbSigla_->currentText();
    PreencheSiglas();
    cmbSigla_->setEditText(digitado);
}

void ctl_CFOPEntrada::cmbSigla_LostFocus()
{
    // Leaving the combo matters only while a state is being named; the check also ignores the
    // focus changes that accepting or cancelling brings about.
    if (!cmbSigla_->isEnabled() || !nomeando_) {
        return;
    }
    const QString sigla = cmbSigla_->currentText().trimmed().toUpper();
    // Leaving with nothing typed counts as cancelling, just like Esc.
    if (sigla.isEmpty() || escapou_) {
        CancelaNovaSigla();
        return;
    }
    if (!SiglaValida(sigla)) {
        // Clearing the rejected text also gives the user a way out: leaving again without typing
        // cancels the insertion.
        cmbSigla_->setEditText(QString());
        platform::msgBox(QStringLiteral("UF Inválida ou já existente!"), platform::Buttons::Ok,
                         platform::Icon::Critical, atencao());
        cmbSigla_->setFocus(Qt::OtherFocusReason);
        return;
    }
    AceitaSigla(sigla);
}

// Expects the state trimmed and in upper case, as cmbSigla_LostFocus passes it, since it is
// compared as it stands with the rows and with upper("Sigla").
bool ctl_CFOPEntrada::SiglaValida(const QString& sigla) const
{
    if (sigla.isEmpty() || sigla == QStringLiteral("-1") || sigla == Fenlow::UFSede || !temBanco()) {
        return false;
    }
    // The blank row of the new state sorts first, so the listed states are looked at one by one.
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sigla) {
            return false;
        }
    }
    return !platform::db::Recordset::snapshot(
                BancoAtual_, QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE upper("Sigla") = ?)"),
                {sigla})
                .eof();
}

void ctl_CFOPEntrada::CancelaNovaSigla()
{
    // Lowered first, so that the focus changes below do not start the cancelling again.
    nomeando_ = false;
    escapou_ = false;
    cmbSigla_->setEditText(QString());
    gravaIndice(1);
    // Nothing was stored for the blank row, so reloading from the database is enough to drop it
    // and restore the stored ones.
    CarregaLinhas();
    MostraSelecionada();
    cmbSigla_->setEnabled(false);
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
    Inserir_->setEnabled(true);
    const bool comItens = LV_->topLevelItemCount() > 0;
    Remover_->setEnabled(comItens);
    Consistir_->setEnabled(comItens);
}

void ctl_CFOPEntrada::AceitaSigla(const QString& sigla)
{
    nomeando_ = false;
    cmbSigla_->setEditText(sigla);
    // Inserir_Click set the index to 1, which leads to the blank row at position 0.
    const int posicao = indiceAtual();
    QTreeWidgetItem* item = LV_->topLevelItem(posicao >= 1 ? posicao - 1 : 0);
    if (item == nullptr) {
        return;
    }
    // Sorting can move the row away from the top once it has a state, so it is followed by pointer
    // and not by position.
    item->setText(0, sigla);
    LV_->sortByColumn(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
    platform::poeItemAtual(*LV_, item); // shown once it is stored, below
    LV_->scrollToItem(item);
    Fenlow::Interestadual& nova = entidade();
    // The entity may still hold another state's line. It is cleared before the three key fields
    // are set, and after Create it stands for the new row, ready for the edits that follow.
    nova.Clear();
    nova.set(F::NroQOR, NroQORAtual_);
    nova.set(F::CFOP, cmbCFOP_->currentText());
    nova.set(F::Sigla, sigla);
    nova.Create();
    emit Alterou();
    // Disabled before AtualizaSigla, which takes a disabled combo as the sign of a listed row.
    cmbSigla_->setEnabled(false);
    AtualizaSigla();
    Remover_->setEnabled(true);
    Consistir_->setEnabled(true);
    Inserir_->setEnabled(true);
    LV_->setSortingEnabled(false);
    LiberaValores(true);
    txtValor_[1]->setFocus(Qt::OtherFocusReason);
}

// ---- Values

platform::Currency ctl_CFOPEntrada::valorDaCaixa(int k) const
{
    return moneyOrZero(txtValor_[k]->Text());
}

// Carries an edit from box to total, row and database as it happens, with no separate save step.
// It relies on the entity holding the record of the current row.
void ctl_CFOPEntrada::txtValor_Change(int k)
{
    if (mostrando_ || cmbSigla_->currentText().isEmpty() || nomeando_) {
        return;
    }
    QTreeWidgetItem* item = LV_->currentItem();
    const int coluna = subitemDaCaixa(k);
    // The blank row has no record to update, and a box without a column has nowhere to show its
    // value.
    if (item == nullptr || item->text(0).isEmpty() || coluna == 0) {
        return;
    }
    const Currency novo = valorDaCaixa(k);
    const Currency antigo = moneyOrZero(item->text(coluna));
    // A change that leaves the amount equal, such as one of format alone, writes nothing and does
    // not report an alteration.
    if (novo == antigo) {
        return;
    }
    const int total = totalDaCaixa(k);
    // The total moves by the difference, with the row's text as the old value: from 100,00 to
    // 150,00 it gains 50,00. The row is therefore rewritten only after this.
    Totais_[k] += novo - antigo;
    lblValor_[total]->setText(platform::formatMoney(total == 5 ? Totais_[5] + Totais_[6] : Totais_[k]));
    Colore(total);
    item->setText(coluna, platform::formatMoney(novo));
    Fenlow::Interestadual& linha = entidade();
    linha.set(Colunas[k], novo);
    linha.Update();
    emit Alterou();
}

// ---- Removing and checking a state

void ctl_CFOPEntrada::Remover_Click()
{
    const QString sigla = cmbSigla_->currentText();
    // With no state shown there is nothing to remove, so the question is not asked.
    if (sigla.isEmpty()) {
        gravaIndice(1);
        return;
    }
    const platform::Answer resposta = platform::msgBox(
        QStringLiteral("Deseja realmente remover as informações referentes a UF ") + sigla + u'?',
        platform::Buttons::YesNo, platform::Icon::Critical, atencao(), 2);
    conecta();
    if (resposta == platform::Answer::Yes) {
        DelInterSel(sigla);
    }
    // The text is empty here when the last state was removed and only the blank row is left.
    if (cmbSigla_->currentText().isEmpty()) {
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    }
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
}

void ctl_CFOPEntrada::DelInterSel(const platform::Value& sSigla)
{
    const QString sigla = sSigla.textOrEmpty();
    if (!sigla.isEmpty()) {
        // An empty list has nothing to delete: it gets the blank row and zeroed boxes instead.
        if (LV_->topLevelItemCount() == 0) {
            LinhaVazia();
            const QScopedValueRollback<bool> mostrando(mostrando_, true);
            cmbSigla_->setEditText(QString());
            for (int k = 1; k <= 6; ++k) {
                txtValor_[k]->setText(Zero);
            }
        } else {
            // The row removed is the state's own, whichever row the list had selected.
            Fenlow::Interestadual& linha = entidade();
            // Fetched by its key so that Delete acts on the state named, even if the shared entity
            // held another line.
            linha.Fetch(NroQORAtual_, cmbCFOP_->currentText(), sigla);
            linha.Delete();
            emit Alterou();
        }
    }
    // The row positions have shifted, so the first row is selected, and the reload recomputes the
    // totals from what is stored.
    gravaIndice(1);
    LV_->setSortingEnabled(false);
    CarregaLinhas();
    MostraSelecionada();
    AtualizaSigla();
}

void ctl_CFOPEntrada::Consistir_Click()
{
    Currency soma;
    for (int k = 1; k <= 6; ++k) {
        // Only the sum is tested, so one filled box is enough. A hidden tax box was set to zero by
        // MostraLinha and adds nothing.
        soma += valorDaCaixa(k);
    }
    if (!soma.isZero()) {
        // A state with values passes, and the focus goes on to the button that starts the next
        // one.
        Inserir_->setFocus(Qt::OtherFocusReason);
        return;
    }
    platform::msgBox(
        QStringLiteral("Não foi lançado nenhum valor nesta UF!\r\n\r\n"
                       "Lance os valores correspondentes a esta UF ou remova-a da lista!\r\n\r\n"),
        platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção"));
    txtValor_[1]->setFocus(Qt::OtherFocusReason);
}

// ---- Clicks, keys and focus

void ctl_CFOPEntrada::LV_ItemClick(QTreeWidgetItem* item)
{
    // The blank row is not a state to show, so a click on it only gives the list the focus.
    if (LV_->topLevelItemCount() == 0 || LV_->topLevelItem(0)->text(0).isEmpty() || item == nullptr) {
        LV_->setFocus(Qt::MouseFocusReason);
        return;
    }
    // Stored counted from 1, so that CarregaLinhas can return to this row after a reload.
    gravaIndice(LV_->indexOfTopLevelItem(item) + 1);
    // Must precede AtualizaSigla, which reads the state this puts in the combo.
    MostraLinha(item);
    AtualizaSigla();
    LiberaValores(true);
    Consistir_->setEnabled(true);
    Remover_->setEnabled(true);
}

// Returning true consumes the key, so the control does not see it; everything else goes on to the
// base class.
bool ctl_CFOPEntrada::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const int codigo = platform::virtualKeyCode(*tecla);
        // The + and - keys are tried first, whichever control has the focus, so the amount boxes
        // never receive the ones handled here.
        if (teclas_.trata(watched, codigo)) {
            return true;
        }
        if (watched == cmbSigla_) {
            if (codigo == platform::vk::Escape || codigo == platform::vk::Return) {
                // Set before the Tab is sent, because the loss of focus it causes runs
                // cmbSigla_LostFocus, which reads the flag: Esc cancels the new state, Enter
                // submits it.
                escapou_ = codigo == platform::vk::Escape;
                platform::sendTab(cmbSigla_);
                return true;
            }
        } else if (codigo == platform::vk::Escape) {
            LV_->setFocus(Qt::OtherFocusReason);
            return true;
        } else if (watched == LV_ && codigo == platform::vk::Return) {
            // Enter in the list moves on to the next control as Tab does.
            platform::sendTab(LV_);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // The arrows have moved the state by now: its name follows at once.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (watched == cmbSigla_ &&
            (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageDown)) {
            platform::guarded([this] { AtualizaSigla(); });
        }
        break;
    }
    case QEvent::FocusIn: {
        // Only a move between controls is acted on; other reasons for gaining the focus leave the
        // page as it is.
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        if (watched == InicFoco_ || watched == PassaFoco_) {
            cmbCFOP_->setFocus(Qt::TabFocusReason);
        } else if (watched == LV_) {
            // Returning to the list puts the current row's stored values back in the boxes and its
            // record back in the entity.
            if (LV_->currentItem() != nullptr) {
                platform::guarded([this] { MostraSelecionada(); });
            }
        } else if (watched == cmbSigla_) {
            platform::guarded([this] { cmbSigla_GotFocus(); });
        }
        break;
    }
    case QEvent::FocusOut:
        // This is the one route to cmbSigla_LostFocus, so a typed state is accepted or dropped
        // only when the focus leaves the combo.
        platform::saidaDoCombo(watched, *event, cmbSigla_, saindoDaSigla_, [this] { cmbSigla_LostFocus(); });
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Ulmarek
