#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QTreeView;

namespace platform {

// Colours as the old forms stored them: an integer 0x00BBGGRR.
QColor colorFromBgr(int bgr);
int bgrFromColor(const QColor& color);

// The old forms measured in twips: 15 to a pixel.
constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * 15;
}
// A control's place as the old forms gave it, in twips: left, top, width, height.
QRect twipsRect(int left, int top, int width, int height);

// Names the widget and puts it at `geometry`; gives it back, so that a form places each control as it
// creates it.
template <typename W> W* place(W* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// The programs' font: the geometry of their windows was drawn for a face of these metrics (Liberation Sans,
// installed by the set-up). Applied to the whole application at start, and in the tests' main.
QFont programFont();
void applyProgramFont();

// Qt's own widgets (file dialogs, context menus, their dates and numbers) speak Brazilian Portuguese
// whatever the machine's locale: Qt's translations where installed, and the process's default locale. The
// machine's settings stay as they are. Called at start, once the application exists.
void speakPortuguese();

// The width a window needs for its title bar to show `title` whole: the text in a bold face of the
// program's font, beside room for the bar's icon and buttons.
int titleBarWidth(const QString& title);

// Sets a list column to the width the old form drew it (`twips`), or wider where its heading or one of
// the cells it holds now would not fit; returns the width in pixels.
int fitColumn(QTreeView& list, int column, int twips);

// The hourglass for as long as the object lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
