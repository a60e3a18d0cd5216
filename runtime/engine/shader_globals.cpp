/*
 * Keeps process-wide matrices and matrix arrays under integer ids. A caller turns a name into an
 * id with PropertyId and from then on sets and reads by id. Setters pass through valueOf, which
 * throws for an id that was never handed out, while getters only look up and give an empty value
 * for an unknown id.
 */
#include "runtime/engine/shader_globals.h"

#include <map>
#include <unordered_map>

#include "runtime/engine/exception.h"

namespace engine {

namespace {

// The matrix and the array are separate slots under one id but share the revision, so setting
// either one raises it.
struct Value {
    Matrix4 matrix;
    std::vector<Matrix4> array;
    int revision = 0;
};

struct Globals {
    std::map<std::string, int, std::less<>> ids;
    // The empty name fills index 0, so the first real name gets id 1 and names[id] needs no
    // offset.
    std::vector<std::string> names{""};
    std::unordered_map<int, Value> values;
};

Globals& globals() {
    static Globals g;
    return g;
}

Value& valueOf(int id) {
    auto& g = globals();
    if (id <= 0 || id >= static_cast<int>(g.names.size()))
        throw Exception("unknown shader property id " + std::to_string(id));
    return g.values[id];
}

}  // namespace

int ShaderGlobals::PropertyId(std::string_view name) {
    auto& g = globals();
    if (auto it = g.ids.find(name); it != g.ids.end()) return it->second;
    const int id = static_cast<int>(g.names.size());
    g.names.emplace_back(name);
    g.ids.emplace(std::string(name), id);
    return id;
}

std::string ShaderGlobals::PropertyName(int id) {
    auto& g = globals();
    return id > 0 && id < static_cast<int>(g.names.size()) ? g.names[id] : std::string();
}

void ShaderGlobals::SetMatrix(int id, const Matrix4& value) {
    Value& v = valueOf(id);
    v.matrix = value;
    ++v.revision;
}

void ShaderGlobals::SetMatrixArray(int id, std::span<const Matrix4> values) {
    Value& v = valueOf(id);
    v.array.assign(values.begin(), values.end());
    ++v.revision;
}

Matrix4 ShaderGlobals::GetMatrix(int id) {
    auto& g = globals();
    auto it = g.values.find(id);
    return it == g.values.end() ? Matrix4{} : it->second.matrix;
}

std::vector<Matrix4> ShaderGlobals::GetMatrixArray(int id) {
    auto& g = globals();
    auto it = g.values.find(id);
    return it == g.values.end() ? std::vector<Matrix4>{} : it->second.array;
}

int ShaderGlobals::Revision(int id) {
    auto& g = globals();
    auto it = g.values.find(id);
    return it == g.values.end() ? 0 : it->second.revision;
}

// Revisions start again from 0 too, because they live in the erased entries.
void ShaderGlobals::Reset() { globals().values.clear(); }

}  // namespace engine
