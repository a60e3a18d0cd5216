/*
 * Drives SDKHelper through user consent and entering the game, and checks which services start, in
 * which order and with which arguments. The fixture fills in the parameters and then merges log
 * lines with selected native calls into one journal, because the order between a log line and a
 * native call could not be read from two separate lists. The tests call AgreeAgreement, EnterGame
 * or LogAction and then compare the journal, the native layer's recorded calls and the services'
 * static handles. UseGDT stays off unless a test turns it on after SetUp.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_manager.h"
#include "platform/gdt_action.h"
#include "platform/rangers_app_log.h"
#include "platform/sdk_helper.h"
#include "platform/thinking.h"
#include "runtime/engine/exception.h"
#include "runtime/native/advert_plugin.h"
#include "runtime/native/attribution_plugin.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::SDKHelper;

constexpr const char* GDTHelper = "com.tovik.sdk.GDTHelper";

// Only the native members answered in SetUp reach the journal. Other native calls are still
// recorded by the native layer and have to be looked up there.
class ConsentStartUpTest : public BridgeTest {
protected:
    std::vector<std::string> journal;
    int token = 0;

    void SetUp() override {
        // Has to come first: it runs SDKHelper::Init, which supplies the SdkParams object
        // dereferenced on the next line. The log handler is added later, so the lines Init writes
        // are not in the journal.
        BridgeTest::SetUp();
        auto& p = *SDKHelper::SdkParams;
        p.ReYunAppKey = "ry-key";
        p.ReYunChannelIId = "ry-channel";
        p.RALAppId = "ral-id";
        p.RALAppName = "ral-name";
        p.GDTActionAppId = "gdt-app";
        p.GDTActionSetId = "gdt-set";
        p.GDTActionSecretKey = "gdt-secret";
        p.WXAppId = "wx-app";
        p.WXUniversalLink = "  https://link/  ";
        // One journal of log lines and native calls, in the order they happen.
        token = engine::Log::AddMessageHandler(
            [this](const std::string& m, const std::string&, engine::LogType) { journal.push_back(m); });
        for (auto [cls, member] : {std::pair{native::AttributionPlugin::ClassName, "init"}, {GDTHelper, "logAction"},
                                   {native::AdvertPlugin::ClassName, "start"}})
            native::NativeLayer::SetAnswer(cls, member, [this](const native::Call& c) -> native::Value {
                journal.push_back(native::Describe(c));
                return native::NoValue{};
            });
        // The answer notes whether the manager existed at the moment the ID was asked for, which
        // pins the order of two steps that otherwise leave no trace of it. The journal line leaves
        // out the returned ID, so the search for the whole ID in the first test only finds it if a
        // log line contains it.
        native::NativeLayer::SetAnswer("com.tovik.sdk.TovikSDK", "getDeviceUUID", [this](const native::Call&) -> native::Value {
            journal.push_back(std::string("getDeviceUUID, manager ") + (SDKHelper::AdManager ? "made" : "missing"));
            return "device-9";
        });
        Tovik::GDTAction::_classGDTHelper.reset();
        Tovik::Thinking::thinkingSDK.reset();
        Tovik::RangersAppLog::_classRAL.reset();
    }
    void TearDown() override {
        // The handler captures this, so it has to be removed while the fixture is still alive.
        engine::Log::RemoveHandler(token);
        Tovik::GDTAction::_classGDTHelper.reset();
        BridgeTest::TearDown();
    }
};

// The ID "device-9" shows up in the log as its first four characters and an ellipsis, "devi…". The
// same ID must arrive whole in DeviceID and in the manager's user ID.
TEST_F(ConsentStartUpTest, AgreeAgreementStartsTheServicesInOrder) {
    EXPECT_FALSE(SDKHelper::DeviceID);
    EXPECT_FALSE(SDKHelper::AdManager);
    SDKHelper::AgreeAgreement();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Thinking Init EnableAutoTrack",
                           "ReYun Init",
                           "plugin:attribution.init(\"ry-key\", \"ry-channel\")",
                           "getDeviceUUID, manager made",
                           "原生端设备ID：devi…",
                       }));
    for (const auto& line : journal) EXPECT_EQ(line.find("device-9"), std::string::npos) << "never logged whole";
    EXPECT_EQ(SDKHelper::DeviceID, "device-9");
    ASSERT_TRUE(SDKHelper::AdManager);
    EXPECT_EQ(SDKHelper::AdManager->UserId(), "device-9");
    EXPECT_TRUE(Tovik::Thinking::thinkingSDK);
    EXPECT_TRUE(Tovik::RangersAppLog::_classRAL);
    EXPECT_EQ(native::NativeLayer::CountOf(GDTHelper), 0u) << "GDT is off: START_APP reports nothing";
}

TEST_F(ConsentStartUpTest, ASecondAgreementRepeatsEveryStepWithAFreshManager) {
    SDKHelper::AgreeAgreement();
    // Holding the first manager keeps it alive, so the second one cannot be given the same address
    // and the inequality check below really tells two objects apart.
    auto first = SDKHelper::AdManager;
    first->createAd("RewardVideo", "reward", "code-1");
    ASSERT_EQ(first->AdCount(), 1u);
    journal.clear();
    SDKHelper::AgreeAgreement();
    EXPECT_EQ(journal.size(), 5u);
    ASSERT_NE(SDKHelper::AdManager, first);
    EXPECT_EQ(SDKHelper::AdManager->AdCount(), 0u);
    EXPECT_EQ(SDKHelper::AdManager->UserId(), "device-9");
}

// EnterGame and LogAction are called before consent here, and with UseGDT off neither of them
// raises an error or reaches the native layer.
TEST_F(ConsentStartUpTest, WithGDTOffEnterGameAndLogActionDoNothing) {
    SDKHelper::EnterGame();
    SDKHelper::LogAction(std::string("PURCHASE"), std::string("{}"));
    SDKHelper::AgreeAgreement();
    EXPECT_FALSE(Tovik::GDTAction::_classGDTHelper);
    EXPECT_EQ(native::NativeLayer::CountOf(native::AdvertPlugin::ClassName, "start"), 0u);
    EXPECT_EQ(native::NativeLayer::CountOf(GDTHelper), 0u);
    EXPECT_TRUE(SDKHelper::AdManager) << "the other steps still run";
}

TEST_F(ConsentStartUpTest, EnteringWithGDTOnStartsTheAdvertSdkThenTheActionReports) {
    SDKHelper::SdkParams->UseGDT = true;
    SDKHelper::LogAction(std::string("EARLY"));  // before GDTAction::Init: dropped
    SDKHelper::EnterGame();
    EXPECT_EQ(journal, (std::vector<std::string>{"plugin:advert.start(\"gdt-app\")", "GDTAction Init"}));
    // Both lists matter from here on: the journal is emptied, but the native layer keeps its
    // calls, so the advert start above still counts towards the 2 at the end.
    journal.clear();

    SDKHelper::LogAction(std::string("LEVEL_UP"));
    SDKHelper::LogAction(std::string("PURCHASE"), std::string("{\"value\":6}"));
    SDKHelper::AgreeAgreement();  // entered before consent: START_APP reaches the native class
    EXPECT_EQ(Described(GDTHelper), (std::vector<std::string>{
                                        "com.tovik.sdk.GDTHelper.logAction(\"LEVEL_UP\")",
                                        R"(com.tovik.sdk.GDTHelper.logAction("PURCHASE", "{"value":6}"))",
                                        "com.tovik.sdk.GDTHelper.logAction(\"START_APP\")",
                                    }));
    SDKHelper::EnterGame();
    EXPECT_EQ(native::NativeLayer::CountOf(native::AdvertPlugin::ClassName, "start"), 2u) << "every call repeats";
}

TEST_F(ConsentStartUpTest, BeforeInitTheStepsThatReadTheParametersFail) {
    // Leaves SdkParams null again. The first step of AgreeAgreement needs no parameters and still
    // logs its line; the exception then stops the sequence before the manager is made.
    SDKHelper::Reset();
    EXPECT_THROW(SDKHelper::AgreeAgreement(), engine::NullReferenceException);
    EXPECT_EQ(journal, std::vector<std::string>{"Thinking Init EnableAutoTrack"}) << "step 1 ran";
    EXPECT_FALSE(SDKHelper::AdManager);
    EXPECT_THROW(SDKHelper::EnterGame(), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::LogAction(std::string("x")), engine::NullReferenceException);
}

}  // namespace
}  // namespace platformtest
