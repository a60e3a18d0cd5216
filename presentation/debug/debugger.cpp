/*
 * Forwards messages to the engine log and draws wireframe shapes as engine debug lines, both only
 * while Enable is set. The 2D shapes lie in the xy plane at z = 0 and go through thickLine, which
 * adds parallels for width; their short overloads pass 0 for width and density. The 3D shapes use
 * single lines, and the round ones share CircleInternal, which needs two vectors spanning the
 * circle's plane. CalculatePlaneVectorsFromNormal supplies these where the caller gives a normal.
 */
#include "presentation/debug/debugger.h"

#include <cmath>

#include "runtime/engine/debug_lines.h"
#include "runtime/engine/log.h"

namespace Tovik {

void Debugger::Log(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Info(message, context);
}

void Debugger::LogWarning(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Warning(message, context);
}

void Debugger::LogError(std::string_view message, const engine::Object* context) {
    if (Enable) engine::Log::Error(message, context);
}

void Debugger::LogException(const std::exception& exception, const engine::Object* context) {
    if (Enable) engine::Log::Exception(exception, context);
}

void Debugger::LogAssertion(std::string_view, const engine::Object*) {}

// ---- drawing ----

namespace {

using engine::Color;
using engine::DebugLines;
using engine::Vector2;
using engine::Vector3;

constexpr Vector3 Up = Vector3::Up();
constexpr Vector3 Right = Vector3::Right();
constexpr Vector3 Forward = Vector3::Forward();
constexpr Vector3 Left = -Vector3::Right();
constexpr float TwoPi = 6.2831855f;
constexpr float CircleStep = 0.31415927f;  // pi / 10: 20 segments
constexpr int CircleSegments = 20;
constexpr int MaxParallelPairs = 4096;

Vector3 at(Vector2 p) { return {p.x, p.y, 0}; }

Vector3 normalised(Vector3 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : Vector3{};
}

void line(Vector3 start, Vector3 end, Color color, float duration) { DebugLines::DrawLine(start, end, color, duration); }

// The centre line, then pairs of parallels inside half the width.
void thickLine(Vector2 start, Vector2 end, Color color, float wide, float density, float duration) {
    line(at(start), at(end), color, duration);
    // Written as a negation so that NaN also stops here; the thin overloads pass 0 for both and
    // get just the centre line.
    if (!(wide > 0 && density > 0)) return;
    const Vector2 d = end - start;
    const float length = d.Length();
    // The unit perpendicular: a segment of (3, 4) has length 5 and gives (-0.8, 0.6). Almost no
    // length gives zero instead of a division.
    const Vector2 n = length > 1e-5f ? Vector2{-d.y / length, d.x / length} : Vector2{};
    // Density counts parallels per unit: width 1 and density 4 give step 0.25 and half 0.5, so t
    // takes 0.25 alone and three lines are drawn.
    const float step = 1 / density;
    const float half = wide * 0.5f;
    // Bounded: a step too small to move t would otherwise never end, or fill memory with lines.
    int pairs = 0;
    for (float t = step; t < half && pairs < MaxParallelPairs; t += step, ++pairs) {
        line(at(start + n * t), at(end + n * t), color, duration);
        line(at(start - n * t), at(end - n * t), color, duration);
    }
}

}  // namespace

void Debugger::DrawLine2D(Vector2 start, Vector2 end, Color color, float duration) {
    if (!Enable) return;
    DrawLine2D(start, end, color, 0, 0, duration);
}

void Debugger::DrawLine2D(Vector2 start, Vector2 end, Color color, float wide, float density, float duration) {
    if (!Enable) return;
    thickLine(start, end, color, wide, density, duration);
}

void Debugger::DrawRect2D(Vector2 origin, Vector2 size, Color color, float duration) {
    if (!Enable) return;
    DrawRect2D(origin, size, color, 0, 0, duration);
}

void Debugger::DrawRect2D(Vector2 o, Vector2 size, Color color, float wide, float density, float duration) {
    if (!Enable) return;
    const float w = size.x, h = size.y;
    thickLine({o.x, o.y}, {o.x + w, o.y}, color, wide, density, duration);
    thickLine({o.x + w, o.y}, {o.x + w, o.y + h}, color, wide, density, duration);
    thickLine({o.x, o.y + h}, {o.x + w, o.y + h}, color, wide, density, duration);
    thickLine({o.x, o.y}, {o.x, o.y + h}, color, wide, density, duration);
}

void Debugger::DrawRegularPolygon2D(Vector2 center, float radius, std::int32_t sides, Color color, float duration) {
    if (!Enable) return;
    DrawRegularPolygon2D(center, radius, sides, color, 0, 0, duration);
}

void Debugger::DrawRegularPolygon2D(Vector2 center, float radius, std::int32_t sides, Color color, float wide,
                                    float density, float duration) {
    if (!Enable || sides <= 0) return;
    // Starts at the top and puts the sine on x and the cosine on y: four sides of radius 1 go (0,
    // 1), (1, 0), (0, -1), (-1, 0) and, at k = 4, back to the top.
    Vector2 previous = center + Vector2{0, radius};
    const float step = TwoPi / static_cast<float>(sides);
    for (std::int32_t k = 1; k <= sides; ++k) {
        const float a = step * static_cast<float>(k);
        const Vector2 next = center + Vector2{radius * std::sin(a), radius * std::cos(a)};
        thickLine(previous, next, color, wide, density, duration);
        previous = next;
    }
}

void Debugger::DrawCircle2D(Vector2 center, float radius, Color color, float duration) {
    if (!Enable) return;
    DrawCircle2D(center, radius, color, 0, 0, duration);
}

void Debugger::DrawCircle2D(Vector2 center, float radius, Color color, float wide, float density, float duration) {
    if (!Enable) return;
    DrawRegularPolygon2D(center, radius, CircleSegments, color, wide, density, duration);
}

void Debugger::DrawPolygon2D(Color color, float duration, std::span<const Vector2> vertexes) {
    if (!Enable) return;
    DrawPolygon2D(color, 0, 0, duration, vertexes);
}

void Debugger::DrawPolygon2D(Color color, float wide, float density, float duration,
                             std::span<const Vector2> vertexes) {
    if (!Enable || vertexes.size() < 2) return;
    // The closing edge, drawn first; two vertexes therefore give the same segment twice.
    thickLine(vertexes.back(), vertexes.front(), color, wide, density, duration);
    for (std::size_t i = 1; i < vertexes.size(); ++i)
        thickLine(vertexes[i - 1], vertexes[i], color, wide, density, duration);
}

void Debugger::DrawRect(Vector3 o, Vector2 size, Color color, float duration) {
    if (!Enable) return;
    // Lies flat in the xz plane at the height of o: size.y runs along z.
    const Vector3 x{size.x, 0, 0}, z{0, 0, size.y}, xz{size.x, 0, size.y};
    line(o, o + x, color, duration);
    line(o, o + z, color, duration);
    line(o + x, o + xz, color, duration);
    line(o + z, o + xz, color, duration);
}

void Debugger::DrawCircle(Vector3 center, Vector3 normal, float radius, Color color, float duration) {
    if (!Enable) return;
    Vector3 v1, v2;
    CalculatePlaneVectorsFromNormal(normal, v1, v2);
    CircleInternal(center, v1, v2, radius, color, duration);
}

void Debugger::DrawSphere(Vector3 center, float radius) {
    if (!Enable) return;
    DrawSphere(center, radius, Color{1, 1, 1, 1}, 0);
}

void Debugger::DrawSphere(Vector3 center, float radius, Color color, float duration) {
    if (!Enable) return;
    CircleInternal(center, Right, Up, radius, color, duration);
    CircleInternal(center, Forward, Up, radius, color, duration);
    CircleInternal(center, Right, Forward, radius, color, duration);
}

void Debugger::DrawCylinder(Vector3 center, Vector3 normal, float radius, float halfHeight, Color color,
                            float duration) {
    if (!Enable) return;
    Vector3 v1, v2;
    CalculatePlaneVectorsFromNormal(normal, v1, v2);
    // The normal is used as given, so halfHeight is a true distance only for a unit normal.
    const Vector3 h = normal * halfHeight;
    CircleInternal(center - h, v1, v2, radius, color, duration);
    CircleInternal(center + h, v1, v2, radius, color, duration);
    for (int k = 0; k < CircleSegments; ++k) {
        // The same angles as in CircleInternal, so each wall line joins matching corners of both
        // circles.
        const float a = static_cast<float>(k) * CircleStep;
        const Vector3 p = center + v1 * (std::cos(a) * radius) + v2 * (std::sin(a) * radius);
        line(p - h, p + h, color, duration);
    }
}

void Debugger::DrawCapsule(Vector3 center, Vector3 dir, float radius, float height, Color color, float duration) {
    if (!Enable) return;
    // The height includes both caps: with a unit dir, height 4 and radius 1 leave a half height of
    // 1, so the cylinder spans -1 to 1 and the end circles reach 2 on either side.
    const float halfHeight = (height - 2 * radius) * 0.5f;
    // The angle between dir and up, in degrees.
    float angle = 0;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(dir.LengthSquared() * Up.LengthSquared())));
    // A dir of almost zero length keeps the angle at 0 rather than dividing by it.
    if (!(root < 1e-15f)) {
        float cosine = Vector3::Dot(dir, Up) / root;
        // Rounding can push the quotient just past 1, where acos returns NaN.
        cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
        angle = std::acos(cosine) * 57.29578f;
    }
    const Vector3 axis = static_cast<double>(angle) > 0.001 ? Up : Left;
    const Vector3 w = Vector3::Cross(dir, axis);
    CircleInternal(center + dir * halfHeight, dir, w, radius, color, duration);
    CircleInternal(center - dir * halfHeight, dir, w, radius, color, duration);
    DrawCylinder(center, dir, radius, halfHeight, color, duration);
}

void Debugger::DrawArrow(Vector3 pos, float angle, Color color, float length, float tipSize, float width) {
    if (!Enable) return;
    // Degrees to radians; 0 points along +z and 90 along +x.
    const float radians = angle * 0.017453292f;
    DrawArrow(pos, Vector3{std::sin(radians), 0, std::cos(radians)}, color, length, tipSize, width);
}

void Debugger::DrawArrow(Vector3 pos, Vector2 direction, Color color, float length, float tipSize, float width) {
    if (!Enable) return;
    DrawArrow(pos, Vector3{direction.x, 0, direction.y}, color, length, tipSize, width);
}

void Debugger::DrawArrow(Vector3 p, Vector3 direction, Color color, float length, float tipSize, float width) {
    if (!Enable) return;
    const Vector3 d = normalised(direction);
    // Horizontal, and of full width for a level direction; it shrinks as the direction tilts and
    // vanishes for a vertical one, leaving the outline's points on one line.
    const Vector3 side = Vector3::Cross(d, Up) * width;
    // tipSize is a fraction of the length: length 10 and tipSize 0.2 give a shaft of 8 and a head
    // of 2. The shaft is 0.6 of the width across, the head's base the full width.
    const Vector3 shaft = d * (length - length * tipSize);
    const Vector3 a = p + side * 0.3f;
    const Vector3 b = p - side * 0.3f;
    const Vector3 c = b + shaft;
    const Vector3 headRight = p - side * 0.5f + shaft;
    const Vector3 tip = p + d * length;
    const Vector3 headLeft = p + side * 0.5f + shaft;
    const Vector3 f = a + shaft;
    // Seven lines trace the closed outline from a round to a again; no duration is passed, so
    // DrawLine's default applies.
    DebugLines::DrawLine(a, b, color);
    DebugLines::DrawLine(b, c, color);
    DebugLines::DrawLine(c, headRight, color);
    DebugLines::DrawLine(headRight, tip, color);
    DebugLines::DrawLine(tip, headLeft, color);
    DebugLines::DrawLine(headLeft, f, color);
    DebugLines::DrawLine(f, a, color);
}

// Perpendicular unit vectors v1 and v2 give a true circle; unequal lengths would stretch it.
// Twenty steps of pi / 10 make the full turn and end at the start. Enable is not checked here, the
// Draw methods do that.
void Debugger::CircleInternal(Vector3 center, Vector3 v1, Vector3 v2, float radius, Color color, float duration) {
    Vector3 previous = center + v1 * radius;
    for (int k = 1; k <= CircleSegments; ++k) {
        const float a = static_cast<float>(k) * CircleStep;
        const Vector3 next = center + v1 * (std::cos(a) * radius) + v2 * (std::sin(a) * radius);
        line(previous, next, color, duration);
        previous = next;
    }
}

void Debugger::CalculatePlaneVectorsFromNormal(Vector3 normal, Vector3& v1, Vector3& v2) {
    // Crossing the normal with an almost parallel axis would leave nearly nothing to normalise, so
    // a normal close to vertical uses Left. For (0, 1, 0) that gives v1 = (0, 0, -1) and v2 = (-1,
    // 0, 0).
    const Vector3 axis = std::fabs(static_cast<double>(Vector3::Dot(normal, Up))) < 0.99 ? Up : Left;
    v1 = normalised(Vector3::Cross(axis, normal));
    // Not normalised: its length is that of the normal, so callers need a unit normal for a round
    // circle.
    v2 = Vector3::Cross(normal, v1);
}

}  // namespace Tovik
