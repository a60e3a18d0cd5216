/*
 * Looks up the ids of the shared matrix properties and converts projections to the form the
 * graphics device needs. Both ids are fetched together when either is first asked for, then
 * reused.
 */
#include "presentation/camera/shader_config.h"

#include "runtime/engine/graphics_device.h"
#include "runtime/engine/shader_globals.h"

namespace Tovik {

namespace {
struct Ids {
    std::int32_t vp = engine::ShaderGlobals::PropertyId("tovik_MatrixVP");
    std::int32_t vpArray = engine::ShaderGlobals::PropertyId("tovik_MatrixVPArray");
};
const Ids& ids() {
    static const Ids i;
    return i;
}
}  // namespace

const std::int32_t& ShaderConfig::IDTovikMatrixVP() { return ids().vp; }
const std::int32_t& ShaderConfig::IDTovikMatrixVPArray() { return ids().vpArray; }

engine::Matrix4 ShaderConfig::ToDeviceProjection(const engine::Matrix4& projection, bool renderToTexture) {
    const auto type = engine::GraphicsDevice::Type();
    // Outside this group the caller's flag has no effect: false and true give the same matrix.
    const bool takesFlag =
        engine::GraphicsDevice::UsesOpenGLConventions(type) || type == engine::GraphicsDeviceType::Vulkan;
    return engine::GraphicsDevice::ToDeviceProjection(projection, takesFlag ? renderToTexture : true);
}

}  // namespace Tovik
