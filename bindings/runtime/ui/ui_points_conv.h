#pragma once

#include <memory>
#include <vector>

#include "runtime/engine/vector.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// Points cross from scripts as a flat list of x, y pairs (a trailing odd number is dropped).
inline std::vector<engine::Vector2> PointsOf(const Tovik::FloatList& flat) {
    std::vector<engine::Vector2> points;
    const auto& v = flat.Items();
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) points.push_back({v[i], v[i + 1]});
    return points;
}

inline std::shared_ptr<Tovik::FloatList> FlatOf(const std::vector<engine::Vector2>& points) {
    std::vector<float> v;
    for (auto p : points) v.insert(v.end(), {p.x, p.y});
    return std::make_shared<Tovik::FloatList>(std::move(v));
}

}  // namespace ScriptBindings
