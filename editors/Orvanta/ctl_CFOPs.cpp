/*
 * Runs the page where the CFOP lines of one declaration are listed, edited, added and removed.
 * setNroQOR loads the lines into the list and adds them up per column, entries apart from exits;
 * MostraLinha then brings a row's code, amounts and description to the boxes. A typed amount goes
 * through txtCampo_Change to the stored record first, then to the totals and the row. Three pieces
 * of state tie this together: mostrando_ marks amounts written by the page itself, STBloqueado_
 * remembers whether the retained-tax boxes are closed, and the record behind linha() must be the
 * one of the row on display.
 */
#include "editors/Orvanta/ctl_CFOPs.h"

#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/database/MantemDB.h"
#include "data/objects/CFOP.h"
#include "data/objects/CFOPs.h"
#include "editors/Orvanta/CatalogoCFOP.h"
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/RegrasCFOP.h"
#include "editors/common/Pagina.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>
#include <iterator>

namespace Orvanta {

namespace {

using F = Fenlow::CFOP::Field;
using editors::deVariant;
using editors::menosUm;
using platform::Currency;
using platform::moneyOrZero;

using platform::atencao;
const QString Zero = QStringLiteral("0,00");
// In twips: the width of the list up to seven rows. From the eighth row on it is made wider.
constexpr int LarguraBase = 11230;

using platform::place;
using platform::twipsRect;

// A QLabel paints no background of its own accord, hence the autofill before the palette is
// changed. `fundo` is a colour in blue-green-red order.
QLabel* rotulo(const QString& texto, const QString& nome, const QRect& geometria, QWidget* pai, int fundo,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = editors::rotulo(texto, nome, geometria, pai);
    label->setAutoFillBackground(true);
    QPalette cores = label->palette();
    cores.setColor(QPalette::Window, platform::colorFromBgr(fundo));
    label->setPalette(cores);
    label->setAlignment(alinhamento);
    return label;
}

QLabel* cabecalho(const QString& texto, const QString& nome, const QRect& geometria, QWidget* pai)
{
    auto* label = place(new QLabel(texto, pai), nome, geometria);
    QFont negrito = label->font();
    negrito.setBold(true);
    label->setFont(negrito);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Blue, green, red from the highest byte down: 0x00FFFF has no blue and full green and red, which
// is yellow.
constexpr int Amarelo = 0x00FFFF;
constexpr int AmareloClaro = 0xC0FFFF;
constexpr int Branco = 0xFFFFFF;

// The list column a box writes: boxes 1 to 5 their own, the two retained-tax boxes their sum in 6, the other
// taxes 7.
int colunaDoCampo(int indice)
{
    return indice <= 5 ? indice : (indice <= 7 ? 6 : 7);
}

} // namespace

ctl_CFOPs::ctl_CFOPs(QWidget* parent)
    : QWidget(parent)
{
    // The order matters: the widgets must exist before they are connected, and the starting values
    // are written last. The writes to the boxes then already raise Change, which LimpaEntrada
    // keeps quiet through mostrando_.
    setObjectName(QStringLiteral("ctl_CFOPs"));
    montaTela();
    ligaEventos();
    LV_->adicionaLinhaVazia();
    InicializaPropriedades();
}

ctl_CFOPs::~ctl_CFOPs() = default;

void ctl_CFOPs::montaTela()
{
    // Places are fixed and given in twips. Those of the three buttons and of the eighth box are
    // only provisional, as DispoeRetido places them again according to the period, and it also
    // fills in the captions of boxes 6 and 7.
    Frame1_ = place(new QGroupBox(this), QStringLiteral("Frame1"), twipsRect(0, -90, 11685, 6495));
    InicFoco_ = place(new QWidget(this), QStringLiteral("InicFoco"), twipsRect(11640, 6420, 255, 285));
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(12060, 6420, 255, 285));
    // These two stand at the ends of the tab order and do nothing but pass the focus on, in
    // eventFilter, so that tabbing goes round inside the page. The Tab policy keeps the mouse from
    // focusing them.
    for (QWidget* relay : {InicFoco_, PassaFoco_}) {
        relay->setFocusPolicy(Qt::TabFocus);
    }

    LV_ = place(new ListaLinhas(Frame1_), QStringLiteral("LV"), twipsRect(90, 420, LarguraBase, 1545));
    const struct {
        const char16_t* texto;
        const char* nome;
        int esquerda;
        int largura;
    } titulos[] = {{u" CFOP", "lvlblcfop", 115, 765},
                   {u" Valor Contábil", "lvlblvcontab", 865, 1665},
                   {u" Base de Cálculo", "lvlblbcalc", 2520, 1665},
                   {u" Imposto", "lvlblimp", 4170, 1440},
                   {u" IsentasNTrib", "lvlblNtrib", 5595, 1470},
                   {u" Outras", "lvlbloutras", 7025, 1455},
                   {u" IRetSubTrib", "lvIRsubtrib", 8435, 1470},
                   {u" OutrosImp", "lvlbloutroimp", 9860, 1460}};
    // The old headings reached a few twips into their neighbours: each stops where the next begins.
    for (std::size_t i = 0; i < std::size(titulos); ++i) {
        const auto& titulo = titulos[i];
        // The first heading starts at 115 and would be 765 wide, ending at 880, but the next
        // starts at 865: it is cut to 865 - 115 = 750. The last has no neighbour and keeps its
        // width.
        const int largura = i + 1 < std::size(titulos)
                                ? std::min(titulo.largura, titulos[i + 1].esquerda - titulo.esquerda)
                                : titulo.largura;
        rotulo(QString::fromUtf16(titulo.texto), QString::fromLatin1(titulo.nome),
               twipsRect(titulo.esquerda, 200, largura, 275), Frame1_, Amarelo);
    }

    rotulo(QStringLiteral(" Entradas"), QStringLiteral("Entradas"), twipsRect(105, 1965, 750, 270), Frame1_,
           AmareloClaro);
    rotulo(QStringLiteral(" Saídas"), QStringLiteral("Saídas"), twipsRect(105, 2235, 750, 270), Frame1_,
           AmareloClaro);
    // Position 0 is a filler, so that k is at once the list column, the label's index and the
    // total's index.
    constexpr std::array<int, 8> esquerdas{0, 855, 2505, 4155, 5580, 7005, 8430, 9855};
    for (int k = 1; k <= 7; ++k) {
        const int largura = k <= 2 ? 1650 : 1425;
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        lblEntrada_[k] = rotulo(Zero, QStringLiteral("lblEntrada%1").arg(k),
                                twipsRect(esquerdas[k], 1965, largura, 270), Frame1_, Branco, direita);
        lblSaída_[k] = rotulo(Zero, QStringLiteral("lblSaída%1").arg(k),
                              twipsRect(esquerdas[k], 2235, largura, 270), Frame1_, Branco, direita);
    }

    txtDescriçãoCFOPs_ = place(new QPlainTextEdit(Frame1_), QStringLiteral("txtDescriçãoCFOPs"),
                               twipsRect(75, 2550, 7005, 3022));
    txtDescriçãoCFOPs_->setReadOnly(true);
    txtDescriçãoCFOPs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescriçãoCFOPs_->setFocusPolicy(Qt::ClickFocus);

    rotulo(QStringLiteral(" CFOP"), QStringLiteral("lblCFOP"), twipsRect(7170, 2550, 3495, 315), Frame1_,
           Amarelo);
    cmbCFOPCampo_ =
        place(new QComboBox(Frame1_), QStringLiteral("cmbCFOPCampo"), twipsRect(10680, 2550, 900, 315));
    // The typed text has to stay just as it was typed: NoInsert keeps Enter from adding it to the
    // choices, and without a completer no other code is put in its place.
    cmbCFOPCampo_->setEditable(true);
    cmbCFOPCampo_->setInsertPolicy(QComboBox::NoInsert);
    cmbCFOPCampo_->setCompleter(nullptr);

    // Besides placing a caption and its box, this files the box in txtCampo_ under `indice`. That
    // number later selects the list column in colunaDoCampo and the record field in
    // txtCampo_Change, so it must not be changed alone. The caption is returned for the rows whose
    // text or place changes later.
    const auto valor = [this](int indice, const QString& texto, const char* nome, int topo,
                              int altura = 270) {
        QLabel* label =
            rotulo(texto, QString::fromLatin1(nome), twipsRect(7170, topo, 2655, altura), Frame1_, Amarelo);
        auto* caixa = place(new Kesmalt::ctl_CurrencyBox(Frame1_), QStringLiteral("txtCampo%1").arg(indice),
                            twipsRect(9825, topo, 1740, altura));
        txtCampo_[indice] = caixa;
        return label;
    };
    valor(1, QStringLiteral(" Valor Contábil"), "lblVC", 2865);
    lblOpDebImp_ = cabecalho(QStringLiteral("OPERAÇÕES COM DÉBITO DE IMPOSTO"), QStringLiteral("lblOpDebImp"),
                             twipsRect(7170, 3135, 4395, 270), Frame1_);
    valor(2, QStringLiteral(" Base de Cálculo"), "lblBC", 3405);
    lblImp_ = valor(3, QStringLiteral(" Imposto Debitado"), "lblImp", 3675);
    lblOpSemDebImp_ = cabecalho(QStringLiteral("OPERAÇÕES SEM DÉBITO DE IMPOSTO"),
                                QStringLiteral("lblOpSemDebImp"), twipsRect(7170, 3945, 4395, 270), Frame1_);
    valor(4, QStringLiteral(" Isentas e não Tributadas"), "lblIsentasNTrib", 4215);
    valor(5, QStringLiteral(" Outras"), "lblOutras", 4485);
    Label4_ = cabecalho(QStringLiteral("IMPOSTO RETIDO POR SUB. TRIBUTÁRIA"), QStringLiteral("Label4"),
                        twipsRect(7170, 4755, 4395, 270), Frame1_);
    lblImpRetSubTrib_ = valor(6, QString(), "lblImpRetSubTrib", 5025);
    // The row ends where the other taxes' row begins.
    lblsubstituido_ = valor(7, QString(), "lblsubstituido", 5295, 5560 - 5295);
    lblOutrosImp_ = valor(8, QStringLiteral(" Outros Impostos"), "lblOutrosImp", 5560);

    const auto botao = [this](const char* nome, QStyle::StandardPixmap figura, int esquerda) {
        auto* button = editors::botaoDeFigura(Frame1_, nome, figura, twipsRect(esquerda, 5960, 1338, 375));
        QPalette cores = button->palette();
        cores.setColor(QPalette::Button, platform::colorFromBgr(0xE0E0E0));
        button->setPalette(cores);
        return button;
    };
    Consistir_ = botao("Consistir", QStyle::SP_DialogApplyButton, 7575);
    Remover_ = botao("Remover", QStyle::SP_DialogDiscardButton, 8910);
    Inserir_ = botao("Inserir", QStyle::SP_FileIcon, 10245);

    // setTabOrder links one pair at a time, so the pairs have to be chained in the order of the
    // list. The casts give the braced list a single element type.
    QWidget* anterior = InicFoco_;
    for (QWidget* proximo : {static_cast<QWidget*>(LV_), static_cast<QWidget*>(cmbCFOPCampo_),
                             static_cast<QWidget*>(txtCampo_[1]), static_cast<QWidget*>(txtCampo_[2]),
                             static_cast<QWidget*>(txtCampo_[3]), static_cast<QWidget*>(txtCampo_[4]),
                             static_cast<QWidget*>(txtCampo_[5]), static_cast<QWidget*>(txtCampo_[6]),
                             static_cast<QWidget*>(txtCampo_[7]), static_cast<QWidget*>(txtCampo_[8]),
                             static_cast<QWidget*>(Consistir_), static_cast<QWidget*>(Remover_),
                             static_cast<QWidget*>(Inserir_), PassaFoco_}) {
        QWidget::setTabOrder(anterior, proximo);
        anterior = proximo;
    }
    // The host gives the page the focus when its tab is chosen: the list takes it.
    setFocusProxy(LV_);
}

void ctl_CFOPs::ligaEventos()
{
    using platform::guard;
    connect(LV_, &ListaLinhas::ItemClick, this, guard([this](QTreeWidgetItem* item) { LV_ItemClick(item); }));
    connect(LV_, &ListaLinhas::DblClick, this, [this] { platform::sendTab(LV_); });
    connect(Inserir_, &QPushButton::clicked, this, guard([this] { Inserir_Click(); }));
    connect(Remover_, &QPushButton::clicked, this, guard([this] { Remover_Click(); }));
    connect(Consistir_, &QPushButton::clicked, this, guard([this] { Consistir_Click(); }));
    connect(cmbCFOPCampo_, &QComboBox::activated, this, guard([this] { cmbCFOPCampo_Click(); }));
    for (int indice = 1; indice <= 8; ++indice) {
        // One handler serves the eight boxes, told apart by the captured index. The key filter
        // goes on the line edit inside the box, found by its name "Lbl", which must therefore
        // exist when the page is connected.
        Kesmalt::ctl_CurrencyBox* caixa = txtCampo_[indice];
        connect(caixa, &Kesmalt::ctl_CurrencyBox::Change, this,
                guard([this, indice] { txtCampo_Change(indice); }));
        // The page sees the keys before the box does.
        caixa->findChild<QLineEdit*>(QStringLiteral("Lbl"))->installEventFilter(this);
    }
    for (QObject* controle :
         {static_cast<QObject*>(LV_), static_cast<QObject*>(cmbCFOPCampo_), static_cast<QObject*>(Consistir_),
          static_cast<QObject*>(Remover_), static_cast<QObject*>(Inserir_), static_cast<QObject*>(InicFoco_),
          static_cast<QObject*>(PassaFoco_), static_cast<QObject*>(txtDescriçãoCFOPs_)}) {
        controle->installEventFilter(this);
    }
    // The FocusOut of one control does not tell whether the focus stays on the page, so the
    // leaving of the whole page is watched at application level.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
    // + and - always run their commands; Esc hands the focus to the list, and in the code combo it is
    // remembered, so that the combo's check lets the half-typed code go.
    teclas_ = {.mais = {.executa = [this] { Inserir_Click(); }},
               .menos = {.executa = [this] { Remover_Click(); }},
               .esc = [this](QObject* controle) {
                   // Noted before the list takes the focus, because that move makes the combo lose
                   // it, and eventFilter puts TeclaCombo_ back to 0 once the combo's check has
                   // run.
                   if (controle == cmbCFOPCampo_) {
                       TeclaCombo_ = platform::vk::Escape;
                   }
                   LV_->setFocus(Qt::OtherFocusReason);
               }};
}

QSize ctl_CFOPs::sizeHint() const
{
    // The frame starts 90 twips above the page's top edge, so only 6495 - 90 = 6405 of its height
    // shows.
    return {platform::twipsToPixels(11685), platform::twipsToPixels(6495 - 90)};
}

// ---- State and lifecycle

void ctl_CFOPs::InicializaPropriedades()
{
    // The rows are not touched here: CarregaLinhas clears them itself first. The width set here is
    // the one AjustaLarguraLista starts from.
    LarguraLista_ = LarguraBase;
    ZeraTotais();
    LimpaEntrada();
    DispoeRetido();
}

// Fits the lower right of the page to the period. With RefData 1 there is a single retained-tax
// value: box 7 disappears, and box 8 moves up from 5560 to its place at 5295. In any other period
// both boxes show. This sets box 7 enabled by period only; HabilitaCamposST and LiberaEntrada
// decide afterwards by code.
void ctl_CFOPs::DispoeRetido()
{
    const bool umValor = RefData() == 1;
    Label4_->setText(umValor ? QStringLiteral("OBSERVAÇÃOES")
                             : QStringLiteral("IMPOSTO RETIDO POR SUBSTITUIÇÃO TRIBUTÁRIA"));
    lblImpRetSubTrib_->setText(umValor ? QStringLiteral(" Imp. Retido por Sub. Trib.")
                                       : QString(23, u' ') + QStringLiteral("Substituto"));
    lblsubstituido_->setText(QString(23, u' ') + QStringLiteral("Substituído"));
    for (QWidget* segundo : {static_cast<QWidget*>(lblsubstituido_), static_cast<QWidget*>(txtCampo_[7])}) {
        segundo->setVisible(!umValor);
        segundo->setEnabled(!umValor);
    }
    const int topoOutros = umValor ? 5295 : 5560;
    lblOutrosImp_->setGeometry(twipsRect(7170, topoOutros, 2655, 270));
    txtCampo_[8]->setGeometry(twipsRect(9825, topoOutros, 1740, 270));
    const int topoBotoes = umValor ? 5800 : 5930;
    Consistir_->setGeometry(twipsRect(7590, topoBotoes, 1338, 375));
    Remover_->setGeometry(twipsRect(8925, topoBotoes, 1338, 375));
    Inserir_->setGeometry(twipsRect(10260, topoBotoes, 1338, 375));
}

std::int16_t ctl_CFOPs::RefData() const
{
    // Asked of the context at each call and not kept. When the context has none, 0 stands for a
    // period with two retained values.
    return Fenlow::RefDataDoContexto().value_or(0);
}

void ctl_CFOPs::setReferencia(const platform::Value& vNewValue)
{
    // -1 means "not given" and leaves the present month as it is. Any other value is also written
    // to the settings, and HabilitaCamposST reads the month from ReferenciaAtual_.
    if (menosUm(vNewValue)) {
        return;
    }
    ReferenciaAtual_ = vNewValue.textOrEmpty();
    platform::Settings::write(platform::context::RefAtual, ReferenciaAtual_);
}

void ctl_CFOPs::setNroQOR(const platform::Value& vNewValue)
{
    if (menosUm(vNewValue)) {
        return;
    }
    // The path and the declaration number must both be set before CarregaLinhas, which uses them
    // to fetch. Afterwards the code combo is closed, since the code of an existing line is not
    // edited; an empty combo means that only a blank row, or none, is shown.
    conecta();
    NroQORAtual_ = vNewValue;
    CarregaLinhas();
    cmbCFOPCampo_->setEnabled(false);
    const bool comLinhas = !cmbCFOPCampo_->currentText().isEmpty();
    Consistir_->setEnabled(comLinhas);
    Remover_->setEnabled(comLinhas);
    const Brunzel::Existe contagens;
    // Sent after each load with true or false, so that a warning left by the declaration before is
    // also taken back.
    emit AletaEntradasInterestaduais(contagens.QtdCFOPGrupo2(nroQor()) > 0);
    emit AletaSaidasInterestaduais(contagens.QtdCFOPGrupo6(nroQor()) > 0);
    emit AletaFMALC(contagens.QtdUFcomZFMALC(nroQor(), QStringLiteral("6*")) > 0);
}

void ctl_CFOPs::readProperties(const QVariantMap& stored)
{
    // A key that is not stored reads as -1, which both setters ignore, so a missing property
    // changes nothing.
    setNroQOR(deVariant(stored.value(QStringLiteral("NroQOR"), -1)));
    setReferencia(deVariant(stored.value(QStringLiteral("Referencia"), -1)));
}

void ctl_CFOPs::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The path in the settings may have changed while the page was hidden, so it is read again at
    // each showing.
    platform::guarded([this] { conecta(); });
}

void ctl_CFOPs::conecta()
{
    // Only looks up the path and the database already open; it opens nothing, and BancoAtual_ may
    // stay empty. conectaAbrindo is the one that opens the file, when there is a path but no open
    // database.
    CaminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    BancoAtual_ = utility::CurrentDatabase::find();
}

void ctl_CFOPs::conectaAbrindo()
{
    conecta();
    if (!BancoAtual_ && !CaminhoBanco_.isEmpty()) {
        Fenlow::MantemDB manutencao;
        manutencao.Db_Open(CaminhoBanco_);
        BancoAtual_ = manutencao.morvDB(CaminhoBanco_);
    }
}

// One record object is made on first use and kept for the page's life. MostraValores fetches a
// line into it, and txtCampo_Change and confirmaZerarIsentas later work on those same fields, so a
// Fetch of another code in between would turn their writes to that other line. The path is given
// again at each call because conecta may have changed it.
Fenlow::CFOP& ctl_CFOPs::linha()
{
    if (!CFOPAtual_) {
        CFOPAtual_ = std::make_unique<Fenlow::CFOP>();
    }
    CFOPAtual_->DBIndex(CaminhoBanco_);
    return *CFOPAtual_;
}

bool ctl_CFOPs::semDeclaracao() const
{
    return NroQORAtual_.isEmpty() || NroQORAtual_.isNull() || menosUm(NroQORAtual_);
}

std::int32_t ctl_CFOPs::nroQor() const
{
    return NroQORAtual_.toLong();
}

void ctl_CFOPs::AjustaLarguraLista()
{
    // After a load the width goes from 11230 to 11230 + 256 = 11486 twips from the eighth row on.
    // Insertions and removals use larguraAposMudanca, which changes at the same row count.
    larguraDaLista(LV_->topLevelItemCount() > 7 ? LarguraLista_ + 256 : LarguraLista_);
}

void ctl_CFOPs::larguraAposMudanca()
{
    larguraDaLista(LV_->topLevelItemCount() < 8 ? LarguraBase : 11460);
}

void ctl_CFOPs::larguraDaLista(int largura)
{
    LV_->resize(platform::twipsToPixels(largura), LV_->height());
}

// ---- Loading, list rows, selection and totals

void ctl_CFOPs::CarregaLinhas()
{
    // The rows and totals are emptied before anything else, as the loop below adds to the totals.
    // Without a declaration the load ends there, with no rows and all totals at zero.
    LV_->clear();
    InicializaPropriedades();
    if (semDeclaracao()) {
        return;
    }
    Fenlow::CFOPs lista;
    lista.DBIndex(CaminhoBanco_);
    lista.Fetch(NroQORAtual_);
    const bool umRetido = RefData() == 1;
    const std::int32_t linhas = lista.Count();
    // Items are counted from 1. A missing item ends the load, keeping the rows read so far.
    for (std::int32_t i = 1; i <= linhas; ++i) {
        const std::optional<Fenlow::CFOP> cfop = lista.Item(i);
        if (!cfop) {
            break;
        }
        const QString codigo = cfop->get(F::CFOP).textOrEmpty();
        // The list has one retained-tax column: the single field for RefData 1, otherwise the sum
        // of the two, so 10,00 and 5,00 show as 15,00. MostraValores has to go back to the record
        // to tell them apart.
        const Currency retido = umRetido ? platform::amountOrZero(cfop->get(F::ImpostoRetidoST))
                                         : platform::amountOrZero(cfop->get(F::ImpRetSubstitutoST)) +
                                               platform::amountOrZero(cfop->get(F::ImpRetSubstituido));
        const std::array<Currency, 8> valores{Currency(),
                                              platform::amountOrZero(cfop->get(F::ValorContábil)),
                                              platform::amountOrZero(cfop->get(F::BaseCálculo)),
                                              platform::amountOrZero(cfop->get(F::Imposto)),
                                              platform::amountOrZero(cfop->get(F::IsentasNãoTrib)),
                                              platform::amountOrZero(cfop->get(F::Outras)),
                                              retido,
                                              platform::amountOrZero(cfop->get(F::OutrosImpostos))};
        // The row is held by pointer, not by number: if sorting is on, giving it its code may move
        // it.
        QTreeWidgetItem* item = LV_->adicionaLinhaVazia();
        item->setText(0, codigo);
        GrupoAtual_ = codigo.left(1);
        const Lado lado = RegrasCFOP::deEntrada(GrupoAtual_) ? Entradas : Saidas;
        for (int k = 1; k <= 7; ++k) {
            item->setText(k, platform::formatMoney(valores[k]));
            Totais_[lado][k] += valores[k];
        }
    }
    AjustaLarguraLista();
    for (int k = 1; k <= 7; ++k) {
        mostraTotal(Entradas, k);
        mostraTotal(Saidas, k);
    }
    // A declaration without lines is shown as one blank row, so a row count above zero does not
    // prove that there are lines; temLinhas tests for both.
    if (LV_->topLevelItemCount() == 0) {
        LV_->adicionaLinhaVazia();
    }
    LV_->setCurrentItem(LV_->topLevelItem(0));
    MostraLinha(0);
}

void ctl_CFOPs::ZeraTotais()
{
    for (auto& lado : Totais_) {
        lado.fill(Currency());
    }
    for (int k = 1; k <= 7; ++k) {
        mostraTotal(Entradas, k);
        mostraTotal(Saidas, k);
    }
}

void ctl_CFOPs::mostraTotal(Lado lado, int coluna)
{
    (lado == Entradas ? lblEntrada_ : lblSaída_)[coluna]->setText(
        platform::formatMoney(Totais_[lado][coluna]));
}

// HabilitaCamposST has to run before MostraValores, because the latter opens the boxes through
// LiberaEntrada, which obeys the STBloqueado_ set just before. A blank row skips the database, and
// an index without a row does nothing.
void ctl_CFOPs::MostraLinha(int indice)
{
    QTreeWidgetItem* item = LV_->topLevelItem(indice);
    if (item == nullptr) {
        return;
    }
    const QString codigo = item->text(0);
    if (!codigo.isEmpty()) {
        conectaAbrindo();
    }
    CFOPSelecionado_ = codigo;
    HabilitaCamposST(CFOPSelecionado_);
    MostraValores(indice);
    mostraDescricao(codigo);
}

void ctl_CFOPs::MostraValores(int indice)
{
    QTreeWidgetItem* item = LV_->topLevelItem(indice);
    if (item == nullptr) {
        return;
    }
    const QString codigo = item->text(0);
    // Boxes 1 to 5 and 8 are filled from the row's text, box 8 from column 7. Boxes 6 and 7 come
    // from the record, since column 6 holds only their sum. The Fetch made for them also leaves
    // linha() on the displayed code, which later edits depend on.
    AjustaEntrada(codigo);
    cmbCFOPCampo_->setEditText(codigo);
    AjustaRotulosImposto(codigo);
    // Without this flag each setText would be taken by txtCampo_Change for something the user
    // typed. The rollback restores the former value on leaving, even by an exception.
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    for (int k = 1; k <= 5; ++k) {
        txtCampo_[k]->setText(item->text(k));
    }
    if (codigo.isEmpty()) {
        // A blank row has no line to read.
        if (CFOPAtual_) {
            CFOPAtual_->Clear();
        }
        txtCampo_[6]->setText(Zero);
        txtCampo_[7]->setText(Zero);
    } else {
        Fenlow::CFOP& cfop = linha();
        cfop.Fetch(NroQORAtual_, codigo);
        txtCampo_[6]->setText(platform::formatMoney(
            platform::amountOrZero(cfop.get(RefData() == 1 ? F::ImpostoRetidoST : F::ImpRetSubstitutoST))));
        txtCampo_[7]->setText(platform::formatMoney(platform::amountOrZero(cfop.get(F::ImpRetSubstituido))));
    }
    txtCampo_[8]->setText(item->text(7));
}

void ctl_CFOPs::mostraDescricao(const QString& codigo)
{
    const QString texto =
        CatalogoCFOP::LegendaGrupo(codigo) + QStringLiteral("\r\n\r\n") + DescricaoCFOP(codigo);
    txtDescriçãoCFOPs_->setPlainText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ctl_CFOPs::AjustaEntrada(const QString& codigo)
{
    if (codigo.isEmpty()) {
        BloqueiaEntrada();
    } else {
        LiberaEntrada();
    }
}

void ctl_CFOPs::LiberaEntrada()
{
    // The retained-tax boxes follow the last answer of HabilitaCamposST instead of being opened
    // with the others. The code combo is left as it is.
    for (int k : {1, 2, 3, 4, 5, 8}) {
        txtCampo_[k]->setEnabled(true);
    }
    txtCampo_[6]->setEnabled(!STBloqueado_);
    txtCampo_[7]->setEnabled(!STBloqueado_);
    Consistir_->setEnabled(true);
    Remover_->setEnabled(true);
}

void ctl_CFOPs::BloqueiaEntrada()
{
    // Inserir stays as it was, so that a first line can still be added to an empty declaration.
    cmbCFOPCampo_->setEnabled(false);
    for (int k = 1; k <= 8; ++k) {
        txtCampo_[k]->setEnabled(false);
    }
    Consistir_->setEnabled(false);
    Remover_->setEnabled(false);
}

void ctl_CFOPs::LimpaEntrada()
{
    cmbCFOPCampo_->setEditText(QString());
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    for (int k = 1; k <= 8; ++k) {
        txtCampo_[k]->setText(QStringLiteral("0.00"));
    }
}

// Adds only the difference to the total: from 100,00 to 130,00 it grows by 30,00, and a removal
// passes zero as the new value. The side is read from the combo, so the combo must still show the
// code of the line being changed when this is called.
void ctl_CFOPs::AtualizaTotal(int coluna, Currency novo, Currency antigo)
{
    GrupoAtual_ = cmbCFOPCampo_->currentText().left(1);
    const Lado lado = RegrasCFOP::deEntrada(GrupoAtual_) ? Entradas : Saidas;
    Totais_[lado][coluna] += novo - antigo;
    mostraTotal(lado, coluna);
    emit Alterou();
}

void ctl_CFOPs::LV_GotFocus()
{
    // Coming back to the list shows the current row again, replacing whatever the boxes and the
    // combo held.
    conecta();
    if (QTreeWidgetItem* atual = LV_->currentItem()) {
        MostraLinha(LV_->indexOfTopLevelItem(atual));
    }
}

void ctl_CFOPs::LV_ItemClick(QTreeWidgetItem* item)
{
    // A blank first row means an empty list or a new line still without a code; the click then
    // brings no other line into the boxes.
    if (LV_->primeiraLinhaVazia()) {
        return;
    }
    MostraLinha(LV_->indexOfTopLevelItem(item));
    LiberaEntrada();
}

bool ctl_CFOPs::temLinhas() const
{
    return LV_->topLevelItemCount() > 0 && !LV_->primeiraLinhaVazia();
}

// ---- Inserting and removing lines

void ctl_CFOPs::Inserir_Click()
{
    // The combo must be enabled before it is given the focus, since a disabled widget cannot take
    // it. The blank row is made and the boxes cleared after that.
    OrdenaLista();
    LiberaEntrada();
    cmbCFOPCampo_->setEnabled(true);
    cmbCFOPCampo_->setFocus(Qt::OtherFocusReason);
    PreparaLinhaNova();
    LimpaEntrada();
    // These come after LiberaEntrada, which enables the first and the third. With Inserir off, a
    // second new line cannot be started by the button while this one has no code.
    Consistir_->setEnabled(false);
    Inserir_->setEnabled(false);
    Remover_->setEnabled(false);
    larguraAposMudanca();
}

void ctl_CFOPs::Remover_Click()
{
    const QString codigo = cmbCFOPCampo_->currentText();
    if (!codigo.isEmpty()) {
        const QString dependentes = Jorvantel::msgApaga().msgApagaCFOP(nroQor(), codigo);
        const QString pergunta = QStringLiteral("Deseja realmente remover este CFOP: ") + codigo + u'?';
        const QString mensagem =
            dependentes.isEmpty()
                ? pergunta
                : QStringLiteral("A Exclusão deste CFOP implicará na exclusão automática de todas as "
                                 "informações associadas ao mesmo:\r\n\r\n") +
                      dependentes + QStringLiteral("\r\n\r\n") + pergunta;
        const platform::Answer resposta =
            platform::msgBox(mensagem, platform::Buttons::YesNo, platform::Icon::Critical, atencao(), 2);
        // The database is looked up again once the message box has closed, whatever the answer, so
        // that the removal and the counts work on the current one.
        conecta();
        if (resposta == platform::Answer::Yes) {
            ExcluiCFOP(codigo);
            const Brunzel::Existe contagens;
            // A removal can only lower these counts, so the warnings are only ever switched off
            // here, and only when the last line that caused them is gone. Codes of other groups do
            // not affect them.
            if (codigo.startsWith(u'2')) {
                if (contagens.QtdCFOPGrupo2(nroQor()) == 0) {
                    emit AletaEntradasInterestaduais(false);
                }
            } else if (codigo.startsWith(u'6')) {
                if (contagens.QtdCFOPGrupo6(nroQor()) == 0) {
                    emit AletaSaidasInterestaduais(false);
                }
                if (contagens.QtdUFcomZFMALC(nroQor(), QStringLiteral("6*")) == 0) {
                    emit AletaFMALC(false);
                }
            }
        }
    }
    LV_->setFocus(Qt::OtherFocusReason);
    if (cmbCFOPCampo_->currentText().isEmpty()) {
        Consistir_->setEnabled(false);
        Remover_->setEnabled(false);
    }
    larguraAposMudanca();
    if (QTreeWidgetItem* atual = LV_->currentItem()) {
        atual->setSelected(true);
    }
}

// Deletes the stored line first and its row afterwards, so a failed deletion that throws leaves
// the list as it was. The record is fetched before Delete so that it stands on the right code.
// LinhaDoCFOP counts from 1 and gives 0 for a code not in the list, in which case totals and rows
// stay untouched.
void ctl_CFOPs::ExcluiCFOP(const QString& codigo)
{
    if (codigo.isEmpty()) {
        // A new line given up: only its blank row goes.
        if (LV_->primeiraLinhaVazia() && LV_->topLevelItemCount() >= 2) {
            // takeTopLevelItem gives up the row without destroying it, so it is deleted here. At
            // least two rows are required, so the list never loses its last one this way.
            delete LV_->takeTopLevelItem(0);
            LV_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    Fenlow::CFOP& cfop = linha();
    cfop.Fetch(NroQORAtual_, codigo);
    cfop.Delete();
    const int posicao = LinhaDoCFOP(codigo);
    if (posicao == 0) {
        return;
    }
    QTreeWidgetItem* item = LV_->topLevelItem(posicao - 1);
    // The totals are lowered before the row goes, because the amounts are read from its texts, and
    // before MostraLinha puts another code in the combo that AtualizaTotal reads.
    for (int k = 1; k <= 7; ++k) {
        AtualizaTotal(k, Currency(), moneyOrZero(item->text(k)));
    }
    // Noted before the deletion; when the last line goes, a blank row takes its place as after an
    // empty load.
    const bool unica = LV_->topLevelItemCount() == 1;
    delete LV_->takeTopLevelItem(posicao - 1);
    if (unica) {
        LV_->setCurrentItem(LV_->adicionaLinhaVazia());
    }
    if (QTreeWidgetItem* atual = LV_->currentItem()) {
        MostraLinha(LV_->indexOfTopLevelItem(atual));
    }
}

void ctl_CFOPs::OrdenaLista()
{
    // In ascending order of code the empty text of a new row comes before the other codes. Sorting
    // stays on until the focus leaves the page, when focoMudou turns it off.
    LV_->header()->setSortIndicator(0, Qt::AscendingOrder);
    LV_->setSortingEnabled(true);
}

void ctl_CFOPs::DesligaOrdenacao()
{
    LV_->setSortingEnabled(false);
}

void ctl_CFOPs::PreparaLinhaNova()
{
    // A blank first row that is already there is used again, so repeated insertions do not pile up
    // blank rows.
    if (!LV_->primeiraLinhaVazia()) {
        LV_->adicionaLinhaVazia();
    }
}

// ---- The retained-tax boxes

void ctl_CFOPs::HabilitaCamposST(const QString& codigo)
{
    // A blank row has no code to judge, so the boxes and STBloqueado_ keep their state from the
    // line before.
    if (codigo.isEmpty()) {
        return;
    }
    const bool disponivel = RegrasCFOP::retidoDisponivel(codigo, anoMesDe(ReferenciaAtual_), RefData());
    txtCampo_[6]->setEnabled(disponivel);
    txtCampo_[7]->setEnabled(disponivel);
    STBloqueado_ = !disponivel;
}

// ---- Line values, saving and the line check

Currency ctl_CFOPs::valorDoCampo(int indice) const
{
    return moneyOrZero(txtCampo_[indice]->Text());
}

// Follows each change of a box, but acts only on what the user typed into a line that has a code:
// writes by the page, an empty combo and a blank row are left out. An unchanged column value also
// ends here, so nothing is saved for it. After that come the question about the exempt value, the
// save, and last the total and the row.
void ctl_CFOPs::txtCampo_Change(int indice)
{
    if (mostrando_) {
        return;
    }
    const Currency valor = valorDoCampo(indice);
    QTreeWidgetItem* item = LV_->currentItem();
    if (cmbCFOPCampo_->currentText().isEmpty() || item == nullptr || item->text(0).isEmpty()) {
        return;
    }
    const int coluna = colunaDoCampo(indice);
    const Currency antigo = moneyOrZero(item->text(coluna));
    // This is the value of the column, not of the box. With 30,00 in box 6 and 20,00 in box 7 the
    // column holds 50,00; typing 40,00 in box 6 makes it 60,00 and raises the total by 10,00,
    // while the record receives the 40,00 alone.
    const Currency novo =
        indice == 6 ? valor + valorDoCampo(7) : (indice == 7 ? valorDoCampo(6) + valor : valor);
    if (novo == antigo) {
        return;
    }
    if (indice == 4 && !confirmaZerarIsentas(antigo, novo)) {
        return;
    }
    static constexpr std::array<F, 9> propriedades{
        F::NroQOR, F::ValorContábil,      F::BaseCálculo,       F::Imposto,       F::IsentasNãoTrib,
        F::Outras, F::ImpRetSubstitutoST, F::ImpRetSubstituido, F::OutrosImpostos};
    // Position 0 of the table is a filler that matches the unused box number. In a period with a
    // single retained value, box 6 writes that one field instead of the substitute's.
    const F propriedade = indice == 6 && RefData() == 1 ? F::ImpostoRetidoST : propriedades[indice];
    // Stored first: the row and the totals show only what the file holds, and a save that failed leaves
    // the line's other values to be saved as they were.
    Fenlow::CFOP& cfop = linha();
    const platform::Value guardado = cfop.get(propriedade);
    cfop.set(propriedade, valor);
    try {
        cfop.Update();
    } catch (...) {
        // Puts the record back to what it held before and passes the error on, so the totals and
        // the row below are not reached.
        cfop.set(propriedade, guardado);
        throw;
    }
    AtualizaTotal(coluna, novo, antigo);
    item->setText(coluna, platform::formatMoney(novo));
    // Zeroing the exempt value may have deleted the invoices behind this warning, so they are
    // counted again and the warning is set either way.
    if (indice == 4) {
        emit AletaFMALC(Brunzel::Existe().QtdUFcomZFMALC(nroQor(), QStringLiteral("6*")) > 0);
    }
}

// The free-zone invoices of a line hang on its exempt value: zeroing it deletes them, once the user agrees.
bool ctl_CFOPs::confirmaZerarIsentas(Currency antigo, Currency novo)
{
    // Only a fall from a positive value to zero asks: 500,00 to 0,00 does, 500,00 to 200,00 does
    // not. Without any invoices the change goes ahead without a question.
    if (!(antigo > Currency() && novo.isZero())) {
        return true;
    }
    Fenlow::CFOP& cfop = linha();
    const std::int32_t declaracao = cfop.get(F::NroQOR).toLong();
    const QString codigo = cfop.get(F::CFOP).textOrEmpty();
    const std::int32_t notas = Jorvantel::msgApaga().QtdZFMALC(declaracao, codigo);
    if (notas == 0) {
        return true;
    }
    const platform::Answer resposta = platform::msgBox(
        QStringLiteral(
            "Zerar este campo implicará na exclusão automática das informações associadas a ele.") +
            QStringLiteral("\r\n\r\n") + QString::number(notas).rightJustified(3, u'0') +
            QStringLiteral(" : Registro de detalhe ZFM/ALC.") + QStringLiteral("\r\n\r\n") +
            QStringLiteral("Deseja realmente remover as informações associadas a este campo?"),
        platform::Buttons::YesNo, platform::Icon::Critical, atencao(), 2);
    conecta();
    if (resposta != platform::Answer::Yes) {
        {
            // Writing the old amount back must not count as a new edit, so it is done under the
            // flag. The inner block ends the flag before the focus moves.
            const QScopedValueRollback<bool> mostrando(mostrando_, true);
            txtCampo_[4]->setText(platform::formatMoney(antigo));
        }
        // Giving the focus to a widget that already has it does nothing in Qt; going through box 3
        // makes box 4 really receive it again.
        txtCampo_[3]->setFocus(Qt::OtherFocusReason);
        txtCampo_[4]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The invoices go first; the caller saves the zeroed amount after this returns true.
    linha().DeleteZFM_ALC(declaracao, codigo);
    return true;
}

void ctl_CFOPs::Consistir_Click()
{
    // Checks the amounts as they stand in the boxes and stores nothing, since each edit was
    // already saved when typed. Position 0 is unused, so the index is the box number.
    std::array<Currency, 9> a{};
    for (int k = 1; k <= 8; ++k) {
        a[k] = valorDoCampo(k);
    }
    const Currency parcelas = a[2] + a[4] + a[5] + a[8];
    // A line with only tax or only a value in box 7 passes without a message. Further down it
    // would be stopped: tax of 10,00 alone leaves the sum at zero and counts as no value at all,
    // and 10,00 in box 7 alone differs from the empty accounting value.
    if (a[1].isZero() && parcelas.isZero() && (!a[3].isZero() || !a[7].isZero())) {
        Inserir_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The tax in box 3 is no part of the sum. A base of 1.000,00, tax of 180,00 and 100,00 in box
    // 6 require an accounting value of 1.100,00.
    const Currency soma = parcelas + a[6] + a[7];
    QString mensagem;
    const QString quebras = QStringLiteral("\r\n\r\n\r\n");
    if (a[1].isZero() && soma.isZero()) {
        mensagem = QStringLiteral("Não foi lançado nenhum valor neste CFOP!\r\n\r\n"
                                  "Lance os valores correspondentes ao CFOP ou exclua-o da lista!");
    } else {
        if (a[1] != soma) {
            mensagem = QStringLiteral("O Valor Contábil não é igual a soma dos valores de: ") +
                       QStringLiteral("Base de Cálculo, Isentas e Não Tributadas, Outras, ") +
                       QStringLiteral("Imposto Retido por Substituição Tributária e Outros ") +
                       QStringLiteral("Impostos.") + QStringLiteral("\r\n\r\nA soma é igual a: R$ ") +
                       platform::formatMoney(soma);
        }
        // The findings are gathered into one message: the first opens it, and later ones follow
        // after blank lines with the "Além disso" wording. That is why each step asks whether the
        // message is still empty.
        if (a[3].isZero() && !a[2].isZero()) {
            mensagem =
                mensagem.isEmpty()
                    ? QStringLiteral("Normalmente, o Valor do Imposto é maior que zero quando a Base de "
                                     "Cálculo for maior que zero.")
                    : mensagem + quebras +
                          QStringLiteral("Além disso, o Valor do Imposto normalmente é maior que zero "
                                         "quando a Base de Cálculo for maior que zero.");
        }
        if (platform::aboveQuarterOf(a[3], a[2])) {
            const QString limite = QStringLiteral("ou igual a 25% do valor referente à Base de Cálculo!");
            mensagem = mensagem.isEmpty()
                           ? QStringLiteral("O Valor do Imposto deve ser menor ") + limite
                           : mensagem + quebras +
                                 QStringLiteral("Além disso, o Valor do Imposto deve ser menor ") + limite;
        }
    }
    if (!mensagem.isEmpty()) {
        platform::msgBox(mensagem, platform::Buttons::Ok, platform::Icon::Exclamation, atencao());
        conecta();
        txtCampo_[1]->setFocus(Qt::OtherFocusReason);
    } else {
        OrdenaLista();
        Inserir_->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Keys and focus

bool ctl_CFOPs::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const int codigo = platform::virtualKeyCode(*tecla);
        // The page's command keys come before all else, in each control that has this filter, and
        // go no further once handled.
        if (teclas_.trata(watched, codigo)) {
            return true;
        }
        const bool enter = codigo == platform::vk::Return;
        if (watched == cmbCFOPCampo_) {
            // The last key pressed in the combo is kept for the check made when it loses the
            // focus. Enter works as Tab here and in the list, so it leads to the same check.
            TeclaCombo_ = codigo;
            if (enter) {
                platform::sendTab(cmbCFOPCampo_);
                return true;
            }
        } else if (watched == LV_ && enter) {
            platform::sendTab(LV_);
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Other focus changes are left to Qt, so that they do not fill the boxes again from the
        // list.
        if (!platform::isControlFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            break;
        }
        // Going backwards out of the list leads to Inserir, the last control, or back to the list
        // while that button is disabled. Going forwards past Inserir leads to the list.
        if (watched == InicFoco_) {
            (Inserir_->isEnabled() ? static_cast<QWidget*>(Inserir_) : LV_)->setFocus(Qt::BacktabFocusReason);
        } else if (watched == PassaFoco_) {
            LV_->setFocus(Qt::TabFocusReason);
        } else if (watched == LV_) {
            platform::guarded([this] { LV_GotFocus(); });
        } else if (watched == cmbCFOPCampo_) {
            platform::guarded([this] { cmbCFOPCampo_GotFocus(); });
        }
        break;
    }
    case QEvent::FocusOut:
        // The key is forgotten only after the check has used it, so an Esc excuses a single exit
        // from the combo.
        platform::saidaDoCombo(watched, *event, cmbCFOPCampo_, saindoDoCombo_, [this] {
            platform::guarded([this] { cmbCFOPCampo_LostFocus(); });
            TeclaCombo_ = 0;
        });
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ctl_CFOPs::focoMudou(QWidget* agora)
{
    // No focus at all, or focus in another window such as a message box, does not count as leaving
    // the page.
    if (agora == nullptr || agora->window() != window()) {
        return;
    }
    const bool dentro = isAncestorOf(agora);
    // Acts only on the step from inside to outside; moves between the page's own controls keep the
    // sorting on.
    if (focoDentro_ && !dentro) {
        DesligaOrdenacao();
    }
    focoDentro_ = dentro;
}

} // namespace Orvanta
