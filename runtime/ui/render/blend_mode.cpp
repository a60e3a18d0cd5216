/*
 * Maps each blend mode to a pair of source and destination factors, and moves such pairs in and
 * out of materials as float properties. Lookups go through a mutable copy of a constant table, so
 * overriding a custom mode reaches every later lookup in the process. A material that was given
 * factors earlier keeps them until Apply runs on it again.
 */
#include "runtime/ui/render/blend_mode.h"

#include <array>
#include <cmath>

#include "runtime/ui/render/shader_settings.h"

namespace ui {

namespace {

using F = engine::BlendFactor;

// Indexed by the numeric value of BlendMode, so the rows must stay in enum order.
constexpr std::array<engine::BlendFactors, BlendModeUtils::Count> Fixed{{
    {F::SrcAlpha, F::OneMinusSrcAlpha},  // Normal
    {F::One, F::OneMinusSrcAlpha},       // None
    {F::SrcAlpha, F::One},               // Add
    {F::DstColor, F::OneMinusSrcAlpha},  // Multiply
    {F::One, F::OneMinusSrcColor},       // Screen
    {F::Zero, F::OneMinusSrcAlpha},      // Erase
    {F::Zero, F::SrcAlpha},              // Mask
    {F::OneMinusDstAlpha, F::DstAlpha},  // Below
    {F::One, F::Zero},                   // Off
    {F::Zero, F::OneMinusSrcColor},      // OneMinusSource
    {F::SrcAlpha, F::OneMinusSrcAlpha},  // Custom1
    {F::SrcAlpha, F::OneMinusSrcAlpha},  // Custom2
    {F::SrcAlpha, F::OneMinusSrcAlpha},  // Custom3
}};

std::array<engine::BlendFactors, BlendModeUtils::Count>& table() {
    static std::array<engine::BlendFactors, BlendModeUtils::Count> t = Fixed;
    return t;
}

bool isCustom(BlendMode m) { return m == BlendMode::Custom1 || m == BlendMode::Custom2 || m == BlendMode::Custom3; }

bool factorFrom(float v, F& out) {
    // The test comes before the cast because converting NaN or a float too large for int is
    // undefined. 5.0 passes and gives code 5; 5.5, -1 and 10 are refused and leave out untouched.
    if (!std::isfinite(v) || v < 0 || v > 9 || v != std::floor(v)) return false;
    out = static_cast<F>(static_cast<int>(v));
    return true;
}

}  // namespace

engine::BlendFactors BlendModeUtils::Factors(BlendMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < Count ? table()[static_cast<std::size_t>(i)] : Fixed[0];
}

bool BlendModeUtils::Override(BlendMode mode, engine::BlendFactor source, engine::BlendFactor destination) {
    if (!isCustom(mode)) return false;
    // The index needs no range check, since isCustom lets through only codes 10 to 12.
    table()[static_cast<std::size_t>(mode)] = {source, destination};
    return true;
}

void BlendModeUtils::Apply(engine::Material& material, BlendMode mode) {
    const auto f = Factors(mode);
    material.SetFloat(ShaderSettings::BlendSrcFactor(), static_cast<float>(f.source));
    material.SetFloat(ShaderSettings::BlendDstFactor(), static_cast<float>(f.destination));
}

engine::BlendFactors BlendModeUtils::FactorsOf(const engine::Material& material) {
    engine::BlendFactors f;
    if (!material.HasProperty(ShaderSettings::BlendSrcFactor()) || !material.HasProperty(ShaderSettings::BlendDstFactor()))
        return f;
    F s, d;
    if (!factorFrom(material.GetFloat(ShaderSettings::BlendSrcFactor()), s) ||
        !factorFrom(material.GetFloat(ShaderSettings::BlendDstFactor()), d))
        return f;
    return {s, d};
}

void BlendModeUtils::Reset() { table() = Fixed; }

}  // namespace ui
