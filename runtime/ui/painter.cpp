/*
 * Paints an object off screen by putting its display into painting mode, drawing it once and
 * copying the pixels into a new texture. The display's earlier painting state is read first and
 * put back after the copy.
 */
#include "runtime/ui/painter.h"

#include "runtime/engine/texture.h"
#include "runtime/ui/object.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/texture.h"

namespace ui {

std::shared_ptr<ui::Texture> Painter::Paint(Object& object, Margin margin, float textureScale) {
    if (object.IsDisposed()) return nullptr;
    auto& display = object.Display();
    const bool was = display.PaintingMode();
    const int flag = display.PaintingFlag();
    const Margin keepMargin = display.PaintingMargin();
    const float keepScale = display.PaintingTextureScale();
    // The renderers' order and state as the stage would draw them.
    if (Stage::HasInstance()) Stage::Instance().UpdatePaintOrder();
    display.EnterPaintingMode(PaintingRequestor, margin, textureScale);
    display.Paint();
    std::shared_ptr<ui::Texture> result;
    if (const auto& painted = display.PaintingTexture(); painted && painted->NativeTexture()) {
        const auto& source = painted->NativeTexture();
        // The pixels are copied before painting mode is left, so the result does not depend on the
        // display's own painting texture.
        auto copy = engine::Object::Make<engine::Texture2D>(source->Width(), source->Height());
        copy->SetName("PaintedTexture");
        copy->SetPixels(source->GetPixels());
        result = ui::Texture::Create(copy);
    }
    if (was) {
        // Whoever painted it before keeps their margin and scale.
        display.EnterPaintingMode(flag, keepMargin, keepScale);
        // The bit goes only if it was not set before: a flag of 0x1 ends as 0x1, not 0x8001.
        if (!(flag & PaintingRequestor)) display.LeavePaintingMode(PaintingRequestor);
    } else {
        display.LeavePaintingMode(PaintingRequestor);
    }
    return result;
}

}  // namespace ui
