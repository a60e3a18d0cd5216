#pragma once

#include <string>

#include "host/js_runner.h"

namespace Tovik {

// The game's runner: reports the version the version check found, registers every script-visible
// type and declares the game's delegate kinds.
class GameJsRunner : public JsRunner {
public:
    // Set by the loading screen from the version check; empty until then.
    std::string GameVersion;

    // Lets the loading screen, which sits below the runners, write GameVersion.
    GameJsRunner();

    // Makes "GameJsRunner" an authored component with the runner's authored fields.
    static void RegisterAuthoredType();

    std::string GetGameVersion() override;
    void RegisterBindings(script::ScriptEnv& env) override;
    void UsingActionFunc(script::ScriptEnv& env) override;
};

}  // namespace Tovik
