#pragma once

#include <any>
#include <functional>
#include <vector>

namespace ui {

// Callbacks run after an interval, a number of times or for ever, from the stage's frame update
// (never inside the call that added them). A callback may remove itself or others and add new
// timers; those start from the next update. An error raised by a callback is logged and the
// others still run. Main thread only.
class Timers {
public:
    using Callback = std::function<void(const std::any& param)>;
    // Picks a timer by the key it was added with.
    using KeyMatch = std::function<bool(const std::any& key)>;

    Timers() = delete;

    // Runs `callback(param)` every `interval` seconds (0 or less: every frame), `repeat` times in
    // all (0 or less: for ever). At most one run per frame: a long frame does not run it twice.
    // `key` is what Find matches (a script function, an owner). Returns the timer's id (never 0).
    static int Add(float interval, int repeat, Callback callback, std::any param = {}, std::any key = {});
    // Every frame, for ever.
    static int AddUpdate(Callback callback, std::any param = {}, std::any key = {});
    // Once, at the next frame update.
    static int CallLater(Callback callback, std::any param = {}, std::any key = {});

    static bool Exists(int id);
    // Nothing happens for an id that is not running.
    static void Remove(int id);
    // The id of the first running timer whose key matches, or 0.
    static int Find(const KeyMatch& match);
    static int Count();

    // Advances every timer by the frame time; the stage calls it once per frame.
    static void Update(float frameTime);
    // Drops every timer; for tests.
    static void Reset();

private:
    struct Timer {
        int id = 0;
        float interval = 0;
        int remaining = 0;  // 0: for ever
        float elapsed = 0;
        Callback callback;
        std::any param;
        std::any key;
        bool removed = false;
    };
    static std::vector<Timer>& timers();
};

}  // namespace ui
