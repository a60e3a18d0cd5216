/*
 * Drives an AnimationState through Update and Apply and checks which handlers run, in which order,
 * and what pose results. A Recorder subscribed to every handler list turns each call into a line
 * of text, and the tests empty that log between steps. Changes to tracks are only queued when
 * made, so an Update has to follow before their handlers show up. Apply is a separate step that
 * writes the current pose into the skeleton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/log.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using skeleton::AnimationState;
using skeleton::TrackEntry;

// Writes every happening as "kind name" (events as "event:drop 3 plate").
class Recorder {
public:
    // The handlers capture this, so a Recorder must stay at one address and live as long as the
    // state can raise.
    explicit Recorder(AnimationState& state) {
        state.Start.Add([this](TrackEntry* e) { log.push_back("start " + e->Name()); });
        state.Interrupt.Add([this](TrackEntry* e) { log.push_back("interrupt " + e->Name()); });
        state.End.Add([this](TrackEntry* e) { log.push_back("end " + e->Name()); });
        state.Dispose.Add([this](TrackEntry* e) { log.push_back("dispose " + e->Name()); });
        state.Complete.Add([this](TrackEntry* e) { log.push_back("complete " + e->Name()); });
        state.EventRaised.Add([this](TrackEntry*, const skeleton::Event& ev) {
            log.push_back("event:" + ev.Data->Name + " " + std::to_string(ev.Int) + " " + ev.String);
        });
    }
    // Emptying the log on each call makes an expectation cover just what happened since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Declaration order matters: the state and skeleton are built from the data, and the recorder
// subscribes to the finished state.
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    std::shared_ptr<skeleton::SkeletonData> data = skeleton_test::ReadTiny();
    AnimationState state{data};
    skeleton::Skeleton skel{data};
    Recorder rec{state};

    // A quarter second is exact in binary floating point, so sums of steps land precisely on key
    // times such as 0.5 and 1.0.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) state.Update(dt);
    }
};

TEST_F(AnimationStateTest, SetPlaysFromTheNextUpdateAndLoopsCompleteEveryCycle) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_TRUE(rec.Take().empty());  // handlers run inside updates only
    Frames(1);
    EXPECT_EQ(rec.Take(), (Log{"start idle"}));
    // 0.25 + 3 * 0.25 = 1.0 ends the first one-second cycle: TrackTime keeps counting while
    // AnimationTime wraps to 0.
    Frames(3);
    EXPECT_EQ(rec.Take(), (Log{"complete idle"}));
    EXPECT_FLOAT_EQ(idle->TrackTime, 1.0f);
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.0f);
    // The time goes from 1.0 to 3.5 and crosses the cycle ends at 2 and 3, so completion is raised
    // twice.
    state.Update(2.5f);  // two more cycles in one update
    EXPECT_EQ(rec.Take(), (Log{"complete idle", "complete idle"}));

    idle->SetTrackTime(0.5f);
    state.Apply(skel);
    EXPECT_FLOAT_EQ(skel.Bones()[2].Rotation, 90 + 15);  // keys add to the setup angle
}

TEST_F(AnimationStateTest, OneShotsHoldTheirLastPoseAndRaiseEventsWithTheirValues) {
    state.SetAnimation(0, "wave", false);
    Frames(2);  // 0.5 s: the first "drop" is due at 0.5, raised once it is reached
    EXPECT_EQ(rec.Take(), (Log{"start wave", "event:drop 3 plate"}));
    Frames(1);
    EXPECT_TRUE(rec.Take().empty());
    state.Apply(skel);
    // The entry stands at 0.75 s, and X runs linearly to 10 at 1 s.
    EXPECT_FLOAT_EQ(skel.Bones()[1].X, 7.5f);      // 0.75 of the way to 10
    EXPECT_FLOAT_EQ(skel.Bones()[1].ScaleY, 1.0f);  // stepped: no interpolation
    EXPECT_EQ(skel.FindSlot("hand")->GetAttachment()->Name(), "hand");
    EXPECT_FLOAT_EQ(skel.FindSlot("hand")->Color.r, 0.25f);
    // This frame reaches 1.0 s, where the stepped scale and the attachment switch at once.
    Frames(1);
    state.Apply(skel);
    EXPECT_FLOAT_EQ(skel.Bones()[1].ScaleY, 3.0f);
    EXPECT_EQ(skel.FindSlot("hand")->GetAttachment()->Name(), "fist");
    // Two more frames reach 1.5 s, the time of both the second event and the nameless attachment
    // key.
    Frames(2);
    state.Apply(skel);
    EXPECT_FALSE(skel.FindSlot("hand")->GetAttachment());  // a key without a name hides it
    EXPECT_EQ(rec.Take(), (Log{"event:drop 7 bowl"}));
    // The track runs on to 4 s, but an entry that doesn't loop holds its animation time at the 2 s
    // end.
    Frames(10);
    EXPECT_EQ(rec.Take(), (Log{"complete wave"}));  // once, at 2 s
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 2.0f);
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, ReplacingQueueingAndClearingReportInAFixedOrder) {
    state.SetAnimation(0, "idle", true);
    Frames(1);
    state.SetAnimation(0, "wave", false);
    TrackEntry* queued = state.AddAnimation(0, "idle", true, 0);
    Frames(1);
    // The replaced entry goes through interrupt, end and dispose before its successor starts, all
    // delivered by the one update.
    EXPECT_EQ(rec.Take(), (Log{"start idle", "interrupt idle", "end idle", "dispose idle", "start wave"}));

    // "idle" takes over when "wave" ends at 2 s; the time beyond carries into it.
    state.Update(1.75f + 0.5f);
    // "wave" stood at 0.25 s, so 2.25 s more brings it to 2.5 s, and the 0.5 s past its end
    // becomes the track time of "idle". An entry that runs out by itself is not interrupted.
    Log log = rec.Take();
    EXPECT_EQ(log, (Log{"event:drop 3 plate", "event:drop 7 bowl", "complete wave", "end wave", "dispose wave", "start idle"}));
    EXPECT_EQ(state.GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(queued->TrackTime, 0.5f);

    // A delay counts after the entry ahead ends; clearing drops what waits without starting it.
    state.AddAnimation(0, "wave", false, 0.25f);
    // The playing "idle" gets end and dispose, while the waiting "wave" gets only dispose because
    // it never started.
    state.ClearTrack(0);
    Frames(1);
    EXPECT_EQ(rec.Take(), (Log{"end idle", "dispose idle", "dispose wave"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);

    state.AddAnimation(1, "wave", false, 0.5f);  // an empty track starts it after the delay
    Frames(1);
    EXPECT_TRUE(rec.Take().empty());
    Frames(1);
    EXPECT_EQ(rec.Take(), (Log{"start wave"}));
    state.ClearTracks();
    Frames(1);
    EXPECT_EQ(rec.Take(), (Log{"end wave", "dispose wave"}));
}

TEST_F(AnimationStateTest, UnknownNamesRaiseAndChangeNothing) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    // The name and track index are checked before anything is touched, so the later log shows only
    // the first entry starting.
    EXPECT_THROW(state.SetAnimation(0, "dance", true), skeleton::SkeletonException);
    EXPECT_THROW(state.AddAnimation(0, "dance", true, 0), skeleton::SkeletonException);
    EXPECT_THROW(state.SetAnimation(-1, "idle", true), skeleton::SkeletonException);
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_EQ(state.GetCurrent(5), nullptr);
    Frames(1);
    EXPECT_EQ(rec.Take(), (Log{"start idle"}));
}

TEST_F(AnimationStateTest, CompletionHandlersAreReplacedRemovedAndDropped) {
    AnimationState s(data);
    int first = 0, second = 0, replaced = 0, events = 0;
    int token = s.Complete.Add([&](TrackEntry*) { ++first; });
    s.Complete.Add([&](TrackEntry*) { ++second; });
    s.EventRaised.Add([&](TrackEntry*, const skeleton::Event&) { ++events; });
    s.SetAnimation(0, "idle", true);
    s.Update(1);
    EXPECT_EQ(first + second, 2);
    // Removal by token affects that one handler: first stays at 1 while second rises to 2.
    EXPECT_TRUE(s.Complete.Remove(token));
    s.Update(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // SetComplete replaces the whole list, so second stops at 2, and passing null leaves the list
    // empty.
    s.SetComplete([&](TrackEntry*) { ++replaced; });
    s.Update(1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(replaced, 1);
    s.SetComplete(nullptr);
    s.Update(1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(s.Complete.Count(), 0u);

    s.Start.Add([](TrackEntry*) {});
    s.ClearEntryHandlers();  // the event handler stays
    EXPECT_EQ(s.Start.Count(), 0u);
    // One second of "wave" passes the event at 0.5 s. The next update would pass the one at 1.5 s,
    // so an unchanged count proves that the handler is gone.
    s.SetAnimation(0, "wave", false);
    s.Update(1);
    EXPECT_EQ(events, 1);
    s.ClearHandlers();
    s.Update(1);
    EXPECT_EQ(events, 1);
}

TEST_F(AnimationStateTest, HandlersThatSetOrClearTracksLeaveTheStateSound) {
    // A completion that queues the next animation, one that clears, and one that raises.
    state.Complete.Add([this](TrackEntry* e) {
        if (e->Name() == "idle") state.SetAnimation(0, "wave", false);
        else state.ClearTracks();
    });
    // Update must contain this exception: if it escaped, the test would fail at the first
    // completion.
    state.Complete.Add([](TrackEntry*) { throw std::runtime_error("handler failed"); });
    state.SetAnimation(0, "idle", false);
    // The recorder subscribed first, so "complete idle" is logged before the handler replaces the
    // entry. The old entry's farewell arrives in this same update, but "start wave" waits for the
    // next.
    state.Update(1);
    EXPECT_EQ(rec.Take(), (Log{"start idle", "complete idle", "interrupt idle", "end idle", "dispose idle"}));
    EXPECT_EQ(state.GetCurrent(0)->Name(), "wave");
    state.Update(0.5f);
    EXPECT_EQ(rec.Take(), (Log{"start wave", "event:drop 3 plate"}));
    state.Update(1.5f);
    EXPECT_EQ(rec.Take(), (Log{"event:drop 7 bowl", "complete wave", "end wave", "dispose wave"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    state.Update(1);
    state.Apply(skel);  // nothing left to play: the setup pose
    EXPECT_FLOAT_EQ(skel.Bones()[1].X, 0.0f);
}

TEST_F(AnimationStateTest, TimeScalesAndTrackTimeSteerTheEntry) {
    // The two scales multiply: 0.5 s * 0.5 * 2 moves the entry by 0.5 s.
    TrackEntry* wave = state.SetAnimation(0, "wave", false);
    wave->TimeScale = 2;
    state.TimeScale = 0.5f;
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(wave->GetTrackTime(), 0.5f);
    wave->SetTrackTime(1.75f);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(wave->GetTrackTime(), 2.0f);
    // The jump past 1.5 s skips the second "drop".
    EXPECT_EQ(rec.Take(), (Log{"start wave", "event:drop 3 plate", "complete wave"}));
    // With the end at 1 s, the pose is taken from there although the track stands at 2 s, giving X
    // = 10.
    wave->AnimationEnd = 1;  // a shorter end holds the pose earlier
    state.Apply(skel);
    EXPECT_FLOAT_EQ(skel.Bones()[1].X, 10.0f);
}

TEST_F(AnimationStateTest, EntriesOutliveTheirDisposal) {
    std::shared_ptr<TrackEntry> kept;
    // Sharing ownership inside the handler keeps the entry usable after the state has let go of
    // it.
    state.Dispose.Add([&](TrackEntry* e) { kept = e->shared_from_this(); });
    state.SetAnimation(0, "wave", false);
    state.ClearTracks();
    state.Update(0.1f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetAnimation()->Events.size(), 2u);
}

}  // namespace
