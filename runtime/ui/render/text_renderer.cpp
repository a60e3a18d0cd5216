#include "runtime/ui/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/transform.h"

namespace ui {

namespace {

// A box width as a wrap width in pixels: at least 1, and no wider than any text can be.
int wrapPixels(float width) {
    const float w = std::isfinite(width) ? std::clamp(width, 1.0f, static_cast<float>(engine::Texture2D::MaxSize)) : 1.0f;
    return static_cast<int>(std::lround(w));
}

}  // namespace

std::string TextRenderer::laidOutText() const {
    if (!_singleLine) return _text;
    std::string line;
    line.reserve(_text.size());
    for (char c : _text)
        if (c != '\r') line.push_back(c == '\n' ? ' ' : c);
    return line;
}

engine::Ref<engine::Font> TextRenderer::engineFont() const {
    auto font = FontManager::GetFont(_font);
    return font && font->IsAlive() ? font->EngineFont() : engine::Ref<engine::Font>();
}

void TextRenderer::handleSizeChanged() {
    if (_wordWrap && !_singleLine) _textDirty = _measureDirty = true;
}

void TextRenderer::measure() const {
    // A font registered (or replaced) later is picked up.
    auto font = engineFont();
    if (!_measureDirty && font.Get() == _measuredFont) return;
    _measureDirty = false;
    _measuredFont = font.Get();
    _textWidth = _textHeight = 0;
    if (!font || _text.empty()) return;
    const int wrap = _wordWrap && !_singleLine ? wrapPixels(Width()) : 0;
    try {
        const auto extent = font->Measure(laidOutText(), std::min(fontSize(), engine::Font::MaxPixelSize), 1, wrap);
        _textWidth = static_cast<float>(extent.Width);
        _textHeight = static_cast<float>(extent.Height);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the text cannot be laid out: ") + e.what());
    }
}

float TextRenderer::TextWidth() const {
    measure();
    return _textWidth;
}

float TextRenderer::TextHeight() const {
    measure();
    return _textHeight;
}

bool TextRenderer::renderAt(int pixelSize, float scale) const {
    auto font = engineFont();
    if (!_textDirty && pixelSize == _renderedSize && font.Get() == _renderedFont)
        return _texture.Alive() && _imageWidth > 0;
    _textDirty = false;
    _renderedSize = pixelSize;
    _renderedFont = font.Get();
    _imageWidth = _imageHeight = 0;
    markDirty();
    if (!font || _text.empty()) return false;
    const int wrap = _wordWrap && !_singleLine ? wrapPixels(Width() * scale) : 0;
    engine::TextImage image;
    try {
        image = font->Render(laidOutText(), pixelSize, 1, static_cast<engine::TextAlignment>(_align), wrap);
    } catch (const std::exception& e) {
        // Logged once a renderer: the frame goes on without the text.
        if (!_warned) engine::Log::Warning(std::string("the text cannot be drawn: ") + e.what());
        _warned = true;
        return false;
    }
    if (!_texture) {
        _texture = engine::Object::Make<engine::Texture2D>(image.Width, image.Height, engine::TextureFormat::Alpha8);
        _texture->SetName(Name());
    } else if (_texture->Width() != image.Width || _texture->Height() != image.Height) {
        _texture->Reinitialize(image.Width, image.Height, engine::TextureFormat::Alpha8);
    }
    _texture->SetRawData(image.Alpha);
    _imageWidth = static_cast<float>(image.Width) / scale;
    _imageHeight = static_cast<float>(image.Height) / scale;
    return true;
}

void TextRenderer::Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const {
    if (_text.empty()) return;
    const float scale = pixelsPerUnit(target, viewProjection);
    if (scale <= 0) return;
    const double size = std::clamp(static_cast<double>(fontSize()) * scale, 1.0, static_cast<double>(engine::Font::MaxPixelSize));
    const int pixelSize = static_cast<int>(std::lround(size));
    if (!renderAt(pixelSize, static_cast<float>(pixelSize) / static_cast<float>(fontSize()))) return;
    drawBuffer(target, viewProjection, Mesh(), _texture.Get(), _color);
}

void TextRenderer::populate(VertexBuffer& vb) const {
    if (!(_imageWidth > 0)) return;
    const float w = Width(), h = Height();
    const float x = _align == AlignType::Left ? 0 : _align == AlignType::Center ? (w - _imageWidth) / 2 : w - _imageWidth;
    const float y = _verticalAlign == VertAlignType::Top      ? 0
                    : _verticalAlign == VertAlignType::Middle ? (h - _imageHeight) / 2
                                                              : h - _imageHeight;
    vb.ContentRect = {x, y, _imageWidth, _imageHeight};
    vb.AddQuad(vb.ContentRect);
    vb.AddQuadTriangles(0);
}

void TextRenderer::destroyNow() {
    if (_texture.Alive()) engine::Object::DestroyImmediate(_texture);
    UIRenderer::destroyNow();
}

}  // namespace ui
