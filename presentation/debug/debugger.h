#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"

namespace engine {
class Object;
}

namespace Tovik {

// The framework's one switch for its own diagnostic output, over the engine log, and outlines of
// shapes drawn with the engine's debug lines. While Enable is off every operation does nothing.
class Debugger {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    static inline bool Enable = true;

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    // Never logs, whatever Enable holds.
    static void LogAssertion(std::string_view message, const engine::Object* context = nullptr);

    // 2D shapes lie in the plane z = 0. The thick forms add parallels `wide` across in total,
    // `density` per unit (at most 4096 pairs per line); a width or density of 0 draws single lines.
    static void DrawLine2D(Vector2 start, Vector2 end, Color color, float duration = 0);
    static void DrawLine2D(Vector2 start, Vector2 end, Color color, float wide, float density, float duration = 0);
    static void DrawRect2D(Vector2 origin, Vector2 size, Color color, float duration = 0);
    static void DrawRect2D(Vector2 origin, Vector2 size, Color color, float wide, float density, float duration = 0);
    // The first vertex straight above the centre, then clockwise.
    static void DrawRegularPolygon2D(Vector2 center, float radius, std::int32_t sides, Color color,
                                     float duration = 0);
    static void DrawRegularPolygon2D(Vector2 center, float radius, std::int32_t sides, Color color, float wide,
                                     float density, float duration = 0);
    static void DrawCircle2D(Vector2 center, float radius, Color color, float duration = 0);
    static void DrawCircle2D(Vector2 center, float radius, Color color, float wide, float density,
                             float duration = 0);
    // The closed outline, from the last vertex to the first and then along the list.
    static void DrawPolygon2D(Color color, float duration, std::span<const Vector2> vertexes);
    static void DrawPolygon2D(Color color, float wide, float density, float duration,
                              std::span<const Vector2> vertexes);

    // In the horizontal plane through origin: size.x along x, size.y along z.
    static void DrawRect(Vector3 origin, Vector2 size, Color color, float duration = 0);
    static void DrawCircle(Vector3 center, Vector3 normal, float radius, Color color, float duration = 0);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius, Color color, float duration = 0);
    static void DrawCylinder(Vector3 center, Vector3 normal, float radius, float halfHeight, Color color,
                             float duration = 0);
    // A true capsule needs a unit dir.
    static void DrawCapsule(Vector3 center, Vector3 dir, float radius, float height, Color color,
                            float duration = 0);
    // angle: degrees about up from forward.
    static void DrawArrow(Vector3 pos, float angle, Color color, float length = 1, float tipSize = 0.25f,
                          float width = 0.5f);
    // direction in the horizontal plane: (x, 0, y).
    static void DrawArrow(Vector3 pos, Vector2 direction, Color color, float length = 1, float tipSize = 0.25f,
                          float width = 0.5f);
    static void DrawArrow(Vector3 pos, Vector3 direction, Color color, float length = 1, float tipSize = 0.25f,
                          float width = 0.5f);

private:
    // 20 segments from v1 towards v2; a v2 not of unit length gives an ellipse.
    static void CircleInternal(Vector3 center, Vector3 v1, Vector3 v2, float radius, Color color, float duration);
    static void CalculatePlaneVectorsFromNormal(Vector3 normal, Vector3& v1, Vector3& v2);
};

}  // namespace Tovik
