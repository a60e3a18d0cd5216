#pragma once

#include <string_view>

#include "runtime/tween/ease.h"

namespace ui {

// Eases by the names package descriptions give them ("linear", "quadOut", "backInOut", ...), in the
// order of their numbers from 1; unknown names are out-quad.
tween::Ease EaseByName(std::string_view name);

}  // namespace ui
