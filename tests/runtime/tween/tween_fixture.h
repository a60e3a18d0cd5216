#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/tween_manager.h"

namespace tweentest {

constexpr float Frame = 1.0f / 60;

// A fresh engine (which forgets every tween and setting), stepped frame by frame at 60 a second.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
    }
    void TearDown() override { engine::Player::Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(Frame);
    }
    // Enough frames for `seconds` of tweening (the first frame's tween update counts).
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    static engine::Ref<engine::Transform> MakeTransform(const char* name = "t") {
        return engine::SceneObject::Create(name)->GetTransform();
    }
};

}  // namespace tweentest
