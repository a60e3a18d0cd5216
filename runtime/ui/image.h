#pragma once

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/object.h"

namespace ui {

// How much of an image shows, for bars and timers.
enum class FillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial90 = 3, Radial180 = 4, Radial360 = 5 };

// A texture (or a region of one) stretched over the object's rectangle, tinted by a colour.
class Image : public Object {
public:
    Image();

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);

    // Null: nothing shows. The region is in uv (0..1, from the lower left).
    const engine::Ref<engine::Texture>& Texture() const { return _texture; }
    const engine::Rect& UvRect() const { return _uvRect; }
    void SetTexture(engine::Ref<engine::Texture> texture, engine::Rect uvRect = {0, 0, 1, 1});

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // Where the fill starts; its meaning depends on the method (0 left/bottom/top-left ...).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // 0..1 (clamped).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);

    // Members "color" ([r, g, b, a]), "fillMethod", "fillOrigin", "fillAmount", "fillClockwise".
    void SetupBeforeAdd(const nlohmann::json& description) override;

protected:
    void handleSizeChanged() override { updateImage(); }
    void handleAlphaChanged() override { updateImage(); }
    void handleGrayedChanged() override { updateImage(); }
    // Passes the state to the drawing; nothing draws yet.
    virtual void updateImage() {}

private:
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
    FillMethod _fillMethod = FillMethod::None;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
};

}  // namespace ui
