#pragma once

#include <functional>
#include <string>

#include "assets/sprite_loader.h"
#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// A task marker's clip animation: "task_appear", "task_appear_lock", "task_disappear", "task_switch"
// and "task_finish" on layer 0, "task_click" on layer 1 so a tap plays over the rest. The ends of
// the appear and disappear clips call their one-shot callbacks through the clips' events.
class TaskAnim : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Replaces a pending appear callback without calling it.
    void appear(Callback callback);
    // Runs the pending appear callback once; one stored from inside it waits for the next end.
    void appearEnd();
    // The length of "task_disappear" in seconds.
    float disappear(Callback callback);
    void disappearEnd();
    void clearDisappear();
    // `immediately` plays now, otherwise after everything playing has finished.
    void play(const std::string& animName, bool immediately);
    // Stops the clip and shows its first frame.
    void stop(const std::string& animName);
    virtual void refreshFinishState(bool finish);

    engine::Ref<engine::LegacyAnimation> _animTask;

protected:
    void OnCreate() override;
    engine::LegacyAnimation& anim() const;
    // Fails for a clip the marker's animation lacks.
    engine::AnimationState& stateOf(const std::string& name) const;
    void playNow(const std::string& name);

    Callback onAppearEnd;

private:
    Callback _onDisappearEnd;
};

// An order marker: a recipe icon, or a lock while the recipe is locked, and a switch to finished.
class TaskAnimOrder : public TaskAnim {
public:
    void show(bool isRecipeUnlock, Callback callback);
    void playSwitch(bool finish);
    // The "task_switch" clip's event.
    void onSwitchComplete();
    // Unfinished also makes the icon opaque white again.
    void refreshFinishState(bool finish) override;

    engine::Ref<Tovik::SpriteLoader> icon;
    engine::Ref<engine::SceneObject> lockNode;

private:
    engine::SceneObject& iconObject() const;
    engine::SceneObject& lock() const;

    bool _finish = false;
};

}  // namespace Game
