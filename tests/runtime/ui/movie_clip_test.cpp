/*
 * Checks which frame a movie clip shows as time passes, when it stops and when it reports its end.
 * Clips are built over made-up frame data and moved in one of two ways: Advance called by hand on
 * a clip off the stage, or player frames for a clip under the stage root. End events of the clips
 * made through the fixture add up in one counter.
 */
#include <string>
#include <vector>

#include "runtime/ui/movie_clip.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using uitest::WidgetTest;

// Builds frames with distinct regions. A delay list shorter than the frame count is filled up with
// zeros.
std::shared_ptr<ui::MovieClipData> ClipData(int count, float interval, std::vector<float> delays = {}, float repeatDelay = 0,
                                          bool swing = false) {
    auto data = std::make_shared<ui::MovieClipData>();
    data->interval = interval;
    data->repeatDelay = repeatDelay;
    data->swing = swing;
    for (int i = 0; i < count; ++i) {
        ui::MovieClipData::Frame f;
        f.region = {i * 10, 0, 10, 10};
        f.delay = i < static_cast<int>(delays.size()) ? delays[static_cast<std::size_t>(i)] : 0;
        data->frames.push_back(f);
    }
    return data;
}

class MovieClipTest : public WidgetTest {
protected:
    // The end handler is attached before the clip joins the stage, so no end can be missed. Pass
    // false for onStage to keep player frames from moving the clip.
    std::shared_ptr<ui::MovieClip> Clip(std::shared_ptr<ui::MovieClipData> data, bool onStage = true) {
        auto clip = std::make_shared<ui::MovieClip>();
        clip->Clip().SetClip(std::move(data));
        clip->OnPlayEnd().Add([this](ui::EventContext&) { ++ends; });
        if (onStage) ui::Root::Instance()->AddChild(clip);
        return clip;
    }
    int ends = 0;
};

// Times advanced in turn, and the frame shown after each.
TEST_F(MovieClipTest, FramesFollowIntervalsDelaysRepeatDelaysAndSwing) {
    struct Case {
        const char* what;
        std::shared_ptr<ui::MovieClipData> data;
        std::vector<float> steps;
        std::vector<int> frames;
    } const cases[] = {
        {"interval", ClipData(3, 0.25f), {0.125f, 0.125f, 0.25f, 0.25f, 0.875f}, {0, 1, 2, 0, 0}},
        {"own delays", ClipData(3, 0.25f, {0, 0.5f, 0}), {0.25f, 0.5f, 0.25f, 0.25f}, {1, 1, 2, 0}},
        {"repeat delay", ClipData(2, 0.25f, {}, 1), {0.25f, 0.25f, 0.875f, 0.125f}, {1, 1, 1, 0}},
        {"swing", ClipData(3, 0.25f, {}, 0, true), {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {1, 2, 1, 0, 1, 2}},
        {"no durations: a frame a step", ClipData(3, 0), {0.5f, 0.5f, 0.5f}, {1, 2, 0}},
        {"one frame", ClipData(1, 0.25f, {}, 0, true), {0.5f}, {0}},
    };
    // A frame's delay adds to the interval: in "own delays" frame 1 lasts 0.25 + 0.5 = 0.75 s, so
    // it is still shown after the second step. The repeat delay likewise extends the last frame,
    // here to 1.25 s. In "interval" the final 0.875 s covers a whole 0.75 s loop and 0.125 s more,
    // which ends on frame 0 again. The times are binary fractions, so steps meet the frame borders
    // exactly.
    for (const Case& c : cases) {
        auto clip = Clip(c.data, false);
        std::vector<int> shown;
        for (float t : c.steps) {
            clip->Advance(t);
            shown.push_back(clip->Frame());
        }
        EXPECT_EQ(shown, c.frames) << c.what;
    }
}

TEST_F(MovieClipTest, ARangePlayedSomeTimesEndsOnItsFrameAndReportsFromAFrameUpdate) {
    auto clip = Clip(ClipData(5, 0.125f));
    // Plays frames 1 to 3 twice, then stops on frame 0, which lies outside the range.
    clip->PlayRange(1, 3, 2, 0);
    EXPECT_EQ(clip->Frame(), 1);
    Frames(23);  // a run is 0.375 s: the second has begun
    EXPECT_EQ(clip->Frame(), 1);
    EXPECT_TRUE(clip->Playing());
    // 44 frames make 0.733 s, just short of the two runs' 0.75 s; the next two pass it.
    Frames(21);
    EXPECT_EQ(clip->Frame(), 3);
    EXPECT_EQ(ends, 0);
    Frames(2);
    EXPECT_EQ(clip->Frame(), 0) << "stopped on the end frame";
    EXPECT_FALSE(clip->Playing());
    EXPECT_EQ(ends, 1);
    Frames(30);
    EXPECT_EQ(clip->Frame(), 0);

    // Advancing past the end reports it on the next frame, not inside the call; a very long
    // advance skips whole runs.
    clip->PlayRange(0, -1, 1000000, -1);
    // A run is 5 x 0.125 = 0.625 s, so a million of them take 625000 s, well inside this advance.
    clip->Advance(1e9f);
    EXPECT_EQ(clip->Frame(), 4) << "where the last run ends";
    EXPECT_EQ(ends, 1);
    Frames(1);
    EXPECT_EQ(ends, 2);

    // Playing again after the end starts the range over.
    clip->SetPlaying(true);
    EXPECT_EQ(clip->Frame(), 0);
}

// Time counts only while a clip is on the stage and playing. The doubled clip sees 0.233 s, two
// whole intervals of 0.1 s, and the one added late starts from zero then.
TEST_F(MovieClipTest, OnlyPlayingClipsOnTheStageMove) {
    auto off = Clip(ClipData(4, 0.1f), false);
    auto paused = Clip(ClipData(4, 0.1f));
    paused->SetPlaying(false);
    auto fast = Clip(ClipData(4, 0.1f));
    fast->SetTimeScale(2);
    Frames(7);  // 0.117 s
    EXPECT_EQ(off->Frame(), 0);
    EXPECT_EQ(paused->Frame(), 0);
    EXPECT_EQ(fast->Frame(), 2);
    fast->RemoveFromParent();
    Frames(12);
    EXPECT_EQ(fast->Frame(), 2);
    ui::Root::Instance()->AddChild(off);
    Frames(7);
    EXPECT_EQ(off->Frame(), 1);

    // Frames set by hand are clamped into the range; a disposed clip ignores its setters.
    off->PlayRange(1, 2);
    off->SetFrame(9);
    EXPECT_EQ(off->Frame(), 2);
    off->SetTimeScale(-3);
    EXPECT_FLOAT_EQ(off->TimeScale(), 0);
    off->Dispose();
    off->SetFrame(1);
    off->SetPlaying(true);
    Frames(30);
    EXPECT_EQ(off->Frame(), 2);
    EXPECT_EQ(ends, 0);
}

}  // namespace
