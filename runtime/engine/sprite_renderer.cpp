/*
 * Checks a sprite's measures when it is made and turns it into a textured quad when it is drawn.
 * Draw builds corners in the object's local space and texture coordinates from the pixel
 * rectangle, then leaves the transform and tint to the rasterizer.
 */
#include "runtime/engine/sprite_renderer.h"

#include "runtime/engine/exception.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/transform.h"

namespace engine {

Sprite::Sprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw Exception("a sprite needs a positive number of pixels per unit");
    if (rect.width <= 0 || rect.height <= 0) throw Exception("a sprite needs a rectangle with a positive size");
}

void SpriteRenderer::Draw(Rasterizer& target, const Matrix4& viewProjection) const {
    if (!_sprite) return;
    const Sprite& s = *_sprite;
    const Vector2 size = s.Size();
    // Puts the pivot at the local origin: 200x100 pixels at 100 per unit with pivot (0.5, 0.5)
    // start at (-1, -0.5).
    const float x0 = -s.Pivot().x * size.x, y0 = -s.Pivot().y * size.y;
    const Vector3 corners[4] = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
    const Texture2D* texture = s.Texture() ? s.Texture().Get() : nullptr;
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (texture) {
        const Rect r = s.TextureRect();
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        uv[0] = {r.x / w, r.y / h};
        uv[1] = {r.Right() / w, r.y / h};
        uv[2] = {r.Right() / w, r.Top() / h};
        uv[3] = {r.x / w, r.Top() / h};
    }
    target.DrawQuad(viewProjection * GetTransform()->LocalToWorld(), corners, uv, texture, _color);
}

}  // namespace engine
