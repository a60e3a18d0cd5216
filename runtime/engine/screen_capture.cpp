/*
 * Turns textures and the drawn screen into PNG data through stb_image_write. Pixels of both kinds
 * end up in encode, which takes rows bottom first and collects the output in memory.
 * CaptureScreenshot then writes the bytes to the path that ScreenshotPath resolves. The macro
 * below compiles the library's function bodies here, so no second source file may define it.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "runtime/engine/screen_capture.h"

#include <filesystem>
#include <fstream>

#include "runtime/engine/application.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/texture.h"

namespace engine {

namespace {

// The library may deliver the image in several pieces, so each call appends to the vector that
// encode passes as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Rows are given bottom first; PNG stores the top row first.
std::vector<std::uint8_t> encode(int width, int height, int channels, const std::uint8_t* bottomFirst) {
    std::vector<std::uint8_t> png;
    const int stride = width * channels;
    // Starting at the last stored row with a negative stride flips the image without copying it.
    // For 2 by 3 pixels of 4 channels the stride is 8, so rows are read from bytes 16, 8 and 0.
    // The cast makes the multiplication run in size_t, not int.
    const std::uint8_t* top = bottomFirst + static_cast<std::size_t>(height - 1) * stride;
    if (!stbi_write_png_to_func(&appendBytes, &png, width, height, channels, top, -stride))
        throw Exception("PNG encoding failed");
    return png;
}

}  // namespace

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    texture.CheckAlive();
    switch (texture.Format()) {
        case TextureFormat::RGBA32: return encode(texture.Width(), texture.Height(), 4, texture.RawData().data());
        case TextureFormat::RGB24: return encode(texture.Width(), texture.Height(), 3, texture.RawData().data());
        case TextureFormat::R8: {
            // A one-channel PNG would show as grey, so each value is widened to a red pixel: 200
            // becomes 200, 0, 0.
            std::vector<std::uint8_t> rgb;
            rgb.reserve(texture.RawData().size() * 3);
            for (std::uint8_t r : texture.RawData()) rgb.insert(rgb.end(), {r, 0, 0});
            return encode(texture.Width(), texture.Height(), 3, rgb.data());
        }
        case TextureFormat::Alpha8: break;
    }
    // Reached by Alpha8, the case that breaks out of the switch.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(texture.RawData().size() * 4);
    for (std::uint8_t a : texture.RawData()) rgba.insert(rgba.end(), {255, 255, 255, a});
    return encode(texture.Width(), texture.Height(), 4, rgba.data());
}

namespace {

std::string& screenshotFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

void ScreenCapture::SetScreenshotFolder(std::string folder) { screenshotFolder() = std::move(folder); }

// An absolute name is returned unchanged. With the folder "/data", "shots/a.png" becomes
// "/data/shots/a.png".
std::string ScreenCapture::ScreenshotPath(const std::string& fileName) {
    std::filesystem::path path(fileName);
    if (path.is_relative()) {
        const std::string& folder = screenshotFolder();
        path = std::filesystem::path(folder.empty() ? Application::PersistentDataPath() : folder) / path;
    }
    return path.string();
}

bool ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    const std::string path = ScreenshotPath(fileName);
    try {
        const std::vector<Color8> pixels = Camera::DrawScreen();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        // The pixels are read as raw bytes, four channels each, which holds only while Color8 has
        // no padding.
        static_assert(sizeof(Color8) == 4);
        const std::vector<std::uint8_t> png = encode(Camera::ScreenPixelWidth(), Camera::ScreenPixelHeight(), 4, bytes);
        std::error_code ec;
        // A failure here is not reported by itself; a missing folder shows up as a failed stream
        // below.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffer, so the check that follows also catches errors in the final
        // write.
        out.close();
        if (!out) throw Exception("cannot write " + path);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Screenshot not saved: " + ExceptionMessage(e));
        return false;
    }
}

}  // namespace engine
