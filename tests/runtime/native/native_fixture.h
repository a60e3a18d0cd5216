#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/native/native_layer.h"

namespace nativetest {

// A fresh engine and native layer for each test; frames of 1/60 s.
class NativeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        engine::Player::Reset();
        native::NativeLayer::Reset();
    }
    void TearDown() override {
        engine::Player::Reset();
        native::NativeLayer::Reset();
    }
    static void Frame() { engine::Player::Step(1.0f / 60); }
};

}  // namespace nativetest
