#include "editors/Vendrasc/DialogoContribuinte.h"

#if VENDRASC_QV
#include "second/editors/Dulmeno/Global.h"
#else
#include "editors/Vendrasc/GlobalContrib.h"
#endif

#include <QGuiApplication>
#include <QScreen>

namespace VENDRASC_NAMESPACE {

namespace {

// Where the two applications' dialogs differ: whether one opens centred on the screen (the second
// application's open where the window system puts them).
constexpr bool AbreCentrado = !VENDRASC_QV;

} // namespace

bool& DialogoContribuinte::cancelado()
{
    // The same flag lives in each application's own globals.
#if VENDRASC_QV
    return Global::shared().Cancelado;
#else
    return GlobalContrib::shared().FlagCancelado;
#endif
}

DialogoContribuinte::DialogoContribuinte(const QString& título, QWidget* parent)
    : DialogoOkCancelar(título, parent)
{}

void DialogoContribuinte::cmdCancelar_Click()
{
    cancelado() = true;
    fecha();
}

void DialogoContribuinte::showEvent(QShowEvent* event)
{
    DialogoOkCancelar::showEvent(event);
    if (!AbreCentrado) {
        return;
    }
    if (const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        QRect moldura = frameGeometry();
        moldura.moveCenter(tela->availableGeometry().center());
        move(moldura.topLeft());
    }
}

} // namespace VENDRASC_NAMESPACE
