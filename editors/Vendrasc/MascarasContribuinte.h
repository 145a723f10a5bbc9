#pragma once

#include "editors/Vendrasc/Variant.h"

#include <QString>

namespace VENDRASC_NAMESPACE {

// The masks of the taxpayer's register boxes, the same on both taxpayer screens and their create dialogs.
inline const QString MascaraIE = QStringLiteral("999.999.999.999");
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraCNAE = QStringLiteral("9999-9/99");
inline const QString MascaraCEP = QStringLiteral("99999-999");

} // namespace VENDRASC_NAMESPACE
