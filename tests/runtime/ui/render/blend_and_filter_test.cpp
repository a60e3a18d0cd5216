/*
 * Checks the colour arithmetic of drawing: blend modes, colour filters and the rasterizer's clip
 * and colour matrix. Blend cases draw one untextured quad over a plain background in a software
 * rasterizer and read a pixel back, so a mode is judged by its result and not by its factors.
 * Filter cases apply the filter's matrix straight to a colour. Overrides of custom blend modes are
 * kept in static state, so the case that uses them resets it before and after.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/material.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/ui/color_filter.h"
#include "runtime/ui/render/blend_mode.h"

namespace {

using engine::Color;
using engine::Color8;

// One pixel of `under`, drawn over with `over` in a mode.
Color8 blendOne(ui::BlendMode mode, Color over, Color8 under) {
    // The target starts filled with the background colour. The quad spans -1 to 1 under an
    // identity matrix and so covers all of it; with no texture the zero uvs play no part. Pixel 5
    // is column 1 of row 1, away from the target's border.
    engine::Rasterizer r(4, 4, std::vector<Color8>(16, under));
    engine::DrawState state;
    state.blend = ui::BlendModeUtils::Factors(mode);
    r.SetState(state);
    const engine::Vector3 corners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    const engine::Vector2 uv[4] = {};
    r.DrawQuad(engine::Matrix4::Identity(), corners, uv, nullptr, over);
    return r.Pixels()[5];
}

std::string text(Color8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

TEST(BlendModes, EachModeCombinesTheColourWithWhatIsUnder) {
    const Color8 under{200, 100, 50, 255};
    const Color half{0, 0, 255.0f / 255, 0.5f};
    struct Case {
        ui::BlendMode mode;
        Color over;
        Color8 expected;
    };
    // Normal gives blue 255 * 0.5 + 50 * 0.5 = 152.5 and keeps alpha at 255, so the source alpha
    // is not scaled by itself. None adds the colour unscaled: 0.2 * 255 + 200 * 0.5 = 151. Screen
    // gives red 127.5 + 200 * (1 - 0.5) = 227.5, and Mask scales all four background channels by
    // the source alpha.
    const Case cases[] = {
        {ui::BlendMode::Normal, half, {100, 50, 153, 255}},
        {ui::BlendMode::None, {0.2f, 0.2f, 0.2f, 0.5f}, {151, 101, 76, 255}},   // already multiplied by alpha
        {ui::BlendMode::Add, half, {200, 100, 178, 255}},
        {ui::BlendMode::Multiply, {0.5f, 1, 0, 1}, {100, 100, 0, 255}},
        {ui::BlendMode::Screen, {0.5f, 0, 1, 1}, {228, 100, 255, 255}},
        {ui::BlendMode::Erase, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {ui::BlendMode::Mask, {1, 1, 1, 0.5f}, {100, 50, 25, 128}},
        {ui::BlendMode::Below, {0, 0, 1, 1}, {200, 100, 50, 255}},          // behind an opaque pixel: unseen
        {ui::BlendMode::Off, {0, 1, 0, 0.25f}, {0, 255, 0, 64}},
        {ui::BlendMode::OneMinusSource, {0.5f, 0, 1, 1}, {100, 100, 0, 0}},
        {static_cast<ui::BlendMode>(99), half, {100, 50, 153, 255}},       // unknown: normal
    };
    for (const auto& c : cases) {
        const Color8 got = blendOne(c.mode, c.over, under);
        for (int k = 0; k < 4; ++k) {
            // Walks the channels by index from r, which relies on r, g, b and a lying next to each
            // other in that order. The tolerance of 1 allows for rounding halves either way.
            const int g = (&got.r)[k], e = (&c.expected.r)[k];
            EXPECT_NEAR(g, e, 1) << "mode " << static_cast<int>(c.mode) << " gave " << text(got);
        }
    }
    // Below fills what is transparent.
    EXPECT_EQ(blendOne(ui::BlendMode::Below, {0, 0, 1, 1}, {0, 0, 0, 0}), (Color8{0, 0, 255, 255}));
}

TEST(BlendModes, CustomModesAreOverriddenAndMaterialsCarryTheirFactors) {
    // Starts from the default factors whatever ran before in this process.
    ui::BlendModeUtils::Reset();
    EXPECT_FALSE(ui::BlendModeUtils::Override(ui::BlendMode::Add, engine::BlendFactor::One, engine::BlendFactor::One))
        << "fixed modes stay";
    EXPECT_TRUE(ui::BlendModeUtils::Override(ui::BlendMode::Custom2, engine::BlendFactor::One, engine::BlendFactor::One));
    // One and One simply add: 0.2 * 255 = 51 on top of 100 gives 151.
    EXPECT_EQ(blendOne(ui::BlendMode::Custom2, {0.2f, 0.2f, 0.2f, 1}, {100, 100, 100, 255}), (Color8{151, 151, 151, 255}));

    auto m = engine::Material::Create(engine::Shader::Find("UI/Image"));
    EXPECT_EQ(ui::BlendModeUtils::FactorsOf(*m), engine::BlendFactors{}) << "a plain material blends normally";
    ui::BlendModeUtils::Apply(*m, ui::BlendMode::Custom2);
    EXPECT_EQ(ui::BlendModeUtils::FactorsOf(*m), (engine::BlendFactors{engine::BlendFactor::One, engine::BlendFactor::One}));
    // One bad factor discards the pair: the valid destination factor is not kept, and the material
    // reads as normal blending.
    m->SetFloat(engine::Shader::PropertyToID("_BlendSrcFactor"), 42);
    EXPECT_EQ(ui::BlendModeUtils::FactorsOf(*m), engine::BlendFactors{}) << "a factor out of range is not trusted";
    ui::BlendModeUtils::Reset();
}

TEST(ColorFilters, AdjustmentsCombineAndKeepWhatTheyShouldKeep) {
    const Color c{0.8f, 0.4f, 0.2f, 0.6f};
    // Applies whatever the filter has gathered so far. Adjustments pile up in its matrix, hence
    // the Reset between the checks below.
    auto apply = [&](const ui::ColorFilter& f) { return engine::ApplyColorMatrix(f.GetMatrix(), c); };
    ui::ColorFilter f;
    EXPECT_EQ(apply(f), c) << "a new filter changes nothing";

    // Full desaturation puts the weighted sum 0.2392 + 0.2348 + 0.0228 = 0.4968 into all three
    // colour channels.
    f.AdjustSaturation(-1);
    const Color gray = apply(f);
    EXPECT_NEAR(gray.r, 0.299f * 0.8f + 0.587f * 0.4f + 0.114f * 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(gray.r, gray.g);
    EXPECT_FLOAT_EQ(gray.g, gray.b);
    EXPECT_FLOAT_EQ(gray.a, 0.6f) << "alpha kept";

    f.Reset();
    // Two steps of 0.1 take green from 0.4 to 0.6, and red from 0.8 to exactly the limit of 1.
    f.AdjustBrightness(0.1f);
    f.AdjustBrightness(0.1f);
    EXPECT_NEAR(apply(f).r, 1.0f, 1e-5) << "brightness adds up (and clamps)";
    EXPECT_NEAR(apply(f).g, 0.6f, 1e-5);

    f.Reset();
    // An amount of 1 doubles the distance from 0.5: green at 0.4 lies 0.1 below and goes to 0.3.
    f.AdjustContrast(1);
    EXPECT_NEAR(apply(f).g, 0.3f, 1e-5) << "contrast spreads from the middle";
    f.Reset();
    f.AdjustHue(0.35f);
    const Color grayIn{0.5f, 0.5f, 0.5f, 1};
    // Equal channels must stay equal whatever the angle; the wider tolerance leaves room for the
    // rounding of the rotation.
    const Color turned = engine::ApplyColorMatrix(f.GetMatrix(), grayIn);
    EXPECT_NEAR(turned.r, 0.5f, 1e-4) << "a hue turn leaves grays gray";
    EXPECT_NEAR(turned.b, 0.5f, 1e-4);
    f.Reset();
    f.Invert();
    EXPECT_NEAR(apply(f).r, 0.2f, 1e-5);
    f.Reset();
    // Blue starts at 0.2, so ending above 0.4 shows that the brightness of the other channels is
    // carried into the tint colour.
    f.Tint({0, 0, 1, 1}, 1);
    const Color tinted = apply(f);
    EXPECT_NEAR(tinted.r, 0, 1e-5);
    EXPECT_GT(tinted.b, 0.4f);

    // Amounts beyond the range are clamped; values that are no numbers change nothing.
    f.Reset();
    f.AdjustBrightness(5);
    EXPECT_NEAR(apply(f).b, 1.0f, 1e-5);
    f.Reset();
    f.AdjustBrightness(std::nanf(""));
    EXPECT_EQ(apply(f), c);
    engine::ColorMatrix bad = ui::ColorFilter::Identity();
    bad[3] = std::nanf("");
    // A single entry that is not a number is enough: the filter stays at the identity it already
    // held.
    f.SetMatrix(bad);
    EXPECT_EQ(f.GetMatrix(), ui::ColorFilter::Identity());
}

TEST(RasterizerState, ClipAndColourMatrixApplyOnlyWhileSet) {
    engine::Rasterizer r(8, 8, std::vector<Color8>(64, Color8{0, 0, 0, 255}));
    engine::DrawState state;
    // The clip covers columns and rows 2 to 4, since 2 + 3 = 5 is excluded. The pixels read below
    // at (3, 3), (1, 1) and (5, 5) lie inside, before and just past it.
    state.clip = engine::Rect{2, 2, 3, 3};
    ui::ColorFilter f;
    f.Invert();
    state.colorMatrix = f.GetMatrix();
    r.SetState(state);
    const engine::Vector3 corners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    const engine::Vector2 uv[4] = {};
    r.DrawQuad(engine::Matrix4::Identity(), corners, uv, nullptr, {1, 0, 0, 1});
    EXPECT_EQ(r.Pixels()[3 * 8 + 3], (Color8{0, 255, 255, 255})) << "inside the clip, inverted";
    EXPECT_EQ(r.Pixels()[1 * 8 + 1], (Color8{0, 0, 0, 255})) << "outside the clip, untouched";
    EXPECT_EQ(r.Pixels()[5 * 8 + 5], (Color8{0, 0, 0, 255})) << "the clip's far edge is outside";
    // Drops both the clip and the matrix, so the same red quad now reaches (1, 1) and stays red.
    // The count of draw calls carries on across the reset.
    r.ResetState();
    r.DrawQuad(engine::Matrix4::Identity(), corners, uv, nullptr, {1, 0, 0, 1});
    EXPECT_EQ(r.Pixels()[1 * 8 + 1], (Color8{255, 0, 0, 255}));
    EXPECT_EQ(r.DrawCalls(), 2);
}

}  // namespace
