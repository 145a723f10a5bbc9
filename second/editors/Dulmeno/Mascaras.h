#pragma once

#include "controls/Calvetro/CaixaComMascara.h"

#include <QString>

namespace Dulmeno {

inline const QString Atencao = QStringLiteral("Atenção!");
inline const QString MascaraIE = QStringLiteral("999.999.999.999");
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraCNAE = QStringLiteral("9999-9/99");
inline const QString MascaraCEP = QStringLiteral("99999-999");

using Dresmond::caixaComMascara;
using Dresmond::semMascara;

} // namespace Dulmeno
