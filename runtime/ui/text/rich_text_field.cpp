/*
 * Turns a text into a picture and draws it as one quad. The work goes in stages: elements() reads
 * the markup, Layout() places the characters in box units, render() paints them into _texture at
 * the target's pixel scale, and populate() lays the quad over _imageRect. Setters mark stages
 * stale through mutable flags and the const getters rebuild on demand, so asking for a size or a
 * link can parse and lay out the text. Draw has to render before it takes Mesh(), because the quad
 * is built from the rectangle render leaves.
 */
#include "runtime/ui/text/rich_text_field.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/package.h"
#include "runtime/ui/text/right_to_left.h"
#include "runtime/ui/text/text_canvas.h"

namespace ui {

void RichTextField::SetTextFormat(TextFormat format) {
    // Clamped before the comparison in changeText, so setting the same out-of-range format twice
    // is no second change.
    format.Clamp();
    changeText(_format, std::move(format));
}

void RichTextField::SetEmojies(std::map<std::string, Emoji> emojies) {
    _emojies = std::move(emojies);
    invalidate();
}

void RichTextField::SetVisibleCharacters(int count) {
    // Negative counts become -1, so that -1 and -5 compare as the same setting.
    if (count < 0) count = -1;
    if (count == _visible) return;
    _visible = count;
    // The layout covers the hidden characters too, so it stays valid and just the picture is
    // stale.
    _renderDirty = true;
}

void RichTextField::invalidate() const {
    // Layout and picture are both built from the elements, so the three stages go stale together.
    _elementsDirty = _layoutDirty = _renderDirty = true;
}

std::vector<TextElement> RichTextField::buildElements(std::vector<std::string>& links, std::string& error) const {
    if (!_markup) return RichTextMarkup::Plain(_text, _format);
    auto result = RichTextMarkup::Parse(_text, _format, &_emojies);
    if (!result.Error.empty()) {
        // The fallback shows the source text with its tags. No links are returned, as their
        // indices would belong to elements that were thrown away.
        error = std::move(result.Error);
        return RichTextMarkup::Plain(_text, _format);
    }
    links = std::move(result.Links);
    return std::move(result.Elements);
}

const std::vector<TextElement>& RichTextField::elements() const {
    if (!_elementsDirty) return _elements;
    _elementsDirty = false;
    _links.clear();
    _error.clear();
    _elements = buildElements(_links, _error);
    // Remembering the last logged message keeps a broken text from filling the log when it is
    // rebuilt, for example after a resize.
    if (!_error.empty() && _error != _loggedError) {
        engine::Log::Warning("UI: a rich text's markup cannot be read, so it shows as written: " + _error);
        _loggedError = _error;
    }
    // Runs after the fallback as well, and on one element at a time, so a run split by a tag is
    // reordered in separate pieces.
    if (_rightToLeft)
        for (auto& e : _elements)
            if (e.Type == TextElement::Kind::Text && RightToLeft::ContainsRightToLeft(e.Text)) e.Text = RightToLeft::ToDisplay(e.Text);
    return _elements;
}

const std::vector<std::string>& RichTextField::Links() const {
    // Called for its effect: it fills _links and _error if the text has changed.
    elements();
    return _links;
}

const std::string& RichTextField::MarkupError() const {
    elements();
    return _error;
}

LayoutOptions RichTextField::options(float scale) const {
    LayoutOptions o;
    // The box stays in box units whatever the scale; the scale is passed beside it.
    o.BoxWidth = Width();
    o.BoxHeight = Height();
    o.Align = _format.Align;
    o.VerticalAlign = static_cast<int>(_verticalAlign);
    o.WordWrap = _wordWrap;
    o.SingleLine = _singleLine;
    o.LineSpacing = _format.LineSpacing;
    o.Scale = scale;
    return o;
}

const TextLayout& RichTextField::Layout() const {
    // Must come before the layout is used, since the laid-out characters refer to _elements by
    // index.
    const auto& e = elements();
    if (_layoutDirty) {
        _layoutDirty = false;
        _layout = TextLayout::Build(e, options(1));
    }
    return _layout;
}

std::string RichTextField::LinkAt(engine::Vector2 point) const {
    const auto& layout = Layout();
    const int k = layout.CharAt(point);
    if (k < 0) return {};
    // The character leads to its element and that to an index into _links. Elements outside a link
    // hold -1, which the range check turns into an empty string.
    const int link = _elements[layout.Chars()[k].Element].Link;
    return link >= 0 && link < static_cast<int>(_links.size()) ? _links[link] : std::string();
}

void RichTextField::render(float scale) const {
    _renderDirty = false;
    _renderedScale = scale;
    // Emptied first, so that the early return for a text with nothing to show leaves no old
    // picture on screen.
    _imageRect = {};
    markDirty();
    const auto& els = elements();
    // Positions in this layout are box units and are multiplied by scale below, while c.Size is
    // used as pixels directly.
    const TextLayout scaled = scale == 1 ? Layout() : TextLayout::Build(els, options(scale));
    const auto& chars = scaled.Chars();
    const int shown = _visible < 0 ? static_cast<int>(chars.size()) : std::min<int>(_visible, static_cast<int>(chars.size()));
    if (shown == 0) return;

    // Starts from the box and grows to take in lines that stick out of it, so overflowing text is
    // not cut at the box.
    float minX = 0, minY = 0, maxX = Width(), maxY = Height(), reach = 0;
    for (const auto& line : scaled.Lines()) {
        minX = std::min(minX, line.X);
        minY = std::min(minY, line.Y);
        maxX = std::max(maxX, line.X + line.Width);
        maxY = std::max(maxY, line.Y + line.Height);
    }
    for (const auto& e : els)
        reach = std::max({reach, e.Format.Outline + 1, std::abs(e.Format.ShadowOffset.x) + e.Format.Outline + 1,
                          std::abs(e.Format.ShadowOffset.y) + e.Format.Outline + 1, e.Format.Italic ? e.Format.Size * 0.25f : 0.0f});
    // Room for what is drawn beyond the lines. An outline of 2 with a shadow offset of (3, 0)
    // reaches 3 + 2 + 1 = 6 units, which at scale 2 gives 6 * 2 + 1 = 13 pixels on each side.
    const int pad = static_cast<int>(std::ceil(reach * scale)) + 1;
    // Kept as doubles until they are capped, because converting a double too large for int is
    // undefined behaviour.
    const double w = std::ceil((maxX - minX) * scale) + 2.0 * pad, h = std::ceil((maxY - minY) * scale) + 2.0 * pad;
    TextCanvas canvas(static_cast<int>(std::min<double>(w, TextCanvas::MaxSide)), static_cast<int>(std::min<double>(h, TextCanvas::MaxSide)));
    const float ox = pad - minX * scale, oy = pad - minY * scale;

    // Walks the shown letters and hands each glyph's pen position in canvas pixels to draw. The
    // three passes below share it, so shadow, outline and fill line up.
    auto forGlyphs = [&](auto&& draw) {
        for (int k = 0; k < shown; ++k) {
            const auto& c = chars[k];
            const auto& e = els[c.Element];
            if (e.Type != TextElement::Kind::Text || !c.Font || c.Code == U'\n' || c.Code == U' ') continue;
            auto glyph = c.Font->GetGlyph(c.Code, c.Size);
            if (!glyph) continue;
            const auto& line = scaled.Lines()[c.Line];
            const float penX = ox + c.X * scale, baseline = oy + (line.Y + line.Ascent) * scale;
            const float shear = e.Format.Italic ? 0.2f : 0.0f;
            // Bold is made by drawing the glyph a second time to the right: 2 pixels at size 40,
            // and at least 1 for small text.
            const float bold = e.Format.Bold ? std::max(1.0f, c.Size / 20.0f) : 0.0f;
            draw(*glyph, penX, baseline, shear, bold, e.Format, c.Font->TakesTextColor());
        }
    };
    // Shadows under outlines under the letters.
    forGlyphs([&](const Glyph& g, float x, float y, float shear, float bold, const TextFormat& f, bool takes) {
        if (f.ShadowOffset.x == 0 && f.ShadowOffset.y == 0) return;
        const float sx = f.ShadowOffset.x * scale, sy = f.ShadowOffset.y * scale;
        canvas.DrawGlyph(g, x + sx, y + sy, f.ShadowColor, true, shear);
        if (bold > 0) canvas.DrawGlyph(g, x + sx + bold, y + sy, f.ShadowColor, true, shear);
        (void)takes;
    });
    // A pass of its own over the whole text, so that a letter's outline cannot cover its
    // neighbour's fill. Like the shadow, it passes true where the fill passes the font's own
    // answer.
    forGlyphs([&](const Glyph& g, float x, float y, float shear, float bold, const TextFormat& f, bool) {
        if (f.Outline <= 0) return;
        const float r = f.Outline * scale;
        // The outline is a ring of glyph copies. An outline of 1.5 at scale 2 has a radius of 3
        // pixels and takes 16 copies, 22.5 degrees apart; small radii make do with 8.
        const int steps = r > 2 ? 16 : 8;
        for (int s = 0; s < steps; ++s) {
            const float a = 6.2831853f * s / steps, dx = std::cos(a) * r, dy = std::sin(a) * r;
            canvas.DrawGlyph(g, x + dx, y + dy, f.OutlineColor, true, shear);
            if (bold > 0) canvas.DrawGlyph(g, x + dx + bold, y + dy, f.OutlineColor, true, shear);
        }
    });
    forGlyphs([&](const Glyph& g, float x, float y, float shear, float bold, const TextFormat& f, bool takes) {
        canvas.DrawGlyph(g, x, y, f.Color, takes, shear);
        if (bold > 0) canvas.DrawGlyph(g, x + bold, y, f.Color, takes, shear);
    });
    for (int k = 0; k < shown; ++k) {
        const auto& c = chars[k];
        const auto& e = els[c.Element];
        const auto& line = scaled.Lines()[c.Line];
        const float penX = ox + c.X * scale, baseline = oy + (line.Y + line.Ascent) * scale;
        if (e.Type == TextElement::Kind::Image) {
            auto item = Package::GetItemByURL(e.Url);
            if (!item || item->Type != PackageItemType::Image) continue;
            // The asset is asked for before the texture is checked. A picture whose texture is not
            // alive is skipped, and its place in the line stays empty.
            if (auto package = item->GetPackage()) package->GetItemAsset(*item);
            if (!item->Texture.Alive()) continue;
            canvas.DrawImage(*item->Texture, item->Region, {penX, baseline - e.Height * scale, e.Width * scale, e.Height * scale});
            continue;
        }
        // Drawn per character over its advance, so spaces are underlined too and the line ends
        // where the revealed text ends. Pictures have left the loop by now.
        if (e.Format.Underline && c.Code != U'\n') {
            const float thick = std::max(1.0f, std::round(c.Size / 16.0f));
            canvas.FillRect(penX, baseline + std::max(1.0f, c.Size / 10.0f), c.Advance * scale, thick, e.Format.Color);
        }
    }
    if (!_texture) {
        _texture = engine::Object::Make<engine::Texture2D>(canvas.Width(), canvas.Height());
        // The texture is kept between renders and reallocated when the canvas size differs.
        _texture->SetName(Name());
    } else if (_texture->Width() != canvas.Width() || _texture->Height() != canvas.Height()) {
        _texture->Reinitialize(canvas.Width(), canvas.Height(), engine::TextureFormat::RGBA32);
    }
    _texture->SetPixels(canvas.BottomUp());
    // Back to box units: with a pad of 13 at scale 2, a 100-wide box gives a 226-pixel canvas and
    // a rectangle from -6.5, 113 wide. It uses the canvas's real size, so a capped canvas is
    // cropped and not stretched.
    _imageRect = {minX - pad / scale, minY - pad / scale, canvas.Width() / scale, canvas.Height() / scale};
}

void RichTextField::Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const {
    float scale = pixelsPerUnit(target, viewProjection);
    if (scale <= 0) return;
    // Beyond 16 pixels per unit the picture is stretched instead of rendered larger.
    scale = std::min(scale, 16.0f);
    if (_renderDirty || _layoutDirty || _elementsDirty || scale != _renderedScale) {
        try {
            render(scale);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("UI: a rich text cannot be drawn: ") + e.what());
            // An empty rectangle makes the check below return, so a failed render draws nothing
            // and the exception goes no further.
            _imageRect = {};
        }
    }
    if (!(_imageRect.width > 0) || !_texture.Alive()) return;
    drawBuffer(target, viewProjection, Mesh(), _texture.Get(), engine::Color::White());
}

void RichTextField::populate(VertexBuffer& vb) const {
    if (!(_imageRect.width > 0)) return;
    vb.ContentRect = _imageRect;
    vb.AddQuad(vb.ContentRect);
    vb.AddQuadTriangles(0);
}

void RichTextField::destroyNow() {
    // This field made the texture and owns it, so it ends here, before the base class's own
    // clean-up.
    if (_texture.Alive()) engine::Object::DestroyImmediate(_texture);
    UIRenderer::destroyNow();
}

}  // namespace ui
