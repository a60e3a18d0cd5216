#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/ref.h"

namespace engine {
class Texture2D;
class Material;
}  // namespace engine

namespace skeleton {

// Bad skeleton data, atlases or calls on them (unknown animation, slot or attachment).
class SkeletonException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "SkeletonException"; }
};

// One texture page of an atlas and the material it is drawn with.
struct AtlasPage {
    std::string Name;
    engine::Ref<engine::Texture2D> Texture;
    engine::Ref<engine::Material> Material;
    int Width = 0;
    int Height = 0;
};

// A picture on a page: its rectangle in page pixels (from the top left) and its texture coordinates.
struct AtlasRegion {
    std::string Name;
    std::shared_ptr<AtlasPage> Page;
    int X = 0, Y = 0, Width = 0, Height = 0;
    float U = 0, V = 0, U2 = 1, V2 = 1;  // lower left (U, V) and upper right (U2, V2)
};

// What a slot shows. Only region attachments (a picture on a quad) exist.
class Attachment {
public:
    explicit Attachment(std::string name) : _name(std::move(name)) {}
    virtual ~Attachment() = default;
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

// A picture placed in its bone's space: centre, rotation (degrees), scale and size in skeleton units.
class RegionAttachment : public Attachment {
public:
    using Attachment::Attachment;

    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1, Width = 0, Height = 0;
    engine::Color Color = engine::Color::White();
    std::shared_ptr<AtlasRegion> Region;

    // Recomputes the corner offsets from the fields above; call after changing them.
    void UpdateOffsets();
    // Corners in bone space, counter-clockwise from the lower left: x0, y0, x1, y1, ...
    const float* Offsets() const { return _offsets; }
    // Corners in world space for a bone's affine transform, in the same order.
    void ComputeWorldVertices(float a, float b, float c, float d, float worldX, float worldY, float* out) const;

private:
    float _offsets[8] = {};
};

struct BoneData {
    std::string Name;
    int Parent = -1;  // always listed before its children
    float X = 0, Y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1;
};

struct SlotData {
    std::string Name;
    int Bone = 0;
    engine::Color Color = engine::Color::White();
    std::string Attachment;  // empty: none
};

// Attachments by slot and attachment name.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    std::shared_ptr<Attachment> Find(int slot, const std::string& name) const;
    void Set(int slot, const std::string& name, std::shared_ptr<Attachment> attachment);
    const std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>>& Entries() const { return _entries; }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> _entries;
};

struct EventData {
    std::string Name;
    int Int = 0;
    float Float = 0;
    std::string String;
};

// A timed event of an animation, as raised to handlers.
struct Event {
    const EventData* Data = nullptr;
    float Time = 0;
    int Int = 0;
    float Float = 0;
    std::string String;
};

class Skeleton;

// Keys of one bone property. Values hold one number per key (rotate) or two (translate, scale);
// Stepped[i] holds the value of key i until key i + 1 instead of interpolating.
struct BoneTimeline {
    enum class Property : std::uint8_t { Rotate, Translate, Scale };
    Property What = Property::Rotate;
    int Bone = 0;
    std::vector<float> Times;
    std::vector<float> Values;
    std::vector<std::uint8_t> Stepped;
};

struct AttachmentTimeline {
    int Slot = 0;
    std::vector<float> Times;
    std::vector<std::string> Names;  // empty: no attachment
};

struct ColorTimeline {
    int Slot = 0;
    std::vector<float> Times;
    std::vector<engine::Color> Colors;
    std::vector<std::uint8_t> Stepped;
};

class Animation : public std::enable_shared_from_this<Animation> {
public:
    std::string Name;
    float Duration = 0;
    std::vector<BoneTimeline> Bones;
    std::vector<AttachmentTimeline> Attachments;
    std::vector<ColorTimeline> Colors;
    std::vector<Event> Events;  // by time

    const std::string& GetName() const { return Name; }
    float GetDuration() const { return Duration; }

    // Poses the skeleton at `time` seconds into the animation: rotations and translations add to the
    // bones' setup values, scales multiply them; slot keys set attachments and colours.
    void Apply(Skeleton& skeleton, float time) const;
};

// Everything read from one skeleton file: immutable once built and shared by every skeleton made from it.
class SkeletonData {
public:
    std::string Name;
    std::vector<BoneData> Bones;
    std::vector<SlotData> Slots;  // in setup draw order
    std::vector<std::shared_ptr<Skin>> Skins;
    std::shared_ptr<Skin> DefaultSkin;  // the skin named "default"; may be empty
    std::vector<std::unique_ptr<EventData>> Events;
    std::vector<std::shared_ptr<Animation>> Animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    std::shared_ptr<Skin> FindSkin(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    std::shared_ptr<Animation> FindAnimation(const std::string& name) const;
};

}  // namespace skeleton
