// Arbitrary bytes as an image file: refused (false, the texture as it was) or decoded into a texture
// of the size the header gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/engine/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto texture = engine::Object::Make<engine::Texture2D>(2, 3);
    bool loaded = texture->LoadImage(std::span<const std::uint8_t>(data, size));
    if (!loaded && (texture->Width() != 2 || texture->Height() != 3)) std::abort();
    if (loaded && (texture->Width() <= 0 || texture->Height() <= 0)) std::abort();
    engine::Object::DestroyImmediate(texture.Get());
    return 0;
}
