/*
 * Plays a show or a hide clip by name and remembers that name while the clip is in progress, so
 * that OnEnabled has something to replay. The end events come back through operations registered
 * by name; both clear the remembered name, and the one that ends hiding also deactivates the
 * object and calls OnAnimEnd.
 */
#include "game/board/surprise.h"

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/scene_object.h"

namespace Game {

namespace {
// The comma expression runs both registrations during static initialisation; the variable itself
// just ends up true.
const bool operationsDeclared =
    (engine::Operations::Add<Surprise>("OnAnimShowComplete", &Surprise::OnAnimShowComplete),
     engine::Operations::Add<Surprise>("OnAnimComplete", &Surprise::OnAnimComplete), true);
}  // namespace

void Surprise::replay(const char* name) {
    (void)operationsDeclared;
    if (!Animation) throw engine::NullReferenceException("the surprise has no Animation");
    Tovik::AnimationExtensions::Replay(*Animation, name, false);
}

void Surprise::OnEnabled() {
    if (!_animationName.empty()) replay(_animationName.c_str());
}

void Surprise::Show() {
    // Activated before the new name is stored, so an OnEnabled raised by this activation does not
    // already start the show clip.
    GetSceneObject()->SetActive(true);
    _animationName = "surprise_show";
    replay("surprise_show");
}

void Surprise::Hide() {
    _animationName = "surprise_hide";
    replay("surprise_hide");
}

void Surprise::OnAnimShowComplete() { _animationName.clear(); }

void Surprise::OnAnimComplete() {
    // Cleared before the object goes inactive; a name left here would make the next activation
    // replay the hide clip.
    _animationName.clear();
    GetSceneObject()->SetActive(false);
    if (OnAnimEnd) OnAnimEnd();
}

}  // namespace Game
