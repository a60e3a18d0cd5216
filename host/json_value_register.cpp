/*
 * Installs converters in the shared JSON tables, keyed by C++ type, so that engine values can be
 * written directly. Register runs every installer; none depends on another, so each can also be
 * called alone. Run-time types and floats get an import as well, while vectors, rectangles,
 * quaternions and scene objects are only given an export here. The fixed-shape values share
 * writeRecord, which settles member order and number precision in one place.
 */
#include "host/json_value_register.h"

#include <initializer_list>
#include <string>
#include <typeindex>
#include <utility>

#include "runtime/engine/quaternion.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/vector.h"
#include "runtime/json/converters.h"
#include "runtime/script/host_types.h"

namespace Tovik {

namespace {

using Member = std::pair<const char*, float>;

// Members in the given order, every number in single precision.
void writeRecord(json::Writer& writer, std::initializer_list<Member> members) {
    writer.BeginObject();
    // The list order is the output order: a Vector2 of (1, 2) writes x with 1, then y with 2.
    for (const auto& [name, value] : members) {
        writer.Name(name);
        writer.Single(value);
    }
    writer.EndObject();
}

}  // namespace

void JsonValueRegister::Register() {
    RegiterType();
    RegisterFloat();
    RegisterVector3();
    RegisterVector2();
    RegisterRect();
    RegisterQuaternion();
    JsonValueRegister::RegisterSceneObject();
}

void JsonValueRegister::RegiterType() {
    json::Converters::Export<std::type_index>([](json::Writer& writer, const std::type_index& type) {
        // The C++ type is looked up in the host type registry and the name found there is written,
        // not the compiler's own name for the type.
        const std::string& name = script::HostTypes::Get(script::HostTypes::Find(type)).fullName;
        if (name.empty())
            writer.Null();  // no type, or one scripts have no name for
        else
            writer.String(name);
    });
    json::Converters::Import<std::type_index>([](const nlohmann::json& value) -> std::type_index {
        // Null and every other non-string value read as typeid(void). A type without a registered
        // name is therefore exported as null and comes back as no type, not as itself.
        if (!value.is_string()) return typeid(void);
        return script::HostTypes::Get(script::HostTypes::FindByName(value.get_ref<const std::string&>())).cpp;
    });
}

void JsonValueRegister::RegisterFloat() {
    json::Converters::Export<float>([](json::Writer& writer, const float& value) { writer.Single(value); });
    json::Converters::Import<float>([](const nlohmann::json& value) {
        // Integers count as numbers, so 3 reads as 3.0f, but the string "3" throws, as does null.
        if (!value.is_number()) throw json::Error("a float is read from a number, not " + std::string(value.type_name()));
        // Read as a double and then narrowed, so digits beyond single precision are lost.
        return static_cast<float>(value.get<double>());
    });
}

void JsonValueRegister::RegisterVector3() {
    json::Converters::Export<engine::Vector3>([](json::Writer& writer, const engine::Vector3& v) {
        writeRecord(writer, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    });
}

void JsonValueRegister::RegisterVector2() {
    json::Converters::Export<engine::Vector2>(
        [](json::Writer& writer, const engine::Vector2& v) { writeRecord(writer, {{"x", v.x}, {"y", v.y}}); });
}

void JsonValueRegister::RegisterRect() {
    json::Converters::Export<engine::Rect>([](json::Writer& writer, const engine::Rect& r) {
        writeRecord(writer, {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    });
}

void JsonValueRegister::RegisterQuaternion() {
    json::Converters::Export<engine::Quaternion>([](json::Writer& writer, const engine::Quaternion& q) {
        writeRecord(writer, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
    });
}

void JsonValueRegister::RegisterSceneObject() {
    using Handle = engine::Ref<engine::SceneObject>;
    // A dead handle still gives an object with a name member, so the output has the same shape in
    // both cases.
    json::Converters::Export<Handle>([](json::Writer& writer, const Handle& object) {
        writer.BeginObject();
        writer.Name("name");
        // Liveness first: a destroyed object's name is not read.
        writer.String(object.Alive() ? object->Name() : "Prefab为Null");
        writer.EndObject();
    });
}

}  // namespace Tovik
