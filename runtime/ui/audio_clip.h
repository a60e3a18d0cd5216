#pragma once

#include <memory>

#include "runtime/engine/audio_clip.h"
#include "runtime/engine/ref.h"
#include "runtime/ui/destroy_method.h"

namespace ui {

// The toolkit's holder of a sound of a package: an engine audio clip, let go by its destroy method.
class AudioClip {
public:
    explicit AudioClip(engine::Ref<engine::AudioClip> clip = {}) : _clip(std::move(clip)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null once destroyed.
    const engine::Ref<engine::AudioClip>& NativeClip() const { return _clip; }
    // Seconds; 0 without a clip.
    float Length() const { return _clip.Alive() ? _clip->Length() : 0.0f; }
    DestroyMethod GetDestroyMethod() const { return _destroyMethod; }
    void SetDestroyMethod(DestroyMethod method) { _destroyMethod = method; }

    // Holds another clip, letting go of the previous one by the destroy method.
    void Reload(engine::Ref<engine::AudioClip> clip);
    // Lets go of the clip (Destroy: the engine clip is destroyed; otherwise only forgotten); idempotent.
    void Destroy();

private:
    engine::Ref<engine::AudioClip> _clip;
    DestroyMethod _destroyMethod = DestroyMethod::Destroy;
};

}  // namespace ui
