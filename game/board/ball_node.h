#pragma once

#include <cstdint>
#include <functional>

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace Game {

// The ball's reactions: short choreographies of its own transform. Fear, hit, shock and click are
// built once per ball and restarted; merge and wave depend on their arguments and are built per call
// (created, not started, so they run only while the package's auto-play default is on).
class BallNode : public engine::Component {
public:
    void PlayFear();
    // Soft: the tremble ends at the end of its loop. Forced: paused now and the transform reset.
    void StopFear(bool forceStop = false);
    void PlayHit();
    void PlayShock();
    void PlayClick();
    // A flight along an arc to (endPosX, endPosY) in local space; odd and even indices arc to
    // opposite sides. `callback` runs when the flight ends, before the reset.
    void PlayMerge(float endPosX, float endPosY, std::int32_t index, std::function<void()> callback = nullptr);
    // A push away from a source at (deltaX, deltaY) from the ball; nearer balls move further.
    void PlayWave(float deltaX, float deltaY);

    engine::Vector3 vec3One = engine::Vector3::One();
    engine::Ref<engine::Transform> tf;
    tween::Sequence fearSeq1;
    tween::Sequence fearSeq2;
    tween::Sequence penetratedSeq;
    tween::Sequence shockSeq;
    tween::Sequence clickSeq;
    bool isPlayingFear = false;

protected:
    void OnCreate() override;

private:
    void resetTF();
    void buildFear();
    // A pulse to `peak` times the rest scale and back, over two equal halves; built paused.
    tween::Sequence cachedPulse(float peak, float half);
};

}  // namespace Game
