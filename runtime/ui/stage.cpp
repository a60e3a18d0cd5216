/*
 * Owns the top of the UI tree and drives it each frame: injected touches are queued, then
 * frameUpdate processes them in order and runs the timers, and preRender hands out the paint order
 * and paints the displays in painting mode. Hit testing and painting walk the same ordered
 * children in opposite directions, so what is painted last is touched first. A touch's state lives
 * in _touches from its begin to its end and carries the begin target and the capturers between
 * those events. The single instance is bound to the player's reset count and is replaced once that
 * count moves on.
 */
#include "runtime/ui/stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/input.h"
#include "runtime/engine/player.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/component.h"
#include "runtime/ui/filter.h"
#include "runtime/ui/hit_tests.h"
#include "runtime/ui/root.h"
#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/stage_engine.h"
#include "runtime/ui/timers.h"

namespace ui {
namespace {

struct Holder {
    std::unique_ptr<Stage> stage;
    // The player's reset count when the stage was made; a different count now means the stage
    // belongs to an earlier run.
    unsigned resetCount = 0;
};

Holder& holder() {
    static Holder h;
    return h;
}

// A point of the parent's local space (engine axes) in a child's, undoing its local transform.
bool intoLocal(const engine::Transform& t, engine::Vector3& p) {
    // Undoes position, then rotation, then scale. Without rotation, point (30, -20) in a child at
    // (10, -10) with scale 2 becomes (10, -5). A zero scale cannot be undone, so it fails and
    // leaves the point as it was.
    const engine::Vector3 s = t.LocalScale();
    if (s.x == 0 || s.y == 0) return false;
    engine::Vector3 q = t.LocalRotation().Inverse() * (p - t.LocalPosition());
    p = {q.x / s.x, q.y / s.y, 0};
    return true;
}

// Searches depth first, children before the object itself, and returns the first hit. A hidden,
// untouchable or disposed object ends the search for its whole subtree. The point is passed by
// value, so each level converts its own copy.
std::shared_ptr<Object> hitObject(const std::shared_ptr<Object>& o, engine::Vector3 point) {
    if (o->IsDisposed() || !o->VisibleWithGroups() || !o->TouchableWithGroups()) return nullptr;
    auto t = o->Display().GetTransform();
    if (!t || !intoLocal(*t, point)) return nullptr;
    if (auto* c = dynamic_cast<Component*>(o.get())) {
        engine::Vector3 inner = point;
        bool reach = true;
        if (const auto& pane = c->ScrollPane()) {
            // Its scroll bars lie over the content.
            for (const auto* bar : {&pane->HorizontalScrollBar(), &pane->VerticalScrollBar()})
                if (*bar)
                    if (auto hit = hitObject(*bar, point)) return hit;
            // A scrolling component's children take touches inside its view only, where they show.
            auto content = pane->ContentContainer().GetTransform();
            // ViewRect has y downward while the point has y upward, hence the sign change. If the
            // point is outside the view or the content cannot be entered, the children are skipped
            // but the component itself can still be hit.
            reach = pane->ViewRect().Contains({point.x, -point.y}) && content && intoLocal(*content, inner);
        }
        // Children painted last are on top.
        const auto& kids = c->PaintOrder();
        for (auto it = kids.rbegin(); reach && it != kids.rend(); ++it)
            if (auto hit = hitObject(*it, inner)) return hit;
    }
    return o->HitTestLocal({point.x, -point.y}) ? o : nullptr;
}

}  // namespace

Stage& Stage::Instance() {
    auto& h = holder();
    // The old stage goes before the new count is stored, so its destructor sees the mismatch and
    // leaves the engine objects of the earlier run alone.
    if (h.stage && h.resetCount != engine::Player::ResetCount()) h.stage.reset();
    if (!h.stage) {
        h.resetCount = engine::Player::ResetCount();
        h.stage.reset(new Stage());
    }
    return *h.stage;
}

bool Stage::HasInstance() {
    auto& h = holder();
    return h.stage && h.resetCount == engine::Player::ResetCount();
}

Stage::Stage() : _display(std::make_unique<Container>(nullptr, "Stage", false)) {
    auto so = _display->GetSceneObject();
    engine::SceneManager::KeepAlive(so.Get());
    _offStage = engine::SceneObject::Create("OffStage");
    _offStage->SetLayer(so->Layer());
    _offStage->GetTransform()->SetParent(so->GetTransform(), false);
    // Being inactive, this holder keeps whatever is parented under it from being drawn.
    _offStage->SetActive(false);
    StageCamera::Create(so->GetTransform());
    // A touch on a UI object is the UI's: the scene's colliders under it do not get it.
    engine::Input::SetTouchBlocker([](engine::Vector2 screen) {
        // HasInstance comes first so that a mere touch query does not create a stage through
        // Instance.
        return HasInstance() && Instance().HitTest(ScreenToStage(screen)) != nullptr;
    });
    _engine = StageEngine::Attach(*this);
}

Stage::~Stage() {
    // The engine side stops driving a stage that is gone.
    if (engine::Player::ResetCount() == holder().resetCount && _engine.Alive()) engine::Object::DestroyImmediate(_engine);
}

// Engine objects are destroyed only if they belong to the current run; a stage from an earlier run
// is just dropped. The engine component goes last, in the destructor.
void Stage::Reset() {
    Timers::Reset();
    auto& h = holder();
    if (!h.stage) return;
    if (h.resetCount == engine::Player::ResetCount()) {
        // Loops over a copy, as a child being disposed may take itself out of _children.
        auto children = h.stage->_children;
        for (auto& c : children) c->Dispose();
        if (h.stage->_offStage.Alive()) engine::Object::DestroyImmediate(h.stage->_offStage);
        h.stage->_display->Destroy();
    }
    h.stage.reset();
}

engine::Ref<engine::Transform> Stage::offStageHolder() const {
    return _offStage.Alive() ? _offStage->GetTransform() : engine::Ref<engine::Transform>();
}

void Stage::AddChild(const std::shared_ptr<Object>& object) {
    if (!object || object->IsDisposed() || object->_topLevel) return;
    // Leaves the old parent before being marked as top level, so the object is not held in two
    // places. setOnStage comes last, when the display already hangs under the stage.
    object->RemoveFromParent();
    object->_topLevel = true;
    _children.push_back(object);
    _sortedValid = false;
    object->Display().SetParent(_display.get());
    object->setOnStage(true);
}

void Stage::RemoveChild(Object* object) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == object; });
    if (it == _children.end()) return;
    // Holds the object through the rest of the method, as the list may have had the last
    // reference.
    auto keep = *it;
    _children.erase(it);
    _sortedValid = false;
    keep->_topLevel = false;
    keep->Display().SetParent(nullptr);
    keep->setOnStage(false);
}

const std::vector<std::shared_ptr<Object>>& Stage::paintOrder() const {
    if (!_sortedValid) {
        _sorted = _children;
        // The stable sort keeps objects of equal sorting order in the order they were added: A 0,
        // B 1, C 0 become A, C, B.
        std::stable_sort(_sorted.begin(), _sorted.end(), [](auto& a, auto& b) { return a->SortingOrder() < b->SortingOrder(); });
        _sortedValid = true;
    }
    return _sorted;
}

engine::Vector2 Stage::ScreenToStage(engine::Vector2 screen) {
    // With a screen 720 high, a screen y of 700 becomes 20 from the top. StageToScreen is the same
    // sum, so each undoes the other.
    return {screen.x, static_cast<float>(engine::Screen::Height()) - screen.y};
}

engine::Vector2 Stage::StageToScreen(engine::Vector2 stage) {
    return {stage.x, static_cast<float>(engine::Screen::Height()) - stage.y};
}

void Stage::BeginTouch(int touchId, engine::Vector2 screen) {
    // The stage acts on this at its next frameUpdate, while the engine's input is told at once.
    _queue.push_back({InputKind::Begin, touchId, screen});
    engine::Input::BeginTouch(touchId, screen);
}

void Stage::MoveTouch(int touchId, engine::Vector2 screen) {
    _queue.push_back({InputKind::Move, touchId, screen});
    engine::Input::MoveTouch(touchId, screen);
}

void Stage::EndTouch(int touchId) {
    // An end carries no point; process uses the finger's last known position.
    _queue.push_back({InputKind::End, touchId, {}});
    engine::Input::EndTouch(touchId);
}

void Stage::Click(engine::Vector2 screen, int touchId) {
    BeginTouch(touchId, screen);
    EndTouch(touchId);
}

std::shared_ptr<Object> Stage::HitTest(engine::Vector2 stagePoint) const {
    // Hit areas that test the screen point (shapes) read it from the context.
    HitTestContext::Set(StageToScreen(stagePoint));
    // Stage y points down and engine y up, so the sign flips before the point is taken into the
    // stage's own space.
    engine::Vector3 p{stagePoint.x, -stagePoint.y, 0};
    if (auto t = _display->GetTransform()) p = t->InverseTransformPoint(p);
    const auto& order = paintOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto hit = hitObject(*it, p)) return hit;
    return nullptr;
}

bool Stage::FindTouch(int& touchId, engine::Vector2& stagePoint) const {
    // The map is ordered by id, so a negative id picks the lowest one down: with 3 and 5 down it
    // gives 3. On failure both arguments stay unchanged.
    auto it = touchId < 0 ? _touches.begin() : _touches.find(touchId);
    if (it == _touches.end()) return false;
    touchId = it->first;
    stagePoint = it->second.stage;
    return true;
}

void Stage::frameUpdate() {
    // The root is fitted to the screen before the touches are hit-tested, so they meet the current
    // layout.
    if (Root::HasInstance()) Root::Instance()->ApplyScreen();
    // The queue is taken out first, so input injected by a handler waits for the next frame
    // instead of changing the list being walked.
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& input : queue) process(input);
    Timers::Update(engine::Time::FrameTime());
}

EventDispatcher* Stage::dispatcherAt(engine::Vector2 stagePoint, std::shared_ptr<Object>& hit) {
    hit = HitTest(stagePoint);
    // The returned pointer does not own the object; the caller's hit keeps it alive while the
    // event is raised.
    return hit ? static_cast<EventDispatcher*>(hit.get()) : this;
}

void Stage::sendToCapturers(const char* type, const InputEvent& event, const TouchState& touch,
                            EventDispatcher* chainStart) {
    for (auto& weak : touch.capturers) {
        auto d = weak.lock();
        if (!d) continue;
        bool onChain = false;
        // A capturer on the bubble chain is skipped, because bubbling from chainStart already
        // covers it and it would otherwise get the event twice.
        for (EventDispatcher* c = chainStart; c && !onChain; c = c->BubbleParent()) onChain = c == d.get();
        if (onChain) continue;
        EventContext context(type, d.get(), &event);
        d->DispatchEvent(context);
    }
}

void Stage::process(const Injected& input) {
    switch (input.kind) {
        case InputKind::Begin: {
            if (_touches.contains(input.touchId)) {  // already down: a move
                process({InputKind::Move, input.touchId, input.screen});
                return;
            }
            TouchState& touch = _touches[input.touchId];
            touch.stage = ScreenToStage(input.screen);
            std::shared_ptr<Object> hit;
            EventDispatcher* start = dispatcherAt(touch.stage, hit);
            touch.target = hit;
            // Tells a touch that began on the stage from one whose target has since expired; the
            // weak pointer is null in both cases.
            touch.targetIsStage = !hit;
            _lastTarget = hit;
            InputEvent event{touch.stage.x, touch.stage.y, input.touchId, 1};
            auto capturers = std::make_shared<std::vector<std::weak_ptr<EventDispatcher>>>();
            auto keep = hit;  // handlers may dispose it
            start->BubbleEvent(EventType::TouchBegin, &event, {}, capturers.get());
            // Looked up again by id, since handlers have run in between. From here on, the objects
            // that captured the touch get its moves and end.
            if (auto it = _touches.find(input.touchId); it != _touches.end()) it->second.capturers = *capturers;
            return;
        }
        case InputKind::Move: {
            auto it = _touches.find(input.touchId);
            if (it == _touches.end()) return;
            const engine::Vector2 stagePoint = ScreenToStage(input.screen);
            if (stagePoint == it->second.stage) return;
            // Stored before any handler runs, so FindTouch already reports the new position to
            // them.
            it->second.stage = stagePoint;
            // A copy, so the capturer list being walked later does not depend on what handlers do
            // to _touches.
            const TouchState touch = it->second;
            std::shared_ptr<Object> hit;
            EventDispatcher* start = dispatcherAt(stagePoint, hit);
            InputEvent event{stagePoint.x, stagePoint.y, input.touchId, 0};
            start->BubbleEvent(EventType::TouchMove, &event);
            sendToCapturers(EventType::TouchMove, event, touch, start);
            return;
        }
        case InputKind::End: {
            auto it = _touches.find(input.touchId);
            if (it == _touches.end()) return;
            const TouchState touch = it->second;
            // Removed before the events go out, so handlers of the end no longer find this finger
            // down.
            _touches.erase(it);
            std::shared_ptr<Object> hit;
            EventDispatcher* start = dispatcherAt(touch.stage, hit);
            InputEvent event{touch.stage.x, touch.stage.y, input.touchId, 1};
            start->BubbleEvent(EventType::TouchEnd, &event);
            sendToCapturers(EventType::TouchEnd, event, touch, start);
            // The click goes to the nearest object both the begin and the end lie in.
            auto began = touch.target.lock();
            if (!began && !touch.targetIsStage) return;  // its target went away meanwhile
            EventDispatcher* common = nullptr;
            // Climbs from the end's object, and for each ancestor looks through the begin's whole
            // chain, so the first match is the nearest one. Beginning on a button's icon and
            // ending on its label clicks the button.
            for (EventDispatcher* a = start; a && !common; a = a->BubbleParent())
                for (EventDispatcher* b = began ? static_cast<EventDispatcher*>(began.get()) : this; b; b = b->BubbleParent())
                    if (a == b) {
                        common = a;
                        break;
                    }
            if (common) common->BubbleEvent(EventType::Click, &event);
            return;
        }
    }
}

void Stage::addPainting(DisplayObject* display) {
    // Each display is listed once, so it is not painted twice in a pass. The pointers do not own
    // the displays, so a display has to be removed before it is destroyed.
    if (std::find(_painting.begin(), _painting.end(), display) == _painting.end()) _painting.push_back(display);
}

void Stage::removePainting(DisplayObject* display) { std::erase(_painting, display); }

void Stage::preRender() {
    UpdatePaintOrder();
    // Painting may add or remove displays, so the loop walks a copy and checks that each entry is
    // still listed before touching it. One added meanwhile waits for the next pass.
    auto painting = _painting;
    for (auto* d : painting)
        if (std::find(_painting.begin(), _painting.end(), d) != _painting.end()) d->Paint();
}

void Stage::UpdatePaintOrder() {
    // A renderer switched on or off need not mark the tree dirty, so a changed count also forces a
    // pass. Equal numbers switched on and off leave the count as it was, and then the dirty flag
    // alone decides.
    const std::size_t rendererCount = engine::Renderer::Enabled().size();
    if (rendererCount != _lastRendererCount) _paintOrderDirty = true;
    if (!_paintOrderDirty) return;
    _paintOrderDirty = false;
    _lastRendererCount = rendererCount;
    ++_paintOrderPasses;
    UpdateContext& context = _context;
    context.Begin();
    // Gives the order to an object's own renderers and to the plain engine nodes below it,
    // stopping at displays that the outer walk reaches.
    auto giveEngineSubtree = [&](const engine::Ref<engine::Transform>& t) {
        std::vector<engine::Ref<engine::Transform>> stack{t};
        while (!stack.empty()) {
            auto node = std::move(stack.back());
            stack.pop_back();
            for (auto& r : node->GetSceneObject()->GetComponents<engine::Renderer>()) context.Apply(*r);
            // Pushed from last to first, so the stack hands the children back in their own order.
            for (int i = node->ChildCount() - 1; i >= 0; --i) {
                auto child = node->GetChild(i);
                // Objects of the tree get theirs in tree order; an object of no parent shown under
                // another's display (a loader's content image) is part of that one's drawing.
                const auto* display = DisplayObject::FromSceneObject(child->GetSceneObject().Get());
                if (!display || (display->Owner() && !display->Owner()->Parent())) stack.push_back(child);
            }
        }
    };
    // Each object is entered (its alpha, filter and, for its children, its scroll view's clip) and left
    // again after everything below it.
    struct Step {
        Object* object;
        // Set on the second visit, when everything below the object is done.
        bool leave = false;
        // This flag and the next record what was entered, so the second visit leaves exactly that.
        bool matrix = false;
        bool paintingOnly = false;
        bool clip = false;
    };
    std::vector<Step> stack;
    const auto& top = paintOrder();
    for (auto it = top.rbegin(); it != top.rend(); ++it) stack.push_back({it->get()});
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        Object* o = step.object;
        if (step.leave) {
            // A clip's own leave comes before the object's, once its children are done.
            if (step.clip) {
                context.LeaveClipping();
                continue;
            }
            // Leaves in the reverse order of entering: painting, colour filter, alpha.
            if (step.paintingOnly) context.LeavePaintingOnly();
            if (step.matrix) context.LeaveColorFilter();
            context.LeaveAlpha();
            continue;
        }
        // Skipped before anything is entered, so no leave step is owed.
        if (o->IsDisposed()) continue;
        context.EnterAlpha(o->Alpha());
        if (const auto& filter = o->GetFilter()) {
            if (const auto* m = filter->Matrix()) {
                context.EnterColorFilter(*m);
                step.matrix = true;
            }
            if (filter->DrawsFromPainting()) {
                context.EnterPaintingOnly();
                step.paintingOnly = true;
            }
        }
        auto t = o->Display().GetTransform();
        if (t) giveEngineSubtree(t);
        auto* c = dynamic_cast<Component*>(o);
        step.leave = true;
        // Pushed before the children, so it comes off the stack after them.
        stack.push_back(step);
        if (!c) continue;
        if (const auto& pane = c->ScrollPane()) {
            // The bars are painted over the children, outside the view's clip (left before them).
            for (const auto* bar : {&pane->VerticalScrollBar(), &pane->HorizontalScrollBar()})
                if (*bar) stack.push_back({bar->get()});
            if (t) {
                // Children show inside the view only.
                const engine::Rect view = pane->ViewRect();
                // The view is given by its top with y downward, the clip by its bottom with y
                // upward: a view at y 0 and 100 high becomes a clip from -100 to 0.
                context.EnterClipping(t, {view.x, -(view.y + view.height), view.width, view.height});
                stack.push_back({o, true, false, false, true});
            }
        }
        const auto& kids = c->PaintOrder();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({it->get()});
    }
    context.End();
}

}  // namespace ui
