#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/events.h"
#include "runtime/ui/stage_engine.h"
#include "runtime/ui/update_context.h"

namespace ui {

class Object;

// The stage: one engine scene object "Stage" at the world origin, kept across scene loads, holding
// the UI root and the panels' UIs. 1 world unit is 1 screen pixel there. Stage coordinates are
// screen pixels from the top-left corner, y downward; screen points have y upward.
//
// Touches and clicks are injected at screen points and take effect when the next frame starts (they
// also reach the engine's input, whose colliders get a touch only when it began on no UI object).
// Each is hit-tested against the visible, touchable objects, the
// topmost first, and raised on the object hit as an input event that bubbles up to the stage.
// A touch that missed every object is raised on the stage itself. Handlers that capture a touch at
// its begin also get its moves and end wherever the finger goes. A touch that ends where it began
// (within one common ancestor) is a click on that ancestor.
//
// Before the cameras draw, the stage gives every renderer under its objects a sorting order in paint
// order when the tree changed, and paints the objects in painting mode.
class Stage : public EventDispatcher {
public:
    static Stage& Instance();
    static bool HasInstance();

    const engine::Ref<engine::SceneObject>& GetSceneObject() const { return _display->GetSceneObject(); }
    Container& DisplayContainer() { return *_display; }
    const Container& DisplayContainer() const { return *_display; }

    // Objects directly on the stage (the root, panels' UIs), painted by sorting order.
    void AddChild(const std::shared_ptr<Object>& object);
    void RemoveChild(Object* object);
    const std::vector<std::shared_ptr<Object>>& Children() const { return _children; }

    static engine::Vector2 ScreenToStage(engine::Vector2 screen);
    static engine::Vector2 StageToScreen(engine::Vector2 stage);

    // Injection at screen points (pixels from the lower left).
    void BeginTouch(int touchId, engine::Vector2 screen);
    void MoveTouch(int touchId, engine::Vector2 screen);
    void EndTouch(int touchId);
    // A touch down and up at one point.
    void Click(engine::Vector2 screen, int touchId = 0);

    // The topmost visible, touchable object under a stage point, or null.
    std::shared_ptr<Object> HitTest(engine::Vector2 stagePoint) const;
    // The object the last touch began on (null: the stage itself or none).
    std::shared_ptr<Object> TouchTarget() const { return _lastTarget.lock(); }
    // Whether any finger is down, as the stage has taken them.
    bool TouchScreen() const { return !_touches.empty(); }
    // Where a finger is, in stage coordinates, as the stage has taken it; a touch id of -1 asks for
    // the first finger down and gets its id. False when no such finger is down.
    bool FindTouch(int& touchId, engine::Vector2& stagePoint) const;

    void SetPaintOrderDirty() { _paintOrderDirty = true; }
    bool PaintOrderDirty() const { return _paintOrderDirty; }
    // How many times the renderers were given their paint order; for tests and benchmarks.
    int PaintOrderPasses() const { return _paintOrderPasses; }
    // Gives the paint order now when the tree changed; the stage does this before every draw.
    void UpdatePaintOrder();
    // The engine component driving the stage's frames.
    const engine::Ref<StageEngine>& Engine() const { return _engine; }
    // The context of the latest paint pass.
    const UpdateContext& Context() const { return _context; }

    // Forgets the stage; the next Instance makes a new one. For tests.
    static void Reset();

    ~Stage() override;

private:
    friend class Object;
    friend class DisplayObject;
    friend class StageEngine;

    Stage();
    void frameUpdate();
    void preRender();
    void childOrderChanged() { _sortedValid = false; }
    const std::vector<std::shared_ptr<Object>>& paintOrder() const;
    engine::Ref<engine::Transform> offStageHolder() const;
    void addPainting(DisplayObject* display);
    void removePainting(DisplayObject* display);

    enum class InputKind { Begin, Move, End };
    struct Injected {
        InputKind kind;
        int touchId;
        engine::Vector2 screen;
    };
    struct TouchState {
        engine::Vector2 stage;
        std::weak_ptr<Object> target;
        bool targetIsStage = false;
        std::vector<std::weak_ptr<EventDispatcher>> capturers;
    };
    void process(const Injected& input);
    // The dispatcher an event at this point starts from: the hit object, or the stage.
    EventDispatcher* dispatcherAt(engine::Vector2 stagePoint, std::shared_ptr<Object>& hit);
    void sendToCapturers(const char* type, const InputEvent& event, const TouchState& touch,
                         EventDispatcher* chainStart);

    std::unique_ptr<Container> _display;
    engine::Ref<engine::SceneObject> _offStage;
    std::vector<std::shared_ptr<Object>> _children;
    mutable std::vector<std::shared_ptr<Object>> _sorted;
    mutable bool _sortedValid = false;
    std::vector<Injected> _queue;
    std::map<int, TouchState> _touches;
    std::weak_ptr<Object> _lastTarget;
    std::vector<DisplayObject*> _painting;
    bool _paintOrderDirty = true;
    int _paintOrderPasses = 0;
    UpdateContext _context;
    std::size_t _lastRendererCount = 0;
    engine::Ref<StageEngine> _engine;
};

}  // namespace ui
