/*
 * Shows, switches and hides a selection frame. Show activates the object, picks one of two icons
 * through Change and starts the "show" clip; OnShowEnd, registered by name as an operation, then
 * moves on to "idle".
 */
#include "game/board/grid_selector.h"

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"

namespace Game {

namespace {

// The comma expression runs the registration during static initialization and stores true.
// animation() mentions the flag so that it does not count as unused.
const bool operationsDeclared = (engine::Operations::Add<GridSelector>("OnShowEnd", &GridSelector::OnShowEnd), true);

}  // namespace

engine::LegacyAnimation& GridSelector::animation() const {
    (void)operationsDeclared;
    if (!Animation) throw engine::NullReferenceException("GridSelector " + Name() + " has no Animation");
    return *Animation;
}

engine::SceneObject& GridSelector::object() const {
    auto owner = GetSceneObject();
    if (!owner) throw engine::NullReferenceException("the grid selector belongs to no scene object");
    return *owner;
}

void GridSelector::Show(bool canMerge, bool replay) {
    auto& clips = animation();
    object().SetActive(true);
    Change(canMerge);
    // With replay false, a "show" still in progress is left to finish, so quick repeated calls
    // only update the icon.
    if (replay || !clips.IsPlaying("show")) Tovik::AnimationExtensions::Replay(clips, "show", false);
}

void GridSelector::Change(bool canMerge) {
    // Both icons are checked before either changes, so a missing one cannot leave the pair half
    // switched.
    if (!IconWhite) throw engine::NullReferenceException("GridSelector " + Name() + " has no IconWhite");
    if (!IconGray) throw engine::NullReferenceException("GridSelector " + Name() + " has no IconGray");
    IconWhite->SetActive(canMerge);
    IconGray->SetActive(!canMerge);
}

void GridSelector::Hide() { object().SetActive(false); }

void GridSelector::OnShowEnd() { animation().Play("idle"); }

}  // namespace Game
