#pragma once

#include <string>

#include "assets/sprite_loader.h"
#include "game/board/merge_node.h"

namespace Game {

// An item whose icon is a sprite shown by a sprite loader.
class MergeNodeSprite : public MergeNode {
public:
    engine::Ref<engine::Transform> IconTransform() const override;
    // Frees the current sprite at once and shows the new one once it has loaded.
    void SetIcon(const std::string& icon) override;
    void SetIconColor(engine::Color color) override;
    // Sprite freed, scale 1, white, resting layer.
    void ResetIcon() override;
    void SetIconLayer(int layer) override;

    engine::Ref<Tovik::SpriteLoader> Icon;

protected:
    Tovik::SpriteLoader& icon() const;
    engine::SpriteRenderer& renderer() const;
};

}  // namespace Game
