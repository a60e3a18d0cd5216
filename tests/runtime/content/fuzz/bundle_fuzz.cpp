// Arbitrary bytes as a content bundle: refused with BundleFormatError, or every listed entry lies
// inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/content/bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto bundle = content::Bundle::FromBytes("fuzz", content::Bytes(data, data + size));
        const auto file = bundle->FileBytes();
        for (const auto& name : bundle->EntryNames()) {
            auto entry = bundle->Entry(name);
            if (!entry || entry->data() < file.data() || entry->data() + entry->size() > file.data() + file.size())
                std::abort();
        }
    } catch (const content::BundleFormatError&) {
    }
    return 0;
}
