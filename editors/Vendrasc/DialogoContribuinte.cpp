#include "editors/Vendrasc/DialogoContribuinte.h"

#include "editors/Vendrasc/GlobalContrib.h"

#include <QGuiApplication>
#include <QScreen>

namespace Vendrasc {

DialogoContribuinte::DialogoContribuinte(const QString& título, QWidget* parent)
    : DialogoOkCancelar(título, parent)
{
}

void DialogoContribuinte::cmdCancelar_Click()
{
    GlobalContrib::shared().FlagCancelado = true;
    fecha();
}

void DialogoContribuinte::showEvent(QShowEvent* event)
{
    DialogoOkCancelar::showEvent(event);
    if (const QScreen* tela = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        QRect moldura = frameGeometry();
        moldura.moveCenter(tela->availableGeometry().center());
        move(moldura.topLeft());
    }
}

} // namespace Vendrasc
