#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/font.h"
#include "runtime/engine/render_texture.h"

namespace ui {
class Object;
}

namespace Tovik {

// The UI toolkit's services for scripts: fonts by name, packages, building objects from package items,
// and the UI rendered into a texture through the toolkit's capture camera. Main thread only.
class UiToolkitHelper {
public:
    using CaptureComplete = std::function<void(engine::Ref<engine::RenderTexture>)>;

    UiToolkitHelper() = delete;

    // Texts that ask for `fontName` then draw with `font`. A missing font is refused.
    static void RegisterFont(const std::string& fontName, engine::Ref<engine::Font> font);
    static bool HasPackage(const std::string& pkgName);
    // Builds `obj` from the package's item as the toolkit builds the objects it creates; nothing for a
    // null object, a package that is not loaded or an item the package lacks.
    static void CreateObject(const std::string& pkgName, const std::string& itemName, const std::shared_ptr<ui::Object>& obj);
    // The UI as the stage camera sees it, into a temporary texture the receiver gives back with
    // RTHelper::ReleaseTemp; after the frame is drawn (at once inside a capture's callback).
    static void Capture(std::int32_t width, std::int32_t height, CaptureComplete complete);
    static void CaptureToTexture(engine::Ref<engine::RenderTexture> texture, CaptureComplete complete);

private:
    // Aligns the capture camera (made on first use) with the stage camera.
    static void _configCamera();
};

}  // namespace Tovik
