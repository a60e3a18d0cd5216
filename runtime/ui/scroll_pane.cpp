/*
 * Scrolls a component by moving its children's displays into a container that is shifted against
 * the scroll position. Drags, inertia, spring-backs and calls from code all change the position
 * through setPosNow, which shifts the container, hides children out of view, updates the bars and
 * raises ScrollEvent. _motion names the movement that frameUpdate carries on, and the frame
 * callback is dropped once there is neither a motion nor a pending clamp. Changes of content or
 * size only mark the measurements as stale: the content is measured again when next read, and the
 * position is brought inside later by applyPending.
 */
#include "runtime/ui/scroll_pane.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/component.h"
#include "runtime/ui/settings.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/scroll_bar.h"

namespace ui {

namespace {
// Below this speed (design pixels per second) inertia ends.
constexpr float RestSpeed = 10;
// A drag beyond an edge moves the content by this share of the touch's move.
constexpr float PullResistance = 0.5f;
// Inertia beyond an edge loses speed this much faster per 1/60 s.
constexpr float OutsideDeceleration = 0.6f;

// Fast at first and slow at the end: halfway through the time, 1 - 0.125 = 0.875 of the way is
// done.
float easeOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

std::shared_ptr<ScrollPane> ScrollPane::Setup(Component& owner, ScrollType type, Margin margin) {
    // An owner has one pane at most; a second call returns the existing one and ignores the type
    // and margin given.
    if (owner.ScrollPane()) return owner.ScrollPane();
    if (owner.IsDisposed()) return nullptr;
    std::shared_ptr<ScrollPane> pane(new ScrollPane(owner, type, margin));
    // Kept out of the constructor because install calls shared_from_this, which needs a shared_ptr
    // that already owns the pane.
    pane->install();
    return pane;
}

std::shared_ptr<ScrollPane> ScrollPane::SetupFrom(Component& owner, ScrollType type, const nlohmann::json& d) {
    Margin margin;
    if (auto m = d.find("margin"); m != d.end() && m->is_object()) {
        margin.left = json_fields::Number(*m, "left", 0);
        margin.top = json_fields::Number(*m, "top", 0);
        margin.right = json_fields::Number(*m, "right", 0);
        margin.bottom = json_fields::Number(*m, "bottom", 0);
    }
    auto pane = Setup(owner, type, margin);
    if (!pane) return pane;
    pane->BouncebackEffect = json_fields::Flag(d, "bounceBack", true);
    // A description that names no bar for an axis the pane scrolls gets the toolkit's default one.
    auto bar = [&](const char* key, bool scrolls, const std::string& fallback) -> std::shared_ptr<ScrollBar> {
        // A key that is present decides alone, so an empty text means no bar even on an axis that
        // scrolls. The fallback is only for a missing key.
        const std::string url = d.contains(key) ? json_fields::Text(d, key, "") : scrolls ? fallback : std::string();
        if (url.empty()) return nullptr;
        auto made = ObjectFactory::CreateObjectFromURL(url);
        auto bar = std::dynamic_pointer_cast<ScrollBar>(made);
        if (!bar) {
            engine::Log::Warning("UI: \"" + url + "\" is no scroll bar item; \"" + owner.Name() + "\" shows no " + key);
            // An object of the wrong kind was still built and nobody else owns it, so it is
            // disposed here.
            if (made) made->Dispose();
        }
        return bar;
    };
    if (auto v = bar("verticalScrollBar", pane->scrollsY(), Settings::VerticalScrollBar)) pane->SetVerticalScrollBar(std::move(v));
    if (auto h = bar("horizontalScrollBar", pane->scrollsX(), Settings::HorizontalScrollBar))
        pane->SetHorizontalScrollBar(std::move(h));
    return pane;
}

ScrollPane::ScrollPane(Component& owner, ScrollType type, Margin margin)
    : _ownerRef(owner.weak_from_this()), _owner(&owner), _type(type), _margin(margin) {
    TouchSensitivity = Settings::TouchScrollSensitivity;
}

ScrollPane::~ScrollPane() {
    // The frame callback holds the pane only weakly, so a pane can be destroyed while still
    // registered.
    stopFrameUpdates();
    if (_container) _container->Destroy();
}

void ScrollPane::install() {
    Component& owner = *_owner;
    // The content container sits at the view's top left; the children move into it.
    _container = std::make_unique<Container>(&owner, owner.Name() + " content", false);
    _container->SetParent(&owner.DisplayContainer());
    owner.SetScrollPane(shared_from_this());
    for (auto& child : owner.Children()) _container->AddChild(child->Display());
    Object::InvalidatePaintOrder();
    // Sets the view size, which the culling in applyContentOffset compares the children with, so
    // it has to come first.
    OnOwnerSizeChanged();
    applyContentOffset();
    _listenerTokens[0] = owner.OnTouchBegin().Add([this](EventContext& c) { onTouchBegin(c); });
    _listenerTokens[1] = owner.OnTouchMove().Add([this](EventContext& c) { onTouchMove(c); });
    _listenerTokens[2] = owner.OnTouchEnd().Add([this](EventContext& c) { onTouchEnd(c); });
    // Runs before the content's own handlers: a touch that dragged clicks nothing inside.
    _listenerTokens[3] = owner.OnClick().AddCapture([this](EventContext& c) { onClickCapture(c); });
}

// Null once the pane or its owner is disposed or the owner is gone. The weak reference is tested
// before the bare pointer is followed, so that pointer is never read after the owner's end.
Component* ScrollPane::Owner() const {
    if (_disposed || _ownerRef.expired() || !_owner || _owner->IsDisposed()) return nullptr;
    return _owner;
}

void ScrollPane::Dispose() {
    if (_disposed) return;
    stopFrameUpdates();
    // The listeners are removed before _disposed is set, because Owner() returns null from then
    // on.
    if (Component* owner = Owner()) {
        owner->OnTouchBegin().Remove(_listenerTokens[0]);
        owner->OnTouchMove().Remove(_listenerTokens[1]);
        owner->OnTouchEnd().Remove(_listenerTokens[2]);
        owner->OnClick().Remove(_listenerTokens[3]);
    }
    _disposed = true;
    _motion = Motion::None;
    _dragging = _touchDown = false;
    for (auto* bar : {&_vtBar, &_hzBar})
        if (auto b = std::move(*bar)) b->Dispose();
    if (_container) _container->Destroy();
    RemoveEventListeners();
}

// ---- sizes ----

void ScrollPane::OnOwnerSizeChanged() {
    Component* owner = Owner();
    if (!owner) return;
    // An owner 300 wide with side margins of 10 and 20 has a view of 270; margins larger than the
    // owner give 0, not a negative size.
    _viewSize.x = std::max(0.0f, owner->Width() - _margin.left - _margin.right);
    _viewSize.y = std::max(0.0f, owner->Height() - _margin.top - _margin.bottom);
    layoutBars();
    SetContentDirty();  // a list lays out again; the position must come inside the new overlap
}

// ---- scroll bars ----

void ScrollPane::SetVerticalScrollBar(std::shared_ptr<ScrollBar> bar) { setBar(_vtBar, std::move(bar), true); }
void ScrollPane::SetHorizontalScrollBar(std::shared_ptr<ScrollBar> bar) { setBar(_hzBar, std::move(bar), false); }

void ScrollPane::setBar(std::shared_ptr<ScrollBar>& slot, std::shared_ptr<ScrollBar> bar, bool vertical) {
    Component* owner = Owner();
    // A bar that already has a parent or is disposed is refused. Null is accepted and just removes
    // the present bar.
    if (!owner || bar == slot || (bar && (bar->IsDisposed() || bar->Parent()))) return;
    // The pane owns its bars, so one that is replaced is disposed rather than handed back.
    if (auto old = std::move(slot)) old->Dispose();
    slot = std::move(bar);
    if (slot) {
        // Over the view but outside the content: it stays put while the content scrolls.
        slot->Display().SetParent(&owner->DisplayContainer());
        slot->SetScrollPane(shared_from_this(), vertical);
    }
    Object::InvalidatePaintOrder();
    layoutBars();
    updateBars();
}

void ScrollPane::layoutBars() {
    Component* owner = Owner();
    if (!owner) return;
    if (_vtBar) {
        // The bar lies over the view's right edge and takes no width from it: with an owner 300
        // wide, a right margin of 10 and a bar of 8, it starts at 282.
        _vtBar->SetXY(owner->Width() - _margin.right - _vtBar->Width(), _margin.top);
        _vtBar->SetSize(_vtBar->Width(), _viewSize.y);
    }
    if (_hzBar) {
        _hzBar->SetXY(_margin.left, owner->Height() - _margin.bottom - _hzBar->Height());
        _hzBar->SetSize(_viewSize.x, _hzBar->Height());
    }
}

void ScrollPane::updateBars() {
    // Without bars, nothing here needs the content measured, so the measuring can wait.
    if (!_vtBar && !_hzBar) return;
    const engine::Vector2 size = content();
    if (_vtBar) {
        // A view of 200 on content of 800 shows 0.25. Content smaller than the view gives more
        // than 1, which the bar limits to 1.
        _vtBar->SetDisplayPerc(size.y > 0 ? _viewSize.y / size.y : 1);
        _vtBar->SetScrollPerc(PercY());
    }
    if (_hzBar) {
        _hzBar->SetDisplayPerc(size.x > 0 ? _viewSize.x / size.x : 1);
        _hzBar->SetScrollPerc(PercX());
    }
}

// The view size follows the owner's; setting it resizes the owner.
void ScrollPane::SetViewWidth(float value) {
    Component* owner = Owner();
    if (!owner || !std::isfinite(value)) return;
    owner->SetSize(std::max(0.0f, value) + _margin.left + _margin.right, owner->Height());
}

void ScrollPane::SetViewHeight(float value) {
    Component* owner = Owner();
    if (!owner || !std::isfinite(value)) return;
    owner->SetSize(owner->Width(), std::max(0.0f, value) + _margin.top + _margin.bottom);
}

// Only sets marks, so many changes to the children within a frame cost one measurement.
void ScrollPane::SetContentDirty() {
    if (_disposed) return;
    _measure = true;
    _clampPending = true;
    // The position comes inside by the next frame, or at the next call that reads or moves it.
    startFrameUpdates();
}

// The size reaches from the content's origin to the farthest right and bottom edges of the visible
// children: one at 50 with a width of 100 gives 150. Children at negative positions do not extend
// it the other way.
engine::Vector2 ScrollPane::content() const {
    if (_measure) {
        _measure = false;
        engine::Vector2 size;
        if (Component* owner = Owner())
            for (auto& child : owner->Children()) {
                if (!child->VisibleWithGroups()) continue;
                size.x = std::max(size.x, child->X() + child->Width());
                size.y = std::max(size.y, child->Y() + child->Height());
            }
        // An infinite extent is not taken over; the last usable size stays.
        if (finite(size)) _contentSize = size;
    }
    return _contentSize;
}

// The position as it will be once the pending clamp is done, without changing anything. During a
// touch or a motion the raw position is returned, since it may lie beyond an edge on purpose.
engine::Vector2 ScrollPane::settled() const {
    if (_clampPending && !_touchDown && _motion == Motion::None) return clampPos(_pos);
    return _pos;
}

void ScrollPane::applyPending() {
    // A touch or motion postpones the clamp without clearing the mark, so a later call still does
    // it.
    if (!_clampPending || _touchDown || _motion != Motion::None) return;
    // Cleared before the move, so that a ScrollEvent handler that changes the content again can
    // set a new mark that lasts.
    _clampPending = false;
    const engine::Vector2 p = clampPos(_pos);
    if (p == _pos) cullContent();  // the children changed where they are
    else setPosNow(p);
    // Needed even when the position stayed the same, because the content's size may have changed
    // the shares.
    updateBars();
}

// Content 800 wide in a view of 200 can scroll from 0 to 600. An axis that does not scroll has no
// overlap, and so clampPos holds it at 0.
float ScrollPane::OverlapWidth() const { return scrollsX() ? std::max(0.0f, content().x - _viewSize.x) : 0; }
float ScrollPane::OverlapHeight() const { return scrollsY() ? std::max(0.0f, content().y - _viewSize.y) : 0; }

engine::Vector2 ScrollPane::clampPos(engine::Vector2 p) const {
    return {std::clamp(p.x, 0.0f, OverlapWidth()), std::clamp(p.y, 0.0f, OverlapHeight())};
}

// ---- positions ----

void ScrollPane::SetPosX(float value, bool animated) { SetPos(value, _motion == Motion::Tween ? _tweenTo.y : PosY(), animated); }
// As in SetPosX, the other axis keeps the target of a running tween; taking its present position
// would stop that part of the move halfway.
void ScrollPane::SetPosY(float value, bool animated) { SetPos(_motion == Motion::Tween ? _tweenTo.x : PosX(), value, animated); }

void ScrollPane::SetPos(float x, float y, bool animated) {
    if (_disposed || !std::isfinite(x) || !std::isfinite(y)) return;
    // A move made by code takes the content from the finger: the rest of that touch is ignored,
    // since the touch handlers require _touchDown.
    if (_touchDown) CancelDragging();
    _clampPending = false;
    moveTo(clampPos({x, y}), animated, AnimationDuration);
}

// Without overlap there is nothing to divide by, and the content counts as being at the start.
float ScrollPane::PercX() const { return OverlapWidth() > 0 ? PosX() / OverlapWidth() : 0; }
float ScrollPane::PercY() const { return OverlapHeight() > 0 ? PosY() / OverlapHeight() : 0; }
void ScrollPane::SetPercX(float value, bool animated) { SetPosX(OverlapWidth() * std::clamp(value, 0.0f, 1.0f), animated); }
void ScrollPane::SetPercY(float value, bool animated) { SetPosY(OverlapHeight() * std::clamp(value, 0.0f, 1.0f), animated); }

void ScrollPane::ScrollUp(float ratio, bool animated) { SetPosY(PosY() - ScrollStep * ratio, animated); }
void ScrollPane::ScrollDown(float ratio, bool animated) { SetPosY(PosY() + ScrollStep * ratio, animated); }
void ScrollPane::ScrollLeftBy(float ratio, bool animated) { SetPosX(PosX() - ScrollStep * ratio, animated); }
void ScrollPane::ScrollRightBy(float ratio, bool animated) { SetPosX(PosX() + ScrollStep * ratio, animated); }

void ScrollPane::ScrollToView(engine::Rect rect, bool animated, bool setFirst) {
    if (_disposed) return;
    // Starting from a running tween's target lets calls in a row build on each other instead of on
    // a position in between.
    engine::Vector2 target = _motion == Motion::Tween ? _tweenTo : settled();
    if (scrollsY()) {
        const float bottom = rect.y + rect.height;
        // Moves only as far as needed. With a view of 100 at position 0, an area from 150 to 170
        // gives 170 - 100 = 70. An area at least as long as the view is aligned by its start,
        // since it cannot fit whole.
        if (setFirst || rect.y < target.y || rect.height >= _viewSize.y) target.y = rect.y;
        else if (bottom > target.y + _viewSize.y) target.y = bottom - _viewSize.y;
    }
    if (scrollsX()) {
        const float right = rect.x + rect.width;
        if (setFirst || rect.x < target.x || rect.width >= _viewSize.x) target.x = rect.x;
        else if (right > target.x + _viewSize.x) target.x = right - _viewSize.x;
    }
    SetPos(target.x, target.y, animated);
}

namespace {
// The object's bounds in the owner's content coordinates, when it is under the owner.
bool contentRect(const Component& owner, const Object& object, engine::Rect& out) {
    if (object.Parent().get() == &owner) {
        out = {object.X(), object.Y(), object.Width(), object.Height()};
        return true;
    }
    // Climbs until it reaches the owner's direct child; an object that is not under the owner runs
    // out of parents and gives false.
    for (auto p = object.Parent(); p; p = p->Parent()) {
        if (p->Parent().get() != &owner) continue;
        // Through the owner's child that holds it: content coordinates whatever the scroll.
        engine::Rect r = object.TransformRect({0, 0, object.Width(), object.Height()}, p.get());
        out = {r.x + p->X(), r.y + p->Y(), r.width, r.height};
        return true;
    }
    return false;
}
}  // namespace

void ScrollPane::ScrollToView(const Object& object, bool animated, bool setFirst) {
    Component* owner = Owner();
    engine::Rect r;
    if (owner && contentRect(*owner, object, r)) ScrollToView(r, animated, setFirst);
}

bool ScrollPane::IsChildInView(const Object& object) const {
    Component* owner = Owner();
    engine::Rect r;
    if (!owner || !contentRect(*owner, object, r)) return false;
    const engine::Vector2 pos = settled();
    // Being partly in view is enough, but merely touching an edge is not. An axis that does not
    // scroll is not tested.
    if (scrollsY() && (r.y + r.height <= pos.y || r.y >= pos.y + _viewSize.y)) return false;
    if (scrollsX() && (r.x + r.width <= pos.x || r.x >= pos.x + _viewSize.x)) return false;
    return true;
}

void ScrollPane::moveTo(engine::Vector2 target, bool animated, float duration) {
    if (!animated || duration <= 0) {
        // A jump raises ScrollEndEvent only when it cuts a motion short.
        const bool wasMoving = _motion != Motion::None;
        _motion = Motion::None;
        stopFrameUpdates();
        setPosNow(target);
        if (wasMoving) DispatchEvent(ScrollEndEvent);
        return;
    }
    // Already there, so no tween is started; a motion still under way is ended properly, with its
    // event.
    if (target == _pos) {
        if (_motion != Motion::None) finishMotion();
        return;
    }
    _motion = Motion::Tween;
    _tweenFrom = _pos;
    _tweenTo = target;
    _tweenElapsed = 0;
    _tweenDuration = duration;
    startFrameUpdates();
}

void ScrollPane::setPosNow(engine::Vector2 p) {
    if (!finite(p)) return;
    // An unchanged position raises no event. Otherwise the container and bars are moved first, so
    // that ScrollEvent handlers see them at the new position.
    if (p == _pos) return;
    _pos = p;
    applyContentOffset();
    updateBars();
    DispatchEvent(ScrollEvent);
}

// Engine axes: y up.
void ScrollPane::applyContentOffset() {
    if (!_container) return;
    // With a top margin of 10 and a position of 30 the local y is -(10 - 30) = 20, so the content
    // sits 20 higher.
    if (auto t = _container->GetTransform()) t->SetLocalPosition({_margin.left - _pos.x, -(_margin.top - _pos.y), 0});
    cullContent();
}

// Children wholly outside the view are not drawn (nothing clips the ones across its edges).
void ScrollPane::cullContent() {
    Component* owner = Owner();
    if (!owner) return;
    const engine::Rect view{_pos.x, _pos.y, _viewSize.x, _viewSize.y};
    for (auto& child : owner->Children()) {
        const bool shown = child->VisibleWithGroups() && child->X() < view.Right() && child->X() + child->Width() > view.x &&
                           child->Y() < view.Top() && child->Y() + child->Height() > view.y;
        auto so = child->Display().GetSceneObject();
        // Only a changed state is written, as this runs at every scroll step.
        if (so.Alive() && so->ActiveSelf() != shown) child->Display().SetActive(shown);
    }
}

// Unlike finishMotion, this raises no ScrollEndEvent.
void ScrollPane::StopMotion() {
    if (_motion == Motion::None) return;
    _motion = Motion::None;
    stopFrameUpdates();
}

// Lets go of the touch but leaves the content where it is, even beyond an edge; SetPos moves it
// right afterwards.
void ScrollPane::CancelDragging() {
    _touchDown = _dragging = false;
    _touchId = -1;
}

// ---- touches ----

engine::Vector2 ScrollPane::touchInOwner(const EventContext& context) const {
    const InputEvent* input = context.GetInputEvent();
    // Measured against the owner, which stays put: content coordinates would shift with the drag
    // itself.
    return input ? _owner->GlobalToLocal(input->Position()) : engine::Vector2{NAN, NAN};
}

namespace {
int touchIdOf(const EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    return input ? input->touchId : -1;
}
}  // namespace

void ScrollPane::onTouchBegin(EventContext& context) {
    if (_disposed || !TouchEffect || _touchDown || !context.GetInputEvent()) return;
    // Has to run before _touchDown is set, because applyPending does nothing during a touch. The
    // drag then starts from a position inside the range.
    applyPending();
    _touchDown = true;
    _dragging = false;
    // Clears what an earlier drag left behind if no click followed it.
    _suppressClick = false;
    _touchId = touchIdOf(context);
    _touchStart = _lastTouchPos = touchInOwner(context);
    // A touch stops inertia and spring-backs where they are, and drags from there.
    if (_motion != Motion::None) StopMotion();
    _posAtTouch = _pos;
    _velocity = {};
    _lastMoveTime = engine::Time::TimeSinceStartPrecise();
    context.CaptureTouch();
}

void ScrollPane::onTouchMove(EventContext& context) {
    if (_disposed || !_touchDown || touchIdOf(context) != _touchId) return;
    const engine::Vector2 p = touchInOwner(context);
    if (!finite(p)) return;
    const engine::Vector2 moved = p - _touchStart;
    if (!_dragging) {
        // Only movement along the pane's own axis counts, so a sideways swipe over a vertical pane
        // does not start a drag.
        const float along = _type == ScrollType::Vertical     ? std::abs(moved.y)
                            : _type == ScrollType::Horizontal ? std::abs(moved.x)
                                                              : std::max(std::abs(moved.x), std::abs(moved.y));
        if (along < TouchSensitivity) return;
        _dragging = true;
        _touchStart = p;  // the drag starts here, without a jump
        _lastTouchPos = p;
        _lastMoveTime = engine::Time::TimeSinceStartPrecise();
        _suppressClick = true;
        return;
    }
    // Worked out from the drag's start, not from the last step, so errors do not add up. From
    // position 100, a finger 30 further down gives 70.
    engine::Vector2 want = _posAtTouch - (p - _touchStart);
    if (!scrollsX()) want.x = _pos.x;
    if (!scrollsY()) want.y = _pos.y;
    const engine::Vector2 inside = clampPos(want);
    engine::Vector2 next = inside;
    // A wanted position of -40 has its inside at 0 and ends up at -20: the content follows at half
    // the pace beyond an edge.
    if (BouncebackEffect) next = inside + (want - inside) * PullResistance;

    const double now = engine::Time::TimeSinceStartPrecise();
    const float dt = static_cast<float>(now - _lastMoveTime);
    const engine::Vector2 step = _lastTouchPos - p;  // content moves against the finger
    if (dt > 0) {
        // A step of 12 in 0.016 s is 750 per second; with a previous velocity of 500 the result is
        // 100 + 600 = 700.
        const engine::Vector2 v = step / dt;
        // Smoothed, so that one uneven frame does not decide the throw.
        _velocity = _velocity * 0.2f + v * 0.8f;
        _lastMoveTime = now;
    }
    _lastTouchPos = p;
    setPosNow(next);
}

void ScrollPane::onTouchEnd(EventContext& context) {
    if (_disposed || !_touchDown || touchIdOf(context) != _touchId) return;
    _touchDown = false;
    _touchId = -1;
    // A touch that never became a drag is a tap and raises no scroll events.
    if (!_dragging) return;
    _dragging = false;

    // A finger that rested before letting go throws nothing.
    const double idle = engine::Time::TimeSinceStartPrecise() - _lastMoveTime;
    if (idle > 0.1) _velocity = {};

    // Raised before the spring-back starts, while the content is still pulled out. A negative
    // position means it was pulled down past its top.
    if (scrollsY()) {
        if (_pos.y < 0) DispatchEvent(PullDownReleaseEvent);
        else if (_pos.y > OverlapHeight()) DispatchEvent(PullUpReleaseEvent);
    }
    // A handler of the release events may have disposed the pane.
    if (_disposed) return;
    if (!scrollsX()) _velocity.x = 0;
    if (!scrollsY()) _velocity.y = 0;

    const engine::Vector2 inside = clampPos(_pos);
    // Beyond an edge the spring-back wins and the throw is dropped. Inside, the content coasts
    // only if it is fast enough; otherwise the scroll ends here.
    if (inside != _pos) {
        moveTo(inside, true, BounceDuration);
    } else if (Inertia && _velocity.Length() > RestSpeed) {
        _motion = Motion::Inertia;
        startFrameUpdates();
    } else {
        DispatchEvent(ScrollEndEvent);
    }
}

// The mark is set when a drag begins and used up by one click, so later clicks get through.
void ScrollPane::onClickCapture(EventContext& context) {
    if (!_suppressClick) return;
    _suppressClick = false;
    context.StopPropagation();
}

// ---- frames ----

void ScrollPane::startFrameUpdates() {
    // A token from before an engine reset does not count as registered, so the pane registers
    // again.
    if (_frameToken && _frameResetCount == engine::Player::ResetCount()) return;
    std::weak_ptr<ScrollPane> weak = weak_from_this();
    _frameToken = engine::Player::AddFrameUpdate([weak] {
        if (auto pane = weak.lock()) pane->frameUpdate();
    });
    _frameResetCount = engine::Player::ResetCount();
}

void ScrollPane::stopFrameUpdates() {
    // A token from an earlier engine run is only forgotten, as it might name another callback now.
    if (_frameToken && _frameResetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(_frameToken);
    _frameToken = 0;
}

void ScrollPane::frameUpdate() {
    if (_disposed || !Owner()) {
        _motion = Motion::None;
        stopFrameUpdates();
        return;
    }
    applyPending();
    const float dt = engine::Time::FrameTime();
    if (_motion == Motion::Tween) {
        _tweenElapsed += dt;
        const float t = _tweenDuration > 0 ? std::min(1.0f, _tweenElapsed / _tweenDuration) : 1;
        const float k = easeOutCubic(t);
        // Computed from the start point each frame, and t is capped at 1, so a late frame cannot
        // overshoot. From 0 to 200, half the time gives 175.
        setPosNow(_tweenFrom + (_tweenTo - _tweenFrom) * k);
        if (t >= 1) finishMotion();
    } else if (_motion == Motion::Inertia) {
        // Frame time in sixtieths of a second, which makes the slowdown independent of the frame
        // rate: at 1/30 s this is 2, so a rate of 0.9 keeps 0.81 of the speed, and beyond an edge
        // a further 0.36 of that.
        const float frames = dt * 60;
        const engine::Vector2 inside = clampPos(_pos);
        const bool outside = inside != _pos;
        float keep = std::pow(std::clamp(DecelerationRate, 0.0f, 1.0f), frames);
        if (outside) keep *= std::pow(OutsideDeceleration, frames);
        _velocity = _velocity * keep;
        engine::Vector2 next = _pos + _velocity * dt;
        // Without the bounce effect an axis stops dead at its edge while the other may coast on.
        if (!BouncebackEffect) {
            const engine::Vector2 clamped = clampPos(next);
            if (clamped.x != next.x) _velocity.x = 0;
            if (clamped.y != next.y) _velocity.y = 0;
            next = clamped;
        }
        setPosNow(next);
        // Once slow enough, inertia either hands over to a spring-back tween, if it ended beyond
        // an edge, or finishes.
        if (_velocity.Length() <= RestSpeed) {
            const engine::Vector2 rest = clampPos(_pos);
            if (rest != _pos) moveTo(rest, true, BounceDuration);
            else finishMotion();
        }
    } else if (!_clampPending) {
        // Nothing is left to do. A clamp held back by a touch keeps the callback until the touch
        // is over.
        stopFrameUpdates();
    }
}

// The state is reset before the event, so a handler that starts a new move does not have it undone
// here.
void ScrollPane::finishMotion() {
    _motion = Motion::None;
    _velocity = {};
    stopFrameUpdates();
    DispatchEvent(ScrollEndEvent);
}

}  // namespace ui
