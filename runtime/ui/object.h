#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/events.h"

namespace ui {

class Component;
class Filter;
class GearSet;
class Group;
class IHitTest;
class PackageItem;
class Relations;
class UIRenderer;

// A UI object: a rectangle in design pixels (origin at the top left, y downward) relative to its
// parent, with pivot, scale, rotation, alpha, visibility and touchability, shown by one display
// object. Objects are shared (scripts hold them); a parent holds its children, a child its parent
// weakly. A disposed object keeps answering its getters, and its setters do nothing.
class Object : public EventDispatcher, public std::enable_shared_from_this<Object> {
public:
    Object();
    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    float X() const { return _x; }
    float Y() const { return _y; }
    engine::Vector2 XY() const { return {_x, _y}; }
    void SetXY(float x, float y);
    void SetX(float x) { SetXY(x, _y); }
    void SetY(float y) { SetXY(_x, y); }

    float Width() const { return _width; }
    float Height() const { return _height; }
    void SetSize(float width, float height);
    void SetWidth(float width) { SetSize(width, _height); }
    void SetHeight(float height) { SetSize(_width, height); }

    // The pivot as fractions of the size; as an anchor, x and y place the pivot instead of the
    // top-left corner.
    float PivotX() const { return _pivotX; }
    float PivotY() const { return _pivotY; }
    bool PivotAsAnchor() const { return _pivotAsAnchor; }
    void SetPivot(float x, float y, bool asAnchor = false);

    float ScaleX() const { return _scaleX; }
    float ScaleY() const { return _scaleY; }
    void SetScale(float sx, float sy);
    // Degrees, clockwise on screen.
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees);

    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    // The alpha times every parent's.
    float ComputedAlpha() const;

    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    // Visible, and so is every group it belongs to: whether it shows.
    bool VisibleWithGroups() const;
    bool Touchable() const { return _touchable; }
    // An untouchable object takes no touches, nor does anything below it or in it as a group.
    void SetTouchable(bool touchable);
    bool TouchableWithGroups() const;
    bool Grayed() const { return _grayed; }
    virtual void SetGrayed(bool grayed);

    // The group this object belongs to, or null. A group acts on its members while they share a
    // parent: it hides them, its alpha multiplies theirs, its touchable flag reaches them, graying it
    // grays them and moving it moves them. Joining a group that is this object or belongs to it,
    // directly or through other groups, is refused.
    std::shared_ptr<Group> GetGroup() const { return _group.lock(); }
    void SetGroup(const std::shared_ptr<Group>& group);

    // The gears that tie its properties to controllers' pages; made on first use. An object hidden
    // by its display gears does not show, whatever its own visibility (VisibleWithGroups).
    GearSet& Gears();
    bool HasGears() const { return _gears != nullptr; }

    // The filter over the object and everything below it (colour matrix, blur), or null. A filter set
    // on another object leaves that one.
    const std::shared_ptr<Filter>& GetFilter() const { return _filter; }
    void SetFilter(std::shared_ptr<Filter> filter);

    // Among siblings, objects with a higher sorting order are painted later; equal ones keep the
    // children order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Whatever a script stored.
    std::any Data() const { return _data; }
    void SetData(std::any data) { _data = std::move(data); }

    std::shared_ptr<Component> Parent() const { return _parent.lock(); }
    void RemoveFromParent();
    bool OnStage() const { return _onStage; }

    DisplayObject& Display() { return *_display; }
    const DisplayObject& Display() const { return *_display; }
    // The display object as a handle that keeps this object alive.
    std::shared_ptr<DisplayObject> DisplayHandle() { return {shared_from_this(), _display.get()}; }

    // Idempotent: leaves the parent (and the stage), disposes the children, kills the object's UI
    // tweens and destroys the display object.
    virtual void Dispose();
    bool IsDisposed() const { return _disposed; }

    // Global coordinates are the stage's: screen pixels from the top-left corner, y downward.
    engine::Vector2 LocalToGlobal(engine::Vector2 local) const;
    engine::Vector2 GlobalToLocal(engine::Vector2 global) const;
    // Root coordinates are the UI root's design pixels.
    engine::Vector2 LocalToRoot(engine::Vector2 local) const;
    engine::Vector2 RootToLocal(engine::Vector2 root) const;
    // A point of this object in another's coordinates (null: the UI root's).
    engine::Vector2 TransformPoint(engine::Vector2 point, const Object* targetSpace) const;
    // A rectangle (x, y the top-left corner) in another's coordinates: the bounds of its corners.
    engine::Rect TransformRect(engine::Rect rect, const Object* targetSpace) const;
    // The point in this object's coordinates under a stage point, without checking the bounds.
    engine::Vector2 StageToLocal(engine::Vector2 stagePoint) const { return GlobalToLocal(stagePoint); }

    EventListener& OnClick() { return Listener(EventType::Click); }
    EventListener& OnTouchBegin() { return Listener(EventType::TouchBegin); }
    EventListener& OnTouchMove() { return Listener(EventType::TouchMove); }
    EventListener& OnTouchEnd() { return Listener(EventType::TouchEnd); }
    EventListener& OnAddedToStage() { return Listener(EventType::AddedToStage); }
    EventListener& OnRemovedFromStage() { return Listener(EventType::RemovedFromStage); }
    EventListener& OnSizeChanged() { return Listener(EventType::SizeChanged); }
    EventListener& OnPositionChanged() { return Listener(EventType::PositionChanged); }

    // How this object follows its parent or siblings when they move or resize (made on first use).
    ui::Relations& Relations();
    bool HasRelations() const { return _relations != nullptr; }
    // The relations as a handle that keeps this object alive.
    std::shared_ptr<ui::Relations> RelationsHandle() { return {shared_from_this(), &Relations()}; }

    const std::shared_ptr<PackageItem>& GetPackageItem() const { return _packageItem; }
    void SetPackageItem(std::shared_ptr<PackageItem> item) { _packageItem = std::move(item); }
    // Builds the object from its package item; the base has nothing to build.
    virtual void ConstructFromResource() {}

    // Reads the object's own members from its description in a package, before it joins its
    // parent: base fields name, x, y, width, height, pivot [x, y], anchor, scale [x, y], rotation,
    // alpha, visible, touchable, grayed, sortingOrder, data. Members of the wrong type are skipped.
    virtual void SetupBeforeAdd(const nlohmann::json& description);
    // After the parent's children and controllers exist: the base joins its group (`group`, the name
    // of a sibling group) and ties its gears (`gears`) to the parent's controllers.
    virtual void SetupAfterAdd(const nlohmann::json& description);

    // Hit test in local coordinates: inside [0, width) x [0, height), or, with a hit area, on it.
    virtual bool HitTestLocal(engine::Vector2 local) const;
    // What decides which points hit the object (a rectangle, its picture's pixels, a shape); null:
    // the object's rectangle.
    const std::shared_ptr<IHitTest>& HitArea() const { return _hitArea; }
    void SetHitArea(std::shared_ptr<IHitTest> area) {
        if (!_disposed) _hitArea = std::move(area);
    }

    // Called for every object being disposed (the UI tweens kill theirs there); a token for removal.
    static int AddDisposeHook(std::function<void(Object&)> hook);
    static void RemoveDisposeHook(int token);

    EventDispatcher* BubbleParent() const override;
    std::shared_ptr<EventDispatcher> SharedDispatcher() override { return shared_from_this(); }

    // Asks the stage to give the renderers their paint order again before the next draw; kinds that
    // add or swap renderers call it.
    static void InvalidatePaintOrder();

protected:
    struct AsContainer {};
    explicit Object(AsContainer);
    // Kinds with a display object of their own kind (the movie clip's).
    explicit Object(std::unique_ptr<DisplayObject> display);

    // Gives a renderer of the object its size, inherited alpha and grayed state.
    void applyRendererState(UIRenderer& renderer) const;

    virtual void handleSizeChanged() {}
    virtual void handlePositionChanged() {}
    virtual void handleAlphaChanged() {}
    virtual void handleGrayedChanged() {}
    virtual void handleVisibleChanged() {}

private:
    friend class Component;
    friend class GearSet;
    friend class Group;
    friend class Stage;

    void updateTransform();
    // Its own visibility and its display gears' answer, without its groups.
    bool shownByItself() const;
    // Lets go of the filter (it leaves the object).
    void dropFilter();
    // The group it belongs to while they share a parent.
    Group* activeGroup() const;
    // Shows or hides the display object by VisibleWithGroups and tells whoever depends on it.
    void applyVisible();
    // Its group changed, joined or left the parent: shown state, alpha and grayed again.
    void groupChanged();
    // Marks this object and everything below it on or off the stage, raising the events.
    void setOnStage(bool onStage);

    std::unique_ptr<DisplayObject> _display;
    std::string _name;
    float _x = 0, _y = 0;
    float _width = 0, _height = 0;
    float _pivotX = 0, _pivotY = 0;
    bool _pivotAsAnchor = false;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _grayed = false;
    int _sortingOrder = 0;
    std::any _data;
    std::weak_ptr<Component> _parent;
    std::weak_ptr<Group> _group;
    bool _onStage = false;
    bool _disposed = false;
    bool _topLevel = false;  // a child of the stage itself (the root, panels)
    std::shared_ptr<PackageItem> _packageItem;
    std::unique_ptr<GearSet> _gears;
    std::unique_ptr<ui::Relations> _relations;
    std::shared_ptr<Filter> _filter;
    std::shared_ptr<IHitTest> _hitArea;
};

}  // namespace ui
