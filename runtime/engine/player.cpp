/*
 * Runs the engine frame by frame and holds the loop's shared state: the current phase, the hook
 * lists, and the focus and pause flags. Step sets the phase ahead of its stages, so code called
 * from a stage can ask where in the frame it is running. Run repeats Step until its frame count or
 * a quit request ends it. Shutdown and Reset both destroy the objects first and then clear the
 * schedulers; Reset goes on to return the loop and other engine services to their starting state.
 */
#include "runtime/engine/player.h"

#include <cmath>
#include <cstdio>

#include "runtime/engine/application.h"
#include "runtime/engine/audio_listener.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/delayed_calls.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/hook_list.h"
#include "runtime/engine/input.h"
#include "runtime/engine/layers.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/object.h"
#include "runtime/engine/random.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/settings.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/system_info.h"
#include "runtime/engine/task_scheduler.h"
#include "runtime/engine/time.h"

namespace engine {

namespace {

struct Loop {
    Player::Phase phase = Player::Phase::Idle;
    HookList<> frameUpdates;
    HookList<> preRender;
    HookList<> render;
    bool focused = true;
    bool paused = false;
    unsigned resets = 0;
};

// A local static, so the state is built on first use and hooks can be added before the first Step.
Loop& loop() {
    static Loop l;
    return l;
}

void enter(Player::Phase phase) { loop().phase = phase; }

}  // namespace

void Player::Step(float frameTime) {
    auto& l = loop();
    // Hooks and component callbacks run in a phase other than Idle, so a nested Step is refused
    // here, before the clock or input has changed.
    if (l.phase != Phase::Idle) throw Exception("a frame cannot be stepped from inside a frame");
    if (!std::isfinite(frameTime) || frameTime < 0)
        throw Exception("frame time must be a finite number of seconds, not negative");
    Time::BeginFrame(frameTime);
    enter(Phase::FrameUpdates);
    Input::BeginFrame();
    l.frameUpdates.Call();
    enter(Phase::Updates);
    Lifecycle::RunStarts();
    Lifecycle::RunFrame();
    enter(Phase::Tasks);
    TaskScheduler::ResumeFrameWaits();
    DelayedCalls::RunDue();
    enter(Phase::LateUpdates);
    Lifecycle::RunLateFrame();
    enter(Phase::PreRender);
    l.preRender.Call();
    enter(Phase::Render);
    Camera::RenderFrame();
    l.render.Call();
    enter(Phase::EndOfFrame);
    TaskScheduler::ResumeEndOfFrame();
    enter(Phase::Destroys);
    Object::DestroyPending();
    Lifecycle::Compact();
    enter(Phase::Idle);
}

int Player::Run(int frames, float frameTime) {
    // The quit request is checked between frames: the frame that asks for it still finishes, and a
    // request made beforehand means no frame runs.
    for (int i = 0; (frames < 0 || i < frames) && !Application::QuitRequested(); ++i) Step(frameTime);
    return Application::ExitCode();
}

void Player::Shutdown() {
    // Comes before the clears, so tasks and delayed calls that teardown callbacks add are dropped
    // too.
    Object::DestroyAll();
    TaskScheduler::Clear();
    DelayedCalls::Clear();
    Lifecycle::Clear();
    // Writes pending changes only; an untouched run leaves the folder alone.
    Settings::Unload();
}

Player::Phase Player::CurrentPhase() { return loop().phase; }

int Player::AddFrameUpdate(std::function<void()> update) { return loop().frameUpdates.Add(std::move(update)); }
void Player::RemoveFrameUpdate(int token) { loop().frameUpdates.Remove(token); }
int Player::AddPreRender(std::function<void()> hook) { return loop().preRender.Add(std::move(hook)); }
void Player::RemovePreRender(int token) { loop().preRender.Remove(token); }
int Player::AddRender(std::function<void()> hook) { return loop().render.Add(std::move(hook)); }
void Player::RemoveRender(int token) { loop().render.Remove(token); }

void Player::SetFocus(bool focused) {
    if (loop().focused == focused) return;
    // Stored before the send, so a component that reads Focused() in its callback gets the new
    // value; repeating the current value sends nothing.
    loop().focused = focused;
    Lifecycle::SendFocus(focused);
}

bool Player::Focused() { return loop().focused; }

void Player::SetPause(bool paused) {
    if (loop().paused == paused) return;
    loop().paused = paused;
    Lifecycle::SendPause(paused);
}

bool Player::Paused() { return loop().paused; }

std::string Player::FrameSummary() {
    char text[256];
    // snprintf cuts the text at 255 characters plus the terminator, so a long scene name is
    // shortened and cannot overrun the buffer.
    std::snprintf(text, sizeof text, "frames %d, frame time %.6f s, time since start %.6f s, scene %s", Time::FrameCount(),
                  Time::FrameTime(), Time::TimeSinceStartPrecise(), SceneManager::CurrentScene()->Name().c_str());
    return text;
}

unsigned Player::ResetCount() { return loop().resets; }

void Player::Reset() {
    // This count is not itself reset, so a system can compare it with a remembered value to learn
    // that its hook is gone.
    ++loop().resets;
    Object::DestroyAll();
    TaskScheduler::Clear();
    DelayedCalls::Clear();
    Lifecycle::Clear();
    SceneManager::Reset();
    auto& l = loop();
    l.frameUpdates.Clear();
    l.preRender.Clear();
    l.render.Clear();
    // Written directly and not through SetFocus and SetPause, so no focus or pause notifications
    // are sent.
    l.focused = true;
    l.paused = false;
    l.phase = Phase::Idle;
    Time::Reset();
    Screen::Reset();
    Application::Reset();
    Random::Reset();
    Layers::Reset();
    SortingLayer::Reset();
    SystemInfo::Reset();
    Input::Reset();
    AudioListener::Reset();
}

}  // namespace engine
