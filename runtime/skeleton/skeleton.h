#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {

// A bone's pose: local values, and the affine transform to skeleton space they give.
struct Bone {
    const BoneData* Data = nullptr;
    int Parent = -1;
    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
    float A = 1, B = 0, C = 0, D = 1, WorldX = 0, WorldY = 0;

    void SetToSetupPose() {
        X = Data->X, Y = Data->Y, Rotation = Data->Rotation, ScaleX = Data->ScaleX, ScaleY = Data->ScaleY;
    }
};

class Slot {
public:
    Slot(const SlotData& data, int index) : _data(&data), _index(index) {}
    const SlotData& Data() const { return *_data; }
    int Index() const { return _index; }
    int BoneIndex() const { return _data->Bone; }
    const std::string& Name() const { return _data->Name; }

    engine::Color Color = engine::Color::White();
    const std::shared_ptr<Attachment>& GetAttachment() const { return _attachment; }
    void SetAttachment(std::shared_ptr<Attachment> attachment) { _attachment = std::move(attachment); }

private:
    const SlotData* _data;
    int _index;
    std::shared_ptr<Attachment> _attachment;
};

// A posable instance of skeleton data. Attachments put in by calls go into a skin of this skeleton's
// own (copied from the data's on first change), so skeletons sharing data never see each other's.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    // Slots in the order they are drawn.
    const std::vector<Slot*>& DrawOrder() const { return _drawOrder; }

    // World transforms of every bone, parents first.
    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // The skin's attachment, else the default skin's; null when neither has it.
    std::shared_ptr<Attachment> GetAttachment(int slot, const std::string& name) const;
    std::shared_ptr<Attachment> GetAttachment(const std::string& slotName, const std::string& name) const;
    // Shows the named attachment in the slot; an empty name shows none. Raises for an unknown slot or
    // an attachment the skins lack.
    void SetAttachment(const std::string& slotName, const std::string& name);
    // Puts an attachment into this skeleton's current skin (the default skin when none is set).
    void SetSkinAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> attachment);

    const std::shared_ptr<Skin>& GetSkin() const { return _skin; }
    // Changes the skin; slots keep what they show. Raises for an unknown skin name.
    void SetSkin(const std::string& name);

    // Tint over every slot; the alpha is what fades change.
    engine::Color Color = engine::Color::White();

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Slot*> _drawOrder;
    std::shared_ptr<Skin> _skin;  // null: the default skin alone
    bool _ownSkin = false;
};

}  // namespace skeleton
