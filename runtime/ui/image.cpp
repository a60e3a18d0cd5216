/*
 * Keeps the settings of a textured rectangle and pushes them to its ImageDisplay. Colour, texture
 * and fill are stored here and sent together by updateImage, while the scale-9 grid and tiling
 * live in the display alone. The image counts itself as a holder of its texture, so each AddRef in
 * SetTexture is matched by one letGo, on replacement or disposal.
 */
#include "runtime/ui/image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"
#include "runtime/ui/render/material_manager.h"

namespace ui {

Image::Image() : Object(std::make_unique<ImageDisplay>(this, "Image")) {
    _image = static_cast<ImageDisplay*>(&Display());
    updateImage();
}

void Image::updateImage() {
    if (IsDisposed() || !_image->GetGraphics().Alive()) return;
    applyRendererState(*_image->GetGraphics());
    _image->SetColor(_color);
    // A texture without a native one is withheld from the display but kept in _texture, so a later
    // update can show it.
    _image->SetTexture(_texture && _texture->NativeTexture() ? _texture : nullptr);
    _image->SetFill(_fillMethod, _fillOrigin, _fillAmount, _fillClockwise);
}

void Image::letGo(ui::Texture& texture) {
    texture.ReleaseRef();
    // The last holder gone: so are the materials drawn with it.
    if (texture.RefCount() == 0) MaterialManager::ReleaseFor(texture);
}

void Image::SetScale9Grid(std::optional<engine::Rect> grid) {
    if (!IsDisposed()) _image->SetScale9Grid(grid);
}

void Image::SetScaleByTile(bool tile) {
    if (!IsDisposed()) _image->SetScaleByTile(tile);
}

void Image::Dispose() {
    if (IsDisposed()) return;
    // The member is emptied before the count drops, so anything run by the release finds no
    // texture here to release again.
    if (auto old = std::move(_texture)) letGo(*old);
    Object::Dispose();
}

void Image::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _color = color;
    updateImage();
}

void Image::SetTexture(std::shared_ptr<ui::Texture> texture) {
    if (IsDisposed() || texture == _texture) return;
    // The new texture is counted before the old one is let go. Setting the same texture again has
    // already returned, which keeps the count at one per image.
    if (texture) texture->AddRef();
    auto old = std::exchange(_texture, std::move(texture));
    updateImage();
    if (old) letGo(*old);  // last: its release handlers may run anything
}

void Image::SetFillMethod(FillMethod method) {
    if (IsDisposed()) return;
    const int m = static_cast<int>(method);
    _fillMethod = m < 0 || m > 5 ? FillMethod::None : method;
    updateImage();
}

void Image::SetFillOrigin(int origin) {
    if (IsDisposed()) return;
    _fillOrigin = origin;
    updateImage();
}

void Image::SetFillAmount(float amount) {
    if (IsDisposed()) return;
    // NaN is tested apart because clamp would let it through; 1.4 becomes 1.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    updateImage();
}

void Image::SetFillClockwise(bool clockwise) {
    if (IsDisposed()) return;
    _fillClockwise = clockwise;
    updateImage();
}

void Image::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    SetColor(json_fields::Colour(d, "color", _color));
    if (auto it = d.find("fillMethod"); it != d.end() && it->is_number_integer()) {
        // Read at 64 bits so that a huge number is not narrowed into the valid range. Values
        // outside it leave the current method, whereas SetFillMethod turns them into None.
        const auto m = it->get<std::int64_t>();
        if (m >= 0 && m <= 5) SetFillMethod(static_cast<FillMethod>(m));
    }
    if (auto it = d.find("fillOrigin"); it != d.end() && it->is_number_integer()) {
        const auto o = it->get<std::int64_t>();
        if (o >= 0 && o <= 3) SetFillOrigin(static_cast<int>(o));
    }
    SetFillAmount(json_fields::Number(d, "fillAmount", _fillAmount));
    SetFillClockwise(json_fields::Flag(d, "fillClockwise", _fillClockwise));
    if (auto it = d.find("scale9Grid"); it != d.end() && it->is_array() && it->size() == 4) {
        float g[4];
        bool ok = true;
        // One entry that is not a number refuses the whole grid; g is read only when all four were
        // filled.
        for (std::size_t i = 0; i < 4; ++i) ok = ok && (*it)[i].is_number() && ((g[i] = (*it)[i].get<float>()), true);
        if (ok) SetScale9Grid(engine::Rect{g[0], g[1], g[2], g[3]});
    }
    SetScaleByTile(json_fields::Flag(d, "scaleByTile", ScaleByTile()));
}

}  // namespace ui
