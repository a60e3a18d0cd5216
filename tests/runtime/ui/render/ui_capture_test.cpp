/*
 * Renders UI through the shared capture camera into temporary render textures and checks the
 * pixels read back. The first test builds a scene under a root scaled by 3, so its pixel checks
 * are written as 3 times a UI position, and keeps the result as a picture. The second captures
 * twice into one pooled texture to show that nothing carries over. In both, the capture camera is
 * aligned with the stage camera before rendering and let go of its target afterwards.
 */
#include <gtest/gtest.h>

#include "runtime/ui/capture_camera.h"
#include "runtime/ui/render/quad_renderer.h"
#include "runtime/ui/render/shape_renderer.h"
#include "runtime/ui/render/text_renderer.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/render/render_fixture.h"

namespace {

using engine::Color8;

class UiCaptureTest : public uitest::RenderTest {};

// A small UI at a content scale of 3, captured through the capture camera and kept as a picture.
TEST_F(UiCaptureTest, ASmallUiAtThreeTimesTheScaleIsCapturedWithItsPicturesShapesAndTexts) {
    // The stage camera as the game has it: on the screen.
    engine::Screen::SetSize(360, 240);
    // The fixture aimed the camera at its 64 x 64 texture; an empty target sends it back to the
    // screen, whose new size it then has to take over.
    camera->SetTargetTexture({});
    camera->ApplyScreenSize();
    auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
    font->SetFallback(engine::Font::Create("DejaVuSans", enginetest::TestLatinFontBytes()));
    ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Droid", font));

    auto root = display(0, 0, "Root");
    root->GetTransform()->SetLocalScale({3, 3, 1});
    // The last argument only carries the renderer type, so callers pass a typed null pointer that
    // is never read. Positions are in the root's unscaled units with y down, hence the minus sign.
    auto child = [&](float x, float y, float w, float h, auto* kind) {
        using R = std::remove_pointer_t<decltype(kind)>;
        auto object = display(0, 0);
        object->GetTransform()->SetParent(root->GetTransform(), false);
        object->GetTransform()->SetLocalPosition({x, -y, 0});
        auto r = object->AddComponent<R>();
        r->SetSize(w, h);
        return r;
    };
    // A gradient picture: red to yellow across, darker downward.
    auto picture = engine::Object::Make<engine::Texture2D>(16, 16);
    // Green climbs by 17 per column and reaches 255 at x = 15. Red is 255 in every texel, which
    // the clock check below relies on.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture->SetPixel(x, y, {255, static_cast<std::uint8_t>(x * 17), 40, 255});
    auto back = child(0, 0, 120, 80, static_cast<ui::ShapeRenderer*>(nullptr));
    back->DrawRect(1, {0.2f, 0.2f, 0.3f, 1}, {0.93f, 0.9f, 0.82f, 1});
    auto clock = child(6, 6, 28, 28, static_cast<ui::QuadRenderer*>(nullptr));
    clock->SetTexture(picture);
    clock->SetFillMethod(ui::FillMethod::Radial360);
    clock->SetFillAmount(0.7f);
    auto bar = child(40, 8, 40, 8, static_cast<ui::QuadRenderer*>(nullptr));
    bar->SetColor({0.2f, 0.7f, 0.3f, 1});
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    // The bar starts at x = 40 and is 40 wide, so 0.6 of it ends at 64: the check at 50 finds the
    // bar and the one at 75 the backdrop.
    bar->SetFillAmount(0.6f);
    auto grey = child(40, 20, 14, 14, static_cast<ui::QuadRenderer*>(nullptr));
    grey->SetTexture(picture);
    grey->SetGrayed(true);
    auto corner = child(58, 20, 14, 14, static_cast<ui::QuadRenderer*>(nullptr));
    corner->SetTexture(picture);
    corner->SetFillMethod(ui::FillMethod::Radial90);
    corner->SetFillOrigin(static_cast<int>(ui::Origin90::TopLeft));
    corner->SetFillAmount(0.5f);
    auto ring = child(86, 6, 28, 20, static_cast<ui::ShapeRenderer*>(nullptr));
    ring->DrawEllipse(2, {0.1f, 0.3f, 0.8f, 1}, {0.6f, 0.8f, 1, 1});
    auto title = child(4, 40, 112, 18, static_cast<ui::TextRenderer*>(nullptr));
    title->SetText("再按一次 Tovik!");
    title->SetFontSize(14);
    title->SetColor({0.15f, 0.1f, 0.1f, 1});
    title->SetAlign(ui::TextRenderer::AlignType::Center);
    auto body = child(4, 58, 112, 20, static_cast<ui::TextRenderer*>(nullptr));
    body->SetText("金币 x120，fade 50%");
    body->SetFontSize(10);
    body->SetColor({0.8f, 0.1f, 0.1f, 1});
    body->SetAlpha(0.5f);

    auto capture = ui::CaptureCamera::Instance();
    capture->AlignWith(*camera);
    auto texture = engine::RenderTexture::GetTemporary({.width = 360, .height = 240});
    // A temporary texture's contents are not assumed to be blank, so it is cleared to transparent
    // before the capture.
    texture->SetPixels(std::vector<Color8>(360 * 240, Color8{0, 0, 0, 0}));
    capture->SetTargetTexture(texture);
    capture->Render();
    // The camera is shared through Instance, so it must not keep pointing at a texture that goes
    // back to the pool.
    capture->SetTargetTexture({});
    const std::string path = enginetest::KeepCapture("ui_render_sample", 360, 240, texture->Pixels());
    auto px = [&](int x, int y) { return texture->Pixels()[static_cast<std::size_t>(239 - y) * 360 + x]; };
    // The backdrop's outline, the backdrop, the clock's filled and empty parts, the bar's end, the gray picture.
    EXPECT_EQ(px(1, 1), Color8::From({0.2f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(px(358, 238), Color8::From({0.2f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(px(3 * 100, 3 * 70), Color8::From({0.93f, 0.9f, 0.82f, 1}));
    // About the clock's centre (20, 20) this point lies 225 degrees clockwise from the top, within
    // the 252 that 0.7 gives. The backdrop's red is only about 237, so 255 means the picture was
    // drawn.
    EXPECT_EQ(px(3 * 10, 3 * 30).r, 255);   // lower left of the clock: filled
    EXPECT_EQ(px(3 * 12, 3 * 10), Color8::From({0.93f, 0.9f, 0.82f, 1}));  // upper left: not yet
    EXPECT_EQ(px(3 * 50, 3 * 12), Color8::From({0.2f, 0.7f, 0.3f, 1}));
    EXPECT_EQ(px(3 * 75, 3 * 12), Color8::From({0.93f, 0.9f, 0.82f, 1}));
    const Color8 g = px(3 * 47, 3 * 27);
    // The backdrop's channels differ from each other, so equal ones can't come from an undrawn
    // picture.
    EXPECT_TRUE(g.r == g.g && g.g == g.b) << uitest::Describe(g);
    // Every pixel read comes before this, since a released texture may be handed out again.
    engine::RenderTexture::ReleaseTemporary(texture);
    SUCCEED() << path;
}

// The capture camera clears depth only; a temporary texture handed out again must not keep the
// previous capture under the new one.
TEST_F(UiCaptureTest, ACaptureIntoAReusedTemporaryTextureShowsOnlyItsOwnPicture) {
    auto box = add<ui::ShapeRenderer>(4, 4, 20, 20);
    box->DrawRect(0, {0, 0, 0, 1}, {1, 0, 0, 1});
    auto capture = ui::CaptureCamera::Instance();
    capture->AlignWith(*camera);
    // Unlike the test above, this doesn't clear the texture itself, so leftovers would show up.
    // The texture is returned after its release, so its pixels must be read before the next
    // capture reuses it.
    auto shoot = [&] {
        auto texture = engine::RenderTexture::GetTemporary({.width = Width, .height = Height});
        capture->SetTargetTexture(texture);
        capture->Render();
        capture->SetTargetTexture({});
        engine::RenderTexture::ReleaseTemporary(texture);
        return texture;
    };
    auto px = [](const engine::Ref<engine::RenderTexture>& t, int x, int y) {
        return t->Pixels()[static_cast<std::size_t>(Height - 1 - y) * Width + static_cast<std::size_t>(x)];
    };
    auto first = shoot();
    EXPECT_EQ(px(first, 10, 10), (Color8{255, 0, 0, 255}));
    // The box moves from pixels 4 to 23 to pixels 36 to 55, so the two captures don't overlap.
    box->GetTransform()->SetPosition({36, -36, 0});
    auto second = shoot();
    // Without the same texture coming back, the checks below would prove nothing about reuse, so
    // the test stops here.
    ASSERT_TRUE(second == first) << "the pool hands the same texture out again";
    EXPECT_EQ(px(second, 10, 10), (Color8{0, 0, 0, 0})) << "the first capture's box is gone";
    EXPECT_EQ(px(second, 40, 40), (Color8{255, 0, 0, 255}));
}

}  // namespace
