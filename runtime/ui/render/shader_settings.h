#pragma once

#include <string>

namespace ui {

// The toolkit's shader names, the keywords that switch their variants and the material properties
// they read.
struct ShaderSettings {
    static constexpr const char* ImageShader = "UI/Image";
    static constexpr const char* TextShader = "UI/Text";
    static constexpr const char* BitmapFontShader = "UI/BitmapFont";

    static constexpr const char* GrayedKeyword = "GRAYED";
    static constexpr const char* ClippedKeyword = "CLIPPED";
    static constexpr const char* SoftClippedKeyword = "SOFT_CLIPPED";
    static constexpr const char* AlphaMaskKeyword = "ALPHA_MASK";
    static constexpr const char* ColorFilterKeyword = "COLOR_FILTER";

    static int ClipBox();
    static int ClipSoftness();
    static int BlendSrcFactor();
    static int BlendDstFactor();
    static int ColorMatrix();
    static int ColorOffset();

    // The shader of that name, or the image shader for an empty one.
    static std::string ShaderNameOr(const std::string& name) { return name.empty() ? ImageShader : name; }
};

}  // namespace ui
