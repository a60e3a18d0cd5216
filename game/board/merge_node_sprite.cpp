/*
 * Carries out the item's icon operations on a sprite loader and the renderer that loader refers
 * to. Both are reached through accessors that throw when the reference is unset.
 */
#include "game/board/merge_node_sprite.h"

#include "game/board/sort_layer_config.h"
#include "runtime/engine/exception.h"

namespace Game {

Tovik::SpriteLoader& MergeNodeSprite::icon() const {
    if (Icon.IsNull()) throw engine::NullReferenceException("the item view has no Icon");
    return *Icon;
}

engine::SpriteRenderer& MergeNodeSprite::renderer() const {
    Tovik::SpriteLoader& loader = icon();
    if (loader.Renderer.IsNull()) throw engine::NullReferenceException("the item's icon loader has no Renderer");
    return *loader.Renderer;
}

engine::Ref<engine::Transform> MergeNodeSprite::IconTransform() const { return icon().GetTransform(); }

// The parameter hides the accessor of the same name, hence this->.
void MergeNodeSprite::SetIcon(const std::string& icon) { this->icon().LoadAsset(icon); }

void MergeNodeSprite::SetIconColor(engine::Color color) { renderer().SetColor(color); }

void MergeNodeSprite::ResetIcon() {
    icon().FreeAsset();
    icon().GetTransform()->SetLocalScale(engine::Vector3::One());
    renderer().SetColor(engine::Color::White());
    // A virtual call: in MergeNodeSpInOut it puts the status mark on the resting layer as well.
    SetIconLayer(SortLayerConfig::GridIcon());
}

void MergeNodeSprite::SetIconLayer(int layer) { renderer().SetSortingLayerID(layer); }

}  // namespace Game
