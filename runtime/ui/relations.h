#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ui {

class Object;

// How an object's edge, centre or size follows a target's (its parent or a sibling). The first
// name is the object's, the second the target's: LeftRight keeps the object's left edge where it
// was against the target's right edge. The Ext forms move one edge and keep the other, so the
// object stretches; Width, Height and Size keep the difference of the sizes.
enum class RelationType : std::int32_t {
    LeftLeft = 0,
    LeftCenter,
    LeftRight,
    CenterCenter,
    RightLeft,
    RightCenter,
    RightRight,
    LeftExtLeft,
    LeftExtRight,
    RightExtLeft,
    RightExtRight,
    Width,
    TopTop,
    TopMiddle,
    TopBottom,
    MiddleMiddle,
    BottomTop,
    BottomMiddle,
    BottomBottom,
    TopExtTop,
    TopExtBottom,
    BottomExtTop,
    BottomExtBottom,
    Height,
    Size,
};
inline constexpr int RelationTypeCount = 25;

// "left-left", "center-center", "leftext-right", "width", "size", ... as package descriptions write them.
std::string_view RelationTypeName(RelationType type);
// False when the name is none of them.
bool RelationTypeFromName(std::string_view name, RelationType& type);

// The relations of one object. Each target is watched through its move and resize events, so
// nothing runs while no target changes. A parent's moves leave its children where they are (they
// move with it); a sibling's moves and anyone's resizes are followed.
class Relations {
public:
    explicit Relations(Object& owner);
    ~Relations();
    Relations(const Relations&) = delete;
    Relations& operator=(const Relations&) = delete;

    // A target that is not the parent or a sibling of the owner, the owner itself, or a disposed
    // one is refused (false). Adding a relation that is there already changes nothing.
    bool Add(const std::shared_ptr<Object>& target, RelationType type);
    void Remove(const Object* target, RelationType type);
    bool Contains(const Object* target) const;
    bool Contains(const Object* target, RelationType type) const;
    void ClearFor(const Object* target);
    void ClearAll();
    bool IsEmpty() const { return _items.empty(); }
    // The types towards a target, in the order they were added.
    std::vector<RelationType> TypesOf(const Object* target) const;

    // A description's "relations": [{"target": "" (the parent) or a sibling's name, "types": [...]}].
    void Setup(const nlohmann::json& relations);

private:
    struct Item {
        std::weak_ptr<Object> target;
        const Object* key = nullptr;
        std::vector<RelationType> types;
        float x = 0, y = 0, width = 0, height = 0;  // the target as last seen
        int moveToken = 0, sizeToken = 0;
    };
    Item* find(const Object* target);
    const Item* find(const Object* target) const;
    void unwatch(Item& item);
    void targetChanged(const Object* key);
    void apply(const Item& item, bool isParent, float dx, float dy, float dw, float dh);

    Object& _owner;
    std::vector<Item> _items;
};

}  // namespace ui
