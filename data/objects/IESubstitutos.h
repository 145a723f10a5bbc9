#pragma once

#include "data/objects/IESubstituto.h"
#include "data/objects/OccurrenceDetails.h"

namespace Fenlow {

// The substitute taxpayers of one occurrence.
class IESubstitutos : public OccurrenceDetails<IESubstituto> {};

} // namespace Fenlow
