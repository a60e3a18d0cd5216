/*
 * Swaps a region attachment of a skeleton for one built from a sprite, and later destroys the
 * material made for it. The replacement takes over the old attachment's position, rotation and
 * scale, and each one gets its own material copy because the sprite's texture is set on it.
 * Whoever receives the attachment must pass it to DestroyMaterial when done.
 */
#include "game/scene/skeleton_helper.h"

#include "runtime/engine/exception.h"
#include "runtime/skeleton/skeleton.h"

namespace Game {

std::shared_ptr<skeleton::RegionAttachment> SkeletonHelper::ReplaceAttachment(
    skeleton::SkeletonAnimation& skeletonAnimation, const engine::Ref<engine::Sprite>& sprite,
    const engine::Ref<engine::Material>& material, const std::string& slotName, const std::string& keyName,
    bool fitSize) {
    skeletonAnimation.CheckAlive();
    skeleton::Skeleton* skel = skeletonAnimation.GetSkeleton();
    if (!skel) throw engine::NullReferenceException("the skeleton animation has no skeleton");
    // Both references are dereferenced before the skin is touched, so an empty one fails here with
    // nothing changed.
    const engine::Sprite& picture = *sprite;
    const engine::Material& source = *material;
    auto old = std::dynamic_pointer_cast<skeleton::RegionAttachment>(skel->GetAttachment(slotName, keyName));
    if (!old)
        throw engine::Exception("no region attachment \"" + keyName + "\" in slot \"" + slotName + "\"");
    const int slot = skel->Data()->FindSlot(slotName);

    engine::Ref<engine::Material> copy = engine::Material::Copy(source);
    copy->SetMainTexture(picture.Texture());
    auto attachment = skeleton::RegionAttachmentFromSprite(keyName, picture, copy, 0);
    skel->SetSkinAttachment(slot, keyName, attachment);

    attachment->X = old->X;
    attachment->Y = old->Y;
    attachment->Rotation = old->Rotation;
    float scaleX = old->ScaleX, scaleY = old->ScaleY;
    if (fitSize) {
        // Keeps width times scale constant: an old width of 100 at scale 0.5 covers 50, so a
        // sprite 200 wide gets 0.5 * 100 / 200 = 0.25. A zero size would divide by zero and keeps
        // the old scale instead.
        if (attachment->Width != 0) scaleX = old->ScaleX * old->Width / attachment->Width;
        if (attachment->Height != 0) scaleY = old->ScaleY * old->Height / attachment->Height;
    }
    attachment->ScaleX = scaleX;
    attachment->ScaleY = scaleY;
    // The offsets are computed from the values written above, so this must follow the last of
    // them.
    attachment->UpdateOffsets();
    skel->SetAttachment(slotName, keyName);
    return attachment;
}

void SkeletonHelper::DestroyMaterial(skeleton::RegionAttachment& regionAttachment) {
    if (!regionAttachment.Region || !regionAttachment.Region->Page) return;
    engine::Ref<engine::Material>& copy = regionAttachment.Region->Page->Material;
    if (copy.Alive()) engine::Object::Destroy(copy);
}

}  // namespace Game
