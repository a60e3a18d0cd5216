/*
 * Places a tip under a parent, plays its clips and takes it away again. Show attaches, positions
 * and activates the object before starting "show" and "idle". Hide either plays "hide", whose end
 * event calls OnAnimEnd, or ends the tip at once. Both ways finish in OnHide, which calls
 * OnFadeOut. OnCreate caches the transform that all of this uses, so it has to run before Show.
 */
#include "game/board/normal_tip.h"

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/scene_object.h"

namespace Game {

namespace {
// A static initialiser declares OnAnimEnd under the name the clip event uses; the comma expression
// only supplies the bool.
const bool operationsDeclared = (engine::Operations::Add<NormalTip>("OnAnimEnd", &NormalTip::OnAnimEnd), true);
}  // namespace

void NormalTip::RegisterAuthoredTypes() {
    // The function-local static makes repeated calls register the component once.
    static const bool registered = [] {
        engine::AuthoredData::Component<NormalTip>("NormalTip").Field("Anim", &NormalTip::Anim);
        return true;
    }();
    (void)registered;
}

void NormalTip::OnCreate() {
    (void)operationsDeclared;
    _transform = GetTransform();
    OnAwake();
}

engine::LegacyAnimation& NormalTip::anim() const {
    if (!Anim) throw engine::NullReferenceException("the tip has no Anim");
    return *Anim;
}

engine::AnimationState& NormalTip::stateOf(const char* name) const {
    engine::AnimationState* state = anim().FindState(name);
    if (!state) throw engine::Exception(std::string("the tip's animation has no \"") + name + "\" clip");
    return *state;
}

void NormalTip::Show(const engine::Ref<engine::Transform>& parent, float x, float y) {
    ShowXYZ(parent, x, y, _transform->LocalPosition().z);
}

void NormalTip::ShowXYZ(const engine::Ref<engine::Transform>& parent, float x, float y, float z) {
    _transform->SetParent(parent, false);
    _transform->SetLocalPosition({x, y, z});
    _transform->GetSceneObject()->SetActive(true);
    PlayShow();
}

void NormalTip::Hide(bool fadeOut) {
    // The qualified call in the other branch skips virtual dispatch: an immediate hide runs this
    // class's ending even where OnAnimEnd is overridden. OnHide inside it is still virtual.
    if (fadeOut) PlayHide();
    else NormalTip::OnAnimEnd();
}

void NormalTip::OnAnimEnd() {
    _transform->GetSceneObject()->SetActive(false);
    _transform->SetParent(nullptr, false);
    // Runs last, so a handler in OnFadeOut finds the tip already inactive and detached and can
    // show it again.
    OnHide();
}

void NormalTip::PlayShow() {
    Tovik::AnimationExtensions::Replay(anim(), "show", false);
    Tovik::AnimationExtensions::Replay(anim(), "idle", true);
}

// A layer of its own lets "idle" run beside "show", which PlayShow starts just before it.
void NormalTip::OnAwake() { stateOf("idle").SetLayer(1); }

void NormalTip::PlayHide() { anim().Play("hide"); }

void NormalTip::OnHide() {
    if (OnFadeOut) OnFadeOut();
}

}  // namespace Game
