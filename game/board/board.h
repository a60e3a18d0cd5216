#pragma once

#include "runtime/engine/behaviour.h"
#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// The board template's two backgrounds; nothing in the host reads them.
class Board : public engine::Component {
public:
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> boardBg;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// The board's background art (750 x 1624 design units), scaled up on every enable until it covers
// the screen-shaped area around the 750 x 1500 design; never scaled down.
class BoardBg : public engine::Behaviour {
public:
    static constexpr float DesignWidth = 750;
    static constexpr float DesignHeight = 1500;
    static constexpr float ArtWidth = 750;
    static constexpr float ArtHeight = 1624;

protected:
    void OnEnabled() override;
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game
