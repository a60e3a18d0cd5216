/*
 * Plays legacy animation clips in fixed steps and checks when their events are called, and how
 * queued, default and switched-off clips behave. Each test builds clips whose x position tells the
 * sampled time, plays them on one object, and lets a listener on the same object write every event
 * with its frame number into a journal. The expected strings therefore fix both the order and the
 * frame. The last tests read clips from JSON text and from a template instead of building them in
 * code.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine_fixture.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/clip_file.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/time.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::ClipWrap;
using engine::LegacyAnimation;
using engine::Object;
using engine::Player;
using engine::SceneObject;
using engine::Time;

// A clip of 0.5 s ends on the fourth step and one of 0.25 s on the second. With an inexact step
// such as 0.1 the sums could fall just short of an end and move an event to the next frame.
constexpr float Frame = 0.125f;  // exact in binary: clip ends fall on known frames

// Answers the clips' events, writing "<operation>@<frame>".
class Listener : public engine::Behaviour {
public:
    // Belongs to the fixture and has to be set before the first event, as note writes through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    // Optional. Lets a test act from inside an event, for example stop or destroy the animation
    // that is calling it.
    std::function<void(Listener&, const std::string&)> react;

    static void Declare() {
        // Events carry only an operation's name, so each handler is registered under the name the
        // clips use. "OnShowEnd" is left out, and one test relies on that.
        engine::Operations::Add<Listener>("OnAnimComplete", &Listener::complete);
        engine::Operations::Add<Listener>("OnHalf", &Listener::half);
        engine::Operations::Add<Listener>("OnStart", &Listener::begin);
    }

private:
    void note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(Time::FrameCount()));
        // Comes after the entry is written, so the event is recorded even if the reaction destroys
        // the object.
        if (react) react(*this, what);
    }
    void complete() { note("complete"); }
    void half() { note("half"); }
    void begin() { note("start"); }
};

class AnimationEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Listener::Declare();
        object = SceneObject::Create("effect");
        animation = object->AddComponent<LegacyAnimation>();
        listener = object->AddComponent<Listener>();
        listener->journal = &journal;
    }
    // A clip of `length` seconds sliding x (x = 10 t) with the given events.
    engine::Ref<AnimationClip> clip(const std::string& name, float length, ClipWrap wrap,
                                    std::vector<std::pair<float, std::string>> events) {
        auto c = SlideClip(name, length, wrap);
        // Events are added in the order given, which need not be the order of their times.
        for (auto& [time, operation] : events) c->AddEvent(time, operation);
        animation->AddState(c);
        return c;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Player::Step(Frame);
    }
    std::vector<std::string> journal;
    engine::Ref<SceneObject> object;
    engine::Ref<LegacyAnimation> animation;
    engine::Ref<Listener> listener;
};

TEST_F(AnimationEventsTest, TheEndEventOfAOnceClipFiresOnceInTheFrameItEnds) {
    // The end event is listed before the start event on purpose: the calls must follow the times,
    // not the list.
    clip("show", 0.5f, ClipWrap::Once, {{0.5f, "OnAnimComplete"}, {0, "OnStart"}});
    animation->Play("show");
    run(3);
    EXPECT_EQ(Join(journal), "start@1");  // an event at the start passes with the first step
    run(1);
    EXPECT_EQ(Join(journal), "start@1 complete@4");
    EXPECT_FALSE(animation->IsPlaying("show"));  // stopped before its end event is called
    // The object stays on the end pose: x = 10 * 0.5 = 5.
    EXPECT_FLOAT_EQ(X(object), 5);
    run(8);
    EXPECT_EQ(journal.size(), 2u);

    // A replay from time 0 passes the start again.
    animation->Play("show");
    // Twelve frames have passed by now, so the new round covers frames 13 to 16.
    animation->FindState("show")->SetTime(0);
    run(4);
    EXPECT_EQ(Join(journal), "start@1 complete@4 start@13 complete@16");
}

TEST_F(AnimationEventsTest, EventsOfALoopingClipFireOnEveryLoop) {
    clip("idle", 0.5f, ClipWrap::Loop, {{0.25f, "OnHalf"}, {0.5f, "OnAnimComplete"}});
    animation->Play("idle");
    run(8);
    EXPECT_EQ(Join(journal), "half@2 complete@4 half@6 complete@8");
    // A step that passes several loops calls each loop's events, in time order.
    journal.clear();
    // Advance moves the animation without a player step, so the frame count stays at 8. One second
    // is two loops of 0.5 s, which gives each event twice.
    animation->Advance(1.0f);
    EXPECT_EQ(Join(journal), "half@8 complete@8 half@8 complete@8");

    // Started at a global time, far into its loops, it runs in step and still fires each loop.
    journal.clear();
    // 1000 s are 2000 whole loops, so the state stands 0.125 s into a loop. The next step reaches
    // 0.25 s and calls OnHalf in frame 9; the one after ends at 0.375 s and calls nothing. The
    // loops skipped by SetTime must not be made up for.
    animation->FindState("idle")->SetTime(1000.125f);
    run(2);
    EXPECT_EQ(Join(journal), "half@9");
}

TEST_F(AnimationEventsTest, ReceiversMayRestartStopOrDestroyWhatCalledThem) {
    clip("show", 0.5f, ClipWrap::Once, {{0.5f, "OnAnimComplete"}});
    clip("idle", 0.25f, ClipWrap::Loop, {{0.25f, "OnHalf"}});

    // Played again from its own end event: the new round is not cut by the end.
    int rounds = 0;
    listener->react = [&](Listener&, const std::string& what) {
        // Only the first end starts another round; without the limit the clip would be played
        // again for ever. Two rounds of four frames end in frames 4 and 8.
        if (what == "complete" && ++rounds < 2) animation->Play("show");
    };
    animation->Play("show");
    run(8);
    EXPECT_EQ(Join(journal), "complete@4 complete@8");

    // An event whose state an earlier event stopped is dropped.
    journal.clear();
    listener->react = [&](Listener&, const std::string& what) {
        if (what == "half") animation->Stop("idle");
    };
    animation->Play("idle");
    animation->Advance(1.0f);  // passes four loops
    // The step passes the event four times. The first call stops the state, so the other three
    // must not arrive.
    EXPECT_EQ(Join(journal), "half@8");

    // Destroying the object from an event ends the step without touching it again.
    journal.clear();
    listener->react = [&](Listener&, const std::string&) { Object::DestroyImmediate(object); };
    animation->Play("idle");
    animation->Advance(1.0f);
    EXPECT_EQ(Join(journal), "half@8");
    // Three more events were due in the same step when the object was destroyed. The following
    // player steps check that nothing is left registered for it.
    EXPECT_FALSE(animation.Alive());
    run(2);
}

TEST_F(AnimationEventsTest, EventsReachEveryComponentThatAnswersAndWarnWithoutOne) {
    // Two listeners on one object: the same event must reach both, hence the entry "half@1" twice.
    auto second = object->AddComponent<Listener>();
    second->journal = &journal;
    clip("tap", 0.25f, ClipWrap::Once, {{0.125f, "OnHalf"}, {0.25f, "OnShowEnd"}});
    engine::LogCapture log;
    animation->Play("tap");
    run(2);
    EXPECT_EQ(Join(journal), "half@1 half@1");
    // An event that no component answers is a warning with the event, clip and object named, and
    // the animation goes on.
    EXPECT_TRUE(log.Contains("the animation event 'OnShowEnd' of the clip 'tap' has no receiver on effect"));

    // A switched-off component is not stepped and passes no events.
    journal.clear();
    animation->Play("tap");
    // The component is switched off after Play, so the clip counts as started and only the missing
    // steps keep its events back.
    animation->SetEnabled(false);
    run(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnimationEventsTest, AQueuedClipStartsWhenEveryPlayingClipHasEnded) {
    clip("switch", 0.5f, ClipWrap::Once, {});
    clip("tap", 0.25f, ClipWrap::Once, {});
    clip("finish", 1, ClipWrap::Loop, {{0, "OnStart"}});
    // On a layer of its own "tap" does not replace "switch", so two clips of different length play
    // side by side and the queue has to wait for the longer one.
    animation->FindState("tap")->SetLayer(1);
    animation->Play("switch");
    animation->Play("tap");
    EXPECT_TRUE(animation->PlayQueued("finish"));
    EXPECT_FALSE(animation->IsPlaying("finish"));
    // Two steps are 0.25 s, the whole of "tap" but half of "switch".
    run(2);
    EXPECT_FALSE(animation->IsPlaying("tap"));
    EXPECT_FALSE(animation->IsPlaying("finish"));  // "switch" still plays
    run(2);
    // Started in the step that ended the last one, on its first pose.
    EXPECT_FALSE(animation->IsPlaying("switch"));
    EXPECT_TRUE(animation->IsPlaying("finish"));
    EXPECT_FLOAT_EQ(X(object), 0);
    // The event at time 0 is not called when the clip is started from the queue. It comes with the
    // first step that moves the clip, in frame 5, which also brings x to 10 * 0.125 = 1.25.
    EXPECT_TRUE(journal.empty());
    run(1);
    EXPECT_EQ(Join(journal), "start@5");
    EXPECT_FLOAT_EQ(X(object), 1.25f);

    // With nothing playing a queued clip starts at once; queued ones follow each other.
    animation->StopAll();
    EXPECT_TRUE(animation->PlayQueued("tap"));
    EXPECT_TRUE(animation->IsPlaying("tap"));
    EXPECT_TRUE(animation->PlayQueued("switch"));
    // "tap" ends after two steps, and "switch" has to start in that same step.
    run(2);
    EXPECT_TRUE(animation->IsPlaying("switch"));

    // Stopping a clip drops it from the queue; an unknown one is refused.
    EXPECT_TRUE(animation->PlayQueued("finish"));
    // "finish" is only waiting here, so Stop has to remove it from the queue and not just end a
    // playing state. "switch" then ends within the eight frames and nothing follows.
    animation->Stop("finish");
    run(8);
    EXPECT_FALSE(animation->AnyPlaying());
    engine::LogCapture log;
    EXPECT_FALSE(animation->PlayQueued("nothing"));
    EXPECT_TRUE(log.Contains("nothing"));
}

TEST_F(AnimationEventsTest, TheDefaultClipPlaysWithoutAName) {
    engine::LogCapture log;
    EXPECT_FALSE(animation->Play());
    EXPECT_TRUE(log.Contains("no default clip"));
    EXPECT_EQ(animation->DefaultClipName(), "");

    auto brk = SlideClip("break", 0.5f);
    // Setting a default clip also adds a state under the name of the clip, so Play works without
    // AddState.
    animation->SetDefaultClip(brk);
    EXPECT_EQ(animation->DefaultClipName(), "break");
    ASSERT_NE(animation->FindState("break"), nullptr);
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("break"));
    animation->SetDefaultClip(brk);  // its state stays the one it has
    EXPECT_EQ(animation->States().size(), 1u);
}

TEST_F(AnimationEventsTest, AStateSwitchedOffPausesAtItsTimeUntilPlayedAgain) {
    clip("trigger", 1, ClipWrap::Loop, {});
    animation->Play("trigger");
    run(2);
    auto* state = animation->FindState("trigger");
    state->SetEnabled(false);
    EXPECT_FALSE(animation->IsPlaying("trigger"));
    run(2);
    // The time stays at the two steps made before the switch: 0.25 s, which is x = 2.5.
    EXPECT_FLOAT_EQ(state->Time(), 0.25f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    // Back to the first frame by hand, as a trigger's exit does, then played again from there.
    state->SetTime(0);
    // Setting the time alone does not move the object; SampleNow applies the pose without a step.
    state->SampleNow();
    EXPECT_FLOAT_EQ(X(object), 0);
    // Play switches the state on again and goes on from the time it has, here 0, so one step gives
    // 1.25.
    animation->Play("trigger");
    run(1);
    EXPECT_FLOAT_EQ(X(object), 1.25f);
}

// The span only views the characters, so the string has to outlive its use. A temporary made in
// the call itself lasts until the call has returned.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST_F(AnimationEventsTest, ClipFilesGiveCurvesWrapAndEvents) {
    // The events are listed late one first, and the file's second curve drives "arm", a child this
    // object does not have.
    std::string text = R"({"wrap": "Loop",
        "curves": [{"path": "", "channel": "LocalPositionX", "keys": [[0, 0], [0.5, 5]]},
                   {"path": "arm", "channel": "LocalScaleY", "keys": [[0.25, 2]]}],
        "events": [{"time": 0.5, "operation": "OnAnimComplete"}, {"time": 0.25, "operation": "OnHalf"}]})";
    auto clip = engine::ClipFile::Read(bytesOf(text), "clips/idle.anim", "idle");
    EXPECT_EQ(clip->Name(), "idle");
    EXPECT_EQ(clip->Wrap(), ClipWrap::Loop);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    ASSERT_EQ(clip->Events().size(), 2u);
    // Reading sorts the events by time, so OnHalf at 0.25 s comes before the one at 0.5 s.
    EXPECT_EQ(clip->Events()[0].Operation, "OnHalf");
    animation->AddState(clip);
    animation->Play("idle");
    run(4);
    EXPECT_EQ(Join(journal), "half@2 complete@4");

    auto empty = engine::ClipFile::Read(bytesOf("{}"), "clips/empty.anim", "empty");
    // With all members left out, a file gives a clip that plays once and has no length.
    EXPECT_EQ(empty->Wrap(), ClipWrap::Once);
    EXPECT_FLOAT_EQ(empty->Length(), 0);
}

TEST_F(AnimationEventsTest, ClipFilesAreCheckedWholeWithTheItemNamed) {
    // The message is looked for as a part of the error text, so a case may give only the piece
    // that names the item. Indices count from 0: in [[0, 1], [1]] the faulty key is key 1. The
    // value 1e39 is a valid JSON number but lies beyond the range of a float, about 3.4e38.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1]", "clips/bad.anim: expected a JSON object at the top"},
        {"{\"wrap\": \"Sometimes\"}", "clips/bad.anim: unknown wrap mode \"Sometimes\""},
        {"{\"speed\": 1}", "clips/bad.anim: unknown member 'speed'"},
        {"{\"curves\": {}}", "\"curves\" must be an array"},
        {"{\"curves\": [{\"channel\": \"LocalColor\", \"keys\": [[0, 1]]}]}", "curve 0: unknown channel \"LocalColor\""},
        {"{\"curves\": [{\"channel\": \"LocalScaleX\"}]}", "curve 0: a curve needs at least one key"},
        {"{\"curves\": [{\"channel\": \"LocalScaleX\", \"keys\": [[0, 1], [1]]}]}", "curve 0, key 1: expected a key as [time, value]"},
        {"{\"curves\": [{\"channel\": \"LocalScaleX\", \"keys\": [[-1, 1]]}]}", "key 0: a key time cannot be negative"},
        {"{\"curves\": [{\"channel\": \"LocalScaleX\", \"keys\": [[0, 1e39]]}]}", "expected a finite number for the value"},
        {"{\"events\": [{\"time\": 1}]}", "event 0: expected the name of an operation"},
        {"{\"events\": [{\"time\": 1, \"operation\": \"\"}]}", "event 0: expected the name of an operation"},
        {"{\"events\": [{\"time\": \"1\", \"operation\": \"X\"}]}", "event 0: expected a number for the time"},
        {"{\"events\": [{\"operation\": \"X\"}]}", "event 0: no \"time\""},
    };
    const std::size_t before = Object::LiveCount();
    for (const auto& c : cases) {
        try {
            engine::ClipFile::Read(bytesOf(c.text), "clips/bad.anim", "bad");
            // Reached only when the reader did not throw. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::AuthoredDataException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Object::LiveCount(), before);  // nothing half-built
}

TEST_F(AnimationEventsTest, TemplatesAuthorTheDefaultClipAndTheClips) {
    auto show = SlideClip("show", 0.5f);
    auto idle = SlideClip("idle", 1, ClipWrap::Loop);
    // Stands in for the content system: hands out the two clips by address and an empty reference
    // for anything else, whatever type is asked for.
    engine::AuthoredAssetResolver resolver = [&](const std::string& address, std::type_index) -> engine::Ref<Object> {
        if (address == "clips/show") return show;
        if (address == "clips/idle") return idle;
        return {};
    };
    std::string text = R"({"objects": [{"name": "selector", "components": [
        {"type": "LegacyAnimation", "fields": {"Clip": {"asset": "clips/show"},
                                               "Clips": [{"asset": "clips/show"}, {"asset": "clips/idle"}]}}]}]})";
    auto root = engine::AuthoredData::LoadTemplate(bytesOf(text), "selector.template", resolver);
    auto copy = engine::AuthoredData::Instantiate(root);
    auto anim = copy->GetComponent<LegacyAnimation>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->DefaultClipName(), "show");
    // "show" is named both as the default and in the list, yet must give one state, so there are
    // two and not three.
    EXPECT_EQ(anim->States().size(), 2u);
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->Play("idle"));
}

}  // namespace
}  // namespace enginetest
