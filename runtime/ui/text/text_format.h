#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"

namespace ui {

// How a run of text looks: font (a FontManager name; empty: the default font), size in pixels, colour,
// extra pixels between lines and between letters, bold, italic, underline, how lines sit across the
// width, an outline of `Outline` pixels (0: none) and a shadow at `ShadowOffset` (0, 0: none).
class TextFormat {
public:
    enum class AlignType : int { Left = 0, Center = 1, Right = 2 };
    static constexpr int MaxSize = 512;

    std::string Font;
    int Size = 24;
    engine::Color Color = engine::Color::Black();
    float LineSpacing = 3;
    float LetterSpacing = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    AlignType Align = AlignType::Left;
    float Outline = 0;
    engine::Color OutlineColor = engine::Color::Black();
    engine::Vector2 ShadowOffset{0, 0};
    engine::Color ShadowColor = engine::Color::Black();

    void SetColor(engine::Color color) { Color = color; }
    // Everything but the colour: whether two runs lay out alike.
    bool EqualStyle(const TextFormat& other) const;
    bool operator==(const TextFormat& other) const;

    // Sizes kept in 1..MaxSize, spacings and outline finite and within +-1000.
    void Clamp();
    // Members "font", "fontSize", "color", "leading", "letterSpacing", "bold", "italic", "underline",
    // "align", "strokeColor" and "stroke", "shadowColor" and "shadowOffset" of a checked description;
    // missing ones are left as they are.
    void ReadFrom(const nlohmann::json& description);
};

}  // namespace ui
