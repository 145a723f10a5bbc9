/*
 * Gives this namespace the caption of its warning boxes and unqualified access to the mask
 * helpers.
 */
#pragma once

#include "controls/Calvetro/CaixaComMascara.h"
#include "editors/Vendrasc/MascarasContribuinte.h"

#include <QString>

namespace Dulmeno {

inline const QString Atencao = QStringLiteral("Atenção!");

using Dresmond::caixaComMascara;
using Dresmond::semMascara;

} // namespace Dulmeno
