/*
 * Thin adapters between script calls and the UI toolkit. Colours are scaled to the toolkit's
 * range, completion handlers go through stateOf to the animation state of the skeleton, and the
 * clip values are written to the loader's live materials. AddWXOpen is the one that builds
 * something: a texture, its toolkit wrapper and the image that shows it.
 */
#include "game/scene/ui_object_ex.h"

#include <memory>
#include <utility>

#include "presentation/extensions/texture_helper.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/material.h"
#include "runtime/ui/texture.h"

namespace Game {

int UiObjectEx::_clipPosition() {
    static const int id = engine::Shader::PropertyToID("_ClipPosition");
    return id;
}
int UiObjectEx::_clipDistance() {
    static const int id = engine::Shader::PropertyToID("_ClipDistance");
    return id;
}

namespace {

// 255 gives 1 and 51 gives 0.2; an input of 510 gives 2.
float unit(int component) { return static_cast<float>(component) / 255.0f; }

// Looks the state up anew at each call. Handlers belong to that state, so they are not carried
// along by the loader itself.
skeleton::AnimationState& stateOf(const ui::Loader3D& loader) {
    const auto& skeleton = loader.SkeletonAnimation();
    skeleton::AnimationState* state = skeleton->GetAnimationState();  // -> raises without a skeleton
    if (!state) throw engine::NullReferenceException("the 3D loader's skeleton has no animation state");
    return *state;
}

}  // namespace

void UiObjectEx::SetColor(ui::TextField& textField, int r, int g, int b) {
    textField.SetColor({unit(r), unit(g), unit(b), textField.Color().a});
}
void UiObjectEx::SetColor(ui::TextField& textField, int r, int g, int b, int a) {
    textField.SetColor({unit(r), unit(g), unit(b), unit(a)});
}
void UiObjectEx::SetColor(ui::Image& image, int r, int g, int b) {
    image.SetColor({unit(r), unit(g), unit(b), image.Color().a});
}
void UiObjectEx::SetColor(ui::Image& image, int r, int g, int b, int a) {
    image.SetColor({unit(r), unit(g), unit(b), unit(a)});
}

void UiObjectEx::SetComplete(ui::Loader3D& loader3D, Handler handler) { stateOf(loader3D).SetComplete(std::move(handler)); }

void UiObjectEx::AddComplete(ui::Loader3D& loader3D, Handler handler) {
    // Fetched before the handler is tested, so a missing skeleton raises an error even when the
    // handler is null.
    auto& state = stateOf(loader3D);
    if (handler) state.Complete.Add(std::move(handler));
}

void UiObjectEx::RemoveComplete(ui::Loader3D& loader3D, const std::function<bool(const Handler&)>& matches) {
    stateOf(loader3D).Complete.RemoveIf(matches);
}

void UiObjectEx::SetSkeletonEx(ui::Loader3D& loader3D, const engine::Ref<skeleton::SkeletonDataAsset>& asset) {
    loader3D.SetSkeletonWithItem(asset, 1, 1, {0, 0});
}

void UiObjectEx::SetSkeletonClip(ui::Loader3D& loader3D, float clipPosition, float clipDistance) {
    for (const auto& material : loader3D.GetMaterials()) {
        // A destroyed material is skipped, and the rest still get both values.
        if (!material.Alive()) continue;
        material->SetFloat(_clipPosition(), clipPosition);
        material->SetFloat(_clipDistance(), clipDistance);
    }
}

std::int32_t UiObjectEx::AddWXOpen(ui::Component& root, int width, int height) {
    engine::Ref<engine::Texture2D> texture = Tovik::TextureHelper::CreateEmpty();
    texture->Apply();
    auto wrapper = ui::Texture::Create(texture);
    // The handler's own reference lets it destroy the texture on release; the Alive test covers a
    // texture already destroyed elsewhere.
    wrapper->OnRelease().Add([texture](ui::Texture&) {
        if (texture.Alive()) engine::Object::Destroy(texture);
    });
    auto image = std::make_shared<ui::Image>();
    image->SetTexture(wrapper);
    image->SetSize(static_cast<float>(width), static_cast<float>(height));
    // Scale y = -1 makes the image extend upward from its y. With height 300, its local 0 lands at
    // 300 and its local 300 at 0, so it still covers 0..300.
    image->SetY(static_cast<float>(height));
    image->SetScale(image->ScaleX(), -1);
    root.AddChild(image);
    return Tovik::TextureHelper::GetNativeTexturePtrID(texture.Get());
}

}  // namespace Game
