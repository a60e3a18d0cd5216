/*
 * Builds the mesh of a picture as one filled quad, a nine-part grid or repeated tiles. The setters
 * write into a Mesh object shared with the Graphics component as its mesh factory and then mark
 * the mesh dirty; OnPopulateMesh later reads those fields and picks the way to draw. Positions are
 * worked out in the content rectangle with y down, texture coordinates in the uv rectangle with v
 * up, so the two run opposite ways vertically.
 */
#include "runtime/ui/image_display.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/texture.h"

namespace ui {

namespace {

// Tiles more than this are not drawn (a tiny texture over a huge image).
constexpr int MaxTiles = 4096;

// A quad whose corners take the given uv rectangle (v up) rather than their place in the content.
void quad(VertexBuffer& vb, const engine::Rect& r, float u0, float v0, float u1, float v1) {
    // The index of the first new vertex, taken before AddQuad so that the four uvs written next
    // belong to this quad. Callers add the triangles for all their quads at the end.
    const int s = vb.VertexCount();
    vb.AddQuad(r);
    // Left-bottom, left-top, right-top, right-bottom.
    vb.Uvs[static_cast<std::size_t>(s)] = {u0, v0};
    vb.Uvs[static_cast<std::size_t>(s + 1)] = {u0, v1};
    vb.Uvs[static_cast<std::size_t>(s + 2)] = {u1, v1};
    vb.Uvs[static_cast<std::size_t>(s + 3)] = {u1, v0};
}

}  // namespace

ImageDisplay::ImageDisplay(Object* owner, const std::string& name)
    : DisplayObject(owner, name), _mesh(std::make_shared<Mesh>()) {
    _graphics = GetSceneObject()->AddComponent<Graphics>();
    _graphics->SetMeshFactory(_mesh);
}

void ImageDisplay::SetSize(float width, float height) {
    if (_graphics.Alive()) _graphics->SetSize(width, height);
}

const std::shared_ptr<ui::Texture>& ImageDisplay::GetTexture() const {
    // The function returns a reference, so it needs a lasting empty pointer to return once the
    // graphics are gone.
    static const std::shared_ptr<ui::Texture> none;
    return _graphics.Alive() ? _graphics->GetTexture() : none;
}

void ImageDisplay::SetTexture(std::shared_ptr<ui::Texture> texture) {
    if (!_graphics.Alive() || texture == _graphics->GetTexture()) return;
    // The grid and tiles are measured in picture pixels, so the mesh needs the size; 0 means no
    // texture and turns both off.
    _mesh->TextureWidth = texture ? texture->Width() : 0;
    _mesh->TextureHeight = texture ? texture->Height() : 0;
    _graphics->SetTexture(std::move(texture));
    _graphics->SetMeshDirty();
}

void ImageDisplay::SetColor(engine::Color color) {
    _color = color;
    if (_graphics.Alive()) _graphics->SetVertexColor(color);
}

void ImageDisplay::SetFill(FillMethod method, int origin, float amount, bool clockwise) {
    _mesh->Method = method, _mesh->Origin = origin, _mesh->Amount = amount, _mesh->Clockwise = clockwise;
    if (_graphics.Alive()) _graphics->SetMeshDirty();
}

bool ImageDisplay::SetScale9Grid(std::optional<engine::Rect> grid) {
    if (grid) {
        const auto& g = *grid;
        const bool finite = std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.width) && std::isfinite(g.height);
        // A refused grid leaves the earlier one in place. Whether it fits the texture is left to
        // OnPopulateMesh, as the texture can change afterwards.
        if (!finite || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) return false;
    }
    _mesh->Grid = grid;
    if (_graphics.Alive()) _graphics->SetMeshDirty();
    return true;
}

void ImageDisplay::SetScaleByTile(bool tile) {
    _mesh->Tile = tile;
    if (_graphics.Alive()) _graphics->SetMeshDirty();
}

void ImageDisplay::Mesh::OnPopulateMesh(VertexBuffer& vb) {
    const bool textured = TextureWidth > 0 && TextureHeight > 0;
    // Top() is the edge at y plus height, here the lower one. On a texture 30 wide, a grid at x 10
    // with width 25 ends at 35 and is passed over.
    const bool gridFits = Grid && textured && Grid->Right() <= TextureWidth && Grid->Top() <= TextureHeight;
    // A fill method overrides both grid and tiles, and a fitting grid goes before tiles.
    if (Method == FillMethod::None && gridFits) return grid(vb);
    if (Method == FillMethod::None && Tile && textured) return tiles(vb);
    FillMesh(vb, vb.ContentRect, Method, Origin, Amount, Clockwise);
}

void ImageDisplay::Mesh::grid(VertexBuffer& vb) const {
    const engine::Rect r = vb.ContentRect, uv = vb.UvRect, g = *Grid;
    // Columns and rows of the picture in its pixels (from its top-left), and where they go.
    const float sx[4] = {0, g.x, g.Right(), TextureWidth};
    const float sy[4] = {0, g.y, g.Top(), TextureHeight};
    const float left = g.x, right = TextureWidth - g.Right(), top = g.y, bottom = TextureHeight - g.Top();
    // Corners shrink together when the object is smaller than they are.
    const float kx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
    // Borders of 20 and 20 in a height of 30 give 0.75, so each takes 15 and the middle row
    // vanishes.
    const float ky = top + bottom > r.height && top + bottom > 0 ? r.height / (top + bottom) : 1.0f;
    // Borders keep their pixel size and the middle takes the rest: a 30 wide texture with its grid
    // from 10 to 20, shown 100 wide, has its columns at 0, 10, 90 and 100.
    const float dx[4] = {r.x, r.x + left * kx, r.Right() - right * kx, r.Right()};
    const float dy[4] = {r.y, r.y + top * ky, r.Top() - bottom * ky, r.Top()};
    const int start = vb.VertexCount();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const engine::Rect cell{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Cells without area add no vertices, so the count is not fixed at nine quads.
            if (!(cell.width > 0) || !(cell.height > 0)) continue;
            // Pixels become shares of the uv rectangle, which lets a region of a larger texture
            // work: pixel 10 of 40 in a rectangle from 0.5 with width 0.25 gives 0.5625.
            const float u0 = uv.x + uv.width * sx[col] / TextureWidth, u1 = uv.x + uv.width * sx[col + 1] / TextureWidth;
            // v runs up: the picture's top row is at the uv rect's top.
            const float vTop = uv.Top() - uv.height * sy[row] / TextureHeight;
            const float vBottom = uv.Top() - uv.height * sy[row + 1] / TextureHeight;
            quad(vb, cell, u0, vBottom, u1, vTop);
        }
    vb.AddQuadTriangles(start);
}

void ImageDisplay::Mesh::tiles(VertexBuffer& vb) const {
    const engine::Rect r = vb.ContentRect, uv = vb.UvRect;
    if (!(r.width > 0) || !(r.height > 0)) return;
    // Rounded up so that a partly shown tile counts: a width of 100 with 32 pixel tiles needs 4
    // columns.
    const double colsWanted = std::ceil(static_cast<double>(r.width) / TextureWidth);
    const double rowsWanted = std::ceil(static_cast<double>(r.height) / TextureHeight);
    // Checked while still in doubles, before the casts to int. 100 by 50 tiles make 5000, over the
    // limit, so the picture is drawn once over the whole rectangle instead.
    if (!(colsWanted >= 1) || !(rowsWanted >= 1) || colsWanted * rowsWanted > MaxTiles) {
        FillMesh(vb, r, FillMethod::None, 0, 1, true);
        return;
    }
    const int cols = static_cast<int>(colsWanted), rows = static_cast<int>(rowsWanted);
    const int start = vb.VertexCount();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // The last tile of a row or column shows only the part of the picture that fits.
            const float w = std::min(TextureWidth, r.width - col * TextureWidth);
            // At a height of 100 with 32 pixel tiles, the fourth row is 4 high and shows the top
            // eighth of the picture.
            const float h = std::min(TextureHeight, r.height - row * TextureHeight);
            const engine::Rect cell{r.x + col * TextureWidth, r.y + row * TextureHeight, w, h};
            const float u1 = uv.x + uv.width * w / TextureWidth;
            const float vBottom = uv.Top() - uv.height * h / TextureHeight;
            quad(vb, cell, uv.x, vBottom, u1, uv.Top());
        }
    vb.AddQuadTriangles(start);
}

}  // namespace ui
