#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

namespace uitest {

constexpr float Frame = 1.0f / 60;

// A fresh engine (no tweens left from another test), stepped frame by frame at 60 a second.
class UiTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
    }
    void TearDown() override { engine::Player::Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(Frame);
    }
};

}  // namespace uitest
