/*
 * Binds two types for scripts: the static Tovik::SDKHelper and its nested parameter record. The
 * helper cannot be constructed; its functions, its Version property and its six fields are reached
 * through the type, so they act on state shared by the whole program. The record is the opposite:
 * a script constructs as many as it needs and fills them field by field, with no methods involved.
 */
#pragma once

#include "platform/ad_manager.h"
#include "platform/sdk_helper.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Every member has one form and reads its arguments by position, except LogAction (one or two texts).
struct Tovik_SDKHelper_Wrap {
    using Class = Tovik::SDKHelper;
    using Base = void;
    // Version is the one property of this type: reads go through Class::Version and writes through
    // Class::SetVersion, so C++ code runs on both. The other variables are bound as fields, and a
    // write to them runs no setter. The nullptr given with LogAction stands in for its second
    // argument when a script leaves it out: LogAction("a") reaches C++ as LogAction("a", nullptr),
    // while LogAction("a", "b") passes both texts.
    static constexpr script::FixedString FullName = "Tovik.SDKHelper";

    using Constructor = script::NoConstructor;
    using F_CallScript = script::Static<"CallScript", script::Fn<&Class::CallScript>>;
    using F_SetUserId = script::Static<"SetUserId", script::Fn<&Class::SetUserId>>;
    using F_SetWindow = script::Static<"SetWindow", script::Fn<&Class::SetWindow>>;
    using P_Version = script::Property<"Version", &Class::Version, &Class::SetVersion>;
    using P_SsId = script::Field<"SsId", &Class::SsId>;
    using P_OpenID = script::Field<"OpenID", &Class::OpenID>;
    using P_SdkParams = script::Field<"SdkParams", &Class::SdkParams>;
    using P_OnSDKEvent = script::Field<"OnSDKEvent", &Class::OnSDKEvent>;

    using F_ShowTip = script::Static<"ShowTip", script::Fn<&Class::ShowTip>>;
    using F_JoinQQGroup = script::Static<"JoinQQGroup", script::Fn<&Class::JoinQQGroup>>;
    using F_SaveImageToGallery = script::Static<"SaveImageToGallery", script::Fn<&Class::SaveImageToGallery>>;
    using F_GetOSRunTime = script::Static<"GetOSRunTime", script::Fn<&Class::GetOSRunTime>>;
    using F_GetChannel = script::Static<"GetChannel", script::Fn<&Class::GetChannel>>;
    using F_DownloadImageToGallery = script::Static<"DownloadImageToGallery", script::Fn<&Class::DownloadImageToGallery>>;
    using F_GetClipboardText = script::Static<"GetClipboardText", script::Fn<&Class::GetClipboardText>>;
    using F_CopyToClipboard = script::Static<"CopyToClipboard", script::Fn<&Class::CopyToClipboard>>;
    using F_WXAuth = script::Static<"WXAuth", script::Fn<&Class::WXAuth>>;
    using F_IsWXInstalled = script::Static<"IsWXInstalled", script::Fn<&Class::IsWXInstalled>>;

    using F_AgreeAgreement = script::Static<"AgreeAgreement", script::Fn<&Class::AgreeAgreement>>;
    using F_EnterGame = script::Static<"EnterGame", script::Fn<&Class::EnterGame>>;
    using F_LogAction = script::Static<"LogAction", script::Fn<&Class::LogAction, nullptr>>;
    using P_DeviceID = script::Field<"DeviceID", &Class::DeviceID>;
    using P_AdManager = script::Field<"AdManager", &Class::AdManager>;

    // The pack mixes static functions, the property and the fields freely; the prefix of each
    // alias, F_ or P_, tells which kind it is. The nested parameter record is not part of this
    // pack and has its own register info below.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_SDKHelper_Wrap, Constructor, F_CallScript, F_SetUserId, F_SetWindow,
                                        P_Version, P_SsId, P_OpenID, P_SdkParams, P_OnSDKEvent, F_ShowTip,
                                        F_JoinQQGroup, F_SaveImageToGallery, F_GetOSRunTime, F_GetChannel,
                                        F_DownloadImageToGallery, F_GetClipboardText, F_CopyToClipboard, F_WXAuth,
                                        F_IsWXInstalled, F_AgreeAgreement, F_EnterGame, F_LogAction, P_DeviceID,
                                        P_AdManager>();
    }
};

// A record of the service parameters; the constructor ignores its arguments.
struct Tovik_SDKHelper_SDKParams_Wrap {
    using Class = Tovik::SDKHelper::SDKParams;
    using Base = void;
    // The dotted name places the record under the helper's own script name, as the nesting does in
    // C++. If the helper's FullName changes, this text has to change with it, since nothing
    // derives one from the other.
    static constexpr script::FixedString FullName = "Tovik.SDKHelper.SDKParams";

    using Constructor = script::Constructor<Tovik_SDKHelper_SDKParams_Wrap, script::Fn<&script::New<Class>>>;
    using P_WXAppId = script::Field<"WXAppId", &Class::WXAppId>;
    using P_WXUniversalLink = script::Field<"WXUniversalLink", &Class::WXUniversalLink>;
    using P_GDTActionAppId = script::Field<"GDTActionAppId", &Class::GDTActionAppId>;
    using P_GDTActionSetId = script::Field<"GDTActionSetId", &Class::GDTActionSetId>;
    using P_GDTActionSecretKey = script::Field<"GDTActionSecretKey", &Class::GDTActionSecretKey>;
    using P_ReYunAppKey = script::Field<"ReYunAppKey", &Class::ReYunAppKey>;
    using P_ReYunChannelIId = script::Field<"ReYunChannelIId", &Class::ReYunChannelIId>;
    using P_RALAppId = script::Field<"RALAppId", &Class::RALAppId>;
    using P_RALAppName = script::Field<"RALAppName", &Class::RALAppName>;
    using P_UseGDT = script::Field<"UseGDT", &Class::UseGDT>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_SDKHelper_SDKParams_Wrap, Constructor, P_WXAppId, P_WXUniversalLink,
                                        P_GDTActionAppId, P_GDTActionSetId, P_GDTActionSecretKey, P_ReYunAppKey,
                                        P_ReYunChannelIId, P_RALAppId, P_RALAppName, P_UseGDT>();
    }
};

}  // namespace ScriptBindings
