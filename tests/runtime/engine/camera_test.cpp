/*
 * Checks how cameras map between world and screen, in which order they render and what ends up in
 * the pixels, including screenshots written to disk. The fixture fixes the screen at 40 by 20 and
 * offers a camera and a coloured square, so the expected pixels can be worked out by hand. Most
 * tests render into a texture and read single pixels back. Hooks, the screenshot folder and the
 * data path are static and outlast a test unless it puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "runtime/engine/application.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Camera;
using engine::Color8;
using engine::Vector3;

class CameraTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Gives an aspect of 2 and a screen centre at (20, 10), which the expected values below
        // rely on.
        engine::Screen::SetSize(40, 20);
    }
    void TearDown() override {
        // Hooks survive a player reset and capture locals of the test by reference, so one left
        // behind would run later with references to variables that are gone.
        for (int t : hooks) Camera::RemovePreRenderHook(t);
        EngineTest::TearDown();
    }

    // A camera at `position` looking down world -z (turned half a turn about y).
    engine::Ref<Camera> camera(Vector3 position, const char* name = "Camera") {
        auto object = engine::SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        return object->AddComponent<Camera>();
    }
    // A solid square sprite of `size` world units at z = 0.
    engine::Ref<engine::SpriteRenderer> square(Vector3 position, float size, Color8 color, int order = 0) {
        auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, color);
        auto object = engine::SceneObject::Create("Square");
        object->GetTransform()->SetPosition(position);
        auto renderer = object->AddComponent<engine::SpriteRenderer>();
        // The texture is one pixel wide, so 1 / size pixels to the unit makes it size units wide:
        // 0.25 for a square of 4. The pivot in the middle centres it on its position.
        renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1 / size));
        renderer->SetSortingOrder(order);
        return renderer;
    }
    std::vector<int> hooks;
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    auto cam = camera({1, 2, 10});
    // A turn about all three axes, so an error in the order or sign of one rotation cannot cancel
    // out.
    cam->GetTransform()->SetEulerAngles({10, 170, 5});
    // A point straight ahead must land in the centre of the screen with its distance, 7, as z.
    const Vector3 ahead = cam->GetTransform()->Position() + cam->GetTransform()->Forward() * 7;
    const Vector3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 20, 1e-3);
    EXPECT_NEAR(centre.y, 10, 1e-3);
    EXPECT_NEAR(centre.z, 7, 1e-4);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, -1, 2}, Vector3{-4, 5, -20}, ahead}) {
        // The z of a screen point carries the depth, without which the way back to the world would
        // have no single answer.
        const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    // With a target texture its size is the screen's.
    cam->SetTargetTexture(engine::RenderTexture::Create({.width = 10, .height = 10}));
    EXPECT_FLOAT_EQ(cam->Aspect(), 1);
    // The centre of a target 10 pixels wide is at 5, so the mapping uses the target and not the
    // screen.
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead).x, 5, 1e-3);
}

TEST_F(CameraTest, PreRenderEventComesBeforeEachEnabledCameraInDepthOrder) {
    auto a = camera({0, 0, 10}, "A");
    auto b = camera({0, 0, 10}, "B");
    auto off = camera({0, 0, 10}, "Off");
    // A now has the higher depth and renders after B, although it was made first.
    a->SetDepth(1);
    off->SetEnabled(false);
    std::vector<std::string> seen;
    hooks.push_back(Camera::AddPreRenderHook([&](Camera& c) { seen.push_back(c.Name()); }));
    engine::Player::Step(0.02f);
    // Off does not appear, because a disabled camera raises no event.
    EXPECT_EQ(enginetest::Join(seen), "B A");
    // The event lives across player resets.
    engine::Player::Reset();
    seen.clear();
    // The reset took the old cameras away but not the hook, so C is the only name seen.
    camera({0, 0, 10}, "C");
    engine::Player::Step(0.02f);
    EXPECT_EQ(enginetest::Join(seen), "C");
}

TEST_F(CameraTest, RenderDrawsTheSceneIntoTheTargetInDrawOrder) {
    auto cam = camera({0, 0, 10});
    cam->SetBackgroundColor({0, 0, 1, 1});
    auto target = engine::RenderTexture::Create({.width = 40, .height = 20});
    cam->SetTargetTexture(target);
    // Squares of 4 units at depth 10: the camera sees 2 * 10 * tan(30°) = 11.547 units over 20 pixels.
    square({0, 0, 0}, 4, {255, 0, 0, 255});
    // Both squares lie at the same depth, so the sorting order of 1 alone puts the green one in
    // front.
    auto front = square({0, 0, 0}, 2, {0, 255, 0, 255}, 1);
    int frames = 0;
    hooks.push_back(Camera::AddPreRenderHook([&](Camera&) { ++frames; }));
    cam->Render();
    EXPECT_EQ(frames, 1);
    // Pixels are stored row by row, 40 to a row.
    auto px = [&](int x, int y) { return target->Pixels()[static_cast<std::size_t>(y) * 40 + x]; };
    EXPECT_EQ(px(20, 10), (Color8{0, 255, 0, 255}));
    // One unit covers 20 / 11.547 = 1.73 pixels. The red square reaches 3.46 pixels from the
    // centre, about 16.5 to 23.5, and the green one 1.73, about 18.3 to 21.7, so column 17 shows
    // red and column 20 green.
    EXPECT_EQ(px(17, 10), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(px(1, 1), (Color8{0, 0, 255, 255}));
    // Seen from world +x to the camera's right is world -x: a square moved to +x shows on the left.
    front->GetTransform()->SetPosition({3, 0, 0});
    cam->Render();
    // Three units are 5.2 pixels, so the green square is now centred near 14.8 and covers about
    // 13.1 to 16.5.
    EXPECT_EQ(px(14, 10), (Color8{0, 255, 0, 255}));
    // Disabled renderers are not drawn.
    front->SetEnabled(false);
    cam->Render();
    // Column 14 lies outside the red square, so blue shows that the render cleared the old green
    // away.
    EXPECT_EQ(px(14, 10), (Color8{0, 0, 255, 255}));
}

TEST_F(CameraTest, AnOrthographicCameraMapsWorldAndScreenPointsLinearly) {
    // Looking down world +z from (20, -10): one unit a pixel, screen (x, y) at world (x, y - 20).
    auto object = engine::SceneObject::Create("Flat");
    object->GetTransform()->SetPosition({20, -10, -5});
    auto cam = object->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The size is half the height: 20 units fill the 20 pixel rows, which gives one unit a pixel.
    cam->SetOrthographicSize(10);
    struct Case {
        // Screen z is the distance from the camera at z = -5, so world z 3 gives 8 and -1 gives 4.
        Vector3 world, screen;
    } cases[] = {
        {{20, -10, 0}, {20, 10, 5}}, {{0, 0, 3}, {0, 20, 8}}, {{40, -20, -1}, {40, 0, 4}}, {{7.5f, -2.25f, 10}, {7.5f, 17.75f, 15}},
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4) << c.world.x;
        EXPECT_NEAR(s.y, c.screen.y, 1e-4) << c.world.y;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4) << c.world.z;
        const Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
    }
    // Rays run parallel down the forward axis from the near plane.
    const engine::Ray ray = cam->ScreenPointToRay({4, 6, 0});
    EXPECT_NEAR(ray.direction.z, 1, 1e-6);
    EXPECT_NEAR(ray.origin.x, 4, 1e-4);
    // Screen y 6 is world 6 - 20 = -14, and the ray starts one near plane distance ahead of the
    // camera.
    EXPECT_NEAR(ray.origin.y, -14, 1e-4);
    EXPECT_NEAR(ray.origin.z, -5 + cam->NearClipPlane(), 1e-4);
    // A set aspect wins over the screen's; the size is the half height whatever the aspect.
    cam->SetAspect(1);
    // With an aspect of 1 the 40 pixel width spans 20 units, or 2 pixels a unit, so a point 10
    // units left of the centre lands on column 0. The height keeps its one unit a pixel.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, -10, 0}).x, 20 - 10 * 40 / 20.0f, 1e-4);
    EXPECT_NEAR(cam->WorldToScreenPoint({20, 0, 0}).y, 20, 1e-4);
    // The aspect follows the screen again, and 40 / 20 is 2.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->Aspect(), 2);
}

TEST_F(CameraTest, TheCullingMaskPicksLayersAndADepthClearDrawsOverTheTarget) {
    auto target = engine::RenderTexture::Create({.width = 40, .height = 20});
    auto world = camera({0, 0, 10}, "World");
    world->SetTargetTexture(target);
    world->SetBackgroundColor({0, 0, 1, 1});
    auto game = square({-2, 0, 0}, 2, {255, 0, 0, 255});
    auto ui = square({2, 0, 0}, 2, {0, 255, 0, 255});
    // Layer 5 answers to bit 1 << 5 of the culling mask; the red square stays on its first layer.
    ui->GetSceneObject()->SetLayer(5);
    auto px = [&](int x, int y) { return target->Pixels()[static_cast<std::size_t>(y) * 40 + x]; };
    const Color8 blue{0, 0, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    struct Case {
        int mask;
        Color8 left, right;  // seen from behind, world -x is on the right
    } cases[] = {
        {Camera::EveryLayer, green, red}, {~(1 << 5), blue, red}, {1 << 5, green, blue}, {0, blue, blue},
    };
    for (const Case& c : cases) {
        world->SetCullingMask(c.mask);
        world->Render();
        // At 1.73 pixels a unit the squares are centred near columns 16.5 and 23.5, so columns 16
        // and 24 each fall inside one of them. The background shows where the mask leaves a square
        // out.
        EXPECT_EQ(px(16, 10), c.left) << c.mask;
        EXPECT_EQ(px(24, 10), c.right) << c.mask;
    }
    // A second camera of the UI layer alone with a depth clear keeps the first one's picture.
    world->SetCullingMask(~(1 << 5));
    world->Render();
    auto over = camera({0, 0, 10}, "Over");
    over->SetTargetTexture(target);
    over->SetCullingMask(1 << 5);
    // Clears the depth but leaves the colours, so the second camera draws over the first one's
    // picture instead of replacing it with a background.
    over->SetClearMode(Camera::Clear::Depth);
    over->Render();
    EXPECT_EQ(px(16, 10), green);
    EXPECT_EQ(px(24, 10), red);
    // The corner is touched by neither square and still has the first camera's background.
    EXPECT_EQ(px(1, 1), blue);
}

TEST_F(CameraTest, ScreenshotWritesThePictureOfTheOnScreenCameras) {
    // The process id keeps test runs that share the temporary folder apart.
    const auto folder = std::filesystem::temp_directory_path() / ("tovik-camera-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Relative screenshot names are placed below this path, so the file lands in the test's own
    // folder.
    engine::Application::SetPersistentDataPath(folder.string());
    auto cam = camera({0, 0, 10});
    cam->SetBackgroundColor({1, 1, 1, 1});
    square({0, 0, 0}, 4, {255, 0, 0, 255});
    // The folder was just removed, so the capture must create both it and "shots" inside it.
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("shots/screen.png"));
    std::ifstream in(folder / "shots/screen.png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto picture = engine::Object::Make<engine::Texture2D>(1, 1);
    // Loading replaces the 1 by 1 size with that of the picture, which the width check below
    // confirms.
    ASSERT_TRUE(picture->LoadImage(bytes));
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->GetPixel(20, 10), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel(2, 2), (Color8{255, 255, 255, 255}));
    // An unwritable place is logged, not thrown.
    engine::LogCapture log;
    // Folders cannot be made under /proc, so the write fails; the result is false with exactly one
    // logged error.
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot("/proc/no/such/place.png"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    std::filesystem::remove_all(folder);
}

// A player may send relative screenshot names to a folder of its own; absolute names stay.
TEST_F(CameraTest, ScreenshotFolderTakesRelativeNamesOnly) {
    engine::Application::SetPersistentDataPath("/data");
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    for (const Case& c : {Case{"", "a.png", "/data/a.png"}, Case{"/shots", "a.png", "/shots/a.png"},
                          Case{"/shots", "step/b.png", "/shots/step/b.png"}, Case{"/shots", "/tmp/c.png", "/tmp/c.png"}}) {
        // The folder is static and each case replaces the last. An empty one means the persistent
        // data path.
        engine::ScreenCapture::SetScreenshotFolder(c.folder);
        EXPECT_EQ(engine::ScreenCapture::ScreenshotPath(c.name), c.path) << c.folder << " " << c.name;
    }
    // Puts back the default, since the last case's folder would otherwise apply to later tests.
    engine::ScreenCapture::SetScreenshotFolder("");
}

}  // namespace
