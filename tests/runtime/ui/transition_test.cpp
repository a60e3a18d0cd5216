/*
 * Checks transitions by playing them frame by frame and reading what they wrote to their targets.
 * A transition is built from JSON, added to its owner, and then changes children found by name,
 * runs hooks at labels and calls a completion at the end. Steps are sixtieths of a second, so the
 * expected values follow from frame counts: 30 frames are 0.5 s. The tests go from plain playing
 * through stopping, restarting, disposal and automatic play to a rendered picture.
 */
#include "runtime/ui/transition.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/render_texture.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/object_tweens.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace ui {
namespace {

// A component with a box and a text, and a transition described the way packages give it:
// the box moves 0 -> 100 over 0.5 s (linear) from 0.25 s, fades in at once, turns green at 0.5 s,
// its text changes at 0.75 s, and a label "mid" sits at 0.5 s.
class TransitionTest : public uitest::UiTest {
protected:
    std::shared_ptr<Component> owner;
    std::shared_ptr<Graph> box;
    std::shared_ptr<TextField> text;
    std::shared_ptr<Transition> t;
    std::vector<std::string> log;

    void SetUp() override {
        UiTest::SetUp();
        // The owner is not put on the stage here: transitions play without it, and the tests that
        // need the stage add it themselves.
        owner = std::make_shared<Component>();
        owner->SetSize(200, 200);
        box = add<Graph>(owner, 0, 0, 10, 10);
        // The items refer to their targets by name, so the children are named before the
        // transition is made.
        box->SetName("box");
        box->SetColor({1, 0, 0, 1});
        text = add<TextField>(owner, 0, 0, 10, 10);
        text->SetName("text");
        t = make(R"({"name": "show", "items": [
            {"time": 0.25, "target": "box", "type": "xy", "duration": 0.5, "ease": "linear", "start": [0, 0], "end": [100, 0]},
            {"time": 0, "target": "box", "type": "alpha", "value": 1},
            {"time": 0.5, "target": "box", "type": "color", "value": "#00FF00"},
            {"time": 0.5, "label": "mid"},
            {"time": 0.75, "target": "text", "type": "text", "value": "done"}]})");
    }
    // The test's own pointers go first, the transition before its owner and targets, and only then
    // does the base class tear down.
    void TearDown() override {
        t.reset();
        owner.reset();
        box.reset();
        text.reset();
        UiTest::TearDown();
    }
    // Setup takes two passes over the same description, one before the transition joins its owner
    // and one after, when the owner's children can be reached. Tests add and name the target
    // children before calling this.
    std::shared_ptr<Transition> make(const char* description) {
        auto tr = std::make_shared<Transition>();
        const auto d = nlohmann::json::parse(description);
        tr->SetupBeforeAdd(d);
        owner->AddTransition(tr);
        tr->SetupAfterAdd(d);
        return tr;
    }
};

TEST_F(TransitionTest, ItemsRunOnTheirTimesAndTheCompletionComesOnceAfterTheLastRun) {
    // Starting from 0 makes the alpha item at time 0 visible as a change.
    box->SetAlpha(0);
    // The move ends at 0.25 + 0.5 = 0.75 s, the same moment as the text item.
    EXPECT_FLOAT_EQ(t->TotalDuration(), 0.75f);
    t->SetHook("mid", [&] { log.push_back("mid x=" + std::to_string(static_cast<int>(box->X() + 0.5f))); });
    t->Play(2, 0, [&] { log.push_back("complete"); });
    EXPECT_TRUE(t->Playing());
    EXPECT_FLOAT_EQ(box->Alpha(), 1);  // items at 0 show at once
    EXPECT_TRUE(log.empty());          // hooks and the completion only from frames
    // 14 frames are 0.233 s, just short of the move's start at 0.25 s.
    step(14);
    EXPECT_EQ(box->X(), 0);
    // Now 30 frames, 0.5 s: the move is 0.25 s into its 0.5 s, so x is 50 when the hook runs. The
    // text item is still to come.
    step(16);
    EXPECT_EQ(log, (std::vector<std::string>{"mid x=50"}));
    EXPECT_EQ(box->Color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_NE(text->Text(), "done");
    // 45 frames make 0.75 s, the end of the first of two runs. The end values are there, but the
    // completion has to wait for the second run.
    step(15);
    EXPECT_EQ(box->X(), 100);
    EXPECT_EQ(text->Text(), "done");
    EXPECT_TRUE(t->Playing());  // the second run
    // The second run needs 45 frames; one more leaves room for rounding in the summed frame times.
    step(46);
    EXPECT_EQ(log, (std::vector<std::string>{"mid x=50", "mid x=50", "complete"}));
    EXPECT_FALSE(t->Playing());
    step(60);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TransitionTest, StopWhereItStandsOrAtTheEndWithOrWithoutTheCompletion) {
    struct Case {
        bool setToComplete, processCallback;
        float x;
        bool called;
    };
    // 33 frames are 0.55 s, so the move stands at 0.3 / 0.5 * 100 = 60. Stopping there keeps 60,
    // setToComplete jumps to the end value 100, and the completion runs only when processCallback
    // asks for it.
    for (const Case c : {Case{false, false, 60, false}, Case{true, false, 100, false}, Case{true, true, 100, true}}) {
        SCOPED_TRACE(std::to_string(c.setToComplete) + std::to_string(c.processCallback));
        bool called = false;
        // The previous case left the box at its final place, so each one starts again from 0.
        box->SetXY(0, 0);
        t->Play(1, 0, [&] { called = true; });
        step(33);  // 0.3 s into the move
        t->Stop(c.setToComplete, c.processCallback);
        EXPECT_FALSE(t->Playing());
        EXPECT_NEAR(box->X(), c.x, 0.5f);
        EXPECT_EQ(called, c.called);
        // A second more shows that a stopped transition neither moves the box nor calls the
        // completion late.
        step(60);
        EXPECT_NEAR(box->X(), c.x, 0.5f);
        EXPECT_EQ(called, c.called);
    }
}

TEST_F(TransitionTest, PlayingAgainRestartsAndADelayWaits) {
    int first = 0, second = 0;
    t->Play(1, 0, [&] { ++first; });
    step(40);
    const float x = box->X();
    // The second Play replaces the first while it is under way, and the first completion is
    // dropped, not called early.
    t->Play(1, 0.5f, [&] { ++second; });
    // 29 frames stay one short of the 0.5 s delay, so the box must still stand where the first
    // play left it.
    step(29);
    EXPECT_EQ(box->X(), x);  // nothing moves during the delay
    // Delay and run need 0.5 + 0.75 = 1.25 s, 75 frames; 109 have passed by now.
    step(80);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TransitionTest, DisposedTargetsAndOwnersEndItQuietly) {
    // A disposed child is skipped; the transition still ends.
    int done = 0;
    t->Play(1, 0, [&] { ++done; });
    // 20 frames are 0.333 s, so the box is disposed in the middle of its move.
    step(20);
    const float x = box->X();
    box->Dispose();
    step(60);
    EXPECT_EQ(box->X(), x);
    EXPECT_EQ(done, 1);

    // A disposed owner: no completion, no hook, nothing written.
    auto lone = make(R"({"name": "n", "items": [{"time": 0.5, "label": "late"}]})");
    lone->SetHook("late", [&] { ++done; });
    lone->Play(1, 0, [&] { ++done; });
    // The count stays at the 1 from the first half, since neither the hook nor the completion of
    // this transition may run once its owner is disposed.
    owner->Dispose();
    step(60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(lone->Playing());
    // Dropping a playing transition leaves nothing running.
    auto dropped = std::make_shared<Transition>();
    // This one belongs to no owner and has no items, so the shared pointer is all that holds it.
    // Its callback must not run after the reset below.
    dropped->Play(-1, 0, [&] { ++done; });
    dropped.reset();
    step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionTest, AutoPlayFollowsTheOwnerOnAndOffTheStage) {
    auto a = make(R"({"name": "auto", "autoPlay": true, "autoPlayTimes": -1, "autoPlayDelay": 0.1,
        "items": [{"time": 0, "target": "box", "type": "rotation", "duration": 0.2, "start": 0, "end": 90}]})");
    EXPECT_FALSE(a->Playing());
    root->AddChild(owner);
    // Playing is already true during the 0.1 s delay, as soon as the owner is on the stage.
    EXPECT_TRUE(a->Playing());
    // One second covers the delay and several runs of 0.2 s, so a limited play would have ended.
    step(60);
    EXPECT_TRUE(a->Playing());  // for ever
    root->RemoveChild(owner);
    EXPECT_FALSE(a->Playing());
    // Leaving the stage stops the rotation where it stands, without a jump to the end value.
    const float r = box->Rotation();
    step(30);
    EXPECT_EQ(box->Rotation(), r);
    EXPECT_EQ(a->AutoPlayTimes(), -1);
    EXPECT_FLOAT_EQ(a->AutoPlayDelay(), 0.1f);
}

TEST_F(TransitionTest, AnimationItemsSetLoadersAndColourItemsTintThem) {
    auto curtain = add<Loader3D>(owner, 0, 0, 10, 10);
    curtain->SetName("curtain");
    auto clip = add<Loader>(owner, 0, 0, 10, 10);
    clip->SetName("clip");
    auto a = make(R"({"name": "anim", "items": [
        {"time": 0.1, "target": "curtain", "type": "animation", "value": {"animation": "open", "loop": true, "playing": true}},
        {"time": 0.1, "target": "clip", "type": "animation", "value": {"playing": false, "frame": 3}},
        {"time": 0, "target": "curtain", "type": "color", "duration": 0.2, "ease": "linear", "start": "#000000", "end": "#FFFFFF80"}]})");
    // Set to playing first, so that the item's false shows as a change.
    clip->SetPlaying(true);
    a->Play();
    // 3 frames are 0.05 s, before the animation items at 0.1 s; the next 3 reach them.
    step(3);
    EXPECT_NE(curtain->AnimationName(), "open");
    step(3);
    EXPECT_EQ(curtain->AnimationName(), "open");
    EXPECT_TRUE(curtain->Loop());
    EXPECT_FALSE(clip->Playing());
    EXPECT_EQ(clip->Frame(), 3);
    step(6);
    // At 12 frames, 0.2 s, the tint is at its end value. The last two hex digits are the alpha: 80
    // is 128 of 255.
    EXPECT_EQ(curtain->Color(), (engine::Color{1, 1, 1, 128.0f / 255}));
    EXPECT_EQ(ObjectTweens::ColorOf(*clip), clip->Color());
}

TEST_F(TransitionTest, ACaptureShowsTheBoxWhereTheTransitionPutIt) {
    box->DrawRect(100, 100, 0, {0, 0, 0, 1}, {0.9f, 0.2f, 0.2f, 1});
    owner->SetXY(0, 200);
    root->AddChild(owner);
    t->Play();
    step(33);  // 0.55 s: x = 60, green since 0.5 s
    auto camera = StageCamera::Main();
    ASSERT_FALSE(camera.IsNull());
    auto target = engine::RenderTexture::Create({.width = 900, .height = 1600});
    // Filled with a known colour first, so a pixel the box does not cover can be told from one it
    // does.
    target->SetPixels(std::vector<engine::Color8>(900 * 1600, engine::Color8{20, 20, 30, 255}));
    camera->SetTargetTexture(target);
    camera->Render();
    // The main camera is shared, so the target is taken off again after the one render.
    camera->SetTargetTexture({});
    auto at = [&](float x, float y) {
        // Stage y runs down from the top while the pixel rows start at the bottom, so the row is
        // counted back from 1600 - 1.
        const int px = static_cast<int>(x * Scale), py = 1600 - 1 - static_cast<int>(y * Scale);
        return target->Pixels()[static_cast<std::size_t>(py) * 900 + static_cast<std::size_t>(px)];
    };
    // The box is 100 wide and starts at x = 60, so it covers 60 to 160. The samples lie 2 units
    // inside each edge and 5 outside, at y = 250, halfway down the box.
    EXPECT_EQ(at(62, 250), (engine::Color8{0, 255, 0, 255}));
    EXPECT_EQ(at(158, 250), (engine::Color8{0, 255, 0, 255}));
    EXPECT_EQ(at(55, 250), (engine::Color8{20, 20, 30, 255}));
    EXPECT_EQ(at(165, 250), (engine::Color8{20, 20, 30, 255}));
    enginetest::KeepCapture("ui_transition_moved_box", 900, 1600, target->Pixels());
}

}  // namespace
}  // namespace ui
