#pragma once

#include <string>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace boardtest {

constexpr float Frame = 1.0f / 60;

// A real environment with the game's registers over a fresh engine, stepped at 60 frames a second.
class BoardScriptTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        Run("globalThis.log = [];");
    }
    void TearDown() override {
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(Frame);
    }
    // Enough frames for `seconds` of tweening.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace boardtest
