#pragma once

// Every math value type of the engine.
#include "runtime/engine/color.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
