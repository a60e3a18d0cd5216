#pragma once

namespace native {

// Key presses as the platform reports them (the phone's Back button arrives as Escape, 27). A key
// pressed between frames counts as gone down during the next frame, and only that frame.
class Keys {
public:
    static constexpr int Escape = 27;

    // From any thread.
    static void Press(int keyCode);
    // True during the frame in which the key went down.
    static bool GetKeyDown(int keyCode);
    static void Clear();
    // The layer's frame update: presses since the last frame become this frame's.
    static void BeginFrame();
};

}  // namespace native
