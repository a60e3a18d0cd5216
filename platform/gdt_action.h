#pragma once

#include <memory>
#include <optional>
#include <string>

namespace native {
class NativeClass;
}

namespace Tovik {

// GDT action reports through the native class "com.tovik.sdk.GDTHelper". Not visible to scripts:
// the consent start-up reaches it. An action logged before Init is dropped.
class GDTAction {
public:
    static constexpr const char* ClassName = "com.tovik.sdk.GDTHelper";

    GDTAction() = default;

    // The identifiers are the native side's own configuration; they are not passed on.
    static void Init(const std::string& actionSetId, const std::string& secretKey);
    // The one-argument native call when the parameters are null or empty.
    // A null event name is passed on as null.
    static void LogAction(const std::optional<std::string>& eventName,
                          const std::optional<std::string>& paramsJsonStr = std::nullopt);

    static inline std::shared_ptr<native::NativeClass> _classGDTHelper;
};

}  // namespace Tovik
