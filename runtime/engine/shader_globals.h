#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/matrix4.h"

namespace engine {

// Values every shader sees, by property id. Ids are handed out once per name and stay for the process.
class ShaderGlobals {
public:
    // The same name always gives the same id; ids start at 1.
    static int PropertyId(std::string_view name);
    static std::string PropertyName(int id);

    static void SetMatrix(int id, const Matrix4& value);
    static void SetMatrixArray(int id, std::span<const Matrix4> values);
    // The zero matrix, or an empty array, when never set.
    static Matrix4 GetMatrix(int id);
    static std::vector<Matrix4> GetMatrixArray(int id);
    // How many times the value of this id was set; lets callers see pushes without comparing values.
    static int Revision(int id);

    // Forgets the values; ids stay, since callers keep them.
    static void Reset();
};

}  // namespace engine
