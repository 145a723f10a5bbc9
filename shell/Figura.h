#pragma once

#include <QPixmap>

namespace QOR {

// The program's picture (the opening screen's and the About box's Image1), installed with its data as
// QOR.png; an installation without it shows no picture.
QPixmap figuraDoPrograma();

} // namespace QOR
