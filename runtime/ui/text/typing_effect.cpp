/*
 * Reveals a text step by step, either by hand through Print or from a frame update set up by
 * PrintAll. Start must succeed first, as it fixes the total that the other calls work against.
 * Rich text is revealed by its visible character count, while a plain field has its text replaced
 * by growing prefixes of a saved copy. The target is held weakly, so typing does not keep it
 * alive.
 */
#include "runtime/ui/text/typing_effect.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/text/utf8.h"

namespace ui {

TypingEffect::TypingEffect(std::shared_ptr<Object> text) : _target(std::move(text)) {}

// The frame callback captures this, so it must be removed before the object goes.
TypingEffect::~TypingEffect() { stop(); }

bool TypingEffect::Start() {
    stop();
    _started = false;
    auto target = _target.lock();
    if (!target || target->IsDisposed()) return false;
    if (auto* rich = dynamic_cast<RichText*>(target.get())) {
        rich->SetVisibleCharacters(-1);
        _total = rich->CharacterCount();
    } else if (auto* plain = dynamic_cast<TextField*>(target.get())) {
        // The field holds only a prefix while typing: with "he" shown of "hello", reading it back
        // would lose "llo".
        if (!_plain.empty() && plain->Text() == utf8::Encode(_plain.substr(0, static_cast<std::size_t>(_shown)))) {
            // Started again on a text it is typing: the whole text is still its own.
        } else {
            _plain = utf8::Decode(plain->Text());
        }
        _total = static_cast<int>(_plain.size());
    } else {
        return false;
    }
    if (_total == 0) return false;
    _started = true;
    show(0);
    return true;
}

void TypingEffect::show(int count) {
    _shown = std::clamp(count, 0, _total);
    auto target = _target.lock();
    if (!target || target->IsDisposed()) return;
    // At the full count the limit is lifted with -1 instead of being set to the total.
    if (auto* rich = dynamic_cast<RichText*>(target.get())) rich->SetVisibleCharacters(_shown >= _total ? -1 : _shown);
    else if (auto* plain = dynamic_cast<TextField*>(target.get())) plain->SetText(utf8::Encode(_plain.substr(0, static_cast<std::size_t>(_shown))));
}

bool TypingEffect::Print() {
    if (!_started || _shown >= _total) return false;
    int next = _shown;
    // Spaces and line breaks come with the character after them.
    auto blank = [&](int i) {
        if (!_plain.empty()) return _plain[i] == U' ' || _plain[i] == U'\n';
        auto target = _target.lock();
        auto* rich = target ? dynamic_cast<RichText*>(target.get()) : nullptr;
        if (!rich) return false;
        const auto& chars = rich->Field()->Layout().Chars();
        return i < static_cast<int>(chars.size()) && (chars[i].Code == U' ' || chars[i].Code == U'\n');
    };
    while (next < _total - 1 && blank(next)) ++next;
    show(next + 1);
    // The call that shows the last character already returns false, which also ends the loop in
    // frame.
    if (_shown >= _total) {
        _started = false;
        stop();
        return false;
    }
    return true;
}

void TypingEffect::PrintAll(float interval) {
    if (!_started) return;
    _interval = std::isfinite(interval) && interval > 0 ? interval : 0;
    _elapsed = 0;
    // A call while already printing changes the pace and restarts the wait, without a second
    // callback.
    if (_frameToken) return;
    _frameResetCount = engine::Player::ResetCount();
    _frameToken = engine::Player::AddFrameUpdate([this] { frame(); });
}

void TypingEffect::frame() {
    auto target = _target.lock();
    if (!target || target->IsDisposed()) {
        stop();
        return;
    }
    _elapsed += engine::Time::FrameTime();
    // With interval 0.05, a frame of 0.12 seconds gives two steps and carries 0.02 over. Interval
    // 0 allows enough steps to finish in this frame.
    int steps = _interval > 0 ? static_cast<int>(_elapsed / _interval) : _total;
    if (_interval > 0) _elapsed -= steps * _interval;
    while (steps-- > 0 && Print()) {
    }
}

void TypingEffect::Cancel() {
    stop();
    if (!_started) return;
    _started = false;
    show(_total);
}

void TypingEffect::stop() {
    // A token from before a player reset is dropped without being passed to the player.
    if (_frameToken && _frameResetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(_frameToken);
    _frameToken = 0;
}

}  // namespace ui
