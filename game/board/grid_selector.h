#pragma once

#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// The selection frame on a board cell: white when the selection can merge, gray when it cannot;
// "show" plays when it appears, then it idles on "idle".
class GridSelector : public engine::Component {
public:
    engine::Ref<engine::LegacyAnimation> Animation;
    engine::Ref<engine::SceneObject> IconWhite;
    engine::Ref<engine::SceneObject> IconGray;

    // Shows the frame with the icon for `canMerge`; "show" starts again from its start when asked or
    // when it no longer plays.
    void Show(bool canMerge, bool replay);
    void Change(bool canMerge);
    void Hide();
    // The event at the end of "show".
    void OnShowEnd();

protected:
    bool takesFrameCallbacks() const override { return false; }

private:
    engine::LegacyAnimation& animation() const;
    engine::SceneObject& object() const;
};

}  // namespace Game
