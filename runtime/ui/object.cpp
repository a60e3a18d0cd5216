/*
 * Keeps the state of a UI object and carries it over to its display object, whose local space has
 * y pointing up instead of down. The geometry setters ignore a disposed object or an unchanged
 * value, then store the fields and rebuild the display transform; position and size also tell the
 * subclass hook, the listeners and the parent, in that order. Visibility, alpha and touchability
 * are worked out on demand by walking the groups, and for alpha the parents too. Disposal leaves
 * the tree first and tears down the display object afterwards, while the plain fields stay
 * readable.
 */
#include "runtime/ui/object.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/engine/hook_list.h"
#include "runtime/engine/quaternion.h"
#include "runtime/ui/component.h"
#include "runtime/ui/filter.h"
#include "runtime/ui/gear.h"
#include "runtime/ui/group.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/relations.h"
#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/render/ui_renderer.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/tween.h"

namespace ui {
namespace {

// A function-local static is built on the first call, so a hook can be added from another file's
// static initialisation without depending on its order.
engine::HookList<Object&>& disposeHooks() {
    static engine::HookList<Object&> hooks;
    return hooks;
}

// UI points (y down) and the engine's local points (y up) of a display transform.
engine::Vector3 toEngine(engine::Vector2 p) { return {p.x, -p.y, 0}; }
// Undoes toEngine: (3, 5) goes in as (3, -5, 0) and comes back as (3, 5). The depth is dropped.
engine::Vector2 toUI(engine::Vector3 p) { return {p.x, -p.y}; }

}  // namespace

// The display object receives this pointer while the object is still under construction, when
// shared_from_this cannot be used yet.
Object::Object() : _display(std::make_unique<DisplayObject>(this, "UIObject")) {}
Object::Object(AsContainer) : _display(std::make_unique<Container>(this, "UIComponent")) {}
Object::Object(std::unique_ptr<DisplayObject> display) : _display(std::move(display)) {}

// Also runs after Dispose, so Destroy has to accept a second call. The filter goes first because
// it holds its target as a bare pointer. Neither the dispose hooks nor the removal events are
// raised from here.
Object::~Object() {
    dropFilter();
    if (_display) _display->Destroy();
}

void Object::SetName(std::string name) {
    if (_disposed) return;
    _name = std::move(name);
    // An empty name stays empty in Name(); the scene object alone gets the substitute text.
    if (auto so = _display->GetSceneObject(); so.Alive()) so->SetName(_name.empty() ? "UIObject" : _name);
}

// The fields and the transform are up to date before anyone is told, so a handler reads the new
// position. Setting the same position again from a handler ends at the first check instead of
// recursing.
void Object::SetXY(float x, float y) {
    if (_disposed || (x == _x && y == _y)) return;
    _x = x;
    _y = y;
    updateTransform();
    handlePositionChanged();
    DispatchEvent(EventType::PositionChanged);
    if (auto p = Parent()) p->handleChildBoundsChanged(*this);
}

void Object::SetSize(float width, float height) {
    if (_disposed || (width == _width && height == _height)) return;
    _width = width;
    _height = height;
    updateTransform();
    handleSizeChanged();
    DispatchEvent(EventType::SizeChanged);
    if (auto p = Parent()) p->handleChildBoundsChanged(*this);
}

// No event is raised and X and Y keep their values, even though switching the anchor on or off
// moves the picture.
void Object::SetPivot(float x, float y, bool asAnchor) {
    if (_disposed || (x == _pivotX && y == _pivotY && asAnchor == _pivotAsAnchor)) return;
    _pivotX = x;
    _pivotY = y;
    _pivotAsAnchor = asAnchor;
    updateTransform();
}

void Object::SetScale(float sx, float sy) {
    if (_disposed || (sx == _scaleX && sy == _scaleY)) return;
    _scaleX = sx;
    _scaleY = sy;
    updateTransform();
}

void Object::SetRotation(float degrees) {
    if (_disposed || degrees == _rotation) return;
    _rotation = degrees;
    updateTransform();
}

void Object::SetAlpha(float alpha) {
    if (_disposed) return;
    // NaN is caught separately because clamp would let it through. Clamping comes before the
    // comparison, so setting 2 on an object at 1 counts as no change.
    alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == _alpha) return;
    _alpha = alpha;
    handleAlphaChanged();
}

// Groups are not parents, so their alphas are multiplied in at every level of the parent chain.
// With an own alpha of 0.5, a group at 0.5 and a parent at 0.8 the result is 0.2.
float Object::ComputedAlpha() const {
    auto withGroups = [](const Object& o) {
        float a = o._alpha;
        for (const Group* g = o.activeGroup(); g; g = g->activeGroup()) a *= g->_alpha;
        return a;
    };
    float a = withGroups(*this);
    for (auto p = Parent(); p; p = p->Parent()) a *= withGroups(*p);
    return a;
}

void Object::SetVisible(bool visible) {
    if (_disposed || visible == _visible) return;
    _visible = visible;
    applyVisible();
}

bool Object::shownByItself() const { return _visible && (!_gears || _gears->Shows()); }

// Looks at the object and its groups but not at its parents: a child of a hidden parent can still
// answer true.
bool Object::VisibleWithGroups() const {
    if (!shownByItself()) return false;
    for (const Group* g = activeGroup(); g; g = g->activeGroup())
        if (!g->shownByItself()) return false;
    return true;
}

GearSet& Object::Gears() {
    if (!_gears) _gears = std::make_unique<GearSet>(*this);
    return *_gears;
}

// Runs in full even when the shown state comes out the same, so the hook and the parent must cope
// with repeated calls.
void Object::applyVisible() {
    _display->SetActive(VisibleWithGroups());
    handleVisibleChanged();
    if (auto p = Parent()) p->handleChildBoundsChanged(*this);
}

void Object::SetTouchable(bool touchable) {
    if (_disposed) return;
    _touchable = touchable;
}

bool Object::TouchableWithGroups() const {
    if (!_touchable) return false;
    for (const Group* g = activeGroup(); g; g = g->activeGroup())
        if (!g->_touchable) return false;
    return true;
}

// A group that has expired compares equal to null, so clearing it then does nothing.
void Object::SetGroup(const std::shared_ptr<Group>& group) {
    if (_disposed || group.get() == _group.lock().get()) return;
    // Follows the stored group links, not activeGroup, so a cycle is refused even among groups
    // that do not share a parent at the moment. A cycle would keep the loops over activeGroup from
    // ending once the parents matched.
    for (const Object* g = group.get(); g; g = g->_group.lock().get())
        if (g == this) return;
    _group = group;
    groupChanged();
}

// Null when the group is gone or disposed, or when the two do not share a live parent; two objects
// without a parent do not count as sharing one. The result is a bare pointer that owns nothing, so
// use it at once and do not store it.
Group* Object::activeGroup() const {
    auto g = _group.lock();
    if (!g || g->_disposed) return nullptr;
    auto parent = _parent.lock();
    return parent && parent == g->_parent.lock() ? g.get() : nullptr;
}

void Object::groupChanged() {
    if (_disposed) return;
    // Like a parent's, a group's gray reaches its members when they join; leaving keeps theirs.
    if (const Group* g = activeGroup(); g && g->_grayed) SetGrayed(true);
    applyVisible();
    // ComputedAlpha includes the groups, so the inherited alpha may differ now although the
    // object's own did not change.
    handleAlphaChanged();
}

void Object::SetGrayed(bool grayed) {
    if (_disposed || grayed == _grayed) return;
    _grayed = grayed;
    handleGrayedChanged();
}

void Object::SetSortingOrder(int order) {
    if (_disposed || order == _sortingOrder) return;
    _sortingOrder = order;
    if (auto p = Parent()) p->childOrderChanged();
    if (_topLevel) Stage::Instance().childOrderChanged();
    InvalidatePaintOrder();
}

// The transform's origin is the top-left corner; scale and rotation turn about the pivot, so the
// position moves by what they do to the pivot point.
void Object::updateTransform() {
    // Without a transform the fields still hold the new values; only the display is left alone.
    auto t = _display->GetTransform();
    if (!t) return;
    // The pivot in engine units, relative to the top-left corner, hence the negative y.
    const engine::Vector3 pivot{_pivotX * _width, -_pivotY * _height, 0};
    float left = _x, top = _y;
    // X and Y name the pivot here, so step back to the corner. With a 100 x 40 object, pivot 0.5,
    // 0.5 and position (10, 20), the corner is (-40, 0).
    if (_pivotAsAnchor) {
        left -= pivot.x;
        top += pivot.y;
    }
    // A clockwise turn on screen is a negative angle once y points up.
    const engine::Quaternion rotation = engine::Quaternion::FromEuler(0, 0, -_rotation);
    const engine::Vector3 scale{_scaleX, _scaleY, 1};
    const engine::Vector3 moved = rotation * engine::Vector3::Multiply(pivot, scale);
    // Depth is not part of this object's state, so whatever the transform holds is kept.
    const float z = t->LocalPosition().z;
    // For a 100 x 40 object at (10, 20) with a centred pivot and scale 2, pivot is (50, -20) and
    // moved is (100, -40). The origin becomes (-40, 0), and the centre stays at (60, 40) in UI
    // points.
    t->SetLocalPosition({left + pivot.x - moved.x, -top + pivot.y - moved.y, z});
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
}

void Object::RemoveFromParent() {
    if (auto p = Parent()) p->RemoveChild(shared_from_this());
    else if (_topLevel) Stage::Instance().RemoveChild(this);
}

void Object::setOnStage(bool onStage) {
    // Marks the whole subtree first, then raises the events top-down on a snapshot: handlers may
    // change the tree.
    std::vector<std::shared_ptr<Object>> changed;
    std::vector<std::shared_ptr<Object>> stack{shared_from_this()};
    while (!stack.empty()) {
        auto o = std::move(stack.back());
        stack.pop_back();
        // An object already in the wanted state is skipped together with everything below it.
        if (o->_onStage == onStage) continue;
        o->_onStage = onStage;
        changed.push_back(o);
        if (auto* c = dynamic_cast<Component*>(o.get()))
            for (auto it = c->_children.rbegin(); it != c->_children.rend(); ++it) stack.push_back(*it);
    }
    // Asked for once per subtree, before the handlers run.
    InvalidatePaintOrder();
    // An earlier handler may have disposed an object in the snapshot: it then gets no added event,
    // but the removed event is still delivered.
    for (auto& o : changed)
        if (!o->_disposed || !onStage) o->DispatchEvent(onStage ? EventType::AddedToStage : EventType::RemovedFromStage);
}

void Object::Dispose() {
    if (_disposed) return;
    auto self = shared_from_this();  // the parent may hold the last reference
    // Leaves while not yet marked as disposed and with its listeners in place, so removal handlers
    // still see a working object.
    RemoveFromParent();
    _disposed = true;
    Tween::Kill(static_cast<const Object*>(this));
    // Hooks find the object already marked, so its setters do nothing, but its display object has
    // not been destroyed yet.
    disposeHooks().Call(*this);
    if (_gears) _gears->Release();
    dropFilter();
    _display->Destroy();
    if (_relations) _relations->ClearAll();
    RemoveEventListeners();
    _packageItem.reset();
}

ui::Relations& Object::Relations() {
    if (!_relations) _relations = std::make_unique<ui::Relations>(*this);
    return *_relations;
}

int Object::AddDisposeHook(std::function<void(Object&)> hook) { return disposeHooks().Add(std::move(hook)); }
void Object::RemoveDisposeHook(int token) { disposeHooks().Remove(token); }

// Events climb through the parents; a top-level object passes them to the stage, and null ends the
// climb.
EventDispatcher* Object::BubbleParent() const {
    if (auto p = Parent()) return p.get();
    if (_topLevel) return &Stage::Instance();
    return nullptr;
}

void Object::SetFilter(std::shared_ptr<Filter> filter) {
    if (_disposed || filter == _filter) return;
    // A filter serves one target. The previous owner releases it here, and the parameter keeps it
    // alive meanwhile.
    if (filter && filter->Target()) filter->Target()->SetFilter(nullptr);
    // The new filter is in place before the old one lets go, so GetFilter already gives the new
    // one during that call.
    auto old = std::exchange(_filter, std::move(filter));
    if (old) old->setTarget(nullptr);
    if (_filter) _filter->setTarget(this);
}

// Unlike SetFilter(nullptr) this works on an object already marked as disposed, which Dispose and
// the destructor need. The member is emptied before the filter is told.
void Object::dropFilter() {
    if (auto old = std::move(_filter)) old->setTarget(nullptr);
}

void Object::InvalidatePaintOrder() {
    // The check keeps a mere invalidation from asking for a stage when there is none.
    if (Stage::HasInstance()) Stage::Instance().SetPaintOrderDirty();
}

// Hands over the alpha as computed now, so it must be called again when a parent's or group's
// alpha changes. Grayed is the object's own flag, since graying is passed down by setting it on
// the members.
void Object::applyRendererState(UIRenderer& renderer) const {
    renderer.SetSize(_width, _height);
    renderer.SetAlpha(ComputedAlpha());
    renderer.SetGrayed(_grayed);
}

bool Object::HitTestLocal(engine::Vector2 local) const {
    if (_hitArea) return _hitArea->HitTest({0, 0, _width, _height}, local);
    // The right and bottom edges are outside: at width 100, x = 0 hits and x = 100 does not, so
    // touching neighbours do not both claim a point. A zero size hits nothing.
    return local.x >= 0 && local.y >= 0 && local.x < _width && local.y < _height;
}

engine::Vector2 Object::LocalToGlobal(engine::Vector2 local) const {
    const auto& stage = Stage::Instance().DisplayContainer();
    return toUI(_display->TransformPoint(toEngine(local), &stage));
}

engine::Vector2 Object::GlobalToLocal(engine::Vector2 global) const {
    const auto& stage = Stage::Instance().DisplayContainer();
    return toUI(stage.TransformPoint(toEngine(global), _display.get()));
}

engine::Vector2 Object::LocalToRoot(engine::Vector2 local) const {
    return TransformPoint(local, Root::Instance().get());
}

engine::Vector2 Object::RootToLocal(engine::Vector2 root) const {
    return Root::Instance()->TransformPoint(root, this);
}

engine::Vector2 Object::TransformPoint(engine::Vector2 point, const Object* targetSpace) const {
    // Declared outside the branch so that the root stays alive until the conversion is done.
    std::shared_ptr<Root> root;
    if (!targetSpace) {
        root = Root::Instance();
        targetSpace = root.get();
    }
    return toUI(_display->TransformPoint(toEngine(point), &targetSpace->Display()));
}

// All four corners are needed because rotation can make any of them the extreme. A 100 x 40
// rectangle at the origin of an object turned by 90 degrees about its corner at (200, 0) gives
// {160, 0, 40, 100} in the parent.
engine::Rect Object::TransformRect(engine::Rect rect, const Object* targetSpace) const {
    const engine::Vector2 corners[4] = {{rect.x, rect.y},
                                        {rect.x + rect.width, rect.y},
                                        {rect.x, rect.y + rect.height},
                                        {rect.x + rect.width, rect.y + rect.height}};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto c : corners) {
        const auto p = TransformPoint(c, targetSpace);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Object::SetupBeforeAdd(const nlohmann::json& d) {
    if (!d.is_object()) return;
    // Missing members fall back to the current values, so the setters below see no change for
    // them.
    auto number = [&](const char* key, float fallback) { return json_fields::Number(d, key, fallback); };
    auto flag = [&](const char* key, bool fallback) { return json_fields::Flag(d, key, fallback); };
    // Writes both outputs or neither, so a malformed pair leaves the caller's defaults intact.
    auto pair = [&](const char* key, float& a, float& b) {
        auto it = d.find(key);
        if (it == d.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return false;
        a = (*it)[0].get<float>();
        b = (*it)[1].get<float>();
        return true;
    };
    if (auto it = d.find("name"); it != d.end() && it->is_string()) SetName(it->get<std::string>());
    SetXY(number("x", _x), number("y", _y));
    SetSize(number("width", _width), number("height", _height));
    float px = _pivotX, py = _pivotY;
    pair("pivot", px, py);
    // Called whether or not a pivot was given, because "anchor" may come alone.
    SetPivot(px, py, flag("anchor", _pivotAsAnchor));
    float sx = _scaleX, sy = _scaleY;
    if (pair("scale", sx, sy)) SetScale(sx, sy);
    SetRotation(number("rotation", _rotation));
    SetAlpha(number("alpha", _alpha));
    SetVisible(flag("visible", _visible));
    SetTouchable(flag("touchable", _touchable));
    SetGrayed(flag("grayed", _grayed));
    if (auto it = d.find("sortingOrder"); it != d.end() && it->is_number_integer()) {
        // Read wide and checked before narrowing: 3000000000 is skipped instead of wrapping to a
        // negative order.
        const auto order = it->get<std::int64_t>();
        if (order >= INT32_MIN && order <= INT32_MAX) SetSortingOrder(static_cast<int>(order));
    }
    if (auto it = d.find("data"); it != d.end() && it->is_string()) SetData(it->get<std::string>());
}

void Object::SetupAfterAdd(const nlohmann::json& d) {
    // Relations are set up even without a parent, unlike the group and gears below. The contains
    // check is required, as indexing a const JSON object with a missing key is not allowed.
    if (d.is_object() && d.contains("relations")) Relations().Setup(d["relations"]);
    auto parent = Parent();
    if (!parent || !d.is_object()) return;
    if (auto it = d.find("group"); it != d.end() && it->is_string()) {
        // Takes the first sibling that is a group with this name; other kinds with the same name
        // are passed over. The siblings must already be in the parent, or the group is not found
        // and nothing is joined.
        for (auto& sibling : parent->Children())
            if (auto g = std::dynamic_pointer_cast<Group>(sibling); g && g->Name() == it->get_ref<const std::string&>()) {
                SetGroup(g);
                break;
            }
    }
    if (auto it = d.find("gears"); it != d.end() && it->is_array() && !it->empty()) Gears().Setup(*it, *parent);
}

}  // namespace ui
