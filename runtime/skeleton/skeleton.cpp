/*
 * Turns shared skeleton data into one posable instance: bones and slots are built index for index
 * from the data's lists, so a name is searched in the data and its index used here. After local
 * bone values change, UpdateWorldTransform must run before anything reads world positions.
 * Attachments are looked up through the current skin, with the default skin behind it until
 * SetSkinAttachment builds a private, merged one. Slots hold their own attachment, so changing
 * skins alone alters nothing on show.
 */
#include "runtime/skeleton/skeleton.h"

#include <cmath>

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw engine::NullReferenceException("a skeleton needs skeleton data");
    _bones.reserve(_data->Bones.size());
    for (const auto& boneData : _data->Bones) {
        Bone bone;
        // Points into the data's own vector, which stays alive because the skeleton holds _data.
        bone.Data = &boneData;
        bone.Parent = boneData.Parent;
        _bones.push_back(bone);
    }
    _slots.reserve(_data->Slots.size());
    for (std::size_t i = 0; i < _data->Slots.size(); ++i) _slots.emplace_back(_data->Slots[i], static_cast<int>(i));
    // Draw order keeps raw pointers into _slots, so it is filled once all slots are in; growing
    // _slots later could leave them dangling.
    for (auto& slot : _slots) _drawOrder.push_back(&slot);
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
    constexpr float toRadians = 3.14159265358979f / 180;
    // One pass is enough because a parent comes before its children, so its matrix is already up
    // to date. With an unscaled root parent at (10, 0) turned 90 degrees (A 0, B -1, C 1, D 0), a
    // child at local (5, 0) lands at (10, 5).
    for (auto& bone : _bones) {
        const float radians = bone.Rotation * toRadians;
        const float cosR = std::cos(radians), sinR = std::sin(radians);
        const float la = cosR * bone.ScaleX, lb = -sinR * bone.ScaleY;
        const float lc = sinR * bone.ScaleX, ld = cosR * bone.ScaleY;
        if (bone.Parent < 0) {
            bone.A = la, bone.B = lb, bone.C = lc, bone.D = ld;
            bone.WorldX = bone.X, bone.WorldY = bone.Y;
            continue;
        }
        const Bone& p = _bones[static_cast<std::size_t>(bone.Parent)];
        bone.A = p.A * la + p.B * lc;
        bone.B = p.A * lb + p.B * ld;
        bone.C = p.C * la + p.D * lc;
        bone.D = p.C * lb + p.D * ld;
        bone.WorldX = p.A * bone.X + p.B * bone.Y + p.WorldX;
        bone.WorldY = p.C * bone.X + p.D * bone.Y + p.WorldY;
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : _bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    _drawOrder.clear();
    for (auto& slot : _slots) {
        _drawOrder.push_back(&slot);
        slot.Color = slot.Data().Color;
        const auto& name = slot.Data().Attachment;
        // The skin in use decides what the setup name gives; a name that no searched skin has
        // leaves the slot empty.
        slot.SetAttachment(name.empty() ? nullptr : GetAttachment(slot.Index(), name));
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int index = _data->FindBone(name);
    return index < 0 ? nullptr : &_bones[static_cast<std::size_t>(index)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int index = _data->FindSlot(name);
    return index < 0 ? nullptr : &_slots[static_cast<std::size_t>(index)];
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (_skin)
        if (auto found = _skin->Find(slot, name)) return found;
    // A private skin already contains the default entries, so it gets no fallback; an entry set to
    // null there therefore hides the default one.
    if (_data->DefaultSkin && !_ownSkin) return _data->DefaultSkin->Find(slot, name);
    return nullptr;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(const std::string& slotName, const std::string& name) const {
    const int slot = _data->FindSlot(slotName);
    return slot < 0 ? nullptr : GetAttachment(slot, name);
}

void Skeleton::SetAttachment(const std::string& slotName, const std::string& name) {
    Slot* slot = FindSlot(slotName);
    if (!slot) throw SkeletonException("the skeleton '" + _data->Name + "' has no slot '" + slotName + "'");
    if (name.empty()) {
        slot->SetAttachment(nullptr);
        return;
    }
    auto attachment = GetAttachment(slot->Index(), name);
    if (!attachment)
        throw SkeletonException("the skeleton '" + _data->Name + "' has no attachment '" + name + "' for the slot '" +
                                slotName + "'");
    slot->SetAttachment(std::move(attachment));
}

void Skeleton::SetSkinAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> attachment) {
    if (!_ownSkin) {
        // A copy of the skin in use, joined with the default skin, so lookups need no fallback to shared data.
        auto own = std::make_shared<Skin>(_skin ? _skin->Name() : std::string("default"));
        if (_data->DefaultSkin)
            for (const auto& [key, value] : _data->DefaultSkin->Entries()) own->Set(key.first, key.second, value);
        // Copied second, so the current skin's entries win over default ones with the same slot
        // and name.
        if (_skin)
            for (const auto& [key, value] : _skin->Entries()) own->Set(key.first, key.second, value);
        _skin = std::move(own);
        _ownSkin = true;
    }
    _skin->Set(slot, name, std::move(attachment));
}

void Skeleton::SetSkin(const std::string& name) {
    auto skin = _data->FindSkin(name);
    if (!skin) throw SkeletonException("the skeleton '" + _data->Name + "' has no skin '" + name + "'");
    _skin = std::move(skin);
    // The skin now belongs to the shared data, so the next SetSkinAttachment has to copy it before
    // writing.
    _ownSkin = false;
}

}  // namespace skeleton
