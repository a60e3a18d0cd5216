/*
 * Forwards user id, registration and purchase reports as static calls on one shared native handle.
 * Init makes the handle and has to come first, because the other functions pass it through
 * native::Require.
 */
#include "platform/rangers_app_log.h"

#include <cstdint>

#include "runtime/native/native_class.h"

namespace Tovik {

void RangersAppLog::Init(const std::string&, const std::string&, bool) {
    _classRAL = native::NativeClass::Make(ClassName);
}

void RangersAppLog::SetUserId(const std::optional<std::string>& userId) { native::Require(_classRAL).CallStatic("setUserId", userId); }

void RangersAppLog::Register() { native::Require(_classRAL).CallStatic("register"); }

void RangersAppLog::Purchase(const std::optional<std::string>& type, const std::optional<std::string>& goodsName,
                             const std::optional<std::string>& goodsId, const std::optional<std::string>& channel, int currencyAmount) {
    // The cast fixes the amount's type at 32 bits for the native call.
    native::Require(_classRAL)
        .CallStatic("purchase", type, goodsName, goodsId, channel, static_cast<std::int32_t>(currencyAmount));
}

}  // namespace Tovik
