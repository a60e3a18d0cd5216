/*
 * Holds the screen's size and sleep time-out in one shared state, which the accessors read and
 * write as given.
 */
#include "runtime/engine/screen.h"

namespace engine {

namespace {

struct ScreenState {
    // A portrait phone screen.
    int width = 1080;
    int height = 1920;
    int sleepTimeout = Screen::SystemSleep;
};

ScreenState& screen() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::Width() { return screen().width; }
int Screen::Height() { return screen().height; }
void Screen::SetSize(int width, int height) {
    screen().width = width;
    screen().height = height;
}
int Screen::SleepTimeout() { return screen().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { screen().sleepTimeout = seconds; }
// Assigning a fresh state restores its initializers: 1080 by 1920 pixels and the device's own
// sleep setting.
void Screen::Reset() { screen() = ScreenState{}; }

}  // namespace engine
