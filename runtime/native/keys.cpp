/*
 * Collects key codes from any thread in one set, which each BeginFrame turns into the current
 * frame's set; one mutex guards both.
 */
#include "runtime/native/keys.h"

#include <mutex>
#include <set>

#include "runtime/native/native_layer.h"

namespace native {

namespace {
struct KeyState {
    std::mutex mutex;
    std::set<int> pressed;  // since the last frame
    std::set<int> down;     // this frame
};
KeyState& keys() {
    static KeyState k;
    return k;
}
}  // namespace

void Keys::Press(int keyCode) {
    {
        std::lock_guard lock(keys().mutex);
        keys().pressed.insert(keyCode);
    }
    NativeLayer::EnsureFrameUpdate();
}

bool Keys::GetKeyDown(int keyCode) {
    std::lock_guard lock(keys().mutex);
    return keys().down.count(keyCode) != 0;
}

void Keys::BeginFrame() {
    std::lock_guard lock(keys().mutex);
    // With 27 pressed, this frame's set becomes {27}; the next BeginFrame without a press leaves
    // it empty.
    keys().down.swap(keys().pressed);
    keys().pressed.clear();
}

void Keys::Clear() {
    std::lock_guard lock(keys().mutex);
    keys().pressed.clear();
    keys().down.clear();
}

}  // namespace native
