/*
 * Splits tab captions onto two lines, hosts added pages in scroll areas and fits a main window to
 * its screen. The strip keeps the original captions and calls captionInTwoLines both to measure a
 * tab and to draw it, so the two agree. Fitting runs at once with the known or usual frame
 * margins, then at most once more when a Show or Move event finds different real ones.
 */
#include "platform/ui/PastaAbas.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QStyleOptionTab>
#include <QWindow>
#include <algorithm>

namespace platform {

QString captionInTwoLines(const QString& caption)
{
    const QString texto = caption.trimmed();
    qsizetype inicio = -1;
    qsizetype fim = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u' ' || (i > 0 && texto[i - 1] == u' ')) {
            continue;
        }
        qsizetype j = i;
        // The trimmed text ends in a non-blank, which stops this loop before the end.
        while (texto[j] == u' ') {
            ++j;
        }
        const auto maisLonga = [&texto](qsizetype a, qsizetype b) { return std::max(a, texto.size() - b); };
        // Between equal runs the shorter longest line wins: in "Um dois tres" the first blank
        // leaves 9 characters at most, the second 7, so the break falls before "tres". A full tie
        // keeps the earlier run.
        if (inicio < 0 || j - i > fim - inicio ||
            (j - i == fim - inicio && maisLonga(i, j) < maisLonga(inicio, fim))) {
            inicio = i;
            fim = j;
        }
    }
    return inicio < 0 ? texto : texto.left(inicio) + u'\n' + texto.mid(fim);
}

BarraAbas::BarraAbas(QWidget* parent)
    : QTabBar(parent)
{
    // An elided caption would reach initStyleOption already cut, before it is split.
    setElideMode(Qt::ElideNone);
}

QSize BarraAbas::tabSizeHint(int index) const
{
    // Qt measures the caption as it is; the difference to its two lines is what the tab changes by.
    const QString legenda = tabText(index);
    const QSize umaLinha = fontMetrics().size(Qt::TextShowMnemonic, legenda);
    const QSize duasLinhas = fontMetrics().size(Qt::TextShowMnemonic, captionInTwoLines(legenda));
    return QTabBar::tabSizeHint(index) + (duasLinhas - umaLinha);
}

void BarraAbas::initStyleOption(QStyleOptionTab* option, int tabIndex) const
{
    QTabBar::initStyleOption(option, tabIndex);
    option->text = captionInTwoLines(option->text);
}

PaginaRolavel::PaginaRolavel(QWidget* pagina, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(pagina);
}

QSize PaginaRolavel::sizeHint() const
{
    const int moldura = 2 * frameWidth();
    return widget()->sizeHint() + QSize(moldura, moldura);
}

PastaAbas::PastaAbas(QWidget* parent)
    : QTabWidget(parent)
{
    // Qt requires the tab bar to be replaced before any tab is added; the folder takes ownership
    // of it.
    setTabBar(new BarraAbas);
}

PaginaRolavel* PastaAbas::addPage(QWidget* pagina, const QString& caption)
{
    auto* rolavel = new PaginaRolavel(pagina);
    addTab(rolavel, caption);
    return rolavel;
}

namespace {

// The size and place for `frame`: the preferred size within the screen less the frame, centred.
void fit(QMainWindow& window, const QSize& preferred, const QMargins& frame)
{
    const QRect sala = window.screen()->availableGeometry();
    const QSize tamanho = preferred.boundedTo(sala.size().shrunkBy(frame));
    window.resize(tamanho);
    const QSize fora = tamanho.grownBy(frame);
    // move() places the outer corner of the frame, so centring uses the grown size: 800 by 600
    // with margins 4, 30, 4, 4 counts as 808 by 634.
    window.move(sala.left() + (sala.width() - fora.width()) / 2, sala.top() + (sala.height() - fora.height()) / 2);
}

// Fits the window again once the system tells its frame, if that differs from the one it was fitted for.
class NovaMoldura : public QObject {
public:
    NovaMoldura(QMainWindow& window, const QSize& preferred, const QMargins& frame)
        : QObject(&window)
        , janela_(window)
        , preferido_(preferred)
        , moldura_(frame)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && janela_.windowHandle()) {
            const QMargins real = janela_.windowHandle()->frameMargins();
            // Null margins mean that the system has not told the frame yet; the filter then stays
            // and waits for a later event.
            if (!real.isNull() && real != moldura_) {
                // The filter goes first, since the move inside fit would send a Move event back
                // here. Deletion is deferred because this object's own method is still running.
                janela_.removeEventFilter(this);
                fit(janela_, preferido_, real);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMainWindow& janela_;
    QSize preferido_; // the folder may be hidden by then
    QMargins moldura_;
};

} // namespace

void fitToScreen(QMainWindow& window)
{
    const QMargins conhecida = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QMargins moldura = conhecida.isNull() ? UsualFrame : conhecida;
    const QSize preferido = window.sizeHint();
    fit(window, preferido, moldura);
    new NovaMoldura(window, preferido, moldura);
}

} // namespace platform
