#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/content/content_packer.h"
#include "runtime/content/content_system.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

namespace content_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tovik-content-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _path = mkdtemp(buffer.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }
    fs::path operator/(const std::string& rel) const { return _path / rel; }

private:
    fs::path _path;
};

inline void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG of the size, every pixel of the given red and full green, blue and alpha.
std::string PngOf(int width, int height, std::uint8_t red);

// Runs frames of the content system until the handle is done or the bound is reached; returns the
// number of frames it took (bound + 1 when it never finished).
inline int PumpUntilDone(const content::OperationHandle& handle, int bound = 50) {
    for (int frame = 1; frame <= bound; ++frame) {
        content::ContentSystem::Update();
        if (handle.IsDone()) return frame;
    }
    return bound + 1;
}

// A content folder packed into <temp>/out with the system started on its catalogue.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        content::ContentSystem::Shutdown();
        engine::Player::Reset();
    }
    void TearDown() override {
        content::ContentSystem::Shutdown();
        engine::Player::Reset();
    }

    fs::path Content() const { return temp / "content"; }
    fs::path Out() const { return temp / "out"; }
    void Add(const std::string& path, const std::string& text) { WriteFile(Content() / path, text); }

    content::PackResult Pack(const content::PackOptions& options = {}) {
        return content::ContentPacker::Pack(Content().string(), Out().string(), options);
    }
    // Packs and starts the system on the packed catalogue; the start completes on a later frame.
    void PackAndStart() {
        auto packed = Pack();
        content::ContentOptions options;
        options.BuiltInCatalogPath = packed.CatalogPath;
        options.CachePath = (temp / "cache").string();
        auto start = content::ContentSystem::Initialize(options);
        ASSERT_EQ(PumpUntilDone(start), 1) << start.Error();
        ASSERT_EQ(start.Status(), content::OperationStatus::Succeeded) << start.Error();
        start.Release();
    }

    TempFolder temp;
};

}  // namespace content_test
