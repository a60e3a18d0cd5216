/*
 * Keeps one clock for the process in a function-local static, built on first use. BeginFrame moves
 * it on by one frame, and the getters read the state it left.
 */
#include "runtime/engine/time.h"

namespace engine {

namespace {

struct Clock {
    float frameTime = 0;
    int frameCount = 0;
    // Summed in double so that whole seconds of 1/60 s frames come out whole.
    double sinceStart = 0;
    int targetFrameRate = Time::DefaultFrameRate;
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::FrameTime() { return clock().frameTime; }
int Time::FrameCount() { return clock().frameCount; }
// Narrowed only on reading, so the rounding never feeds back into the sum.
float Time::TimeSinceStart() { return static_cast<float>(clock().sinceStart); }
double Time::TimeSinceStartPrecise() { return clock().sinceStart; }
int Time::TargetFrameRate() { return clock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { clock().targetFrameRate = framesPerSecond; }

void Time::BeginFrame(float frameTime) {
    auto& c = clock();
    c.frameTime = frameTime;
    c.frameCount += 1;
    c.sinceStart += frameTime;
}

// The target frame rate also returns to its default.
void Time::Reset() { clock() = Clock{}; }

}  // namespace engine
