/*
 * Carries the look and behaviour of the old forms over to Qt: colours, twips, font, language,
 * report lists and the wait cursor. The list helpers work as a set: asReportList sets up the view,
 * montaColunas and alinhaLinha apply a column table to headings and rows, and alternaOrdem answers
 * heading clicks. segueItemAtual attaches a follower to the list's signals, which poeItemAtual
 * blocks while it moves the current row. titleBarWidth measures with the application's font, so
 * applyProgramFont has to run before it.
 */
#include "platform/ui/Ui.h"

#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QSignalBlocker>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <string_view>

namespace platform {

QColor colorFromBgr(int bgr)
{
    // The lowest byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QFont programFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void applyProgramFont()
{
    QApplication::setFont(programFont());
}

namespace {

// What Qt's own Brazilian Portuguese translations leave in English: the kinds of entry of its file lists.
class MissingTranslations final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // No file is loaded here, so the base class would call this translator empty although it has
    // the entries below.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        static const std::map<std::string_view, const char16_t*> kinds = {
            {"Drive", u"Unidade"},   {"Folder", u"Pasta"},         {"File Folder", u"Pasta de arquivos"},
            {"Shortcut", u"Atalho"}, {"Unknown", u"Desconhecido"},
        };
        if (std::string_view(context) != "QAbstractFileIconProvider") {
            return {};
        }
        const auto kind = kinds.find(sourceText);
        // A null string means that this translator has no answer, and Qt asks the next one.
        return kind == kinds.end() ? QString() : QString::fromUtf16(kind->second);
    }
};

} // namespace

void speakPortuguese()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Without the translations installed Qt's dialogs stay in English; the program runs all the same.
    auto* translations = new QTranslator(QCoreApplication::instance());
    if (translations->load(QStringLiteral("qtbase_pt_BR"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translations);
    } else {
        delete translations;
    }
    // Qt asks the translator installed last first, so this one answers for its few entries before
    // Qt's own file does.
    QCoreApplication::installTranslator(new MissingTranslations(QCoreApplication::instance()));
}

int titleBarWidth(const QString& title)
{
    // The icon and three buttons of the widest bars, with their margins.
    constexpr int iconAndButtons = 140;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + iconAndButtons;
}

int fitColumn(QTreeView& list, int column, int twips)
{
    const QHeaderView& header = *list.header();
    const int heading = header.isHidden() ? 0 : header.sectionSizeHint(column);
    // QTreeView makes sizeHintForColumn protected; through the base class it is public, and the
    // virtual call still measures the tree's cells.
    const int cells = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column);
    const int width = std::max({twipsToPixels(twips), heading, cells});
    list.setColumnWidth(column, width);
    return width;
}

namespace {

// Tells a click on the row that already was the current one from a click that moved the current row: the
// latter has run the handler by the move already.
class SeguidorDeItem : public QObject {
public:
    SeguidorDeItem(QTreeWidget& list, QObject* context, std::function<void(QTreeWidgetItem*)> handler)
        : QObject(&list)
        , handler_(std::move(handler))
    {
        // Mouse presses reach the viewport, not the list itself. The filter sees them before the
        // list does, so moveu_ is cleared before the press can move the current row.
        list.viewport()->installEventFilter(this);
        connect(&list, &QTreeWidget::currentItemChanged, context, [this](QTreeWidgetItem* atual) {
            moveu_ = true;
            corre(atual);
        });
        connect(&list, &QTreeWidget::itemClicked, context, [this](QTreeWidgetItem* item) {
            // A press that moved the current row has set moveu_, so its click does not run the
            // handler twice; on the current row the flag is still false.
            if (!moveu_) {
                corre(item);
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            moveu_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void corre(QTreeWidgetItem* item)
    {
        // The current item is null when the list is left without one, as after clearing.
        if (item) {
            guarded([&] { handler_(item); });
        }
    }

    std::function<void(QTreeWidgetItem*)> handler_;
    bool moveu_ = false;
};

} // namespace

void segueItemAtual(QTreeWidget& list, QObject* context, const std::function<void(QTreeWidgetItem*)>& handler)
{
    // The list owns the follower as its parent; each call adds a further one.
    new SeguidorDeItem(list, context, handler);
}

void poeItemAtual(QTreeWidget& list, QTreeWidgetItem* item)
{
    // Only the list's own signals are silenced; its selection model is a separate object, so the
    // highlight still moves.
    const QSignalBlocker calada(&list);
    list.setCurrentItem(item);
}

void asReportList(QTreeView& list, int heightTwips)
{
    list.header()->setStretchLastSection(false);
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Switching sorting off makes the headings unclickable: they are made clickable again.
    list.setSortingEnabled(false);
    list.header()->setSectionsClickable(true);
    list.setFixedHeight(twipsToPixels(heightTwips));
}

void montaColunas(QTreeWidget& list, std::span<const ColunaLista> colunas)
{
    QStringList títulos;
    for (const ColunaLista& coluna : colunas) {
        títulos << QString::fromUtf16(coluna.título);
    }
    // The labels come first because they create the columns whose widths are set below.
    list.setHeaderLabels(títulos);
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        list.setColumnWidth(i, twipsToPixels(colunas[i].largura));
        list.headerItem()->setTextAlignment(i, colunas[i].alinhamento | Qt::AlignVCenter);
    }
}

void alinhaLinha(QTreeWidgetItem& item, std::span<const ColunaLista> colunas)
{
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        item.setTextAlignment(i, colunas[i].alinhamento | Qt::AlignVCenter);
    }
}

void alternaOrdem(QTreeWidget& list, bool& ordenada, int coluna, const std::function<void()>& refill)
{
    // The first click sorts by its column; the next one refills, even if it falls on another
    // heading.
    if (ordenada) {
        refill();
    } else {
        list.sortItems(coluna, Qt::AscendingOrder);
    }
    ordenada = !ordenada;
}

BusyCursor::BusyCursor()
{
    // Qt stacks override cursors, so nested objects each undo just their own and the earlier
    // pointer returns with the last.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
