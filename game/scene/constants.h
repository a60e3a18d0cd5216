#pragma once

#include <cstdint>

namespace Game {

// The game's design size in UI units, the same as the loading flow's default.
struct Constants {
    static constexpr std::int32_t DesignWidth = 750;
    static constexpr std::int32_t DesignHeight = 1500;
};

}  // namespace Game
