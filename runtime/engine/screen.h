#pragma once

namespace engine {

// The device screen: its size in pixels and how soon it may dim and sleep.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    // Leaves the sleep time-out to the device's own setting.
    static constexpr int SystemSleep = -2;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // Seconds without input before the screen sleeps, or one of the two values above.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    static void Reset();
};

}  // namespace engine
