#pragma once

#include <cstdint>
#include <functional>

#include "runtime/engine/ref.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/component.h"
#include "runtime/ui/image.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/text_field.h"

namespace Game {

// Small operations that scripts call as members of UI text fields, images, 3D loaders and components.
// Colour components are 0-255 integers divided by 255 and not clamped.
class UiObjectEx {
public:
    UiObjectEx() = delete;

    using Handler = skeleton::AnimationState::EntryHandler;

    // The three-component forms keep the receiver's alpha.
    static void SetColor(ui::TextField& textField, int r, int g, int b);
    static void SetColor(ui::TextField& textField, int r, int g, int b, int a);
    static void SetColor(ui::Image& image, int r, int g, int b);
    static void SetColor(ui::Image& image, int r, int g, int b, int a);

    // Completion handlers of the skeleton the loader shows now; a loader that shows none raises a
    // null-reference error. SetComplete replaces every handler (null only clears them).
    static void SetComplete(ui::Loader3D& loader3D, Handler handler);
    static void AddComplete(ui::Loader3D& loader3D, Handler handler);
    // Removes the handlers `matches` picks (the binding picks the script function it was given).
    static void RemoveComplete(ui::Loader3D& loader3D, const std::function<bool(const Handler&)>& matches);

    // Shows the skeleton data at size 1 x 1, anchor (0, 0), with the loader's own material copies.
    static void SetSkeletonEx(ui::Loader3D& loader3D, const engine::Ref<skeleton::SkeletonDataAsset>& asset);
    // "_ClipPosition" and "_ClipDistance" on each of the loader's materials; nothing when it has none.
    static void SetSkeletonClip(ui::Loader3D& loader3D, float clipPosition, float clipDistance);

    // Adds to `root` an image of width x height showing a 1 x 1 white texture drawn upside down over
    // 0..height (y = height, scale y = -1), and returns the low 32 bits of that texture's native
    // handle, which native code draws into. The texture goes when the toolkit releases the image's
    // texture object.
    static std::int32_t AddWXOpen(ui::Component& root, int width, int height);

private:
    // Shader property ids, looked up on first use.
    static int _clipPosition();
    static int _clipDistance();
};

}  // namespace Game
