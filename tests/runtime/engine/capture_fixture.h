#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/texture.h"

namespace enginetest {

// Keeps a picture a test drew as captures/<name>.png under the working folder, for a person to look at.
inline std::string KeepCapture(const std::string& name, int width, int height, const std::vector<engine::Color8>& pixels) {
    auto picture = engine::Object::Make<engine::Texture2D>(width, height);
    picture->SetPixels(pixels);
    const auto bytes = engine::EncodeToPNG(*picture);
    engine::Object::DestroyImmediate(picture);
    std::filesystem::create_directories("captures");
    const std::string path = "captures/" + name + ".png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace enginetest
