#pragma once

#include <memory>
#include <string>

#include "runtime/engine/material.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data.h"

namespace Game {

// Sprites put into skeleton slots in place of region attachments, each drawn with a material copy
// that belongs to the caller.
class SkeletonHelper {
public:
    SkeletonHelper() = delete;

    // Replaces the region attachment `keyName` of slot `slotName` in the skeleton's current skin by the
    // sprite, drawn with a copy of `material` showing the sprite's texture, placed and scaled like the
    // old one (with `fitSize`, scaled to cover the old one's size), and shows it in the slot. Raises and
    // changes nothing when the skeleton has no region attachment there.
    static std::shared_ptr<skeleton::RegionAttachment> ReplaceAttachment(
        skeleton::SkeletonAnimation& skeletonAnimation, const engine::Ref<engine::Sprite>& sprite,
        const engine::Ref<engine::Material>& material, const std::string& slotName, const std::string& keyName,
        bool fitSize = false);
    // Destroys the material copy ReplaceAttachment made for the attachment.
    static void DestroyMaterial(skeleton::RegionAttachment& regionAttachment);
};

}  // namespace Game
