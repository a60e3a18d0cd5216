#pragma once

#include <string>

#include "assets/view_loader.h"
#include "runtime/engine/sprite_renderer.h"

namespace Tovik {

// Shows one sprite, loaded by address, on a sprite renderer.
class SpriteLoader : public ViewLoader<SpriteLoader, engine::Sprite> {
public:
    engine::Ref<engine::SpriteRenderer> Renderer;

    // The authored component "SpriteLoader" with its field "Renderer".
    static void RegisterAuthoredType();

protected:
    void OnDestruction() override;

private:
    friend class ViewLoader<SpriteLoader, engine::Sprite>;
    engine::Ref<engine::Sprite> shown() const;
    bool canShow() const { return Renderer.Alive(); }
    void show(engine::Ref<engine::Sprite> sprite);
    void hide(bool held);
    static AssetRequestPtr startLoad(const std::string& path);
    static void release(const std::string& path);
    static const char* Kind() { return "SpriteLoader"; }
};

}  // namespace Tovik
