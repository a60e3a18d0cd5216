#pragma once

#include <string>

#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"

namespace enginetest {

// A clip that slides `path` along x from 0 to 10 × length over `length` seconds, so x tells the
// sampled time (x = 10 t).
inline engine::Ref<engine::AnimationClip> SlideClip(const std::string& name, float length = 1,
                                                    engine::ClipWrap wrap = engine::ClipWrap::Once,
                                                    const std::string& path = {},
                                                    engine::ClipChannel channel = engine::ClipChannel::LocalPositionX) {
    auto clip = engine::Object::Make<engine::AnimationClip>(name);
    clip->SetCurve(path, channel, engine::AnimationCurve{{0, 0}, {length, 10 * length}});
    clip->SetWrap(wrap);
    return clip;
}

inline float X(const engine::Ref<engine::SceneObject>& o) { return o->GetTransform()->LocalPosition().x; }
inline float Y(const engine::Ref<engine::SceneObject>& o) { return o->GetTransform()->LocalPosition().y; }

}  // namespace enginetest
