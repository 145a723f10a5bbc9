#pragma once

// The QV program's validation class, Nurvalo::Classe: every state registration must carry 1 in its tenth
// and eleventh digits.
#define QOR_VALIDATION_NAMESPACE Nurvalo
#include "utility/validation/Classe.h"
#undef QOR_VALIDATION_NAMESPACE
