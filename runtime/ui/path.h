#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine/vector.h"

namespace ui {

// How the segment that starts at a point runs to the next point.
enum class CurveType : int {
    CatmullRom = 0,   // a smooth spline through this and the neighbouring spline points
    Bezier = 1,       // a quadratic curve bent by Control1
    CubicBezier = 2,  // a cubic curve bent by Control1 then Control2
    Straight = 3,
};

// One point of a path and the shape of the segment leaving it.
struct PathPoint {
    engine::Vector3 Position;
    engine::Vector3 Control1;
    engine::Vector3 Control2;
    CurveType Curve = CurveType::CatmullRom;

    static PathPoint StraightTo(engine::Vector3 position) { return {position, {}, {}, CurveType::Straight}; }
    static PathPoint BezierTo(engine::Vector3 position, engine::Vector3 control) {
        return {position, control, {}, CurveType::Bezier};
    }
    static PathPoint CubicBezierTo(engine::Vector3 position, engine::Vector3 control1, engine::Vector3 control2) {
        return {position, control1, control2, CurveType::CubicBezier};
    }
    static PathPoint SplineTo(engine::Vector3 position) { return {position, {}, {}, CurveType::CatmullRom}; }
};

// A path through points, each segment shaped by the curve type of the point it starts at. Points
// along it are found by the share of its length, so equal steps of t are equal distances.
class Path {
public:
    static constexpr std::size_t MaxPoints = 10000;

    Path() = default;
    // Throws std::invalid_argument for more than MaxPoints points or a coordinate that is not finite
    // or beyond 1e7; the path is left as it was.
    explicit Path(const std::vector<PathPoint>& points) { Create(points); }
    void Create(const std::vector<PathPoint>& points);
    // Adds a point at the end (the same checks, one point); only the segments it touches are measured again.
    void Append(const PathPoint& point);
    void Clear();

    const std::vector<PathPoint>& Points() const { return _points; }
    int SegmentCount() const { return static_cast<int>(_segments.size()); }
    int PointCount() const { return static_cast<int>(_points.size()); }
    float Length() const { return _length; }
    float SegmentLength(int segment) const;

    // The point at t (0..1, clamped) of the length; the first point for a path of one point, the
    // origin for an empty one.
    engine::Vector3 GetPointAt(float t) const;
    // `count` (2 or more) points evenly spaced by length from t0 to t1 of one segment (their shares
    // of that segment); for drawing it as a line.
    std::vector<engine::Vector3> GetPointsInSegment(int segment, float t0, float t1, int count) const;

private:
    // Samples per segment for measuring it.
    static constexpr int Samples = 32;
    struct Segment {
        CurveType curve = CurveType::Straight;
        // Control points: straight 2, bezier 3, cubic and spline 4 (the spline's neighbours included).
        engine::Vector3 p[4];
        float length = 0;
        float start = 0;  // length of the path before it
        float lengths[Samples + 1] = {};  // length to each sample
    };
    static void check(const PathPoint& point, std::size_t index);
    // Shapes and measures segments from `first` on, for the points as they are.
    static void build(const std::vector<PathPoint>& points, std::vector<Segment>& segments, std::size_t first);
    static engine::Vector3 evaluate(const Segment& s, float u);
    // The curve parameter at a length share of the segment.
    static float parameterAt(const Segment& s, float share);

    std::vector<PathPoint> _points;
    std::vector<Segment> _segments;
    float _length = 0;
};

}  // namespace ui
