#pragma once

#include <functional>
#include <string>

#include "assets/skeleton_loader.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace Game {

// Plays one skeletal animation, loaded by address, once, and calls the scripts back each time an
// animation of that skeleton's state completes.
class GlobalSpeed : public engine::Behaviour {
public:
    engine::Ref<Tovik::SkeletonLoader> Loader;

    // Keeps `action` (replacing the last one), shows the skeleton at `path` and, once it is shown
    // (at once when it is already), makes this component the state's only completion handler and
    // plays `anim` on track 0 without looping.
    void Play(const std::string& path, const std::string& anim, std::function<void()> action);

protected:
    bool takesFrameCallbacks() const override { return false; }

private:
    void onShown(const std::string& anim);
    void onComplete();

    std::function<void()> _action;
};

}  // namespace Game
