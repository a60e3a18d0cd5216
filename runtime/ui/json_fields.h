#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/engine/color.h"

namespace ui::json_fields {

// Members of an object description read with a fallback when absent or of another type.
inline float Number(const nlohmann::json& d, const char* key, float fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<float>() : fallback;
}

inline bool Flag(const nlohmann::json& d, const char* key, bool fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string Text(const nlohmann::json& d, const char* key, const std::string& fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// [r, g, b] or [r, g, b, a], components 0..1.
inline engine::Color Colour(const nlohmann::json& d, const char* key, engine::Color fallback) {
    auto it = d.find(key);
    if (it == d.end() || !it->is_array() || it->size() < 3 || it->size() > 4) return fallback;
    for (auto& c : *it)
        if (!c.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

}  // namespace ui::json_fields
