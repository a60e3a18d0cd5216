#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage_camera.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace uitest {

// A stage camera over a screen of Width x Height drawing into a render texture; pixels are read in UI
// coordinates (x right, y down from the top-left corner).
class RenderTest : public enginetest::EngineTest {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 64;
    static constexpr engine::Color8 Background{0, 0, 0, 255};

    void SetUp() override {
        EngineTest::SetUp();
        ui::FontManager::Reset();
        engine::Screen::SetSize(Width, Height);
        camera = ui::StageCamera::Create();
        target = engine::RenderTexture::Create({.width = Width, .height = Height});
        camera->SetTargetTexture(target);
    }
    void TearDown() override {
        ui::FontManager::Reset();
        EngineTest::TearDown();
    }

    // A scene object on the UI layer whose top-left corner is at UI point (x, y).
    engine::Ref<engine::SceneObject> display(float x, float y, const char* name = "Display") {
        auto object = engine::SceneObject::Create(name);
        object->SetLayer(ui::StageCamera::UILayer());
        object->GetTransform()->SetPosition({x, -y, 0});
        return object;
    }
    template <class R>
    engine::Ref<R> add(float x, float y, float w, float h) {
        auto renderer = display(x, y)->AddComponent<R>();
        renderer->SetSize(w, h);
        return renderer;
    }
    // Draws the frame over the background.
    void render() {
        target->SetPixels(std::vector<engine::Color8>(static_cast<std::size_t>(Width) * Height, Background));
        camera->Render();
    }
    engine::Color8 at(int x, int y) const {
        return target->Pixels()[static_cast<std::size_t>(Height - 1 - y) * Width + static_cast<std::size_t>(x)];
    }

    engine::Ref<ui::StageCamera> camera;
    engine::Ref<engine::RenderTexture> target;
};

inline std::string Describe(engine::Color8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace uitest
