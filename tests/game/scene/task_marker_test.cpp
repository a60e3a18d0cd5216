/*
 * Drives task markers, their highlight and their sprite from script, and checks clips, callbacks,
 * tweens and pixels over simulated time. The fixture packs short clips whose end events call back
 * into the marker components, so most tests start a clip, step to just before its event, then step
 * past it. Callbacks report by pushing to the script array `log`, which is read back as joined
 * text. Waits are tied to the clip lengths set in the fixture, so changing a length means changing
 * the waits as well.
 */
#include <gtest/gtest.h>

#include "game/scene/task_anim.h"
#include "game/scene/task_bg.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/scene/scene_content_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using scenetest::ClipFile;
using scenetest::Event;

// Marker content as the game ships it: the clips with the events the markers expect, an order
// marker (lock, icon loader), a plain marker, the highlight and the marker's sprite under a holder.
class TaskMarkerTest : public scenetest::SceneContentTest {
protected:
    void AddContent() override {
        Add("Pictures/bread.png", scenetest::SolidPng(16, 16, {230, 150, 40, 255}));
        Add("Pictures/glow.png", scenetest::SolidPng(32, 32, {250, 240, 120, 255}));
        Add("Pictures/lock.png", scenetest::SolidPng(8, 8, {200, 200, 210, 255}));
        // The event sits at the very end of the clip, so its callback is due after 0.5 s, or 30
        // frames. The disappear and switch clips follow the same pattern at 0.4 s and 0.3 s.
        Add("Clips/task_appear.anim", ClipFile("Once", 0.5f, Event(0.5f, "appearEnd")));
        Add("Clips/task_appear_lock.anim", ClipFile("Once", 0.5f, Event(0.5f, "appearEnd")));
        Add("Clips/task_disappear.anim", ClipFile("Once", 0.4f, Event(0.4f, "disappearEnd")));
        Add("Clips/task_switch.anim", ClipFile("Once", 0.3f, Event(0.3f, "onSwitchComplete")));
        // This clip loops and the click clip below lasts 0.2 s; neither carries an event, so
        // playing them cannot trigger a callback.
        Add("Clips/task_finish.anim", ClipFile("Loop", 1));
        Add("Clips/task_click.anim", ClipFile("Once", 0.2f));
        const std::string clips = R"([{"asset": "Clips/task_appear.anim"}, {"asset": "Clips/task_appear_lock.anim"},
            {"asset": "Clips/task_disappear.anim"}, {"asset": "Clips/task_switch.anim"},
            {"asset": "Clips/task_finish.anim"}, {"asset": "Clips/task_click.anim"}])";
        // The references go by id: `lock` is an object, while `anim`, `loader` and `sr` are
        // components. The icon has no sprite until its loader is given one, and its sorting order
        // of 1 draws it over the highlight.
        Add("Markers/order.template", R"({"objects": [{"name": "Order", "components": [
              {"id": "anim", "type": "LegacyAnimation", "fields": {"Clips": )" + clips + R"(}},
              {"type": "TaskAnimOrder", "fields": {"_animTask": {"ref": "anim"}, "icon": {"ref": "loader"},
                                                   "lockNode": {"ref": "lock"}}}],
            "children": [{"name": "Mark"},
              {"id": "lock", "name": "Lock", "components": [{"type": "SpriteRenderer",
                "fields": {"Sprite": {"asset": "Pictures/lock.png"}}}]},
              {"name": "Icon", "components": [{"id": "sr", "type": "SpriteRenderer", "fields": {"SortingOrder": 1}},
                {"id": "loader", "type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}}]}]}]})");
        Add("Markers/task.template", R"({"objects": [{"name": "Task", "components": [
              {"id": "anim", "type": "LegacyAnimation", "fields": {"Clips": )" + clips + R"(}},
              {"type": "TaskAnim", "fields": {"_animTask": {"ref": "anim"}}}], "children": [{"name": "Mark"}]}]})");
        // Starts inactive, so Show has to activate it.
        Add("Markers/bg.template", R"({"objects": [{"name": "Bg", "active": false, "components": [
              {"id": "sr", "type": "SpriteRenderer", "fields": {"Sprite": {"asset": "Pictures/glow.png"}}},
              {"type": "TaskBg", "fields": {"Renderer": {"ref": "sr"}}}]}]})");
        // TaskNode sits on a child, so a test can switch the parent off independently of the
        // node's own flag.
        Add("Markers/node.template", R"({"objects": [{"name": "Holder", "children": [{"name": "Sprite",
              "components": [{"id": "sr", "type": "SpriteRenderer"},
              {"type": "TaskNode", "fields": {"Renderer": {"ref": "sr"}}}]}]}]})");
    }
    // The global must hold the marker component. Order markers work here too, since they derive
    // from TaskAnim.
    engine::LegacyAnimation& Anim(const char* global) { return *Global<Game::TaskAnim>(global)->_animTask; }
    bool Playing(const char* global, const char* clip) { return Anim(global).IsPlaying(clip); }
};

TEST_F(TaskMarkerTest, BindingsAndContentErrors) {
    Make("order", "Markers/order.template", "Host.Game.TaskAnimOrder");
    Check({
        {"order instanceof Host.Game.TaskAnim", "true"},
        {"order.icon instanceof Host.Tovik.SpriteLoader", "true"},
        {"order.lockNode.name", "Lock"},
        {"new Host.Game.TaskAnim(1, 2) instanceof Host.Engine.Component", "true"},
        {"new Host.Game.TaskBg().sceneObject", "null"},
        {"new Host.Game.TaskNode() instanceof Host.Game.TaskNode", "true"},
        {"new Host.Game.TaskAnimOrder() instanceof Host.Game.TaskAnim", "true"},
        {"order._animTask", "undefined"},
        {"order.onAppearEnd", "undefined"},
    });
    // The click clip has a layer to itself, which lets it play without stopping the clips on layer
    // 0.
    EXPECT_EQ(Anim("order").FindState("task_click")->Layer(), 1);
    EXPECT_EQ(Anim("order").FindState("task_appear")->Layer(), 0);
    // Clips the animation lacks and missing editor references reach the script as errors.
    for (const char* call : {"order.play('task_dance', true)", "order.stop('task_dance')",
                             "new Host.Game.TaskAnim().appear(null)", "new Host.Game.TaskBg().Show()",
                             "new Host.Game.TaskNode().SetActive(true)", "new Host.Game.TaskAnimOrder().show(true, null)"}) {
        SCOPED_TRACE(call);
        // The leading "!" is how Eval reports a thrown error; a call that returned normally would
        // give "undefined" or a value instead.
        EXPECT_EQ(Eval(call).substr(0, 1), "!");
    }
}

TEST_F(TaskMarkerTest, AppearAndDisappearCallbacksRunOnceFromTheirClipsEnds) {
    Make("task", "Markers/task.template", "Host.Game.TaskAnim");
    // A later appear replaces the waiting callback without calling it.
    Run("task.appear(() => log.push('a')); task.appear(() => log.push('b'));");
    EXPECT_TRUE(Playing("task", "task_appear"));
    // 24 frames, short of the event at 30; the next 12 bring the total to 36 and pass it.
    Seconds(0.4f);
    EXPECT_EQ(Eval("log.join()"), "");
    Seconds(0.2f);
    EXPECT_EQ(Eval("log.join()"), "b");
    Run("task.appearEnd();");  // consumed already
    EXPECT_EQ(Eval("log.join()"), "b");

    // The length comes back; cleared, the clip still plays and its end calls nothing.
    EXPECT_EQ(Eval("task.disappear(() => log.push('gone')).toFixed(2)"), "0.40");
    EXPECT_TRUE(Playing("task", "task_disappear"));
    // Clearing drops only the waiting callback. The 0.6 s after it outlasts the 0.4 s clip, so the
    // end event does arrive and finds nothing to call.
    Run("task.clearDisappear();");
    Seconds(0.6f);
    EXPECT_EQ(Eval("log.join()"), "b");
    Run("task.disappear(() => log.push('gone'));");
    Seconds(0.6f);
    // The clip's own event has already used the callback up, so ending by hand must not add a
    // second "gone".
    Run("task.disappearEnd();");
    EXPECT_EQ(Eval("log.join()"), "b,gone");
}

TEST_F(TaskMarkerTest, ACallbackStoredFromInsideTheEndCallIsKeptForTheNextEnd) {
    Make("task", "Markers/task.template", "Host.Game.TaskAnim");
    Run(R"(task.appear(() => { log.push('first'); task.appear(() => log.push('second')); });
           task.disappear(() => { log.push('out'); task.disappear(() => log.push('out again')); });)");
    // The ends are called by hand with no frame in between, so the clips' own events cannot
    // interfere.
    Run("task.appearEnd(); task.disappearEnd();");
    // The inner callbacks are stored but not yet run. If an end call cleared its slot after
    // invoking the callback instead of before, they would be lost and the next check would fail.
    EXPECT_EQ(Eval("log.join()"), "first,out");
    // The third appearEnd finds an empty slot, since "second" stores no successor.
    Run("task.appearEnd(); task.disappearEnd(); task.appearEnd();");
    EXPECT_EQ(Eval("log.join()"), "first,out,second,out again");
}

TEST_F(TaskMarkerTest, PlayQueuesOrCutsInAndTheTapPlaysOverTheRest) {
    Make("task", "Markers/task.template", "Host.Game.TaskAnim");
    // With true the clip starts at once; with false it waits for the playing one to end. The click
    // cuts in without stopping the appear clip because it is on another layer.
    Run("task.appear(null); task.play('task_click', true); task.play('task_finish', false);");
    EXPECT_TRUE(Playing("task", "task_appear"));
    EXPECT_TRUE(Playing("task", "task_click"));
    EXPECT_FALSE(Playing("task", "task_finish"));
    // Passes the 0.5 s end of the appear clip, so the queued clip takes over.
    Seconds(0.6f);
    EXPECT_TRUE(Playing("task", "task_finish"));
    Seconds(0.5f);
    auto mark = Global<Game::TaskAnim>("task")->GetTransform()->Descendant("Mark");
    // The looping clip moves Mark from 0 to 1 in one second and is a little over half way through
    // here, so a zero below can only come from rewinding.
    EXPECT_GT(mark->LocalPosition().x, 0.f);
    Run("task.refreshFinishState(false);");
    EXPECT_FALSE(Playing("task", "task_finish"));
    EXPECT_EQ(mark->LocalPosition().x, 0.f);  // first frame shown again
    Run("task.refreshFinishState(true);");
    EXPECT_TRUE(Playing("task", "task_finish"));
}

TEST_F(TaskMarkerTest, OrderMarkerShowsLockOrIconAndSwitchesToFinished) {
    Make("order", "Markers/order.template", "Host.Game.TaskAnimOrder");
    auto order = Global<Game::TaskAnimOrder>("order");
    auto iconObject = order->icon->Renderer->GetSceneObject();
    // False means locked: the lock replaces the icon and the lock variant of the appear clip
    // plays. The callback fires from that clip's end event just the same.
    Run("order.show(false, () => log.push('shown'));");
    EXPECT_TRUE(order->lockNode->ActiveSelf());
    EXPECT_FALSE(iconObject->ActiveSelf());
    EXPECT_TRUE(Playing("order", "task_appear_lock"));
    Seconds(0.6f);
    EXPECT_EQ(Eval("log.join()"), "shown");
    // A null callback is accepted; the appear clip still plays to its end and nothing is called.
    Run("order.show(true, null);");
    EXPECT_FALSE(order->lockNode->ActiveSelf());
    EXPECT_TRUE(iconObject->ActiveSelf());
    EXPECT_TRUE(Playing("order", "task_appear"));
    Seconds(0.6f);

    // Finished: the icon shows when the switch's event comes, and "task_finish" follows the switch.
    iconObject->SetActive(false);
    Run("order.playSwitch(true);");
    EXPECT_TRUE(Playing("order", "task_switch"));
    // Stops at 0.2 s, before the switch event at 0.3 s; the following 0.15 s steps past it. This
    // shows that the event reveals the icon, not the call itself.
    Seconds(0.2f);
    EXPECT_FALSE(iconObject->ActiveSelf());
    Seconds(0.15f);
    EXPECT_TRUE(iconObject->ActiveSelf());
    // Gives the queued clip a moment to start after the switch clip ends.
    Frame(2);
    EXPECT_TRUE(Playing("order", "task_finish"));

    // A tinted icon turns opaque white again when unfinished.
    order->icon->Renderer->SetColor({0.5f, 0.2f, 0.1f, 0.4f});
    Run("order.refreshFinishState(false);");
    EXPECT_FALSE(Playing("order", "task_finish"));
    EXPECT_EQ(order->icon->Renderer->GetColor(), Color::White());

    // Unfinished: the icon shows and nothing is queued.
    iconObject->SetActive(false);
    Run("order.playSwitch(false);");
    Seconds(0.4f);
    EXPECT_TRUE(iconObject->ActiveSelf());
    Frame(2);
    EXPECT_FALSE(Playing("order", "task_finish"));
    EXPECT_FALSE(Playing("order", "task_switch"));
}

TEST_F(TaskMarkerTest, HighlightFadesAndPopsWithTheSameTwoTweensEveryTime) {
    Make("bg", "Markers/bg.template", "Host.Game.TaskBg");
    auto bg = Global<Game::TaskBg>("bg");
    auto tf = bg->GetTransform();
    // The second round starts while the first fade is still running, so Show must restart its
    // tweens from their initial values, not carry on from where they were.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Red is set so that equal red and green afterwards prove the colour was replaced and not
        // just faded.
        bg->Renderer->SetColor({1, 0, 0, 1});
        Run("bg.Show();");
        EXPECT_TRUE(bg->GetSceneObject()->ActiveSelf());
        Frame();
        EXPECT_NEAR(bg->Renderer->GetColor().a, 0.25f, 0.01f);  // one out-quad step above 20 %
        EXPECT_EQ(bg->Renderer->GetColor().g, bg->Renderer->GetColor().r);  // forced to white
        EXPECT_NEAR(tf->LocalScale().x, 1.85f, 0.02f);  // one out-back step below 2
        EXPECT_EQ(tf->LocalScale().z, 1);
        Seconds(0.25f);
    }
    // Taken once the highlight's tweens exist; the later counts are compared with it to show that
    // none are added.
    const auto live = tween::TweenManager::LiveCount();
    // A move right after the entrance: the pop starts over from 0.2 while the fade goes on.
    Run("bg.Change(1, 2);");
    EXPECT_EQ(tf->LocalPosition(), (Vector3{1, 2, 0}));
    Frame();
    EXPECT_LT(tf->LocalScale().x, 0.4f);
    const float alpha = bg->Renderer->GetColor().a;
    // The fade from the last Show has run about 0.28 s and is unfinished, so Change has neither
    // completed nor dropped it.
    EXPECT_LT(alpha, 1);
    Seconds(0.35f);
    EXPECT_NEAR(tf->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(bg->Renderer->GetColor().a, 1, 1e-4);
    EXPECT_EQ(tween::TweenManager::LiveCount(), live);  // kept after completing, none made anew
    Run("bg.Hide();");
    EXPECT_FALSE(bg->GetSceneObject()->ActiveSelf());
    // Change interrupts an entrance that has only just begun; even then the existing tweens are
    // reused.
    Run("bg.Show(); bg.Change(0, 0);");
    EXPECT_EQ(tween::TweenManager::LiveCount(), live);
    // Gone with the highlight.
    engine::Object::DestroyImmediate(bg->GetSceneObject());
    // Exactly the fade and the pop go, and at once, with no frame needed. A tween outliving its
    // object would keep the count up.
    EXPECT_EQ(tween::TweenManager::LiveCount(), live - 2);
}

TEST_F(TaskMarkerTest, MarkerSpriteActivationAndMask) {
    Make("node", "Markers/task.template", "Host.Game.TaskAnim");  // loads nothing needed below
    // Loaded by hand because Make takes the component from the instance's root, while TaskNode is
    // on the child.
    Run("Host.Tovik.AssetManager.LoadTemplate('Markers/node.template');");
    Frame(2);
    Run(R"(globalThis.holder = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('Markers/node.template'), null);
           globalThis.node = holder.GetComponentInSubtree(Host.Game.TaskNode);)");
    auto node = Global<Game::TaskNode>("node");
    auto glow = engine::Sprite::Create(engine::Object::Make<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    // Must come before the checks, since the last expression refers to `glow` by name.
    script::SetGlobal(*env, "glow", glow);
    // The rows run in order and build on each other. SetActive returns whether the node is really
    // active: with the holder off, switching the node on still gives false. The comma expressions
    // do their step first and yield the last value.
    Check({
        {"node.SetActive(true)", "true"},
        {"node.SetActive(false)", "false"},
        {"(holder.SetActive(false), node.SetActive(true))", "false"},
        {"(holder.SetActive(true), node.SetActive(true))", "true"},
        {"(node.SetMask(glow, 9), node.sceneObject.layer)", "9"},
    });
    EXPECT_EQ(node->Renderer->GetSprite(), glow);
}

// An order marker with its icon over its highlight, halfway through the highlight's entrance.
TEST_F(TaskMarkerTest, CaptureOfAnOrderMarkerOverItsHighlight) {
    Make("order", "Markers/order.template", "Host.Game.TaskAnimOrder");
    Make("bg", "Markers/bg.template", "Host.Game.TaskBg");
    Run("order.icon.LoadAsset('Pictures/bread.png', () => log.push('icon')); order.show(true, null); bg.Show();");
    Seconds(0.25f);
    // The icon loads asynchronously, so the picture is worth checking only once its callback has
    // run. The appear callback is null, which leaves "icon" as the sole entry.
    ASSERT_EQ(Eval("log.join()"), "icon");
    // A half height of 0.3 puts 0.6 units across 96 pixels, or 160 pixels a unit. The clips move
    // only Mark, so the icon stays in the centre.
    auto pixels = Capture("task_marker", 96, 96, {0, 0, 0}, 0.3f);
    // Pixels are stored row by row: (68, 48) is index 48 * 96 + 68 = 4676.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 96 + x)]; };
    // The bread picture is (230, 150, 40), hence high red and low blue.
    EXPECT_GT(at(48, 48).r, 200);  // the icon in the middle
    EXPECT_LT(at(48, 48).b, 80);
    // 20 pixels is 0.125 units right of the centre. The background's green is about 0.12 * 255 =
    // 31, so a value above 60 needs the highlight's light on top.
    const auto glow = at(48 + 20, 48);  // the highlight around it, fading in
    EXPECT_GT(glow.g, 60);
    EXPECT_LT(at(2, 2).r, 60);  // the background beyond it
}

}  // namespace
