/*
 * Starts and stops clip animations for effects and passes their end to a callback. The two recycle
 * components activate their object, restart its default clip and wait for the "OnAnimComplete"
 * operation that the clip's end event calls. EffectAnimHandlerRecycle also keeps a playing flag,
 * which decides whether being switched off counts as an interrupted play. EffectAnim and
 * SpecialEffect play clips by name and report nothing.
 */
#include "game/scene/effect_anims.h"

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/scene_object.h"

namespace Game {

namespace {

// Both components register the same operation name, each for its own type, so one clip event name
// serves either of them.
const bool operationsDeclared =
    (engine::Operations::Add<EffectAnimEndRecycle>("OnAnimComplete", &EffectAnimEndRecycle::OnAnimComplete),
     engine::Operations::Add<EffectAnimHandlerRecycle>("OnAnimComplete", &EffectAnimHandlerRecycle::OnAnimComplete),
     true);

// The owner completes the message: "effect" gives "the effect has no Animation". A reference whose
// target was destroyed fails here just like one that was never set.
engine::LegacyAnimation& need(const engine::Ref<engine::LegacyAnimation>& animation, const char* owner) {
    (void)operationsDeclared;
    if (!animation.Alive()) throw engine::NullReferenceException(std::string("the ") + owner + " has no Animation");
    return *animation;
}

// The default clip from its start, also when it is playing already.
void playDefault(engine::LegacyAnimation& animation) {
    // Stops the default clip's own state and no other, and only when that state exists and is
    // playing.
    if (auto* state = animation.FindState(animation.DefaultClipName()); state && state->Playing())
        animation.Stop(state->Name());
    animation.Play();
}

void activate(const engine::Component& component) {
    if (auto object = component.GetSceneObject()) object->SetActive(true);
    else throw engine::NullReferenceException("the effect belongs to no scene object");
}

}  // namespace

void RegisterEffectAnimAuthoredTypes() {
    engine::AuthoredData::Component<EffectAnim>("EffectAnim")
        .Field("defaultAnim", &EffectAnim::defaultAnim)
        .Field("Animation", &EffectAnim::Animation);
    engine::AuthoredData::Component<EffectAnimEndRecycle>("EffectAnimEndRecycle")
        .Field("Animation", &EffectAnimEndRecycle::Animation);
    engine::AuthoredData::Component<EffectAnimHandlerRecycle>("EffectAnimHandlerRecycle")
        .Field("Animation", &EffectAnimHandlerRecycle::Animation)
        .Field("poolId", &EffectAnimHandlerRecycle::poolId);
    engine::AuthoredData::Component<SpecialEffect>("SpecialEffect").Field("Animation", &SpecialEffect::Animation);
}

void EffectAnim::Play() { Tovik::AnimationExtensions::Replay(need(Animation, "effect"), defaultAnim, false); }

void EffectAnim::Stop() { need(Animation, "effect").StopAll(); }

void EffectAnimEndRecycle::Play() {
    activate(*this);
    playDefault(need(Animation, "effect"));
}

void EffectAnimEndRecycle::OnAnimComplete() {
    // Called through a copy, so the handler may replace OnAnimEnd while it runs.
    if (auto callback = OnAnimEnd) callback();
}

engine::LegacyAnimation& EffectAnimHandlerRecycle::animation() const { return need(Animation, "effect"); }

void EffectAnimHandlerRecycle::report(std::int32_t reason) {
    // A copy: the script may set another handler from inside this one.
    if (auto callback = OnAnimEnd) callback(reason);
}

void EffectAnimHandlerRecycle::Play() {
    activate(*this);
    playDefault(animation());
    // Raised only after the clip has been started, so a missing Animation throws without raising
    // the flag.
    _isPlay = true;
}

void EffectAnimHandlerRecycle::Stop() {
    // Lowered before the deactivation, because OnDisabled would otherwise report Disabled ahead of
    // the Completed below.
    _isPlay = false;
    // Unlike in Play, a missing scene object is tolerated. A missing Animation still throws on the
    // next step, after the object was switched off and before anything is reported.
    if (auto object = GetSceneObject()) object->SetActive(false);
    animation().StopAll();
    _isPlay = false;
    report(Completed);
}

void EffectAnimHandlerRecycle::OnAnimComplete() {
    // Lowered before the report: a handler that deactivates the object then causes no second
    // report, and one that calls Play again keeps the flag that Play raised.
    _isPlay = false;
    report(Completed);
}

void EffectAnimHandlerRecycle::OnDisabled() {
    // A play that has already completed or been stopped was reported then, so switching the object
    // off later stays silent.
    if (!_isPlay) return;
    _isPlay = false;
    report(Disabled);
}

void SpecialEffect::PlayAnimation(const std::string& name) { need(Animation, "effect").Play(name); }

}  // namespace Game
