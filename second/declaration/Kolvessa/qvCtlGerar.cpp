/*
 * Shows four lists of declarations, filtered by fiscal year and by generated state, from which the
 * user generates files or opens a declaration. montaAba builds each page and its signals; entering
 * the screen resets the boxes and fills every list through Entrada, and later changes of year, box
 * or tab reload that tab through CarregaLista. ExercicioAnterior_ is shared by the tabs and holds
 * the year text last recorded, which keeps a reload from repeating. Tabs count from 1 here, while
 * Qt's indexes and the caption tables count from 0, and tab 4 has neither boxes nor a generate
 * button.
 */
#include "second/declaration/Kolvessa/qvCtlGerar.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/objects/ContribuinteDeclaracao.h"
#include "second/declaration/Kolvessa/Geracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>

namespace Kolvessa {

namespace {

using platform::twipsRect;

// The tab bar's height: the documents place the controls from the tab control's top edge.
constexpr int BarraDasAbas = 360;

// Converts a position measured from the tab control to one measured from the page: a top of 465
// becomes 465 - 360 = 105 twips.
QRect naAba(int left, int top, int width, int height)
{
    return twipsRect(left, top - BarraDasAbas, width, height);
}

// The columns of a tab's list; the last two lie beyond the list's width and carry what editing and the
// generation need.
std::array<platform::ColunaLista, 6> colunasDaAba(int aba, int larguraPadrao)
{
    // Tab 4 shows no date, so that column gets width 0 and its 1730 twips go to the name: 5800 +
    // 1730 = 7530. The first four columns thus add up to 10130 on every tab.
    const bool naoConsistidas = aba == 4;
    return {{{u"Inscrição Estadual", 1600, Qt::AlignLeft},
             {u"Razão Social", naoConsistidas ? 7530 : 5800, Qt::AlignLeft},
             {u"Exercício", 1000, Qt::AlignHCenter},
             {u"Data:Hora", naoConsistidas ? 0 : 1730, Qt::AlignHCenter},
             {u"Declaração", larguraPadrao, Qt::AlignHCenter},
             {u"Tipo", larguraPadrao, Qt::AlignHCenter}}};
}

} // namespace

qvCtlGerar::qvCtlGerar(QWidget* parent)
    : QWidget(parent)
    , SSTab1_(new QTabWidget(this))
    , geracao_(std::make_unique<Geracao>())
{
    setObjectName(QStringLiteral("qvCtlGerar"));
    Marsolt::AbreBancoAtual(); // the library binds to the current database at its first use
    // The controls stand where the design puts them: a smaller screen would cut the buttons off.
    setMinimumSize(sizeHint());
    platform::place(SSTab1_, QStringLiteral("SSTab1"), twipsRect(0, 0, 10395, 5475));
    for (int aba = 1; aba <= Abas; ++aba) {
        montaAba(aba);
    }
    // Connected after the pages are built: adding the first page already emits currentChanged, and
    // SSTab1_Click would then reach for controls that do not exist yet.
    connect(SSTab1_, &QTabWidget::currentChanged, this,
            platform::guard([this](int indice) { SSTab1_Click(indice + 1); }));
    // The signal covers the whole application, so focoMudou has to sort out which changes concern
    // this screen.
    connect(qApp, &QApplication::focusChanged, this,
            platform::guard([this](QWidget*, QWidget* agora) { focoMudou(agora); }));
    // The first tab is already current and will emit no change, so its tab order is set by hand.
    OrdemDeTab(1);
}

qvCtlGerar::~qvCtlGerar()
{
    // The children go after this body, and the focus with them: the application's notice of that must not
    // reach a screen already half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QSize qvCtlGerar::sizeHint() const
{
    return twipsRect(0, 0, 10395, 5475).size();
}

void qvCtlGerar::montaAba(int aba)
{
    // Indexed with aba - 1. The captions of the generate button have only three entries and may be
    // read only for tabs below 4.
    static const char16_t* const títulos[] = {u"Normais", u"Substitutivas", u"Coligidas", u"Não Consistidas"};
    static const char16_t* const rótulos[] = {u"LblReferência", u"Label1", u"Label2", u"Label3"};
    static const char16_t* const gerar[] = {u"Gerar", u"Gerar Substitutivas", u"Gerar Coligidas"};
    auto* página = new QWidget;
    SSTab1_->addTab(página, QString::fromUtf16(títulos[aba - 1]));

    auto* rótulo = platform::place(new QLabel(QStringLiteral("Exercício:"), página),
                                   QString::fromUtf16(rótulos[aba - 1]), naAba(120, 465, 885, 240));
    auto* exercício =
        platform::place(new QLineEdit(página), QStringLiteral("txtExercicio"), naAba(960, 420, 765, 285));
    exercício->setMaxLength(4);
    rótulo->setBuddy(exercício);
    txtExercicio_[aba] = exercício;
    connect(exercício, &QLineEdit::textChanged, this,
            platform::guard([this, aba] { txtExercicio_Change(aba); }));

    if (aba < 4) {
        // Tabs 2 and 3 draw their boxes a little narrower. "Geradas" was drawn too low for its box in this
        // font: it takes the height of "Não Geradas", on the same centre line.
        const int estreita = aba == 1 ? 0 : 30;
        ChkGeradas_[aba] =
            platform::place(new QCheckBox(QStringLiteral("Geradas"), página), QStringLiteral("ChkGeradas"),
                            naAba(1950, 420, 1275 - estreita, 285));
        ChkNãoGeradas_[aba] =
            platform::place(new QCheckBox(QStringLiteral("Não Geradas"), página),
                            QStringLiteral("ChkNãoGeradas"), naAba(3570, 420, 1665 - estreita, 285));
        for (QCheckBox* caixa : {ChkGeradas_[aba], ChkNãoGeradas_[aba]}) {
            connect(caixa, &QCheckBox::toggled, this, platform::guard([this, aba] { Chk_Click(aba); }));
        }
        butGerar_[aba] = platform::place(new QPushButton(QString::fromUtf16(gerar[aba - 1]), página),
                                         QStringLiteral("butGerar"), naAba(5920, 4980, 1845, 345));
        // Gerar receives the reload as a callback and so needs to know nothing of the year box or
        // the check boxes that filter the list.
        connect(butGerar_[aba], &QPushButton::clicked, this, platform::guard([this, aba] {
                    geracao_->Gerar(aba, *LV_[aba], [this, aba] { CarregaLista(aba); });
                }));
    }

    auto* lista = platform::place(new QTreeWidget(página), QStringLiteral("LV"), naAba(90, 750, 10185, 4155));
    platform::asReportList(*lista, 4155);
    // Only normal declarations may go several to a file; the other tabs select one row, and the
    // database copy of tabs 2 and 3 takes just the first one selected.
    lista->setSelectionMode(aba == 1 ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
    LV_[aba] = lista;
    connect(lista->header(), &QHeaderView::sectionClicked, this, platform::guard([this, aba](int coluna) {
                platform::alternaOrdem(*LV_[aba], Ordenada_, coluna, [this, aba] { CarregaLista(aba); });
            }));
    connect(lista, &QTreeWidget::itemDoubleClicked, this,
            platform::guard([this, aba](QTreeWidgetItem* linha, int) { LV_DblClick(aba, linha); }));

    butEditar_[aba] = platform::place(new QPushButton(QStringLiteral("Editar"), página),
                                      QStringLiteral("butEditar"), naAba(7770, 4980, 1245, 345));
    connect(butEditar_[aba], &QPushButton::clicked, this,
            platform::guard([this, aba] { butEditar_Click(aba); }));
    butFechar_[aba] = platform::place(new QPushButton(QStringLiteral("Fechar"), página),
                                      QStringLiteral("butFechar"), naAba(9015, 4980, 1245, 345));
    connect(butFechar_[aba], &QPushButton::clicked, this, [this] { emit Fechar(); });
    // The last stop of the tab order: it hands the focus back to the fiscal-year box.
    passaFoco_[aba] =
        platform::place(new QPushButton(página), QStringLiteral("passaFoco"), twipsRect(10230, 15, 15, 15));
    passaFoco_[aba]->setFlat(true);

    // Runs after all controls of the page are made, since a control added later would miss the
    // filter. The search is recursive and also reaches the inner widgets of the list.
    for (QWidget* controle : página->findChildren<QWidget*>()) {
        controle->installEventFilter(this);
    }
}

int qvCtlGerar::abaAtual() const
{
    return SSTab1_->currentIndex() + 1;
}

// Makes Enter move to the next control, on buttons too, and consumes the key; with Ctrl or Alt it
// passes through. Focus events are only observed and still reach their widget: passaFoco_ sends
// the focus back to the year box, and the year box records its text on entry and compares it on
// leaving.
bool qvCtlGerar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        const int aba = abaAtual();
        if (watched == passaFoco_[aba]) {
            txtExercicio_[aba]->setFocus(Qt::TabFocusReason);
        } else if (watched == txtExercicio_[aba]) {
            platform::guarded([this, aba] { txtExercicio_GotFocus(aba); });
        }
    } else if (event->type() == QEvent::FocusOut) {
        const int aba = abaAtual();
        if (watched == txtExercicio_[aba]) {
            platform::guarded([this, aba] { txtExercicio_Change(aba); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void qvCtlGerar::focoMudou(QWidget* agora)
{
    // Another window taking the focus for a while (a message box, a menu) is no leaving.
    if (agora == nullptr || agora->window() != window()) {
        return;
    }
    // isAncestorOf does not count the widget itself, hence the separate comparison. Only a change
    // from outside to inside counts as entering, so moving between two controls of the screen does
    // not reset the filters.
    const bool dentro = agora == this || isAncestorOf(agora);
    const bool entrou = dentro && !focoDentro_;
    focoDentro_ = dentro;
    if (entrou) {
        Entrada();
    }
}

void qvCtlGerar::Entrada()
{
    // Checking a box emits toggled when its state changes, and Chk_Click would then reload and
    // take the focus in the middle of this loop. The guard clears the flag even when a read
    // raises, otherwise the boxes would stay dead.
    Carregando_ = true;
    const auto fim = qScopeGuard([this] { Carregando_ = false; });
    for (int aba = 1; aba <= Abas; ++aba) {
        // Clearing the flag makes ConfiguraLista rebuild the columns, which it otherwise does
        // once.
        Configurada_[aba] = false;
        if (aba < 4) {
            ChkGeradas_[aba]->setChecked(true);
            ChkNãoGeradas_[aba]->setChecked(true);
        }
        ConfiguraLista(aba);
        CarregaLista(aba);
    }
}

// Does its work once after each Entrada, since txtExercicio_GotFocus and Chk_Click call it again
// and again and clearing the list there would lose the rows.
void qvCtlGerar::ConfiguraLista(int aba)
{
    if (Configurada_[aba]) {
        return;
    }
    Configurada_[aba] = true;
    QTreeWidget& lista = *LV_[aba];
    lista.clear();
    const int padrao = platform::pixelsToTwips(lista.header()->defaultSectionSize());
    const auto colunas = colunasDaAba(aba, padrao);
    lista.setColumnCount(0);
    platform::montaColunas(lista, colunas);
    lista.setSelectionMode(aba == 1 ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fits the list to its first four columns plus 90 twips: 90 + 1600 + 5800 + 1000 + 1730 =
    // 10220. The declaration number and the type stay beyond the edge, still readable by code.
    int largura = 90;
    for (int i = 0; i < 4; ++i) {
        largura += colunas[static_cast<std::size_t>(i)].largura;
    }
    lista.setFixedWidth(platform::twipsToPixels(largura));
}

// Reads the records of the tab again and keeps those the boxes allow. An empty year box asks for
// "*" instead of a year.
void qvCtlGerar::CarregaLista(int aba)
{
    using F = Marsolt::ContribuinteDeclaracao::Field;
    QTreeWidget& lista = *LV_[aba];
    const QString exercício = txtExercicio_[aba]->text();
    Marsolt::ContribuinteDeclaracao declarações;
    declarações.DBIndex(Marsolt::AbreBancoAtual().nome);
    declarações.Fetch(static_cast<std::uint8_t>(aba), aba < 4, 1,
                      exercício.isEmpty() ? QStringLiteral("*") : exercício);
    lista.clear();
    const auto colunas = colunasDaAba(aba, 0);
    while (!declarações.Last()) {
        const platform::Value geração = declarações.get(F::DataGeração);
        // A record counts as generated when it has a generation date. With only "Não Geradas"
        // checked, a dated record is left out; with both boxes unchecked the list stays empty. Tab
        // 4 is tested first because it has no boxes to ask.
        const bool gerada = !geração.isNull() && !geração.isEmpty();
        const bool mostra =
            aba == 4 || (gerada ? ChkGeradas_[aba]->isChecked() : ChkNãoGeradas_[aba]->isChecked());
        if (mostra) {
            // The texts must follow the order of the enum Coluna, since the generation and
            // AbreLinha read them back by those indexes.
            auto* linha = new QTreeWidgetItem(
                &lista,
                QStringList{
                    declarações.get(F::IE).textOrEmpty(), declarações.get(F::RS).textOrEmpty(),
                    declarações.get(F::Exercício).textOrEmpty(),
                    gerada ? geração.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString(),
                    declarações.get(F::Declaração).textOrEmpty(), declarações.get(F::Tipo).textOrEmpty()});
            platform::alinhaLinha(*linha, colunas);
        }
        // Stands outside the test so that a record left out is also passed over; inside it, the
        // first such record would keep the loop going for ever.
        declarações.MoveNext();
    }
    // Records the year just used, so that leaving the box afterwards does not read the same list
    // again, and clears the selection.
    txtExercicio_GotFocus(aba);
}

void qvCtlGerar::txtExercicio_GotFocus(int aba)
{
    ExercicioAnterior_ = txtExercicio_[aba]->text();
    if (Marsolt::AbreBancoAtual().aberto()) {
        ConfiguraLista(aba);
        LV_[aba]->clearSelection();
    }
}

// Called on each edit and again when the box loses the focus. Typing "20" reloads for "2" and for
// "20", each reload recording its text; leaving the box then finds "20" equal and does nothing.
void qvCtlGerar::txtExercicio_Change(int aba)
{
    if (txtExercicio_[aba]->text() != ExercicioAnterior_) {
        CarregaLista(aba);
    }
}

void qvCtlGerar::Chk_Click(int aba)
{
    if (Carregando_) {
        return;
    }
    ConfiguraLista(aba);
    CarregaLista(aba);
    txtExercicio_[aba]->setFocus(Qt::OtherFocusReason);
}

// The focus moves first, so that the year box's entry records this tab's text over the one left by
// the previous tab. The reload then shows what was generated or edited meanwhile.
void qvCtlGerar::SSTab1_Click(int aba)
{
    OrdemDeTab(aba);
    txtExercicio_[aba]->setFocus(Qt::OtherFocusReason);
    CarregaLista(aba);
}

// Chains the current tab's controls in pairs from the year box to passaFoco_, which closes the
// circle through eventFilter. The null test leaves out the boxes and the button that tab 4 lacks.
void qvCtlGerar::OrdemDeTab(int aba)
{
    QList<QWidget*> ordem{txtExercicio_[aba]};
    for (QWidget* controle :
         std::initializer_list<QWidget*>{ChkGeradas_[aba], ChkNãoGeradas_[aba], LV_[aba], butGerar_[aba],
                                         butEditar_[aba], butFechar_[aba], passaFoco_[aba]}) {
        if (controle != nullptr) {
            ordem.append(controle);
        }
    }
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        setTabOrder(ordem[i - 1], ordem[i]);
    }
}

// Opens exactly one row: several selected, possible on tab 1, give a message, and none selected
// does nothing.
void qvCtlGerar::butEditar_Click(int aba)
{
    const QList<QTreeWidgetItem*> selecionadas = LV_[aba]->selectedItems();
    if (selecionadas.size() > 1) {
        platform::msgBox(QStringLiteral("Selecione somente uma declaração a fim de editá-la!"),
                         platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("Atenção!"));
        return;
    }
    if (selecionadas.isEmpty()) {
        return;
    }
    AbreLinha(*selecionadas.first());
}

void qvCtlGerar::LV_DblClick(int aba, QTreeWidgetItem* linha)
{
    // The row clicked is the one opened, whatever else the list has selected.
    if (linha != nullptr) {
        AbreLinha(*linha);
    } else if (!LV_[aba]->selectedItems().isEmpty()) {
        AbreLinha(*LV_[aba]->selectedItems().first());
    }
}

// The signal carries no row, so the keys that identify the declaration are written to the settings
// before it is emitted; emitting earlier would leave a receiver with the previous declaration's
// keys.
void qvCtlGerar::AbreLinha(const QTreeWidgetItem& linha)
{
    namespace ctx = platform::context;
    platform::Settings::write(ctx::QvIEAtual, linha.text(ColunaIE));
    platform::Settings::write(ctx::QvExercicioAtual, linha.text(ColunaExercicio));
    platform::Settings::write(ctx::QvDeclaracaoAtual, linha.text(ColunaDeclaracao));
    platform::Settings::write(ctx::QvReferenciaAtual, QStringLiteral("1"));
    platform::Settings::write(ctx::QvTipoAtual, linha.text(ColunaTipo));
    emit AbreDeclaracao();
}

} // namespace Kolvessa
