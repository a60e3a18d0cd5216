/*
 * Gives engine tests a fresh player around each test and a component that journals its lifecycle.
 * Tests attach recorders, step the player and compare the journal, joined into one line, with the
 * expected order of callbacks.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"

namespace enginetest {

// Every test starts from a fresh engine and leaves none behind.
class EngineTest : public ::testing::Test {
protected:
    // A fixture that overrides this calls it first, so that its own objects are made after the
    // reset.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
    }
    void TearDown() override { engine::Player::Reset(); }
};

// Writes "<tag>:<callback>" for each lifecycle callback into a shared journal.
class Recorder : public engine::Behaviour {
public:
    // The creation action is a constructor argument so that it is in place when OnCreate runs;
    // `onFrame` can be set on the finished component. The journal is kept by pointer and has to
    // outlive the recorder.
    Recorder(std::vector<std::string>& j, std::string t, std::function<void(Recorder&)> created = {})
        : journal(&j), tag(std::move(t)), onCreate(std::move(created)) {}

    std::vector<std::string>* journal;
    std::string tag;
    // Actions run inside a callback, to change things mid-frame.
    std::function<void(Recorder&)> onCreate;
    std::function<void(Recorder&)> onFrame;

protected:
    void note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void OnCreate() override {
        // Noted before the action runs, so entries the action causes come after this one.
        note("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnabled() override { note("enable"); }
    void OnStart() override { note("start"); }
    void OnFrame() override {
        note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override { note("late"); }
    void OnDisabled() override { note("disable"); }
    void OnDestruction() override { note("destroy"); }
    void OnFocusChange(bool focused) override { note(focused ? "focus" : "blur"); }
    void OnPauseChange(bool paused) override { note(paused ? "pause" : "resume"); }
};

// Puts one space between items and gives an empty string for an empty list.
inline std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace enginetest
