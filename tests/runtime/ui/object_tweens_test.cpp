/*
 * Runs the ObjectTweens helpers against real objects and checks what each writes, when, and when
 * it stops. A helper for a property takes the current value as its start, returns a Tweener handle
 * and writes on later frames, so the tests create a tween, call step to run frames and read the
 * object. Sixty frames make up a second. Tweens are found by their target object through
 * Tween::Kill and IsTweening, and disposing the target ends them too.
 */
#include "runtime/ui/object_tweens.h"

#include <functional>
#include <string>
#include <vector>

#include "runtime/ui/graph.h"
#include "runtime/ui/tween.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace ui {
namespace {

class ObjectTweensTest : public uitest::UiTest {
protected:
    std::shared_ptr<Graph> box() {
        // These numbers are from values in the table below: x 10, y 20, height 50, and no blue in
        // the colour.
        auto g = add<Graph>(root, 10, 20, 100, 50);
        g->SetColor({1, 0, 0, 1});
        return g;
    }
};

TEST_F(ObjectTweensTest, EachPropertyRunsFromItsCurrentValueOutQuad) {
    using Read = std::function<float(const Object&)>;
    struct Case {
        const char* name;
        std::function<Tweener(const std::shared_ptr<Object>&)> start;
        Read read;
        float from, to;
    };
    const std::vector<Case> cases = {
        {"move", [](auto& o) { return ObjectTweens::Move(o, {50, 60}, 1); }, [](const Object& o) { return o.Y(); }, 20, 60},
        {"x", [](auto& o) { return ObjectTweens::MoveX(o, 30, 1); }, [](const Object& o) { return o.X(); }, 10, 30},
        {"y", [](auto& o) { return ObjectTweens::MoveY(o, 0, 1); }, [](const Object& o) { return o.Y(); }, 20, 0},
        {"size", [](auto& o) { return ObjectTweens::Resize(o, {200, 10}, 1); }, [](const Object& o) { return o.Height(); }, 50, 10},
        {"scale", [](auto& o) { return ObjectTweens::Scale(o, {2, 3}, 1); }, [](const Object& o) { return o.ScaleY(); }, 1, 3},
        {"scale x", [](auto& o) { return ObjectTweens::ScaleX(o, 0, 1); }, [](const Object& o) { return o.ScaleX(); }, 1, 0},
        {"scale y", [](auto& o) { return ObjectTweens::ScaleY(o, 5, 1); }, [](const Object& o) { return o.ScaleY(); }, 1, 5},
        {"fade", [](auto& o) { return ObjectTweens::Fade(o, 0, 1); }, [](const Object& o) { return o.Alpha(); }, 1, 0},
        {"colour", [](auto& o) { return ObjectTweens::Color(o, {0, 0, 1, 1}, 1); },
         [](const Object& o) { return ObjectTweens::ColorOf(o)->b; }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = box();
        Tweener t = c.start(g);
        ASSERT_FALSE(t.IsNull());
        // The cast to Object comes before the one to void because a base may start at another
        // address than the Graph itself, and the tween reports the Object address.
        EXPECT_EQ(t.Target(), static_cast<const void*>(static_cast<Object*>(g.get())));
        EXPECT_FLOAT_EQ(c.read(*g), c.from);  // nothing written before the first frame
        step(30);
        // Halfway through, a quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75; x going from 10 to
        // 30 then reads 10 + 20 * 0.75 = 25.
        EXPECT_NEAR(c.read(*g), c.from + (c.to - c.from) * 0.75f, 1e-3);
        step(30);
        EXPECT_FLOAT_EQ(c.read(*g), c.to);
        EXPECT_FALSE(t.IsActive());
    }
    // The other component of two-component tweens moves too.
    auto g = box();
    ObjectTweens::Move(g, {50, 60}, 0.5f);
    ObjectTweens::Scale(g, {2, 3}, 0.5f);
    step(30);
    EXPECT_EQ(g->XY(), (engine::Vector2{50, 60}));
    EXPECT_FLOAT_EQ(g->ScaleX(), 2);
}

TEST_F(ObjectTweensTest, DisposingAnObjectKillsItsTweensBeforeTheyWriteAgain) {
    auto g = box();
    auto other = box();
    int done = 0;
    Tweener t = ObjectTweens::MoveX(g, 100, 1).OnComplete([&](Tweener) { ++done; });
    Tweener keep = ObjectTweens::MoveX(other, 100, 1);
    step(10);
    EXPECT_TRUE(Tween::IsTweening(g.get()));
    const float x = g->X();
    g->Dispose();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tween::IsTweening(g.get()));
    // Sixty more frames are enough to finish both tweens: other arrives at 100, while g keeps the
    // x it had and its OnComplete stays silent.
    step(60);
    EXPECT_EQ(g->X(), x);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(other->X(), 100);
    // New tweens on a disposed object never write.
    Tweener late = ObjectTweens::Fade(g, 0, 0.1f);
    // Ten frames outlast the 0.1 seconds, so an alpha still at 1 means that no write took place,
    // not that it is yet to come.
    step(10);
    EXPECT_FLOAT_EQ(g->Alpha(), 1);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(ObjectTweensTest, KillByTargetValueAndDelayTweens) {
    auto g = box();
    std::vector<float> values;
    Tweener v = ObjectTweens::Value(g, 5, 7, 0.5f).OnUpdate([&](Tweener t) { values.push_back(t.Value().x); });
    ObjectTweens::Fade(g, 0, 0.5f);
    step(30);
    EXPECT_FLOAT_EQ(values.back(), 7);
    EXPECT_EQ(g->XY(), (engine::Vector2{10, 20}));  // a value tween writes nothing

    ObjectTweens::Move(g, {0, 0}, 1);
    ObjectTweens::Value(g, 0, 1, 1);
    step(5);
    // The fade and the first value tween ended within the 30 frames above, so two are left to
    // kill.
    EXPECT_EQ(Tween::Kill(g.get()), 2);
    EXPECT_FALSE(Tween::IsTweening(g.get()));
    // Only objects with a colour have a colour tween; a null object has no tween at all.
    EXPECT_TRUE(ObjectTweens::Color(add<Component>(root, 0, 0, 1, 1), {1, 1, 1, 1}, 1).IsNull());
    EXPECT_TRUE(ObjectTweens::Move(nullptr, {1, 1}, 1).IsNull());
}

}  // namespace
}  // namespace ui
