/*
 * Runs AdManager against a simulated native layer and compares two records: the JSON texts sent to
 * the host and the calls made on the advert plug-in. The plug-in's notifications become messages
 * when Frame() is run, whereas an error the manager raises itself is sent inside the call. Both
 * records grow through a test, so an expected list begins with the messages of its set-up. The
 * reward flag behind the complete message is static and shared by managers, and useThirdAd
 * switches a manager from the plug-in to ThirdSDK.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ad_manager.h"
#include "platform/reward_ad.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::AdManager;
using Tovik::AdType;
using Strings = std::vector<std::string>;

// Messages are compared as whole text, so key order and spacing count. The id goes in as it
// stands: one outside ASCII must be passed already escaped.
std::string Event(const std::string& id, const std::string& event) {
    return R"({"action":"ads","data":{"type":")" + id + R"(","event":")" + event + R"("}})";
}
std::string Complete(const std::string& id, bool complete) {
    return R"({"action":"ads","data":{"type":")" + id + R"(","event":"complete","complete":)" +
           (complete ? "true" : "false") + "}}";
}
// messageJson is finished JSON, quotes included, so that a missing message can be given as the
// bare word null.
std::string Error(const std::string& id, int code, const std::string& messageJson) {
    return R"({"action":"ads","data":{"type":")" + id + R"(","event":"error","code":)" + std::to_string(code) +
           R"(,"message":)" + messageJson + "}}";
}

class AdManagerTest : public BridgeTest {
protected:
    AdManager manager{2};

    // Gives the last advert with this code id, or null when none is left; the replacement test
    // relies on that null.
    static std::shared_ptr<native::RewardVideoAdvert> PluginAdvert(const std::string& codeId) {
        std::shared_ptr<native::RewardVideoAdvert> found;
        for (auto& a : native::AdvertPlugin::Adverts())
            if (a->CodeId() == codeId) found = a;
        return found;
    }
    static std::size_t PluginCalls(const char* member) {
        return native::NativeLayer::CountOf(native::AdvertPlugin::ClassName, member);
    }
    void LoadedAdvert(const std::string& id, const std::string& codeId) {
        manager.createAd("RewardVideo", id, codeId);
        manager.loadAd(id);
        Frame();
    }
};

TEST_F(AdManagerTest, CompletedViewingReportsLoadedThenShowCompleteAndCloseFromTheNativeThread) {
    manager.createAd("RewardVideo", "main", "code-1");
    manager.loadAd("main");
    EXPECT_TRUE(Messages().empty()) << "the plug-in answers on a later frame";
    EXPECT_FALSE(manager.isAdLoaded("main"));
    Frame();
    EXPECT_EQ(Messages(), Strings{Event("main", "loaded")});
    EXPECT_TRUE(manager.isAdLoaded("main"));
    EXPECT_TRUE(manager.isAdValid("main"));

    manager.showAd("main", 3, "shop");
    Frame();
    EXPECT_EQ(Messages(), (Strings{Event("main", "loaded"), Event("main", "show"), Complete("main", true),
                                   Event("main", "close")}));
    EXPECT_FALSE(manager.isAdLoaded("main"));
    EXPECT_FALSE(AdManager::AdComplete()) << "cleared by the close";
    for (const auto& c : native::NativeLayer::CallsTo("com.tovik.sdk.TovikSDK", "runOnUiThread"))
        EXPECT_FALSE(c.MainThread) << native::Describe(c);
    EXPECT_EQ(Described(native::AdvertPlugin::ClassName),
              (Strings{R"(plugin:advert.create("code-1"))", R"(plugin:advert.load("code-1"))",
                       R"(plugin:advert.show("code-1"))"}));
}

// The second load meets one still running, the third an advert that is ready and valid. Neither
// reaches the plug-in.
TEST_F(AdManagerTest, LoadIsIgnoredWhileLoadingAndWhileTheReadyAdvertIsValid) {
    manager.createAd("RewardVideo", "main", "code-1");
    manager.loadAd("main");
    manager.loadAd("main");
    EXPECT_EQ(PluginCalls("load"), 1u);
    Frame();
    manager.loadAd("main");
    Frame(2);
    EXPECT_EQ(PluginCalls("load"), 1u);
    EXPECT_EQ(Messages(), Strings{Event("main", "loaded")}) << "a ready advert never reports loaded again";
}

TEST_F(AdManagerTest, LoadOnAReadyAdvertThatExpiredLoadsAgain) {
    LoadedAdvert("main", "code-1");
    PluginAdvert("code-1")->SetValid(false);
    // No notification has come, yet the answer changes at once: isAdLoaded also depends on the
    // plug-in's advert still being valid. loadAd likewise lets an expired advert through to a
    // second load.
    EXPECT_FALSE(manager.isAdLoaded("main"));
    manager.loadAd("main");
    EXPECT_EQ(PluginCalls("load"), 2u);
    Frame();
    EXPECT_EQ(Messages(), (Strings{Event("main", "loaded"), Event("main", "loaded")}));
    EXPECT_TRUE(manager.isAdLoaded("main"));
}

TEST_F(AdManagerTest, ShowGoesByTheLoadedFlagAloneAndAnExpiredAdvertReportsThePluginsError) {
    LoadedAdvert("main", "code-1");
    PluginAdvert("code-1")->SetValid(false);
    // isAdLoaded would say false here, but showAd checks only that a load has finished. The
    // refusal comes a frame later from the plug-in, with its code 4001 rather than the manager's
    // own -1234.
    manager.showAd("main", 0, "");
    EXPECT_EQ(PluginCalls("show"), 1u) << "the plug-in is asked even though its advert expired";
    Frame();
    EXPECT_EQ(Messages(), (Strings{Event("main", "loaded"), Error("main", 4001, R"("advert not ready")")}));
    manager.loadAd("main");
    EXPECT_EQ(PluginCalls("load"), 2u) << "the error left the advert idle";
}

TEST_F(AdManagerTest, ShowWithoutALoadedAdvertSendsShowErrorAtOnceAndLeavesALoadRunning) {
    manager.createAd("RewardVideo", "main", "code-1");
    manager.showAd("main", 1, "idle");
    manager.loadAd("main");
    manager.showAd("main", 1, "loading");
    // One error is for the idle advert and one for the loading one. The refused shows don't touch
    // the load in progress, so loaded still follows on the next frame.
    const Strings showErrors{Error("main", -1234, R"("show error")"), Error("main", -1234, R"("show error")")};
    EXPECT_EQ(Messages(), showErrors) << "built and sent inside the call";
    for (const auto& c : native::NativeLayer::CallsTo("com.tovik.sdk.TovikSDK", "runOnUiThread"))
        EXPECT_TRUE(c.MainThread);
    EXPECT_EQ(PluginCalls("show"), 0u);
    Frame();
    Strings expected = showErrors;
    expected.push_back(Event("main", "loaded"));
    EXPECT_EQ(Messages(), expected);
}

TEST_F(AdManagerTest, NotificationsMoveTheFlagsAndAnEarlyCloseReportsNoReward) {
    // With automatic answers off, the test plays the plug-in and decides which notifications come
    // and in what order.
    native::AdvertPlugin::SetAnswers(false);
    manager.createAd("RewardVideo", "main", "code-1");
    auto ad = PluginAdvert("code-1");
    manager.loadAd("main");
    ad->Report([](native::IRewardVideoListener& l) { l.OnLoaded(); });
    // Validity is the other half of isAdLoaded; with no automatic answer the test has to set it.
    ad->SetValid(true);
    Frame();
    ASSERT_TRUE(manager.isAdLoaded("main"));
    manager.showAd("main", 0, "");
    ad->Report([](native::IRewardVideoListener& l) { l.OnShown(); });
    // Exposure produces no message of its own, while the close below produces two: complete, then
    // close. No reward came before it, so complete carries false.
    ad->Report([](native::IRewardVideoListener& l) { l.OnExposed(); });
    ad->Report([](native::IRewardVideoListener& l) { l.OnClicked(); });
    ad->Report([](native::IRewardVideoListener& l) { l.OnClosed(); });
    ad->Report([](native::IRewardVideoListener& l) { l.OnError({7, std::nullopt}); });
    Frame();
    EXPECT_EQ(Messages(), (Strings{Event("main", "loaded"), Event("main", "show"), Event("main", "click"),
                                   Complete("main", false), Event("main", "close"), Error("main", 7, "null")}));
    manager.loadAd("main");
    EXPECT_EQ(PluginCalls("load"), 2u) << "closed and failed adverts are idle";
}

TEST_F(AdManagerTest, TheRewardFlagIsSharedByEveryAdvertAndClearedByEveryShow) {
    native::AdvertPlugin::SetAnswers(false);
    AdManager other(2);
    manager.createAd("RewardVideo", "a", "code-a");
    other.createAd("RewardVideo", "b", "code-b");
    auto a = PluginAdvert("code-a");
    auto b = PluginAdvert("code-b");
    // The flag's path: a's show clears it and a's reward sets it, so b's close reports true and
    // clears it. The second reward sets it again, but b's next show clears it before b closes,
    // which then reports false. Rewards send no message themselves.
    a->Report([](native::IRewardVideoListener& l) { l.OnShown(); });
    a->Report([](native::IRewardVideoListener& l) { l.OnVideoCompleted(); });
    a->Report([](native::IRewardVideoListener& l) { l.OnRewarded({{"amount", "1"}}); });
    b->Report([](native::IRewardVideoListener& l) { l.OnClosed(); });
    b->Report([](native::IRewardVideoListener& l) { l.OnShown(); });
    a->Report([](native::IRewardVideoListener& l) { l.OnRewarded({}); });
    b->Report([](native::IRewardVideoListener& l) { l.OnShown(); });
    b->Report([](native::IRewardVideoListener& l) { l.OnClosed(); });
    Frame();
    EXPECT_EQ(Messages(), (Strings{Event("a", "show"), Complete("b", true), Event("b", "close"), Event("b", "show"),
                                   Event("b", "show"), Complete("b", false), Event("b", "close")}));
}

TEST_F(AdManagerTest, AReplacedAdvertStillReportsUnderItsIdWhileTheNewOneStaysIdle) {
    manager.createAd("RewardVideo", "main", "code-1");
    manager.loadAd("main");
    // The load of code-1 is still unanswered when its advert is replaced. The answer arrives under
    // the id main but doesn't mark the new advert as loaded, so code-2 needs its own load.
    manager.createAd("RewardVideo", "main", "code-2");
    EXPECT_EQ(manager.AdCount(), 1u);
    EXPECT_FALSE(PluginAdvert("code-1")) << "the first advert went with its map entry";
    Frame();
    EXPECT_EQ(Messages(), Strings{Event("main", "loaded")});
    EXPECT_FALSE(manager.isAdLoaded("main"));
    manager.loadAd("main");
    EXPECT_EQ(native::NativeLayer::CallsTo(native::AdvertPlugin::ClassName, "load").back().TextArg(0), "code-2");
}

TEST_F(AdManagerTest, NativeModeForwardsToThirdSdkAndBypassesTheMapUntilSwitchedBack) {
    manager.setUserId("dev-1");
    manager.createAd("RewardVideo", "p", "code-p");
    manager.useThirdAd = true;
    native::NativeLayer::SetAnswer(AdManager::ThirdSdkClass, "isLoadedAd", [](const native::Call& c) {
        return native::Value(c.TextArg(0) == "n1");
    });
    // In native mode the kind isn't checked or passed on; the manager's 2 and the user id are
    // added instead. showAd drops its 5 and shop, and isAdValid answers true without a native
    // call.
    manager.createAd("Anything", "n1", "code-9");
    manager.loadAd("p");
    manager.showAd("n1", 5, "shop");
    EXPECT_TRUE(manager.isAdLoaded("n1"));
    EXPECT_FALSE(manager.isAdLoaded("p"));
    EXPECT_TRUE(manager.isAdValid("never-created"));
    EXPECT_EQ(Described(AdManager::ThirdSdkClass),
              (Strings{R"(com.tovik.sdk.ThirdSDK.createAd("n1", "code-9", 2, "dev-1"))",
                       R"(com.tovik.sdk.ThirdSDK.loadAd("p"))", R"(com.tovik.sdk.ThirdSDK.showAd("n1"))",
                       R"(com.tovik.sdk.ThirdSDK.isLoadedAd("n1"))", R"(com.tovik.sdk.ThirdSDK.isLoadedAd("p"))"}));
    EXPECT_EQ(manager.AdCount(), 1u);
    EXPECT_EQ(PluginCalls("load"), 0u);

    manager.useThirdAd = false;
    manager.loadAd("p");
    EXPECT_EQ(PluginCalls("load"), 1u);
    EXPECT_THROW(manager.loadAd("n1"), Tovik::KeyNotFoundException);
    Frame();
    EXPECT_EQ(Messages(), Strings{Event("p", "loaded")});
}

TEST_F(AdManagerTest, PluginModeRefusesUnknownIdsAndCreatesOnlyRewardVideo) {
    // The kind must match exactly: case and a trailing space count. A refused create is silent, so
    // it first shows when a later call on the id throws.
    for (const char* kind : {"FullScreenVideo", "SplashVideo", "rewardvideo", "RewardVideo ", ""})
        manager.createAd(kind, "x", "code-x");
    EXPECT_EQ(manager.AdCount(), 0u);
    EXPECT_THROW(manager.loadAd("x"), Tovik::KeyNotFoundException);
    EXPECT_THROW(manager.showAd("x", 0, ""), Tovik::KeyNotFoundException);
    EXPECT_THROW(manager.isAdLoaded("x"), Tovik::KeyNotFoundException);
    EXPECT_THROW(manager.isAdValid("x"), Tovik::KeyNotFoundException);
    Frame();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(PluginCalls("create"), 0u);
}

TEST_F(AdManagerTest, MessagesEscapeEverythingOutsidePrintableAscii) {
    struct Case {
        std::optional<std::string> message;
        const char* json;
    };
    // Hex digits are upper case, and a byte that isn't UTF-8 becomes U+FFFD. Code points above
    // U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
    // D83D and lower ten bits 0x200 give DE00. The NUL case states its length, because a plain
    // literal would end at it.
    const Case cases[] = {
        {"plain text", R"("plain text")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001F\u007F")"},
        {std::string("\0", 1), R"("\u0000")"},
        {"\xC3\xA9\xE4\xB8\xAD", R"("\u00E9\u4E2D")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        {"\xFF", R"("\uFFFD")"},
        {"", R"("")"},
        {std::nullopt, "null"},
    };
    for (const Case& c : cases) {
        // Clearing the calls also empties Messages(), so each case sees just its own text.
        native::NativeLayer::ClearCalls();
        AdManager::onError(AdType::RewardVideo, "\xE5\xB9\xBF", -5, c.message);
        EXPECT_EQ(Messages(), Strings{Error(R"(\u5E7F)", -5, c.json)}) << c.json;
    }
}

TEST_F(AdManagerTest, OnlyCustomDataSetsServerSideVerification) {
    // A user id alone isn't enough: without custom data it never reaches
    // setServerSideVerification.
    Tovik::RewardAd plain("a", "code-a", 2, "user-1");
    Tovik::RewardAd verified("b", "code-b", 2, "user-1", "extra");
    EXPECT_EQ(Described(native::AdvertPlugin::ClassName),
              (Strings{R"(plugin:advert.create("code-a"))", R"(plugin:advert.create("code-b"))",
                       R"(plugin:advert.setServerSideVerification("code-b", "user-1", "extra"))"}));
}

}  // namespace
}  // namespace platformtest
