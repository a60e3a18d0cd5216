/*
 * Compares text formats, brings their values into range and reads them from JSON. Reading lays the
 * members it finds over the values already held, then clamps the whole format, so a partial
 * description can refine an existing one.
 */
#include "runtime/ui/text/text_format.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

namespace {
// NaN and infinities become 0, not the limit; std::clamp alone would let NaN through.
float finite(float v, float limit) { return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0f; }
}  // namespace

bool TextFormat::EqualStyle(const TextFormat& o) const {
    return Font == o.Font && Size == o.Size && LineSpacing == o.LineSpacing && LetterSpacing == o.LetterSpacing &&
           Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && Align == o.Align && Outline == o.Outline &&
           OutlineColor == o.OutlineColor && ShadowOffset == o.ShadowOffset && ShadowColor == o.ShadowColor;
}

bool TextFormat::operator==(const TextFormat& o) const { return EqualStyle(o) && Color == o.Color; }

void TextFormat::Clamp() {
    Size = std::clamp(Size, 1, MaxSize);
    LineSpacing = finite(LineSpacing, 1000);
    LetterSpacing = finite(LetterSpacing, 1000);
    // An outline of 50 becomes 32 and a negative one 0, but an infinite one becomes 0 because
    // finite runs first.
    Outline = std::clamp(finite(Outline, 1000), 0.0f, 32.0f);
    ShadowOffset = {finite(ShadowOffset.x, 1000), finite(ShadowOffset.y, 1000)};
    // An enum can hold a number outside its named values through a cast.
    if (Align != AlignType::Left && Align != AlignType::Center && Align != AlignType::Right) Align = AlignType::Left;
}

void TextFormat::ReadFrom(const nlohmann::json& d) {
    if (!d.is_object()) return;
    Font = json_fields::Text(d, "font", Font);
    // Clamped as 64 bits before narrowing, so 5000000000 gives MaxSize and does not wrap. A
    // fractional number is ignored.
    if (auto it = d.find("fontSize"); it != d.end() && it->is_number_integer()) Size = static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, MaxSize));
    Color = json_fields::Colour(d, "color", Color);
    LineSpacing = json_fields::Number(d, "leading", LineSpacing);
    LetterSpacing = json_fields::Number(d, "letterSpacing", LetterSpacing);
    Bold = json_fields::Flag(d, "bold", Bold);
    Italic = json_fields::Flag(d, "italic", Italic);
    Underline = json_fields::Flag(d, "underline", Underline);
    const std::string align = json_fields::Text(d, "align", "");
    // An unknown word leaves the alignment as it was.
    if (align == "left") Align = AlignType::Left;
    else if (align == "center") Align = AlignType::Center;
    else if (align == "right") Align = AlignType::Right;
    OutlineColor = json_fields::Colour(d, "strokeColor", OutlineColor);
    Outline = json_fields::Number(d, "stroke", Outline);
    ShadowColor = json_fields::Colour(d, "shadowColor", ShadowColor);
    // The pair is taken whole or not at all.
    if (auto it = d.find("shadowOffset"); it != d.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        ShadowOffset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    Clamp();
}

}  // namespace ui
