#pragma once

#include <functional>
#include <string>

namespace engine {

// The frame loop. One Step is one frame, in this order:
//   1. the clock advances by the frame time, and the input injected since the last frame takes effect
//      (touches and keys, then the pointer events to the scene objects under the fingers);
//   2. frame updates (systems such as web-request polls and the tween update), in registration order;
//   3. start of every component that is enabled and not started yet, then frame updates;
//   4. tasks waiting for the next frame, for seconds or for an operation, then the delayed calls
//      and destructions that fall due;
//   5. late frame updates;
//   6. pre-render hooks, then the enabled cameras (each after its camera pre-render event), then
//      render hooks;
//   7. tasks waiting for the end of the frame;
//   8. deferred destroys.
class Player {
public:
    enum class Phase { Idle, FrameUpdates, Updates, Tasks, LateUpdates, PreRender, Render, EndOfFrame, Destroys };

    // Runs one frame; the frame time is in seconds, finite and not negative.
    static void Step(float frameTime);
    // Steps until `frames` frames have run (forever when negative) or quit was asked for; returns
    // the exit code.
    static int Run(int frames, float frameTime);
    // Ends the run: destroys every object, then saves the stored settings.
    static void Shutdown();

    static Phase CurrentPhase();

    // Hooks return a token for removal; removal from inside a hook is fine.
    static int AddFrameUpdate(std::function<void()> update);
    static void RemoveFrameUpdate(int token);
    static int AddPreRender(std::function<void()> hook);
    static void RemovePreRender(int token);
    static int AddRender(std::function<void()> hook);
    static void RemoveRender(int token);

    // Focus and pause changes reach every live component.
    static void SetFocus(bool focused);
    static bool Focused();
    static void SetPause(bool paused);
    static bool Paused();

    // "frames 60, frame time 0.016667 s, time since start 1.000000 s, scene Start"
    static std::string FrameSummary();

    // Forgets everything: objects, scenes, hooks, clock, settings in memory; for tests.
    static void Reset();
    // Resets so far: systems that hook themselves in lazily see that theirs is gone.
    static unsigned ResetCount();
};

}  // namespace engine
