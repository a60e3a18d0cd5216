// Arbitrary text as a content catalogue: refused with CatalogError, or read into locations that every
// lookup can walk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/content/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto catalog = content::ContentCatalog::Parse(text, "http://127.0.0.1/Android/catalog_1.json");
        for (const auto& key : catalog->Keys()) {
            std::vector<content::LocationPtr> locations;
            catalog->Locate(key, content::AnyType(), locations);
            for (const auto& location : locations) {
                (void)location->IsRemote();
                for (const auto& dependency : location->Dependencies) (void)dependency->IsRemote();
            }
        }
    } catch (const content::CatalogError&) {
    }
    return 0;
}
