#pragma once

#include <functional>
#include <string>

namespace Tovik {
class JsRunner;
}

namespace Game {

// What the loading screen needs of the game's script runner, which sits above it: the runner's
// library sets it.
struct LoadingHost {
    // Writes the game version the version check announced into the game's runner.
    static inline std::function<void(Tovik::JsRunner& runner, const std::string& gameVersion)> SetGameVersion;
};

}  // namespace Game
