// Linked into a program beside its own main: at the first paint of its main window on the screen it prints
// the monotonic clock in nanoseconds and ends the process at once, so that whoever started it learns how long
// the program took to show its window, and nothing after that (its work, its shutdown) is counted.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool janelaPrincipal(const QObject* objeto)
{
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(janela) != nullptr && janela->windowHandle() == objeto) {
            return true;
        }
    }
    return false;
}

class Sonda final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Expose || entregando_ || !janelaPrincipal(objeto) ||
            !static_cast<QWindow*>(objeto)->isExposed()) {
            return false;
        }
        // The window paints its widgets while it handles the exposure: the time is taken after that.
        entregando_ = true;
        objeto->event(evento);
        const auto agora = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(agora).count()));
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    bool entregando_ = false;
};

void instalarSonda()
{
    QCoreApplication::instance()->installEventFilter(new Sonda(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalarSonda)
