#pragma once

#include "runtime/engine/rect.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/ui/render/fill_mesh.h"
#include "runtime/ui/render/ui_renderer.h"

namespace ui {

// A picture over the renderer's box: a texture's region (its uv rect) stretched to the box, tinted by a
// colour, cut by a fill. Without a texture the box is drawn in the colour alone.
class QuadRenderer : public UIRenderer {
public:
    const engine::Ref<engine::Texture>& GetTexture() const { return _texture; }
    // The region of the texture shown, in texture coordinates (v up).
    engine::Rect UvRect() const { return _uvRect; }
    void SetTexture(engine::Ref<engine::Texture> texture, engine::Rect uvRect = {0, 0, 1, 1});
    // The uv rect of a sprite's region of its texture.
    static engine::Rect UvRectOf(const engine::Sprite& sprite);
    // Smoothed sampling of a region reads half a texel beyond its edges; inside an atlas that is the
    // neighbouring picture. The uv rect with each edge that lies inside the texture pulled in by half
    // a texel.
    static engine::Rect InsetForFiltering(engine::Rect uv, const engine::Texture* texture);

    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { change(_fillMethod, method); }
    // The origin code of the fill method (see fill_mesh.h).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { change(_fillOrigin, origin); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { change(_fillAmount, amount); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { change(_fillClockwise, clockwise); }

protected:
    void populate(VertexBuffer& vb) const override;
    const engine::Texture* texture() const override { return _texture.Get(); }
    engine::Color color() const override { return _color; }

private:
    engine::Ref<engine::Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
    engine::Color _color = engine::Color::White();
    FillMethod _fillMethod = FillMethod::None;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
};

}  // namespace ui
