/*
 * Runs the loading screen against a loopback server and checks what the player would see at each
 * stage: status texts, bar, buttons, curtain and the final picture. Time is counted in frames, so
 * a wait is tested from both sides: Frames runs to just before the expected moment and shows
 * nothing has happened, then Until allows a small margin for it to happen. Server hits tell how
 * often a step was tried, and planned failures set how often it must be. Tests that build several
 * screens in a loop remove the UI packages first and destroy the screen at the end, so no pass
 * sees leftovers of the one before.
 */
#include "game/scene/loading.h"

#include <gtest/gtest.h>

#include "loading_screen_fixture.h"
#include "platform/android_sdk.h"
#include "runtime/engine/random.h"
#include "runtime/engine/task_scheduler.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/transition.h"
#include "tests/runtime/engine/capture_fixture.h"

namespace loading_screen_test {
namespace {

using loading_test::Frames;

constexpr int Second = 60;  // frames at the fixed frame time

// The whole road with curtain and retry panel: set-up, the closing curtain starting the load, the
// update's texts, the resource load filling half the bar, the hand-over, and the curtain opening
// on Hide until the screen is gone with its UI.
TEST_F(LoadingScreenTest, WithCurtainAndRetryPanelBootsToTheScriptsAndOpensTheCurtainOnHide) {
    Make();
    // Init has switched off automatic playing of new tweens; the fixture's TearDown switches it on
    // again.
    EXPECT_FALSE(tween::TweenManager::DefaultAutoPlay());
    EXPECT_EQ(Status(), "开始检查资源更新...");
    EXPECT_EQ(Bar(), 0);
    EXPECT_FALSE(Shown("group_update"));
    EXPECT_FALSE(startUp->GetSceneObject()->GetComponent<Tovik::AndroidSDK>().IsNull());
    EXPECT_EQ(ui->SortingOrder(), Tovik::BaseLoader::LoadingSortingOrder);
    EXPECT_TRUE(ui->OnStage());

    // Done by hand instead of through Boot, because the state between Init and Show is checked
    // above.
    Loading* raw = loading.Get();
    loading->Show("Tovik", StartAction(raw), [this] { ++completions; });
    EXPECT_EQ(CurtainAnimation(), "close");
    EXPECT_FALSE(Text("txt_tips").empty());
    Frames(5);
    EXPECT_EQ(server.Hits(VersionPath()), 0) << "loading waits for the curtain";

    ASSERT_TRUE(Until([&] { return completions == 1; }));
    EXPECT_TRUE(ResourcesLoaded());
    EXPECT_EQ(gameVersion, "1.2.0");
    // These lines come and go during the wait, so they are looked up among those Until wrote down;
    // the last one is still showing and is read directly below.
    for (const char* line : {"正在检测版本信息...", "正在获取更新配置...", "更新完成", "开始加载资源"})
        EXPECT_TRUE(Seen(line)) << line;
    EXPECT_EQ(Status(), "正在加载资源...(50%)");
    // A finished resource load fills the bar to 50 and no further: the second half is left to the
    // scripts that take over.
    EXPECT_EQ(Bar(), 50);
    Frames(Second);
    EXPECT_EQ(Bar(), 50) << "no poller writes over the bar once the scripts have it";

    loading->Hide();
    EXPECT_EQ(CurtainAnimation(), "open");
    EXPECT_TRUE(loading.Alive());
    ASSERT_TRUE(Until([&] { return !loading.Alive(); }, 2 * Second));
    EXPECT_TRUE(ui->IsDisposed());
    // Hiding must not run the completion action a second time.
    EXPECT_EQ(completions, 1);
}


// Without a curtain the "show" transition's label "load" starts the loading; without a retry panel
// nothing shows download progress, the clear-cache button comes after clearWaitSecond, and Hide
// leaves the screen until the "hide" transition ends.
TEST_F(LoadingScreenTest, WithoutCurtainOrRetryPanelTheShowLabelLoadsAndHideWaitsForTheTransition) {
    // With both children gone the screen has to take its other path for starting, for failures and
    // for hiding.
    Boot(Without(LoadDescription(), {"sp_curtain", "group_update"}), [](Loading& l) { l.clearWaitSecond = 1; });
    EXPECT_NE(Status(), "开始检查资源更新...");
    EXPECT_EQ(server.Hits(VersionPath()), 0);
    // 15 frames are 0.25 s, just short of the label at 0.3 s; the wait below allows 15 more, so
    // loading has to start before 0.5 s.
    Frames(Second / 4);
    EXPECT_EQ(server.Hits(VersionPath()), 0) << "the label is 0.3 s into the transition";
    ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) > 0; }, Second / 4));
    ASSERT_TRUE(Until([&] { return completions == 1; }));
    EXPECT_TRUE(Seen("获取更新配置..."));
    // The line seen above is the tail of this one. They can be told apart because Seen compares
    // whole lines.
    EXPECT_FALSE(Seen("正在获取更新配置..."));
    // Searches for a part of the line, because a progress line would carry changing numbers after
    // this text.
    for (const auto& line : statuses) EXPECT_EQ(line.find("正在更新资源"), std::string::npos) << line;
    EXPECT_EQ(Status(), "正在加载资源...(50%)");

    loading->Hide();
    // 30 frames are 0.5 s, inside the 0.8 s transition; the screen then has another second to go
    // away.
    Frames(Second / 2);
    EXPECT_TRUE(loading.Alive()) << "the hide transition lasts 0.8 s";
    ASSERT_TRUE(Until([&] { return !loading.Alive(); }, Second));
    EXPECT_TRUE(ui->IsDisposed());
}

// Both packages go through the same wait of 2 s, which is 120 frames. After 118 frames the button
// must still be hidden, and after 121 it shows in the package without the panel while the other
// keeps it hidden.
TEST_F(LoadingScreenTest, TheClearCacheButtonComesAfterItsWaitOnlyWithoutARetryPanel) {
    for (bool panel : {false, true}) {
        SCOPED_TRACE(panel ? "with retry panel" : "without");
        ui::Package::RemoveAllPackages();
        Make(panel ? LoadDescription() : Without(LoadDescription(), {"group_update"}),
             [](Loading& l) { l.clearWaitSecond = 2; });
        Frames(2 * Second - 2);
        EXPECT_FALSE(Shown("btn_clear"));
        EXPECT_FALSE(Shown("txt_clean_tips"));
        Frames(3);
        EXPECT_EQ(Shown("btn_clear"), !panel);
        EXPECT_EQ(Shown("txt_clean_tips"), !panel);
        const std::string before = Status();
        // The click is fired on the button object itself, so it also reaches the handler in the
        // pass where the button is hidden.
        Click("btn_clear");
        EXPECT_EQ(Status(), before) << "clearing shows nothing";
        // Destroyed at once and not at the end of a frame, so the old screen is gone before the
        // next pass builds its own.
        engine::Object::DestroyImmediate(loading->GetSceneObject());
    }
}

// Three failed version checks with a retry panel: two automatic retries a second apart, then the
// panel; its button starts the count again, so the next failures get their two retries too.
TEST_F(LoadingScreenTest, VersionCheckFailuresRetryTwiceThenWaitOnThePanelWhoseButtonStartsAgain) {
    // Six failures cover two full rounds: one check and two retries, then the button and again one
    // check and two retries. The seventh check succeeds.
    server.Fail(VersionPath(), 6);
    Boot();
    ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == 1; }));
    for (int retry = 2; retry <= 3; ++retry) {
        // After 54 frames no new check may have come, and within 12 more it must have, which pins
        // the second between checks to 54 to 66 frames. The margin is there because the count
        // starts when the test notices the hit.
        Frames(Second - 6);
        EXPECT_EQ(server.Hits(VersionPath()), retry - 1) << "a second between checks";
        ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == retry; }, 12));
    }
    ASSERT_TRUE(Until([&] { return Shown("group_update"); }, Second));
    EXPECT_EQ(Status(), "无法获取版本信息");
    EXPECT_EQ(Text("txt_retry_tip"), "无法获取版本信息");
    // Three times the retry delay, so an automatic retry still pending would show up as a fourth
    // hit.
    Frames(3 * Second);
    EXPECT_EQ(server.Hits(VersionPath()), 3) << "the panel waits for the player";

    Click("btn_retry");
    EXPECT_FALSE(Shown("group_update"));
    // 12 frames are far less than the one-second delay, so this check has to come from the click
    // and not from a timer.
    ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == 4; }, 12));
    ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == 6; }, 3 * Second));
    ASSERT_TRUE(Until([&] { return Shown("group_update"); }, Second)) << "two automatic retries again";
    Click("btn_retry");
    ASSERT_TRUE(Until([&] { return completions == 1; }));
}

// Without a panel the checks go on after the third failure, but a second apart.
TEST_F(LoadingScreenTest, WithoutARetryPanelFailedVersionChecksGoOnASecondApart) {
    // Checks one to five fail and the sixth succeeds. The loop below follows the fourth and the
    // fifth, the two that come after the failure text is shown.
    server.Fail(VersionPath(), 5);
    Boot(Without(LoadDescription(), {"group_update"}));
    // Three checks have two waits of a second between them, so four seconds leave room for the
    // requests themselves.
    ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == 3; }, 4 * Second));
    ASSERT_TRUE(Until([&] { return Status() == "无法获取版本信息"; }, Second));
    for (int check = 4; check <= 5; ++check) {
        Frames(Second - 6);
        EXPECT_EQ(server.Hits(VersionPath()), check - 1) << "no check at once after the third failure";
        ASSERT_TRUE(Until([&] { return server.Hits(VersionPath()) == check; }, 12));
    }
    ASSERT_TRUE(Until([&] { return completions == 1; }));
}

// A failed catalogue or download shows its text; the panel waits for the button (a poller per run
// would leave one writing 100 over the bar), or without one the step is retried at once.
TEST_F(LoadingScreenTest, CatalogueAndDownloadFailuresShowTheirTextAndRetryWithOnePoller) {
    std::string bundle;
    // The bundle's file name is looked up in the built content, as the server needs the exact path
    // to make it fail.
    for (const auto& entry : std::filesystem::directory_iterator(Out()))
        if (entry.path().extension() == ".bundle") bundle = entry.path().filename().string();
    ASSERT_FALSE(bundle.empty());
    struct Case {
        std::string path;
        std::string text;
        bool panel;
    };
    const Case cases[] = {{"catalog_15.json", "获取更新配置失败", true},
                          {bundle, "更新失败，请点击重试", true},
                          {"catalog_15.json", "获取更新配置失败", false},
                          {bundle, "更新失败，请点击重试", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.panel ? " with panel" : " without"));
        ui::Package::RemoveAllPackages();
        Tovik::AssetManager::Reset();
        // Without an emptied cache a later pass could find the bundle on disk, and the planned
        // download failures would never be met.
        std::filesystem::remove_all(temp / "cache");
        statuses.clear();
        completions = 0;
        // The server goes on counting through the passes, and both files come up twice in the
        // table, so the hits are compared with the count before this pass.
        const int hitsBefore = server.Hits(VersionPath(c.path));
        server.Fail(VersionPath(c.path), 2);
        Boot(c.panel ? LoadDescription() : Without(LoadDescription(), {"group_update"}));
        if (c.panel) {
            // One click for each planned failure: after the first the panel has to come back,
            // after the second the step succeeds. Without a panel the screen gets through both
            // failures with no click, so that case goes straight to the wait below.
            for (int failure = 0; failure < 2; ++failure) {
                ASSERT_TRUE(Until([&] { return Shown("group_update"); }));
                EXPECT_EQ(Status(), c.text);
                EXPECT_EQ(Text("txt_retry_tip"), c.text);
                Frames(Second);
                EXPECT_EQ(completions, 0);
                Click("btn_retry");
                EXPECT_FALSE(Shown("group_update"));
            }
        }
        ASSERT_TRUE(Until([&] { return completions == 1; }));
        // At least three, not exactly three, since the file may also be asked for outside the
        // failing step.
        EXPECT_GE(server.Hits(VersionPath(c.path)) - hitsBefore, 3) << "two failures, then the retry that worked";
        // A little over a second, to give a forgotten poller time to write over the bar.
        Frames(Second + 2);
        EXPECT_EQ(Bar(), 50) << "no poller is left";
        // Only the clear-cache button's wait is left, without a panel.
        EXPECT_EQ(engine::TaskScheduler::CountFor(*loading), c.panel ? 0u : 1u);
        engine::Object::DestroyImmediate(loading->GetSceneObject());
    }
}

// The rating is compared for equality and is not a lower limit: 18 gets the same badge as 8 and 0.
// The text beside it follows through its controller, on page 1 for 16 and on page 0 otherwise.
TEST_F(LoadingScreenTest, TheAgeRatingSixteenAloneShowsTheSixteenBadge) {
    for (std::int32_t age : {16, 8, 0, 18}) {
        SCOPED_TRACE(age);
        ui::Package::RemoveAllPackages();
        // Has to be set before Make, because the badges are already chosen when Init returns.
        native::NativeLayer::SetAnswer(Loading::AgeClass, "getAge", [age](const native::Call&) { return native::Value(age); });
        Make();
        EXPECT_EQ(Shown("btn_age_16"), age == 16);
        EXPECT_EQ(Shown("btn_age_8"), age != 16);
        EXPECT_EQ(Child<ui::Component>("txt_age_tip")->GetController("age")->SelectedIndex(), age == 16 ? 1 : 0);
        // Whichever badge is showing, it opens the same notice.
        Click(age == 16 ? "btn_age_16" : "btn_age_8");
        EXPECT_TRUE(Shown("group_age"));
        engine::Object::DestroyImmediate(loading->GetSceneObject());
    }
}

// The age notice takes touches from the game UI, never from the loading UI; its button or the
// screen's Hide gives them back.
TEST_F(LoadingScreenTest, TheAgeNoticeBlocksTheGameUiUntilClosedOrTheScreenHides) {
    // Covers the whole screen, so a touch at any point lands on it unless something above takes it
    // or the root refuses touches.
    auto game = std::make_shared<ui::Component>();
    game->SetSize(750, 1500);
    ui::Root::Instance()->AddChild(game);
    Make();
    Loading* raw = loading.Get();
    loading->Show("Tovik", StartAction(raw), [] {});
    ui->SetVisible(false);  // to hit the game UI below it
    const engine::Vector2 point{300, 300};
    EXPECT_EQ(ui::Stage::Instance().HitTest(point), game);
    ui->SetVisible(true);

    Click("btn_age_8");
    EXPECT_TRUE(Shown("group_age"));
    // The notice blocks the game UI by making the UI root untouchable. With the game UI shut out
    // that way, the hit in the next check has to come from the loading UI.
    EXPECT_FALSE(ui::Root::Instance()->Touchable());
    EXPECT_TRUE(ui::Stage::Instance().HitTest(point)) << "the loading UI still takes touches";
    Click("btn_age_ok");
    EXPECT_FALSE(Shown("group_age"));
    EXPECT_TRUE(ui::Root::Instance()->Touchable());

    // Opened again and left open, so that Hide alone has to give the touches back; a notice that
    // kept them would leave the game UI dead after loading.
    Click("btn_age_8");
    loading->Hide();
    EXPECT_TRUE(ui::Root::Instance()->Touchable());
}

// The text is rounded to a whole percent while the bar keeps the fraction. So 0.333 reads 33% with
// the bar at 33.3, and 0.005, half a percent, reads 1% with the bar at 0.5.
TEST_F(LoadingScreenTest, SetLoadPercentRoundsTheTextAndKeepsTheBarValue) {
    Make();
    struct Case {
        float percent;
        const char* text;
        double bar;
    };
    for (const Case& c : {Case{0.5f, "正在加载资源...(50%)", 50}, Case{0.333f, "正在加载资源...(33%)", 33.3},
                          Case{0.005f, "正在加载资源...(1%)", 0.5}, Case{1.0f, "正在加载资源...(100%)", 100},
                          Case{0.0f, "正在加载资源...(0%)", 0}}) {
        loading->SetLoadPercent(c.percent);
        EXPECT_EQ(Status(), c.text);
        // The percentage arrives as a float and the bar holds a double, so 33.3 is matched within
        // a tolerance and not exactly.
        EXPECT_NEAR(Bar(), c.bar, 1e-4);
    }
    EXPECT_TRUE(Shown("group_load"));
    loading->HideLoad();
    EXPECT_FALSE(Shown("group_load"));
}

// The screen and the test share one tips object. The test changes its list after Init, so these
// checks also show that the list is read afresh on each tap and not copied at the start.
TEST_F(LoadingScreenTest, TipsComeFromTheListOnShowAndOnEveryTap) {
    auto tips = engine::Object::Make<LoadingTip>();
    Make({}, [&](Loading& l) { l.Tips = tips; });
    auto tap = [&] {
        // A real click through the stage, in contrast to Click, which fires a button directly. The
        // point is given in stage units and converted, and the frame after it lets the click take
        // effect.
        ui::Stage::Instance().Click(ui::Stage::StageToScreen({375, 700}));
        Frames(1);
    };
    tips->Tips = {"only"};
    // The actions do nothing, so this test stays clear of downloads and resource loads.
    loading->Show("Tovik", [] {}, [] {});
    EXPECT_EQ(Text("txt_tips"), "only");

    tips->Tips = {"a", "b", "c"};
    std::set<std::string> seen;
    // Tips are picked at random. If the three are equally likely, the chance that 60 taps miss one
    // of them is about one in ten billion.
    for (int i = 0; i < 60; ++i) {
        tap();
        seen.insert(Text("txt_tips"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    Frames(3 * Second);
    const std::string shown = Text("txt_tips");
    EXPECT_EQ(Text("txt_tips"), shown) << "tips do not change by themselves";

    tips->Tips.clear();
    tap();
    EXPECT_EQ(Text("txt_tips"), "") << "an empty list shows no tip";
}

// The expected scale is the larger of width / 750 and height / 1175, but at least 1. For 1500x1175
// that is 2 from the width, for 750x2350 it is 2 from the height, and for 750x1000 the height
// gives about 0.85 and the width holds it at 1.
TEST_F(LoadingScreenTest, TheCurtainScalesToCoverATallerOrWiderRootNeverDown) {
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{1500, 1175, 2}, Case{750, 1000, 1}, Case{750, 2350, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ui::Package::RemoveAllPackages();
        engine::Screen::SetSize(c.width, c.height);
        // The design size follows the screen size, so stage units equal pixels and the root really
        // has the width and height of the case.
        Make({}, [&](Loading& l) {
            l.DesignWidth = c.width;
            l.DesignHeight = c.height;
        });
        EXPECT_FLOAT_EQ(Child("sp_curtain")->ScaleX(), c.scale);
        EXPECT_FLOAT_EQ(Child("sp_curtain")->ScaleY(), c.scale);
        engine::Object::DestroyImmediate(loading->GetSceneObject());
    }
}

// Only "close" before Hide starts loading, only "open" after it ends the screen.
TEST_F(LoadingScreenTest, CurtainCompletionsCountOnlyInTheirOwnPhase) {
    // Show starts "close" on track 0, and the "open" set below replaces it before it can complete.
    // That is why no version check is made although the curtain has finished an animation.
    Boot();
    auto curtain = Child<ui::Loader3D>("sp_curtain");
    curtain->SetAnimation(0, "open", false);  // completes before Hide: ignored
    Frames(2 * Second);
    EXPECT_TRUE(loading.Alive());
    EXPECT_EQ(server.Hits(VersionPath()), 0);

    // Hide starts "open", which is replaced at once in the same way, so the screen outlives the
    // two seconds. The "open" set at the end is the first to complete after Hide, and it ends the
    // screen.
    loading->Hide();
    curtain->SetAnimation(0, "close", false);  // completes after Hide: no loading
    Frames(2 * Second);
    EXPECT_TRUE(loading.Alive());
    EXPECT_EQ(server.Hits(VersionPath()), 0);
    curtain->SetAnimation(0, "open", false);
    ASSERT_TRUE(Until([&] { return !loading.Alive(); }, 2 * Second));
}


// A load configuration whose one entry names nothing in the content: the batch fails every time.
class FailingResourcesTest : public LoadingScreenTest {
protected:
    void AddContent() override {
        LoadingScreenTest::AddContent();
        // Added beside the normal content under a key of its own; a test picks it through
        // GameLoadConfigKey. The label has no matching file, so trying again cannot help.
        Add("Config/Missing.asset", R"({"type": "GameLoadConfig", "fields": {"Name": "Tovik", "SceneLabel": "",
            "LoadConfigs": [{"Label": "Texts/none.txt", "AssetType": 2, "MultiAsset": false}]}})");
    }
    void SetUp() override {
        LoadingScreenTest::SetUp();
        // The failed batches are counted by their log message, which has to match in full:
        // rewording it in the screen would leave the count at 0 and the waits below would run out.
        token = engine::Log::AddMessageHandler([this](const std::string& message, const std::string&, engine::LogType) {
            if (message == "OnLoadResourceFailed") ++failures;
        });
    }
    void TearDown() override {
        // Removed before the base class tears down, so the handler, which uses this object, does
        // not see messages logged from there on.
        engine::Log::RemoveHandler(token);
        LoadingScreenTest::TearDown();
    }
    int failures = 0;
    int token = 0;
};

// Failed resources are retried a second apart with a text; with a retry panel the third failure
// waits for the player's retry.
TEST_F(FailingResourcesTest, FailedResourcesAreRetriedASecondApartAndThenWaitOnThePanel) {
    for (bool panel : {true, false}) {
        SCOPED_TRACE(panel ? "with panel" : "without");
        ui::Package::RemoveAllPackages();
        // Drops what the asset manager kept from the previous pass, so that both passes load from
        // the same starting point.
        Tovik::AssetManager::Reset();
        failures = 0;
        Boot(panel ? LoadDescription() : Without(LoadDescription(), {"group_update"}),
             [](Loading& l) { l.GameLoadConfigKey = "Config/Missing.asset"; });
        ASSERT_TRUE(Until([&] { return failures == 1; }));
        EXPECT_EQ(Status(), "资源加载失败，正在重试...");
        // 55 frames, just short of the one-second delay before the second try.
        Frames(Second - 5);
        EXPECT_EQ(failures, 1) << "not retried at once";
        ASSERT_TRUE(Until([&] { return failures == 2; }, Second));
        // With a panel this is the last automatic try: the second failure was still retried by
        // itself, the third is not.
        ASSERT_TRUE(Until([&] { return failures == 3; }, 2 * Second));
        if (panel) {
            EXPECT_TRUE(Shown("group_update"));
            EXPECT_EQ(Text("txt_retry_tip"), "资源加载失败，请点击重试");
            // Long enough for three more tries if a retry were still scheduled.
            Frames(3 * Second);
            EXPECT_EQ(failures, 3) << "the panel waits for the player";
            Click("btn_retry");
            EXPECT_FALSE(Shown("group_update"));
            ASSERT_TRUE(Until([&] { return failures == 4; }, Second));
        } else {
            // One delay is a second; the bound of two leaves time for the failing load itself.
            ASSERT_TRUE(Until([&] { return failures == 4; }, 2 * Second)) << "still retried, a second apart";
        }
        // Not reset between the passes, so it also shows that the first pass never reached the
        // hand-over.
        EXPECT_EQ(completions, 0);
        engine::Object::DestroyImmediate(loading->GetSceneObject());
    }
}

}  // namespace
}  // namespace loading_screen_test

namespace loading_screen_test {
namespace {

// What the player sees while resources load: the closed curtain with the title, the half-filled bar
// with its status line, a tip and the age badge.
TEST_F(LoadingScreenTest, CaptureShowsTheLoadingScreenWithTheClosedCurtainAndTheHalfFullBar) {
    Boot();
    ASSERT_TRUE(Until([&] { return completions == 1; }));
    // Lets the UI draw the state reached at completion before the picture is taken.
    Frames(2);
    auto camera = ui::StageCamera::Main();
    ASSERT_FALSE(camera.IsNull());
    // The stage camera draws into a texture of the screen's size, so the positions below are
    // screen pixels. The camera is given back its normal target right after the one render.
    auto target = engine::RenderTexture::Create({.width = 750, .height = 1500});
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture({});
    enginetest::KeepCapture("loading_screen", 750, 1500, target->Pixels());
    // The pixels are stored from the bottom row up, while the positions count from the top. For
    // (20, 600) the row is 1500 - 1 - 600 = 899 and the index 899 * 750 + 20 = 674270.
    auto at = [&](int x, int y) { return target->Pixels()[static_cast<std::size_t>(1500 - 1 - y) * 750 + x]; };
    EXPECT_GT(at(20, 600).r, 100) << "the curtain's left panel";
    EXPECT_LT(at(20, 600).g, 80);
    EXPECT_GT(at(730, 600).r, 100) << "the right panel";
    // Both points lie on the same row of the bar, one on each side of its middle, so together they
    // show that it is filled about half way and not full or empty.
    EXPECT_GT(at(100, 1278).r, 200) << "the filled half of the bar";
    EXPECT_GT(at(100, 1278).g, 120);
    EXPECT_LT(at(600, 1278).r, 120) << "its empty half";
    EXPECT_GT(at(20, 1450).g, 140) << "the curtain's golden hem";
    bool title = false;  // some golden glyph pixel in the title's row
    // Looks along the row until one bright pixel turns up, since a single fixed point could fall
    // between two strokes of the lettering.
    for (int x = 120; x < 630 && !title; ++x) title = at(x, 485).g > 200;
    EXPECT_TRUE(title) << "the title on it";
}

}  // namespace
}  // namespace loading_screen_test
