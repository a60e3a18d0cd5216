// Arbitrary bytes as a material file: refused with ContentException, or read into a material with its
// shader set. No content is at hand, so a named main texture is always refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/content/material_kind.h"
#include "runtime/content/operation.h"
#include "runtime/engine/material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    content::DecodeContext context;
    context.Bytes = std::span<const std::uint8_t>(data, size);
    context.Name = "fuzz";
    context.Address = "Materials/fuzz.mat";
    context.EntryName = "Materials/fuzz.mat";
    try {
        auto object = content::DecodeMaterial(context);
        auto material = object.As<engine::Material>();
        if (!material || !material->GetShader()) std::abort();
        engine::Object::DestroyImmediate(object);
    } catch (const content::ContentException&) {
    }
    return 0;
}
