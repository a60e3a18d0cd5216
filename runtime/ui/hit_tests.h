#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/engine/camera.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/render/mesh/hit_test.h"

// The hit areas an object can be given in place of its rectangle, and the context a hit test runs in.
namespace ui {

class Object;

// Where the hit test under way looks: the screen point (pixels from the lower left), the ray from the
// stage camera through it and the camera. The stage sets it for every hit test it runs.
class HitTestContext {
public:
    static engine::Vector2 ScreenPoint() { return state().screen; }
    static const engine::Ray& Ray() { return state().ray; }
    static const engine::Ref<engine::Camera>& Camera() { return state().camera; }
    // The stage point (pixels from the top-left corner, y down) of the screen point.
    static engine::Vector2 StagePoint();
    // Sets the context for a screen point seen by a camera (null: the stage camera).
    static void Set(engine::Vector2 screenPoint, engine::Ref<engine::Camera> camera = {});
    static void Reset() { state() = {}; }

private:
    struct State {
        engine::Vector2 screen;
        engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
        engine::Ref<engine::Camera> camera;
    };
    static State& state();
};

// A fixed rectangle of the object (its local coordinates, y down) takes the touches.
class RectHitTest : public IHitTest {
public:
    RectHitTest() = default;
    explicit RectHitTest(engine::Rect rect) : Rect(rect) {}
    engine::Rect Rect;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;
};

// Which pixels of a picture are solid: one bit a pixel, rows from the picture's top, at 1 / Scale of its
// size (a mask of half the size has Scale 0.5).
class PixelHitTestData {
public:
    // Masks larger than this are refused.
    static constexpr int MaxSide = 4096;

    int PixelWidth = 0;
    int PixelHeight = 0;
    float Scale = 1;
    std::vector<std::uint8_t> Pixels;

    // From a texture's pixels (a region in texture pixels from the lower left; none: all of it), a pixel
    // solid when its alpha reaches `threshold` (0..255); null for a texture that is not there.
    static std::shared_ptr<PixelHitTestData> FromTexture(const engine::Texture2D& texture,
                                                         std::optional<engine::Rect> region = {},
                                                         int threshold = 1, float scale = 1);
    // From bits (row after row, `width` bits a row, lowest bit first); null when the sizes do not fit.
    static std::shared_ptr<PixelHitTestData> FromBits(int width, int height, float scale, std::vector<std::uint8_t> bits);
    bool IsSolid(int x, int y) const;
};

// The picture's solid pixels take the touches: the mask covers the source size, placed at the offset,
// stretched with the object's size.
class PixelHitTest : public IHitTest {
public:
    PixelHitTest(std::shared_ptr<PixelHitTestData> data, float offsetX, float offsetY, float sourceWidth,
                 float sourceHeight);
    std::shared_ptr<PixelHitTestData> Data;
    float OffsetX, OffsetY, SourceWidth, SourceHeight;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;
};

// The mesh of another object's display (a shape drawn as the hit area) takes the touches: the screen
// point of the context is tested against the triangles that object draws.
class ShapeHitTest : public IHitTest {
public:
    explicit ShapeHitTest(const std::shared_ptr<Object>& shape) : _shape(shape) {}
    std::shared_ptr<Object> Shape() const { return _shape.lock(); }
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;

private:
    std::weak_ptr<Object> _shape;
};

}  // namespace ui
