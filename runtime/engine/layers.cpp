/*
 * Keeps one process-wide table of layer names, filled with the defaults on first use; lookups
 * return the lowest matching index, and writes outside the table are ignored.
 */
#include "runtime/engine/layers.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, Layers::Count> defaults() {
    std::array<std::string, Layers::Count> names;
    names[0] = "Default";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::Count>& names() {
    static auto n = defaults();
    return n;
}

}  // namespace

int Layers::Find(std::string_view name) {
    // Unnamed layers hold empty strings, so in the default table an empty name would otherwise
    // match layer 1.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string Layers::Name(int layer) { return layer >= 0 && layer < Count ? names()[layer] : std::string(); }

void Layers::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) names()[layer] = std::move(name);
}

void Layers::Reset() { names() = defaults(); }

}  // namespace engine
