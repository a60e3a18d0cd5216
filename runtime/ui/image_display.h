#pragma once

#include <memory>
#include <optional>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/render/fill_mesh.h"
#include "runtime/ui/render/graphics.h"

namespace ui {

class Texture;

// The display object behind an image: its texture over its size in a colour, cut by a fill, or drawn
// as a scale-9 grid (corners kept, edges and centre stretched) or as tiles of the texture's size.
// A fill takes precedence over the grid, the grid over tiling.
class ImageDisplay : public DisplayObject {
public:
    ImageDisplay(Object* owner, const std::string& name);

    // Null once disposed.
    const engine::Ref<Graphics>& GetGraphics() const { return _graphics; }
    void SetSize(float width, float height);

    const std::shared_ptr<ui::Texture>& GetTexture() const;
    void SetTexture(std::shared_ptr<ui::Texture> texture);
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);

    FillMethod GetFillMethod() const { return _mesh->Method; }
    int FillOrigin() const { return _mesh->Origin; }
    float FillAmount() const { return _mesh->Amount; }
    bool FillClockwise() const { return _mesh->Clockwise; }
    void SetFill(FillMethod method, int origin, float amount, bool clockwise);

    // The grid in the texture's pixels from its top-left corner; none: stretched whole. A grid that does
    // not fit inside the texture is refused.
    const std::optional<engine::Rect>& Scale9Grid() const { return _mesh->Grid; }
    bool SetScale9Grid(std::optional<engine::Rect> grid);
    bool ScaleByTile() const { return _mesh->Tile; }
    void SetScaleByTile(bool tile);

    // The mesh builder of images.
    class Mesh : public IMeshFactory {
    public:
        FillMethod Method = FillMethod::None;
        int Origin = 0;
        float Amount = 1;
        bool Clockwise = true;
        std::optional<engine::Rect> Grid;
        bool Tile = false;
        // The texture's size in pixels (its region's); 0 without one.
        float TextureWidth = 0;
        float TextureHeight = 0;

        void OnPopulateMesh(VertexBuffer& vb) override;

    private:
        void grid(VertexBuffer& vb) const;
        void tiles(VertexBuffer& vb) const;
    };

private:
    engine::Ref<Graphics> _graphics;
    std::shared_ptr<Mesh> _mesh;
    engine::Color _color = engine::Color::White();
};

}  // namespace ui
