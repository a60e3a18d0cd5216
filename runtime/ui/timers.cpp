#include "runtime/ui/timers.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/ui/stage.h"

namespace ui {

namespace {
int nextId = 1;
int updating = 0;
}  // namespace

std::vector<Timers::Timer>& Timers::timers() {
    static std::vector<Timer> list;
    return list;
}

int Timers::Add(float interval, int repeat, Callback callback, std::any param, std::any key) {
    if (!callback) return 0;
    Stage::Instance();  // the stage's frame update runs the timers
    Timer t;
    t.id = nextId++;
    if (nextId <= 0) nextId = 1;
    t.interval = std::isfinite(interval) && interval > 0 ? interval : 0;
    t.remaining = repeat > 0 ? repeat : 0;
    t.callback = std::move(callback);
    t.param = std::move(param);
    t.key = std::move(key);
    timers().push_back(std::move(t));
    return timers().back().id;
}

int Timers::AddUpdate(Callback callback, std::any param, std::any key) {
    return Add(0, 0, std::move(callback), std::move(param), std::move(key));
}

int Timers::CallLater(Callback callback, std::any param, std::any key) {
    return Add(0, 1, std::move(callback), std::move(param), std::move(key));
}

bool Timers::Exists(int id) {
    if (id == 0) return false;
    return std::any_of(timers().begin(), timers().end(), [id](const Timer& t) { return t.id == id && !t.removed; });
}

void Timers::Remove(int id) {
    for (auto& t : timers())
        if (t.id == id && !t.removed) {
            t.removed = true;
            t.callback = nullptr;  // what it holds goes now, not at the next update
            t.param.reset();
            t.key.reset();
        }
    if (updating == 0) std::erase_if(timers(), [](const Timer& t) { return t.removed; });
}

int Timers::Find(const KeyMatch& match) {
    if (!match) return 0;
    for (auto& t : timers())
        if (!t.removed && t.key.has_value() && match(t.key)) return t.id;
    return 0;
}

int Timers::Count() {
    return static_cast<int>(std::count_if(timers().begin(), timers().end(), [](const Timer& t) { return !t.removed; }));
}

void Timers::Update(float frameTime) {
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    ++updating;
    // Timers added by callbacks sit past `count` and wait for the next update. Entries are looked
    // up by index each time: a callback may grow the list.
    const std::size_t count = timers().size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers()[i];
        if (t.removed) continue;
        t.elapsed += frameTime;
        if (t.elapsed < t.interval) continue;
        // Behind by more than one interval: run once and keep no backlog.
        t.elapsed -= t.interval;
        if (t.elapsed >= t.interval) t.elapsed = 0;
        const int id = t.id;
        bool last = false;
        if (t.remaining > 0 && --t.remaining == 0) last = true;
        Callback run = t.callback;  // the callback may remove its own timer
        std::any param = t.param;
        if (last) Remove(id);
        try {
            run(param);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Error("unknown error raised by a UI timer");
        }
    }
    if (--updating == 0) std::erase_if(timers(), [](const Timer& t) { return t.removed; });
}

void Timers::Reset() {
    if (updating > 0) {
        for (auto& t : timers()) Remove(t.id);
        return;
    }
    timers().clear();
}

}  // namespace ui
