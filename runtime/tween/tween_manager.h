#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/target.h"
#include "runtime/tween/tween.h"

namespace tween {

// How a front end creates its tweens. The package's own use its settings (PackageOptions); another
// front end (the UI toolkit's tweens) passes its own group, so that its kill by target and its
// counts stay apart, and its own defaults.
struct CreateOptions {
    std::int32_t Group = 0;
    bool AutoPlay = true;
    bool AutoKill = true;
    Ease DefaultEase = Ease::OutQuad;
};

// The tweening package: its settings, tween creation, kill by target and the per-frame update.
//
// Frame: every tween advances once per engine frame, in the player's frame updates (the systems
// step, before the components' updates), by the engine's frame time times the package's time scale
// (tweens that ignore the time scale by the frame time alone). The update hooks itself into the
// player when the first tween is made; a player reset forgets every tween and setting.
// Tweens made during the update (from callbacks) first advance on the next frame; tweens killed,
// restarted or made inside callbacks are sound at any point.
class TweenManager {
public:
    // ---- settings of the package's front end ----
    // A new tween or sequence plays at once when on; otherwise it waits for Play or a sequence.
    static bool DefaultAutoPlay();
    static void SetDefaultAutoPlay(bool autoPlay);
    static bool DefaultAutoKill();
    static void SetDefaultAutoKill(bool autoKill);
    // Unset and numbers out of range put out-quad back.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
    // Non-finite or negative values count as 0.
    static float TimeScale();
    static void SetTimeScale(float scale);
    static CreateOptions PackageOptions();

    // ---- tweens of any value through a getter and a setter ----
    static Tweener To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tweener To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static Tweener To(std::function<engine::Vector2()> get, std::function<void(engine::Vector2)> set,
                      engine::Vector2 end, float duration);
    static Tweener To(std::function<engine::Vector3()> get, std::function<void(engine::Vector3)> set,
                      engine::Vector3 end, float duration);
    static Tweener To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                      float duration);
    // The same for another front end.
    static Tweener To(const CreateOptions& options, std::function<float()> get, std::function<void(float)> set,
                      float end, float duration);
    static Tweener To(const CreateOptions& options, std::function<engine::Vector2()> get,
                      std::function<void(engine::Vector2)> set, engine::Vector2 end, float duration);
    static Tweener To(const CreateOptions& options, std::function<engine::Vector3()> get,
                      std::function<void(engine::Vector3)> set, engine::Vector3 end, float duration);
    static Tweener To(const CreateOptions& options, std::function<engine::Color()> get,
                      std::function<void(engine::Color)> set, engine::Color end, float duration);
    static Sequence NewSequence();
    static Sequence NewSequence(const CreateOptions& options);

    // ---- kill ----
    // Kills the tweens and sequences of the group tied to the target (not the tweens nested in a
    // sequence: they go with it). Returns how many.
    static int Kill(const void* targetKey, std::int32_t group = 0);
    static int Kill(const engine::Object* target) { return Kill(static_cast<const void*>(target), 0); }
    static int KillAll(std::int32_t group = 0);
    static bool IsTweening(const void* targetKey, std::int32_t group = 0);

    // ---- frame ----
    static void Update(float frameTime);
    // Live tweens (nested ones included), and slots made so far.
    static std::size_t LiveCount();
    static std::size_t PoolSize();
    // Kills everything and puts the settings back; the player's reset does this too.
    static void Reset();
};

}  // namespace tween
