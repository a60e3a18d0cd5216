/*
 * Drives a sprite bar from script and checks both what the script reads back and the mesh that
 * results on the C++ side. SetUp publishes one gradient bar as the global `bar`; the first test
 * changes it through expressions and then inspects the same object through the fixture's own
 * reference.
 */
#include <gtest/gtest.h>

#include "presentation/bars/sprite_bar.h"
#include "runtime/engine/player.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/presentation/bars/sprite_bar_fixture.h"

namespace {

class SpriteBarBindingTest : public svctest::ServicesScriptTest {
protected:
    engine::Ref<Tovik::SpriteBar> bar;
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        bar = bartest::MakeBar("bar", bartest::Gradient(100, 100));
        script::SetGlobal(*env, "bar", bar);
    }
    void TearDown() override {
        // The script's references are dropped while the environment still exists, before the
        // engine state is reset and the base fixture is torn down.
        Run("globalThis.bar = null; globalThis.other = null; globalThis.fill = null;");
        bar = nullptr;
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
};

TEST_F(SpriteBarBindingTest, ScriptsSetTheFillAndColourAndStepTheBar) {
    Check({
        {"bar.FillAmount", "1"},
        {"(bar.FillAmount = 1.5, bar.FillAmount)", "1.5"},  // stored as given
        {"(bar.Color = new Host.Engine.Color(0.5, 1, 1, 1), bar.Color.r)", "0.5"},
        {"bar.MeshFilter === bar.MeshFilter && bar.MeshRenderer !== null", "true"},
        {"bar.FillMesh === bar.FillMesh", "true"},  // made once
        {"(bar.FillAmount = 0.25, bar.Update(), 'stepped')", "stepped"},
    });
    EXPECT_NEAR(bartest::FilledArea(*bar->Mesh()), 0.25f, 1e-4f);
    // The tint's red of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128 in each vertex colour.
    for (const auto& c : bar->Mesh()->Colors32()) EXPECT_EQ(c, (engine::Color8{128, 255, 255, 255}));
}

TEST_F(SpriteBarBindingTest, AScriptMadeBarBelongsToNoObjectAndTheBindingIsBuiltOnce) {
    Check({
        {"Host.Tovik.SpriteBar === Host.Tovik.SpriteBar", "true"},
        {"(globalThis.other = new Host.Tovik.SpriteBar(), other.FillAmount)", "1"},
        {"(other.Update(), other.FillMesh !== null)", "true"},  // no pieces: nothing to build, no error
        {"other instanceof Host.Engine.Behaviour", "true"},
    });
}

}  // namespace
