#pragma once

#include "runtime/engine/color.h"
#include "runtime/engine/object.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/vector.h"

namespace engine {

// A picture cut from a texture: its rectangle in texture pixels, the pivot as a fraction of that
// rectangle, and how many texture pixels make one world unit.
class Sprite : public Object {
public:
    Sprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100) {
        return Object::Make<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
    }

    const Ref<Texture2D>& Texture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units.
    Vector2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

private:
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

// Draws a sprite as a quad in its object's x-y plane, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    const Ref<engine::Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<engine::Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    void Draw(Rasterizer& target, const Matrix4& viewProjection) const override;

private:
    Ref<engine::Sprite> _sprite;
    Color _color = Color::White();
};

}  // namespace engine
