#pragma once

#include <functional>
#include <vector>

#include "runtime/engine/vector.h"

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as this frame sees it; positions in pixels from the lower left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    // Not a raw-copy record: scripts get a boxed copy.
    ~Touch() {}
};

// Key codes the game reads.
enum class KeyCode : int { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

// The player's input, frame by frame. What is injected between frames (touches and keys at screen
// points, from the desktop runner or a test) takes effect when the next frame starts: a touch that
// began shows as Began for that one frame, a key pressed reads as down for that one frame. The first
// finger also drives mouse button 0 and the mouse position, as on the phone.
class Input {
public:
    static int TouchCount();
    // Throws for an index outside the touches.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();

    // Injection. A finger already down that begins again is moved instead; ending a finger that is
    // not down is ignored. Several moves between two frames count as one.
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);

    // The player's step at the start of each frame: applies what was injected, then sends the
    // pointer events to the scene objects under the fingers.
    static void BeginFrame();
    // Asked, when a finger goes down, whether something drawn over the scene (the UI) takes the touch
    // at that screen point; such a touch reaches no collider. Null: nothing does.
    static void SetTouchBlocker(std::function<bool(Vector2 screen)> blocker);
    static void Reset();
};

}  // namespace engine
