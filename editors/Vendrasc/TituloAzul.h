#pragma once

class QWidget;

namespace Vendrasc {

// The dark blue of the frame captions and prompts of the taxpayer screens, bold where asked. For a frame it
// colours the caption only, not the fields inside.
void tituloAzul(QWidget* widget, bool negrito);

} // namespace Vendrasc
