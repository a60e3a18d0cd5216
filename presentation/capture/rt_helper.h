#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/engine/render_texture.h"
#include "runtime/engine/texture.h"

namespace Tovik {

// Temporary render textures, and render textures saved as PNG files.
class RTHelper {
public:
    // (file name, PNG bytes) -> the saved path; null or empty when saving failed.
    using SaveHook = std::function<std::optional<std::string>(std::string, std::vector<std::uint8_t>)>;
    // Installed by the game shell's image module; when set, Save hands every PNG to it.
    static SaveHook SaveTexture;

    static engine::Ref<engine::RenderTexture> GetTemp(int width, int height, int antiAliasing = 1);
    static void ReleaseTemp(engine::Ref<engine::RenderTexture> renderTexture);
    // The saved path; "" after a failure, which is logged; the hook's answer unchanged when it is set.
    static std::optional<std::string> Save(engine::Ref<engine::RenderTexture> renderTexture,
                                           const std::optional<std::string>& name = std::nullopt,
                                           engine::TextureFormat textureFormat = engine::TextureFormat::RGB24);

    // Local hour, minute and second for the default file name; settable for tests.
    struct LocalTime {
        int hour, minute, second;
    };
    static std::function<LocalTime()> Clock;
};

}  // namespace Tovik
