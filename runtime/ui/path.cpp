/*
 * Turns a list of points into measured curve segments and finds positions on them by distance.
 * Create and Append check the points, then build shapes each segment, samples its length and
 * records where it starts along the path. GetPointAt picks a segment by distance, parameterAt
 * turns the share of that segment into a curve parameter, and evaluate gives the position.
 * Segments must match the points, so a change to the points is followed by a rebuild.
 */
#include "runtime/ui/path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ui {

namespace {
// The finite test rejects NaN and infinity; the bound is inclusive, so exactly 1e7 passes.
bool usable(engine::Vector3 v) {
    auto ok = [](float c) { return std::isfinite(c) && std::fabs(c) <= 1e7f; };
    return ok(v.x) && ok(v.y) && ok(v.z);
}
}  // namespace

void Path::check(const PathPoint& p, std::size_t i) {
    if (!usable(p.Position) || !usable(p.Control1) || !usable(p.Control2))
        throw std::invalid_argument("path point " + std::to_string(i) + " has a coordinate that is not a finite number up to 1e7");
    // An enum can hold a number outside its names; build would shape no control points for one.
    const int curve = static_cast<int>(p.Curve);
    if (curve < 0 || curve > 3) throw std::invalid_argument("path point " + std::to_string(i) + " has no curve type");
}

void Path::Create(const std::vector<PathPoint>& points) {
    if (points.size() > MaxPoints)
        throw std::invalid_argument("a path has at most " + std::to_string(MaxPoints) + " points");
    // Points are checked and segments built in a local vector before any member changes, so a
    // rejected point leaves the old path whole.
    for (std::size_t i = 0; i < points.size(); ++i) check(points[i], i);
    std::vector<Segment> segments;
    build(points, segments, 0);
    _points = points;
    _segments = std::move(segments);
    _length = _segments.empty() ? 0 : _segments.back().start + _segments.back().length;
}

void Path::Append(const PathPoint& point) {
    if (_points.size() >= MaxPoints)
        throw std::invalid_argument("a path has at most " + std::to_string(MaxPoints) + " points");
    check(point, _points.size());
    // With four points there are segments 0 to 2; adding a fifth rebuilds from segment 2, whose
    // far neighbour may now be the new point, and measures the new segment 3.
    _points.push_back(point);
    // A spline segment reaches one point ahead: the one before the new last segment changes too.
    build(_points, _segments, _segments.size() >= 1 ? _segments.size() - 1 : 0);
    _length = _segments.empty() ? 0 : _segments.back().start + _segments.back().length;
}

void Path::build(const std::vector<PathPoint>& points, std::vector<Segment>& segments, std::size_t first) {
    segments.resize(points.size() >= 2 ? points.size() - 1 : 0);
    // A partial rebuild carries on from the end of the last kept segment; a full one starts at 0.
    float total = first > 0 && first <= segments.size() ? segments[first - 1].start + segments[first - 1].length : 0;
    for (std::size_t i = first; i < segments.size(); ++i) {
        Segment& s = segments[i];
        // Resizing keeps old segments, so each is reset: lengths[0] must be 0 for the running sum
        // below.
        s = Segment{};
        const PathPoint& a = points[i];
        const PathPoint& b = points[i + 1];
        s.curve = a.Curve;
        switch (a.Curve) {
            case CurveType::Straight: s.p[0] = a.Position; s.p[1] = b.Position; break;
            case CurveType::Bezier: s.p[0] = a.Position; s.p[1] = a.Control1; s.p[2] = b.Position; break;
            case CurveType::CubicBezier:
                s.p[0] = a.Position; s.p[1] = a.Control1; s.p[2] = a.Control2; s.p[3] = b.Position;
                break;
            case CurveType::CatmullRom: {
                // The spline's neighbours are the points before and after on the same run of spline
                // points; at the ends of a run the end point stands in for the missing one.
                const bool before = i > 0 && points[i - 1].Curve == CurveType::CatmullRom;
                // The segment leaving b must be a spline too, and a point must follow b.
                const bool after = i + 2 < points.size() && b.Curve == CurveType::CatmullRom;
                s.p[0] = before ? points[i - 1].Position : a.Position;
                s.p[1] = a.Position;
                s.p[2] = b.Position;
                s.p[3] = after ? points[i + 2].Position : b.Position;
                break;
            }
        }
        // The length is the sum of 32 straight chords, so a curve measures slightly short of its
        // true length.
        engine::Vector3 last = evaluate(s, 0);
        for (int k = 1; k <= Samples; ++k) {
            const engine::Vector3 at = evaluate(s, static_cast<float>(k) / Samples);
            s.lengths[k] = s.lengths[k - 1] + engine::Vector3::Distance(last, at);
            last = at;
        }
        s.length = s.lengths[Samples];
        s.start = total;
        total += s.length;
    }
}

void Path::Clear() {
    _points.clear();
    _segments.clear();
    _length = 0;
}

float Path::SegmentLength(int segment) const {
    return segment >= 0 && segment < SegmentCount() ? _segments[static_cast<std::size_t>(segment)].length : 0;
}

// The spline form gives p[1] at u = 0 and p[2] at u = 1; p[0] and p[3] only shape the bend.
engine::Vector3 Path::evaluate(const Segment& s, float u) {
    const float v = 1 - u;
    switch (s.curve) {
        case CurveType::Straight: return engine::Vector3::Lerp(s.p[0], s.p[1], u);
        case CurveType::Bezier: return s.p[0] * (v * v) + s.p[1] * (2 * v * u) + s.p[2] * (u * u);
        case CurveType::CubicBezier:
            return s.p[0] * (v * v * v) + s.p[1] * (3 * v * v * u) + s.p[2] * (3 * v * u * u) + s.p[3] * (u * u * u);
        case CurveType::CatmullRom: {
            const float u2 = u * u, u3 = u2 * u;
            return (s.p[1] * 2 + (s.p[2] - s.p[0]) * u + (s.p[0] * 2 - s.p[1] * 5 + s.p[2] * 4 - s.p[3]) * u2 +
                    (s.p[1] * 3 - s.p[0] - s.p[2] * 3 + s.p[3]) * u3) *
                   0.5f;
        }
    }
    return s.p[0];
}

// Finds the two samples around the wanted length and interpolates between them. For a target of 5,
// with sample 12 at 4.8 and sample 13 at 5.2, the result is 12.5 / 32, about 0.39.
float Path::parameterAt(const Segment& s, float share) {
    // A segment without length has nothing to search, so the share itself serves as the parameter.
    if (s.length <= 0) return std::clamp(share, 0.0f, 1.0f);
    const float target = std::clamp(share, 0.0f, 1.0f) * s.length;
    const float* end = s.lengths + Samples + 1;
    const float* hi = std::lower_bound(s.lengths, end, target);
    if (hi == s.lengths) return 0;
    if (hi == end) return 1;
    const float* lo = hi - 1;
    const float span = *hi - *lo;
    const float within = span > 0 ? (target - *lo) / span : 0;
    return (static_cast<float>(lo - s.lengths) + within) / Samples;
}

engine::Vector3 Path::GetPointAt(float t) const {
    if (_points.empty()) return {};
    if (_segments.empty()) return _points.front().Position;
    // Clamping would let NaN through; infinities also go to the start.
    if (!std::isfinite(t)) t = 0;
    const float at = std::clamp(t, 0.0f, 1.0f) * _length;
    // The segment whose span holds the distance: the last one that starts at or before it.
    auto it = std::upper_bound(_segments.begin(), _segments.end(), at, [](float d, const Segment& s) { return d < s.start; });
    // With segments 3 and 7 long, t = 0.5 is distance 5: the second segment starts at 3, so the
    // share is 2 / 7.
    const Segment& s = it == _segments.begin() ? _segments.front() : *(it - 1);
    const float share = s.length > 0 ? (at - s.start) / s.length : (t >= 1 ? 1.0f : 0.0f);
    return evaluate(s, parameterAt(s, share));
}

std::vector<engine::Vector3> Path::GetPointsInSegment(int segment, float t0, float t1, int count) const {
    std::vector<engine::Vector3> out;
    // Fewer than two points would make the divisor count - 1 zero or negative.
    if (segment < 0 || segment >= SegmentCount() || count < 2) return out;
    count = std::min(count, 100000);
    if (!std::isfinite(t0)) t0 = 0;
    if (!std::isfinite(t1)) t1 = 1;
    const Segment& s = _segments[static_cast<std::size_t>(segment)];
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // t0 and t1 are not clamped here; parameterAt clamps each share, so those outside 0..1
        // repeat an end point. A t0 above t1 runs backwards.
        const float share = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(count - 1);
        out.push_back(evaluate(s, parameterAt(s, share)));
    }
    return out;
}

}  // namespace ui
