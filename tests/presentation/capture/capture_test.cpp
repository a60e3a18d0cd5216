/*
 * Checks camera captures from the request to the pixels or PNG file that come out. The fixture
 * shows a red square on blue on a 40 x 20 screen, so a middle and a corner pixel tell a proper
 * picture from an empty one. A capture asked for during normal code waits for the end of the frame
 * that Player::Step runs, while one asked for from an after-callback renders at once. RTHelper
 * saves to the persistent data folder or through an installed hook. Host, hook, clock and callback
 * pair are process-wide and set up anew around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "presentation/camera/shader_config.h"
#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/capture_helper.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "runtime/engine/application.h"
#include "runtime/engine/graphics_device.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/shader_globals.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"

namespace {

namespace fs = std::filesystem;
using engine::Color8;
using engine::Ref;
using engine::RenderTexture;
using Tovik::CameraExtensions;
using Tovik::RTHelper;

// An empty component is enough to host the capture tasks. With no host set, asking for a capture
// throws NullReferenceException.
class Host : public engine::Component {};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        RenderTexture::Reset();
        CameraExtensions::ResetForTests();
        engine::GraphicsDevice::Reset();
        engine::Screen::SetSize(40, 20);
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing the folder first drops files left by a run that never reached its teardown.
        folder = fs::temp_directory_path() / ("tovik-capture-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<Host>();
        // A fixed time makes default file names predictable: 9:05:07 gives
        // ScreenCapture_9_5_7.png, with no padding zeros.
        RTHelper::Clock = [] { return RTHelper::LocalTime{9, 5, 7}; };

        auto object = engine::SceneObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, 10});
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        camera = object->AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
        auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, {255, 0, 0, 255});
        auto square = engine::SceneObject::Create("Square")->AddComponent<engine::SpriteRenderer>();
        // One pixel at 0.25 pixels per unit is 4 units wide, and the pivot centres it on the
        // origin, 10 units straight ahead of the camera. It covers the middle of the picture and
        // leaves the corners blue.
        square->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.25f));  // 4 units
    }
    void TearDown() override {
        Tovik::CaptureTaskHost::Instance = nullptr;
        // A hook left installed would keep later tests' saves from writing files, and could refer
        // to local variables of a test that has ended.
        RTHelper::SaveTexture = nullptr;
        CameraExtensions::ResetForTests();
        engine::Player::Reset();
        RenderTexture::Reset();
        fs::remove_all(folder);
    }
    static Color8 px(const RenderTexture& t, int x, int y) {
        // Pixels are stored row by row: in a 40-wide texture, (20, 10) is index 10 * 40 + 20 =
        // 420.
        return t.Pixels()[static_cast<std::size_t>(y) * t.Width() + x];
    }
    static std::vector<std::uint8_t> read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads to the end of the stream; a file that cannot be opened gives an empty vector,
        // which then fails in decode().
        return {std::istreambuf_iterator<char>(in), {}};
    }
    Ref<engine::Texture2D> decode(const std::vector<std::uint8_t>& bytes) {
        // The 1 x 1 size is only a start, since LoadImage gives the texture the size of the
        // picture.
        auto t = engine::Object::Make<engine::Texture2D>(1, 1);
        EXPECT_TRUE(t->LoadImage(bytes));
        return t;
    }

    fs::path folder;
    Ref<engine::Camera> camera;
};

TEST_F(CaptureTest, ScreenshotIsWrittenOnceTheFrameIsDrawn) {
    Tovik::CaptureHelper::Capture("shot.png");
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
    engine::Player::Step(0.02f);
    ASSERT_TRUE(fs::exists(folder / "shot.png"));
    auto picture = decode(read(folder / "shot.png"));
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->GetPixel(20, 10), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel(1, 1), (Color8{0, 0, 255, 255}));

    // Both calls need the host at the moment of asking, so the failure reaches the caller directly
    // and not in a later frame.
    Tovik::CaptureTaskHost::Instance = nullptr;
    EXPECT_THROW(Tovik::CaptureHelper::Capture("x.png"), engine::NullReferenceException);
    EXPECT_THROW(CameraExtensions::Capture(camera.Get(), 4, 4, 1, nullptr), engine::NullReferenceException);
}

TEST_F(CaptureTest, DeferredCaptureRendersAtTheEndOfTheFrameBetweenItsCallbacks) {
    auto target = RenderTexture::Create({.width = 40, .height = 20});
    // The camera has a target of its own, of another size, to show that the capture only borrows
    // the camera and puts that target back.
    const auto ownTarget = RenderTexture::Create({.width = 8, .height = 8});
    camera->SetTargetTexture(ownTarget);
    std::vector<std::string> journal;
    // The after-callback is passed first and the before-callback last, the reverse of the order in
    // which they run.
    CameraExtensions::CaptureToTexture(
        camera.Get(), target,
        [&](Ref<RenderTexture> t) {
            journal.push_back(std::string("after ") + (t == target ? "target" : "other") +
                              (CameraExtensions::IsEndOfFrame() ? " end" : ""));
        },
        [&] { journal.push_back(engine::Player::CurrentPhase() == engine::Player::Phase::EndOfFrame ? "before end" : "before"); });
    EXPECT_TRUE(journal.empty());
    engine::Player::Step(0.02f);
    // Both entries end in "end": the before-callback also waits for the end-of-frame phase instead
    // of running when the capture is requested.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "before end");
    EXPECT_EQ(journal[1], "after target end");
    EXPECT_EQ(px(*target, 20, 10), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(px(*target, 1, 1), (Color8{0, 0, 255, 255}));
    EXPECT_TRUE(camera->TargetTexture() == ownTarget);
    EXPECT_FALSE(CameraExtensions::IsEndOfFrame());
}

TEST_F(CaptureTest, OneCallbackPairForTheProcess) {
    auto first = RenderTexture::Create({.width = 4, .height = 4});
    auto second = RenderTexture::Create({.width = 4, .height = 4});
    std::vector<std::string> journal;
    CameraExtensions::CaptureToTexture(camera.Get(), first, [&](Ref<RenderTexture>) { journal.push_back("first"); });
    // Asked for before any frame has run, so this call replaces the stored callbacks while the
    // first capture is still waiting.
    CameraExtensions::CaptureToTexture(camera.Get(), second,
                                       [&](Ref<RenderTexture> t) { journal.push_back(t == first ? "second@first" : "second@second"); });
    engine::Player::Step(0.02f);
    // The first task's render consumes the replaced pair with its own texture; the second calls none.
    EXPECT_EQ(journal, std::vector<std::string>{"second@first"});
}

TEST_F(CaptureTest, CaptureFromAnAfterCallbackRendersAtOnceAndInOrder) {
    std::vector<std::string> journal;
    CameraExtensions::Capture(camera.Get(), 8, 4, 1, [&](Ref<RenderTexture> t) {
        journal.push_back("outer " + std::to_string(t->Width()));
        // The end-of-frame flag is still up inside the callback, so this capture renders within
        // the call. That is why "inner 4" comes before "outer done" in the journal.
        CameraExtensions::Capture(camera.Get(), 2, 2, 4, [&, t](Ref<RenderTexture> inner) {
            journal.push_back("inner " + std::to_string(inner->AntiAliasing()));
            // The callback receives the temporary texture and has to hand it back itself; here the
            // inner callback releases both.
            RTHelper::ReleaseTemp(inner);
            RTHelper::ReleaseTemp(t);
        });
        journal.push_back("outer done");
    });
    engine::Player::Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer 8", "inner 4", "outer done"}));
    // The two released textures differ in size and samples, 8 x 4 with 1 and 2 x 2 with 4, so each
    // stays in the pool as its own entry.
    EXPECT_EQ(RenderTexture::FreeTemporaryCount(), 2);
    auto temp = RTHelper::GetTemp(8, 4);
    EXPECT_EQ(temp->AntiAliasing(), 1);
    EXPECT_FALSE(temp->AutoGenerateMips());
    EXPECT_EQ(temp->DepthBits(), 24);
}

TEST_F(CaptureTest, ThrowingCallbackEndsItsTaskAndLaterCapturesStillWait) {
    engine::LogCapture log;
    CameraExtensions::CaptureToTexture(camera.Get(), RenderTexture::Create({.width = 4, .height = 4}),
                                       [](Ref<RenderTexture>) { throw engine::Exception("boom"); });
    engine::Player::Step(0.02f);
    EXPECT_TRUE(log.Contains("boom"));
    // The flag has to fall even when a callback throws. If it stayed up, the next capture would
    // render inside its own call instead of waiting, which the check of called before the step
    // would catch.
    EXPECT_FALSE(CameraExtensions::IsEndOfFrame());
    bool called = false;
    CameraExtensions::CaptureToTexture(camera.Get(), RenderTexture::Create({.width = 4, .height = 4}),
                                       [&](Ref<RenderTexture>) { called = true; });
    EXPECT_FALSE(called);
    engine::Player::Step(0.02f);
    EXPECT_TRUE(called);
    // A null camera fails after the before-callback, inside the task.
    bool before = false;
    CameraExtensions::CaptureToTexture(nullptr, nullptr, nullptr, [&] { before = true; });
    engine::Player::Step(0.02f);
    EXPECT_TRUE(before);
}

TEST_F(CaptureTest, ConfigTovikMatrixAsksForTheTextureFormOutsideOpenGlAndVulkan) {
    const int id = Tovik::ShaderConfig::IDTovikMatrixVP();
    EXPECT_EQ(engine::ShaderGlobals::PropertyName(id), "tovik_MatrixVP");
    struct Case {
        engine::GraphicsDeviceType type;
        bool renderToTexture;
        bool textureForm;
    };
    // OpenGL ES 2 and Vulkan follow the argument, while Direct3D 12 and Metal take the texture
    // form even when it is false.
    for (const Case& c : {Case{engine::GraphicsDeviceType::OpenGLES2, false, false},
                          Case{engine::GraphicsDeviceType::OpenGLES2, true, true},
                          Case{engine::GraphicsDeviceType::Vulkan, false, false},
                          Case{engine::GraphicsDeviceType::Direct3D12, false, true},
                          Case{engine::GraphicsDeviceType::Metal, false, true}}) {
        // The type is set before both matrices are made, because the projection conversion depends
        // on the current device.
        engine::GraphicsDevice::SetType(c.type);
        CameraExtensions::ConfigTovikMatrix(*camera, 0.5f, -0.25f, c.renderToTexture);
        engine::Matrix4 p = camera->ProjectionMatrix();
        // The obliques replace the third-column terms of the camera's own projection before the
        // device conversion, so a flip of y applies to the vertical one too.
        p.At(0, 2) = 0.5f;
        p.At(1, 2) = -0.25f;
        const engine::Matrix4 want =
            engine::GraphicsDevice::ToDeviceProjection(p, c.textureForm) * camera->WorldToCameraMatrix();
        const engine::Matrix4 got = engine::ShaderGlobals::GetMatrix(id);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-5) << static_cast<int>(c.type);
    }
}

TEST_F(CaptureTest, SaveWritesAPngNamedByTheCallerOrByTheLocalTime) {
    auto rt = RenderTexture::Create({.width = 40, .height = 20});
    camera->SetTargetTexture(rt);
    camera->Render();
    engine::LogCapture log;
    const std::string expected = folder.string() + "/ScreenCapture_9_5_7.png";
    // A missing name and an empty one both fall back to the time-based name. The fixed clock gives
    // both rounds the same path, so the second save overwrites the first, and clearing the log
    // makes each round prove its own message.
    for (const auto& name : {std::optional<std::string>(), std::optional<std::string>("")}) {
        log.Clear();
        EXPECT_EQ(RTHelper::Save(rt, name), expected);
        EXPECT_TRUE(log.Contains("保存成功！" + expected));
    }
    auto picture = decode(read(expected));
    EXPECT_EQ(picture->GetPixel(20, 10), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel(0, 0), (Color8{0, 0, 255, 255}));
    // The caller gives the bare name, and the extension is added for it.
    EXPECT_EQ(RTHelper::Save(rt, "named"), folder.string() + "/named.png");
    EXPECT_TRUE(fs::exists(folder / "named.png"));
    EXPECT_TRUE(RenderTexture::Active().IsNull());  // the active texture is put back
}

TEST_F(CaptureTest, SaveGoesThroughTheHookWhenOneIsInstalled) {
    auto rt = RenderTexture::Create({.width = 4, .height = 2});
    std::string seenName;
    std::vector<std::uint8_t> seenBytes;
    // The hook receives the finished file name and the encoded PNG bytes, and its answer becomes
    // the result of Save. An empty optional passes through as it is, with no log entry and no file
    // in the folder.
    RTHelper::SaveTexture = [&](std::string name, std::vector<std::uint8_t> bytes) -> std::optional<std::string> {
        seenName = name;
        seenBytes = bytes;
        return std::nullopt;
    };
    engine::LogCapture log;
    EXPECT_EQ(RTHelper::Save(rt, "pic"), std::nullopt);
    EXPECT_EQ(seenName, "pic.png");
    EXPECT_EQ(decode(seenBytes)->Width(), 4);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(fs::exists(folder / "pic.png"));
    RTHelper::SaveTexture = [](std::string name, std::vector<std::uint8_t>) -> std::optional<std::string> {
        return "/saved/" + name;
    };
    // The time-based name is chosen before the hook is called, so the hook never has to make one
    // up.
    EXPECT_EQ(RTHelper::Save(rt), "/saved/ScreenCapture_9_5_7.png");
}

TEST_F(CaptureTest, SaveFailuresAreLoggedAndAnswerEmpty) {
    engine::LogCapture log;
    // A failed save answers with an empty string, which stays distinct from the empty optional a
    // hook may return.
    EXPECT_EQ(RTHelper::Save(nullptr), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    auto rt = RenderTexture::Create({.width = 2, .height = 2});
    // The temporary stream closes at the end of this statement, so the file exists before it is
    // named as the data folder. No file can be created beneath a regular file, which makes the
    // write fail.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    engine::Application::SetPersistentDataPath((folder / "blocker").string());
    log.Clear();
    EXPECT_EQ(RTHelper::Save(rt, "x"), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(log.Contains("保存成功"));
}

}  // namespace
