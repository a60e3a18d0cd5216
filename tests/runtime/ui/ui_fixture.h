/*
 * Gives UI tests a reset engine with a known screen and root, and a way to read back the pixels
 * that the stage camera draws. Tests add objects, step the player so that changes take effect,
 * then call render before at.
 */
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/component.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"

namespace uitest {

// A fresh engine with a non-square screen of 900 x 1600 pixels and a design width of 600, so that a
// design pixel is 1.5 screen pixels and the root is 600 x 1066.67 design pixels.
class UiTest : public ::testing::Test {
protected:
    static constexpr float Scale = 1.5f;

    // The screen size and content scale are set before the root is created: 900 / 600 gives the
    // factor 1.5 held in Scale.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(900, 1600);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
        root = ui::Root::Instance();
    }
    // The fixture lets go of its root before the global one is reset.
    void TearDown() override {
        root.reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
    }

    template <class T = ui::Component>
    std::shared_ptr<T> add(const std::shared_ptr<ui::Component>& parent, float x, float y, float w, float h) {
        auto o = std::make_shared<T>();
        o->SetXY(x, y);
        o->SetSize(w, h);
        parent->AddChild(o);
        return o;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Player::Step(1.0f / 60);
    }

    std::shared_ptr<ui::Root> root;
};

// Draws the stage camera into a texture of the screen's size, read back at root points.
class UiCaptureTest : public UiTest {
protected:
    // ASSERT_FALSE needs a function returning void and leaves only this one, so the test itself
    // goes on after a failure.
    void render() {
        auto camera = ui::StageCamera::Main();
        ASSERT_FALSE(camera.IsNull());
        target = engine::RenderTexture::Create({.width = 900, .height = 1600});
        target->SetPixels(std::vector<engine::Color8>(900 * 1600, engine::Color8{20, 20, 30, 255}));
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture({});
    }
    // Root points count y downwards, texture rows upwards: {10, 10} becomes pixel (15, 15) from
    // the top, which is row 1600 - 1 - 15 = 1584. The point must lie on the screen.
    engine::Color8 at(engine::Vector2 rootPoint) const {
        const auto p = rootPoint * Scale;
        const int x = static_cast<int>(p.x), y = 1600 - 1 - static_cast<int>(p.y);
        return target->Pixels()[static_cast<std::size_t>(y) * 900 + static_cast<std::size_t>(x)];
    }
    engine::Ref<engine::RenderTexture> target;
};

// Compares each axis on its own, with eps itself still accepted.
inline ::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float eps = 1e-3f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

}  // namespace uitest
