/*
 * Queues injected typing and key presses and delivers them to the focused input on the player's
 * next frame update. The first push after a player reset installs the delivery callback; deliver
 * then empties the queue in order. Queue, callback token and the reset count they belong to share
 * one state.
 */
#include "runtime/ui/text/keyboard_input.h"

#include <array>
#include <utility>
#include <vector>

#include "runtime/engine/player.h"
#include "runtime/ui/text/text_input.h"

namespace ui {

namespace {

// One queued action: a key entry uses key and shift, a text entry only text.
struct Injection {
    bool isKey;
    std::string text;
    TextKey key;
    bool shift;
};

struct State {
    std::vector<Injection> queue;
    int token = 0;
    // Starts at a value unlike a usual reset count, so that the first push installs the callback.
    unsigned resetCount = ~0u;
};

State& state() {
    static State s;
    return s;
}

void deliver() {
    auto& s = state();
    // The queue is taken out before delivery, so whatever an input's handler pushes waits for the
    // next frame and cannot disturb the loop.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (const auto& in : queue) {
        // The focus may move between injections (a submit clears it).
        auto input = TextInput::FocusedInput();
        // With no input focused the injection is dropped, not kept for later.
        if (!input) continue;
        if (in.isKey) input->PressKey(in.key, in.shift);
        else input->Type(in.text);
    }
}

void push(Injection in) {
    auto& s = state();
    // A changed count means that the player was reset: what was queued before is discarded and the
    // callback is installed anew. Otherwise the existing callback serves, so injections are not
    // delivered twice.
    if (s.resetCount != engine::Player::ResetCount()) {
        s.queue.clear();
        s.resetCount = engine::Player::ResetCount();
        s.token = engine::Player::AddFrameUpdate(deliver);
    }
    s.queue.push_back(std::move(in));
}

}  // namespace

void KeyboardInput::TypeText(std::string text) { push({false, std::move(text), TextKey::Enter, false}); }
void KeyboardInput::PressKey(TextKey key, bool shift) { push({true, {}, key, shift}); }
int KeyboardInput::Pending() { return static_cast<int>(state().queue.size()); }

void KeyboardInput::Reset() {
    auto& s = state();
    // The token is only good for the player state it was issued in, so after a reset there is
    // nothing to remove.
    if (s.resetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(s.token);
    // Restores the initial reset count as well, which makes the next push install the callback
    // again.
    s = State{};
}

// Names match exactly, case included; for an unknown name key is left untouched. A new TextKey
// needs an entry here and a larger array size.
bool KeyboardInput::KeyByName(const std::string& name, TextKey& key) {
    static constexpr std::array<std::pair<const char*, TextKey>, 10> names{{{"Backspace", TextKey::Backspace},
                                                                           {"Delete", TextKey::Delete},
                                                                           {"Left", TextKey::Left},
                                                                           {"Right", TextKey::Right},
                                                                           {"Up", TextKey::Up},
                                                                           {"Down", TextKey::Down},
                                                                           {"Home", TextKey::Home},
                                                                           {"End", TextKey::End},
                                                                           {"Enter", TextKey::Enter},
                                                                           {"SelectAll", TextKey::SelectAll}}};
    for (const auto& [n, k] : names)
        if (name == n) {
            key = k;
            return true;
        }
    return false;
}

}  // namespace ui
