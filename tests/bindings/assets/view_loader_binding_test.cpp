/*
 * Exercises the sprite and skeleton loaders through script code: a picture loaded onto a renderer,
 * its release, and the argument checks on both loaders. Scripts keep their objects in globals,
 * Frame lets the pending load finish, and Eval brings results back as text for comparison. The
 * last step of the load test fetches the loader in C++ to look at the renderer directly.
 */
#include <gtest/gtest.h>

#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "bindings/register_bindings.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using assets_test::AssetTest;

class ViewLoaderBindingTest : public AssetTest {
protected:
    void AddContent() override {
        auto bytes = imagetest::EncodePng(2, 2, std::vector<engine::Color8>(4, {255, 0, 0, 255}));
        Add("Pictures/a.png", std::string(bytes.begin(), bytes.end()));
    }
    void SetUp() override {
        AssetTest::SetUp();
        env = fx.Make(ScriptBindings::RegisterGameBindings);
        env->UsingAction<>();
    }
    void TearDown() override {
        // The globals are cleared while the environment still lives, so scripts no longer refer to
        // the scene objects that DestroyAll removes at the end.
        fx.Run(*env, "globalThis.go = null; globalThis.l = null; globalThis.k = null;");
        env.reset();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }
    std::string Error(const std::string& source) { return fx.ErrorOf(*env, source); }
    void Run(const std::string& source) { fx.Run(*env, source); }
    // String() turns any result into text, null included, so a single string global can carry it
    // back to C++.
    std::string Eval(const std::string& expression) {
        Run("globalThis.out = String(" + expression + ");");
        return script::GetGlobal<std::string>(*env, "out");
    }

    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(ViewLoaderBindingTest, ScriptsLoadASpriteOntoTheRendererTheyGaveTheLoader) {
    Run("globalThis.go = new Host.Engine.SceneObject('View');"
        "globalThis.l = go.AddComponent(Host.Tovik.SpriteLoader);"
        "l.Renderer = go.AddComponent(Host.Engine.SpriteRenderer);"
        "globalThis.calls = 0;"
        "l.LoadAsset('Pictures/a.png', () => { calls++; });");
    EXPECT_EQ(Eval("calls"), "0");
    Frame(3);
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(Eval("l.Renderer.sprite != null && l.Renderer === go.GetComponent(Host.Engine.SpriteRenderer)"), "true");
    Run("l.LoadAsset('Pictures/a.png');");  // no callback: nothing to call
    Run("l.FreeAsset();");
    // Still one call: neither the second load, which had no callback, nor the release ran the
    // first load's function again.
    EXPECT_EQ(Eval("calls"), "1");
    auto loader = script::GetGlobal<engine::Ref<Tovik::SpriteLoader>>(*env, "l");
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->Renderer->GetSprite().IsNull());
}

TEST_F(ViewLoaderBindingTest, MembersRefuseOtherArgumentsAndTheSetterTakesWhatItIsGiven) {
    Run("globalThis.l = new Host.Tovik.SpriteLoader(); globalThis.k = new Host.Tovik.SkeletonLoader();");
    for (const char* loader : {"l", "k"}) {
        SCOPED_TRACE(loader);
        const std::string L = loader;
        for (const char* args : {"", "5", "'a', 5", "'a', () => 0, 1"})
            EXPECT_EQ(Error(L + ".LoadAsset(" + args + ");"), "invalid arguments to LoadAsset") << args;
        // Unlike LoadAsset, FreeAsset ignores surplus arguments instead of refusing them.
        EXPECT_EQ(Error(L + ".FreeAsset(1, 2);"), "");
    }
    EXPECT_EQ(Error("l.Renderer = null;"), "");
    EXPECT_EQ(Eval("l.Renderer"), "null");
    EXPECT_EQ(Error("k.Skeleton = null;"), "");
    EXPECT_EQ(Eval("typeof Host.Tovik.TemplateLoader"), "undefined");
}

}  // namespace
