/*
 * Runs script snippets against two asset-managed UI loaders and compares the script's view with
 * the asset manager's own books. The fixture registers a little content, then makes a script
 * environment with the game bindings. Scripts set an address or call LoadAsset, Frame lets the
 * load finish, and Eval brings the script's answer back as text. Refs reads the manager's
 * reference counts directly, which shows when a loader takes its reference and when it gives it
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/register_bindings.h"
#include "presentation/ui_loaders/asset_ui_loader.h"
#include "presentation/ui_loaders/asset_ui_loader_3d.h"
#include "runtime/engine/log.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/sprite_renderer.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/script/script_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using assets_test::AssetTest;
using Tovik::AssetManager;

// Scripts make the asset-managed loaders and reach the toolkit's loader members on them.
class AssetUiLoaderBindingTest : public AssetTest {
protected:
    // One 4x2 texture is encoded once and its PNG bytes serve both picture keys, so the source
    // texture can go at once. The atlas splits that width in two: "body" is 2 wide and "hand"
    // starts at x 2. The skeleton data names the skeleton and the atlas by key, so loading it
    // pulls in the whole chain.
    void AddContent() override {
        auto texture = engine::Object::Make<engine::Texture2D>(4, 2);
        const auto png = engine::EncodeToPNG(*texture);
        engine::Object::DestroyImmediate(texture);
        Add("Pictures/a.png", std::string(png.begin(), png.end()));
        Add("Hero/hero.png", std::string(png.begin(), png.end()));
        Add("Hero/hero.atlas.json", R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
            "regions": {"body": {"width": 2, "height": 2}, "hand": {"x": 2, "width": 2, "height": 2}}})");
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("Hero/hero.skeleton-data.json",
            R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
    }
    void SetUp() override {
        AssetTest::SetUp();
        env = fx.Make(ScriptBindings::RegisterGameBindings);
    }
    // The order matters: the script globals let go of their loaders while the environment still
    // runs, then the environment goes, then the asset fixture, then the remaining engine objects.
    // The check on env covers a SetUp that ended before the environment was made.
    void TearDown() override {
        if (env) Run("globalThis.l = globalThis.k = globalThis.m = null;");
        env.reset();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }
    void Run(const std::string& source) { fx.Run(*env, source); }
    // The source must be a single expression, as it is pasted into String(...). Null therefore
    // comes back as "null" and a number as its text, while a thrown error comes back as '!' plus
    // its message instead of leaving the script.
    std::string Eval(const std::string& expression) {
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    // Counts are kept per key and per type, so the same file loaded as another type does not count
    // here. Zero means no entry, no such type under the key, or a count that is really zero.
    static int Refs(const std::string& key, Tovik::TypeKey type) {
        const auto* entry = AssetManager::FindEntry(key, true);
        if (!entry) return 0;
        for (const auto& filed : entry->Entries())
            if (filed.first == type) return filed.second->RefCount();
        return 0;
    }

    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(AssetUiLoaderBindingTest, TheImageLoaderLoadsThroughTheAssetManagerFromScripts) {
    Run("globalThis.l = new Host.Tovik.AssetUiLoader();");
    EXPECT_EQ(Eval("l.ExternalType === Host.Engine.Texture2D"), "true");
    EXPECT_EQ(Eval("l instanceof Host.UI.Loader"), "true");
    // ExternalType is set before url because assigning url starts the load with the type then in
    // place: the reference is already filed under Sprite on the next line, before a frame has run.
    Run("l.ExternalType = Host.Engine.Sprite; l.fill = 1; l.url = 'Pictures/a.png';");
    EXPECT_EQ(Refs("Pictures/a.png", typeid(engine::Sprite)), 1);
    EXPECT_EQ(Eval("l.texture"), "null");
    Frame(3);
    EXPECT_EQ(Eval("l.url"), "Pictures/a.png");
    EXPECT_EQ(Eval("l.fill"), "1");
    EXPECT_EQ(Eval("l.texture.AssetUrl"), "Pictures/a.png");
    EXPECT_EQ(Eval("l.texture.width + 'x' + l.texture.height"), "4x2");
    EXPECT_EQ(Eval("l.texture.refCount"), "1");
    // A second wrapper around the same native texture shares the pixels, hence the width 4, but
    // not the loader's bookkeeping: it has no AssetUrl and counts no references.
    Run("globalThis.m = new Host.UI.Texture(l.texture.nativeTexture);");
    EXPECT_EQ(Eval("m.width + ' ' + m.AssetUrl + ' ' + m.refCount"), "4 null 0");
    Run("l.Dispose();");
    EXPECT_EQ(Refs("Pictures/a.png", typeid(engine::Sprite)), 0);
    EXPECT_EQ(Eval("l.texture"), "null");

    // The toolkit's own loader has no way to load an external address.
    Run("globalThis.m = new Host.UI.Loader(); m.url = 'Pictures/a.png';");
    EXPECT_EQ(Eval("m.loadFailed"), "true");
}

TEST_F(AssetUiLoaderBindingTest, The3DLoaderStartsTheGivenAnimationAndOffersTheSkeletonOperations) {
    Run("globalThis.k = new Host.Tovik.AssetUiLoader3D();");
    EXPECT_EQ(Eval("k.GetMaterials()"), "null");
    Run("k.SetAnimation(0, 'idle', true); k.Play('idle'); k.SetupPose();");  // nothing shows: nothing happens
    // The second argument names the animation to start, found on track 0 after the load. The
    // reference is taken during the call, while the content needs frames to appear.
    Run("k.LoadAsset('Hero/hero.skeleton-data.json', 'wave', true);");
    EXPECT_EQ(Refs("Hero/hero.skeleton-data.json", typeid(Tovik::SkeletonDataType)), 1);
    Frame(3);
    EXPECT_EQ(Eval("k.content.AssetUrl"), "Hero/hero.skeleton-data.json");
    EXPECT_EQ(Eval("k.skeletonAnimation.AnimationState.GetCurrent(0).Animation.Name"), "wave");
    EXPECT_EQ(Eval("k.GetMaterials().Count"), "1");
    // Track 1 is started next to track 0.
    Run("k.SetAnimation(1, 'idle', false);");
    EXPECT_EQ(Eval("k.skeletonAnimation.AnimationState.GetCurrent(1).Animation.Name"), "idle");
    // Package-free data replaces the external skeleton, whose reference goes back.
    Run("k.SetSkeletonWithItem(k.skeletonAnimation.SkeletonDataAsset, 100, 50, new Host.Engine.Vector2(10, 20));");
    EXPECT_EQ(Refs("Hero/hero.skeleton-data.json", typeid(Tovik::SkeletonDataType)), 0);
    EXPECT_EQ(Eval("k.contentItem !== null && k.content.AssetUrl === null"), "true");
    // The layout settings both loaders share; a disposed loader keeps them.
    Run("k.align = 1; k.verticalAlign = 2; k.fill = 4; k.shrinkOnly = true; k.autoSize = true;");
    EXPECT_EQ(Eval("[k.align, k.verticalAlign, k.fill, k.shrinkOnly, k.autoSize].join()"), "1,2,4,true,true");
    Run("k.Dispose(); k.align = 0; k.autoSize = false;");
    EXPECT_EQ(Eval("k.skeletonAnimation"), "null");
    EXPECT_EQ(Eval("[k.align, k.autoSize].join()"), "1,true");
}

}  // namespace
