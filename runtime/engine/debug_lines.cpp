#include "runtime/engine/debug_lines.h"

#include <algorithm>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"

namespace engine {

namespace {

struct Kept {
    DebugLine line;
    int frame;         // the first frame whose render shows the line
    double expiresAt;  // the clock when it was drawn + its duration
};

struct State {
    std::vector<Kept> lines;
    int lastFrame = 0;
    double lastNow = 0;
};

State& state() {
    static State s;
    return s;
}

std::vector<Kept>& kept() { return state().lines; }

// Lines drawn before the render of the running frame are shown by it; others by the next one.
int showingFrame() {
    switch (Player::CurrentPhase()) {
        case Player::Phase::FrameUpdates:
        case Player::Phase::Updates:
        case Player::Phase::Tasks:
        case Player::Phase::LateUpdates:
        case Player::Phase::PreRender:
        case Player::Phase::Render:
            return Time::FrameCount();
        default:
            return Time::FrameCount() + 1;
    }
}

void prune() {
    auto& s = state();
    const int frame = Time::FrameCount();
    const double now = Time::TimeSinceStartPrecise();
    // A clock that went back is an engine reset: what was drawn before belongs to no frame to come.
    if (frame < s.lastFrame || now < s.lastNow) s.lines.clear();
    s.lastFrame = frame;
    s.lastNow = now;
    std::erase_if(s.lines, [&](const Kept& k) { return k.frame < frame && !(now < k.expiresAt); });
}

}  // namespace

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    prune();
    const double now = Time::TimeSinceStartPrecise();
    // A negative or not-a-number duration keeps the line for its frame only.
    const double life = duration > 0 ? static_cast<double>(duration) : 0.0;
    kept().push_back({{start, end, color, duration}, showingFrame(), now + life});
}

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color) { DrawLine(start, end, color, 0); }

std::vector<DebugLine> DebugLines::Lines() {
    prune();
    std::vector<DebugLine> lines;
    lines.reserve(kept().size());
    for (const auto& k : kept()) lines.push_back(k.line);
    return lines;
}

std::size_t DebugLines::Count() {
    prune();
    return kept().size();
}

void DebugLines::Clear() { kept().clear(); }

}  // namespace engine
