#pragma once

#include "runtime/engine/graphics_device.h"

namespace ui {

// What the graphics device the toolkit draws with can do.
struct RenderSupport {
    // The largest side of a texture (paintings are limited to it).
    static constexpr int MaxTextureSize = 4096;
    static bool SupportsRenderTextures() { return true; }
    static bool SupportsBlendModes() { return true; }
    static bool SupportsColorFilters() { return true; }
    static engine::GraphicsDeviceType DeviceType() { return engine::GraphicsDevice::Type(); }
    // Whether drawing into a texture flips rows on this device.
    static bool FlipsRenderTextures() { return !engine::GraphicsDevice::UsesOpenGLConventions(DeviceType()); }
};

}  // namespace ui
