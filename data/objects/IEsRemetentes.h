#pragma once

#include "data/objects/IERemetente.h"
#include "data/objects/OccurrenceDetails.h"

namespace Fenlow {

// The sender registrations of one occurrence.
class IEsRemetentes : public OccurrenceDetails<IERemetente> {};

} // namespace Fenlow
