/*
 * Computes where a loader's content goes from plain numbers, and reads the layout settings from a
 * package description. The fill gives a scale for each axis, shrinkOnly caps it at 1, and the
 * alignment then places the scaled size in the loader.
 */
#include "runtime/ui/loader_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

LoaderLayout ComputeLoaderLayout(const LoaderLayoutInput& in) {
    LoaderLayout out;
    float sx = 1, sy = 1;
    // A source side of 0 would be a division by zero, so such content keeps scale 1.
    if (in.fill != FillType::None && in.sourceWidth > 0 && in.sourceHeight > 0) {
        sx = in.width / in.sourceWidth;
        sy = in.height / in.sourceHeight;
        // Example: a 200x100 loader with 100x100 content has sx = 2 and sy = 1. Scale takes 1 and
        // leaves 100 free across; ScaleNoBorder takes 2 and makes the content 200 high.
        switch (in.fill) {
            case FillType::Scale: sx = sy = std::min(sx, sy); break;
            case FillType::ScaleMatchHeight: sx = sy; break;
            case FillType::ScaleMatchWidth: sy = sx; break;
            case FillType::ScaleNoBorder: sx = sy = std::max(sx, sy); break;
            case FillType::ScaleFree:
            case FillType::None: break;
        }
        if (in.shrinkOnly) {
            sx = std::min(sx, 1.0f);
            sy = std::min(sy, 1.0f);
        }
    }
    out.scaleX = sx;
    out.scaleY = sy;
    out.width = in.sourceWidth * sx;
    out.height = in.sourceHeight * sy;
    switch (in.align) {
        case AlignType::Left: out.x = 0; break;
        case AlignType::Center: out.x = (in.width - out.width) / 2; break;
        case AlignType::Right: out.x = in.width - out.width; break;
    }
    switch (in.verticalAlign) {
        case VertAlignType::Top: out.y = 0; break;
        // Content higher than the loader gets a negative y and sticks out equally at both ends:
        // 200 in 100 gives -50.
        case VertAlignType::Middle: out.y = (in.height - out.height) / 2; break;
        case VertAlignType::Bottom: out.y = in.height - out.height; break;
    }
    return out;
}

namespace {
template <class E, std::size_t N>
void readChoice(const nlohmann::json& d, const char* key, E& out, const std::array<std::string_view, N>& names) {
    const auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return;
    // The index of a name is cast to the enum, so each name array must keep its enum's order. An
    // unknown name leaves the setting as it was.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == it->get_ref<const std::string&>()) out = static_cast<E>(i);
}
constexpr std::array<std::string_view, 3> AlignNames{"left", "center", "right"};
constexpr std::array<std::string_view, 3> VertAlignNames{"top", "middle", "bottom"};
constexpr std::array<std::string_view, 6> FillNames{"none", "scale", "scaleMatchHeight", "scaleMatchWidth", "scaleFree",
                                                    "scaleNoBorder"};
}  // namespace

void LoaderSettings::Read(const nlohmann::json& d) {
    if (!d.is_object()) return;
    readChoice(d, "align", align, AlignNames);
    readChoice(d, "verticalAlign", verticalAlign, VertAlignNames);
    readChoice(d, "fill", fill, FillNames);
    shrinkOnly = json_fields::Flag(d, "shrinkOnly", shrinkOnly);
    autoSize = json_fields::Flag(d, "autoSize", autoSize);
}

}  // namespace ui
