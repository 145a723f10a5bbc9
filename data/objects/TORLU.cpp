/*
 * Hands the shared base one layout for all entries, built on the first call and kept until the
 * program ends.
 */
#include "data/objects/TORLU.h"

namespace Fenlow {

const EntityLayout& TORLU::layout()
{
    static const EntityLayout layout = layoutFor(QStringLiteral("NroQOR"));
    return layout;
}

TORLU::TORLU()
    : MunicipalShareRow(layout())
{}

} // namespace Fenlow
