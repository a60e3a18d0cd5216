#pragma once

#include <memory>
#include <string>

namespace native {
class NativeClass;
}

namespace Tovik {

// User properties and events for the Thinking analytics service, through the native class
// "com.tovik.sdk.Thinking". Every call before Init is dropped.
class Thinking {
public:
    static constexpr const char* ClassName = "com.tovik.sdk.Thinking";

    static void Init();
    static void UserSetAccountId(const std::string& userId);
    static void UserSetOnce(const std::string& jsonStr);
    static void UserSet(const std::string& jsonStr);
    static void UserAdd(const std::string& jsonStr);
    static void Logout();
    static void SendEvent(const std::string& eventName, const std::string& jsonStr);

    static inline std::shared_ptr<native::NativeClass> thinkingSDK;
};

}  // namespace Tovik
