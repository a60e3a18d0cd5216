/*
 * Steps time through flights of a sprite and samples position, scale, colour and the callback log
 * between their stages. A resource flight pops and then follows an arc; an icon flight pops, flies
 * to its target and then fades out before it completes. Loading the icon runs beside the flight
 * and does not hold it up. The sample times sit close to the borders between stages, so a change
 * to a stage length in the component has to be followed here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scene/curve_helper.h"
#include "game/scene/fly_effect.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/scene/scene_content_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"

namespace {

using engine::Vector3;

// Supplies two icons and a sprite with the flight component on it, along with short helpers that
// read the state a flight changes.
class FlyEffectTest : public scenetest::SceneContentTest {
protected:
    void AddContent() override {
        Add("Icons/coin.png", scenetest::SolidPng(32, {250, 200, 40, 255}));
        Add("Icons/star.png", scenetest::SolidPng(32, {80, 160, 250, 255}));
        Add("Effects/fly.template", R"({"objects": [{"name": "Fly", "components": [
            {"id": "sr", "type": "SpriteRenderer"}, {"type": "FlyEffect", "fields": {"Renderer": {"ref": "sr"}}}]}]})");
        // Has no renderer, for checking that a flight then fails with an error that names the
        // lacking reference.
        Add("Effects/fly_bare.template", R"({"objects": [{"name": "Fly", "components": [{"type": "FlyEffect"}]}]})");
    }
    engine::Ref<Game::FlyEffect> MakeFly(const char* name = "fly") {
        Instantiate(name, "Effects/fly.template", "Host.Game.FlyEffect");
        Run(std::string("globalThis.") + name + "Done = [];");
        return Global<Game::FlyEffect>(name);
    }
    static float Scale(const Game::FlyEffect& fly) { return fly.GetTransform()->LocalScale().x; }
    static float Alpha(const Game::FlyEffect& fly) { return fly.Renderer->GetColor().a; }
    static Vector3 Position(const Game::FlyEffect& fly) { return fly.GetTransform()->LocalPosition(); }
    std::string Log() { return Eval("log.join()"); }
    void SetUp() override {
        SceneContentTest::SetUp();
        // Shortens the points in the script calls below; it has to be in place before a test runs
        // its first flight.
        Run("globalThis.V = (x, y) => new Host.Engine.Vector2(x, y);");
    }
};

// Script source, not a native callback: it is spliced into the text of a call.
constexpr const char* Cb = "() => log.push('complete')";
constexpr const char* Arrive = "() => log.push('arrive')";

TEST_F(FlyEffectTest, BindingReachesTheLoaderAndFlights) {
    Check({
        {"new Host.Game.FlyEffect(3) instanceof Host.Tovik.SpriteLoader", "true"},
        {"new Host.Game.FlyEffect().sceneObject", "null"},
        {"typeof Host.Game.FlyEffect.prototype.LoadAsset", "function"},
    });
    // A component made by the script's constructor belongs to no scene object, so there is nothing
    // to fly and the call gives an error.
    EXPECT_EQ(Eval("new Host.Game.FlyEffect().FlyIcon('Icons/coin.png', V(0, 0), V(1, 1), null, null)").rfind("!", 0), 0u);
}

TEST_F(FlyEffectTest, ResourceFlightPopsThenArcsAndKeepsScaleAndColour) {
    auto fly = MakeFly();
    // Starts at depth 4 to show that a flight sets the whole local position, with z at 0, and not
    // just x and y.
    fly->GetTransform()->SetLocalPosition({9, 9, 4});
    Run("fly.FlyResource('Icons/coin.png', V(1, 2), V(3, 4), V(5, 0), " + std::string(Cb) + ");");
    EXPECT_EQ(Position(*fly), (Vector3{1, 2, 0}));
    // The pop is at its peak and the sprite has not moved yet: the arc begins after it.
    Seconds(0.3f);
    EXPECT_NEAR(Scale(*fly), 1.5f, 1e-4);
    EXPECT_EQ(Position(*fly), (Vector3{1, 2, 0}));
    ASSERT_FALSE(fly->Renderer->GetSprite().IsNull()) << "the icon shows once loaded, the flight did not wait";
    Seconds(0.2f);  // half the arc, the shrink done
    EXPECT_NEAR(Scale(*fly), 1, 1e-4);
    // The middle point counts twice as a control point. Halfway, a cubic Bezier gives x = (1 + 9 +
    // 9 + 5) / 8 = 3 and y = (2 + 12 + 12 + 0) / 8 = 3.25.
    const auto mid = Game::CurveHelper::Bezier3({1, 2}, {3, 4}, {3, 4}, {5, 0}, 0.5f);
    EXPECT_NEAR(Position(*fly).x, mid.x, 0.05f);
    EXPECT_NEAR(Position(*fly).y, mid.y, 0.05f);
    // This makes 0.65 s in all, short of the end at about 0.7 s; the next 0.1 s crosses it.
    Seconds(0.15f);
    EXPECT_EQ(Log(), "");
    Seconds(0.1f);
    EXPECT_EQ(Log(), "complete");
    EXPECT_EQ(Position(*fly), (Vector3{5, 0, 0}));
    EXPECT_EQ(fly->GetSceneObject()->ActiveSelf(), true) << "the host neither hides nor destroys it";

    // Reused after an icon flight (scale 1.5, alpha 0): a resource flight keeps both.
    Run("log.length = 0; fly.FlyIcon('Icons/coin.png', V(0, 0), V(1, 1), null, null);");
    Seconds(1.2f);
    EXPECT_NEAR(Alpha(*fly), 0, 1e-4);
    Run("fly.FlyResource('Icons/coin.png', V(0, 0), V(1, 1), V(2, 0), null);");
    // Partway into the pop a sprite that began at scale 1 would be between 1 and 1.5, so reading
    // 1.5 here shows that the old scale was kept.
    Seconds(0.15f);
    EXPECT_NEAR(Scale(*fly), 1.5f, 1e-4);
    EXPECT_NEAR(Alpha(*fly), 0, 1e-4);
}

TEST_F(FlyEffectTest, IconFlightArrivesBeforeItsFinish) {
    auto fly = MakeFly();
    // Scale and colour are set to unusual values because an icon flight, unlike a resource flight,
    // resets both at its start.
    fly->GetTransform()->SetLocalScale({3, 3, 3});
    fly->Renderer->SetColor({1, 0, 0, 0.5f});
    Run("fly.FlyIcon('Icons/star.png', V(-1, 1), V(2, -2), " + std::string(Cb) + ", " + Arrive + ");");
    EXPECT_EQ(Position(*fly), (Vector3{-1, 1, 0}));
    EXPECT_EQ(Scale(*fly), 1);
    EXPECT_EQ(fly->Renderer->GetColor(), engine::Color::White());
    Seconds(0.3f);
    EXPECT_NEAR(Scale(*fly), 1.1f, 1e-4);
    Seconds(0.25f);
    EXPECT_NEAR(Scale(*fly), 2, 1e-3);
    // Reaches 0.67 s, just before the arrival at about 0.7 s; the finish then takes until about
    // 1.1 s.
    Seconds(0.12f);
    EXPECT_EQ(Log(), "");
    Seconds(0.05f);  // 0.72
    EXPECT_EQ(Log(), "arrive");
    EXPECT_EQ(Position(*fly), (Vector3{2, -2, 0}));
    Seconds(0.1f);
    EXPECT_NEAR(Alpha(*fly), 0, 1e-4) << "invisible 0.1 s into the finish";
    Seconds(0.25f);  // 1.07
    EXPECT_EQ(Log(), "arrive");
    Seconds(0.05f);
    EXPECT_EQ(Log(), "arrive,complete");
    EXPECT_NEAR(Scale(*fly), 1.5f, 1e-4);
}

TEST_F(FlyEffectTest, IconFlightWithAPopAndAPause) {
    struct Case {
        float duration, wait, scale;
    };
    // The first case enlarges with no pause, the second shrinks and waits, so both directions of
    // the pop and both kinds of pause are covered.
    for (const Case& c : {Case{0.2f, 0, 1.8f}, Case{0.5f, 0.3f, 0.6f}}) {
        SCOPED_TRACE(c.wait);
        auto fly = MakeFly();
        Run("log.length = 0; fly.FlyIconEx('Icons/coin.png', V(0, 0), V(4, 1), " + std::to_string(c.scale) + ", " +
            std::to_string(c.duration) + ", " + std::to_string(c.wait) + ", " + Cb + ");");
        Seconds(c.duration);
        EXPECT_NEAR(Scale(*fly), c.scale, 1e-3);
        Seconds(c.wait);
        EXPECT_NEAR(Scale(*fly), c.scale, 1e-3) << "paused";
        EXPECT_EQ(Position(*fly), (Vector3{0, 0, 0}));
        // The flight itself takes 0.4 s, so this is a little way into the finish.
        Seconds(0.42f);
        EXPECT_EQ(Position(*fly), (Vector3{4, 1, 0}));
        // Works out to 0.1875 + 0.875 = 1.0625, with a tolerance of 0.1. The scale has thus come
        // back near 1 from 1.8 or 0.6.
        EXPECT_NEAR(Scale(*fly), 1.5f * 0.05f / 0.4f + 1 - 0.05f / 0.4f, 0.1f) << "the finish has begun";
        // Now 0.77 s after the pause, with completion due at about 0.8 s; the following 0.06 s
        // passes it.
        Seconds(0.35f);
        EXPECT_EQ(Log(), "");
        Seconds(0.06f);
        EXPECT_EQ(Log(), "complete");
        engine::Object::DestroyImmediate(fly->GetSceneObject());
    }
}

TEST_F(FlyEffectTest, WithAutoPlayOffEveryFlightStaysAtItsFirstStage) {
    // Must come before the flights, since their tweens take this default when they are made.
    tween::TweenManager::SetDefaultAutoPlay(false);
    struct Case {
        const char* flight;
        float scale;  // the resource flight keeps the scale it finds
    };
    const Case cases[] = {
        {"fly.FlyResource('Icons/coin.png', V(1, 1), V(2, 2), V(3, 3), () => log.push('r'))", 2},
        {"fly.FlyIcon('Icons/coin.png', V(1, 1), V(3, 3), () => log.push('c'), () => log.push('a'))", 1},
        {"fly.FlyIconEx('Icons/coin.png', V(1, 1), V(3, 3), 2, 0.1, 0, () => log.push('x'))", 1},
    };
    for (const auto& [flight, scale] : cases) {
        SCOPED_TRACE(flight);
        auto fly = MakeFly();
        // Scale 2 separates a flight that keeps what it finds from one that resets to 1.
        fly->GetTransform()->SetLocalScale({2, 2, 2});
        Run(flight + std::string(";"));
        // Longer than any of these flights would last, so a stage that did start would have shown
        // itself.
        Seconds(2);
        EXPECT_EQ(Position(*fly), (Vector3{1, 1, 0}));
        EXPECT_EQ(Scale(*fly), scale);
        EXPECT_EQ(Log(), "");
        engine::Object::DestroyImmediate(fly->GetSceneObject());
    }
}

TEST_F(FlyEffectTest, NextFlightFromInsideCompleteAndAFailedIconStillFlies) {
    auto fly = MakeFly();
    // Each of these flights lasts 0.1 + 0.4 + 0.4 = 0.9 s, and the second starts inside the first
    // one's callback. The component must therefore be ready for reuse before it calls back.
    Run("fly.FlyIconEx('Icons/missing.png', V(0, 0), V(1, 0), 1.2, 0.1, 0, () => {"
        "  log.push('first');"
        "  fly.FlyIconEx('Icons/star.png', V(0, 0), V(-1, 0), 1.2, 0.1, 0, () => log.push('second'));"
        "});");
    Seconds(0.3f);
    EXPECT_TRUE(fly->Renderer->GetSprite().IsNull());
    Seconds(0.7f);
    EXPECT_EQ(Log(), "first");
    // After 1 s the second flight is on its way, so the loader already holds its icon.
    EXPECT_EQ(fly->Path().value_or(""), "Icons/star.png");
    Seconds(1);
    EXPECT_EQ(Log(), "first,second");
    EXPECT_EQ(Position(*fly), (Vector3{-1, 0, 0}));
    EXPECT_FALSE(fly->Renderer->GetSprite().IsNull());

    // Two flights at once each call their own callbacks; null callbacks are skipped.
    Run("log.length = 0; fly.FlyIcon('Icons/star.png', V(0, 0), V(1, 1), () => log.push('a'), null);"
        "fly.FlyIconEx('Icons/star.png', V(0, 0), V(1, 1), 1, 0.3, 0, () => log.push('b'));"
        "fly.FlyIcon('Icons/star.png', V(0, 0), V(1, 1), null, null);");
    // The first flight ends after about 1.1 s and the second after 0.3 + 0.8 = 1.1 s too; the log
    // shows them in the order they were started.
    Seconds(1.2f);
    EXPECT_EQ(Log(), "a,b");

    Instantiate("bare", "Effects/fly_bare.template", "Host.Game.FlyEffect");
    EXPECT_NE(Eval("bare.FlyIcon('Icons/star.png', V(0, 0), V(1, 1), null, null)").find("Renderer"),
              std::string::npos);
}

// A coin arcing in and a star popping on its way, drawn mid-flight by an orthographic camera.
TEST_F(FlyEffectTest, CaptureMidFlight) {
    constexpr int W = 200, H = 200;
    // Matches the size of the render target, so that a screen point can be used directly as a
    // texel position.
    engine::Screen::SetSize(W, H);
    auto camObject = engine::SceneObject::Create("Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the height of the view: 2 units over 200 pixels, or 100 pixels per unit.
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0.12f, 0.12f, 0.16f, 1});
    camera->SetTargetTexture(engine::RenderTexture::Create({.width = W, .height = H}));
    auto coin = MakeFly("coin");
    auto star = MakeFly("star");
    Run("coin.FlyResource('Icons/coin.png', V(-0.7, -0.7), V(-0.6, 0.8), V(0.7, 0.7), null);"
        "star.FlyIcon('Icons/star.png', V(0.6, -0.6), V(-0.6, 0.6), null, null);");
    // Both sprites are moving by now. The coin is halfway along its arc, near (-0.45, 0.6), which
    // lies far off the straight line to its goal.
    Seconds(0.5f);
    camera->Render();
    enginetest::KeepCapture("fly_effect_mid_flight", W, H, camera->TargetTexture()->Pixels());
    // Samples the centre of a sprite where it really is, so the colour checks do not depend on
    // exact tween positions.
    auto texel = [&](const Game::FlyEffect& fly) {
        const auto s = camera->WorldToScreenPoint(fly.GetTransform()->Position());
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const auto c = texel(*coin), s = texel(*star);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 100);
    EXPECT_GT(s.b, 200);
    EXPECT_LT(s.r, 150);
    EXPECT_GT(Position(*coin).y, -0.6f) << "on its arc";
    EXPECT_LT(Position(*star).x, 0.6f) << "on its way";
}

}  // namespace
