#include "presentation/ui/ui_helper.h"

#include <gtest/gtest.h>

#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"

namespace {

using Tovik::UIHelper;

class UIHelperTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override {
        engine::Object::DestroyAll();
        engine::Player::Reset();
    }
};

TEST_F(UIHelperTest, AdaptedSizeTurnsToTheScreenAndTakesItsAspect) {
    struct Case {
        int screenW, screenH;
        float designW, designH;
        bool full;
        float w, h;
    };
    const Case cases[] = {
        {1080, 2340, 750, 1500, false, 750, 1625},     // a taller screen stretches the height
        {1080, 1920, 750, 1500, true, 843.75f, 1500},  // a wider screen widens only when asked
        {1080, 1920, 750, 1500, false, 750, 1500},
        {1536, 2048, 750, 1500, true, 1125, 1500},
        {1536, 2048, 750, 1500, false, 750, 1500},
        {2340, 1080, 750, 1500, false, 1625, 750},     // landscape: the design turns
        {1920, 1080, 750, 1500, true, 1500, 843.75f},  // ... and a taller landscape screen heightens it
        {1920, 1080, 750, 1500, false, 1500, 750},
        {1000, 1990, 750, 1500, false, 750, 1492.5f},  // inside the tolerance: the screen's aspect exactly
        {1000, 1000, 800, 800, false, 800, 800},       // squares count as portrait on both sides
        {1000, 1000, 1500, 750, false, 750, 1500},     // a landscape design turns on a square screen
        {1500, 750, 1500, 750, false, 1500, 750},      // both landscape: not turned
        {0, 0, 750, 1500, true, 750, 1500},            // no screen size: the design as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " design " +
                     std::to_string(c.designW) + "x" + std::to_string(c.designH) + (c.full ? " full" : ""));
        engine::Screen::SetSize(c.screenW, c.screenH);
        auto size = UIHelper::GetAdaptFullSize(c.designW, c.designH, c.full);
        EXPECT_NEAR(size.x, c.w, 1e-3f);
        EXPECT_NEAR(size.y, c.h, 1e-3f);
    }
}

TEST_F(UIHelperTest, FullScreenScalesABackdropUpToCoverButNeverDown) {
    engine::Screen::SetSize(1080, 2340);  // adapted size 750 x 1625
    struct Case {
        float width, height;
        float scale;  // 0: left as it was
    };
    const Case cases[] = {
        {750, 1500, 1625.0f / 1500},  // the height decides
        {600, 1625, 1.25f},           // the width decides
        {750, 1625, 0},               // exactly 1: unchanged
        {800, 1700, 0},               // larger in both directions: never scaled down
        {0, 1500, 0},                 // no size: nothing to cover with
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto object = engine::SceneObject::Create("Backdrop");
        auto transform = object->GetTransform();
        transform->SetLocalScale({0.5f, 0.5f, 3});
        UIHelper::FullScreen(*transform, 750, 1500, c.width, c.height);
        auto scale = transform->LocalScale();
        if (c.scale == 0) {
            EXPECT_EQ(scale, (engine::Vector3{0.5f, 0.5f, 3}));
        } else {
            EXPECT_NEAR(scale.x, c.scale, 1e-5f);
            EXPECT_NEAR(scale.y, c.scale, 1e-5f);
            EXPECT_EQ(scale.z, 1.0f);
        }
    }
}

}  // namespace
