#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ad_manager.h"
#include "platform/android_sdk.h"
#include "platform/apple_login.h"
#include "platform/gdt_action.h"
#include "platform/rangers_app_log.h"
#include "platform/sdk_helper.h"
#include "platform/thinking.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/native/advert_plugin.h"
#include "runtime/native/native_layer.h"

namespace platformtest {

// Engine, native layer, native bridge and the platform services' static state back to the start,
// after the advert plug-in's thread delivered what it holds.
inline void ResetPlatformServices() {
    native::AdvertPlugin::Flush();
    engine::Player::Reset();
    native::NativeLayer::Reset();
    Tovik::SDKHelper::Reset();
    Tovik::AdManager::SetAdComplete(false);
    Tovik::AndroidSDK::Instance = nullptr;
    Tovik::AppleLogin::Instance = nullptr;
    // The analytics bridges start again uninitialised.
    Tovik::Thinking::thinkingSDK = nullptr;
    Tovik::RangersAppLog::_classRAL = nullptr;
    Tovik::GDTAction::_classGDTHelper = nullptr;
}

// A fresh engine and native layer with the bridge initialised; frames are stepped by hand and wait
// for the advert plug-in's thread to deliver what the frame released.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetPlatformServices();
        Tovik::SDKHelper::Init(std::make_shared<Tovik::SDKHelper::SDKParams>(), nullptr);
        native::NativeLayer::ClearCalls();
    }
    void TearDown() override { ResetPlatformServices(); }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Player::Step(1.0f / 60.0f);
            native::AdvertPlugin::Flush();
        }
    }

    // The text arguments of every recorded call of (class, member), in order.
    static std::vector<std::string> Texts(const char* className, const char* member, std::size_t arg = 0) {
        std::vector<std::string> out;
        for (const auto& c : native::NativeLayer::CallsTo(className, member)) out.push_back(c.TextArg(arg).value_or("<null>"));
        return out;
    }
    // The texts handed to the native layer through SDKHelper::CallScript.
    static std::vector<std::string> Messages() { return Texts("com.tovik.sdk.TovikSDK", "runOnUiThread"); }
    // "class.member(args)" of every call, in order.
    static std::vector<std::string> Described(const char* className) {
        std::vector<std::string> out;
        for (const auto& c : native::NativeLayer::CallsTo(className)) out.push_back(native::Describe(c));
        return out;
    }
};

}  // namespace platformtest
