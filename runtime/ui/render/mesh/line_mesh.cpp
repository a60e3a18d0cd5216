/*
 * Turns lines into bands of triangles. LineMesh gathers points in samples(), from Path if set and
 * otherwise from Points, measures the distance along them, cuts out the filled part and places a
 * pair of vertices on either side of each point left, with WidthAt scaling the width there.
 * StraightLineMesh needs none of this and makes one quad with texture coordinates of its own. A
 * LineWidth or point that is not finite, or a line of no length, adds nothing to the buffer.
 */
#include "runtime/ui/render/mesh/line_mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

bool finite(engine::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float length(engine::Vector2 a, engine::Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

engine::Vector2 lerp(engine::Vector2 a, engine::Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// Keys must be in rising order of t, as the first key at or past t ends the search; outside them
// the nearest key's factor holds. Keys (0, 1) and (1, 3) give 1.5 at 0.25. Two keys at the same t
// make a step.
float LineMesh::WidthAt(float t) const {
    if (LineWidthCurve.empty()) return 1;
    if (t <= LineWidthCurve.front().x) return LineWidthCurve.front().y;
    for (std::size_t i = 1; i < LineWidthCurve.size(); ++i) {
        const auto a = LineWidthCurve[i - 1], b = LineWidthCurve[i];
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return LineWidthCurve.back().y;
}

void LineMesh::SetPath(const ui::Path* path) {
    if (!path) {
        Path = nullptr;
        return;
    }
    // Held by shared_ptr, so that copies of the std::function share one path instead of copying it
    // again.
    auto copy = std::make_shared<const ui::Path>(*path);
    Path = [copy](float t) {
        const auto p = copy->GetPointAt(t);
        return engine::Vector2{p.x, p.y};
    };
}

std::vector<engine::Vector2> LineMesh::samples() const {
    std::vector<engine::Vector2> pts;
    if (Path) {
        // At least two samples, so n - 1 is never zero and t reaches both 0 and 1.
        const int n = std::clamp(PointDensity, 2, static_cast<int>(MaxPoints));
        for (int i = 0; i < n; ++i) pts.push_back(Path(static_cast<float>(i) / static_cast<float>(n - 1)));
    } else if (Points.size() <= MaxPoints) {
        pts = Points;
    }
    // One bad point drops the whole line, because the distances after it would be NaN or infinite
    // too.
    if (!std::all_of(pts.begin(), pts.end(), finite)) pts.clear();
    return pts;
}

void LineMesh::OnPopulateMesh(VertexBuffer& vb) {
    auto pts = samples();
    if (pts.size() < 2 || !(LineWidth > 0) || !std::isfinite(LineWidth)) return;
    std::vector<float> at(pts.size(), 0);  // distance along the line
    for (std::size_t i = 1; i < pts.size(); ++i) at[i] = at[i - 1] + length(pts[i - 1], pts[i]);
    const float total = at.back();
    if (!(total > 0)) return;
    const float from = std::clamp(std::isfinite(FillStart) ? FillStart : 0.0f, 0.0f, 1.0f) * total;
    const float to = std::clamp(std::isfinite(FillEnd) ? FillEnd : 1.0f, 0.0f, 1.0f) * total;
    if (!(to > from)) return;
    // The part of the line between `from` and `to`, cut where it begins and ends.
    std::vector<engine::Vector2> part;
    std::vector<float> partAt;
    // Points of no length beyond the last one would make a joint with no direction.
    auto add = [&](engine::Vector2 p, float d) {
        if (!partAt.empty() && !(d > partAt.back())) return;
        part.push_back(p);
        partAt.push_back(d);
    };
    // With points at x 0, 10 and 20 and a fill of 0.25 to 0.75, `from` is 5 and `to` is 15: the
    // part becomes 5, 10, 15, with its two ends interpolated and the middle point kept.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const float a = at[i], b = at[i + 1];
        if (b < from || a > to || !(b > a)) continue;
        if (part.empty()) add(lerp(pts[i], pts[i + 1], std::max(0.0f, (from - a) / (b - a))), std::max(from, a));
        if (b <= to) {
            add(pts[i + 1], b);
        } else {
            add(lerp(pts[i], pts[i + 1], (to - a) / (b - a)), to);
            break;
        }
    }
    if (part.size() < 2) return;
    const engine::Color start = GradientStart.value_or(vb.VertexColor.ToColor());
    const engine::Color end = GradientEnd.value_or(start);
    const int first = vb.VertexCount();
    for (std::size_t i = 0; i < part.size(); ++i) {
        // The normal at a point averages those of the segments meeting there.
        engine::Vector2 d{0, 0};
        if (i > 0) d = d + (part[i] - part[i - 1]) * (1.0f / std::max(1e-6f, length(part[i - 1], part[i])));
        if (i + 1 < part.size()) d = d + (part[i + 1] - part[i]) * (1.0f / std::max(1e-6f, length(part[i], part[i + 1])));
        const float dl = std::hypot(d.x, d.y);
        // An exact reversal cancels d to zero, which has no direction, so a fixed normal stands
        // in.
        const engine::Vector2 n = dl > 0 ? engine::Vector2{-d.y / dl, d.x / dl} : engine::Vector2{0, 1};
        // At a joint the offset grows as the turn sharpens (|d| is twice the cosine of half the turn),
        // so both segments keep their width; capped so that a near reversal does not spike.
        const bool joint = i > 0 && i + 1 < part.size();
        // A right-angle turn has dl 1.414 and so a factor of 1.414; the cap of 4 takes over once
        // dl falls below 0.5.
        const float miter = joint ? std::min(MiterLimit, 2 / std::max(dl, 1e-6f)) : 1.0f;
        // Measured against the whole line, not the part, so that width and colour stay in place
        // while FillStart or FillEnd moves.
        const float t = partAt[i] / total;
        const float half = LineWidth * std::max(0.0f, WidthAt(t)) / 2 * miter;
        vb.VertexColor = engine::Color8::From(engine::Color::Lerp(start, end, t));
        vb.AddVertex(part[i] + n * half);
        vb.AddVertex(part[i] - n * half);
    }
    for (int i = 0; i + 1 < static_cast<int>(part.size()); ++i) {
        const int a = first + 2 * i;
        vb.AddTriangle(a, a + 2, a + 3);
        vb.AddTriangle(a + 3, a + 1, a);
    }
}

void StraightLineMesh::OnPopulateMesh(VertexBuffer& vb) {
    if (!finite(Origin) || !finite(End) || !(LineWidth > 0) || !std::isfinite(LineWidth)) return;
    const float len = length(Origin, End);
    if (!(len > 0)) return;
    const engine::Vector2 n{-(End.y - Origin.y) / len * LineWidth / 2, (End.x - Origin.x) / len * LineWidth / 2};
    if (Color) vb.VertexColor = engine::Color8::From(*Color);
    const int s = vb.VertexCount();
    vb.AddVertex(Origin + n);
    vb.AddVertex(End + n);
    vb.AddVertex(End - n);
    vb.AddVertex(Origin - n);
    // Along the band: u from 0 to its length in line widths (repeating), or over the uv rect once.
    const engine::Rect& u = vb.UvRect;
    // A band 30 long and 10 wide repeats the texture 3 times.
    const float repeat = RepeatFill ? len / LineWidth : 1.0f;
    vb.Uvs[static_cast<std::size_t>(s)] = {u.x, u.Top()};
    vb.Uvs[static_cast<std::size_t>(s + 1)] = {u.x + u.width * repeat, u.Top()};
    vb.Uvs[static_cast<std::size_t>(s + 2)] = {u.x + u.width * repeat, u.y};
    vb.Uvs[static_cast<std::size_t>(s + 3)] = {u.x, u.y};
    vb.AddTriangle(s, s + 1, s + 2);
    vb.AddTriangle(s + 2, s + 3, s);
}

}  // namespace ui
