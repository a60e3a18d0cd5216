/*
 * Builds a SkeletonData from the JSON bytes of a skeleton file, turning names into indexes or
 * pointers and stopping at the first fault. ReadSkeletonFile checks the scale, then Read takes the
 * sections in a fixed order, because later sections look up names that earlier ones added to the
 * shared _data. Faults go through FileReader's Fail with an item text that grows on the way down,
 * such as skin, slot, attachment. Lengths are multiplied by the scale as they are read.
 */
#include "runtime/skeleton/skeleton_reader.h"

#include <set>

#include "runtime/skeleton/file_reader.h"

namespace skeleton {
namespace {

constexpr std::size_t MaxBones = 4096;
constexpr std::size_t MaxSlots = 4096;
constexpr std::size_t MaxSkins = 256;
constexpr std::size_t MaxAnimations = 4096;
constexpr std::size_t MaxKeys = 100000;          // in one timeline
// Needed besides MaxKeys: eleven timelines of 100000 keys each pass the limit for one timeline but
// not this one.
constexpr std::size_t MaxTotalKeys = 1000000;   // in the file

// Holds the state of one read. _data is null until Read creates it and again once Read hands it
// out, so the private methods work only while Read runs. _totalKeys is not reset, so each file
// needs its own reader.
class SkeletonFileReader {
public:
    SkeletonFileReader(const std::string& file, const RegionLookup& regions, float scale)
        : _r(file), _regions(regions), _scale(scale) {}

    std::shared_ptr<SkeletonData> Read(std::span<const std::uint8_t> bytes) {
        json::Value root = _r.Parse(bytes);
        _data = std::make_shared<SkeletonData>();
        // Slots look up bones, skins look up slots, and animations look up bones, slots, skins and
        // events. Moving a step ahead of one it depends on would make valid names fail.
        readBones(root);
        readSlots(root);
        readSkins(root);
        readEvents(root);
        readAnimations(root);
        checkSetupAttachments();
        return std::move(_data);
    }

private:
    // Appends one BoneData per entry or fails, so a bone's index is its position in the file and a
    // parent's index is smaller than its child's. Walking Bones from front to back therefore meets
    // parents before their children.
    void readBones(const json::Value& root) {
        const json::Value* bones = _r.Array(root, "bones", "the skeleton", true);
        if (bones->Count() == 0) _r.Fail("the skeleton", "has no bones");
        _r.Limit(*bones, MaxBones, "the skeleton's bones");
        for (std::size_t i = 0; i < bones->Count(); ++i) {
            const json::Value& b = (*bones)[i];
            if (!b.IsObject()) _r.Fail("bone " + std::to_string(i), "is not an object");
            BoneData bone;
            bone.Name = _r.String(b, "name", "bone " + std::to_string(i), true);
            const std::string item = "bone " + Quoted(bone.Name);
            if (bone.Name.empty()) _r.Fail("bone " + std::to_string(i), "has an empty name");
            if (_data->FindBone(bone.Name) >= 0) _r.Fail(item, "is listed twice");
            std::string parent = _r.String(b, "parent", item, false);
            if (!parent.empty()) {
                bone.Parent = _data->FindBone(parent);
                // Parents first: this also rules out cycles.
                if (bone.Parent < 0) {
                    // Only picks the wording of the failure. The search starts at i, so a bone
                    // that names itself gets the message about order and cycles. Entries from i +
                    // 1 on are still unchecked, hence the tests for an object and a string name.
                    bool later = false;
                    for (std::size_t j = i; j < bones->Count() && !later; ++j) {
                        const json::Value* name = (*bones)[j].IsObject() ? (*bones)[j].Find("name") : nullptr;
                        later = name && name->IsString() && name->ToString() == parent;
                    }
                    _r.Fail(item, later ? "names the parent " + Quoted(parent) +
                                              ", which is not listed before it (bones list parents first; cycles are refused)"
                                        : "names the parent " + Quoted(parent) + ", which is not a bone");
                }
            }
            // Only the position is a length: x 250 at scale 0.01 becomes 2.5. Rotation and the
            // scale factors stay as written.
            bone.X = _r.Number(b, "x", item, 0) * _scale;
            bone.Y = _r.Number(b, "y", item, 0) * _scale;
            bone.Rotation = _r.Number(b, "rotation", item, 0);
            bone.ScaleX = _r.Number(b, "scaleX", item, 1);
            bone.ScaleY = _r.Number(b, "scaleY", item, 1);
            _data->Bones.push_back(std::move(bone));
        }
    }

    void readSlots(const json::Value& root) {
        const json::Value* slots = _r.Array(root, "slots", "the skeleton", false);
        if (!slots) return;
        _r.Limit(*slots, MaxSlots, "the skeleton's slots");
        for (std::size_t i = 0; i < slots->Count(); ++i) {
            const json::Value& s = (*slots)[i];
            if (!s.IsObject()) _r.Fail("slot " + std::to_string(i), "is not an object");
            SlotData slot;
            slot.Name = _r.String(s, "name", "slot " + std::to_string(i), true);
            const std::string item = "slot " + Quoted(slot.Name);
            if (slot.Name.empty()) _r.Fail("slot " + std::to_string(i), "has an empty name");
            if (_data->FindSlot(slot.Name) >= 0) _r.Fail(item, "is listed twice");
            std::string bone = _r.String(s, "bone", item, true);
            slot.Bone = _data->FindBone(bone);
            if (slot.Bone < 0) _r.Fail(item, "names the bone " + Quoted(bone) + ", which is not a bone");
            slot.Color = _r.Color(s, "color", item, engine::Color::White());
            // Stored unchecked, since no skin has been read yet; checkSetupAttachments looks it up
            // at the end.
            slot.Attachment = _r.String(s, "attachment", item, false);
            _data->Slots.push_back(std::move(slot));
        }
    }

    // Builds a Skin per key of the object, storing attachments under slot index and attachment
    // name. Skins are optional, but an attachment key that names something fails without them.
    void readSkins(const json::Value& root) {
        const json::Value* skins = _r.Object(root, "skins", "the skeleton", false);
        if (!skins) return;
        _r.Limit(*skins, MaxSkins, "the skeleton's skins");
        for (std::size_t i = 0; i < skins->Count(); ++i) {
            const std::string& name = skins->Key(i);
            const std::string item = "skin " + Quoted(name);
            if (name.empty()) _r.Fail("a skin", "has an empty name");
            if (_data->FindSkin(name)) _r.Fail(item, "is listed twice");
            const json::Value& slots = (*skins)[i];
            if (!slots.IsObject()) _r.Fail(item, "is not an object of slots");
            auto skin = std::make_shared<Skin>(name);
            for (std::size_t s = 0; s < slots.Count(); ++s) {
                const std::string& slotName = slots.Key(s);
                const int slot = _data->FindSlot(slotName);
                if (slot < 0) _r.Fail(item, "names the slot " + Quoted(slotName) + ", which is not a slot");
                const json::Value& attachments = slots[s];
                if (!attachments.IsObject()) _r.Fail(item + ", slot " + Quoted(slotName), "is not an object of attachments");
                countKeys(attachments.Count(), item);
                for (std::size_t a = 0; a < attachments.Count(); ++a)
                    skin->Set(slot, attachments.Key(a),
                              readAttachment(attachments[a], attachments.Key(a),
                                             item + ", slot " + Quoted(slotName) + ", attachment " + Quoted(attachments.Key(a))));
            }
            // Must come before the move below, which empties skin. DefaultSkin and the entry in
            // Skins share one Skin object.
            if (name == "default") _data->DefaultSkin = skin;
            _data->Skins.push_back(std::move(skin));
        }
    }

    // Builds a region attachment, the only type accepted; a missing or empty type means region
    // too. The item text serves only the failure messages.
    std::shared_ptr<Attachment> readAttachment(const json::Value& a, const std::string& name, const std::string& item) {
        if (name.empty()) _r.Fail(item, "has an empty name");
        if (!a.IsObject()) _r.Fail(item, "is not an object");
        std::string type = _r.String(a, "type", item, false);
        if (!type.empty() && type != "region") _r.Fail(item, "is of the unknown type " + Quoted(type));
        std::string regionName = _r.String(a, "region", item, false);
        // An attachment "head" that gives no region uses the atlas region "head".
        if (regionName.empty()) regionName = name;
        // Calling an empty std::function would throw std::bad_function_call; this way an empty
        // lookup ends in the missing region failure.
        auto region = _regions ? _regions(regionName) : nullptr;
        if (!region) _r.Fail(item, "names the region " + Quoted(regionName) + ", which is missing from the atlas");
        auto attachment = std::make_shared<RegionAttachment>(name);
        attachment->Region = std::move(region);
        attachment->X = _r.Number(a, "x", item, 0) * _scale;
        attachment->Y = _r.Number(a, "y", item, 0) * _scale;
        attachment->Rotation = _r.Number(a, "rotation", item, 0);
        attachment->ScaleX = _r.Number(a, "scaleX", item, 1);
        attachment->ScaleY = _r.Number(a, "scaleY", item, 1);
        // The scale applies to a written width and to the region's own alike: a region 200 wide at
        // scale 0.01 gives a width of 2.
        attachment->Width = _r.Number(a, "width", item, static_cast<float>(attachment->Region->Width)) * _scale;
        attachment->Height = _r.Number(a, "height", item, static_cast<float>(attachment->Region->Height)) * _scale;
        if (attachment->Width < 0 || attachment->Height < 0) _r.Fail(item, "has a negative size");
        attachment->Color = _r.Color(a, "color", item, engine::Color::White());
        attachment->UpdateOffsets();
        return attachment;
    }

    void readEvents(const json::Value& root) {
        const json::Value* events = _r.Object(root, "events", "the skeleton", false);
        if (!events) return;
        _r.Limit(*events, MaxAnimations, "the skeleton's events");
        for (std::size_t i = 0; i < events->Count(); ++i) {
            // Each EventData has its own allocation, so its address holds while Events grows.
            // readEventKeys stores that address as a plain pointer in Event::Data, so the
            // SkeletonData must outlive the use of its events.
            auto event = std::make_unique<EventData>();
            event->Name = events->Key(i);
            const std::string item = "event " + Quoted(event->Name);
            if (event->Name.empty()) _r.Fail("an event", "has an empty name");
            if (_data->FindEvent(event->Name)) _r.Fail(item, "is listed twice");
            const json::Value& e = (*events)[i];
            if (!e.IsObject()) _r.Fail(item, "is not an object");
            event->Int = _r.Integer(e, "int", item, 0);
            event->Float = _r.Number(e, "float", item, 0);
            event->String = _r.String(e, "string", item, false);
            _data->Events.push_back(std::move(event));
        }
    }

    // Attachments and timeline keys share this one budget, and both are counted before they are
    // read. Exactly 1000000 pass; one more fails.
    void countKeys(std::size_t n, const std::string& item) {
        _totalKeys += n;
        if (_totalKeys > MaxTotalKeys) _r.Fail(item, "takes the file beyond " + std::to_string(MaxTotalKeys) + " keys");
    }

    // The keys of one timeline: a list of objects with non-decreasing finite times of 0 or more.
    const json::Value& keysOf(const json::Value& list, const std::string& item, std::vector<float>& times) {
        // Fills times, which must be empty on entry, with one entry per key and returns the same
        // list for reading the values. An empty list fails, so callers may use times.back()
        // afterwards.
        if (!list.IsArray()) _r.Fail(item, "is not a list of keys");
        if (list.Count() == 0) _r.Fail(item, "has no keys");
        _r.Limit(list, MaxKeys, item);
        countKeys(list.Count(), item);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            const std::string keyItem = item + ", key " + std::to_string(k);
            if (!list[k].IsObject()) _r.Fail(keyItem, "is not an object");
            // A missing time counts as 0, so after a key at 0.5 it fails as out of order. Equal
            // times pass.
            const float time = _r.Number(list[k], "time", keyItem, 0);
            if (time < 0) _r.Fail(keyItem, "has a negative time");
            if (!times.empty() && time < times.back())
                _r.Fail(keyItem, "comes before the key ahead of it: keys must be in time order");
            times.push_back(time);
        }
        return list;
    }

    // Gives the flag stored beside a key: 0 for linear, also when no curve is given, and 1 for
    // stepped. No return follows Fail, so this relies on Fail never returning.
    std::uint8_t stepped(const json::Value& key, const std::string& item) {
        std::string curve = _r.String(key, "curve", item, false);
        if (curve.empty() || curve == "linear") return 0;
        if (curve == "stepped") return 1;
        _r.Fail(item, "has the unknown curve " + Quoted(curve));
    }

    // Each property of a bone becomes its own timeline, with one entry per key in Times and
    // Stepped. Values holds one number per key for rotate but two, x then y, for translate and
    // scale: key 3 of a translate timeline sits at Values[6] and Values[7].
    void readBoneTimelines(Animation& animation, const json::Value& bones, const std::string& item) {
        for (std::size_t i = 0; i < bones.Count(); ++i) {
            const std::string& boneName = bones.Key(i);
            const std::string boneItem = item + ", bone " + Quoted(boneName);
            const int bone = _data->FindBone(boneName);
            if (bone < 0) _r.Fail(boneItem, "is not a bone of the skeleton");
            const json::Value& timelines = bones[i];
            if (!timelines.IsObject()) _r.Fail(boneItem, "is not an object of timelines");
            for (std::size_t t = 0; t < timelines.Count(); ++t) {
                const std::string& kind = timelines.Key(t);
                const std::string timelineItem = boneItem + ", timeline " + Quoted(kind);
                BoneTimeline timeline;
                timeline.Bone = bone;
                if (kind == "rotate") timeline.What = BoneTimeline::Property::Rotate;
                else if (kind == "translate") timeline.What = BoneTimeline::Property::Translate;
                else if (kind == "scale") timeline.What = BoneTimeline::Property::Scale;
                else _r.Fail(timelineItem, "is not a bone timeline (rotate, translate or scale)");
                const json::Value& keys = keysOf(timelines[t], timelineItem, timeline.Times);
                for (std::size_t k = 0; k < keys.Count(); ++k) {
                    const std::string keyItem = timelineItem + ", key " + std::to_string(k);
                    const json::Value& key = keys[k];
                    if (timeline.What == BoneTimeline::Property::Rotate) {
                        timeline.Values.push_back(_r.Number(key, "angle", keyItem, 0));
                    } else {
                        // A component left out takes the neutral value, 1 for scale and 0 for
                        // translate. Only translate is a length and takes the file's scale.
                        const float fallback = timeline.What == BoneTimeline::Property::Scale ? 1.0f : 0.0f;
                        const float unit = timeline.What == BoneTimeline::Property::Translate ? _scale : 1.0f;
                        timeline.Values.push_back(_r.Number(key, "x", keyItem, fallback) * unit);
                        timeline.Values.push_back(_r.Number(key, "y", keyItem, fallback) * unit);
                    }
                    timeline.Stepped.push_back(stepped(key, keyItem));
                }
                // Times never decrease, so the last one is the latest; Duration ends up as the
                // maximum over the timelines.
                animation.Duration = std::max(animation.Duration, timeline.Times.back());
                animation.Bones.push_back(std::move(timeline));
            }
        }
    }

    void readSlotTimelines(Animation& animation, const json::Value& slots, const std::string& item) {
        for (std::size_t i = 0; i < slots.Count(); ++i) {
            const std::string& slotName = slots.Key(i);
            const std::string slotItem = item + ", slot " + Quoted(slotName);
            const int slot = _data->FindSlot(slotName);
            if (slot < 0) _r.Fail(slotItem, "is not a slot of the skeleton");
            const json::Value& timelines = slots[i];
            if (!timelines.IsObject()) _r.Fail(slotItem, "is not an object of timelines");
            for (std::size_t t = 0; t < timelines.Count(); ++t) {
                const std::string& kind = timelines.Key(t);
                const std::string timelineItem = slotItem + ", timeline " + Quoted(kind);
                if (kind == "attachment") {
                    AttachmentTimeline timeline;
                    timeline.Slot = slot;
                    const json::Value& keys = keysOf(timelines[t], timelineItem, timeline.Times);
                    for (std::size_t k = 0; k < keys.Count(); ++k) {
                        const std::string keyItem = timelineItem + ", key " + std::to_string(k);
                        std::string name = _r.String(keys[k], "name", keyItem, false);
                        // An empty or missing name is stored without a lookup. Any other must
                        // exist for this slot in at least one skin, not necessarily the default
                        // one.
                        if (!name.empty() && !anySkinHas(slot, name))
                            _r.Fail(keyItem, "shows the attachment " + Quoted(name) + ", which no skin has for the slot");
                        timeline.Names.push_back(std::move(name));
                    }
                    animation.Duration = std::max(animation.Duration, timeline.Times.back());
                    animation.Attachments.push_back(std::move(timeline));
                } else if (kind == "color") {
                    ColorTimeline timeline;
                    timeline.Slot = slot;
                    const json::Value& keys = keysOf(timelines[t], timelineItem, timeline.Times);
                    for (std::size_t k = 0; k < keys.Count(); ++k) {
                        const std::string keyItem = timelineItem + ", key " + std::to_string(k);
                        // Color is given white as its fallback, so a key without a color is
                        // refused first instead of turning white.
                        if (!keys[k].Find("color")) _r.Fail(keyItem, "\"color\" is missing");
                        timeline.Colors.push_back(_r.Color(keys[k], "color", keyItem, engine::Color::White()));
                        timeline.Stepped.push_back(stepped(keys[k], keyItem));
                    }
                    animation.Duration = std::max(animation.Duration, timeline.Times.back());
                    animation.Colors.push_back(std::move(timeline));
                } else {
                    _r.Fail(timelineItem, "is not a slot timeline (attachment or color)");
                }
            }
        }
    }

    // Each key becomes an Event that takes the values of its EventData unless the key gives its
    // own. The times are local because each Event carries its own Time.
    void readEventKeys(Animation& animation, const json::Value& list, const std::string& item) {
        std::vector<float> times;
        keysOf(list, item, times);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            const std::string keyItem = item + ", key " + std::to_string(k);
            const json::Value& key = list[k];
            std::string name = _r.String(key, "name", keyItem, true);
            const EventData* data = _data->FindEvent(name);
            if (!data) _r.Fail(keyItem, "raises the event " + Quoted(name) + ", which the skeleton does not list");
            Event event;
            event.Data = data;
            event.Time = times[k];
            event.Int = _r.Integer(key, "int", keyItem, data->Int);
            event.Float = _r.Number(key, "float", keyItem, data->Float);
            // Find tells a missing string from an empty one: with the default "step", a key
            // without the field gets "step", while a key with an empty string gets the empty
            // string.
            event.String = key.Find("string") ? _r.String(key, "string", keyItem, false) : data->String;
            animation.Events.push_back(std::move(event));
        }
        animation.Duration = std::max(animation.Duration, times.back());
    }

    void readAnimations(const json::Value& root) {
        const json::Value* animations = _r.Object(root, "animations", "the skeleton", false);
        if (!animations) return;
        _r.Limit(*animations, MaxAnimations, "the skeleton's animations");
        for (std::size_t i = 0; i < animations->Count(); ++i) {
            auto animation = std::make_shared<Animation>();
            animation->Name = animations->Key(i);
            const std::string item = "animation " + Quoted(animation->Name);
            if (animation->Name.empty()) _r.Fail("an animation", "has an empty name");
            if (_data->FindAnimation(animation->Name)) _r.Fail(item, "is listed twice");
            const json::Value& a = (*animations)[i];
            if (!a.IsObject()) _r.Fail(item, "is not an object");
            // Each part is optional. These readers raise Duration as they go, so they must run
            // before the written duration is compared with it.
            if (const json::Value* bones = _r.Object(a, "bones", item, false)) readBoneTimelines(*animation, *bones, item);
            if (const json::Value* slots = _r.Object(a, "slots", item, false)) readSlotTimelines(*animation, *slots, item);
            if (const json::Value* events = _r.Array(a, "events", item, false))
                readEventKeys(*animation, *events, item + ", events");
            // The time of the last key over the timelines and events. A written duration may
            // extend it but not cut it: with the last key at 1.5, a duration of 2 is kept, 1
            // fails, and none gives 1.5.
            const float keyed = animation->Duration;
            animation->Duration = _r.Number(a, "duration", item, keyed);
            if (animation->Duration < keyed) _r.Fail(item, "ends before its last key");
            _data->Animations.push_back(std::move(animation));
        }
    }

    // Asks the skins one after another, so a key can cost one lookup per skin. It sees only skins
    // already read.
    bool anySkinHas(int slot, const std::string& name) const {
        for (const auto& skin : _data->Skins)
            if (skin->Find(slot, name)) return true;
        return false;
    }

    // Only the default skin counts here: an attachment found just in another skin is refused, and
    // without a default skin the read fails as soon as a slot names an attachment.
    void checkSetupAttachments() const {
        for (const auto& slot : _data->Slots) {
            if (slot.Attachment.empty()) continue;
            const int index = _data->FindSlot(slot.Name);
            if (!_data->DefaultSkin || !_data->DefaultSkin->Find(index, slot.Attachment))
                _r.Fail("slot " + Quoted(slot.Name),
                        "shows the attachment " + Quoted(slot.Attachment) + ", which the default skin does not have");
        }
    }

    FileReader _r;
    // Refers to the caller's lookup, which has to outlive the reader. ReadSkeletonFile ensures
    // this by using the reader as a temporary within one expression.
    const RegionLookup& _regions;
    float _scale;
    std::shared_ptr<SkeletonData> _data;
    std::size_t _totalKeys = 0;
};

}  // namespace

std::shared_ptr<SkeletonData> ReadSkeletonFile(std::span<const std::uint8_t> bytes, const std::string& file,
                                               const RegionLookup& regions, float scale) {
    // The isfinite test catches NaN, which the comparison would let through. A scale of zero would
    // collapse positions and sizes to 0, and a negative one would make default sizes negative.
    if (!std::isfinite(scale) || scale <= 0)
        throw SkeletonException(file + ": the scale " + std::to_string(scale) + " is not a positive number");
    auto data = SkeletonFileReader(file, regions, scale).Read(bytes);
    data->Name = file;
    return data;
}

}  // namespace skeleton
