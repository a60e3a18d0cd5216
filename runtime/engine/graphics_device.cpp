/*
 * Holds the process-wide graphics device type, OpenGL core until changed, and converts
 * OpenGL-style projections to what that device expects.
 */
#include "runtime/engine/graphics_device.h"

namespace engine {

namespace {
GraphicsDeviceType& deviceType() {
    static GraphicsDeviceType type = GraphicsDeviceType::OpenGLCore;
    return type;
}
}  // namespace

GraphicsDeviceType GraphicsDevice::Type() { return deviceType(); }
void GraphicsDevice::SetType(GraphicsDeviceType type) { deviceType() = type; }
void GraphicsDevice::Reset() { deviceType() = GraphicsDeviceType::OpenGLCore; }

bool GraphicsDevice::UsesOpenGLConventions(GraphicsDeviceType type) {
    return type == GraphicsDeviceType::OpenGLES2 || type == GraphicsDeviceType::OpenGLES3 ||
           type == GraphicsDeviceType::OpenGLCore;
}

// Rows are computed from the untouched input, so the new z can use the old z and w. The near
// plane, z = -w, gives (w + w) / 2 = w, depth 1; the far plane gives 0.
Matrix4 GraphicsDevice::ToDeviceProjection(const Matrix4& projection, bool renderIntoTexture) {
    if (UsesOpenGLConventions(Type())) return projection;
    Matrix4 r = projection;
    for (int c = 0; c < 4; ++c) {
        // z' = (w - z) / 2 maps clip depth -w..w to w..0.
        r.At(2, c) = 0.5f * (projection.At(3, c) - projection.At(2, c));
        if (renderIntoTexture) r.At(1, c) = -projection.At(1, c);
    }
    return r;
}

}  // namespace engine
