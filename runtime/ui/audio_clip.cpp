/*
 * Swaps and releases the held engine clip, destroying it only when the destroy method asks for
 * that.
 */
#include "runtime/ui/audio_clip.h"

namespace ui {

void AudioClip::Reload(engine::Ref<engine::AudioClip> clip) {
    if (clip == _clip) return;
    Destroy();
    _clip = std::move(clip);
}

void AudioClip::Destroy() {
    // Emptied before the destruction, so a repeated call finds nothing.
    auto clip = std::move(_clip);
    _clip = {};
    if (clip.Alive() && _destroyMethod == DestroyMethod::Destroy) engine::Object::Destroy(clip);
}

}  // namespace ui
