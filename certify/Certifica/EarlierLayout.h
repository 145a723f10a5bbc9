#pragma once

#include "certify/Certifica/Layout.h"

namespace Certifica {

// The main application's earlier declaration file layout, read as bytes: lengths count the CR LF.
const Layout& earlierLayout();

} // namespace Certifica
