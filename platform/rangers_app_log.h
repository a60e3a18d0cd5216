#pragma once

#include <memory>
#include <string>

namespace native {
class NativeClass;
}

namespace Tovik {

// User id, registration and purchases for the RangersAppLog service, through the native class
// "com.tovik.sdk.RangersAppLog". The calls after Init need it: before, they raise a null-reference
// error.
class RangersAppLog {
public:
    static constexpr const char* ClassName = "com.tovik.sdk.RangersAppLog";

    // The identifiers are the native side's own configuration; they are not passed on.
    static void Init(const std::string& appId, const std::string& appName, bool showDebugLog);
    static void SetUserId(const std::string& userId);
    static void Register();
    static void Purchase(const std::string& type, const std::string& goodsName, const std::string& goodsId,
                         const std::string& channel, int currencyAmount);

    static inline std::shared_ptr<native::NativeClass> _classRAL;
};

}  // namespace Tovik
