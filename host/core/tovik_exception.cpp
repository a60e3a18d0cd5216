#include "host/core/tovik_exception.h"
