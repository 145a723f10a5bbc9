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

// Where the two applications' dialogs differ: the flag the taxpayer commands read after a dialog, and
// whether it opens centred on the screen (the second application's open where the window system puts them).
#if VENDRASC_QV
constexpr bool AbreCentrado = false;

bool& cancelado()
{
    return Global::shared().Cancelado;
}
#else
constexpr bool AbreCentrado = true;

bool& cancelado()
{
    return GlobalContrib::shared().FlagCancelado;
}
#endif

} // namespace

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
