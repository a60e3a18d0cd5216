/*
 * Keeps an object placed and sized relative to its parent or siblings. For each target it stores
 * the relation types and the target's last seen rectangle, and subscribes to the target's move and
 * resize events. An event leads to targetChanged, which works out how far the target has moved and
 * grown, and apply adds those differences to the owner. Setting the owner's rectangle can raise
 * events for objects that follow it, so changes spread from object to object; a list shared by all
 * relations stops them from running in circles.
 */
#include "runtime/ui/relations.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/ui/component.h"

namespace ui {

namespace {

// The index is the enum's value, so the order must match RelationType: index 2 is "left-right" and
// LeftRight is 2. A type added to one must go to the same place in the other.
constexpr std::array<std::string_view, RelationTypeCount> Names{
    "left-left",       "left-center",      "left-right",      "center-center",   "right-left",
    "right-center",    "right-right",      "leftext-left",    "leftext-right",   "rightext-left",
    "rightext-right",  "width",            "top-top",         "top-middle",      "top-bottom",
    "middle-middle",   "bottom-top",       "bottom-middle",   "bottom-bottom",   "topext-top",
    "topext-bottom",   "bottomext-top",    "bottomext-bottom", "height",         "size"};

// The objects a change started by one move has reached: none of them is moved again by it.
std::vector<const Object*>& chain() {
    // One list for all owners, because a change passes through the Relations of several objects
    // and each must see who was reached before.
    static std::vector<const Object*> objects;
    return objects;
}

// Whether the owner is a child of the target's parent (a sibling) or of the target itself.
bool isParentOf(const Object& target, const Object& owner) { return owner.Parent().get() == &target; }
bool isSiblingOf(const Object& target, const Object& owner) {
    auto p = owner.Parent();
    // The null check keeps two objects without a parent from counting as siblings.
    return p && target.Parent() == p;
}

}  // namespace

std::string_view RelationTypeName(RelationType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < RelationTypeCount ? Names[static_cast<std::size_t>(i)] : std::string_view();
}

// Needs an exact match, case included; `type` is left untouched when there is none.
bool RelationTypeFromName(std::string_view name, RelationType& type) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) {
            type = static_cast<RelationType>(i);
            return true;
        }
    return false;
}

Relations::Relations(Object& owner) : _owner(owner) {}

// The handlers on the targets hold `this`, so they must be removed before it goes away.
Relations::~Relations() { ClearAll(); }

// Compares addresses only and never reads the target, so it also works for one that has expired.
// The pointer returned is good until an item is added or removed.
Relations::Item* Relations::find(const Object* target) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.key == target; });
    return it == _items.end() ? nullptr : &*it;
}

const Relations::Item* Relations::find(const Object* target) const { return const_cast<Relations*>(this)->find(target); }

bool Relations::Add(const std::shared_ptr<Object>& target, RelationType type) {
    const auto t = static_cast<std::int32_t>(type);
    if (!target || t < 0 || t >= RelationTypeCount || target.get() == &_owner || target->IsDisposed() ||
        _owner.IsDisposed() || !(isParentOf(*target, _owner) || isSiblingOf(*target, _owner)))
        return false;
    // Each target has one item: further types join it and share its subscriptions and last seen
    // rectangle.
    if (Item* item = find(target.get())) {
        if (std::find(item->types.begin(), item->types.end(), type) == item->types.end()) item->types.push_back(type);
        return true;
    }
    Item item;
    item.target = target;
    item.key = target.get();
    item.types.push_back(type);
    // The starting point for the differences: the distance at this moment is what the relation
    // keeps.
    item.x = target->X();
    item.y = target->Y();
    item.width = target->Width();
    item.height = target->Height();
    const Object* key = target.get();
    // Captures the target's address and not the item's, since items move in memory when the vector
    // changes. One handler serves both events because targetChanged compares position and size
    // together.
    auto changed = [this, key](EventContext&) { targetChanged(key); };
    item.moveToken = target->OnPositionChanged().Add(changed);
    item.sizeToken = target->OnSizeChanged().Add(changed);
    _items.push_back(std::move(item));
    return true;
}

void Relations::unwatch(Item& item) {
    // An expired target has no events left to unsubscribe from.
    if (auto target = item.target.lock()) {
        target->OnPositionChanged().Remove(item.moveToken);
        target->OnSizeChanged().Remove(item.sizeToken);
    }
}

void Relations::Remove(const Object* target, RelationType type) {
    Item* item = find(target);
    if (!item) return;
    std::erase(item->types, type);
    // An item without types would watch its target for nothing, so it goes with its last type.
    if (item->types.empty()) ClearFor(target);
}

bool Relations::Contains(const Object* target) const { return find(target) != nullptr; }

bool Relations::Contains(const Object* target, RelationType type) const {
    const Item* item = find(target);
    return item && std::find(item->types.begin(), item->types.end(), type) != item->types.end();
}

std::vector<RelationType> Relations::TypesOf(const Object* target) const {
    const Item* item = find(target);
    return item ? item->types : std::vector<RelationType>{};
}

void Relations::ClearFor(const Object* target) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.key == target; });
    if (it == _items.end()) return;
    unwatch(*it);
    _items.erase(it);
}

void Relations::ClearAll() {
    for (Item& item : _items) unwatch(item);
    _items.clear();
}

// Targets are looked up through the owner's parent, so the owner and its named siblings must
// already be in place. Malformed entries, missing targets and unknown type names are skipped one
// by one, and the rest still apply.
void Relations::Setup(const nlohmann::json& relations) {
    if (!relations.is_array()) return;
    auto parent = _owner.Parent();
    if (!parent) return;
    for (const auto& entry : relations) {
        if (!entry.is_object()) continue;
        const std::string name = entry.value("target", std::string());
        std::shared_ptr<Object> target = name.empty() ? std::static_pointer_cast<Object>(parent) : parent->GetChild(name);
        auto types = entry.find("types");
        if (!target || types == entry.end() || !types->is_array()) continue;
        for (const auto& t : *types) {
            RelationType type;
            if (t.is_string() && RelationTypeFromName(t.get_ref<const std::string&>(), type)) Add(target, type);
        }
    }
}

// Measures the change since the last event, stores the new rectangle and moves the owner unless
// this change has already reached it.
void Relations::targetChanged(const Object* key) {
    Item* found = find(key);
    if (!found) return;
    auto target = found->target.lock();
    if (!target || target->IsDisposed()) {
        ClearFor(key);
        return;
    }
    const float dx = target->X() - found->x, dy = target->Y() - found->y;
    const float dw = target->Width() - found->width, dh = target->Height() - found->height;
    // Stored before the checks below, so a change that is not followed is not added to the next
    // one.
    found->x = target->X();
    found->y = target->Y();
    found->width = target->Width();
    found->height = target->Height();
    // A relation cycle (a follows b follows a) ends here: the change came from the owner itself.
    auto& reached = chain();
    // If a and b follow each other and b moves, the list holds b and a while a is moved; a's event
    // then reaches b's relations, which find b in the list and stop.
    if (_owner.IsDisposed() || std::find(reached.begin(), reached.end(), &_owner) != reached.end()) return;
    const bool isParent = isParentOf(*target, _owner);
    if (!isParent && !isSiblingOf(*target, _owner)) return;  // it left the family; kept in case it comes back
    const Item item = *found;  // moving the owner may run handlers that change the list
    struct Reach {
        std::vector<const Object*>& list;
        // Takes off the two objects pushed below, also when a handler throws. Nested changes have
        // removed theirs by then, so the last two are this call's own.
        ~Reach() { list.resize(list.size() - 2); }
    } reach{reached};
    reached.push_back(target.get());
    reached.push_back(&_owner);
    apply(item, isParent, dx, dy, dw, dh);
}

// Sums the effects of all types in local values, so the owner is set once at the end and not once
// per type.
void Relations::apply(const Item& item, bool isParent, float dx, float dy, float dw, float dh) {
    // Children move with their parent already; only its size counts.
    if (isParent) dx = dy = 0;
    // With a sibling that stays put and grows from 100 to 130, dx is 0 and dw is 30: LeftRight
    // moves the owner by 30, CenterCenter by 15, and RightExtRight widens it by 30.
    float x = _owner.X(), y = _owner.Y(), w = _owner.Width(), h = _owner.Height();
    for (RelationType type : item.types) {
        switch (type) {
            case RelationType::LeftLeft:
            // The owner moves as a whole, so which of its own edges is tied makes no difference;
            // only the target's edge decides the distance.
            case RelationType::RightLeft: x += dx; break;
            case RelationType::LeftCenter:
            case RelationType::CenterCenter:
            case RelationType::RightCenter: x += dx + dw / 2; break;
            case RelationType::LeftRight:
            case RelationType::RightRight: x += dx + dw; break;
            // What is added to x is taken from the width, which keeps the right edge still: x 50
            // and width 100 with dx 20 become 70 and 80, both ending at 150.
            case RelationType::LeftExtLeft: x += dx; w -= dx; break;
            case RelationType::LeftExtRight: x += dx + dw; w -= dx + dw; break;
            case RelationType::RightExtLeft: w += dx; break;
            case RelationType::RightExtRight: w += dx + dw; break;
            case RelationType::Width: w += dw; break;
            case RelationType::TopTop:
            case RelationType::BottomTop: y += dy; break;
            case RelationType::TopMiddle:
            case RelationType::MiddleMiddle:
            case RelationType::BottomMiddle: y += dy + dh / 2; break;
            case RelationType::TopBottom:
            case RelationType::BottomBottom: y += dy + dh; break;
            case RelationType::TopExtTop: y += dy; h -= dy; break;
            case RelationType::TopExtBottom: y += dy + dh; h -= dy + dh; break;
            case RelationType::BottomExtTop: h += dy; break;
            case RelationType::BottomExtBottom: h += dy + dh; break;
            case RelationType::Height: h += dh; break;
            case RelationType::Size: w += dw; h += dh; break;
        }
    }
    // One infinite or NaN term makes the sum non-finite, so a single test covers all four and the
    // owner stays as it was.
    if (!std::isfinite(x + y + w + h)) return;
    _owner.SetXY(x, y);
    // Shrinking stops at zero, so a stretched owner never gets a negative size.
    _owner.SetSize(std::max(0.0f, w), std::max(0.0f, h));
}

}  // namespace ui
