/*
 * Builds a page of nested tabs around its code editors and decides which editor loads and takes
 * the focus. Gaining the focus or changing a tab leads to one of the `mostra` methods, which gives
 * the editor in view its code and then the focus. Changes travel the other way: an editor's
 * `Alterou` reaches `AlterouQOR`, which marks the declaration kept in `NroQOR_`. The code arrays,
 * the editor arrays and the tab positions follow one order, so a code added or moved in one has to
 * be added or moved in all of them.
 */
#include "editors/Istrevan/ctl_TORLU.h"

#include "data/database/MantemDB.h"
#include "data/objects/MarcaAlteracao.h"
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Lavrenco/ctl_TORLU3.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <iterator>

namespace Istrevan {

namespace {

using platform::place;
using platform::twipsRect;

// The codes of groups 1 and 2, in the order of their tabs (tab "2.1" of group 2 has no editor).
constexpr const char* CodigosPorMunicipio[] = {"1.1", "1.2", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6"};
// The first three codes belong to group 1 and the rest to group 2; `montaTela` splits the tabs
// here and `mostraAba2` starts counting here.
constexpr int NoGrupo1 = 3;
constexpr const char* CodigosValorUnico[] = {"3.1", "3.5", "3.6"};
// Positions and heights are in twips, one entry per code of `CodigosValorUnico`. Rows must not
// overlap: the first button ends at 210 + 1440 = 1650, above the second at 1710.
constexpr int TopoBotao[] = {210, 1710, 3155};
constexpr int AlturaBotao[] = {1440, 1315, 1140};
constexpr int TopoEditor[] = {180, 1680, 3125};
constexpr int AlturaEditor[] = {1500, 1375, 1200};

// Both colours are written blue, green, red: 0x00FFFF is full green and red without blue, hence
// yellow, and 0x800000 is half blue alone.
constexpr int Amarelo = 0x00FFFF;
constexpr int AzulEscuro = 0x800000;

// Read from the settings at each call rather than kept, so a page that outlives a change of file
// works on the current one.
QString caminho()
{
    return platform::Settings::read(platform::context::DbAtual);
}

} // namespace

ctl_TORLU::ctl_TORLU(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctl_TORLU"));
    montaTela();
}

ctl_TORLU::~ctl_TORLU() = default;

// Creates the tabs, headings and editors first and connects the tab signals last. A `QTabWidget`
// emits `currentChanged` when its first tab is added, and the slots would then use editors that do
// not exist yet.
void ctl_TORLU::montaTela()
{
    SSTabTORLU_ = place(new QTabWidget(this), QStringLiteral("SSTabTORLU"), twipsRect(0, 0, 11640, 5865));
    QFont arial = SSTabTORLU_->font();
    arial.setFamily(QStringLiteral("Arial"));
    SSTabTORLU_->tabBar()->setFont(arial);
    std::array<QWidget*, 3> grupos{};
    for (int g = 0; g < 3; ++g) {
        grupos[g] = new QWidget;
        SSTabTORLU_->addTab(grupos[g], QStringLiteral("Código %1").arg(g + 1));
        auto* heading = place(new QLabel(grupos[g]), QStringLiteral("lbl%1").arg(g + 1),
                              twipsRect(150, 450 - 360, 11245, 720));
        heading->setAutoFillBackground(true);
        heading->setFrameShape(QFrame::Box);
        heading->setWordWrap(true);
        QPalette cores = heading->palette();
        cores.setColor(QPalette::Window, platform::colorFromBgr(Amarelo));
        cores.setColor(QPalette::WindowText, platform::colorFromBgr(AzulEscuro));
        heading->setPalette(cores);
        lbl_[g] = heading;
    }

    SSTab1_ =
        place(new QTabWidget(grupos[0]), QStringLiteral("SSTab1"), twipsRect(150, 1200 - 360, 11245, 4530));
    SSTab2_ =
        place(new QTabWidget(grupos[1]), QStringLiteral("SSTab2"), twipsRect(150, 1200 - 360, 11245, 4530));
    // The empty tab keeps position 0 of the strip taken, so code 2.2 sits at index 1; `mostraAba2`
    // counts on that offset.
    SSTab2_->addTab(new QWidget, QStringLiteral("2.1"));
    for (std::size_t i = 0; i < std::size(CodigosPorMunicipio); ++i) {
        const QString codigo = QString::fromLatin1(CodigosPorMunicipio[i]);
        auto* aba = new QWidget;
        auto* editor = place(new Gorvent::ctl_TORLU1e2(aba),
                             QStringLiteral("ctl_TORLU1e2") + QString(codigo).remove(u'.'),
                             twipsRect(120, 420 - 360, 10575, 4035));
        // The editor stores its own values; the page only has to mark the declaration.
        connect(editor, &Gorvent::ctl_TORLU1e2::Alterou, this, platform::guard([this] { AlterouQOR(); }));
        porMunicipio_[i] = editor;
        (i < NoGrupo1 ? SSTab1_ : SSTab2_)->addTab(aba, codigo);
    }

    Frame1_ =
        place(new QGroupBox(grupos[2]), QStringLiteral("Frame1"), twipsRect(150, 1290 - 360, 11245, 4430));
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        const QString codigo = QString::fromLatin1(CodigosValorUnico[i]);
        but3_[i] = place(new QPushButton(codigo, Frame1_), QStringLiteral("but3_") + codigo,
                         twipsRect(100, TopoBotao[i], 400, AlturaBotao[i]));
        auto* editor = place(new Lavrenco::ctl_TORLU3(Frame1_),
                             QStringLiteral("ctl_TORLU3") + QString(codigo).remove(u'.'),
                             twipsRect(550, TopoEditor[i], 10575, AlturaEditor[i]));
        connect(editor, &Lavrenco::ctl_TORLU3::Alterou, this, platform::guard([this] { AlterouQOR(); }));
        connect(but3_[i], &QPushButton::clicked, editor,
                [editor] { editor->setFocus(Qt::OtherFocusReason); });
        valorUnico_[i] = editor;
    }
    // A focus catcher for the Tab key, placed at 6600 twips, below the page's height of 5865, so
    // it is out of sight yet still in the tab order. `eventFilter` sends the focus on from here.
    PassaFoco_ = place(new QWidget(this), QStringLiteral("PassaFoco"), twipsRect(6960, 6600, 435, 405));
    PassaFoco_->setFocusPolicy(Qt::TabFocus);
    PassaFoco_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    connect(SSTabTORLU_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraAbaExterna(); }));
    connect(SSTab1_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraAba1(); }));
    connect(SSTab2_, &QTabWidget::currentChanged, this, platform::guard([this] { mostraAba2(); }));
}

QSize ctl_TORLU::sizeHint() const
{
    return {platform::twipsToPixels(11640), platform::twipsToPixels(5865)};
}

// Finds the editor by the position of its code in `CodigosPorMunicipio`. A code without an editor,
// such as "2.1", throws error 9 instead of giving a null reference.
Gorvent::ctl_TORLU1e2& ctl_TORLU::editorPorMunicipio(const QString& codigo) const
{
    for (std::size_t i = 0; i < std::size(CodigosPorMunicipio); ++i) {
        if (codigo == QLatin1String(CodigosPorMunicipio[i])) {
            return *porMunicipio_[i];
        }
    }
    throw platform::Error(9, QStringLiteral("ctl_TORLU"), QStringLiteral("Subscrito fora do intervalo."));
}

Lavrenco::ctl_TORLU3& ctl_TORLU::editorValorUnico(const QString& codigo) const
{
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        if (codigo == QLatin1String(CodigosValorUnico[i])) {
            return *valorUnico_[i];
        }
    }
    throw platform::Error(9, QStringLiteral("ctl_TORLU"), QStringLiteral("Subscrito fora do intervalo."));
}

// Hands the declaration to the editors without giving them a code; a numeric -1 changes nothing,
// neither here nor in the editors.
void ctl_TORLU::setNroQOR(const platform::Value& vNewValue)
{
    if (vNewValue.isNumeric() && vNewValue.toDouble() == -1) {
        return;
    }
    NroQOR_ = vNewValue;
    // Hidden rather than removed, so the other tabs keep their indexes 1 to 5.
    SSTab2_->setTabVisible(0, false);
    for (auto* editor : porMunicipio_) {
        editor->setNroQOR(vNewValue);
    }
    for (auto* editor : valorUnico_) {
        editor->setNroQOR(vNewValue);
    }
}

void ctl_TORLU::AlterouQOR()
{
    Fenlow::MarcaDeclaracaoAlterada(caminho(), NroQOR_);
}

// Gives an empty text when the file does not open, the code has no row or its heading is null, so
// the label is simply blank.
QString ctl_TORLU::CabeçalhoDoCódigo(const QString& codigo) const
{
    const auto banco = Fenlow::MantemDB().morvDB(caminho());
    if (!banco) {
        return {};
    }
    const auto linha = platform::db::Recordset::snapshot(
        banco, QStringLiteral(R"(SELECT "Cabeçalho" FROM "tblCódigosTORLU" WHERE "Código" = ?)"), {codigo});
    return linha.recordCount() > 0 ? linha.field(0).textOrEmpty() : QString();
}

void ctl_TORLU::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    platform::guarded([this] {
        lbl_[0]->setText(CabeçalhoDoCódigo(QStringLiteral("1.1")));
        lbl_[1]->setText(CabeçalhoDoCódigo(QStringLiteral("2.2")));
        lbl_[2]->setText(CabeçalhoDoCódigo(QStringLiteral("3.1")));
        mostraAbaExterna();
    });
}

void ctl_TORLU::mostraAbaExterna()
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

// The index check comes before the array access, as a strip without a current tab gives -1. The
// code is set before the focus so that the editor is already loaded when it receives it.
void ctl_TORLU::mostraAba1()
{
    const int aba = SSTab1_->currentIndex();
    if (aba < 0 || aba >= NoGrupo1) {
        return;
    }
    Gorvent::ctl_TORLU1e2* editor = porMunicipio_[static_cast<std::size_t>(aba)];
    editor->setCódTORLU(QString::fromLatin1(CodigosPorMunicipio[aba]));
    editor->setFocus(Qt::OtherFocusReason);
}

// Tabs 1 to 5 map to array positions 3 to 7: tab 2 gives 3 + 2 - 1 = 4, which is code "2.3". Tab 0
// has no editor and is left out.
void ctl_TORLU::mostraAba2()
{
    const int aba = SSTab2_->currentIndex();
    if (aba < 1 || aba > 5) {
        return;
    }
    Gorvent::ctl_TORLU1e2* editor = porMunicipio_[static_cast<std::size_t>(NoGrupo1 + aba - 1)];
    editor->setCódTORLU(QString::fromLatin1(CodigosPorMunicipio[NoGrupo1 + aba - 1]));
    editor->setFocus(Qt::OtherFocusReason);
}

// The three editors are in view together, so all are loaded at once, and the first gets the focus.
void ctl_TORLU::mostraGrupo3()
{
    for (std::size_t i = 0; i < std::size(CodigosValorUnico); ++i) {
        valorUnico_[i]->setCódTORLU(QString::fromLatin1(CodigosValorUnico[i]));
    }
    valorUnico_[0]->setFocus(Qt::OtherFocusReason);
}

// Brings the focus back to the first single-value editor when tabbing reaches `PassaFoco_`. This
// applies only while group 3 is shown, since a hidden editor cannot take the focus. The event
// itself is still passed on.
bool ctl_TORLU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PassaFoco_ && event->type() == QEvent::FocusIn && valorUnico_[0]->isVisible()) {
        valorUnico_[0]->setFocus(Qt::TabFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Istrevan
