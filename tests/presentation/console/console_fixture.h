#pragma once

#include <gtest/gtest.h>

#include <string>

#include "presentation/console/console_service.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

namespace consoletest {

// A fresh engine and no console service before and after each test; this thread is the main one.
struct ConsoleTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        Reset();
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        Tovik::ConsoleService::ResetInstance();
        engine::Log::DefaultLogger().SetLogEnabled(true);
        engine::Log::DefaultLogger().SetHandler(nullptr);
        engine::Player::Reset();
    }

    static void Write(engine::LogType type, const std::string& message, const std::string& stack = {}) {
        engine::Log::Write(type, message, stack, nullptr);
    }
    static void Step() { engine::Player::Step(1.0f / 60); }
};

}  // namespace consoletest
