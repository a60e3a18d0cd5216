#include "runtime/ui/loader_layout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace ui {

LoaderLayout ComputeLoaderLayout(const LoaderLayoutInput& in) {
    LoaderLayout out;
    float sx = 1, sy = 1;
    if (in.fill != FillType::None && in.sourceWidth > 0 && in.sourceHeight > 0) {
        sx = in.width / in.sourceWidth;
        sy = in.height / in.sourceHeight;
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
        case VertAlignType::Middle: out.y = (in.height - out.height) / 2; break;
        case VertAlignType::Bottom: out.y = in.height - out.height; break;
    }
    return out;
}

namespace {
template <class E>
void readCode(const nlohmann::json& d, const char* key, E& out, int last) {
    const auto it = d.find(key);
    if (it == d.end() || !it->is_number_integer()) return;
    const auto code = it->get<std::int64_t>();
    if (code >= 0 && code <= last) out = static_cast<E>(code);
}
void readBool(const nlohmann::json& d, const char* key, bool& out) {
    const auto it = d.find(key);
    if (it != d.end() && it->is_boolean()) out = it->get<bool>();
}
}  // namespace

void LoaderSettings::Read(const nlohmann::json& d) {
    if (!d.is_object()) return;
    readCode(d, "align", align, 2);
    readCode(d, "vAlign", verticalAlign, 2);
    readCode(d, "fill", fill, 5);
    readBool(d, "shrinkOnly", shrinkOnly);
    readBool(d, "autoSize", autoSize);
}

}  // namespace ui
