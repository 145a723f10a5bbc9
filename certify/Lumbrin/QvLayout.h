#pragma once

#include "certify/Certifica/Layout.h"

namespace Lumbrin {

// The second application's declaration file layout, read in text mode: lengths count the record's LF.
const Certifica::Layout& qvLayout();

} // namespace Lumbrin
