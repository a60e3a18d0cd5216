#pragma once

#include <memory>
#include <optional>
#include <string>

namespace native {
class NativeClass;
}

namespace Tovik {

// User properties and events for the Thinking analytics service, through the native class
// "com.tovik.sdk.Thinking". Every call before Init is dropped. Texts pass through unchanged, null
// included.
class Thinking {
public:
    static constexpr const char* ClassName = "com.tovik.sdk.Thinking";

    static void Init();
    static void UserSetAccountId(const std::optional<std::string>& userId);
    static void UserSetOnce(const std::optional<std::string>& jsonStr);
    static void UserSet(const std::optional<std::string>& jsonStr);
    static void UserAdd(const std::optional<std::string>& jsonStr);
    static void Logout();
    static void SendEvent(const std::optional<std::string>& eventName, const std::optional<std::string>& jsonStr);

    static inline std::shared_ptr<native::NativeClass> thinkingSDK;
};

}  // namespace Tovik
