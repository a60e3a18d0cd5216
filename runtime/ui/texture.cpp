/*
 * Wraps an engine texture or a region of it, and counts its holders. Constructors and Reload all
 * end in set, which keeps the picture, region and uv rectangle in step. The release event and
 * Dispose are separate: a count of zero only calls the handlers, and the engine texture is let go
 * by Dispose.
 */
#include "runtime/ui/texture.h"

#include "runtime/engine/sprite_renderer.h"

namespace ui {

namespace {
engine::Rect wholeOf(const engine::Ref<engine::Texture2D>& texture) {
    if (!texture) return {};
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}
}  // namespace

Texture::Texture(engine::Ref<engine::Texture2D> texture) { Reload(std::move(texture)); }

Texture::Texture(const engine::Ref<engine::Sprite>& sprite) { Reload(sprite); }

Texture::Texture(engine::Ref<engine::Texture2D> texture, engine::Rect region) { set(std::move(texture), region); }

std::shared_ptr<Texture> Texture::Create(engine::Ref<engine::Texture2D> texture, engine::Rect region) {
    return std::make_shared<Texture>(std::move(texture), region);
}

std::shared_ptr<Texture> Texture::Create(engine::Ref<engine::Texture2D> texture) {
    return std::make_shared<Texture>(std::move(texture));
}

std::shared_ptr<Texture> Texture::Create(const engine::Ref<engine::Sprite>& sprite) {
    return std::make_shared<Texture>(sprite);
}

Texture::~Texture() = default;

void Texture::Reload(engine::Ref<engine::Texture2D> texture) {
    if (_disposed) return;
    // Measured before the move, since the reference may be empty afterwards.
    const auto region = wholeOf(texture);
    set(std::move(texture), region);
}

void Texture::Reload(const engine::Ref<engine::Sprite>& sprite) {
    if (_disposed) return;
    if (!sprite) {
        set({}, {});
        return;
    }
    set(sprite->Texture(), sprite->TextureRect());
}

void Texture::set(engine::Ref<engine::Texture2D> texture, engine::Rect region) {
    _native = std::move(texture);
    _region = region;
    // Without a usable size the uv rectangle stays whole, which also avoids dividing by zero.
    _uvRect = {0, 0, 1, 1};
    if (_native && _native->Width() > 0 && _native->Height() > 0) {
        const float w = static_cast<float>(_native->Width()), h = static_cast<float>(_native->Height());
        // In a 256 by 128 texture, the region (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5).
        _uvRect = {region.x / w, region.y / h, region.width / w, region.height / h};
    }
}

void Texture::AddRef() { ++_refCount; }

void Texture::ReleaseRef() {
    // Extra releases are ignored, so the event runs once per drop from 1 to 0.
    if (_refCount <= 0) return;
    if (--_refCount > 0) return;
    const auto keep = weak_from_this().lock();  // a handler may drop the last owner
    _onRelease.Call(*this);
}

void Texture::Dispose() {
    if (_disposed) return;
    // Set first, so a nested call returns at once and Reload can no longer bring in a picture.
    _disposed = true;
    _onRelease.Clear();
    auto native = std::move(_native);
    _native.Reset();
    if (!native) return;
    if (_destroyMethod == DestroyMethod::Destroy) engine::Object::Destroy(native);
}

}  // namespace ui
