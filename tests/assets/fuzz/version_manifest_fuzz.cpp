// Arbitrary text as the version manifest: no entry, or one whose catalogue version is safe to put
// into an address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/version_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto entry = Tovik::VersionEntry::Read(text, "Tovik")) {
        if (entry->CatalogVersion.find_first_of("/\\?#% ") != std::string::npos) std::abort();
        if (entry->Labels && entry->Labels->empty()) std::abort();
    }
    return 0;
}
