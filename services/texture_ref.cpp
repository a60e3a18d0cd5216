#include "services/texture_ref.h"

#include "services/load_image_manager.h"

namespace Tovik {

TextureRef::TextureRef(std::string url, engine::Ref<engine::Texture2D> texture)
    : Texture(std::move(texture)), Url(std::move(url)) {}

bool TextureRef::LessThan(const HeapNode& other) const {
    return ReleaseTick < static_cast<const TextureRef&>(other).ReleaseTick;
}

void TextureRef::AddRef() {
    // A holder that already gave its reference back cannot lend the entry out again while it waits.
    if (_ref <= 0) {
        LoadImageManager::Instance()._revive(*this);
        return;
    }
    ++_ref;
}

void TextureRef::DecRef() {
    // One reference too many given back must not corrupt a later revival, so the count stays at 0.
    if (_ref <= 0) return;
    if (--_ref == 0) LoadImageManager::Instance()._removeTextureRef(*this);
}

}  // namespace Tovik
