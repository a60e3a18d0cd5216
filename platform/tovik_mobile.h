#pragma once

#include <optional>
#include <string>

namespace Tovik {

// Device facts for scripts. The key/value items are inert on this platform.
class TovikMobile {
public:
    TovikMobile() = delete;

    static std::optional<std::string> GetDeviceID();
    static std::optional<std::string> MobileCarrier();
    static std::optional<std::string> Manufacturer();
    static std::string NativeGetItem(const std::string& key);
    static void NativeSetItem(const std::string& key, const std::string& value);
    static void NativeRemoveItem(const std::string& key);
    static void SaveImageToPhotosAlbum(const std::optional<std::string>& imgFile);
};

}  // namespace Tovik
