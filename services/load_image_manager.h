#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/engine/ref.h"
#include "runtime/engine/task.h"
#include "runtime/engine/texture.h"
#include "services/heap.h"
#include "services/texture_ref.h"

namespace Tovik {

// Remote images as shared textures: one reference-counted entry per address, found in memory, read
// from a disk copy through ReadFile, or downloaded and stored through WriteFile. An entry without
// holders waits DelayReleaseTick frames in the release heap before its texture is destroyed.
class LoadImageManager {
public:
    using TextureRef = Tovik::TextureRef;
    using LoadEnd = std::function<void(const std::shared_ptr<TextureRef>& entry)>;

    static LoadImageManager& Instance();

    static constexpr std::int32_t DelayReleaseTick = 600;

    // Stores the disk copy of a downloaded image (only bytes that decode) under a file name; raising
    // fails the download.
    std::function<void(const std::string& fileName, std::span<const std::uint8_t> bytes)> WriteFile;
    // The disk copy stored under a file name, or null; raising counts as no copy.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& fileName)> ReadFile;

    // A task for the caller to run on a host component. loadEnd gets the entry with one reference
    // that belongs to the caller; it is not called when the image cannot be had.
    engine::Task LoadImage(std::string url, LoadEnd loadEnd);
    // Once per frame: advances the counter and destroys the textures that are due.
    void Update();

    static std::int32_t CurrentTick() { return _currentTick; }
    std::size_t LoadedCount() const { return _loadedImages.size(); }
    std::int32_t WaitingCount() const { return _heap.Count(); }
    // Destroys every cached texture and forgets all entries and hooks; for tests.
    void Reset();

    LoadImageManager(const LoadImageManager&) = delete;
    LoadImageManager& operator=(const LoadImageManager&) = delete;

private:
    friend Tovik::TextureRef;
    LoadImageManager();

    static std::string MD5Encrypt(const std::string& url);

    engine::Task _downloadImage(std::string url,
                                std::function<void(bool ok, engine::Ref<engine::Texture2D> texture)> downloadEnd);
    // Null when the bytes do not decode as an image.
    static engine::Ref<engine::Texture2D> _createTexture(std::span<const std::uint8_t> bytes);
    std::shared_ptr<TextureRef> _tryGetTextureRef(const std::string& url);
    std::shared_ptr<TextureRef> _addTextureRef(const std::string& url, const engine::Ref<engine::Texture2D>& texture);
    void _removeTextureRef(TextureRef& entry);
    void _revive(TextureRef& entry);

    std::unordered_map<std::string, std::shared_ptr<TextureRef>> _loadedImages;
    Heap<TextureRef> _heap;
    static inline std::int32_t _currentTick = 0;
};

}  // namespace Tovik
