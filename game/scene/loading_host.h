#pragma once

#include <functional>
#include <string>

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"

namespace Game {

// What the loading screen needs of the start-up component, which sits above it: the start-up
// component sets both when it is created.
struct LoadingHost {
    // The start-up component, whose object receives the account bridge and the input component.
    static inline engine::Ref<engine::Component> StartUp;
    // Writes the game version the version check announced into the game's script runner.
    static inline std::function<void(const std::string& gameVersion)> SetGameVersion;
};

}  // namespace Game
