#pragma once

#include <functional>
#include <string>

#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"

namespace Game {

// A marker with "surprise_show" and "surprise_hide" that survives being switched off mid-clip: the
// clip in progress starts over when it is switched on again.
class Surprise : public engine::Component {
public:
    void Show();
    void Hide();
    // End events of the two clips.
    void OnAnimShowComplete();
    void OnAnimComplete();

    engine::Ref<engine::LegacyAnimation> Animation;
    std::function<void()> OnAnimEnd;

protected:
    void OnEnabled() override;

private:
    void replay(const char* name);

    std::string _animationName;  // empty when idle
};

}  // namespace Game
