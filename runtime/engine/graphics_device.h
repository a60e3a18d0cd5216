#pragma once

#include "runtime/engine/matrix4.h"

namespace engine {

enum class GraphicsDeviceType : int {
    OpenGLES2 = 0,
    OpenGLES3 = 1,
    OpenGLCore = 2,
    Vulkan = 3,
    Direct3D11 = 4,
    Direct3D12 = 5,
    Metal = 6,
};

// The graphics device the frames are drawn for. The desktop runner draws in software with the
// OpenGL conventions, so OpenGL core is the default; tests pick others.
class GraphicsDevice {
public:
    static GraphicsDeviceType Type();
    static void SetType(GraphicsDeviceType type);
    // OpenGL ES 2, OpenGL ES 3 and desktop OpenGL core: clip depth -1 to 1, rows from the bottom.
    static bool UsesOpenGLConventions(GraphicsDeviceType type);

    // A projection built with the OpenGL conventions, as this device expects it. OpenGL devices take
    // it unchanged. The others take depth 0 to 1 with near at 1, and, when drawing into a texture,
    // y flipped, because their texture rows start at the top.
    static Matrix4 ToDeviceProjection(const Matrix4& projection, bool renderIntoTexture);

    static void Reset();
};

}  // namespace engine
