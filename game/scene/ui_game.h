#pragma once

#include <memory>

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace ui {
class Root;
}

namespace Game {

// Gives scene objects a place among the menus: on creation it makes one scene object "UIGame" on the
// "UI" layer under the UI root's display, scaled 100, so one local unit under it is 100 UI units
// (local y grows upward, UI y downward). The last one created sets Root and Center; they stay after
// it is destroyed, but it stops following the root's size then.
class UIGame : public engine::Component {
public:
    // Null until a UIGame was created.
    static const engine::Ref<engine::Transform>& Root() { return _root; }
    // The UI root's centre in local units under Root: (width * 0.005, -height * 0.005, 0).
    static engine::Vector3 Center() { return _center; }

    static void RegisterAuthoredType();
    // For tests: no Root, Center zero.
    static void Reset();

    ~UIGame() override;

protected:
    void OnCreate() override { Init(); }
    void OnDestruction() override { unsubscribe(); }
    bool takesFrameCallbacks() const override { return false; }
    // The set-up above.
    virtual void Init();

private:
    static void updateCenter(const ui::Root& root);
    void unsubscribe();

    static engine::Ref<engine::Transform> _root;
    static engine::Vector3 _center;
    std::weak_ptr<ui::Root> _uiRoot;
    int _sizeChangedToken = 0;
};

}  // namespace Game
