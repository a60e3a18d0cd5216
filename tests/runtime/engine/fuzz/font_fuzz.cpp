// Arbitrary bytes as a font file: refused with the engine's Exception, or measured and drawn at a
// small size without reading outside the picture it makes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/engine/exception.h"
#include "runtime/engine/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto font = engine::Font::Create("fuzz", std::span<const std::uint8_t>(data, size));
        auto extent = font->Measure("Ab\n\xe5\xad\x97\xff", 12);
        auto image = font->Render("Ab\n\xe5\xad\x97\xff", 12, 1.5f, engine::TextAlignment::Center);
        if (extent.Width < 0 || extent.Height < 0) std::abort();
        if (image.Alpha.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
            std::abort();
        engine::Object::DestroyImmediate(font);
    } catch (const engine::Exception&) {
    }
    return 0;
}
