// Arbitrary text as an object template, a data asset and a scene file: refused with the authored-data
// error and nothing left behind, or read (and the template built) through field tables of every kind.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/texture.h"

namespace {

using namespace engine;

// A nested structure that both Look and Config hold in lists, so input can reach structures inside
// lists, with a further list inside each.
struct Slot {
    std::string Label;
    int Count = 0;
    std::vector<Vector2> Points;
};

// Has a field for each kind of value the tables read: plain values, lists, an asset address, an
// asset, and references to an object, a transform and a component of its own type.
class Look : public Behaviour {
public:
    int Speed = 0;
    float Ratio = 0;
    std::string Label;
    bool Flag = false;
    std::vector<int> Numbers;
    Color Tint;
    Color8 Tint8;
    Vector3 Offset;
    Quaternion Turn;
    Rect Area;
    Int2 Cell;
    AssetAddress Picture;
    Ref<SceneObject> Target;
    Ref<Transform> Anchor;
    Ref<Look> Peer;
    std::vector<Ref<SceneObject>> Kept;
    Ref<Texture2D> Icon;
    std::vector<Slot> Slots;
};

class Config : public DataAsset {
public:
    std::string GameName;
    std::vector<Slot> Slots;
    Ref<Texture2D> Icon;
};

// Knows a single address and ignores the requested type, so a field of another type is offered a
// texture too. Its runtime_error is not what the entry point catches, so the loaders have to turn
// it into an AuthoredDataException.
Ref<Object> resolve(const std::string& address, std::type_index) {
    if (address != "Textures/icon.png") throw std::runtime_error("no such asset");
    return Object::Make<Texture2D>(1, 1);
}

}  // namespace

// Runs once, before the first input. The names given here are the ones input text has to use to
// reach a field.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    Player::Reset();
    AuthoredData::Struct<Slot>("Slot").Field("Label", &Slot::Label).Field("Count", &Slot::Count).Field("Points", &Slot::Points);
    AuthoredData::Component<Look>("Look")
        .Field("Speed", &Look::Speed)
        .Field("Ratio", &Look::Ratio)
        .Field("Label", &Look::Label)
        .Field("Flag", &Look::Flag)
        .Field("Numbers", &Look::Numbers)
        .Field("Tint", &Look::Tint)
        .Field("Tint8", &Look::Tint8)
        .Field("Offset", &Look::Offset)
        .Field("Turn", &Look::Turn)
        .Field("Area", &Look::Area)
        .Field("Cell", &Look::Cell)
        .Field("Picture", &Look::Picture)
        .Field("Target", &Look::Target)
        .Field("Anchor", &Look::Anchor)
        .Field("Peer", &Look::Peer)
        .Field("Kept", &Look::Kept)
        .Field("Icon", &Look::Icon)
        .Field("Slots", &Look::Slots);
    AuthoredData::Data<Config>("Config")
        .Field("GameName", &Config::GameName)
        .Field("Slots", &Config::Slots)
        .Field("Icon", &Config::Icon);
    return 0;
}

// Feeds the same bytes to all three readers, each in its own try block so that a refusal by one
// does not skip the next. Only AuthoredDataException counts as a refusal; any other exception
// leaves this function and ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        AuthoredData::LoadTemplate(bytes, "Fuzz.template", resolve);
    } catch (const AuthoredDataException&) {
    }
    try {
        AuthoredData::LoadDataAsset(bytes, "Fuzz.asset", "Fuzz", resolve);
    } catch (const AuthoredDataException&) {
    }
    try {
        AuthoredData::ParseScene(bytes, "Fuzz.scene", resolve);
    } catch (const AuthoredDataException&) {
    }
    // Objects built from one input must not be there for the next, or a result would depend on the
    // inputs before it.
    Player::Reset();
    return 0;
}
