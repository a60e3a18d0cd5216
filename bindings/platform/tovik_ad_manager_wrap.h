/*
 * Binds Tovik::AdManager as a class scripts can instantiate. A script constructs a manager from
 * one integer and then drives it through seven methods on that instance. The useThirdAd flag is
 * bound as a field, so no accessor entry stands between the script and the variable.
 */
#pragma once

#include "platform/ad_manager.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Every member has one form and reads its arguments by position.
struct Tovik_AdManager_Wrap {
    using Class = Tovik::AdManager;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.AdManager";

    using Constructor = script::Constructor<Tovik_AdManager_Wrap, script::Fn<&script::New<Class, int>>>;
    using M_setUserId = script::Method<"setUserId", script::Fn<&Class::setUserId>>;
    using M_setAppId = script::Method<"setAppId", script::Fn<&Class::setAppId>>;
    using M_createAd = script::Method<"createAd", script::Fn<&Class::createAd>>;
    using M_loadAd = script::Method<"loadAd", script::Fn<&Class::loadAd>>;
    using M_showAd = script::Method<"showAd", script::Fn<&Class::showAd>>;
    using M_isAdLoaded = script::Method<"isAdLoaded", script::Fn<&Class::isAdLoaded>>;
    using M_isAdValid = script::Method<"isAdValid", script::Fn<&Class::isAdValid>>;
    using P_useThirdAd = script::Field<"useThirdAd", &Class::useThirdAd>;

    // Adding a member takes two edits: an alias above and an entry in this pack. An alias alone
    // compiles but leaves the name unknown to scripts.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AdManager_Wrap, Constructor, M_setUserId, M_setAppId, M_createAd, M_loadAd,
                                        M_showAd, M_isAdLoaded, M_isAdValid, P_useThirdAd>();
    }
};

}  // namespace ScriptBindings
