#pragma once

#include "data/objects/OccurrenceDetails.h"
#include "data/objects/OcorrenciasCredito.h"

namespace Fenlow {

// The credit authorization codes of one occurrence.
class OcorrenciasCreditos : public OccurrenceDetails<OcorrenciasCredito> {};

} // namespace Fenlow
