/*
 * Checks the script side of camera simulators, temporary render textures and camera captures. The
 * fixture resets the static state these share, puts a camera in front of the origin and gives
 * captures a host component and a private output folder. Tables of expressions are then evaluated
 * in order in one script environment, so later rows build on what earlier rows left behind.
 * Player::Step is what carries published matrices to the shader globals and runs deferred
 * captures, so checks before and after a step tell immediate effects from deferred ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "presentation/camera/camera_simulator.h"
#include "presentation/camera/camera_simulator_updater.h"
#include "presentation/camera/shader_config.h"
#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "runtime/engine/application.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/shader_globals.h"
#include "runtime/engine/transform.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

namespace fs = std::filesystem;
using svctest::EvalCase;

// An empty component: it exists to be attached to "Bootstrap" and stored as
// CaptureTaskHost::Instance, which deferred captures need.
class Host : public engine::Component {};

class CameraCaptureBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::RenderTexture::Reset();
        engine::ShaderGlobals::Reset();
        Tovik::CameraSimulatorUpdater::ResetForTests();
        Tovik::CameraExtensions::ResetForTests();
        // The projection checks rest on this size: a point straight ahead of the simulator lands
        // at the centre, (10, 5).
        engine::Screen::SetSize(20, 10);
        // The process id in the name keeps test processes running side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("tovik-capture-binding-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // A fixed clock makes the default file name predictable. The parts are not padded: 23, 0,
        // 9 gives ScreenCapture_23_0_9.png.
        Tovik::RTHelper::Clock = [] { return Tovik::RTHelper::LocalTime{23, 0, 9}; };
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<Host>();
        auto object = engine::SceneObject::Create("Cam");
        // From z 10, a half turn about y makes the camera look back along z towards the origin.
        object->GetTransform()->SetPosition({0, 0, 10});
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        camera = object->AddComponent<engine::Camera>();
        script::SetGlobal(*env, "cam", camera);
        Run("globalThis.Sim = Host.Tovik.CameraSimulator; globalThis.RT = Host.Tovik.RTHelper;"
            "globalThis.V3 = Host.Engine.Vector3;");
    }
    // Script references go first, including the SaveTexture callback, which is a script function
    // held by a C++ static. The statics are cleared next, and the base fixture's TearDown comes
    // last.
    void TearDown() override {
        Run("globalThis.cam = null; globalThis.t = null; RT.SaveTexture = null;");
        Tovik::CaptureTaskHost::Instance = nullptr;
        Tovik::RTHelper::SaveTexture = nullptr;
        Tovik::CameraExtensions::ResetForTests();
        engine::Player::Reset();
        engine::RenderTexture::Reset();
        fs::remove_all(folder);
        svctest::ServicesScriptTest::TearDown();
    }
    // A failed row does not stop the table, and the trace names its expression. Rows run in order
    // against the same objects, so moving or removing one can change the result of those after it.
    void Check(const std::vector<EvalCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(Eval(c.expression), c.expected);
        }
    }
    fs::path folder;
    engine::Ref<engine::Camera> camera;
};

TEST_F(CameraCaptureBindingTest, ScriptsDriveSimulatorsFoundByName) {
    auto object = engine::SceneObject::Create("Sim");
    object->GetTransform()->SetPosition({0, 0, 10});
    object->GetTransform()->SetEulerAngles({0, 180, 0});
    auto sim = object->AddComponent<Tovik::CameraSimulator>();
    // Scale divides the tangent of the half angle: with a field of view of 60 and Scale 2, 2 *
    // atan(tan(30) / 2) is 32.2042 degrees. The oblique values set for the round trip of the
    // properties are put back to 0 before the projection rows, otherwise the point would leave the
    // centre. There, (0, 0, 4) seen from z 10 has depth 6. ScreenToWorld must undo WorldToScreen,
    // so (1, 2, 3) comes back unchanged.
    Check({
        {"Sim.Get('none')", "null"},
        {"Sim.Get('Sim') === Sim.Get('Sim')", "true"},
        {"(() => { const s = Sim.Get('Sim'); s.Scale = 2; return s.FinalFOV.toFixed(4); })()", "32.2042"},
        {"(() => { const s = Sim.Get('Sim'); s.FieldOfView = 50; s.Scale = 1; return s.FinalFOV; })()", "50"},
        {"(() => { const s = Sim.Get('Sim'); s.NearClipPlane = 1; s.FarClipPlane = 50; s.VerticalOblique = 0.5;"
         " s.HorizontalOblique = -0.5; return [s.NearClipPlane, s.FarClipPlane, s.VerticalOblique, s.HorizontalOblique].join(); })()",
         "1,50,0.5,-0.5"},
        {"(() => { const s = Sim.Get('Sim'); s.VPIndex = 3; s.UpdateTovikMatrix(true); return s.RenderToTexture; })()", "true"},
        {"(() => { const s = Sim.Get('Sim'); s.HorizontalOblique = 0; s.VerticalOblique = 0; s.UpdateTovikMatrix(false);"
         " const p = s.WorldToScreen(new V3(0, 0, 4)); return [p.x, p.y, p.z].map(v => v.toFixed(3)).join(); })()",
         "10.000,5.000,6.000"},
        {"(() => { const s = Sim.Get('Sim'); const w = s.ScreenToWorld(s.WorldToScreen(new V3(1, 2, 3)));"
         " return [w.x, w.y, w.z].map(v => v.toFixed(3)).join(); })()",
         "1.000,2.000,3.000"},
        {"(() => { const s = Sim.Get('Sim'); s.AlwaysUpdateMatrix = true; return s.AlwaysUpdateMatrix; })()", "true"},
        {"new Sim().FieldOfView", "60"},
    });
    // VPIndex counts from 0, so the script's 3 is the enum's Four and fills the last of four
    // slots.
    EXPECT_FALSE(Tovik::CameraSimulatorUpdater::Slots()[3] == engine::Matrix4{});
    EXPECT_EQ(sim->VPIndex, Tovik::CameraSimulator::TovikVPIndex::Four);
    // No range check on the setter; the publication fails.
    EXPECT_TRUE(StartsWith(Eval("(() => { const s = Sim.Get('Sim'); s.VPIndex = 9; s.UpdateTovikMatrix(false); })()"),
                           "!c# exception:Index was outside the bounds of the array.,stack:"));
    // Published slots reach the shader global before the next camera renders.
    engine::Player::Step(0.02f);
    const auto pushed = engine::ShaderGlobals::GetMatrixArray(Tovik::ShaderConfig::IDTovikMatrixVPArray());
    ASSERT_EQ(pushed.size(), 4u);
    // The global receives the whole array, with each slot at its own index.
    EXPECT_TRUE(pushed[3] == Tovik::CameraSimulatorUpdater::Slots()[3]);
}

TEST_F(CameraCaptureBindingTest, StaticHelpersRefuseConstructionAndCheckTheirArguments) {
    const std::string timed = folder.string() + "/ScreenCapture_23_0_9.png";
    const std::string named = folder.string() + "/named.png";
    // The row that calls GetTemp(4, 2) stores t for the saves after it. A missing or null name
    // falls back to the timed name, and a given name gets ".png" added. Once a script sets
    // SaveTexture, it receives the name and the PNG bytes as an ArrayBuffer, and its result, null
    // included, becomes the result of Save. The last row shows pooling: a released texture is
    // handed out again for an equal request.
    Check({
        {"new Host.Tovik.CaptureHelper()", "!invalid arguments to Tovik.CaptureHelper constructor"},
        {"new RT()", "!invalid arguments to Tovik.RTHelper constructor"},
        {"RT.GetTemp(4)", "!invalid arguments to GetTemp"},
        {"RT.GetTemp(4, 2, 2, 1)", "!invalid arguments to GetTemp"},
        {"RT.GetTemp('a', 2)", "!invalid arguments to GetTemp"},
        {"(globalThis.t = RT.GetTemp(4, 2)) !== null", "true"},
        {"RT.Save(1)", "!invalid arguments to Save"},
        {"RT.Save(t, 5)", "!invalid arguments to Save"},
        {"RT.Save(t, 'a', 'b')", "!invalid arguments to Save"},
        {"RT.Save(t)", timed.c_str()},
        {"RT.Save(t, null, 0)", timed.c_str()},
        {"RT.Save(t, 'named')", named.c_str()},
        {"RT.Save(null)", ""},
        {"(RT.SaveTexture = (name, bytes) => '/js/' + name + ':' + (bytes instanceof ArrayBuffer), RT.Save(t, 'p'))",
         "/js/p.png:true"},
        {"typeof RT.SaveTexture", "function"},
        {"(RT.SaveTexture = () => null, RT.Save(t))", "null"},
        {"(RT.ReleaseTemp(t), RT.GetTemp(4, 2) === t)", "true"},
    });
    // The released and reused texture is still the script's t. With no third argument to GetTemp
    // it has one sample, and mips are not generated automatically.
    auto t = script::GetGlobal<engine::Ref<engine::RenderTexture>>(*env, "t");
    EXPECT_EQ(t->AntiAliasing(), 1);
    EXPECT_FALSE(t->AutoGenerateMips());
    // The "named" save ran before the script callback was installed, so it went to disk.
    EXPECT_TRUE(fs::exists(folder / "named.png"));
}

TEST_F(CameraCaptureBindingTest, CameraMembersCaptureAndConfigure) {
    // Argument errors are raised during the call, but an accepted Capture just queues its work:
    // the log still has length 0 when the expression ends.
    Check({
        {"cam.Capture(4, 4)", "!invalid arguments to Capture"},
        {"cam.Capture(4, 4, 1, 'x')", "!invalid arguments to Capture"},
        {"cam.CaptureToTexture(5, null)", "!invalid arguments to CaptureToTexture"},
        {"cam.CaptureToTexture(null)", "!invalid arguments to CaptureToTexture"},
        {"cam.ConfigTovikMatrix(1, 2, true, 4)", "!invalid arguments to ConfigTovikMatrix"},
        {"cam.ConfigTovikMatrix('a')", "!invalid arguments to ConfigTovikMatrix"},
        {"cam.ConfigTovikMatrix(1, 2, 3)", "!invalid arguments to ConfigTovikMatrix"},
        {"cam.ConfigTovikMatrix()", "undefined"},
        {"cam.ConfigTovikMatrix(0.5, 0.25)", "undefined"},
        {"(globalThis.log = [], cam.Capture(8, 4, 2, t => { log.push('after'); globalThis.t = t; }, () => log.push('before')),"
         " log.length)",
         "0"},
    });
    // The last accepted ConfigTovikMatrix call passed 0.5 first, and that horizontal shift shows
    // up in element (0, 2) of the published matrix, without a step in between.
    const engine::Matrix4 vp = engine::ShaderGlobals::GetMatrix(Tovik::ShaderConfig::IDTovikMatrixVP());
    EXPECT_NEAR(vp.At(0, 2), 0.5f, 1e-5);
    // One step runs the queued capture, with the before-callback ahead of the after-callback.
    engine::Player::Step(0.02f);
    EXPECT_EQ(Eval("log.join()"), "before,after");
    auto t = script::GetGlobal<engine::Ref<engine::RenderTexture>>(*env, "t");
    ASSERT_TRUE(t.Alive());
    // Width 8 and two samples come from the first and third arguments of Capture.
    EXPECT_EQ(t->Width(), 8);
    EXPECT_EQ(t->AntiAliasing(), 2);
    // Scripts chain captures from the after-callback; they render at once.
    Check({{"(log = [], cam.CaptureToTexture(t, r => { log.push('a'); cam.CaptureToTexture(r, () => log.push('b')); log.push('c'); }),"
            " log.length)",
            "0"}});
    engine::Player::Step(0.02f);
    // "b" between "a" and "c" proves the nested capture finished inside the callback. Had it been
    // queued, "c" would come before "b".
    EXPECT_EQ(Eval("log.join()"), "a,b,c");
    // Without a task host the deferred operations fail as null references.
    Tovik::CaptureTaskHost::Instance = nullptr;
    EXPECT_TRUE(StartsWith(Eval("Host.Tovik.CaptureHelper.Capture('x.png')"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("cam.CaptureToTexture(t, null)"), "!c# exception:"));
}

}  // namespace
