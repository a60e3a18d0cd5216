#include "runtime/engine/render_texture.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/stage_camera.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"
#include "tests/runtime/ui/ui_skeleton_fixture.h"

namespace uitest {
namespace {

using LoaderCaptureTest = UiCaptureTest;

// An image loader fitting a picture into its rectangle and a 3D loader showing a skeleton, both under
// a component, with a graph drawn after the image loader overlapping it.
TEST_F(LoaderCaptureTest, LoadersDrawTheirPictureAndSkeletonInPaintOrder) {
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});
    auto panel = add(root, 40, 60, 520, 700);

    // A 32 x 16 picture: left half red, right half blue; fitted into 200 x 200, centred.
    auto picture = engine::Object::Make<engine::Texture2D>(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture->SetPixel(x, y, x < 16 ? engine::Color8{220, 40, 40, 255} : engine::Color8{40, 40, 220, 255});
    auto loader = add<ui::Loader>(panel, 20, 20, 200, 200);
    loader->SetFill(ui::FillType::Scale);
    loader->SetVerticalAlign(ui::VertAlignType::Middle);
    loader->SetTexture(ui::Texture::Create(picture));
    auto over = add<ui::Graph>(panel, 180, 100, 80, 40);  // over the loader's right edge
    over->DrawRect(80, 40, 0, engine::Color::Black(), {0.2f, 0.7f, 0.2f, 1});

    // The skeleton's root at the bottom middle of a 200 x 400 loader; 5 design pixels a skeleton unit.
    auto loader3d = add<ui::Loader3D>(panel, 280, 20, 200, 400);
    loader3d->SetSkeletonWithItem(ui_test::TinySkeletonAsset("hero", 0.05f), 200, 400, {100, 400});
    loader3d->Play("idle");
    step();
    render();
    enginetest::KeepCapture("ui_loaders", 900, 1600, target->Pixels());

    // The picture: 200 x 100 from y 70 to 170 (panel-relative 20 + 50).
    const engine::Vector2 origin{60, 80};
    EXPECT_EQ(at(origin + engine::Vector2{10, 100}).r, 220);  // left half red
    EXPECT_EQ(at(origin + engine::Vector2{150, 60}).b, 220);  // right half blue
    EXPECT_EQ(at(origin + engine::Vector2{100, 10}).r, 237);  // above the picture: background
    EXPECT_NEAR(at(origin + engine::Vector2{190, 110}).g, 179, 1);  // the graph over the picture
    // The skeleton: the orange body, 100 x 200 design pixels, centred 50 above its root.
    const engine::Vector2 root3d{40 + 280 + 100, 60 + 20 + 400};
    EXPECT_EQ(at(root3d + engine::Vector2{0, -140}).r, 255);
    EXPECT_EQ(at(root3d + engine::Vector2{0, -160}).r, 237);  // above the body: background
    const auto body = at(root3d + engine::Vector2{-40, 30});
    EXPECT_EQ(body.r, 255);
    EXPECT_EQ(body.g, 128);
}

}  // namespace
}  // namespace uitest
