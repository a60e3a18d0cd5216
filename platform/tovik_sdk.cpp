/*
 * Reads device facts and hands over images through one cached class handle, which the first call
 * makes and later calls reuse.
 */
#include "platform/tovik_sdk.h"

namespace Tovik {

const native::NativeClass& TovikSDK::tovikSDK() {
    if (!_tovikSDK) _tovikSDK = native::NativeClass::Make("com.tovik.sdk.TovikSDK");
    return *_tovikSDK;
}

std::optional<std::string> TovikSDK::GetDeviceUUID() { return tovikSDK().CallStaticText("getDeviceUUID"); }

std::optional<std::string> TovikSDK::GetMobileCarrier() { return tovikSDK().CallStaticText("getMobileCarrier"); }

std::optional<std::string> TovikSDK::GetManufacturer() {
    // BRAND is a static field, not a method, hence GetStaticText instead of CallStaticText.
    return native::NativeClass("android.os.Build").GetStaticText("BRAND");
}

void TovikSDK::SaveImageToPhotosAlbum(const std::optional<std::string>& imgFile) {
    tovikSDK().CallStatic("gaveImageToPhotosAlbum", imgFile);
}

}  // namespace Tovik
