#include "second/declaration/Kolvessa/tests/GerarTest.h"
