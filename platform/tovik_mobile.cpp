/*
 * Gives scripts a plain set of device calls, passing the real ones on to TovikSDK, where null
 * answers stay null.
 */
#include "platform/tovik_mobile.h"

#include "platform/tovik_sdk.h"

namespace Tovik {

std::optional<std::string> TovikMobile::GetDeviceID() { return TovikSDK::GetDeviceUUID(); }
std::optional<std::string> TovikMobile::MobileCarrier() { return TovikSDK::GetMobileCarrier(); }
std::optional<std::string> TovikMobile::Manufacturer() { return TovikSDK::GetManufacturer(); }

// Empty even for a key just given to NativeSetItem, because nothing is stored.
std::string TovikMobile::NativeGetItem(const std::string&) { return ""; }
void TovikMobile::NativeSetItem(const std::string&, const std::string&) {}
void TovikMobile::NativeRemoveItem(const std::string&) {}

void TovikMobile::SaveImageToPhotosAlbum(const std::optional<std::string>& imgFile) {
    TovikSDK::SaveImageToPhotosAlbum(imgFile);
}

}  // namespace Tovik
