/*
 * Switches a producer's effect object on and off together with the item clip that bears the
 * object's name. OnCreate joins the item's reset, finds that clip and keeps it with the animation
 * that owns it. PlayEffect and StopEffect work through the item's AnimCtrl, whereas ResetNode only
 * hides the object. The frame variants also give their frame animation its default asset at
 * creation.
 */
#include "game/board/producer_effect.h"

#include "game/board/while_alive.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

namespace Game {

namespace {

// Returns the table so that registerFrameEffect can add its two fields to the same component.
template <class T>
auto registerEffect(const char* name) {
    auto table = engine::AuthoredData::Component<T>(name);
    table.Field("MergeNode", &T::MergeNode).Field("Effect", &T::Effect);
    return table;
}

// T must be one of the frame variants, because only WithFrameAnimation declares these two members.
template <class T>
void registerFrameEffect(const char* name) {
    registerEffect<T>(name).Field("frameAnimation", &T::frameAnimation).Field("defaultAnimation", &T::defaultAnimation);
}

}  // namespace

void ProducerEffect::RegisterAuthoredTypes() {
    static const bool registered = [] {
        Tovik::FrameAnimation::RegisterAuthoredTypes();
        registerEffect<ProducerEffect>("ProducerEffect");
        registerEffect<AutoProducerEffect>("AutoProducerEffect");
        registerFrameEffect<ProducerEffectWithFrame>("ProducerEffectWithFrame");
        registerFrameEffect<AutoProducerEffectWithFrame>("AutoProducerEffectWithFrame");
        return true;
    }();
    (void)registered;
}

void ProducerEffect::OnCreate() {
    if (!MergeNode) throw engine::NullReferenceException("the producer effect " + Name() + " has no MergeNode");
    // Joined before the clip is looked up, so an effect without a clip is already tied to the
    // reset; ResetNode needs only Effect.
    MergeNode->AddOnReset(WhileAlive(*this, [](ProducerEffect& self) { self.ResetNode(); }));
    if (!Effect) throw engine::NullReferenceException("the producer effect " + Name() + " has no Effect");
    auto anim = MergeNode->Anim;
    if (!anim) throw engine::NullReferenceException("the item view of producer effect " + Name() + " has no Anim");
    // The object's name is the key: an effect object named "glow" needs a clip named "glow" on the
    // item, and renaming either one alone makes creation throw.
    engine::AnimationState* state = anim->FindState(Effect->Name());
    if (!state)
        throw engine::NullReferenceException("the item view of producer effect " + Name() + " has no clip named \"" +
                                             Effect->Name() + "\"");
    // Stored only after every check has passed, so EffectState() stays null when creation fails.
    _effectState = state;
    _effectAnim = anim;
    state->SetLayer(ClipLayer);
}

engine::AnimationState* ProducerEffect::EffectState() const {
    // The state is a raw pointer, so its owner is asked before it is handed out. A destroyed
    // animation or a removed clip gives null instead of a dangling pointer, and the reference is
    // tested before Owns is called on it.
    return _effectState && _effectAnim && _effectAnim->Owns(_effectState) ? _effectState : nullptr;
}

engine::AnimationState& ProducerEffect::effectState() const {
    if (!EffectState()) throw engine::NullReferenceException("the producer effect " + Name() + " has no clip to play");
    return *_effectState;
}

AnimationController& ProducerEffect::controller() const {
    if (!MergeNode) throw engine::NullReferenceException("the producer effect " + Name() + " has no MergeNode");
    if (!MergeNode->AnimCtrl) throw engine::NullReferenceException("the item view of producer effect " + Name() + " has no AnimCtrl");
    return *MergeNode->AnimCtrl;
}

void ProducerEffect::PlayEffect() {
    // The controller, the clip and Effect are all checked before anything changes, so a failed
    // call leaves the effect as it was.
    AnimationController& ctrl = controller();
    engine::AnimationState& state = effectState();
    if (!Effect) throw engine::NullReferenceException("the producer effect " + Name() + " has no Effect");
    Effect->SetActive(true);
    ctrl.Play(&state, true, true);
}

void ProducerEffect::StopEffect() {
    // Without a clip there is nothing registered to stop; the effect is hidden all the same.
    if (EffectState()) controller().Stop(_effectState);
    if (!Effect) throw engine::NullReferenceException("the producer effect " + Name() + " has no Effect");
    Effect->SetActive(false);
}

// The clip is not touched here, so calling this outside the item's reset hides the object while
// its clip stays registered in the controller.
void ProducerEffect::ResetNode() {
    if (!Effect) throw engine::NullReferenceException("the producer effect " + Name() + " has no Effect");
    Effect->SetActive(false);
}

void ProducerEffectWithFrame::OnCreate() {
    ProducerEffect::OnCreate();
    // Comes after the base hook, so a missing frameAnimation throws when the clip is already set
    // up.
    ResetDefaultAnim();
}

void AutoProducerEffectWithFrame::OnCreate() {
    ProducerEffect::OnCreate();
    // Ends in the same show() as ResetDefaultAnim; the difference is which virtual method a
    // derived class can override to change the asset set at creation.
    ChangeFrameAnim(defaultAnimation);
}

}  // namespace Game
