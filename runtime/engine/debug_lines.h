#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"

namespace engine {

// A line in world space drawn for debugging.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float duration = 0;
};

// The engine's debug lines. A line is kept for the frame that first shows it (the current one, or
// the next one when drawn between frames or after rendering) and, beyond that, while its duration
// has not run out on the engine clock. Expired lines are dropped whenever the lines are drawn or
// read. Main thread only.
class DebugLines {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration);
    // For the frame only.
    static void DrawLine(Vector3 start, Vector3 end, Color color);

    // The lines kept now, oldest first.
    static std::vector<DebugLine> Lines();
    static std::size_t Count();
    static void Clear();
};

}  // namespace engine
