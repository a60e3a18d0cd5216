#pragma once

#include <memory>
#include <optional>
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
    static void SetUserId(const std::optional<std::string>& userId);
    static void Register();
    static void Purchase(const std::optional<std::string>& type, const std::optional<std::string>& goodsName, const std::optional<std::string>& goodsId,
                         const std::optional<std::string>& channel, int currencyAmount);

    static inline std::shared_ptr<native::NativeClass> _classRAL;
};

}  // namespace Tovik
