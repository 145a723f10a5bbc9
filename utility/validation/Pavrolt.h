#pragma once

// The main program's validation class, Pavrolt::Classe.
#define QOR_VALIDATION_NAMESPACE Pavrolt
#include "utility/validation/Classe.h"
#undef QOR_VALIDATION_NAMESPACE
