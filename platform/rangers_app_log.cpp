#include "platform/rangers_app_log.h"

#include <cstdint>

#include "runtime/native/native_class.h"

namespace Tovik {

void RangersAppLog::Init(const std::string&, const std::string&, bool) {
    _classRAL = native::NativeClass::Make(ClassName);
}

void RangersAppLog::SetUserId(const std::string& userId) { native::Require(_classRAL).CallStatic("setUserId", userId); }

void RangersAppLog::Register() { native::Require(_classRAL).CallStatic("register"); }

void RangersAppLog::Purchase(const std::string& type, const std::string& goodsName, const std::string& goodsId,
                             const std::string& channel, int currencyAmount) {
    native::Require(_classRAL)
        .CallStatic("purchase", type, goodsName, goodsId, channel, static_cast<std::int32_t>(currencyAmount));
}

}  // namespace Tovik
