/*
 * Answers whether a texture format can be used, from a process-wide set of formats switched off;
 * the set starts empty, so known formats are supported by default.
 */
#include "runtime/engine/system_info.h"

#include <set>

namespace engine {

namespace {

std::set<TextureFormat>& unsupported() {
    static std::set<TextureFormat> formats;
    return formats;
}

}  // namespace

// Without a default label, the compiler can warn here when a new format is added.
bool SystemInfo::SupportsTextureFormat(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
        case TextureFormat::RGB24:
        case TextureFormat::Alpha8:
        case TextureFormat::R8: return !unsupported().contains(format);
    }
    return false;  // a number that is no format
}

void SystemInfo::SetTextureFormatSupported(TextureFormat format, bool supported) {
    if (supported)
        unsupported().erase(format);
    else
        unsupported().insert(format);
}

void SystemInfo::Reset() { unsupported().clear(); }

}  // namespace engine
