#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// What the ICMS and ICMS-ST pages, which host the blocks and the panels, share.
namespace editors::apuracao {

// Whether the focus came into the control from elsewhere in its window, as when the user opens its tab.
// Coming back to the window, from a modal window the control opened or from another program, is no entry.
bool entrouNoControle(const QWidget& controle, const QWidget* antes, const QWidget* agora);

} // namespace editors::apuracao
