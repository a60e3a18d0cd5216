/*
 * Supplies the quad geometry and the lookups that skeletons use. UpdateOffsets bakes a region's
 * placement into four bone-space corners, so ComputeWorldVertices needs only the bone's matrix and
 * no sine or cosine. Name lookups scan in list order and return the first match, or -1 or null
 * when there is none.
 */
#include "runtime/skeleton/skeleton_data.h"

#include <cmath>

namespace skeleton {

void RegionAttachment::UpdateOffsets() {
    const float halfW = Width * ScaleX / 2, halfH = Height * ScaleY / 2;
    const float radians = Rotation * 3.14159265358979f / 180;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    // Corners are scaled, then turned, then moved. With Width 4, Height 2, scale 1 and 90 degrees,
    // the lower left (-2, -1) becomes (1, -2) plus X and Y.
    const float corners[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (int i = 0; i < 4; ++i) {
        _offsets[i * 2] = X + corners[i][0] * cosR - corners[i][1] * sinR;
        _offsets[i * 2 + 1] = Y + corners[i][0] * sinR + corners[i][1] * cosR;
    }
}

void RegionAttachment::ComputeWorldVertices(float a, float b, float c, float d, float worldX, float worldY,
                                            float* out) const {
    // The caller's array must have room for eight floats.
    for (int i = 0; i < 4; ++i) {
        const float x = _offsets[i * 2], y = _offsets[i * 2 + 1];
        out[i * 2] = a * x + b * y + worldX;
        out[i * 2 + 1] = c * x + d * y + worldY;
    }
}

std::shared_ptr<Attachment> Skin::Find(int slot, const std::string& name) const {
    auto it = _entries.find({slot, name});
    return it == _entries.end() ? nullptr : it->second;
}

void Skin::Set(int slot, const std::string& name, std::shared_ptr<Attachment> attachment) {
    // Replaces an existing entry; a null attachment is stored too, and Find then answers as if it
    // were missing.
    _entries[{slot, name}] = std::move(attachment);
}

int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < Bones.size(); ++i)
        if (Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& skin : Skins)
        if (skin->Name() == name) return skin;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    // The data keeps ownership, so the returned pointer must not outlive it.
    for (const auto& event : Events)
        if (event->Name == name) return event.get();
    return nullptr;
}

std::shared_ptr<Animation> SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& animation : Animations)
        if (animation->Name == name) return animation;
    return nullptr;
}

}  // namespace skeleton
