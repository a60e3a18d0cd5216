#pragma once

#include <string>

#include "runtime/ui/text/input_text_field.h"

namespace ui {

// The host's keyboard: text and keys injected by the desktop runner and tests, delivered when the next
// frame starts to the input that has the focus then (dropped when none has it).
class KeyboardInput {
public:
    KeyboardInput() = delete;

    static void TypeText(std::string text);
    static void PressKey(TextKey key, bool shift = false);
    // Injections waiting for their frame.
    static int Pending();
    // Forgets what waits; for tests.
    static void Reset();
    // A key by its name ("Backspace", "Delete", "Left", "Right", "Up", "Down", "Home", "End", "Enter",
    // "SelectAll"); false for another name.
    static bool KeyByName(const std::string& name, TextKey& key);
};

}  // namespace ui
