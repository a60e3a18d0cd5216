#pragma once

#include <functional>

#include "game/board/merge_node.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"

namespace Game {

// A bubble wrapped around a board item: the item's icon shrinks and bobs with it until the bubble
// breaks. The bubble bobs every frame while enabled, wrapped or not.
class Bubble : public engine::Behaviour {
public:
    // Its default clip is the break.
    engine::Ref<engine::LegacyAnimation> Anim;

    // Wraps the item: shrinks its icon to 0.75, sits in front of it and shows the break's first pose.
    void Init(engine::Ref<Game::MergeNode> mergeNode, std::function<void()> onBreakEnd);
    // Plays the break, starts the icon's return to full size and, after the clip's length, OnAnimEnd.
    void Break();
    // Leaves the item's tree where it stands and forgets the item.
    void Clean();
    // The end of the break: the icon back at rest, the item forgotten, then the callback once.
    void OnAnimEnd();

    // The item wrapped now (null once the break has ended or after Clean).
    const engine::Ref<Game::MergeNode>& WrappedItem() const { return _mergeNode; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Transform& self();
    engine::LegacyAnimation& anim() const;
    // An item recycled or destroyed later must not be moved by this bubble any more.
    void forget();

    engine::Ref<Game::MergeNode> _mergeNode;
    engine::Ref<engine::Transform> _gridIcon;
    engine::Ref<engine::Transform> _transform;
    std::function<void()> _onBreakEnd;
    // Counts the wraps, so that the end of a break that began before a later Init leaves that wrap alone.
    unsigned _wraps = 0;
};

}  // namespace Game
