#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// PNG bytes of a texture, top row first as PNG wants it. RGBA32 and RGB24 keep their channels;
// Alpha8 becomes white with that alpha, R8 red on black.
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

// Pictures of the screen.
class ScreenCapture {
public:
    // Writes the screen, as the enabled cameras draw it now, as a PNG file. A relative name is taken
    // from the screenshot folder. False, after a logged error, when the file cannot be written.
    static bool CaptureScreenshot(const std::string& fileName);
    // Where CaptureScreenshot writes a name.
    static std::string ScreenshotPath(const std::string& fileName);
    // The folder of relative names: the persistent data folder, as on the phone, until a player
    // chooses another (the desktop runner's captures folder). Empty: back to the data folder.
    static void SetScreenshotFolder(std::string folder);
};

}  // namespace engine
