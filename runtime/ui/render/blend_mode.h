#pragma once

#include "runtime/engine/material.h"
#include "runtime/engine/rasterizer.h"

namespace ui {

// How an object's colours combine with what is under them.
enum class BlendMode : int {
    Normal = 0,          // alpha blending
    None = 1,            // colours taken as already multiplied by their alpha
    Add = 2,             // brightens
    Multiply = 3,        // darkens by the colour
    Screen = 4,          // brightens by the inverse colour
    Erase = 5,           // removes what is under where it is opaque
    Mask = 6,            // keeps what is under only where it is opaque
    Below = 7,           // drawn behind what is there
    Off = 8,             // replaces what is under, alpha included
    OneMinusSource = 9,  // darkens by the inverse colour
    Custom1 = 10,        // the three custom modes start as Normal until overridden
    Custom2 = 11,
    Custom3 = 12,
};

// The blend factors of each mode and their material properties.
class BlendModeUtils {
public:
    static constexpr int Count = 13;

    // Factors of a mode; an unknown mode blends as Normal.
    static engine::BlendFactors Factors(BlendMode mode);
    // Changes what a custom mode does (the others are fixed); false for another mode.
    static bool Override(BlendMode mode, engine::BlendFactor source, engine::BlendFactor destination);
    // Writes the mode's factors into the material, where renderers read them.
    static void Apply(engine::Material& material, BlendMode mode);
    // The factors a material asks for (Normal's when it names none or names nonsense).
    static engine::BlendFactors FactorsOf(const engine::Material& material);
    // Puts the custom modes back to Normal.
    static void Reset();
};

}  // namespace ui
