#pragma once

// What a UI tween keeps beside its record in the tweening package's pool: its values, the writer
// of the property it animates and the callbacks, which get the tweener. Internal to the UI tweens.

#include "runtime/tween/ease.h"
#include "runtime/ui/tweener.h"

namespace ui::detail {

struct TweenerState {
    int components = 1;
    TweenValue start, end, value;
    TweenWriter write;
    TweenCallback onUpdate, onComplete;
    tween::Ease ease = tween::Ease::OutQuad;
    int repeat = 0;
    bool yoyo = false;
    bool completed = false;
    const void* target = nullptr;

    // Where it stands after its last run: the start again after an even number of yoyo runs.
    TweenValue Final() const { return yoyo && repeat >= 0 && repeat % 2 == 1 ? start : end; }
};

}  // namespace ui::detail
