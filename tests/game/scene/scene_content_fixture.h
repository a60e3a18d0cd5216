#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bindings/register_bindings.h"
#include "game/scene/scene_authored_types.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/log.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "runtime/tween/tween_manager.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/script/script_fixture.h"

namespace scenetest {

struct Expect {
    const char* expression;
    const char* expected;
};

using imagetest::SolidPng;

inline std::string SolidPng(int width, int height, engine::Color8 colour) {
    auto bytes = imagetest::EncodePng(width, height,
                                      std::vector<engine::Color8>(static_cast<std::size_t>(width * height), colour));
    return {bytes.begin(), bytes.end()};
}

// A clip file moving the object's child "Mark" along x from 0 to 1 over `length`, with its events.
inline std::string ClipFile(const char* wrap, float length, const std::string& events = "") {
    return std::string(R"({"wrap": ")") + wrap + R"(", "curves": [{"path": "Mark", "channel": "LocalPositionX",
        "keys": [[0, 0], [)" + std::to_string(length) + R"(, 1]]}], "events": [)" + events + "]}";
}

inline std::string Event(float time, const char* operation) {
    return R"({"time": )" + std::to_string(time) + R"(, "operation": ")" + operation + R"("})";
}

// Packed scene content with the asset manager and the game's script environment on it, stepped at
// 60 frames a second. Subclasses add their templates and clips.
class SceneContentTest : public assets_test::AssetTest {
protected:
    void SetUp() override {
        Game::RegisterSceneAuthoredTypes();
        AssetTest::SetUp();
        tween::TweenManager::SetDefaultAutoPlay(true);
        env = fx.Make(ScriptBindings::RegisterGameBindings);
        env->UsingAction<>();
        log = std::make_unique<engine::LogCapture>();
        Run("globalThis.log = [];");
    }
    void TearDown() override {
        Run("for (const k of Object.keys(globalThis)) if (k !== 'log') globalThis[k] = null;");
        env.reset();
        log.reset();
        AssetTest::TearDown();
        tween::TweenManager::Reset();
        engine::Object::DestroyAll();
    }

    void Run(const std::string& source) { fx.Run(*env, source); }
    std::string Eval(const std::string& expression) {
        Run("try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    void Check(std::initializer_list<Expect> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(Eval(c.expression), c.expected);
        }
    }
    // The script's global `name`: the object of the template at `address`, as the game's scripts make
    // one (loaded, taken from the asset manager, instantiated at the root), then `.GetComponent(kind)`;
    // anything logged while loading fails the test.
    void Make(const std::string& name, const std::string& address, const std::string& kind) {
        instantiate(name, address, kind, true);
    }
    // The script's `name`: the component `type` (a script class, "Host.Game.FlyEffect") of an
    // instance of the template at `address`, loaded and taken from the asset manager as the game's
    // scripts do; without a type, the instance's scene object.
    void Instantiate(const std::string& name, const std::string& address, const std::string& type = "") {
        instantiate(name, address, type, false);
        ASSERT_EQ(Eval(name + " === null"), "false") << address;
    }
    template <class T>
    engine::Ref<T> Global(const std::string& name) {
        return script::GetGlobal<engine::Ref<T>>(*env, name.c_str());
    }
    static void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }

    // An orthographic camera at (x, y, -10) seeing `halfHeight` world units up and down; the
    // picture is kept as captures/<name>.png.
    static std::vector<engine::Color8> Capture(const std::string& name, int width, int height, engine::Vector3 at,
                                               float halfHeight) {
        engine::Screen::SetSize(width, height);
        auto object = engine::SceneObject::Create("CaptureCamera");
        object->GetTransform()->SetPosition({at.x, at.y, -10});
        auto camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(halfHeight);
        camera->SetBackgroundColor({0.12f, 0.12f, 0.14f, 1});
        camera->SetTargetTexture(engine::RenderTexture::Create({.width = width, .height = height}));
        camera->Render();
        auto pixels = camera->TargetTexture()->Pixels();
        enginetest::KeepCapture(name, width, height, pixels);
        engine::Object::DestroyImmediate(object);
        return pixels;
    }

    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
    std::unique_ptr<engine::LogCapture> log;

private:
    void instantiate(const std::string& name, const std::string& address, const std::string& type, bool quietLoad) {
        Run("Host.Tovik.AssetManager.LoadTemplate('" + address + "');");
        Frame(2);
        if (quietLoad)
            for (const auto& entry : log->Entries()) ADD_FAILURE() << entry.message;
        Run("globalThis." + name + " = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('" + address +
            "'), null)" + (type.empty() ? "" : ".GetComponent(" + type + ")") + ";");
    }
};

}  // namespace scenetest
