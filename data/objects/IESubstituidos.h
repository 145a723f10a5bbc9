#pragma once

#include "data/objects/IESubstituido.h"
#include "data/objects/OccurrenceDetails.h"

namespace Fenlow {

// The substituted taxpayers of one occurrence.
class IESubstituidos : public OccurrenceDetails<IESubstituido> {};

} // namespace Fenlow
