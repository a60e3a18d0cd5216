#pragma once

namespace engine {

// The engine's clock, advanced by the player once per frame.
class Time {
public:
    // Seconds the current frame advances the clock by.
    static float FrameTime();
    // Frames begun since start; 1 during the first frame.
    static int FrameCount();
    // Seconds of frame time since start, the current frame included.
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    // Frame times add up in floats: a moment due at a time counts as reached this close to it, so
    // that "0.5 s at 60 frames a second" falls on frame 30.
    static constexpr double Tolerance = 1e-5;

    // -1 leaves the platform's default rate.
    static constexpr int DefaultFrameRate = -1;
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Called by the player.
    static void BeginFrame(float frameTime);
    static void Reset();
};

}  // namespace engine
