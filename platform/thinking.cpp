/*
 * Forwards analytics calls to static methods of one native class. Init makes the handle that the
 * other calls share, and each of them tests it first, so a call made too early does nothing and is
 * not queued for later.
 */
#include "platform/thinking.h"

#include "runtime/engine/log.h"
#include "runtime/native/native_class.h"

namespace Tovik {

void Thinking::Init() {
    engine::Log::Info("Thinking Init EnableAutoTrack");
    // Calls get through from here on; a repeated Init replaces the handle.
    thinkingSDK = native::NativeClass::Make(ClassName);
}

void Thinking::UserSetAccountId(const std::optional<std::string>& userId) {
    if (thinkingSDK) thinkingSDK->CallStatic("login", userId);
}

void Thinking::UserSetOnce(const std::optional<std::string>& jsonStr) {
    if (thinkingSDK) thinkingSDK->CallStatic("userSetOnce", jsonStr);
}

void Thinking::UserSet(const std::optional<std::string>& jsonStr) {
    if (thinkingSDK) thinkingSDK->CallStatic("userSet", jsonStr);
}

void Thinking::UserAdd(const std::optional<std::string>& jsonStr) {
    if (thinkingSDK) thinkingSDK->CallStatic("userAdd", jsonStr);
}

void Thinking::Logout() {
    // The handle stays, so later events still reach the native class.
    if (thinkingSDK) thinkingSDK->CallStatic("logout");
}

void Thinking::SendEvent(const std::optional<std::string>& eventName, const std::optional<std::string>& jsonStr) {
    if (thinkingSDK) thinkingSDK->CallStatic("track", eventName, jsonStr);
}

}  // namespace Tovik
