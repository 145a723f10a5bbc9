// The members of TelaInterestadual, compiled by each library that instantiates it (with its Fornalt build).
#include "second/editors/common/TelaInterestadual.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/objects/EstadoSede.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "second/data/database/MantemDB.h"
#include "second/data/objects/Interestaduais.h"
#include "second/data/objects/Interestadual.h"
#include "second/data/objects/Referencia.h"
#include "second/editors/common/Meses.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace QvTelas {

namespace interestadual {

// The home state: never a state of origin or destination.
inline const QString CRLF = QStringLiteral("\r\n");

inline QString banco()
{
    return platform::Settings::read(platform::context::QvDbAtual);
}

inline QLabel* rotulo(const QString& texto, const QString& nome, int fundo)
{
    auto* label = new QLabel(texto);
    label->setObjectName(nome);
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(fundo));
    label->setPalette(cores);
    return label;
}

inline constexpr int Branco = 0xFFFFFF;

} // namespace interestadual

template <typename Tela>
TelaInterestadual<Tela>::TelaInterestadual(QWidget* parent)
    : QWidget(parent)
    , linha_(std::make_unique<Marsolt::Interestadual>())
{
    setObjectName(QString::fromLatin1(Tela::nomeControle));
    montaTela();
    platform::Settings::write(Tela::chaveIndice, QStringLiteral("1"));
    platform::Settings::write(Tela::chavePaint, QStringLiteral("0"));
    DesabilitaEdicao();
    lblMsg_->clear();
    LimpaCampos();
}

template <typename Tela> TelaInterestadual<Tela>::~TelaInterestadual() = default;

template <typename Tela> void TelaInterestadual<Tela>::montaTela()
{
    using interestadual::rotulo;
    inicFoco_ = new QPushButton;
    inicFoco_->setObjectName(QString::fromLatin1(Tela::nomesFoco[0]));
    passaFoco_ = new QPushButton;
    passaFoco_->setObjectName(QString::fromLatin1(Tela::nomesFoco[1]));
    for (QPushButton* armadilha : {inicFoco_, passaFoco_}) {
        armadilha->setFixedSize(1, 1);
        armadilha->setFlat(true);
        armadilha->installEventFilter(this);
    }

    auto* Frame1 = new QGroupBox(QStringLiteral("Valor a ser detalhado"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmb_ = new QComboBox;
    cmb_->setObjectName(QStringLiteral("cmb"));
    cmb_->installEventFilter(this);
    txtDetVC_ = new QLineEdit;
    txtDetVC_->setObjectName(QString::fromLatin1(Tela::nomeDetVC));
    txtDetVC_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDetVC_->setReadOnly(true);
    txtDetVC_->setFocusPolicy(Qt::NoFocus);
    auto* topo = new QGridLayout(Frame1);
    auto* lvlblcfop = new QLabel(QStringLiteral("Mês"));
    lvlblcfop->setObjectName(QStringLiteral("lvlblcfop"));
    auto* lvlblvcontab = new QLabel(QStringLiteral("Valor Contábil"));
    lvlblvcontab->setObjectName(QStringLiteral("lvlblvcontab"));
    // One row, each caption before its box: the screen fits the smallest screen.
    topo->setContentsMargins(6, 2, 6, 2);
    topo->addWidget(lvlblcfop, 0, 0);
    topo->addWidget(cmb_, 0, 1);
    topo->addWidget(lvlblvcontab, 0, 2);
    topo->addWidget(txtDetVC_, 0, 3);
    topo->setColumnStretch(4, 1);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(0);
    grade->setVerticalSpacing(1);
    for (const CabecalhoLista& c : Tela::cabecalhosLista()) {
        grade->addWidget(rotulo(QString::fromUtf16(c.texto), QString::fromLatin1(c.nome), Amarelo), c.linha,
                         c.coluna, 1, c.colunas);
    }
    LV_ = new QTreeWidget;
    LV_->setObjectName(QStringLiteral("LV"));
    LV_->setHeaderHidden(true);
    LV_->header()->setStretchLastSection(false); // every column keeps its width, the last one too
    LV_->setRootIsDecorated(false);
    LV_->setItemsExpandable(false);
    LV_->setUniformRowHeights(true);
    LV_->setAllColumnsShowFocus(true);
    LV_->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_->setFixedHeight(platform::twipsToPixels(Tela::AlturaLista));
    LV_->installEventFilter(this);
    LV_->viewport()->installEventFilter(this);
    grade->addWidget(LV_, 2, 0, 1, N + 1);
    for (int i = 1; i <= 5; ++i) {
        auto* total = rotulo(QStringLiteral("0,00"), QStringLiteral("txtValor0_%1").arg(i), interestadual::Branco);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFrameShape(QFrame::Box);
        txtValor0_[static_cast<std::size_t>(i)] = total;
        const ColunaTotal lugar = Tela::totais[static_cast<std::size_t>(i - 1)];
        grade->addWidget(total, 3, lugar.coluna, 1, lugar.colunas);
    }
    grade->setColumnMinimumWidth(0, platform::twipsToPixels(400));
    for (int k = 1; k <= N; ++k) {
        grade->setColumnMinimumWidth(k, platform::twipsToPixels(Tela::larguraColuna(k)));
    }
    // The headings and totals keep to the widths of the list's columns; room to spare goes to the right.
    grade->setColumnStretch(N + 1, 1);

    // The edit panel: the state, then the amounts as the screen lays them out.
    auto* painel = new QGridLayout;
    // Rows close together, so that the buttons below them show on the smallest screen.
    painel->setVerticalSpacing(0);
    painel->addWidget(rotulo(QString::fromUtf16(Tela::rotuloUF), QStringLiteral("lblUF"), Amarelo), 0, 0);
    cmbSigla_ = new QComboBox;
    cmbSigla_->setObjectName(QStringLiteral("cmbSigla"));
    cmbSigla_->setEditable(true);
    cmbSigla_->setInsertPolicy(QComboBox::NoInsert);
    cmbSigla_->lineEdit()->setMaxLength(2);
    cmbSigla_->installEventFilter(this);
    cmbSigla_->lineEdit()->installEventFilter(this);
    painel->addWidget(cmbSigla_, 0, 1);
    lblSigla_ = new QLabel(QStringLiteral(" "));
    lblSigla_->setObjectName(QStringLiteral("lblSigla"));
    painel->addWidget(lblSigla_, 1, 0, 1, 2);
    QList<QWidget*> ordem{inicFoco_, cmb_, LV_, cmbSigla_};
    int linha = 2;
    for (const LinhaEdicao& e : Tela::edicao()) {
        QLabel* label = rotulo(QString::fromUtf16(e.texto), QString::fromLatin1(e.nome), Amarelo);
        // The captions' leading blanks place them beside their boxes: wrapped, they would break the words.
        label->setWordWrap(false);
        if (e.caixa == 0) {
            painel->addWidget(label, linha++, 0, 1, 2);
            continue;
        }
        auto* box = new Fornalt::qvCtlCurrencyBox;
        box->setObjectName(QStringLiteral("valor_%1").arg(e.caixa));
        box->setMaxLenOKT(15);
        valor_[static_cast<std::size_t>(e.caixa)] = box;
        painel->addWidget(label, linha, 0);
        painel->addWidget(box, linha++, 1);
        ordem << box;
        const int k = e.caixa;
        connect(box, &Fornalt::qvCtlCurrencyBox::Change, this, platform::guard([this, k] { ValorAlterado(k); }));
        connect(box, &Fornalt::qvCtlCurrencyBox::GotFocus, this,
                [this, box] { valorAnterior_ = platform::moneyOrZero(box->Text()); });
    }
    const auto botao = [](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Consistir_ = botao("Consistir", QStringLiteral("Verificar"));
    Remover_ = botao("Remover", QStringLiteral("Excluir"));
    Inserir_ = botao("Inserir", QStringLiteral("Novo"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Consistir_, Remover_, Inserir_}) {
        botoes->addWidget(b);
        ordem << b;
    }
    painel->addLayout(botoes, linha, 0, 1, 2);
    painel->setRowStretch(linha + 1, 1);
    ordem << passaFoco_;
    connect(Consistir_, &QPushButton::clicked, this, platform::guard([this] { Verificar(); }));
    connect(Remover_, &QPushButton::clicked, this, platform::guard([this] { Remover_Click(); }));
    connect(Inserir_, &QPushButton::clicked, this, platform::guard([this] { Inserir_Click(); }));
    connect(cmb_, &QComboBox::activated, this, platform::guard([this] { EscolheMes(); }));
    connect(cmbSigla_, &QComboBox::activated, this, platform::guard([this] { AtualizaEdicao(); }));
    platform::segueItemAtual(*LV_, this, [this](QTreeWidgetItem* item) { ListaClicada(item); });

    auto* Frame2 = new QGroupBox(QStringLiteral("Observação"));
    Frame2->setObjectName(QString::fromLatin1(Tela::nomeQuadroMensagem));
    lblMsg_ = new QLabel;
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(Frame2))->addWidget(lblMsg_);

    auto* Frame3 = new QGroupBox;
    Frame3->setObjectName(QString::fromLatin1(Tela::nomeQuadroLista));
    auto* baixo = new QGridLayout(Frame3);
    baixo->setContentsMargins(4, 4, 4, 4);
    baixo->addLayout(grade, 0, 0, 1, 2);
    baixo->addWidget(Frame2, 1, 0);
    baixo->addLayout(painel, 1, 1);
    baixo->setColumnStretch(0, 1);
    // Room to spare goes to the remarks and below the buttons: the headings and the list keep their height.
    baixo->setRowStretch(1, 1);

    // The list has the width the old screen gave it: the frames around it keep to thin margins, so that
    // the screen fits the main window at 800 x 600.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(inicFoco_);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3, 1);
    layout->addWidget(passaFoco_);
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        setTabOrder(ordem[i - 1], ordem[i]);
    }
}

template <typename Tela> bool TelaInterestadual<Tela>::semBanco() const
{
    return declaracao_ == 0 || !Marsolt::ObtemBancoAberto(interestadual::banco());
}

template <typename Tela> Marsolt::Interestadual& TelaInterestadual<Tela>::linhaUF()
{
    if (!linha_->isBound()) {
        linha_->DBIndex(interestadual::banco());
    }
    return *linha_;
}

template <typename Tela> int TelaInterestadual<Tela>::mesSelecionado() const
{
    return NumeroDoMes(cmb_->currentText());
}

template <typename Tela> void TelaInterestadual<Tela>::SelecionaMes(int mes)
{
    const QString abreviatura = AbreviaturaDoMes(mes);
    const int posicao = cmb_->findText(abreviatura);
    if (posicao >= 0) {
        cmb_->setCurrentIndex(posicao);
    } else {
        // A month not (yet) listed is remembered as the combo's text until the list is read again.
        cmb_->clear();
        cmb_->addItem(abreviatura);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::setDeclaração(std::int32_t declaracao)
{
    if (declaracao == 0) {
        return;
    }
    declaracao_ = declaracao;
    linha_ = std::make_unique<Marsolt::Interestadual>();
    if (Marsolt::ObtemBancoAberto(interestadual::banco())) {
        linha_->DBIndex(interestadual::banco());
    }
    SelecionaMes(1);
    if (isVisible()) {
        Recarregar();
    }
}

template <typename Tela> void TelaInterestadual<Tela>::LimpaCampos()
{
    cmb_->clear();
    txtDetVC_->setText(QStringLiteral("0.00"));
}

template <typename Tela> void TelaInterestadual<Tela>::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::guarded([this] { Recarregar(); });
}

template <typename Tela> void TelaInterestadual<Tela>::Recarregar()
{
    if (!colunasMontadas_) {
        LV_->setColumnCount(N + 1);
        LV_->setColumnWidth(0, platform::twipsToPixels(400));
        for (int k = 1; k <= N; ++k) {
            LV_->setColumnWidth(k, platform::twipsToPixels(Tela::larguraColuna(k)));
        }
        colunasMontadas_ = true;
        platform::Settings::write(Tela::chavePaint, QStringLiteral("1"));
        AdicionaLinhaVazia();
    }
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
    SelecionaMes(platform::Settings::read(platform::context::QvReferenciaAtual).toInt());
    CarregaMeses();
    CarregaUFs();
    CarregaLista();
    platform::Settings::write(Tela::chavePaint, QStringLiteral("1"));
    MostraLinha(1);
    AtualizaEdicao();
}

template <typename Tela> void TelaInterestadual<Tela>::CarregaMeses()
{
    const int lembrado = mesSelecionado();
    LimpaCampos();
    if (semBanco()) {
        return;
    }
    const QString banco = interestadual::banco();
    bool achou = false;
    for (const ValorDoMes& m : Tela::valoresDosMeses(banco, declaracao_)) {
        Marsolt::Referencia referencia;
        referencia.DBIndex(banco);
        referencia.Fetch(declaracao_, m.mes);
        const platform::Value regime = referencia.get(Marsolt::Referencia::Field::RegTrib);
        if (regime.isNull() || regime.isEmpty() || regime.toLong() == 0) {
            continue; // an "ME" month has no interstate detail
        }
        Marsolt::Interestaduais detalhes;
        detalhes.DBIndex(banco);
        detalhes.Fetch(declaracao_, m.mes, std::int16_t{Tela::Tipo});
        if (m.valor > platform::Currency() || detalhes.Count() > 0) {
            cmb_->addItem(AbreviaturaDoMes(m.mes));
            achou = achou || m.mes == lembrado;
        }
    }
    cmb_->setCurrentIndex(achou ? cmb_->findText(AbreviaturaDoMes(lembrado)) : (cmb_->count() > 0 ? 0 : -1));
    EscolheMes();
}

template <typename Tela> void TelaInterestadual<Tela>::EscolheMes()
{
    if (cmb_->currentText().isEmpty()) {
        return;
    }
    const int mes = mesSelecionado();
    txtDetVC_->setText(platform::formatMoney(Tela::valorDoMes(interestadual::banco(), declaracao_, mes)));
    CarregaLista();
    MostraLinha(linhaSelecionada());
    AtualizaEdicao();
    platform::Settings::write(platform::context::QvReferenciaAtual, QString::number(mes));
    LV_->setFocus(Qt::OtherFocusReason);
}

template <typename Tela> void TelaInterestadual<Tela>::CarregaUFs()
{
    cmbSigla_->clear();
    if (semBanco()) {
        return;
    }
    auto estados = platform::db::Recordset::snapshot(
        Marsolt::ObtemBancoAberto(interestadual::banco()),
        QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE "Sigla" <> ?
            AND NOT EXISTS (SELECT 1 FROM "tblDetalhesInterUFs" AS i WHERE i."UF" = "tblEstados"."Código"
                            AND i."Declaração" = ? AND i."Tipo" = ? AND i."Ref" = ?))"),
        {Fenlow::UFSede, declaracao_, std::int16_t{Tela::Tipo}, static_cast<std::int16_t>(mesSelecionado())});
    for (; !estados.eof(); estados.moveNext()) {
        cmbSigla_->addItem(estados.field(0).textOrEmpty());
    }
    cmbSigla_->setCurrentIndex(-1);
    cmbSigla_->setEditText(QString());
}

template <typename Tela> void TelaInterestadual<Tela>::AdicionaLinhaVazia()
{
    auto* item = new QTreeWidgetItem;
    for (int k = 1; k <= N; ++k) {
        item->setText(k, QStringLiteral("0,00"));
        item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    }
    LV_->insertTopLevelItem(0, item);
    AjustaLargura();
}

template <typename Tela> bool TelaInterestadual<Tela>::primeiraLinhaVazia() const
{
    return LV_->topLevelItemCount() > 0 && LV_->topLevelItem(0)->text(0).isEmpty();
}

template <typename Tela> int TelaInterestadual<Tela>::linhaSelecionada() const
{
    QTreeWidgetItem* atual = LV_->currentItem();
    return atual == nullptr ? 0 : LV_->indexOfTopLevelItem(atual) + 1;
}

template <typename Tela> void TelaInterestadual<Tela>::OrdenaLista()
{
    LV_->sortItems(0, Qt::AscendingOrder);
}

template <typename Tela> void TelaInterestadual<Tela>::AjustaLargura()
{
    const int largura = LV_->topLevelItemCount() >= 6 ? Tela::LarguraLargaLista : Tela::LarguraLista;
    LV_->setFixedWidth(platform::twipsToPixels(largura));
}

template <typename Tela> void TelaInterestadual<Tela>::CarregaLista()
{
    LimpaEdicao();
    ZeraTotais();
    ConfereTotal(total(1), txtDetVC_->text());
    LV_->clear();
    if (declaracao_ == 0 || semBanco()) {
        AdicionaLinhaVazia();
        return;
    }
    Marsolt::Interestaduais linhas;
    linhas.DBIndex(interestadual::banco());
    linhas.Fetch(declaracao_, static_cast<std::int16_t>(mesSelecionado()), std::int16_t{Tela::Tipo});
    if (linhas.Count() == 0) {
        AdicionaLinhaVazia();
        return;
    }
    std::array<platform::Currency, N + 1> somas{};
    int i = 0;
    for (auto linha = linhas.MoveFirst(); linha; linha = linhas.MoveNext()) {
        auto* item = new QTreeWidgetItem(LV_);
        item->setText(0, linha->get(Marsolt::Interestadual::Field::Sigla).textOrEmpty());
        for (int k = 1; k <= N; ++k) {
            const platform::Currency valor = platform::amountOrZero(linha->get(Tela::campo(k)));
            item->setText(k, platform::formatMoney(valor));
            item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
            somas[static_cast<std::size_t>(k)] += valor;
        }
        ConsisteLinha(++i);
    }
    OrdenaLista();
    AjustaLargura();
    std::array<platform::Currency, 6> rotulos{};
    for (int k = 1; k <= N; ++k) {
        rotulos[static_cast<std::size_t>(Tela::rotuloDoTotal(k))] += somas[static_cast<std::size_t>(k)];
    }
    for (int r = 1; r <= 5; ++r) {
        total(r)->setText(platform::formatMoney(rotulos[static_cast<std::size_t>(r)]));
    }
    ConfereTotal(total(1), txtDetVC_->text());
    // The callers show the row themselves, with the boxes as their step leaves them.
    platform::poeItemAtual(*LV_, LV_->topLevelItem(0));
}

template <typename Tela> void TelaInterestadual<Tela>::MostraLinha(int linha)
{
    if (LV_->topLevelItemCount() == 0 || linha < 1) {
        return;
    }
    QTreeWidgetItem* item = LV_->topLevelItem(linha - 1);
    if (item == nullptr) {
        return;
    }
    const QScopedValueRollback mostrando(mostrando_, true);
    cmbSigla_->setEditText(item->text(0));
    for (int k = 1; k <= N; ++k) {
        caixa(k)->setText(item->text(k));
    }
    ConsisteLinha(linhaSelecionada());
    if (!item->text(0).isEmpty() && !semBanco()) {
        linhaUF().Fetch(declaracao_, static_cast<std::int16_t>(mesSelecionado()), std::int16_t{Tela::Tipo},
                        item->text(0));
    }
}

template <typename Tela> void TelaInterestadual<Tela>::LimpaEdicao()
{
    const QScopedValueRollback mostrando(mostrando_, true);
    cmbSigla_->setEditText(QString());
    lblSigla_->clear();
    for (int k = 1; k <= N; ++k) {
        caixa(k)->setText(QStringLiteral("0.00"));
    }
}

template <typename Tela> void TelaInterestadual<Tela>::HabilitaEdicao()
{
    for (int k = 1; k <= N; ++k) {
        caixa(k)->setEnabled(true);
        caixa(k)->setFocusPolicy(Qt::StrongFocus);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::DesabilitaEdicao()
{
    for (int k = 1; k <= N; ++k) {
        caixa(k)->setEnabled(false);
        caixa(k)->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Consistir_, Remover_, cmbSigla_}) {
        w->setEnabled(false);
        w->setFocusPolicy(Qt::NoFocus);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::AtualizaEdicao()
{
    const QString sigla = cmbSigla_->currentText();
    if (!sigla.isEmpty()) {
        if (!cmbSigla_->isEnabled()) {
            Remover_->setEnabled(true);
            Consistir_->setEnabled(true);
            Remover_->setFocusPolicy(Qt::StrongFocus);
            Consistir_->setFocusPolicy(Qt::StrongFocus);
        }
        HabilitaEdicao();
    } else {
        lblSigla_->clear();
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
        DesabilitaEdicao();
    }
    if (sigla.isEmpty() || sigla == u"-1" || semBanco()) {
        return;
    }
    const auto estado = platform::db::Recordset::snapshot(
        Marsolt::ObtemBancoAberto(interestadual::banco()),
        QStringLiteral(R"(SELECT "Estado" FROM "tblEstados" WHERE "Sigla" = ?)"), {sigla});
    if (estado.recordCount() > 0) {
        lblSigla_->setText(estado.field(0).textOrEmpty());
    }
}

template <typename Tela> void TelaInterestadual<Tela>::ZeraTotais()
{
    for (int i = 1; i <= 5; ++i) {
        total(i)->setText(QStringLiteral("0,00"));
    }
}

template <typename Tela> void TelaInterestadual<Tela>::ConfereTotal(QLabel* label, const QString& esperado)
{
    const bool difere = platform::moneyOrZero(label->text()) != platform::moneyOrZero(esperado);
    QPalette cores = label->palette();
    cores.setColor(QPalette::WindowText, platform::colorFromBgr(difere ? Vermelho : Preto));
    label->setPalette(cores);
}

template <typename Tela>
void TelaInterestadual<Tela>::AtualizaTotal(QLabel* label, QString novo, QString antigo, const QString* esperado)
{
    for (QString* texto : {&novo, &antigo}) {
        if (texto->isEmpty() || *texto == u".") {
            *texto = QStringLiteral("0");
        }
    }
    const platform::Currency atual = platform::moneyOrZero(label->text());
    label->setText(platform::formatMoney(atual - platform::moneyOrZero(antigo) +
                                         platform::moneyOrZero(novo)));
    if (esperado != nullptr) {
        ConfereTotal(label, *esperado);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::ConsisteLinha(int linha)
{
    if (LV_->topLevelItemCount() == 0 || linha < 1 || linha > LV_->topLevelItemCount()) {
        return;
    }
    QTreeWidgetItem* item = LV_->topLevelItem(linha - 1);
    QString texto;
    if (platform::moneyOrZero(txtDetVC_->text()) > platform::Currency()) {
        std::array<platform::Currency, N + 1> a{};
        for (int k = 1; k <= N; ++k) {
            a[static_cast<std::size_t>(k)] = platform::moneyOrZero(item->text(k));
        }
        texto = Tela::observacao(a);
    } else {
        texto = Tela::textoZero(cmb_->currentText());
    }
    const QColor cor = platform::colorFromBgr(texto.isEmpty() ? AzulEscuro : Vermelho);
    for (int k = 0; k <= N; ++k) {
        item->setForeground(k, cor);
    }
    if (!texto.isEmpty()) {
        texto += interestadual::CRLF + interestadual::CRLF + QString::fromUtf16(Tela::fecho);
    }
    lblMsg_->setText(texto);
}

template <typename Tela> void TelaInterestadual<Tela>::Verificar()
{
    platform::Currency soma;
    for (int k = 1; k <= N; ++k) {
        soma += platform::moneyOrZero(caixa(k)->Text());
    }
    if (soma.isZero()) {
        using interestadual::CRLF;
        platform::msgBox(QStringLiteral("Não foi lançado nenhum valor nesta UF!") + CRLF + CRLF +
                             QStringLiteral("Lance os valores correspondentes a esta UF ou remova-a da lista!") +
                             CRLF + CRLF,
                         platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Atenção"));
        caixa(1)->setFocus(Qt::OtherFocusReason);
    } else {
        Inserir_->setFocus(Qt::OtherFocusReason);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::InsSigla()
{
    if (primeiraLinhaVazia()) {
        return;
    }
    AdicionaLinhaVazia();
    OrdenaLista();
}

template <typename Tela> std::int16_t TelaInterestadual<Tela>::ExisteSigla(const QString& sSigla) const
{
    if (primeiraLinhaVazia()) {
        return 0;
    }
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sSigla) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    return -1;
}

template <typename Tela> bool TelaInterestadual<Tela>::SiglaListada(const QString& sigla) const
{
    for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
        if (LV_->topLevelItem(i)->text(0) == sigla) {
            return true;
        }
    }
    return false;
}

template <typename Tela> QString TelaInterestadual<Tela>::ValidaSigla(const QString& texto) const
{
    const QString sigla = texto.toUpper();
    if (SiglaListada(sigla) || semBanco() || sigla == u"-1" || sigla.isEmpty() || sigla == Fenlow::UFSede) {
        return {};
    }
    // The letters reach the query as a parameter.
    const auto estado = platform::db::Recordset::snapshot(
        Marsolt::ObtemBancoAberto(interestadual::banco()),
        QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados" WHERE "Sigla" = ?)"), {sigla});
    return estado.recordCount() > 0 ? sigla : QString();
}

// A removed state is a change of the declaration like a new one or a new amount.
template <typename Tela> void TelaInterestadual<Tela>::DelInterestadual(const QString& sSigla)
{
    if (!sSigla.isEmpty() && !semBanco()) {
        Marsolt::Interestadual& linha = linhaUF();
        linha.Fetch(declaracao_, static_cast<std::int16_t>(mesSelecionado()), std::int16_t{Tela::Tipo}, sSigla);
        linha.Delete();
        emiteAlterou();
        for (int i = 0; i < LV_->topLevelItemCount(); ++i) {
            if (LV_->topLevelItem(i)->text(0) == sSigla) {
                delete LV_->takeTopLevelItem(i);
                break;
            }
        }
    }
    if (LV_->topLevelItemCount() == 0 && platform::moneyOrZero(txtDetVC_->text()).isZero()) {
        CarregaMeses(); // the month may no longer be listed
        CarregaUFs();
    }
    CarregaLista();
    MostraLinha(linhaSelecionada());
    AtualizaEdicao();
    platform::Settings::write(Tela::chaveIndice, QStringLiteral("1"));
}

template <typename Tela> void TelaInterestadual<Tela>::Remover_Click()
{
    const QString sigla = cmbSigla_->currentText();
    if (sigla.isEmpty()) {
        platform::Settings::write(Tela::chaveIndice, QStringLiteral("1"));
        return;
    }
    if (platform::msgBox(QStringLiteral("Deseja realmente remover as informações referentes a UF ") + sigla +
                             QStringLiteral("?"),
                         platform::Buttons::YesNo, platform::Icon::Critical, Atencao, 2) == platform::Answer::Yes) {
        DelInterestadual(sigla);
    }
    if (cmbSigla_->currentText().isEmpty()) {
        Remover_->setEnabled(false);
        Consistir_->setEnabled(false);
    }
    if (LV_->isVisible()) {
        LV_->setFocus(Qt::OtherFocusReason);
    }
}

template <typename Tela> void TelaInterestadual<Tela>::Inserir_Click()
{
    if (semBanco() || cmb_->currentText().isEmpty()) {
        return; // no month to add a state to
    }
    platform::Settings::write(Tela::chaveIndice, QStringLiteral("1"));
    cmbSigla_->setEnabled(true);
    cmbSigla_->setFocusPolicy(Qt::StrongFocus);
    InsSigla();
    LimpaEdicao();
    cmbSigla_->setFocus(Qt::OtherFocusReason);
    Inserir_->setEnabled(false);
    Remover_->setEnabled(false);
    Consistir_->setEnabled(false);
}

template <typename Tela> void TelaInterestadual<Tela>::cmbSigla_LostFocus()
{
    if (!cmbSigla_->isEnabled()) {
        return;
    }
    const auto fecha = [this] {
        cmbSigla_->setEnabled(false);
        cmbSigla_->setFocusPolicy(Qt::NoFocus);
        if (LV_->isVisible()) {
            LV_->setFocus(Qt::OtherFocusReason);
        }
        Inserir_->setEnabled(true);
        if (LV_->topLevelItemCount() > 0 && !primeiraLinhaVazia()) {
            Remover_->setEnabled(true);
            Consistir_->setEnabled(true);
        }
        ultimaTecla_ = 0;
        platform::Settings::write(Tela::chaveIndice, QStringLiteral("1"));
    };
    if (cmbSigla_->currentText().isEmpty() || ultimaTecla_ == platform::vk::Escape) {
        cmbSigla_->setEditText(QString());
        fecha();
        DelInterestadual(QString());
        return;
    }
    try {
        const QString sigla = ValidaSigla(cmbSigla_->currentText());
        cmbSigla_->setEditText(sigla);
        if (sigla.isEmpty()) {
            platform::msgBox(QStringLiteral("UF Inválida ou já existente!"), platform::Buttons::Ok,
                             platform::Icon::Critical, Atencao);
            ultimaTecla_ = 0;
            cmbSigla_->setFocus(Qt::OtherFocusReason);
            return;
        }
        QTreeWidgetItem* vaga = primeiraLinhaVazia() ? LV_->topLevelItem(0) : nullptr;
        if (vaga == nullptr) {
            AdicionaLinhaVazia();
            vaga = LV_->topLevelItem(0);
        }
        vaga->setText(0, sigla);
        OrdenaLista();
        platform::poeItemAtual(*LV_, vaga); // shown once it is stored, below
        LV_->scrollToItem(vaga);
        Marsolt::Interestadual& linha = linhaUF();
        linha.Clear();
        linha.set(Marsolt::Interestadual::Field::Declaração, declaracao_);
        linha.set(Marsolt::Interestadual::Field::Ref, static_cast<std::int16_t>(mesSelecionado()));
        linha.set(Marsolt::Interestadual::Field::Tipo, std::int16_t{Tela::Tipo});
        linha.set(Marsolt::Interestadual::Field::Sigla, sigla);
        linha.Create();
        emiteAlterou();
        cmbSigla_->setEnabled(false);
        cmbSigla_->setFocusPolicy(Qt::NoFocus);
        Inserir_->setEnabled(true);
        Remover_->setEnabled(true);
        Consistir_->setEnabled(true);
        ultimaTecla_ = 0;
        HabilitaEdicao();
        AtualizaEdicao();
        caixa(1)->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
        // A state that cannot be stored ends the insertion: the list shows what is stored.
        fecha();
        CarregaLista();
        throw;
    }
}

template <typename Tela> void TelaInterestadual<Tela>::ValorAlterado(int k)
{
    Fornalt::qvCtlCurrencyBox* box = caixa(k);
    if (mostrando_ || cmbSigla_->currentText().isEmpty() || box->Text().isEmpty() || semBanco()) {
        return;
    }
    const platform::Currency x = platform::moneyOrZero(box->Text());
    if (x == valorAnterior_) {
        return;
    }
    valorAnterior_ = x;
    QTreeWidgetItem* item = LV_->currentItem();
    if (item == nullptr || item->text(0).isEmpty()) {
        return;
    }
    Marsolt::Interestadual& linha = linhaUF();
    linha.set(Tela::campo(k), x);
    const int r = Tela::rotuloDoTotal(k);
    const QString esperado = txtDetVC_->text();
    AtualizaTotal(total(r), box->Text(), item->text(k), r == 1 ? &esperado : nullptr);
    item->setText(k, platform::formatMoney(x));
    linha.Update();
    emiteAlterou();
    ConsisteLinha(linhaSelecionada());
}

template <typename Tela> void TelaInterestadual<Tela>::ListaClicada(QTreeWidgetItem* item)
{
    if (primeiraLinhaVazia() || item == nullptr) {
        LV_->setFocus(Qt::OtherFocusReason);
        return;
    }
    platform::Settings::write(Tela::chaveIndice, QString::number(LV_->indexOfTopLevelItem(item) + 1));
    LV_->setCurrentItem(item);
    MostraLinha(linhaSelecionada());
    AtualizaEdicao();
    HabilitaEdicao();
    Consistir_->setEnabled(true);
    Remover_->setEnabled(true);
}

template <typename Tela> bool TelaInterestadual<Tela>::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const int codigo = platform::virtualKeyCode(*tecla);
        if (watched == LV_) {
            if (codigo == platform::vk::Add) {
                platform::guarded([this] { Inserir_Click(); });
                return true;
            }
            if (codigo == platform::vk::Subtract) {
                platform::guarded([this] { Remover_Click(); });
                return true;
            }
            if (codigo == platform::vk::Return) {
                platform::sendTab(LV_);
                return true;
            }
            if (codigo == platform::vk::Escape) {
                return true;
            }
            if (primeiraLinhaVazia()) {
                return tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down;
            }
            break; // a move with the keys shows the state reached, as the list's current row
        }
        if ((watched == cmbSigla_ || watched == cmbSigla_->lineEdit()) && codigo != platform::vk::Tab) {
            ultimaTecla_ = codigo; // the Tab that Enter and Esc send is not the user's key
            if (codigo == platform::vk::Return || codigo == platform::vk::Escape) {
                platform::sendTab(cmbSigla_);
                return true;
            }
        }
        if (watched == cmb_ && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            return true; // the month is only chosen from the list
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == LV_->viewport() && primeiraLinhaVazia()) {
            LV_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == inicFoco_ || watched == passaFoco_) {
            cmb_->setFocus(Qt::TabFocusReason);
        } else if (watched == cmbSigla_ && cmbSigla_->isEnabled() &&
                   platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            platform::guarded([this] {
                const QString digitado = cmbSigla_->currentText();
                CarregaUFs();
                cmbSigla_->setEditText(digitado);
                ultimaTecla_ = 0;
            });
        }
        break;
    case QEvent::FocusOut:
        if (watched == cmbSigla_ && !saindoDoCombo_ &&
            platform::leavesControl(*static_cast<QFocusEvent*>(event), cmbSigla_)) {
            const QScopedValueRollback<bool> saindo(saindoDoCombo_, true);
            platform::guarded([this] { cmbSigla_LostFocus(); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace QvTelas
