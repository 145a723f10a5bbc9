/*
 * Lists the open file's declarations on two tabs, not consistent and consistent, and passes the
 * selected one to an embedded checking screen. A click, a focus change or a tab change leads to
 * LerDeclaracaoSelecionada, which copies the row's texts into four members, writes the shared
 * settings and hands the values to the screen. Consistir_Click goes by those members, not by the
 * list's selection; a successful stamp refills both lists and empties the members. A double click
 * closes the window and then selects the same taxpayer and reference in the main window. Without
 * an open database the lists stay without columns or rows.
 */
#include "shell/frmConsistirLote.h"

#include "checks/ctl_Consistir.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Titulos.h"
#include "platform/ui/Ui.h"
#include "shell/FormMORV.h"
#include "shell/MenuContribuinte.h"
#include "shell/MenuReferencia.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"
#include "utility/common/CurrentDatabase.h"
#include "utility/reference/RefInterface.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace QOR {

namespace {

using platform::Value;

// Widths are in twips, and the order must follow the enum Coluna, whose values index this table.
// The zero-width columns are hidden in ConfigurarListas yet still filled, since
// LerDeclaracaoSelecionada reads the number and the CNAE back from them.
constexpr platform::ColunaLista colunas[frmConsistirLote::Colunas] = {
    {u"Inscrição Estadual", 1500, Qt::AlignLeft},
    {u"Razão Social", 6630, Qt::AlignLeft},
    {u"Referência", 1700, Qt::AlignLeft},
    {u"NroQOR", 0, Qt::AlignLeft},
    {u"CNAE", 0, Qt::AlignLeft},
};

// A list with more rows than these shows its vertical scroll bar, which needs its room.
constexpr int LinhasSemBarra = 5;
constexpr int AlturaLista = 1600;

using platform::atencao;

} // namespace

frmConsistirLote::frmConsistirLote(FormMORV& janela)
    : QDialog(&janela)
    , janela_(janela)
{
    setObjectName(QStringLiteral("frmConsistirLote"));
    setWindowTitle(QStringLiteral("Consistir Lote"));
    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    LvNaoConsistidas = new QTreeWidget;
    LvNaoConsistidas->setObjectName(QStringLiteral("LvNaoConsistidas"));
    LvConsistidas = new QTreeWidget;
    LvConsistidas->setObjectName(QStringLiteral("LvConsistidas"));
    for (QTreeWidget* lv : {LvNaoConsistidas, LvConsistidas}) {
        // No columns until the lists are set up with a file open.
        lv->setColumnCount(0);
        lv->setHeaderHidden(true);
        lv->setFixedHeight(platform::twipsToPixels(AlturaLista));
        lv->installEventFilter(this);
    }
    SSTab1->addTab(LvNaoConsistidas, QStringLiteral("Qors Não Consistidas"));
    SSTab1->addTab(LvConsistidas, QStringLiteral(" Qors Consistidas "));
    // The button sits beside the tab captions, where it leaves the consistency screen its height.
    Consistir = new QPushButton(QStringLiteral("Consistir"));
    Consistir->setObjectName(QStringLiteral("Consistir"));
    SSTab1->setCornerWidget(Consistir, Qt::TopRightCorner);
    layout->addWidget(SSTab1, 0, Qt::AlignLeft);
    ctl_Consistir1 = new Hulvane::ctl_Consistir;
    ctl_Consistir1->setObjectName(QStringLiteral("ctl_Consistir1"));
    layout->addWidget(ctl_Consistir1, 1);
    // Placed 50 pixels from the left, the window fits the smallest screen the program supports.
    resize(744, 572);

    // The flag is set before accept, so it is already true by the time the dialog closes; the
    // other ways out leave it false.
    connect(ctl_Consistir1, &Hulvane::ctl_Consistir::Fechar, this, platform::guard([this] {
                voltarATransmissao_ = true;
                accept();
            }));
    connect(Consistir, &QPushButton::clicked, this, platform::guard([this] { Consistir_Click(); }));
    // Connected only after both tabs are in: adding the first tab makes it current and emits
    // currentChanged, and SSTab1_Click would then use ctl_Consistir1 before it exists.
    connect(SSTab1, &QTabWidget::currentChanged, this,
            platform::guard([this](int aba) { SSTab1_Click(aba); }));
    // Both lists share the same handlers; the flag captured by value tells them which list the
    // signal came from.
    for (const bool consistente : {false, true}) {
        QTreeWidget* lv = lista(consistente);
        connect(lv->header(), &QHeaderView::sectionClicked, this,
                platform::guard([this, consistente](int coluna) { ColumnClick(consistente, coluna); }));
        connect(lv, &QTreeWidget::itemClicked, this,
                platform::guard(
                    [this, consistente](QTreeWidgetItem* item, int) { ItemClick(consistente, item); }));
        connect(lv, &QTreeWidget::itemDoubleClicked, this, platform::guard([this, lv] {
                    if (lv->topLevelItemCount() > 0) {
                        AbrirDeclaracaoSelecionada();
                    }
                }));
    }

    // Load.
    MenuContribuinte(janela_).OcultarDeclaracao();
    move(50, 18);
    banco_ = utility::CurrentDatabase::find();
    // The screen starts without a declaration: the one checked last elsewhere is not this window's to stamp.
    ctl_Consistir1->setNroQOR(Value());
    ctl_Consistir1->CarregaLabel();
    if (!banco_) {
        return;
    }
    ConfigurarListas();
    ListarPorDigitoIE(true);
    ListarPorDigitoIE(false);
    // The first tab is already current here, so this emits no currentChanged and SSTab1_Click does
    // not run.
    SSTab1->setCurrentIndex(0);
}

frmConsistirLote::~frmConsistirLote() = default;

void frmConsistirLote::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown with the window, the screen left its batch mode: here its close button only closes.
    ctl_Consistir1->FechaLote();
    LvNaoConsistidas->setFocus();
}

void frmConsistirLote::done(int resultado)
{
    ctl_Consistir1->FechaLote();
    QDialog::done(resultado);
}

bool frmConsistirLote::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn &&
        platform::isControlFocusChange(static_cast<QFocusEvent*>(evento)->reason())) {
        for (const bool consistente : {false, true}) {
            if (objeto == lista(consistente)) {
                platform::guarded([this, consistente] { GotFocus(consistente); });
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmConsistirLote::ConfigurarListas()
{
    for (QTreeWidget* lv : {LvNaoConsistidas, LvConsistidas}) {
        platform::montaColunas(*lv, colunas);
        lv->setHeaderHidden(false);
        platform::asReportList(*lv, AlturaLista);
        lv->setColumnHidden(ColNroQOR, true);
        lv->setColumnHidden(ColCNAE, true);

        lv->setFixedWidth(platform::twipsToPixels(1500 + 6630 + 1700 + 90));
    }
}

void frmConsistirLote::ListarPorDigitoIE(bool consistente)
{
    listar(consistente, false);
}

void frmConsistirLote::ListarPorAnoMes(bool consistente)
{
    listar(consistente, true);
}

// Clears and refills one list, so any selection in it is lost and LerDeclaracaoSelecionada returns
// false there until a row is selected again. The order comes from the query, not from sorting the
// widget.
void frmConsistirLote::listar(bool consistente, bool porAnoMes)
{
    Nestrel::SelecaoDeclaracoes selecao;
    selecao.consistentes = consistente;
    selecao.ordem = porAnoMes ? Nestrel::SelecaoDeclaracoes::Ordem::AnoMes
                              : Nestrel::SelecaoDeclaracoes::Ordem::UltimoDigitoIE;
    auto linhas = Nestrel::consultaDeclaracoes(banco_, selecao);
    QTreeWidget* lv = lista(consistente);
    lv->clear();
    for (; !linhas.eof(); linhas.moveNext()) {
        auto* item = new QTreeWidgetItem(lv);
        item->setText(ColIE, linhas.field(QStringLiteral("IE")).textOrEmpty());
        item->setText(ColRazaoSocial, linhas.field(QStringLiteral("RazãoSocial")).textOrEmpty());
        item->setText(ColReferencia, Nestrel::textoReferencia(linhas.field(QStringLiteral("RegTrib")),
                                                              linhas.field(QStringLiteral("Ref1")),
                                                              linhas.field(QStringLiteral("Ref2"))));
        item->setText(ColNroQOR, linhas.field(QStringLiteral("NroQOR")).textOrEmpty());
        item->setText(ColCNAE, linhas.field(QStringLiteral("CNAE")).textOrEmpty());
    }
    // The registration and the reference are widened where this font needs it; the company name gives up
    // that room, so the list keeps its width.
    const int acrescimo = platform::fitColumn(*lv, ColIE, colunas[ColIE].largura) +
                          platform::fitColumn(*lv, ColReferencia, colunas[ColReferencia].largura) -
                          platform::twipsToPixels(colunas[ColIE].largura) -
                          platform::twipsToPixels(colunas[ColReferencia].largura);
    // If the two fitted columns need 10 and 5 pixels more than their nominal widths, acrescimo is
    // 15 and the name column becomes 15 pixels narrower.
    lv->setColumnWidth(ColRazaoSocial, platform::twipsToPixels(colunas[ColRazaoSocial].largura) - acrescimo);
    // Five rows keep 9930 twips; a sixth gives 10140, the extra 210 being the scroll bar's room.
    lv->setFixedWidth(platform::twipsToPixels(lv->topLevelItemCount() > LinhasSemBarra ? 10140 : 9930));
}

// Returns false and changes nothing when no row is selected, so the members then keep the
// declaration read last. The settings are written before the hand-over, because setting the number
// can start a check at once.
bool frmConsistirLote::LerDeclaracaoSelecionada(bool consistente)
{
    const QList<QTreeWidgetItem*> selecionados = lista(consistente)->selectedItems();
    if (selecionados.isEmpty()) {
        return false;
    }
    const QTreeWidgetItem* item = selecionados.first();
    IELote = item->text(ColIE);
    RefLote = item->text(ColReferencia);
    NroQORLote = item->text(ColNroQOR);
    CNAELote = item->text(ColCNAE);
    platform::Settings::write(platform::context::RefAtual, RefLote.textOrEmpty());
    platform::Settings::write(platform::context::PaintEntrada, QStringLiteral("0"));
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("0"));
    PassarDeclaracaoAoControle();
    return true;
}

void frmConsistirLote::PassarDeclaracaoAoControle()
{
    ctl_Consistir1->CarregaLabel();
    // The other values first: a new number makes the shown screen check at once.
    ctl_Consistir1->setIE(IELote);
    ctl_Consistir1->setCNAE(CNAELote);
    ctl_Consistir1->setNroQOR(NroQORLote);
}

void frmConsistirLote::ItemClick(bool consistente, QTreeWidgetItem* item)
{
    QTreeWidget* lv = lista(consistente);
    if (item == nullptr || lv->topLevelItemCount() == 0) {
        return;
    }
    ctl_Consistir1->LimpaMensagem();
    // Stored counting from 1: the first row gives 0 + 1 = 1.
    platform::Settings::write(platform::context::IndiceEntradas,
                              QString::number(lv->indexOfTopLevelItem(item) + 1));
    // Kept before the hand-over to tell whether the screen receives a different number. A changed
    // number on a visible screen has already started the check, so calling MontaInconsistencias as
    // well would check twice; the same number, or a hidden screen, needs the explicit call.
    const Value anterior = ctl_Consistir1->NroQOR();
    LerDeclaracaoSelecionada(consistente);
    // A screen handed another declaration has just checked it.
    if (ctl_Consistir1->NroQOR() == anterior || !ctl_Consistir1->isVisible()) {
        ctl_Consistir1->MontaInconsistencias();
    }
}

// A list on the tab not shown is not visible and hands nothing over. Unlike ItemClick, this does
// not call MontaInconsistencias: a check follows only when the hand-over itself starts one.
void frmConsistirLote::GotFocus(bool consistente)
{
    QTreeWidget* lv = lista(consistente);
    if (lv->topLevelItemCount() > 0 && lv->isVisible()) {
        LerDeclaracaoSelecionada(consistente);
    }
    if (!consistente) {
        ctl_Consistir1->FechaLote();
    }
}

void frmConsistirLote::ColumnClick(bool consistente, int coluna)
{
    // A reference to the list's own flag, so each list keeps its ordering state apart from the
    // other's.
    bool& ordem = consistente ? OrdemConsistidas : OrdemNaoConsistidas;
    ctl_Consistir1->LimpaMensagem();
    QTreeWidget* lv = lista(consistente);
    // The reference heading orders by year and month, not by the text of the column.
    if (!ordem && lv->headerItem()->text(coluna) == QStringLiteral("Referência")) {
        // The first click on this heading, with the flag still false, refills by year and month
        // and raises the flag. A click with the flag raised goes on to alternaOrdem, which
        // receives the flag and a way to refill in the last-digit order.
        ordem = true;
        ListarPorAnoMes(consistente);
        return;
    }
    platform::alternaOrdem(*lv, ordem, coluna, [this, consistente] { ListarPorDigitoIE(consistente); });
}

void frmConsistirLote::SSTab1_Click(int aba)
{
    const bool consistente = aba == 1;
    ctl_Consistir1->LimpaMensagem();
    ctl_Consistir1->Clear();
    ctl_Consistir1->RetiradbClick(!consistente);
    Consistir->setVisible(!consistente);
    // The focus may already hand the selected row over through GotFocus; the explicit read after
    // it gives the result that decides whether to run the check.
    lista(consistente)->setFocus();
    if (lista(consistente)->topLevelItemCount() > 0 && LerDeclaracaoSelecionada(consistente)) {
        ctl_Consistir1->MontaInconsistencias();
    }
}

void frmConsistirLote::Consistir_Click()
{
    const QString numero = NroQORLote.textOrEmpty().trimmed();
    if (numero.isEmpty() || numero == u"0") {
        return; // no declaration handed to the screen: nothing to stamp
    }
    // A check that an error stopped found nothing to go by: the declaration stays not consistent.
    if (!ctl_Consistir1->VerificacaoConcluida()) {
        platform::msgBox(Hulvane::ctl_Consistir::textoNaoConcluida(), platform::Buttons::Ok,
                         platform::Icon::Critical, atencao());
    } else if (ctl_Consistir1->Consistir()) {
        platform::msgBox(QStringLiteral("Consistência efetuada com sucesso!"), platform::Buttons::Ok,
                         platform::Icon::Information, atencao());
        // The stamp changes which list the declaration belongs to, so both are read again. This
        // clears their selections, and no row can be handed over until one is picked.
        ListarPorDigitoIE(true);
        ListarPorDigitoIE(false);
        ctl_Consistir1->Clear();
        // Stamped and off the screen, the declaration is no longer handed to it.
        IELote = RefLote = NroQORLote = CNAELote = Value();
    } else {
        platform::msgBox(Hulvane::ctl_Consistir::textoInconsistente(), platform::Buttons::Ok,
                         platform::Icon::Critical, atencao());
    }
    // When the stamp was refused the row is still selected, so taking the focus can hand the same
    // declaration over again.
    LvNaoConsistidas->setFocus(Qt::OtherFocusReason);
}

void frmConsistirLote::AbrirDeclaracaoSelecionada()
{
    if (!LerDeclaracaoSelecionada(SSTab1->currentIndex() == 1)) {
        return;
    }
    // Closes with voltarATransmissao_ still false, so the transmission window is not asked for.
    // done hides the window but leaves the object alive, so IELote and RefLote are still readable
    // below.
    done(QDialog::Rejected);
    if (janela_.Pastas().isVisible()) {
        MenuContribuinte(janela_).OcultarDeclaracao();
    }
    Vendrasc::ctl_Contribuinte& contribuinte = janela_.ctl_Contribuinte();
    QString ie = IELote.textOrEmpty();
    contribuinte.SelecionaContribuinteConsisteLote(ie);
    if (!contribuinte.Cancelado()) {
        MenuContribuinte(janela_).MostrarContribuinte();
    }
    if (janela_.Pastas().isTabEnabled(1)) {
        MenuReferencia(janela_).LimparReferencia();
    }
    // The main window's handler of the change loads the declaration.
    Wolvane::RefInterface& referencias = janela_.referencias();
    // The taxpayer goes in before the reference is selected, so referencias already carries this
    // IE when the selection sets off the loading.
    referencias.setIE(IELote);
    referencias.SelecionarRefLote(IELote, RefLote);
}

} // namespace QOR
