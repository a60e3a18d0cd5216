#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/rect.h"

namespace ui {

enum class AlignType : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class VertAlignType : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// How a loader fits its content into its own rectangle.
enum class FillType : std::int32_t {
    None = 0,              // the content's own size
    Scale = 1,             // as large as fits, proportions kept
    ScaleMatchHeight = 2,  // the loader's height, proportions kept
    ScaleMatchWidth = 3,   // the loader's width, proportions kept
    ScaleFree = 4,         // the loader's size exactly
    ScaleNoBorder = 5,     // covers the loader, proportions kept (may stick out)
};

// What a loader lays out: its size, the content's own size and the settings.
struct LoaderLayoutInput {
    float width = 0, height = 0;
    float sourceWidth = 0, sourceHeight = 0;
    FillType fill = FillType::None;
    bool shrinkOnly = false;
    AlignType align = AlignType::Left;
    VertAlignType verticalAlign = VertAlignType::Top;
};

// Where the content goes in the loader's coordinates (x, y its top-left corner, UI axes), with the
// scale of its own size that the fill gives.
struct LoaderLayout {
    float x = 0, y = 0;
    float width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
};

LoaderLayout ComputeLoaderLayout(const LoaderLayoutInput& input);

// Stores a setting; true when it changed (the loader then lays out again).
template <class T>
bool ChangeSetting(T& setting, T value) {
    if (setting == value) return false;
    setting = value;
    return true;
}

// The settings both loaders read from a package description: members "align" ("left", "center",
// "right"), "verticalAlign" ("top", "middle", "bottom"), "fill" ("none", "scale", "scaleMatchHeight",
// "scaleMatchWidth", "scaleFree", "scaleNoBorder"), "shrinkOnly", "autoSize". Other values are skipped.
struct LoaderSettings {
    AlignType align = AlignType::Left;
    VertAlignType verticalAlign = VertAlignType::Top;
    FillType fill = FillType::None;
    bool shrinkOnly = false;
    bool autoSize = false;
    void Read(const nlohmann::json& description);
};

}  // namespace ui
