/*
 * Supplies the sprite-specific hooks with which ViewLoader loads a sprite by address, puts it on
 * the renderer and gives its reference back.
 */
#include "assets/sprite_loader.h"

#include "runtime/engine/authored_data.h"

namespace Tovik {

void SpriteLoader::RegisterAuthoredType() {
    engine::AuthoredData::Component<SpriteLoader>("SpriteLoader").Field("Renderer", &SpriteLoader::Renderer);
}

engine::Ref<engine::Sprite> SpriteLoader::shown() const {
    // A renderer that has been destroyed counts as showing nothing, which also keeps hide from
    // touching it.
    return Renderer.Alive() ? Renderer->GetSprite() : engine::Ref<engine::Sprite>();
}

void SpriteLoader::show(engine::Ref<engine::Sprite> sprite) { Renderer->SetSprite(std::move(sprite)); }

void SpriteLoader::hide(bool held) {
    // The renderer lets go of the sprite before giveBack, so it does not display an asset whose
    // reference has already been returned.
    if (!shown().IsNull()) Renderer->SetSprite(nullptr);
    giveBack(held);
}

AssetRequestPtr SpriteLoader::startLoad(const std::string& path) {
    return AssetManager::LoadAsset<engine::Sprite>(path, true);
}

void SpriteLoader::release(const std::string& path) { AssetManager::Release<engine::Sprite>(path, false); }

void SpriteLoader::OnDestruction() {
    FreeAsset();  // the pending callback goes with it
}

}  // namespace Tovik
