/*
 * Turns authored JSON into live objects by running the same field tables twice. The first pass
 * parses into a Model of plain descriptions, indexes the ids and runs the field readers with a
 * null target, so bad types, values, references and assets are refused before the file's objects
 * exist. The second creates the objects and runs the readers again with real targets, when ids can
 * resolve to what was built. A ReadContext goes through both, carrying the place for messages and
 * the asset cache that the first pass fills. Class tables and template models sit in
 * function-local statics shared by all loads.
 */
#include "runtime/engine/authored_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/json/parse.h"

namespace engine {

using nlohmann::json;

namespace authored {

struct ComponentModel {
    // Borrowed from the registry, which owns the class; parseObject refuses an unknown type, so
    // the later walks use it without a null test.
    const ComponentClass* cls = nullptr;
    std::string id;
    // Empty when the file does not say, and the build then leaves the component's own default
    // alone.
    std::optional<bool> enabled;
    json fields = json::object();
};

struct ObjectModel {
    std::string id;
    std::string name = "SceneObject";
    std::string path;
    bool active = true;
    int layer = 0;
    Vector3 position{};
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    std::vector<ComponentModel> components;
    std::vector<ObjectModel> children;
};

// Must stay unchanged and uncopied once indexed: ids points at the ObjectModels inside roots, and
// a build finds its components by the address of their ComponentModel.
struct Model {
    std::string file;
    std::vector<ObjectModel> roots;
    std::map<std::string, ReadContext::Target> ids;
    // Keyed by address and type. Filled while checking, so that a build finds its assets here
    // without a resolver.
    std::map<std::string, Ref<Object>> assets;
};

namespace {

// The classes are held by unique_ptr so that pointers handed out by the Find functions survive the
// growth of the vectors.
struct Registry {
    std::vector<std::unique_ptr<ComponentClass>> components;
    std::vector<std::unique_ptr<DataClass>> data;
    std::vector<std::pair<int, std::function<void(const AuthoredData::DataTypeInfo&)>>> dataListeners;
    int nextToken = 1;
};

// Created on first use, so a registration made from a static initialiser elsewhere works whatever
// the order of initialisation.
Registry& registry() {
    static Registry r;
    return r;
}

const char* kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

}  // namespace

// --- context ---

static std::string where(const ReadContext& c) {
    // Each part ends in a comma and pop_back drops the last one, or the colon when there are no
    // parts: "a.json: object 'Root/Arm', field 'layer'", or plain "a.json". A component without an
    // object means a data asset.
    std::string text = c.file + ":";
    if (!c.object.empty()) text += " object '" + c.object + "',";
    if (!c.component.empty()) text += (c.object.empty() ? " data asset '" : " component '") + c.component + "',";
    if (!c.field.empty()) text += " field '" + c.field + "',";
    text.pop_back();
    return text;
}

void ReadContext::Fail(const std::string& problem) const { throw AuthoredDataException(where(*this) + ": " + problem); }

void ReadContext::Fail(const std::string& problem, const json& value) const {
    Fail("expected " + problem + ", got " + kindOf(value));
}

// A dot goes before a name but not before an index, and the first part gets none. The old length
// is kept for the destructor to return to.
ReadContext::Scope::Scope(ReadContext& c, std::string part) : context(c), size(c.field.size()) {
    if (!c.field.empty() && part.front() != '[') c.field += ".";
    c.field += part;
}
// Cuts off whatever was appended since, so scopes must end in reverse order. Fail builds its
// message before unwinding reaches this point, so the message still has the full path.
ReadContext::Scope::~Scope() { context.field.resize(size); }

// Data assets are loaded with a model whose ids are empty, so a "ref" in one ends in the failure
// below.
const ReadContext::Target& ReadContext::target(const std::string& id) const {
    if (model) {
        auto it = model->ids.find(id);
        if (it != model->ids.end()) return it->second;
    }
    Fail("refers to '" + id + "', which is not in this file");
}

Ref<Object> ReadContext::asset(const std::string& address, std::type_index type, const char*) {
    // The type is part of the key because one address may be asked for as two types, and each
    // request goes to the resolver with its own type.
    std::string key = address + "\n" + type.name();
    if (assets) {
        auto it = assets->find(key);
        if (it != assets->end()) return it->second;
    }
    // Builds run without a resolver: the checking pass has read the same fields and cached their
    // assets, so they return above.
    if (!resolver) Fail("refers to the asset '" + address + "', but no content is at hand to load it");
    Ref<Object> object;
    try {
        object = resolver(address, type);
    } catch (const AuthoredDataException&) {
        // Already names its own file and place, so it goes up as it is instead of being wrapped in
        // this file's message.
        throw;
    } catch (const std::exception& e) {
        Fail("refers to the asset '" + address + "', which cannot be loaded: " + e.what());
    }
    if (object.IsNull()) Fail("refers to the asset '" + address + "', which cannot be loaded");
    // Reached on success alone; a failed load is not remembered.
    if (assets) (*assets)[key] = object;
    return object;
}

// Defined here because the header's Reference template sees ObjectModel only as a declared name
// and cannot walk its components.
bool objectHas(const ObjectModel& object, const std::function<bool(const ComponentClass&)>& test) {
    return std::any_of(object.components.begin(), object.components.end(),
                       [&](const ComponentModel& c) { return test(*c.cls); });
}

// --- registry ---

void RegisterComponentClass(ComponentClass cls) {
    auto& list = registry().components;
    // Destroys the earlier class of this name, so a pointer from FindComponentClass is good only
    // until that name is registered again.
    std::erase_if(list, [&](const auto& c) { return c->name == cls.name; });
    list.push_back(std::make_unique<ComponentClass>(std::move(cls)));
}

void RegisterDataClass(DataClass cls) {
    auto& r = registry();
    std::erase_if(r.data, [&](const auto& c) { return c->name == cls.name; });
    r.data.push_back(std::make_unique<DataClass>(std::move(cls)));
    // DataTable registers in its constructor, before any field is chained on, so listeners are
    // told the name and types while the field table is still empty.
    AuthoredData::DataTypeInfo info{r.data.back()->name, r.data.back()->type, r.data.back()->base};
    // Iterating a copy lets a listener add or remove listeners, itself included, without upsetting
    // the loop. One removed meanwhile is still called this time.
    auto listeners = r.dataListeners;
    for (const auto& [token, listener] : listeners) listener(info);
}

ComponentClass* FindComponentClass(const std::string& name) {
    // A flag rather than a static initialiser: registering looks classes up again.
    static bool engineClasses = false;
    if (!engineClasses) {
        // Set before the call: each ComponentTable constructor comes back into this function and
        // would otherwise start the registration again.
        engineClasses = true;
        RegisterEngineComponentClasses();
    }
    for (const auto& c : registry().components)
        if (c->name == name) return c.get();
    return nullptr;
}

DataClass* FindDataClass(const std::string& name) {
    for (const auto& c : registry().data)
        if (c->name == name) return c.get();
    return nullptr;
}

// --- value readers ---

void ApplyFields(const std::vector<Field>& fields, void* target, const json& values, ReadContext& c) {
    // Null counts as no fields at all. A null target is handed on to the fields, which then read
    // and check the value without storing it.
    if (values.is_null()) return;
    if (!values.is_object()) c.Fail("\"fields\" must be an object of field values");
    // nlohmann::json keeps object keys sorted, so setters run in alphabetical order of field name,
    // not in file or table order. A setter must not count on another having run first. Fields
    // absent from the JSON are not touched.
    for (const auto& item : values.items()) {
        const std::string& name = item.key();
        const json& value = item.value();
        ReadContext::Scope scope(c, name);
        auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; });
        // The scope is opened before the lookup, so the message carries the unknown name.
        if (field == fields.end()) c.Fail("unknown field");
        field->apply(target, value, c);
    }
}

bool ReadBool(const json& v, ReadContext& c) {
    if (!v.is_boolean()) c.Fail("a boolean", v);
    return v.get<bool>();
}

std::int64_t ReadInteger(const json& v, ReadContext& c, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    // An unsigned value above INT64_MAX would turn negative in the conversion, so it is kept out
    // here and ends in the refusal below.
    if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        value = v.get<std::int64_t>();
    } else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::floor(v.get<double>()) == v.get<double>() &&
               std::fabs(v.get<double>()) < 9.2e18) {
        // Whole floats are accepted: 3.0 reads as 3, while 3.5 is refused. The 9.2e18 bound stays
        // under 2^63, about 9.22e18, beyond which this cast is undefined.
        value = static_cast<std::int64_t>(v.get<double>());
    } else {
        c.Fail("a whole number", v);
    }
    if (value < min || value > max)
        c.Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + std::to_string(value));
    return value;
}

double ReadNumber(const json& v, ReadContext& c) {
    if (!v.is_number()) c.Fail("a number", v);
    return v.get<double>();
}

std::string ReadString(const json& v, ReadContext& c) {
    // A null "id" therefore counts as no id, and a null "name" gives an empty name rather than the
    // default one.
    if (v.is_null()) return {};
    if (!v.is_string()) c.Fail("a string", v);
    return v.get<std::string>();
}

std::vector<double> ReadNumbers(const json& v, ReadContext& c, const char* const* names, int n, const char* what,
                                bool optionalLast, double optionalValue) {
    std::vector<double> out;
    // Both forms yield n numbers in the order of `names`. With n = 4 and optionalLast, [1, 0, 0]
    // is enough and the fourth becomes optionalValue; two or five numbers are refused.
    int least = optionalLast ? n - 1 : n;
    if (v.is_array()) {
        if (static_cast<int>(v.size()) < least || static_cast<int>(v.size()) > n) c.Fail(what, v);
        for (const auto& e : v) {
            if (!e.is_number()) c.Fail(what, v);
            out.push_back(e.get<double>());
        }
    } else if (v.is_object()) {
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            // Looked for before missing members, so a misspelt key is reported by its own name and
            // not as the absence of the right one.
            if (std::none_of(names, names + n, [&](const char* name) { return key == name; }))
                c.Fail(std::string(what) + "; unknown member '" + key + "'");
        }
        for (int i = 0; i < n; ++i) {
            auto it = v.find(names[i]);
            // Just the last member may be absent; `out` then holds n - 1 numbers and is topped up
            // after the branches.
            if (it == v.end() && i == n - 1 && optionalLast) break;
            if (it == v.end() || !it->is_number()) c.Fail(std::string(what) + "; missing number '" + names[i] + "'");
            out.push_back(it->get<double>());
        }
    } else {
        c.Fail(what, v);
    }
    if (static_cast<int>(out.size()) < n) out.push_back(optionalValue);
    for (double d : out)
        if (!std::isfinite(d)) c.Fail(std::string(what) + " of finite numbers");
    return out;
}

namespace {
const char* const XYZW[] = {"x", "y", "z", "w"};
const char* const RGBA[] = {"r", "g", "b", "a"};
const char* const RECT[] = {"x", "y", "width", "height"};

std::optional<Color> hexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the short form without alpha digits is opaque.
    float channels[4] = {0, 0, 0, 1};
    // i steps over pairs of digits after the '#' while k counts channels: "#FF8000" gives 255, 128
    // and 0, hence 1, about 0.502 and 0.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int value = 0;
        for (int j = 0; j < 2; ++j) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + j])));
            int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channels[k] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}
}  // namespace

Color ReadColor(const json& v, ReadContext& c) {
    if (v.is_string()) {
        if (auto color = hexColor(v.get<std::string>())) return *color;
        c.Fail("a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + v.get<std::string>() + "\"");
    }
    auto n = ReadNumbers(v, c, RGBA, 4, "a colour ([r, g, b, a] from 0 to 1)", true, 1.0);
    return Color{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}

std::string ReadAddress(const json& v, ReadContext& c) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    // The size test refuses an object that has other members beside "asset".
    if (v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string()) return v["asset"].get<std::string>();
    c.Fail("an asset address ({\"asset\": address})", v);
}

std::string ReadLink(const json& v, ReadContext& c, bool& isAsset) {
    isAsset = false;
    if (v.is_null()) return {};
    if (v.is_object() && v.size() == 1) {
        for (const char* key : {"ref", "asset"}) {
            auto it = v.find(key);
            // An empty id or address is refused because callers take an empty result to mean null.
            // With the size test above, exactly one of the two keys can be present.
            if (it != v.end() && it->is_string() && !it->get<std::string>().empty()) {
                isAsset = std::string(key) == "asset";
                return it->get<std::string>();
            }
        }
    }
    c.Fail("a reference ({\"ref\": id} or {\"asset\": address}) or null", v);
}

void CheckArray(const json& v, ReadContext& c) {
    if (!v.is_array()) c.Fail("an array", v);
}

void CheckObject(const json& v, ReadContext& c, const std::string& structName) {
    if (!v.is_object()) c.Fail("an object of the fields of " + structName, v);
}

Vector2 Codec<Vector2>::Read(const json& v, ReadContext& c) {
    auto n = ReadNumbers(v, c, XYZW, 2, "a 2-vector ([x, y])");
    return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}
Vector3 Codec<Vector3>::Read(const json& v, ReadContext& c) {
    auto n = ReadNumbers(v, c, XYZW, 3, "a 3-vector ([x, y, z])");
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}
Vector4 Codec<Vector4>::Read(const json& v, ReadContext& c) {
    auto n = ReadNumbers(v, c, XYZW, 4, "a 4-vector ([x, y, z, w])");
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}
Int2 Codec<Int2>::Read(const json& v, ReadContext& c) {
    // Arrays only: the {"x", ...} form of the float vectors is not accepted here. Each element
    // goes through the 32-bit integer reader, which checks its range.
    CheckArray(v, c);
    if (v.size() != 2) c.Fail("an integer 2-vector ([x, y])", v);
    return {Codec<std::int32_t>::Read(v[0], c), Codec<std::int32_t>::Read(v[1], c)};
}
Int3 Codec<Int3>::Read(const json& v, ReadContext& c) {
    CheckArray(v, c);
    if (v.size() != 3) c.Fail("an integer 3-vector ([x, y, z])", v);
    return {Codec<std::int32_t>::Read(v[0], c), Codec<std::int32_t>::Read(v[1], c), Codec<std::int32_t>::Read(v[2], c)};
}
Quaternion Codec<Quaternion>::Read(const json& v, ReadContext& c) {
    auto n = ReadNumbers(v, c, XYZW, 4, "a quaternion ([x, y, z, w])");
    Quaternion q{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
    // A squared length under 1e-12, a length under about 1e-6, is too short to give a rotation.
    // Longer ones need not be unit length, since the result is normalised.
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f) c.Fail("a quaternion that is not zero");
    return q.Normalized();
}
Rect Codec<Rect>::Read(const json& v, ReadContext& c) {
    auto n = ReadNumbers(v, c, RECT, 4, "a rectangle ([x, y, width, height])");
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}
Color8 Codec<Color8>::Read(const json& v, ReadContext& c) {
    // Text is read as a float colour and converted; an array means bytes here, so 255 is full
    // where Color has 1.
    if (v.is_string()) return Color8::From(ReadColor(v, c));
    CheckArray(v, c);
    if (v.size() < 3 || v.size() > 4) c.Fail("a colour of bytes ([r, g, b, a] from 0 to 255)", v);
    // Three numbers leave the preset alpha of 255, an opaque colour.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); ++i) ch[i] = Codec<std::uint8_t>::Read(v[i], c);
    return Color8{ch[0], ch[1], ch[2], ch[3]};
}

// --- files ---

namespace {

json parseFile(std::span<const std::uint8_t> bytes, const std::string& file) {
    json root;
    try {
        // The leading :: picks the global json namespace; plain json in this file is the alias for
        // nlohmann::json.
        root = ::json::ParseText(bytes);
    } catch (const ::json::Error& e) {
        throw AuthoredDataException(file + ": not valid JSON: " + e.what());
    }
    if (!root.is_object()) throw AuthoredDataException(file + ": expected a JSON object at the top");
    return root;
}

void onlyMembers(const json& object, std::initializer_list<const char*> allowed, const ReadContext& c) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            c.Fail("unknown member '" + key + "'");
    }
}

// The root counts as depth 0, so 257 levels pass. The limit also bounds the recursion of indexIds,
// applyComponentFields and buildObject, which walk the same tree without a test of their own.
constexpr int MaxDepth = 256;

ObjectModel parseObject(const json& j, const std::string& parentPath, ReadContext& c, int depth = 0) {
    ObjectModel m;
    if (depth > MaxDepth) {
        c.object = parentPath;
        c.Fail("objects are nested more than " + std::to_string(MaxDepth) + " deep");
    }
    if (!j.is_object()) {
        c.object = parentPath;
        c.Fail("expected an object description, got " + std::string(kindOf(j)));
    }
    if (auto it = j.find("name"); it != j.end()) {
        // Until its name is known the object has no path of its own, so a bad name is reported at
        // the parent.
        c.object = parentPath;
        m.name = ReadString(*it, c);
    }
    // A child "Hand" of "Root/Arm" becomes "Root/Arm/Hand". Siblings may share a name and so a
    // path; it serves messages, while lookups go by id.
    m.path = parentPath.empty() ? m.name : parentPath + "/" + m.name;
    c.object = m.path;
    c.component.clear();
    c.field.clear();
    onlyMembers(j, {"id", "name", "active", "layer", "transform", "components", "children"}, c);
    if (auto it = j.find("id"); it != j.end()) m.id = ReadString(*it, c);
    if (auto it = j.find("active"); it != j.end()) m.active = ReadBool(*it, c);
    if (auto it = j.find("layer"); it != j.end()) m.layer = static_cast<int>(ReadInteger(*it, c, 0, 31));
    if (auto it = j.find("transform"); it != j.end()) {
        if (!it->is_object()) c.Fail("\"transform\" must be an object");
        onlyMembers(*it, {"position", "rotation", "euler", "scale"}, c);
        // Both keys set the same rotation, so giving the two is refused instead of letting one
        // silently win.
        if (it->contains("rotation") && it->contains("euler")) c.Fail("the transform has both \"rotation\" and \"euler\"");
        ReadContext::Scope scope(c, "transform");
        if (auto p = it->find("position"); p != it->end()) m.position = Codec<Vector3>::Read(*p, c);
        if (auto r = it->find("rotation"); r != it->end()) m.rotation = Codec<Quaternion>::Read(*r, c);
        if (auto e = it->find("euler"); e != it->end()) m.rotation = Quaternion::FromEuler(Codec<Vector3>::Read(*e, c));
        if (auto s = it->find("scale"); s != it->end()) m.scale = Codec<Vector3>::Read(*s, c);
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) c.Fail("\"components\" must be an array");
        for (const auto& cj : *it) {
            // Otherwise an entry without a usable type would be blamed on the component before it.
            c.component.clear();
            if (!cj.is_object()) c.Fail("a component must be an object");
            if (!cj.contains("type") || !cj["type"].is_string()) c.Fail("a component has no \"type\"");
            std::string type = cj["type"].get<std::string>();
            c.component = type;
            ComponentModel cm;
            cm.cls = FindComponentClass(type);
            if (!cm.cls) c.Fail("unknown component type");
            onlyMembers(cj, {"id", "type", "enabled", "fields"}, c);
            if (auto id = cj.find("id"); id != cj.end()) cm.id = ReadString(*id, c);
            if (auto en = cj.find("enabled"); en != cj.end()) cm.enabled = ReadBool(*en, c);
            if (auto f = cj.find("fields"); f != cj.end()) {
                if (!f->is_object()) c.Fail("\"fields\" must be an object of field values");
                // Kept as raw JSON, because a "ref" may name an object further down the file; the
                // values are read once indexIds has seen the whole tree.
                cm.fields = *f;
            }
            m.components.push_back(std::move(cm));
        }
        c.component.clear();
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) c.Fail("\"children\" must be an array");
        for (const auto& child : *it) m.children.push_back(parseObject(child, m.path, c, depth + 1));
        // The recursion left the path of the last child's subtree here.
        c.object = m.path;
    }
    return m;
}

// Must run after parsing is complete: growing the vectors moves the ObjectModels, and pointers
// taken earlier would dangle. Objects and components share one set of ids, across all roots.
void indexIds(const ObjectModel& m, Model& model, ReadContext& c) {
    auto add = [&](const std::string& id, ReadContext::Target target) {
        if (id.empty()) return;
        if (!model.ids.emplace(id, target).second) c.Fail("the id '" + id + "' is used twice");
    };
    c.object = m.path;
    c.component.clear();
    // The null component marks the id as an object's; Reference tells the two kinds apart by it.
    add(m.id, {&m, nullptr});
    for (const auto& cm : m.components) {
        c.component = cm.cls->name;
        add(cm.id, {&m, cm.cls});
    }
    for (const auto& child : m.children) indexIds(child, model, c);
}

// The caller's targetOf picks the pass: null to check, or the live component to write to. The
// place is set anew for each component, so messages stay right through the recursion.
void applyComponentFields(const ObjectModel& m, ReadContext& c,
                          const std::function<void*(const ComponentModel&)>& targetOf) {
    for (const auto& cm : m.components) {
        c.object = m.path;
        c.component = cm.cls->name;
        c.field.clear();
        ApplyFields(cm.cls->fields, targetOf(cm), cm.fields, c);
    }
    for (const auto& child : m.children) applyComponentFields(child, c, targetOf);
}

// The context borrows the model and its asset map, so it must not outlive them. _building stays
// null, which means checking, until buildTree sets it.
ReadContext contextFor(Model& model, const AuthoredAssetResolver& resolver) {
    ReadContext c;
    c.file = model.file;
    c.model = &model;
    c.resolver = resolver;
    c.assets = &model.assets;
    return c;
}

// Parses and checks a tree file: every type, field, value and reference, and loads its assets.
std::shared_ptr<Model> parseTree(std::span<const std::uint8_t> bytes, const std::string& file,
                                 const AuthoredAssetResolver& resolver) {
    json root = parseFile(bytes, file);
    auto model = std::make_shared<Model>();
    model->file = file;
    ReadContext c = contextFor(*model, resolver);
    onlyMembers(root, {"objects"}, c);
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) c.Fail("expected \"objects\", an array of root objects");
    for (const auto& o : *objects) model->roots.push_back(parseObject(o, "", c));
    // Ids of all roots are in place before the first field is read, so a reference may cross from
    // one root to another.
    for (const auto& r : model->roots) indexIds(r, *model, c);
    for (const auto& r : model->roots) applyComponentFields(r, c, [](const ComponentModel&) { return nullptr; });
    return model;
}

// The results of one build, held apart from the Model so that the same model can be built again.
struct Built {
    std::map<std::string, Ref<Object>> ids;
    std::vector<std::pair<const ComponentModel*, Ref<Component>>> components;
};

Ref<SceneObject> buildObject(const ObjectModel& m, const Ref<SceneObject>& parent, Built& built) {
    auto object = SceneObject::Create(m.name);
    if (parent.IsNull()) {
        // The root stays inactive until everything below it is in place, so no lifecycle runs early.
        object->SetActive(false);
    } else {
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        // The authored state can be set at once, since the inactive root above keeps the child
        // inactive in the hierarchy.
        object->SetActive(m.active);
    }
    object->SetLayer(m.layer);
    auto transform = object->GetTransform();
    transform->SetLocalPosition(m.position);
    transform->SetLocalRotation(m.rotation);
    transform->SetLocalScale(m.scale);
    if (!m.id.empty()) built.ids[m.id] = object;
    for (const auto& cm : m.components) {
        auto component = cm.cls->add(*object.Get());
        // "enabled" is parsed for any component but takes effect on behaviours alone.
        if (cm.enabled)
            if (auto behaviour = component.As<Behaviour>()) behaviour->SetEnabled(*cm.enabled);
        if (!cm.id.empty()) built.ids[cm.id] = component;
        built.components.emplace_back(&cm, component);
    }
    for (const auto& child : m.children) buildObject(child, object, built);
    return object;
}

// Builds the roots; `activate` switches each root to its authored state at the end.
std::vector<Ref<SceneObject>> buildTree(Model& model, const Ref<Transform>& parent, bool activate) {
    // Declared outside the try so that the handler can reach the roots already finished.
    std::vector<Ref<SceneObject>> roots;
    try {
        Built built;
        // All objects and components exist before any field is applied, so a reference can point
        // forwards as well as back.
        for (const auto& r : model.roots) roots.push_back(buildObject(r, {}, built));
        ReadContext c = contextFor(model, {});
        // Ends checking: from here Reference returns built objects instead of empty references.
        c._building = &built.ids;
        std::map<const ComponentModel*, Ref<Component>> byModel(built.components.begin(), built.components.end());
        for (const auto& r : model.roots)
            applyComponentFields(r, c, [&](const ComponentModel& cm) { return cm.cls->target(byModel.at(&cm).Get()); });
        // Parenting waits until the fields are in, so a field that fails has not yet touched the
        // caller's parent.
        for (auto& root : roots)
            if (!parent.IsNull()) root->GetTransform()->SetParent(parent, false);
    } catch (...) {
        for (auto& root : roots) Object::DestroyImmediate(root);
        throw;
    }
    // Comes last because activation can run lifecycle code, which may look at any object or field
    // of the tree. Roots and model.roots run in the same order, so one index serves both.
    if (activate)
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(model.roots[i].active);
    return roots;
}

// Maps the instance id of a template's root to the model that its copies are built from.
std::map<int, std::shared_ptr<Model>>& templates() {
    static std::map<int, std::shared_ptr<Model>> t;
    return t;
}

}  // namespace
}  // namespace authored

json authored::ParseFile(std::span<const std::uint8_t> bytes, const std::string& file) {
    return authored::parseFile(bytes, file);
}

void DataAsset::destroyNow() {
    try {
        OnDestruction();
    } catch (const std::exception& e) {
        // Logged and dropped so that the base destroyNow below still runs.
        Log::Exception(e, this);
    }
    Object::destroyNow();
}

// Lets the header hand out a parsed scene without knowing Model.
class AuthoredData::SceneData {
public:
    std::shared_ptr<authored::Model> model;
};

std::vector<AuthoredData::DataTypeInfo> AuthoredData::DataTypes() {
    std::vector<DataTypeInfo> out;
    for (const auto& d : authored::registry().data) out.push_back({d->name, d->type, d->base});
    return out;
}

int AuthoredData::AddDataTypeRegistered(std::function<void(const DataTypeInfo&)> handler) {
    auto& r = authored::registry();
    // Tokens count up from 1 and are not handed out again, so an old token cannot remove a newer
    // listener. Types registered earlier are not replayed; DataTypes lists those.
    int token = r.nextToken++;
    r.dataListeners.emplace_back(token, std::move(handler));
    return token;
}

void AuthoredData::RemoveDataTypeRegistered(int token) {
    std::erase_if(authored::registry().dataListeners, [&](const auto& entry) { return entry.first == token; });
}

Ref<DataAsset> AuthoredData::LoadDataAsset(std::span<const std::uint8_t> bytes, const std::string& file,
                                           const std::string& name, const AuthoredAssetResolver& resolver) {
    json root = authored::parseFile(bytes, file);
    // Lives for this call only: it lends the context a file name and an asset cache, and has no
    // ids.
    authored::Model model;
    model.file = file;
    authored::ReadContext c = authored::contextFor(model, resolver);
    authored::onlyMembers(root, {"type", "fields"}, c);
    auto type = root.find("type");
    if (type == root.end() || !type->is_string()) c.Fail("expected \"type\", the name of a data type");
    c.component = type->get<std::string>();
    auto* cls = authored::FindDataClass(c.component);
    if (!cls) c.Fail("unknown data type");
    json fields = root.value("fields", json::object());
    // A null target checks the fields and caches their assets, so a bad file is refused before the
    // asset is made.
    authored::ApplyFields(cls->fields, nullptr, fields, c);
    auto asset = cls->make();
    asset->SetName(name);
    // The context still reports Checking, as there are no built ids; the non-null target is what
    // makes the fields store. Assets now come from the cache.
    authored::ApplyFields(cls->fields, cls->target(asset.Get()), fields, c);
    asset->OnLoaded();
    return asset;
}

Ref<SceneObject> AuthoredData::LoadTemplate(std::span<const std::uint8_t> bytes, const std::string& file,
                                            const AuthoredAssetResolver& resolver) {
    auto model = authored::parseTree(bytes, file, resolver);
    // Counted before anything is built, so there is nothing to undo on refusal.
    if (model->roots.size() != 1) {
        throw AuthoredDataException(file + ": an object template has exactly one root object, this one has " +
                                    std::to_string(model->roots.size()));
    }
    auto roots = authored::buildTree(*model, {}, false);
    SceneManager::KeepAlive(roots[0].Get());
    auto& all = authored::templates();
    // Destroying a template does not reach this map, so each load first drops the models whose
    // root is gone.
    std::erase_if(all, [](const auto& entry) { return Object::Find(entry.first).IsNull(); });
    all[roots[0]->GetInstanceId()] = model;
    return roots[0];
}

bool AuthoredData::IsTemplate(const SceneObject& object) {
    // The entry of a destroyed template can linger until the next load, hence the test for being
    // alive.
    return object.IsAlive() && authored::templates().count(object.GetInstanceId()) != 0;
}

Ref<SceneObject> AuthoredData::Instantiate(const Ref<SceneObject>& templateRoot, const Ref<Transform>& parent) {
    templateRoot.Checked();
    auto it = authored::templates().find(templateRoot->GetInstanceId());
    if (it == authored::templates().end())
        throw AuthoredDataException("'" + templateRoot->Name() + "' is not an object template");
    if (!parent.IsNull()) parent.Checked();
    auto model = it->second;  // the template may be unloaded by what its copy runs
    // Built from the model and not cloned from the live template, so changes made to the template
    // object at run time do not show in copies. LoadTemplate admits exactly one root, so index 0
    // exists.
    return authored::buildTree(*model, parent, true).at(0);
}

std::shared_ptr<const AuthoredData::SceneData> AuthoredData::ParseScene(std::span<const std::uint8_t> bytes,
                                                                        const std::string& file,
                                                                        const AuthoredAssetResolver& resolver) {
    auto data = std::make_shared<SceneData>();
    // Assets are loaded here, not when the scene is built, and the model keeps its references to
    // them for as long as the data is held.
    data->model = authored::parseTree(bytes, file, resolver);
    return data;
}

std::vector<Ref<SceneObject>> AuthoredData::BuildScene(const SceneData& scene) {
    // The const stops at the shared_ptr, so the Model can be passed on as mutable, which
    // contextFor needs for its asset map.
    return authored::buildTree(*scene.model, {}, true);
}

}  // namespace engine
