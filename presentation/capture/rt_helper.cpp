/*
 * Hands out temporary render textures and turns a render texture into a PNG. Save makes the
 * texture the active one, reads its pixels into a Texture2D, restores the previous active texture,
 * encodes the copy and passes the bytes either to the SaveTexture hook or to a file in the
 * persistent data folder. Exceptions derived from std::exception end in the log and an empty path.
 * The active render texture is shared engine state, so both exits put it back.
 */
#include "presentation/capture/rt_helper.h"

#include <ctime>
#include <fstream>

#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/screen_capture.h"

namespace Tovik {

RTHelper::SaveHook RTHelper::SaveTexture;

namespace {
RTHelper::LocalTime wallClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

std::function<RTHelper::LocalTime()> RTHelper::Clock = &wallClock;

engine::Ref<engine::RenderTexture> RTHelper::GetTemp(int width, int height, int antiAliasing) {
    engine::RenderTexture::Descriptor d;
    d.width = width;
    d.height = height;
    d.depthBits = 24;
    d.format = engine::RenderTextureFormat::RGBA8UNorm;
    d.antiAliasing = antiAliasing;
    d.autoGenerateMips = false;
    return engine::RenderTexture::GetTemporary(d);
}

void RTHelper::ReleaseTemp(engine::Ref<engine::RenderTexture> renderTexture) {
    engine::RenderTexture::ReleaseTemporary(renderTexture);
}

std::optional<std::string> RTHelper::Save(engine::Ref<engine::RenderTexture> renderTexture,
                                          const std::optional<std::string>& name, engine::TextureFormat textureFormat) {
    engine::Ref<engine::Texture2D> texture;
    // Remembered outside the try so that the handler can restore it whichever step failed.
    const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::Active();
    try {
        engine::RenderTexture& source = *renderTexture;
        engine::RenderTexture::SetActive(renderTexture);
        texture = engine::Object::Make<engine::Texture2D>(source.Width(), source.Height(), textureFormat, false);
        engine::ReadPixels(*texture, {0, 0, source.Width(), source.Height()}, 0, 0);
        // Restored ahead of encoding and saving, which work on the copy alone.
        engine::RenderTexture::SetActive(previous);
        const std::vector<std::uint8_t> bytes = engine::EncodeToPNG(*texture);
        std::string fileName = name.value_or("");
        if (fileName.empty()) {
            // Fields are not padded: 9:05:07 gives ScreenCapture_9_5_7.
            const LocalTime t = Clock();
            fileName = "ScreenCapture_" + std::to_string(t.hour) + "_" + std::to_string(t.minute) + "_" +
                       std::to_string(t.second);
        }
        std::optional<std::string> path;
        if (SaveTexture) {
            path = SaveTexture(fileName + ".png", bytes);
        } else {
            path = engine::Application::PersistentDataPath() + "/" + fileName + ".png";
            std::ofstream out(*path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closed before the check, because buffered bytes may fail to reach the disk only when
            // flushed.
            out.close();
            if (!out) throw engine::Exception("cannot write " + *path);
        }
        engine::Object::DestroyImmediate(texture);
        if (path && !path->empty()) engine::Log::Info("保存成功！" + *path);
        return path;
    } catch (const std::exception& e) {
        engine::RenderTexture::SetActive(previous);
        // The texture is still unset when the failure came before Make returned.
        if (texture.Alive()) engine::Object::DestroyImmediate(texture);
        engine::Log::Error(engine::ExceptionMessage(e) + "\n" + engine::ExceptionStack(e));
        return std::string();
    }
}

}  // namespace Tovik
