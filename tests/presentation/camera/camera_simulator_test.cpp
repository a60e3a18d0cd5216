/*
 * Checks how a CameraSimulator turns its lens settings and transform into a view-projection
 * matrix, and how that matrix reaches the shaders. Publishing writes the matrix into one of four
 * shared slots of CameraSimulatorUpdater, and the next camera to render pushes the whole array to
 * the shader globals once. The tests read the slots for what was published and the globals for
 * what was pushed, and compare both with a matrix worked out separately in the fixture. All of
 * this state is process-wide, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "presentation/camera/camera_simulator.h"
#include "presentation/camera/shader_config.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/graphics_device.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/shader_globals.h"
#include "runtime/engine/transform.h"

namespace {

using engine::Matrix4;
using engine::Vector3;
using Tovik::CameraSimulator;
using Tovik::CameraSimulatorUpdater;
using Tovik::ShaderConfig;
using VP = CameraSimulator::TovikVPIndex;

class CameraSimulatorTest : public ::testing::Test {
protected:
    // Without these resets, counts such as pushes() would include what earlier tests pushed. The
    // 200 x 100 screen gives the aspect of 2 that expected() has built in.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::GraphicsDevice::Reset();
        engine::ShaderGlobals::Reset();
        CameraSimulatorUpdater::ResetForTests();
        engine::Screen::SetSize(200, 100);
    }
    void TearDown() override {
        engine::Player::Reset();
        engine::GraphicsDevice::Reset();
        CameraSimulatorUpdater::ResetForTests();
    }

    // Its slot is authored before it is enabled, as on a scene object in a scene file.
    engine::Ref<CameraSimulator> simulator(const std::string& name, VP slot = VP::One) {
        auto object = engine::SceneObject::Create(name);
        // On an inactive object AddComponent does not enable the simulator yet. Enabling
        // publishes, so on an active object the matrix would go out under whatever slot the
        // component starts with.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, 0, 10});
        object->GetTransform()->SetEulerAngles({0, 180, 0});  // looking down world -z
        auto s = object->AddComponent<CameraSimulator>();
        s->VPIndex = slot;
        object->SetActive(true);
        return s;
    }
    // The revision rises with each write of the array, which tells a repeated push of equal values
    // from no push at all.
    static int pushes() { return engine::ShaderGlobals::Revision(ShaderConfig::IDTovikMatrixVPArray()); }
    static std::vector<Matrix4> pushed() {
        return engine::ShaderGlobals::GetMatrixArray(ShaderConfig::IDTovikMatrixVPArray());
    }
    static void expectNear(const Matrix4& a, const Matrix4& b) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5) << "element " << i;
    }
    // The view-projection by the book: OpenGL perspective with obliques, view looking down -z.
    static Matrix4 expected(CameraSimulator& s) {
        // The aspect of 2 holds for the 200 x 100 screen only, and no device flip is applied;
        // tests that change either one compare single elements.
        Matrix4 p = Matrix4::Perspective(s.FinalFOV(), 2.0f, s.NearClipPlane(), s.FarClipPlane());
        // In the third column the obliques are multiplied by the view depth, which the perspective
        // division takes out again, so they shift the picture equally at every depth.
        p.At(0, 2) = s.HorizontalOblique();
        p.At(1, 2) = s.VerticalOblique();
        Matrix4 v = s.GetTransform()->WorldToLocal();
        // The transform looks along its own +z, but this projection takes w from -z. Without the
        // sign change, points in front would get a negative w.
        for (int c = 0; c < 4; ++c) v.At(2, c) = -v.At(2, c);
        return p * v;
    }
};

TEST_F(CameraSimulatorTest, FinalFovFollowsTheZoom) {
    auto s = simulator("S");
    struct Case {
        float fov, scale, expected;
    };
    // Zoom divides the tangent of the half angle: at scale 2, tan(30 deg) = 0.5774 becomes 0.2887,
    // an angle of 16.1021 degrees, doubled to 32.2042. At 0.5 it becomes 1.1547 and gives 98.2132.
    // Scale 0 has no such quotient and answers 0.
    for (const Case& c : {Case{60, 1, 60}, Case{60, 2, 32.2042f}, Case{60, 0.5f, 98.2132f}, Case{45, 1, 45},
                          Case{60, 0, 0}}) {
        s->SetFieldOfView(c.fov);
        s->SetScale(c.scale);
        EXPECT_NEAR(s->FinalFOV(), c.expected, 1e-3) << c.fov << " at " << c.scale;
    }
    // The last case left the field of view at 60. The exact comparison allows no rounding from a
    // trip through tangent and arctangent at scale 1.
    s->SetScale(1);
    EXPECT_EQ(s->FinalFOV(), 60.0f);  // exactly the field of view
}

TEST_F(CameraSimulatorTest, EnablingPublishesItsSlotAndTheNextCameraPushesAllFour) {
    auto s = simulator("S", VP::Three);
    EXPECT_TRUE(CameraSimulatorUpdater::NeedUpdate());
    const auto& slots = CameraSimulatorUpdater::Slots();
    // VP::Three is index 2. Activation alone has filled it, before any frame has run, while a slot
    // nobody published still equals a default Matrix4.
    expectNear(slots[2], expected(*s));
    EXPECT_TRUE(slots[0] == Matrix4{});
    EXPECT_EQ(pushes(), 0);  // nothing before a camera renders

    engine::SceneObject::Create("Cam")->AddComponent<engine::Camera>();
    engine::SceneObject::Create("Cam2")->AddComponent<engine::Camera>();
    engine::Player::Step(0.02f);
    EXPECT_EQ(pushes(), 1);  // two cameras, one push
    ASSERT_EQ(pushed().size(), 4u);
    expectNear(pushed()[2], expected(*s));
    EXPECT_TRUE(pushed()[0] == Matrix4{} && pushed()[1] == Matrix4{} && pushed()[3] == Matrix4{});

    engine::Player::Step(0.02f);
    EXPECT_EQ(pushes(), 1);  // no publication, no push

    // Two publications before rendering: one push with the later values.
    s->SetFieldOfView(40);
    s->UpdateTovikMatrix(false);
    s->SetVerticalOblique(0.25f);
    s->UpdateTovikMatrix(false);
    engine::Player::Step(0.02f);
    EXPECT_EQ(pushes(), 2);
    expectNear(pushed()[2], expected(*s));
    // The half turn gives world z a factor of 1 in the view's z row, so the oblique appears
    // unchanged in the product.
    EXPECT_EQ(pushed()[2].At(1, 2), 0.25f);
}

TEST_F(CameraSimulatorTest, SettersMarkOnlyAndTheScreenAspectShowsAtTheNextPublication) {
    auto s = simulator("S");
    const Matrix4 before = CameraSimulatorUpdater::Slots()[0];
    s->SetFieldOfView(30);
    s->SetHorizontalOblique(0.5f);
    EXPECT_TRUE(CameraSimulatorUpdater::Slots()[0] == before);
    engine::Screen::SetSize(100, 100);
    s->UpdateTovikMatrix(false);
    const Matrix4 square = CameraSimulatorUpdater::Slots()[0];
    // With a field of view of 30, both focal terms are cot(15 deg) = 3.732 at aspect 1. At the
    // earlier aspect of 2 the x term would be half as large.
    EXPECT_NEAR(square.At(0, 0), -square.At(1, 1), 1e-5);  // aspect 1 (x turned by the half turn)
    EXPECT_NEAR(square.At(0, 2), 0.5f, 1e-6);
}

TEST_F(CameraSimulatorTest, DeviceConversionTakesTheFlagOnlyOnOpenGlFamilyAndVulkan) {
    auto s = simulator("S");
    struct Case {
        engine::GraphicsDeviceType type;
        bool authored;
        bool flipped;
    };
    // On OpenGL the flag changes nothing, on Vulkan it decides the flip, and on Direct3D 11 and
    // Metal y is flipped even with the flag off.
    for (const Case& c : {Case{engine::GraphicsDeviceType::OpenGLES3, false, false},
                          Case{engine::GraphicsDeviceType::OpenGLCore, true, false},
                          Case{engine::GraphicsDeviceType::Vulkan, false, false},
                          Case{engine::GraphicsDeviceType::Vulkan, true, true},
                          Case{engine::GraphicsDeviceType::Direct3D11, false, true},
                          Case{engine::GraphicsDeviceType::Metal, false, true}}) {
        engine::GraphicsDevice::SetType(c.type);
        s->UpdateTovikMatrix(c.authored);
        EXPECT_EQ(s->RenderToTexture, c.authored);
        const Matrix4 gl = expected(*s);
        const Matrix4 got = CameraSimulatorUpdater::Slots()[0];
        EXPECT_NEAR(got.At(1, 1), c.flipped ? -gl.At(1, 1) : gl.At(1, 1), 1e-5) << static_cast<int>(c.type);
    }
}

TEST_F(CameraSimulatorTest, WorldAndScreenRoundTrip) {
    auto s = simulator("S");
    s->SetScale(1.5f);
    s->UpdateTovikMatrix(false);
    // The point lies on the viewing axis, 10 - 3 = 7 units ahead, so the zoom cannot move it from
    // the middle of the 200 x 100 screen.
    const Vector3 centre = s->WorldToScreen({0, 0, 3});
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 50, 1e-3);
    EXPECT_NEAR(centre.z, 7, 1e-4);  // its depth along the forward axis
    s->SetHorizontalOblique(0.2f);
    s->SetVerticalOblique(-0.1f);
    s->GetTransform()->SetEulerAngles({15, 160, 0});
    s->UpdateTovikMatrix(false);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, -3}, Vector3{-2, 0.5f, 4}}) {
        // The z of the screen point carries the depth needed to undo the perspective division, so
        // the whole vector is passed back.
        const Vector3 back = s->ScreenToWorld(s->WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
}

TEST_F(CameraSimulatorTest, AlwaysUpdatePublishesEveryFrameWithTheFlagOff) {
    auto s = simulator("S", VP::Two);
    // Starts as true so that the per-frame publication is seen to overwrite it.
    s->RenderToTexture = true;
    s->AlwaysUpdateMatrix = true;
    engine::SceneObject::Create("Cam")->AddComponent<engine::Camera>();
    engine::Player::Step(0.02f);
    EXPECT_FALSE(s->RenderToTexture);
    s->GetTransform()->SetPosition({0, 0, 20});
    engine::Player::Step(0.02f);
    // Enabling published as well, but before the first step, so it shares that step's push. The
    // move to z = 20 is picked up without an explicit publication.
    EXPECT_EQ(pushes(), 2);
    expectNear(pushed()[1], expected(*s));
}

TEST_F(CameraSimulatorTest, GetFindsTheFirstCreatedByNameAndForgetsDestroyedOnes) {
    auto first = simulator("Main");
    auto second = simulator("Main");
    // Two simulators share the name, so the second can be found only once the first is gone. The
    // match is case-sensitive, and a miss gives a null reference instead of throwing.
    EXPECT_TRUE(CameraSimulator::Get("Main") == first);
    EXPECT_TRUE(CameraSimulator::Get("main").IsNull());
    EXPECT_TRUE(CameraSimulator::Get("Other").IsNull());
    engine::Object::DestroyImmediate(first->GetSceneObject());
    EXPECT_TRUE(CameraSimulator::Get("Main") == second);
    // Disabled ones are still found.
    second->SetEnabled(false);
    EXPECT_TRUE(CameraSimulator::Get("Main") == second);
}

TEST_F(CameraSimulatorTest, SlotOutsideTheArrayFailsAndKeepsTheSlots) {
    auto s = simulator("S");
    const auto before = CameraSimulatorUpdater::Slots();
    s->VPIndex = static_cast<VP>(4);
    // The new field of view makes a stray write visible: with the old one, slot 0 would receive
    // the matrix it already holds.
    s->SetFieldOfView(20);
    EXPECT_THROW(s->UpdateTovikMatrix(false), Tovik::IndexOutOfRangeException);
    EXPECT_THROW(CameraSimulatorUpdater::UpdateVP(-1, Matrix4::Identity()), Tovik::IndexOutOfRangeException);
    EXPECT_TRUE(CameraSimulatorUpdater::Slots() == before);
}

}  // namespace
