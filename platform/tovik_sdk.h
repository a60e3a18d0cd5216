#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/native/native_class.h"

namespace Tovik {

// Device facts from the native class "com.tovik.sdk.TovikSDK", through a handle of its own made on
// first use; needs no SDKHelper::Init.
class TovikSDK {
public:
    TovikSDK() = delete;

    static std::optional<std::string> GetDeviceUUID();
    static std::optional<std::string> GetMobileCarrier();
    // The device brand ("BRAND" of the platform's build facts), read through a handle made for the read.
    static std::optional<std::string> GetManufacturer();
    static void SaveImageToPhotosAlbum(const std::optional<std::string>& imgFile);

private:
    static const native::NativeClass& tovikSDK();
    static inline std::shared_ptr<native::NativeClass> _tovikSDK;
};

}  // namespace Tovik
