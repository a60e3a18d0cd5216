/*
 * Names the modes of the pointing hand; None means that no mode is running.
 */
#pragma once

#include <cstdint>

namespace Game {

enum class HandState : std::int32_t { None = 0, Click = 1, Touch = 2, Move = 3 };

}  // namespace Game
