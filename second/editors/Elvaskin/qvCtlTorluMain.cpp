/*
 * Builds the page of share codes and decides which editor is loaded and focused as its tabs
 * change. A declaration goes first to every editor; then the headings are read from the code table
 * and the editor on the tab shown receives its code, which makes it load. A change of tab or a new
 * showing of the page takes the same path through `mostraGrupo` or one of the methods it calls.
 * The position of a code in its array is also the position of its editor, and the tab arithmetic
 * rests on that.
 */
#include "second/editors/Elvaskin/qvCtlTorluMain.h"

#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Lavrenco/ctl_TORLU3.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "second/data/database/MantemDB.h"
#include "second/editors/common/Meses.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <iterator>

namespace Elvaskin {

namespace {

using platform::place;
using platform::twipsRect;

// The codes of groups 1 and 2 in the order of their tabs (tab "2.1" of group 2 has no editor), then those of
// group 3; the order in which the editors receive the declaration and the trap hands on the focus.
constexpr const char* CodigosPorMunicipio[] = {"1.1", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6"};
// The first two codes belong to group 1; those from index 2 onwards go to group 2.
constexpr int NoGrupo1 = 2;
// This array and the two below share one index, so an entry added to one needs its partner in the
// others.
constexpr const char* CodigosValorUnico[] = {"3.7", "3.8"};
constexpr const char16_t* TitulosValorUnico[] = {u"Acréscimos ao Valor Adicionado", u"Deduções do Valor Adicionado"};
constexpr int IndicesBotao[] = {0, 4};

bool semDeclaracao(const platform::Value& valor)
{
    return valor.isNumeric() && valor.toDouble() == -1;
}

} // namespace

qvCtlTorluMain::qvCtlTorluMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("qvCtlTorluMain"));
    montaTela();
}

qvCtlTorluMain::~qvCtlTorluMain() = default;

void qvCtlTorluMain::montaTela()
{
    SSTabTORLU_ = place(new QTabWidget(this), QStringLiteral("SSTabTORLU"), twipsRect(0, 0, 11640, 5865));
    QFont arial = SSTabTORLU_->font();
    arial.setFamily(QStringLiteral("Arial"));
    SSTabTORLU_->tabBar()->setFont(arial);
    std::array<QWidget*, 3> grupos{};
    for (int g = 0; g < 3; ++g) {
        grupos[g] = new QWidget;
        SSTabTORLU_->addTab(grupos[g], QStringLiteral("Código %1").arg(g + 1));
        auto* heading =
            place(new QLabel(grupos[g]), QStringLiteral("lbl%1").arg(g + 1), twipsRect(150, 90, 11245, 720));
        // A label does not paint its background by default; without this the yellow set in the
        // palette would not show.
        heading->setAutoFillBackground(true);
        heading->setFrameShape(QFrame::Box);
        heading->setWordWrap(true);
        QPalette cores = heading->palette();
        cores.setColor(QPalette::Window, platform::colorFromBgr(QvTelas::Amarelo));
        cores.setColor(QPalette::WindowText, platform::colorFromBgr(QvTelas::AzulEscuro));
        heading->setPalette(cores);
        lbl_[g] = heading;
    }

    SSTab1_ = place(new QTabWidget(grupos[0]), QStringLiteral("SSTab1"), twipsRect(150, 840, 11245, 4530));
    SSTab2_ = place(new QTabWidget(grupos[1]), QStringLiteral("SSTab2"), twipsRect(150, 840, 11245, 4530));
    // A page without an editor that keeps index 0, so "2.2" is tab 1 and "2.6" is tab 5.
    // `mostraAba2` counts on this offset.
    SSTab2_->addTab(new QWidget, QStringLiteral("2.1"));
    for (std::size_t i = 0; i < std::size(CodigosPorMunicipio); ++i) {
        const QString codigo = QString::fromLatin1(CodigosPorMunicipio[i]);
        auto* aba = new QWidget;
        auto* editor = place(new Haskolm::qvCtlTorlu1e2(aba),
                             QStringLiteral("qvCtlTorlu1e2") + QString(codigo).remove(u'.'),
                             twipsRect(120, 60, 10575, 4035));
        connect(editor, &Haskolm::qvCtlTorlu1e2::Alterou, this, [this] { emit Alterou(); });
        porMunicipio_[i] = editor;
        (static_cast<int>(i) < NoGrupo1 ? SSTab1_ : SSTab2_)->addTab(aba, codigo);
    }

    auto* Frame1 = place(new QGroupBox(grupos[2]), QStringLiteral("Frame1"), twipsRect(150, 930, 11245, 4430));
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        const QString codigo = QString::fromLatin1(CodigosValorUnico[i]);
        // The two blocks start at 120 and 2270.
        const int topo = 120 + static_cast<int>(i) * 2150;
        place(new QLabel(QString::fromUtf16(TitulosValorUnico[i]), Frame1),
              QStringLiteral("Label%1").arg(i + 1), twipsRect(550, topo, 10575, 300));
        but3_[i] = place(new QPushButton(codigo, Frame1), QStringLiteral("but3_%1").arg(IndicesBotao[i]),
                         twipsRect(100, topo + 330, 400, 1500));
        auto* editor = place(new Mortavel::qvCtlTorlu3(Frame1),
                             QStringLiteral("qvCtlTorlu3") + QString(codigo).remove(u'.').mid(1),
                             twipsRect(550, topo + 330, 10575, 1700));
        connect(editor, &Mortavel::qvCtlTorlu3::Alterou, this, [this] { emit Alterou(); });
        connect(but3_[i], &QPushButton::clicked, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
        valorUnico_[i] = editor;
    }
    // An extra tab stop created after the editors, so Tab reaches it last by Qt's default order.
    // `eventFilter` sends the focus back from here.
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(6960, 6000, 435, 405));
    PassaFoco_->setFocusPolicy(Qt::TabFocus);
    PassaFoco_->installEventFilter(this);
    setMinimumSize(platform::twipsToPixels(11640), platform::twipsToPixels(6405));

    // Connected after the pages are in place, because a tab widget already emits `currentChanged`
    // when it gets its first tab, and these handlers use editors that would not exist yet.
    connect(SSTabTORLU_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraGrupo(); }));
    connect(SSTab1_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraAba1(); }));
    connect(SSTab2_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraAba2(); }));
}

// Looks the code up by its position in the array. An unknown code throws, and so does "2.1", whose
// tab has no editor. The page keeps ownership of the editor returned.
Haskolm::qvCtlTorlu1e2& qvCtlTorluMain::editorPorMunicipio(const QString& codigo) const
{
    for (std::size_t i = 0; i < std::size(CodigosPorMunicipio); ++i) {
        if (codigo == QLatin1String(CodigosPorMunicipio[i])) {
            return *porMunicipio_[i];
        }
    }
    throw platform::Error(9, QStringLiteral("qvCtlTorluMain"), QStringLiteral("Subscrito fora do intervalo."));
}

Mortavel::qvCtlTorlu3& qvCtlTorluMain::editorValorUnico(const QString& codigo) const
{
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        if (codigo == QLatin1String(CodigosValorUnico[i])) {
            return *valorUnico_[i];
        }
    }
    throw platform::Error(9, QStringLiteral("qvCtlTorluMain"), QStringLiteral("Subscrito fora do intervalo."));
}

void qvCtlTorluMain::setDeclaração(const platform::Value& vNewValue)
{
    if (semDeclaracao(vNewValue)) {
        return;
    }
    declaracao_ = vNewValue;
    // A hidden tab keeps its index in Qt, so the positions of the other codes do not shift.
    SSTab2_->setTabVisible(0, false);
    // The editors need the declaration before `CarregaCabecalhos`, which ends by giving the
    // visible editor its code and so makes it load.
    for (auto* editor : porMunicipio_) {
        editor->setDeclaração(vNewValue);
    }
    for (auto* editor : valorUnico_) {
        editor->setDeclaração(vNewValue);
    }
    CarregaCabecalhos();
}

// Rereads the headings and reloads the tab shown, so the page picks up what changed while it was
// hidden. Until a declaration arrives the value is -1 and nothing is read.
void qvCtlTorluMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!semDeclaracao(declaracao_)) {
        // Run through `guarded` because the database work can throw, and Qt does not support
        // exceptions passing through its event handling.
        platform::guarded([this] { CarregaCabecalhos(); });
    }
}

// One code speaks for its whole group: the heading stored for 1.1, 2.2 or 3.7 stands above all the
// codes of that group.
void qvCtlTorluMain::CarregaCabecalhos()
{
    lbl_[0]->setText(CabecalhoDoCodigo(QStringLiteral("1.1")));
    lbl_[1]->setText(CabecalhoDoCodigo(QStringLiteral("2.2")));
    lbl_[2]->setText(CabecalhoDoCodigo(QStringLiteral("3.7")));
    mostraGrupo();
}

QString qvCtlTorluMain::CabecalhoDoCodigo(const QString& codigo) const
{
    const auto banco =
        Marsolt::MantemDB().qvDB(platform::Settings::read(platform::context::QvDbAtual));
    // Without a current database the heading is simply empty, as it is for a code with no row.
    if (!banco) {
        return {};
    }
    // The code reaches the query as a parameter.
    const auto linha = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Cabeçalho" FROM "tblCódigosTORLU" WHERE "Código" = ?)"), {codigo});
    return linha.recordCount() > 0 ? linha.field(0).textOrEmpty() : QString();
}

// Goes by the outer tab to the method that loads its group. An index of -1, which Qt gives when
// there is no current tab, does nothing.
void qvCtlTorluMain::mostraGrupo()
{
    switch (SSTabTORLU_->currentIndex()) {
    case 0:
        mostraAba1();
        break;
    case 1:
        mostraAba2();
        break;
    case 2:
        mostraGrupo3();
        break;
    default:
        break;
    }
}

void qvCtlTorluMain::mostraAba1()
{
    const int aba = SSTab1_->currentIndex();
    // The first editor's own visibility, not Qt's: its page is hidden whenever another code's tab is shown.
    if (porMunicipio_[0]->isHidden() || aba < 0 || aba >= NoGrupo1) {
        return;
    }
    Haskolm::qvCtlTorlu1e2* editor = porMunicipio_[static_cast<std::size_t>(aba)];
    // The code goes in before the focus, so the editor is already loaded when the user arrives.
    // Tab 1 gives the editor and the code at index 1, "1.3".
    editor->setCódTORLU(QString::fromLatin1(CodigosPorMunicipio[aba]));
    editor->setFocus(Qt::OtherFocusReason);
}

void qvCtlTorluMain::mostraAba2()
{
    const int aba = SSTab2_->currentIndex();
    // Skips the blank tab at 0 and the -1 of an empty strip.
    if (aba < 1 || aba > 5) {
        return;
    }
    // Tab 3 gives 2 + 3 - 1 = 4, the index of "2.4" in both arrays.
    const auto indice = static_cast<std::size_t>(NoGrupo1 + aba - 1);
    porMunicipio_[indice]->setCódTORLU(QString::fromLatin1(CodigosPorMunicipio[indice]));
    porMunicipio_[indice]->setFocus(Qt::OtherFocusReason);
}

// Both editors of this group are on screen together, so both receive their codes at once; the
// focus goes to the first.
void qvCtlTorluMain::mostraGrupo3()
{
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        valorUnico_[i]->setCódTORLU(QString::fromLatin1(CodigosValorUnico[i]));
    }
    valorUnico_[0]->setFocus(Qt::OtherFocusReason);
}

// Keeps Tab from running off the end of the page: when the extra stop gets the focus, it goes on
// to the last visible editor. The event still goes on to the base class.
bool qvCtlTorluMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PassaFoco_ && event->type() == QEvent::FocusIn) {
        QWidget* ultimo = nullptr;
        for (QWidget* editor : porMunicipio_) {
            // `isVisible` also takes the parents into account, so editors on tabs not shown drop
            // out. In group 3 both pass and the later one, 3.8, wins.
            ultimo = editor->isVisible() ? editor : ultimo;
        }
        for (QWidget* editor : valorUnico_) {
            ultimo = editor->isVisible() ? editor : ultimo;
        }
        // With no editor visible the focus stays where it is.
        if (ultimo != nullptr) {
            ultimo->setFocus(Qt::TabFocusReason);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Elvaskin
