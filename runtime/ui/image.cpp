#include "runtime/ui/image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

Image::Image() {
    Display().GetSceneObject()->SetName("Image");
    _renderer = Display().GetSceneObject()->AddComponent<QuadRenderer>();
    updateImage();
}

void Image::updateImage() {
    if (!_renderer) return;
    applyRendererState(*_renderer);
    _renderer->SetColor(_color);
    if (_texture && _texture->NativeTexture()) _renderer->SetTexture(_texture->NativeTexture(), _texture->UvRect());
    else _renderer->SetTexture({});
    _renderer->SetFillMethod(_fillMethod);
    _renderer->SetFillOrigin(_fillOrigin);
    _renderer->SetFillAmount(_fillAmount);
    _renderer->SetFillClockwise(_fillClockwise);
}

void Image::Dispose() {
    if (IsDisposed()) return;
    if (auto old = std::move(_texture)) old->ReleaseRef();
    _renderer = {};
    Object::Dispose();
}

void Image::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _color = color;
    updateImage();
}

void Image::SetTexture(std::shared_ptr<ui::Texture> texture) {
    if (IsDisposed() || texture == _texture) return;
    if (texture) texture->AddRef();
    auto old = std::exchange(_texture, std::move(texture));
    updateImage();
    if (old) old->ReleaseRef();  // last: its release handlers may run anything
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
        const auto m = it->get<std::int64_t>();
        if (m >= 0 && m <= 5) SetFillMethod(static_cast<FillMethod>(m));
    }
    if (auto it = d.find("fillOrigin"); it != d.end() && it->is_number_integer()) {
        const auto o = it->get<std::int64_t>();
        if (o >= 0 && o <= 3) SetFillOrigin(static_cast<int>(o));
    }
    SetFillAmount(json_fields::Number(d, "fillAmount", _fillAmount));
    SetFillClockwise(json_fields::Flag(d, "fillClockwise", _fillClockwise));
}

}  // namespace ui
