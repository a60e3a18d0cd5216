#pragma once

// Authored data: the JSON form of scenes, object templates and data assets, and the per-class tables
// of authored fields that components, data assets and plain structs register once.
//
// Scene or template file:
//   { "objects": [ object, ... ] }                    (a template has exactly one root)
//   object:    { "id", "name", "active", "layer",
//                "transform": { "position": [x,y,z], "rotation": [x,y,z,w] or "euler": [x,y,z],
//                               "scale": [x,y,z] },
//                "components": [ component, ... ], "children": [ object, ... ] }
//   component: { "id", "type": registered name, "enabled" (behaviours), "fields": { name: value } }
// Data asset file:
//   { "type": registered data type, "fields": { name: value } }
// Field values by the field's type: booleans, numbers, strings, arrays, vectors and quaternions as
// arrays of numbers or {"x",...}, colours as [r,g,b,a], {"r",...} or "#RRGGBB[AA]", rectangles as
// [x,y,width,height], structs as objects, {"ref": id} for an object or component of the same file,
// {"asset": address} for an asset of the content, null for none.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/color.h"
#include "runtime/engine/component.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/object.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace engine {

// Refusal of an authored file; the message names the file, the object and the field.
class AuthoredDataException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "AuthoredDataException"; }
};

// Base of authored data assets.
class DataAsset : public Object {
public:
    DataAsset() = default;
    // Runs once a load from its file has put the authored fields in place.
    virtual void OnLoaded() {}

protected:
    // Runs once when the asset is destroyed, before it reports not-alive; errors are logged.
    virtual void OnDestruction() {}
    void destroyNow() override;
};

// An asset address kept as authored, for components that load it themselves.
struct AssetAddress {
    std::string Address;
    bool operator==(const AssetAddress&) const = default;
};

// Loads an asset of the content by address and type for an {"asset": address} value.
using AuthoredAssetResolver = std::function<Ref<Object>(const std::string& address, std::type_index type)>;

namespace authored {

struct Model;
struct ObjectModel;

// What a field reader sees: where it is (for messages), the file's ids, and, once objects exist,
// what the ids were built into. While checking nothing is written.
class ReadContext {
public:
    [[noreturn]] void Fail(const std::string& problem, const nlohmann::json& value) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    bool Checking() const { return _building == nullptr; }

    // A field path below the current one ("LoadConfigs[2].Label").
    struct Scope {
        Scope(ReadContext& context, std::string part);
        ~Scope();
        ReadContext& context;
        std::size_t size;
    };

    // An object of the file by id: the scene object, its transform, or a component (the first of
    // the requested type on the object when the id names an object).
    template <class T>
    Ref<T> Reference(const std::string& id);
    template <class T>
    Ref<T> Asset(const std::string& address);

    struct Target;

    std::string file;
    std::string object;     // path of names from the root; empty for data assets
    std::string component;  // type name, or the data type for data assets
    std::string field;
    const Model* model = nullptr;
    AuthoredAssetResolver resolver;
    std::map<std::string, Ref<Object>>* assets = nullptr;  // resolved addresses, by address + type
    const std::map<std::string, Ref<Object>>* _building = nullptr;  // ids -> built objects

private:
    const Target& target(const std::string& id) const;
    Ref<Object> asset(const std::string& address, std::type_index type, const char* typeName);
    template <class T>
    static bool castable(const std::function<void()>& throwPointer);
};

// One authored field: reads the value and, when a target is given, stores it.
struct Field {
    std::string name;
    std::function<void(void* target, const nlohmann::json& value, ReadContext& context)> apply;
};

struct ComponentClass {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Ref<Component>(SceneObject&)> add;
    std::function<void*(Component*)> target;  // the pointer the field table writes through
    std::function<void()> throwPointer;  // throws the class's pointer, to test bases at run time
    std::vector<Field> fields;
};

struct DataClass {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(DataAsset);
    std::function<Ref<DataAsset>()> make;
    std::function<void*(DataAsset*)> target;
    std::vector<Field> fields;
};

void RegisterComponentClass(ComponentClass cls);
// The tables of the engine's own components (renderers, meshes, text, colliders, animation, audio,
// particles); registered before the first class is looked up.
void RegisterEngineComponentClasses();
void RegisterDataClass(DataClass cls);
ComponentClass* FindComponentClass(const std::string& name);
DataClass* FindDataClass(const std::string& name);

template <class S>
struct StructTable {
    static inline std::string name;
    static inline bool registered = false;
    static inline std::vector<Field> fields;
};

void ApplyFields(const std::vector<Field>& fields, void* target, const nlohmann::json& values, ReadContext& context);

// The JSON parse every authored file goes through: an object at the top, or AuthoredDataException
// naming the file. Other readers of our JSON content formats use it too.
nlohmann::json ParseFile(std::span<const std::uint8_t> bytes, const std::string& file);

// The readers of each value type.
template <class M, class = void>
struct Codec;

template <class M>
struct IsListOrRef : std::false_type {};
template <class E>
struct IsListOrRef<std::vector<E>> : std::true_type {};
template <class T>
struct IsListOrRef<Ref<T>> : std::true_type {};

bool objectHas(const ObjectModel& object, const std::function<bool(const ComponentClass&)>& test);

bool ReadBool(const nlohmann::json& v, ReadContext& c);
std::int64_t ReadInteger(const nlohmann::json& v, ReadContext& c, std::int64_t min, std::int64_t max);
double ReadNumber(const nlohmann::json& v, ReadContext& c);
std::string ReadString(const nlohmann::json& v, ReadContext& c);
// n numbers from an array or an object with the given member names; `optionalLast` allows n-1.
std::vector<double> ReadNumbers(const nlohmann::json& v, ReadContext& c, const char* const* names, int n,
                                const char* what, bool optionalLast = false, double optionalValue = 0);
Color ReadColor(const nlohmann::json& v, ReadContext& c);
std::string ReadAddress(const nlohmann::json& v, ReadContext& c);
// {"ref": id} -> id, {"asset": address} -> address with isAsset; null -> empty.
std::string ReadLink(const nlohmann::json& v, ReadContext& c, bool& isAsset);
void CheckArray(const nlohmann::json& v, ReadContext& c);
void CheckObject(const nlohmann::json& v, ReadContext& c, const std::string& structName);

template <>
struct Codec<bool> {
    static bool Read(const nlohmann::json& v, ReadContext& c) { return ReadBool(v, c); }
};
template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static M Read(const nlohmann::json& v, ReadContext& c) {
        using L = std::numeric_limits<M>;
        std::int64_t max = L::max() > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(L::max());
        return static_cast<M>(ReadInteger(v, c, static_cast<std::int64_t>(L::min()), max));
    }
};
template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static M Read(const nlohmann::json& v, ReadContext& c) {
        return static_cast<M>(Codec<std::underlying_type_t<M>>::Read(v, c));
    }
};
template <class M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static M Read(const nlohmann::json& v, ReadContext& c) { return static_cast<M>(ReadNumber(v, c)); }
};
template <>
struct Codec<std::string> {
    static std::string Read(const nlohmann::json& v, ReadContext& c) { return ReadString(v, c); }
};
template <>
struct Codec<Vector2> {
    static Vector2 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Vector3> {
    static Vector3 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Vector4> {
    static Vector4 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Int2> {
    static Int2 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Int3> {
    static Int3 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Quaternion> {
    static Quaternion Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Rect> {
    static Rect Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<Color> {
    static Color Read(const nlohmann::json& v, ReadContext& c) { return ReadColor(v, c); }
};
template <>
struct Codec<Color8> {
    static Color8 Read(const nlohmann::json& v, ReadContext& c);
};
template <>
struct Codec<AssetAddress> {
    static AssetAddress Read(const nlohmann::json& v, ReadContext& c) { return {ReadAddress(v, c)}; }
};
template <class E>
struct Codec<std::vector<E>> {
    static std::vector<E> Read(const nlohmann::json& v, ReadContext& c);
};
template <class T>
struct Codec<Ref<T>> {
    static Ref<T> Read(const nlohmann::json& v, ReadContext& c) {
        bool isAsset = false;
        std::string link = ReadLink(v, c, isAsset);
        if (link.empty()) return {};
        return isAsset ? c.Asset<T>(link) : c.Reference<T>(link);
    }
};
// Registered plain structs.
template <class S>
struct Codec<S, std::enable_if_t<std::is_class_v<S> && !IsListOrRef<S>::value>> {
    static S Read(const nlohmann::json& v, ReadContext& c) {
        if (!StructTable<S>::registered) c.Fail("its type has no table of authored fields");
        CheckObject(v, c, StructTable<S>::name);
        S value{};
        ApplyFields(StructTable<S>::fields, &value, v, c);
        return value;
    }
};

template <class E>
std::vector<E> Codec<std::vector<E>>::Read(const nlohmann::json& v, ReadContext& c) {
    std::vector<E> out;
    if (v.is_null()) return out;
    CheckArray(v, c);
    std::size_t index = 0;
    for (const auto& element : v) {
        ReadContext::Scope scope(c, "[" + std::to_string(index++) + "]");
        out.push_back(Codec<E>::Read(element, c));
    }
    return out;
}

template <class F>
struct SetterArgument;
template <class C, class A>
struct SetterArgument<void (C::*)(A)> {
    using type = std::decay_t<A>;
};

// A public member (of the class or a base), or a setter taking the value.
template <class Owner, class Member>
Field MakeField(std::string name, Member member) {
    return Field{name, [member](void* target, const nlohmann::json& value, ReadContext& context) {
                     if constexpr (std::is_member_object_pointer_v<Member>) {
                         using V = std::decay_t<decltype(std::declval<Owner&>().*member)>;
                         V read = Codec<V>::Read(value, context);
                         if (target) static_cast<Owner*>(target)->*member = std::move(read);
                     } else {
                         using V = typename SetterArgument<Member>::type;
                         V read = Codec<V>::Read(value, context);
                         if (target) (static_cast<Owner*>(target)->*member)(std::move(read));
                     }
                 }};
}

template <class Self, class Owner>
class TableBuilder {
public:
    // A public member, or a setter taking the value.
    template <class Member>
    Self& Field(std::string name, Member member) {
        fields().push_back(MakeField<Owner>(std::move(name), member));
        return static_cast<Self&>(*this);
    }

protected:
    virtual std::vector<authored::Field>& fields() = 0;
    ~TableBuilder() = default;
};

}  // namespace authored

// Registration of authored classes and the loading of authored files.
class AuthoredData {
public:
    template <class T>
    class ComponentTable : public authored::TableBuilder<ComponentTable<T>, T> {
    public:
        explicit ComponentTable(std::string name) {
            authored::ComponentClass cls;
            cls.name = name;
            cls.type = typeid(T);
            cls.add = [](SceneObject& object) -> Ref<engine::Component> { return object.AddComponent<T>(); };
            cls.target = [](engine::Component* c) -> void* { return static_cast<T*>(c); };
            cls.throwPointer = [] { throw static_cast<T*>(nullptr); };
            authored::RegisterComponentClass(std::move(cls));
            _class = authored::FindComponentClass(name);
        }

    protected:
        std::vector<authored::Field>& fields() override { return _class->fields; }

    private:
        authored::ComponentClass* _class;
    };

    template <class T>
    class DataTable : public authored::TableBuilder<DataTable<T>, T> {
    public:
        DataTable(std::string name, std::type_index base) {
            static_assert(std::is_base_of_v<DataAsset, T>, "a data type derives from engine::DataAsset");
            authored::DataClass cls;
            cls.name = name;
            cls.type = typeid(T);
            cls.base = base;
            cls.make = []() -> Ref<DataAsset> { return Object::Make<T>(); };
            cls.target = [](DataAsset* d) -> void* { return static_cast<T*>(d); };
            authored::RegisterDataClass(std::move(cls));
            _class = authored::FindDataClass(name);
        }

    protected:
        std::vector<authored::Field>& fields() override { return _class->fields; }

    private:
        authored::DataClass* _class;
    };

    template <class S>
    class StructTable : public authored::TableBuilder<StructTable<S>, S> {
    public:
        explicit StructTable(std::string name) {
            authored::StructTable<S>::name = std::move(name);
            authored::StructTable<S>::registered = true;
            authored::StructTable<S>::fields.clear();
        }

    protected:
        std::vector<authored::Field>& fields() override { return authored::StructTable<S>::fields; }
    };

    // Registers (or registers again, replacing the table) a component class under its type name.
    template <class T>
    static ComponentTable<T> Component(std::string name) {
        return ComponentTable<T>(std::move(name));
    }
    // A data type; `base` is DataAsset or another registered data type.
    template <class T>
    static DataTable<T> Data(std::string name, std::type_index base = typeid(DataAsset)) {
        return DataTable<T>(std::move(name), base);
    }
    template <class S>
    static StructTable<S> Struct(std::string name) {
        return StructTable<S>(std::move(name));
    }

    struct DataTypeInfo {
        std::string Name;
        std::type_index Type;
        std::type_index Base;
    };
    static std::vector<DataTypeInfo> DataTypes();
    // Called for every data type registered from now on (the content system makes them loadable).
    static int AddDataTypeRegistered(std::function<void(const DataTypeInfo&)> handler);
    static void RemoveDataTypeRegistered(int token);

    // A data asset from its file; named `name`.
    static Ref<DataAsset> LoadDataAsset(std::span<const std::uint8_t> bytes, const std::string& file,
                                        const std::string& name, const AuthoredAssetResolver& resolver = {});

    // An object template from its file: a root scene object that stays inactive and is kept across
    // scene loads; its components are built but their lifecycle does not run. Instantiate copies it.
    static Ref<SceneObject> LoadTemplate(std::span<const std::uint8_t> bytes, const std::string& file,
                                         const AuthoredAssetResolver& resolver = {});
    static bool IsTemplate(const SceneObject& object);
    // A fresh copy of a template's tree under `parent` (null: a root of the current scene), with the
    // lifecycle of its components run as for any new object.
    static Ref<SceneObject> Instantiate(const Ref<SceneObject>& templateRoot, const Ref<Transform>& parent = {});

    // A scene file, checked and ready to be built (any number of times) into a scene being loaded.
    class SceneData;
    static std::shared_ptr<const SceneData> ParseScene(std::span<const std::uint8_t> bytes, const std::string& file,
                                                       const AuthoredAssetResolver& resolver = {});
    // Builds the scene's root objects into the current scene; nothing stays when it fails.
    static std::vector<Ref<SceneObject>> BuildScene(const SceneData& scene);
};

// A scene file as an asset of the content: the checked scene data and the scene's name.
class SceneAsset : public Object {
public:
    SceneAsset(std::string name, std::shared_ptr<const AuthoredData::SceneData> data)
        : Object(std::move(name)), _data(std::move(data)) {}
    const AuthoredData::SceneData& Data() const { return *_data; }

private:
    std::shared_ptr<const AuthoredData::SceneData> _data;
};

// --- ReadContext templates ---

namespace authored {

struct ReadContext::Target {
    const ObjectModel* object = nullptr;
    const ComponentClass* component = nullptr;  // set when the id names a component
};

template <class T>
bool ReadContext::castable(const std::function<void()>& throwPointer) {
    try {
        throwPointer();
    } catch (T*) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

template <class T>
Ref<T> ReadContext::Reference(const std::string& id) {
    const Target& t = target(id);
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>) {
        if (t.component) Fail("'" + id + "' names a component, not a scene object");
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        if (t.component && !castable<T>(t.component->throwPointer))
            Fail("'" + id + "' is a " + t.component->name + ", which does not serve this field");
        if (!t.component && !objectHas(*t.object, [](const ComponentClass& cls) { return castable<T>(cls.throwPointer); }))
            Fail("the object '" + id + "' has no component that serves this field");
    } else if constexpr (!std::is_same_v<T, Object>) {
        Fail("'" + id + "' is an object of this file, which cannot serve this field");
    }
    if (Checking()) return {};
    Ref<Object> built = _building->at(id);
    if constexpr (std::is_same_v<T, Transform>) {
        return built.As<SceneObject>()->GetTransform();
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        if (auto direct = built.As<T>()) return direct;
        return built.As<SceneObject>()->template GetComponent<T>();
    } else {
        auto typed = built.As<T>();
        if (typed.IsNull()) Fail("'" + id + "' does not serve this field");
        return typed;
    }
}

template <class T>
Ref<T> ReadContext::Asset(const std::string& address) {
    auto object = asset(address, typeid(T), typeid(T).name());
    if (Checking() && object.IsNull()) return {};
    auto typed = object.template As<T>();
    if (typed.IsNull()) Fail("the asset '" + address + "' does not serve this field");
    return typed;
}

}  // namespace authored
}  // namespace engine
