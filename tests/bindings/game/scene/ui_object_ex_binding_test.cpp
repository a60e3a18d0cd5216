#include <gtest/gtest.h>

#include <memory>

#include "game/scene/load_image.h"
#include "presentation/capture/capture_task_host.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/ui/image.h"
#include "runtime/ui/loader_3d.h"
#include "services/load_image_manager.h"
#include "tests/bindings/game/scene/ui_ex_script_fixture.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/net/loopback_server.h"
#include "tests/runtime/ui/ui_skeleton_fixture.h"

namespace {

using svctest::EvalCase;

// Scripts call the game's helpers on UI text fields, images, 3D loaders, components and skeleton
// animations. `ld` is a 3D loader under the root; `asset` the tiny skeleton ("idle", "wave" of 2 s).
class UiObjectExBindingTest : public uiextest::UiExScriptTest {
protected:
    engine::Ref<skeleton::SkeletonDataAsset> asset;
    std::shared_ptr<ui::Loader3D> loader;

    void SetUp() override {
        uiextest::UiExScriptTest::SetUp();
        asset = ui_test::TinySkeletonAsset();
        loader = std::make_shared<ui::Loader3D>();
        ui::Root::Instance()->AddChild(loader);
        script::SetGlobal(*env, "asset", asset);
        script::SetGlobal(*env, "ld", std::static_pointer_cast<ui::Object>(loader));
    }
    void TearDown() override {
        loader.reset();
        asset = nullptr;
        uiextest::UiExScriptTest::TearDown();
    }
    float Alpha() const { return loader->SkeletonAnimation()->GetSkeleton()->Color.a; }
};

TEST_F(UiObjectExBindingTest, ColoursFromIntegerComponents) {
    Run("globalThis.t = new U.TextField(); t.color = new E.Color(0, 0, 1, 0.5);"
        "globalThis.i = new U.Image(); i.color = new E.Color(0, 0, 1, 0.5);");
    const EvalCase cases[] = {
        {"(t.SetColor(255, 0, 0), [t.color.r, t.color.g, t.color.b, t.color.a].join())", "1,0,0,0.5"},
        {"(t.SetColor(0, 255, 0, 0), [t.color.r, t.color.g, t.color.a].join())", "0,1,0"},
        {"(i.SetColor(255, 0, 0), [i.color.r, i.color.b, i.color.a].join())", "1,0,0.5"},
        {"(i.SetColor(0, 0, 255, 255), [i.color.b, i.color.a].join())", "1,1"},
        {"(i.SetColor(510, -255, 0), [i.color.r, i.color.g].join())", "2,-1"},  // not clamped
        {"t.SetColor(255, 0)", "!invalid arguments to SetColor"},
        {"i.SetColor(1, 2, 3, 4, 5)", "!invalid arguments to SetColor"},
        {"i.SetColor('red', 0, 0)", "!invalid arguments to SetColor"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(UiObjectExBindingTest, CompletionHandlersOfTheSkeletonA3DLoaderShows) {
    // No skeleton yet: a null-reference error reaches the script.
    EXPECT_TRUE(StartsWith(Eval("ld.SetComplete(e => log.push(e))"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("ld.AddComplete(null)"), "!c# exception:"));

    Run("ld.SetSkeletonEx(asset);"
        "globalThis.f1 = e => log.push('f1:' + e.Animation.Name); globalThis.f2 = e => log.push('f2');"
        "ld.AddComplete(f1); ld.AddComplete(f2); ld.RemoveComplete(f1);"
        "ld.skeletonAnimation.AnimationState.SetAnimation(0, 'idle', false);");
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_NE(loader->GetMaterials().at(0), asset->GetAtlas()->Pages().at(0)->Material);  // its own copies
    Frames(4, 0.5f);
    EXPECT_EQ(Eval("log.join()"), "f2");

    // SetComplete replaces every handler, those added too; null leaves none.
    Run("log.length = 0; ld.AddComplete(f1); ld.SetComplete(e => log.push('set:' + e.TrackIndex));"
        "ld.skeletonAnimation.AnimationState.SetAnimation(0, 'idle', false);");
    Frames(4, 0.5f);
    Run("ld.SetComplete(null); ld.skeletonAnimation.AnimationState.SetAnimation(0, 'idle', false);");
    Frames(4, 0.5f);
    EXPECT_EQ(Eval("log.join()"), "set:0");

    // A skeleton shown later has a state of its own, without the earlier handlers.
    Run("log.length = 0; ld.AddComplete(f2); ld.SetSkeletonEx(asset);"
        "ld.skeletonAnimation.AnimationState.SetAnimation(0, 'idle', false);");
    Frames(4, 0.5f);
    EXPECT_EQ(Eval("log.join()"), "");
}

TEST_F(UiObjectExBindingTest, ClipValuesOnTheLoadersMaterials) {
    EXPECT_EQ(Eval("ld.SetSkeletonClip(1, 2)"), "undefined");  // shows nothing: nothing to set
    Run("ld.SetSkeletonEx(asset); ld.SetSkeletonClip(0.25, 40);");
    Check({{"(m => [m.GetFloat('_ClipPosition'), m.GetFloat('_ClipDistance')].join())(ld.GetMaterials().get(0))",
            "0.25,40"}});
    // The asset's own material is untouched.
    EXPECT_FALSE(asset->GetAtlas()->Pages().at(0)->Material->HasProperty(engine::Shader::PropertyToID("_ClipPosition")));
}

TEST_F(UiObjectExBindingTest, AnExternallyDrawnImageUpsideDownOverItsArea) {
    Run("globalThis.c = new U.Component(); c.SetSize(300, 300); root.AddChild(c); c.AddChild(new U.Graph());"
        "globalThis.h = c.AddWXOpen(120, 100); globalThis.i = c.GetChildAt(1);");
    Check({{"[typeof h, c.numChildren, i instanceof U.Image].join()", "number,2,true"},
           {"[i.width, i.height, i.y, i.scaleY].join()", "120,100,100,-1"},
           {"(r => [r.y, r.height].join())(i.TransformRect(new E.Rect(0, 0, 120, 100), c))", "0,100"},
           {"h === i.texture.nativeTexture.GetNativeTexturePtrID()", "true"}});
    auto image = std::static_pointer_cast<ui::Image>(
        std::static_pointer_cast<ui::Component>(ui::Root::Instance()->GetChildAt(1))->GetChildAt(1));
    const auto texture = image->GetTexture()->NativeTexture();
    ASSERT_TRUE(texture.Alive());
    EXPECT_EQ(texture->Width(), 1);
    // Releasing the image's texture object destroys the 1 x 1 texture.
    Run("i.Dispose(); globalThis.i = null; globalThis.c = null;");
    image.reset();
    EXPECT_TRUE(!texture.Alive() || texture.Get()->IsDestroyPending());
}

TEST_F(UiObjectExBindingTest, TrackZeroOfASkeletonAnimation) {
    Run("ld.SetSkeletonEx(asset); globalThis.sk = ld.skeletonAnimation;");
    Check({{"[sk.GetAnimationEnd(), sk.GetTrackTime(), (sk.SetTrackTime(3), sk.GetTrackTime())].join()", "0,0,0"}});
    Run("sk.AnimationState.SetAnimation(0, 'wave', true); sk.SetTrackTime(0.5);");
    Check({{"[sk.GetAnimationEnd(), sk.GetTrackTime(), sk.AnimationState.GetCurrent(0).TrackTime].join()", "2,0.5,0.5"},
           {"sk.SetTrackTime()", "undefined"}});  // one form: the count is not checked
    // A component with no animation state: a null-reference error for the script.
    EXPECT_TRUE(StartsWith(Eval("new S.SkeletonAnimation().GetTrackTime()"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("new S.SkeletonAnimation().SetTrackTime(1)"), "!c# exception:"));
}

TEST_F(UiObjectExBindingTest, FadeIsCreatedNotStartedAndStopsWithItsSkeleton) {
    EXPECT_EQ(Eval("new S.SkeletonAnimation().DoFade(0, 1, 1)"), "null");  // no skeleton
    Run("ld.SetSkeletonEx(asset); globalThis.sk = ld.skeletonAnimation;"
        "globalThis.tw = sk.DoFade(0.2, 1, 0.1);");
    EXPECT_EQ(Eval("tw instanceof Host.Tween.Tweener"), "true");
    EXPECT_FLOAT_EQ(Alpha(), 0.2f);  // at once, though the tween waits
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(), 0.2f);
    Run("tw.Play();");
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    // Rebuilt under a running fade: the new skeleton keeps its own alpha and the fade ends.
    Run("globalThis.tw = sk.DoFade(1, 0, 0.5); tw.Play();");
    Frames(3);
    loader->SkeletonAnimation()->Initialize(true);
    const float rebuilt = Alpha();
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), rebuilt);
    EXPECT_EQ(Eval("tw.IsActive()"), "false");

    // Destroyed under a running fade: nothing more is written, nothing breaks.
    Run("globalThis.tw = sk.DoFade(1, 0, 0.5); tw.Play();");
    Frames(3);
    engine::Object::Destroy(loader->SkeletonAnimation());
    Frames(30);
    EXPECT_EQ(Eval("tw.IsActive()"), "false");
}

class ComponentHost : public engine::Behaviour {};

// An image loader made by a script shows a picture from a loopback server, or an address of its own.
TEST_F(UiObjectExBindingTest, ImageLoadersLoadWebAndOwnAddresses) {
    auto& cache = Tovik::LoadImageManager::Instance();
    cache.Reset();
    Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<ComponentHost>();
    nettest::LoopbackServer http;
    const auto png = imagetest::EncodePng(2, 2, std::vector<engine::Color8>(4, engine::Color8{9, 8, 7, 255}));
    http.server.Get("/face.png", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    http.Start();
    script::SetGlobal(*env, "url", http.Url("/face.png"));
    Run("globalThis.i = new U.Loader(); i.SetSize(50, 50); root.AddChild(i); i.Load(url);");
    for (int n = 0; n < 2000 && Eval("i.texture === null") == "true"; ++n) {
        Frames(1);
        net::HttpClient::Instance().WaitForActivity(10);
    }
    Check({{"[i.texture.width, i.url].join()", "2,"}});
    Check({{"(i.Load('ui://pack/item'), [i.url, i.texture].join())", "ui://pack/item,"},
           {"(i.Load(), i.url)", ""}});  // one form: the count is not checked
    Run("i.Dispose();");
    EXPECT_EQ(cache.WaitingCount(), 1);
    cache.Reset();
    Tovik::CaptureTaskHost::Instance = nullptr;
}

}  // namespace
