/*
 * Runs the stage through whole frames and checks what reaches the pixels and the counters. A test
 * builds objects under the root, calls step to advance the frame, which runs the paint pass if the
 * tree changed, then render to draw, and only then reads pixels or draw counts. Later tests call
 * the blur, the painter, the material managers and the audio clip holder more directly, mostly to
 * pin down who owns a texture, material or clip and when it goes. Engine objects are destroyed in
 * a deferred way, so those checks run the pending destruction first.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/texture.h"
#include "runtime/ui/audio_clip.h"
#include "runtime/ui/blur_filter.h"
#include "runtime/ui/color_filter.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/painter.h"
#include "runtime/ui/render/material_manager.h"
#include "runtime/ui/render/shader_settings.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/stage_engine.h"
#include "runtime/ui/statistics.h"
#include "runtime/ui/texture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Color;
using engine::Color8;

// Statistics and material managers are static and outlive a test, so they are reset once the base
// fixture has set up the stage. Counts of objects are still compared with a baseline taken inside
// the test.
class StageRenderTest : public UiCaptureTest {
protected:
    void SetUp() override {
        UiCaptureTest::SetUp();
        ui::Statistics::Reset();
        ui::MaterialManager::Reset();
    }
    std::shared_ptr<ui::Graph> box(const std::shared_ptr<ui::Component>& parent, float x, float y, float w, float h,
                                   Color c) {
        auto g = add<ui::Graph>(parent, x, y, w, h);
        // With an outline width of 0 the black is not drawn, and the whole w x h area has colour
        // c, so a probe anywhere inside reads it.
        g->DrawRect(w, h, 0, Color::Black(), c);
        return g;
    }
    static engine::Ref<engine::Texture2D> pixels(int w, int h, Color8 c) {
        auto t = engine::Object::Make<engine::Texture2D>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
        return t;
    }
};

// The stage's engine component drives its frames and closes the statistics' frame; the paint pass
// runs only when the tree changed.
TEST_F(StageRenderTest, TheEngineSideDrivesFramesAndTheStatisticsCountTheLastOne) {
    auto engineSide = ui::Stage::Instance().Engine();
    ASSERT_TRUE(engineSide.Alive());
    EXPECT_EQ(engineSide->GetSceneObject(), ui::Stage::Instance().GetSceneObject());
    const int before = engineSide->FrameCount();
    // Objects that exist already, such as the root, are part of this count, so later checks add to
    // it instead of expecting fixed totals.
    const int objects = ui::Statistics::ObjectCount();
    auto tex = ui::Texture::Create(pixels(4, 4, {255, 255, 255, 255}));
    auto a = add<ui::Image>(root, 0, 0, 10, 10);
    a->SetTexture(tex);
    auto b = add<ui::Image>(root, 20, 0, 10, 10);
    b->SetTexture(tex);
    box(root, 40, 0, 10, 10, {1, 0, 0, 1});
    EXPECT_EQ(ui::Statistics::ObjectCount(), objects + 3);
    EXPECT_EQ(ui::Statistics::DisplayObjectCount() - ui::Statistics::ObjectCount(), 1) << "the stage's own";

    step();
    render();
    EXPECT_EQ(ui::Statistics::DrawCalls(), 3);
    EXPECT_EQ(ui::Statistics::Batches(), 2) << "the two images share texture and material";
    step();
    EXPECT_EQ(engineSide->FrameCount(), before + 2);
    EXPECT_EQ(ui::Statistics::LastFrameDrawCalls(), 3);
    EXPECT_EQ(ui::Statistics::LastFrameBatches(), 2);
    // The step after the render moved the counts to the last frame and started the current ones at
    // zero.
    EXPECT_EQ(ui::Statistics::DrawCalls(), 0);

    const int passes = ui::Stage::Instance().PaintOrderPasses();
    step(5);
    EXPECT_EQ(ui::Stage::Instance().PaintOrderPasses(), passes) << "no pass while nothing changes";
    a->Dispose();
    step();
    // One disposal costs one pass, however many frames went by unchanged before it.
    EXPECT_EQ(ui::Stage::Instance().PaintOrderPasses(), passes + 1);
    EXPECT_EQ(ui::Statistics::ObjectCount(), objects + 2);

    // Click takes screen pixels with y counted from the bottom of the 1600 pixel high screen, so
    // this is design point (45, 5), inside the red box. With the first image disposed, that box is
    // the root's child 1.
    ui::Stage::Instance().Click({45 * Scale, 1600 - 5 * Scale});
    step();
    EXPECT_EQ(ui::Statistics::TouchTarget(), root->GetChildAt(1));
}

// The paint pass gives renderers the state in force: a scroll view's clip to its content, colour
// filters combined down the tree.
TEST_F(StageRenderTest, ThePaintPassClipsScrollContentAndCombinesColourFilters) {
    auto pane = add(root, 100, 100, 200, 100);
    ui::ScrollPane::Setup(*pane, ui::ScrollType::Vertical);
    // The content is 400 high in a view of 100, so it would reach y 500 on the root if it were not
    // clipped at 200.
    auto inside = box(pane, 0, 0, 200, 400, {0, 0.6f, 0, 1});
    auto outer = add(root, 0, 300, 600, 200);
    auto invert = std::make_shared<ui::ColorFilter>();
    invert->Invert();
    outer->SetFilter(invert);
    auto inner = add(outer, 0, 0, 600, 200);
    auto gray = std::make_shared<ui::ColorFilter>();
    gray->AdjustSaturation(-1);
    inner->SetFilter(gray);
    auto red = box(inner, 10, 10, 50, 50, {1, 0, 0, 1});
    step();
    render();
    EXPECT_EQ(at({150, 150}), Color8::From({0, 0.6f, 0, 1})) << "inside the view";
    EXPECT_EQ(at({150, 250}), (Color8{20, 20, 30, 255})) << "the content beyond the view is cut";
    const auto& context = ui::Stage::Instance().Context();
    // The context is active only during a pass. Its two renderers are the green and the red box;
    // the containers draw nothing themselves.
    EXPECT_FALSE(context.Active());
    EXPECT_EQ(context.RendererCount(), 2);
    // Gray first (the inner filter), then inverted: 1 - 0.299.
    const Color8 r = at({30, 330});
    EXPECT_NEAR(r.r, 255 * (1 - 0.299), 1.5);
    EXPECT_EQ(r.r, r.g);

    // A filter changed later reaches the renderers at the next frame.
    invert->Reset();
    step();
    render();
    EXPECT_NEAR(at({30, 330}).r, 255 * 0.299, 1.5);
    // From here on the link between filter and object is checked from both ends. A filter has one
    // target and an object one filter, so each new assignment must clear the old partner on either
    // side, or two objects would share a filter or a filter would point at an object that dropped
    // it.
    outer->SetFilter(nullptr);
    EXPECT_EQ(invert->Target(), nullptr);
    inner->SetFilter(invert);
    EXPECT_EQ(inner->GetFilter(), invert);
    EXPECT_EQ(gray->Target(), nullptr) << "the one it had left";
    red->SetFilter(invert);
    EXPECT_EQ(inner->GetFilter(), nullptr) << "a filter serves one object";
    red->Dispose();
    EXPECT_EQ(invert->Target(), nullptr) << "disposing lets go of the filter";
    red->SetFilter(gray);
    EXPECT_EQ(gray->Target(), nullptr) << "a disposed object takes no filter";
}

// A blur filter puts the object in painting mode: the panel is drawn into a texture, blurred, and
// that result is shown in its place. Taking the filter off must end the mode and drop the blurred
// texture, or the soft picture would stay. The background's red is 20 and the panel's 255, so a
// value in between shows the blur at work, both half a unit inside the left edge at x 100 and
// three units outside it.
TEST_F(StageRenderTest, ABlurredObjectShowsItsBlurredPaintingInstead) {
    auto panel = add(root, 100, 100, 100, 100);
    box(panel, 0, 0, 100, 100, {1, 1, 1, 1});
    auto blur = std::make_shared<ui::BlurFilter>();
    blur->SetBlurSize(5);
    panel->SetFilter(blur);
    EXPECT_TRUE(panel->Display().PaintingMode());
    step(2);
    render();
    ASSERT_TRUE(blur->Shown().Alive());
    EXPECT_EQ(at({150, 150}), (Color8{255, 255, 255, 255}));
    const Color8 edge = at({100.5f, 150});
    EXPECT_GT(edge.r, 20);
    EXPECT_LT(edge.r, 250) << "the sharp edge is soft";
    EXPECT_GT(at({97, 150}).r, 20) << "the blur reaches beyond the object";

    panel->SetFilter(nullptr);
    EXPECT_FALSE(panel->Display().PaintingMode());
    EXPECT_FALSE(blur->Shown().Alive());
    step();
    render();
    EXPECT_EQ(at({100.5f, 150}), (Color8{255, 255, 255, 255})) << "sharp again";

    // Sizes that have no pixels: the painting is one pixel, at most 4096 a side, and nothing breaks.
    panel->SetFilter(blur);
    for (float size : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(size);
        panel->SetSize(size, 100);
        step();
        render();
        ASSERT_TRUE(panel->Display().PaintingTexture());
        // The limit of 4096 holds even for an infinite width or one that is not a number, where
        // converting the size straight to an integer would be undefined.
        EXPECT_LE(panel->Display().PaintingTexture()->Width(), 4096);
    }
}

// The left four columns are opaque red and the rest is transparent black. Colours must be weighted
// by their alpha: a plain average would mix black into the red at the border. So in column 4, the
// first transparent one, red stays at 255 and only the alpha is partial.
TEST_F(StageRenderTest, BoxBlurKeepsFlatAreasAndAddsNoDarkRim) {
    std::vector<Color8> px(8 * 8, Color8{0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px[static_cast<std::size_t>(y) * 8 + x] = {255, 0, 0, 255};
    ui::BlurFilter::Blur(px, 8, 8, 1);
    EXPECT_EQ(px[4 * 8 + 0].r, 255) << "transparent neighbours do not darken the colour";
    EXPECT_EQ(px[4 * 8 + 4].r, 255);
    EXPECT_GT(px[4 * 8 + 4].a, 0);
    EXPECT_LT(px[4 * 8 + 4].a, 255);
    // Three pixels cannot be an 8 x 8 picture, and blurring them as one would run past the end of
    // the vector. The expected colour is the one a default Color8 has.
    std::vector<Color8> wrong(3);
    ui::BlurFilter::Blur(wrong, 8, 8, 2);  // sizes that do not fit: left alone
    EXPECT_EQ(wrong[0], (Color8{0, 0, 0, 255}));
}

TEST_F(StageRenderTest, ThePainterPaintsAnObjectIntoATextureOfItsOwn) {
    auto panel = add(root, 50, 50, 20, 10);
    box(panel, 0, 0, 20, 10, {0, 0, 1, 1});
    auto texture = ui::Painter::Paint(*panel, {2, 2, 2, 2}, 2);
    ASSERT_TRUE(texture && texture->NativeTexture());
    // The margins are added before scaling: (20 + 2 + 2) * 2 = 48 wide and (10 + 2 + 2) * 2 = 28
    // high. The margin is thus 4 texels deep, which puts (1, 1) inside it and (24, 14) in the
    // middle of the box.
    EXPECT_EQ(texture->NativeTexture()->Width(), 48);
    EXPECT_EQ(texture->NativeTexture()->Height(), 28);
    EXPECT_EQ(texture->NativeTexture()->GetPixel(24, 14), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(texture->NativeTexture()->GetPixel(1, 1).a, 0) << "the margin is transparent";
    EXPECT_FALSE(panel->Display().PaintingMode()) << "painting mode ends with the paint";

    // The flag tells requestors of painting mode apart. Paint must give up only its own request,
    // so the flag 2048 and its margin of 5 are still there afterwards.
    panel->Display().EnterPaintingMode(2048, {5, 5, 5, 5});
    auto again = ui::Painter::Paint(*panel);
    ASSERT_TRUE(again);
    EXPECT_EQ(panel->Display().PaintingFlag(), 2048) << "another requestor's painting stays";
    EXPECT_EQ(panel->Display().PaintingMargin().left, 5);
    panel->Dispose();
    // A disposed object yields no texture, but the one painted earlier does not depend on the
    // panel and lives on.
    EXPECT_EQ(ui::Painter::Paint(*panel), nullptr);
    EXPECT_TRUE(texture->NativeTexture().Alive()) << "the painted texture is the caller's";
}

// Materials are shared by texture, shader, flags and blend mode, and go with the texture.
TEST_F(StageRenderTest, MaterialsAreSharedByTheirKeyAndReleasedWithTheTexture) {
    auto tex = ui::Texture::Create(pixels(2, 2, {255, 0, 0, 255}));
    // A manager belongs to one texture and shader pair; within it, flags and blend mode select the
    // material.
    auto manager = ui::MaterialManager::GetFor(tex);
    EXPECT_EQ(ui::MaterialManager::GetFor(tex, ui::ShaderSettings::ImageShader), manager);
    EXPECT_NE(ui::MaterialManager::GetFor(tex, ui::ShaderSettings::TextShader), manager);
    auto plain = manager->GetMaterial(0);
    EXPECT_EQ(manager->GetMaterial(0), plain);
    // 256 is a bit the manager does not know. It is dropped before the lookup, so asking for
    // Grayed alone finds the same material instead of making a second one.
    auto grayed = manager->GetMaterial(ui::MaterialManager::Grayed | 256);
    EXPECT_NE(grayed, plain);
    EXPECT_TRUE(grayed->IsKeywordEnabled(ui::ShaderSettings::GrayedKeyword));
    EXPECT_FALSE(plain->IsKeywordEnabled(ui::ShaderSettings::GrayedKeyword));
    EXPECT_EQ(manager->GetMaterial(ui::MaterialManager::Grayed), grayed) << "unknown flag bits are ignored";
    auto added = manager->GetMaterial(0, ui::BlendMode::Add);
    EXPECT_NE(added, plain);
    EXPECT_EQ(plain->MainTexture(), tex->NativeTexture());
    // The three are plain, grayed and additive; repeated requests added none.
    EXPECT_EQ(manager->MaterialCount(), 3);

    // Two images hold the texture; when the last lets go the materials go.
    auto a = add<ui::Image>(root, 0, 0, 10, 10);
    auto b = add<ui::Image>(root, 0, 0, 10, 10);
    a->SetTexture(tex);
    b->SetTexture(tex);
    // Changing the texture and disposing the image both count as letting go, and only the last
    // holder's release ends the manager.
    a->SetTexture(nullptr);
    EXPECT_FALSE(manager->Released());
    b->Dispose();
    EXPECT_TRUE(manager->Released());
    // A released manager gives out no more materials, so code that kept a pointer to it has to
    // expect null and ask GetFor again.
    EXPECT_EQ(manager->GetMaterial(0), nullptr);
    engine::Object::DestroyPending();
    EXPECT_FALSE(plain.Alive());
    EXPECT_NE(ui::MaterialManager::GetFor(tex), manager) << "a new one for the next holder";
}

TEST_F(StageRenderTest, AnAudioClipHolderLetsGoByItsDestroyMethod) {
    auto clip = engine::Object::Make<engine::AudioClip>("click", 44100, 44100, 1);
    ui::AudioClip holder(clip);
    // 44100 samples at 44100 a second last exactly one second.
    EXPECT_FLOAT_EQ(holder.Length(), 1.0f);
    holder.SetDestroyMethod(ui::DestroyMethod::None);
    holder.Destroy();
    EXPECT_TRUE(clip.Alive()) << "someone else's clip is only forgotten";
    EXPECT_EQ(holder.Length(), 0);
    holder.SetDestroyMethod(ui::DestroyMethod::Destroy);
    // Destroy emptied the holder, so the clip has to be loaded again before the other method can
    // be tried.
    holder.Reload(clip);
    holder.Destroy();
    // The second call finds the holder empty and must do nothing.
    holder.Destroy();
    engine::Object::DestroyPending();
    EXPECT_FALSE(clip.Alive());
}

}  // namespace
}  // namespace uitest
