/*
 * Builds a named, zero-sized child widget that takes focus by tabbing but not by a click.
 */
#include "platform/ui/ParadaFoco.h"

#include "platform/ui/Ui.h"

#include <QWidget>

namespace platform {

QWidget* focusStop(QWidget* parent, const QString& name)
{
    auto* parada = place(new QWidget(parent), name, QRect(0, 0, 0, 0));
    parada->setFocusPolicy(Qt::TabFocus);
    return parada;
}

} // namespace platform
