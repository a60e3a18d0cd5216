/*
 * Keeps one root component on the stage, scaled and sized to the screen, and manages the popups
 * shown on it. The scale settings live apart from the root, so they can be set before one exists;
 * ApplyScreen carries them over to a live root. Popups are listed from oldest to newest, and
 * closing one closes the ones after it. A capture listener on the stage closes the popups a new
 * touch misses and notes them in _justClosed, which TogglePopup reads later in the same touch.
 */
#include "runtime/ui/root.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/stage.h"

namespace ui {
namespace {

struct RootState {
    std::int32_t designWidth = 0;
    std::int32_t designHeight = 0;
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidth;
    float constantScale = 0;  // 0: from the screen
};

RootState& state() {
    static RootState s;
    return s;
}

// resetCount is the engine's reset count when the root was made; a different count now means the
// root belongs to an earlier run of the engine.
struct Instance {
    std::shared_ptr<Root> root;
    unsigned resetCount = 0;
};

Instance& instance() {
    static Instance i;
    return i;
}

}  // namespace

// A root that is disposed or from before an engine reset is dropped and replaced. The new one is
// stored before it joins the stage, so a handler that asks for the root meanwhile gets this one
// instead of making a second.
std::shared_ptr<Root> Root::Instance() {
    auto& i = instance();
    if (i.root && (i.resetCount != engine::Player::ResetCount() || i.root->IsDisposed())) i.root.reset();
    if (!i.root) {
        i.resetCount = engine::Player::ResetCount();
        i.root = std::make_shared<Root>(Passkey{});
        i.root->SetName("Root");
        i.root->SetOpaque(false);  // touches that miss everything go to the stage
        Stage::Instance().AddChild(i.root);
        i.root->ApplyScreen();
    }
    return i.root;
}

bool Root::HasInstance() {
    auto& i = instance();
    return i.root && i.resetCount == engine::Player::ResetCount() && !i.root->IsDisposed();
}

void Root::SetContentScale(std::int32_t designWidth, std::int32_t designHeight, ScreenMatchMode matchMode) {
    if (designWidth <= 0 || designHeight <= 0)
        throw std::invalid_argument("design size must be positive, got " + std::to_string(designWidth) + " x " +
                                    std::to_string(designHeight));
    auto mode = static_cast<std::int32_t>(matchMode);
    if (mode < 0 || mode > 2) throw std::invalid_argument("unknown screen match mode " + std::to_string(mode));
    // Replacing the whole state also sets constantScale back to 0, which hands the scale back to
    // the screen.
    state() = RootState{designWidth, designHeight, matchMode};
    if (HasInstance()) instance().root->ApplyScreen();
}

void Root::SetConstantContentScale(float factor) {
    if (!std::isfinite(factor) || factor <= 0)
        throw std::invalid_argument("a constant content scale must be a number above 0, got " + std::to_string(factor));
    state().constantScale = factor;
    if (HasInstance()) instance().root->ApplyScreen();
}

// A constant scale wins over everything else. Otherwise a 1000 x 500 design on a 2000 x 1500
// screen has ratios 2 and 3: MatchWidth gives 2, MatchHeight gives 3 and MatchWidthOrHeight the
// smaller, 2.
float Root::ContentScaleFactor() {
    const auto& s = state();
    if (s.constantScale > 0) return s.constantScale;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Testing the design width is enough: SetContentScale only stores both sides together, and
    // both above 0.
    if (s.designWidth <= 0 || width <= 0 || height <= 0) return 1.0f;
    const float byWidth = static_cast<float>(width) / static_cast<float>(s.designWidth);
    const float byHeight = static_cast<float>(height) / static_cast<float>(s.designHeight);
    switch (s.matchMode) {
        case ScreenMatchMode::MatchWidth: return byWidth;
        case ScreenMatchMode::MatchHeight: return byHeight;
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return std::min(byWidth, byHeight);
}

std::int32_t Root::DesignWidth() { return state().designWidth; }
std::int32_t Root::DesignHeight() { return state().designHeight; }
ScreenMatchMode Root::MatchMode() { return state().matchMode; }

void Root::ApplyScreen() {
    if (IsDisposed()) return;
    const float scale = ContentScaleFactor();
    // _appliedScale starts at 0 and a content scale is above 0, so the first call sets the display
    // scale.
    if (scale != _appliedScale) {
        _appliedScale = scale;
        SetScale(scale, scale);
    }
    SetSize(std::max(0, engine::Screen::Width()) / scale, std::max(0, engine::Screen::Height()) / scale);
}

void Root::Reset() {
    state() = RootState{};
    auto& i = instance();
    if (i.root) {
        // Taken out of the holder first, so that code run by Dispose no longer finds this root as
        // the instance.
        auto root = std::move(i.root);
        if (i.resetCount == engine::Player::ResetCount()) root->Dispose();
    }
}

namespace {
bool holds(const Object* container, const Object* object) {
    for (const Object* o = object; o; o = o->Parent().get())
        if (o == container) return true;
    return false;
}
}  // namespace

// Closes the popups from index on, newest first. The strong pointers keep them alive, and the list
// is cut before the first removal, so handlers see the closing popups as gone and what they add is
// not cut off.
void Root::closePopupsFrom(std::size_t index, bool byTouch) {
    // Closing raises removed-from-stage events whose handlers may show or hide popups.
    std::vector<std::shared_ptr<Object>> closing;
    for (std::size_t i = index; i < _popups.size(); ++i)
        if (auto p = _popups[i].lock()) closing.push_back(std::move(p));
    if (index < _popups.size()) _popups.resize(index);
    for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
        if (byTouch) _justClosed.push_back(*it);
        if ((*it)->Parent().get() == this) RemoveChild(*it);
    }
}

void Root::onStageTouchBegin(EventContext& context) {
    // Cleared even when no popup is open, so the list only ever speaks of the latest touch.
    _justClosed.clear();
    if (IsDisposed() || _popups.empty()) return;
    const auto* touched = dynamic_cast<const Object*>(context.Initiator());
    // The number of popups to keep, counted up to the newest one holding the touched object. With
    // A, B and C open, a touch inside B gives 2 and closes C; a touch outside them all leaves 0
    // and closes all three.
    std::size_t keep = 0;
    for (std::size_t i = _popups.size(); i > 0 && touched; --i)
        if (auto p = _popups[i - 1].lock(); p && holds(p.get(), touched)) {
            keep = i;
            break;
        }
    closePopupsFrom(keep, true);
}

void Root::ShowPopup(const std::shared_ptr<Object>& popup, const Object* target, PopupDirection direction) {
    // A popup that holds the root itself is refused too, since adding it would make the tree a
    // loop.
    if (IsDisposed() || !popup || popup->IsDisposed() || holds(popup.get(), this)) return;
    std::erase_if(_popups, [this](const std::weak_ptr<Object>& w) {
        auto p = w.lock();
        return !p || p->Parent().get() != this;
    });
    // A popup shown again loses its old place first; otherwise the closing below could remove it
    // just before it is shown.
    std::erase_if(_popups, [&](const std::weak_ptr<Object>& w) { return w.lock() == popup; });
    std::size_t keep = 0;
    for (std::size_t i = _popups.size(); i > 0 && target; --i)
        if (auto p = _popups[i - 1].lock(); p && holds(p.get(), target)) {
            keep = i;
            break;
        }
    closePopupsFrom(keep, false);
    // Listed before it joins: its added-to-stage handlers see it showing.
    _popups.push_back(popup);
    if (!AddChild(popup)) {
        _popups.pop_back();
        return;
    }
    if (_touchToken == 0)
        _touchToken = Stage::Instance().Listener(EventType::TouchBegin).AddCapture([this](EventContext& c) { onStageTouchBegin(c); });

    float x = popup->X(), y = popup->Y();
    const float w = popup->Width() * popup->ScaleX(), h = popup->Height() * popup->ScaleY();
    if (target && !target->IsDisposed()) {
        const engine::Rect r = target->TransformRect({0, 0, target->Width(), target->Height()}, this);
        x = r.x;
        // In a root 600 high, a target ending at 550 has no room below for a popup of 100. Auto
        // then opens above if the target starts at 100 or lower down; if neither side fits it goes
        // below, and the clamp moves it up.
        const bool roomBelow = r.y + r.height + h <= Height();
        const bool up = direction == PopupDirection::Up ||
                        (direction == PopupDirection::Auto && !roomBelow && r.y - h >= 0);
        y = up ? r.y - h : r.y + r.height;
    }
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow; a
    // popup wider than the root starts at 0.
    x = std::clamp(x, 0.0f, std::max(0.0f, Width() - w));
    y = std::clamp(y, 0.0f, std::max(0.0f, Height() - h));
    popup->SetXY(x, y);
}

void Root::TogglePopup(const std::shared_ptr<Object>& popup, const Object* target, PopupDirection direction) {
    if (!popup) return;
    for (auto& w : _justClosed)
        if (w.lock() == popup) return;
    if (IsPopupShowing(popup.get())) HidePopup(popup);
    else ShowPopup(popup, target, direction);
}

void Root::HidePopup(const std::shared_ptr<Object>& popup) {
    if (!popup) {
        closePopupsFrom(0, false);
        return;
    }
    for (std::size_t i = 0; i < _popups.size(); ++i)
        if (_popups[i].lock() == popup) {
            // Popups shown from it go with it.
            closePopupsFrom(i, false);
            return;
        }
}

// Entries are weak and can outlast a popup's stay on the root, so being listed is not enough: the
// parent is checked as well.
bool Root::IsPopupShowing(const Object* popup) const {
    for (auto& w : _popups)
        if (auto p = w.lock(); p && p.get() == popup && p->Parent().get() == this) return true;
    return false;
}

bool Root::HasAnyPopup() const {
    for (auto& w : _popups)
        if (auto p = w.lock(); p && p->Parent().get() == this) return true;
    return false;
}

void Root::Dispose() {
    // The listener holds a bare pointer to this root, so it has to go before the root does.
    if (_touchToken != 0 && Stage::HasInstance()) Stage::Instance().Listener(EventType::TouchBegin).Remove(_touchToken);
    _touchToken = 0;
    _popups.clear();
    _justClosed.clear();
    Component::Dispose();
}

}  // namespace ui
