#pragma once

#include <string>

#include "runtime/engine/color.h"
#include "runtime/engine/component.h"
#include "runtime/engine/font.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh.h"

namespace engine {

// A 3D text: the text drawn with a font into its own texture and shown as one quad by the mesh renderer
// on its object (which keeps the sorting layer and order). The text's mesh goes into the object's mesh
// filter (made when missing) and its material, whose main texture holds the drawn text, becomes the
// renderer's material. Changes are drawn before the next camera draws, or by Refresh.
class TextMesh : public Component {
public:
    // Where the object's origin sits on the text's box.
    enum class AnchorPoint : int {
        UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
    };
    static constexpr int DefaultFontSize = 16;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { change(_text, std::move(text)); }
    const Ref<engine::Font>& GetFont() const { return _font; }
    void SetFont(Ref<engine::Font> font) { change(_font, std::move(font)); }
    // Pixels of the em the text is drawn at; 0 takes the default.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { change(_fontSize, size); }
    // World units of ten drawn pixels.
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { change(_characterSize, size); }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { change(_lineSpacing, spacing); }
    AnchorPoint Anchor() const { return _anchor; }
    void SetAnchor(AnchorPoint anchor) { change(_anchor, anchor); }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { change(_alignment, alignment); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { change(_color, color); }

    // Draws the text now when it changed. Without a font, or with an empty text, the mesh is empty.
    void Refresh();
    // The text's mesh, as last drawn.
    const Ref<engine::Mesh>& GetMesh() const { return _mesh; }
    // Size of the text's box in world units, as last drawn.
    float Width() const { return _width; }
    float Height() const { return _height; }

protected:
    void OnCreate() override;
    void destroyNow() override;

private:
    template <class V>
    void change(V& field, V value) {
        if (field == value) return;
        field = std::move(value);
        _dirty = true;
    }

    std::string _text;
    Ref<engine::Font> _font;
    int _fontSize = 0;
    float _characterSize = 1;
    float _lineSpacing = 1;
    AnchorPoint _anchor = AnchorPoint::UpperLeft;
    TextAlignment _alignment = TextAlignment::Left;
    Color _color = Color::White();

    bool _dirty = true;
    Ref<engine::Mesh> _mesh;
    Ref<Texture2D> _texture;
    Ref<Material> _material;
    float _width = 0;
    float _height = 0;
};

}  // namespace engine
