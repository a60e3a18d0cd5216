/*
 * Loads images by address and shares one texture among all who ask for the same address. LoadImage
 * looks in memory, then in the stored copies through ReadFile, and downloads last. An entry in use
 * sits in _loadedImages; once let go it moves to _heap and waits there for its ReleaseTick, and a
 * new request in that time takes it back. Update advances the tick that this wait is measured in,
 * so it has to be called regularly for textures to be released.
 */
#include "services/load_image_manager.h"

#include <openssl/evp.h>

#include <exception>

#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/net/web_request.h"

namespace Tovik {

LoadImageManager& LoadImageManager::Instance() {
    static LoadImageManager instance;
    return instance;
}

// 10 is only the starting capacity; the heap doubles when it is full.
LoadImageManager::LoadImageManager() : _heap(10) {}

// The name is the key for both ReadFile and WriteFile, so changing its form would leave the copies
// already stored unfound. The 16 digest bytes give 32 upper-case hex digits; a byte 0x3F adds "3"
// and then "F".
std::string LoadImageManager::MD5Encrypt(const std::string& url) {
    // Made once, reused for every name.
    static const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> md5(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md5 || EVP_DigestInit_ex(md5.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(md5.get(), url.data(), url.size()) != 1 ||
        EVP_DigestFinal_ex(md5.get(), digest, &length) != 1)
        throw engine::Exception("MD5 digest unavailable");
    static const char hex[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 0xF];
    }
    return name;
}

// Both parameters are taken by value because the coroutine can outlive the caller's variables
// while it waits for the download.
engine::Task LoadImageManager::LoadImage(std::string url, LoadEnd loadEnd) {
    // Without a receiver the reference goes straight back, so nothing is held forever.
    if (!loadEnd) loadEnd = [](const std::shared_ptr<TextureRef>& entry) { entry->DecRef(); };
    if (auto entry = _tryGetTextureRef(url)) {
        loadEnd(entry);
        co_return;
    }
    if (ReadFile) {
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = ReadFile(MD5Encrypt(url));
        } catch (const std::exception&) {
            bytes.reset();  // an unreadable copy is downloaded again
        }
        // A copy that is not an image (a portal page stored long ago) is downloaded again.
        if (auto texture = bytes ? _createTexture(*bytes) : engine::Ref<engine::Texture2D>()) {
            auto entry = _addTextureRef(url, texture);
            loadEnd(entry);
            co_return;
        }
    }
    // The callback writes to these two by reference; they live in this task's frame, which stays
    // suspended until _downloadImage ends.
    bool ok = false;
    engine::Ref<engine::Texture2D> texture;
    co_await _downloadImage(url, [&ok, &texture](bool done, engine::Ref<engine::Texture2D> made) {
        ok = done;
        texture = std::move(made);
    });
    // After a failed download loadEnd is not called at all, so a receiver must not count on an
    // answer.
    if (ok) loadEnd(_addTextureRef(url, texture));
}

engine::Task LoadImageManager::_downloadImage(
    std::string url, std::function<void(bool ok, engine::Ref<engine::Texture2D> texture)> downloadEnd) {
    // Owned by the task's frame: released when the task ends, or is disposed mid-download.
    auto request = std::make_unique<net::WebRequest>(url);
    auto buffer = std::make_shared<net::DownloadBuffer>();
    request->SetDownloadBuffer(buffer);
    co_await request->Send();
    if (request->Error().empty()) {
        // Only bytes that decode are stored and shown; anything else fails this load, and the next
        // load of the address downloads again.
        engine::Ref<engine::Texture2D> texture = _createTexture(buffer->Data());
        if (texture.IsNull()) {
            engine::Log::Info("the answer of " + url + " is not an image (" + std::to_string(buffer->Size()) + " bytes)");
            downloadEnd(false, {});
            co_return;
        }
        try {
            if (WriteFile) WriteFile(MD5Encrypt(url), buffer->Data());
        } catch (const std::exception& e) {
            // No one has received the texture yet, so it is destroyed here. A copy that cannot be
            // stored fails the load even though the image decoded.
            engine::Object::DestroyImmediate(texture);
            engine::Log::Info(e.what());
            downloadEnd(false, {});
            co_return;
        }
        downloadEnd(true, texture);
    } else {
        downloadEnd(false, {});
        engine::Log::Info(request->Error());
    }
}

engine::Ref<engine::Texture2D> LoadImageManager::_createTexture(std::span<const std::uint8_t> bytes) {
    // LoadImage fills an existing texture, so one is made first and destroyed again when the bytes
    // do not decode; the caller then gets a null reference.
    auto texture = engine::Object::Make<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    if (texture->LoadImage(bytes)) return texture;
    engine::Object::DestroyImmediate(texture);
    return {};
}

std::shared_ptr<LoadImageManager::TextureRef> LoadImageManager::_tryGetTextureRef(const std::string& url) {
    std::shared_ptr<TextureRef> entry;
    if (auto it = _loadedImages.find(url); it != _loadedImages.end()) {
        entry = it->second;
    } else {
        // The heap is not ordered by address, so waiting entries are searched one by one.
        for (std::int32_t i = 0; i < _heap.Count(); ++i) {
            TextureRef* waiting = _heap.Get(i);
            if (waiting->Url != url) continue;
            // A waiting entry owns itself through _heapHold. Moving that out ends the cycle, and
            // the local pointer keeps the node alive through Remove.
            entry = std::move(waiting->_heapHold);
            _loadedImages.emplace(url, entry);
            _heap.Remove(*waiting);
            break;
        }
    }
    if (entry) ++entry->_ref;
    return entry;
}

std::shared_ptr<LoadImageManager::TextureRef> LoadImageManager::_addTextureRef(
    const std::string& url, const engine::Ref<engine::Texture2D>& texture) {
    // Looked up again because two loads of one address can both be downloading: the first to
    // finish registers its texture, the second gets that entry with its count raised.
    if (auto entry = _tryGetTextureRef(url)) {
        // Another load of the address got there first; this texture is not needed.
        if (entry->Texture != texture) engine::Object::Destroy(texture);
        return entry;
    }
    auto entry = std::make_shared<TextureRef>(url, texture);
    _loadedImages.emplace(url, entry);
    return entry;
}

void LoadImageManager::_removeTextureRef(TextureRef& entry) {
    // Set before Push, which fixes the entry's place in the heap; Update relies on the earliest
    // tick being on top.
    entry.ReleaseTick = _currentTick + DelayReleaseTick;
    auto it = _loadedImages.find(entry.Url);
    if (it == _loadedImages.end() || it->second.get() != &entry) return;  // not ours: already gone
    // The heap stores bare pointers, so the entry takes over the map's reference to itself.
    // Erasing the map slot first could free it.
    entry._heapHold = std::move(it->second);
    _loadedImages.erase(it);
    _heap.Push(entry);
}

// Puts a waiting entry back into use with a count of exactly 1; an entry that is not queued is
// left as it is.
void LoadImageManager::_revive(TextureRef& entry) {
    if (!_heap.Contains(entry)) return;
    auto held = std::move(entry._heapHold);
    _heap.Remove(entry);
    entry._ref = 1;
    _loadedImages.emplace(entry.Url, std::move(held));
}

void LoadImageManager::Update() {
    ++_currentTick;
    while (TextureRef* top = _heap.Top()) {
        // The rest are due no earlier than the top, so the loop can stop. An entry with
        // ReleaseTick 50 stays at tick 49 and goes at tick 50.
        if (top->ReleaseTick > _currentTick) break;
        engine::Object::Destroy(top->Texture);
        // Pop still writes the node's Index, so it must run before the hold, perhaps the last
        // owner, is dropped.
        _heap.Pop();
        // May free the entry; holders that kept a pointer still see it, with its texture gone.
        auto released = std::move(top->_heapHold);
    }
}

// Destroys textures in use as well as waiting ones, whatever their counts. With both file hooks
// cleared, later loads use only memory and the network until the hooks are set again.
void LoadImageManager::Reset() {
    for (auto& [url, entry] : _loadedImages) engine::Object::DestroyImmediate(entry->Texture);
    _loadedImages.clear();
    while (TextureRef* top = _heap.Top()) {
        engine::Object::DestroyImmediate(top->Texture);
        _heap.Pop();
        auto released = std::move(top->_heapHold);
    }
    WriteFile = nullptr;
    ReadFile = nullptr;
}

}  // namespace Tovik
