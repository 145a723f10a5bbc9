#pragma once

#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

class QMainWindow;

namespace platform {

// A caption as the old tab folder drew it in a tab of fixed width: broken onto two lines at its widest
// run of blanks, the one that leaves the shorter longest line when the runs are alike; blanks at either
// end dropped. A caption of one word stays on one line.
QString captionInTwoLines(const QString& caption);

// The tab strip of the programs' main windows: each caption is drawn and measured in two lines, so that
// every tab fits the smallest screen the programs support. The captions keep their text.
class BarraAbas : public QTabBar {
    Q_OBJECT

public:
    explicit BarraAbas(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;
};

// A page of a main window's tab folder: it scrolls only on a screen too small for it, and it asks for the
// room its page needs (Qt's scroll area asks for a fraction of it at most).
class PaginaRolavel : public QScrollArea {
    Q_OBJECT

public:
    explicit PaginaRolavel(QWidget* pagina, QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// A tab folder with that strip, whose tabs are scrolled pages.
class PastaAbas : public QTabWidget {
    Q_OBJECT

public:
    explicit PastaAbas(QWidget* parent = nullptr);

    // Hosts `pagina` in a new tab, through a scrolled page; gives back that scrolled page.
    PaginaRolavel* addPage(QWidget* pagina, const QString& caption);
};

// The frame the system draws round a main window until it has drawn one: a title bar and thin borders.
inline constexpr QMargins UsualFrame{4, 30, 4, 4};

// Gives a main window the size that shows every page of its tab folder whole, within the room its screen
// leaves once the window's frame is counted, and places it there, frame and all; once the system tells the
// frame it draws, the window is fitted again for it. Run while the folder is still laid out, before the
// window hides it.
void fitToScreen(QMainWindow& window);

} // namespace platform
