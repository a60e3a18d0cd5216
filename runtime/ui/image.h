#pragma once

#include <memory>

#include "runtime/engine/color.h"
#include "runtime/ui/object.h"
#include "runtime/ui/image_display.h"
#include "runtime/ui/texture.h"

namespace ui {

// A texture (or a region of one) stretched over the object's rectangle, tinted by a colour, cut by a
// fill for bars and timers, or drawn as a scale-9 grid or tiles. The image holds its texture (a holder
// of it) while it shows it.
class Image : public Object {
public:
    Image();

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);

    // Null: the rectangle shows in the colour alone.
    const std::shared_ptr<ui::Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<ui::Texture> texture);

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
    // The grid in the texture's pixels from its top-left corner (none: stretched whole); a grid with
    // negative or non-finite values is refused.
    const std::optional<engine::Rect>& Scale9Grid() const { return _image->Scale9Grid(); }
    void SetScale9Grid(std::optional<engine::Rect> grid);
    bool ScaleByTile() const { return _image->ScaleByTile(); }
    void SetScaleByTile(bool tile);

    // Members "color" ([r, g, b, a]), "fillMethod", "fillOrigin", "fillAmount", "fillClockwise",
    // "scale9Grid" ([x, y, width, height]), "scaleByTile".
    void SetupBeforeAdd(const nlohmann::json& description) override;
    // Shows its image item's region at the item's size.
    void ConstructFromResource() override;
    // Lets go of the texture too.
    void Dispose() override;
    ImageDisplay& Picture() { return *_image; }

protected:
    void handleSizeChanged() override { updateImage(); }
    void handleAlphaChanged() override { updateImage(); }
    void handleGrayedChanged() override { updateImage(); }
    void updateImage();

private:
    // One holder fewer of a texture it showed.
    static void letGo(ui::Texture& texture);

    ImageDisplay* _image;
    engine::Color _color = engine::Color::White();
    std::shared_ptr<ui::Texture> _texture;
    FillMethod _fillMethod = FillMethod::None;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
};

}  // namespace ui
