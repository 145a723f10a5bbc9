/*
 * Passes the municipal-share base a layout made for `Declaração`, built once.
 */
#include "second/data/objects/TORLU.h"

namespace Marsolt {

const Fenlow::EntityLayout& TORLU::layout()
{
    static const Fenlow::EntityLayout layout = layoutFor(QStringLiteral("Declaração"));
    return layout;
}

TORLU::TORLU()
    : MunicipalShareRow(layout())
{}

} // namespace Marsolt
