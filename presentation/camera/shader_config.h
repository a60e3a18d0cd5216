#pragma once

#include <cstdint>

#include "runtime/engine/matrix4.h"

namespace Tovik {

// The engine's property ids of the framework's global shader values, asked for once at first use.
class ShaderConfig {
public:
    static const std::int32_t& IDTovikMatrixVP();
    static const std::int32_t& IDTovikMatrixVPArray();

    // The device's form of an OpenGL projection for the framework's matrices: OpenGL-family and Vulkan
    // devices take the caller's render-to-texture flag, every other device the texture form.
    static engine::Matrix4 ToDeviceProjection(const engine::Matrix4& projection, bool renderToTexture);
};

}  // namespace Tovik
