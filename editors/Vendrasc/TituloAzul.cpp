/*
 * Colours a widget's text through a style sheet that selects it by object name, so the name must
 * be set first; any sheet the widget had before is replaced.
 */
#include "editors/Vendrasc/TituloAzul.h"

#include <QGroupBox>

namespace Vendrasc {

void tituloAzul(QWidget* widget, bool negrito)
{
    const QString peso = negrito ? QStringLiteral("bold") : QStringLiteral("normal");
    const QString seletor = qobject_cast<QGroupBox*>(widget) != nullptr
                                ? QStringLiteral("QGroupBox#%1::title")
                                : QStringLiteral("#%1");
    widget->setStyleSheet(seletor.arg(widget->objectName()) +
                          QStringLiteral(" { color: #000080; font-weight: %1; }").arg(peso));
}

} // namespace Vendrasc
