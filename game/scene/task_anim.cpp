/*
 * Drives the clips of a task marker and, for order markers, its icon and lock objects. Starting an
 * appear or disappear clip stores a callback; the clip's event later calls the matching end method
 * by its registered name, which runs that callback once. Clip names are checked against the
 * animation before use, so a missing clip raises instead of passing unnoticed. The switch clip
 * works alike, but keeps a flag for its event rather than a callback.
 */
#include "game/scene/task_anim.h"

#include <utility>

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/sprite_renderer.h"

namespace Game {

namespace {
// The comma operator runs the three registrations left to right during static initialisation and
// leaves true as the value. The strings are the names the clips' events use, so they must match
// the clip data.
const bool operationsDeclared = (engine::Operations::Add<TaskAnim>("appearEnd", &TaskAnim::appearEnd),
                                 engine::Operations::Add<TaskAnim>("disappearEnd", &TaskAnim::disappearEnd),
                                 engine::Operations::Add<TaskAnimOrder>("onSwitchComplete",
                                                                        &TaskAnimOrder::onSwitchComplete),
                                 true);

// Taken out before the call, so a callback stored from inside it survives.
void callOnce(std::function<void()>& slot) {
    auto callback = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly;
    // otherwise a second event might call it again.
    slot = nullptr;
    if (callback) callback();
}
}  // namespace

void TaskAnim::OnCreate() {
    (void)operationsDeclared;
    // Also an early check: a marker without its animation or without this clip raises at creation.
    stateOf("task_click").SetLayer(1);
}

engine::LegacyAnimation& TaskAnim::anim() const {
    if (!_animTask.Alive()) throw engine::NullReferenceException("the task marker has no _animTask");
    return *_animTask;
}

engine::AnimationState& TaskAnim::stateOf(const std::string& name) const {
    engine::AnimationState* state = anim().FindState(name);
    if (!state) throw engine::Exception("the task marker's animation has no \"" + name + "\" clip");
    return *state;
}

void TaskAnim::playNow(const std::string& name) {
    // Called just for its check; the state it returns is not needed.
    stateOf(name);
    anim().Play(name);
}

void TaskAnim::appear(Callback callback) {
    onAppearEnd = std::move(callback);
    playNow("task_appear");
}

void TaskAnim::appearEnd() { callOnce(onAppearEnd); }

float TaskAnim::disappear(Callback callback) {
    // Stored before the clip starts, so the end event finds it. A callback still pending from an
    // earlier call is dropped uncalled.
    _onDisappearEnd = std::move(callback);
    playNow("task_disappear");
    return stateOf("task_disappear").Length();
}

void TaskAnim::disappearEnd() { callOnce(_onDisappearEnd); }

void TaskAnim::clearDisappear() { _onDisappearEnd = nullptr; }

void TaskAnim::play(const std::string& animName, bool immediately) {
    stateOf(animName);
    if (immediately) anim().Play(animName);
    else anim().PlayQueued(animName);
}

void TaskAnim::stop(const std::string& animName) {
    stateOf(animName);
    Tovik::AnimationExtensions::StopReset(anim(), animName);
}

void TaskAnim::refreshFinishState(bool finish) {
    // Queued, so an appear or switch clip already running is not cut short.
    if (finish) play("task_finish", false);
    else stop("task_finish");
}

engine::SceneObject& TaskAnimOrder::iconObject() const {
    if (!icon.Alive()) throw engine::NullReferenceException("the order marker has no icon");
    if (!icon->Renderer.Alive()) throw engine::NullReferenceException("the order marker's icon has no Renderer");
    return *icon->Renderer->GetSceneObject();
}

engine::SceneObject& TaskAnimOrder::lock() const {
    if (!lockNode.Alive()) throw engine::NullReferenceException("the order marker has no lockNode");
    return *lockNode;
}

void TaskAnimOrder::show(bool isRecipeUnlock, Callback callback) {
    onAppearEnd = std::move(callback);
    // Lock and icon are opposites: for a locked recipe (false) the lock goes on, the icon goes off
    // and "task_appear_lock" plays.
    lock().SetActive(!isRecipeUnlock);
    iconObject().SetActive(isRecipeUnlock);
    playNow(isRecipeUnlock ? "task_appear" : "task_appear_lock");
}

void TaskAnimOrder::playSwitch(bool finish) {
    // The clip's event brings no argument, so the flag waits here for onSwitchComplete.
    _finish = finish;
    playNow("task_switch");
}

void TaskAnimOrder::onSwitchComplete() {
    // show hides the icon while the recipe is locked, so it has to be switched on here.
    iconObject().SetActive(true);
    if (_finish) play("task_finish", false);
}

void TaskAnimOrder::refreshFinishState(bool finish) {
    TaskAnim::refreshFinishState(finish);
    if (!finish) {
        // Called for its checks alone, so a missing icon or Renderer raises before the next line
        // uses them.
        iconObject();
        icon->Renderer->SetColor(engine::Color::White());
    }
}

}  // namespace Game
