// An animation clip file from arbitrary bytes: the reader either builds a clip or refuses the file
// with AuthoredDataException, and leaves no object behind when it refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/clip_file.h"
#include "runtime/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    const std::size_t before = engine::Object::LiveCount();
    try {
        auto clip = engine::ClipFile::Read(std::span<const std::uint8_t>(data, size), "fuzz.anim", "fuzz");
        (void)clip->Length();
        engine::Object::DestroyImmediate(clip);
    } catch (const engine::AuthoredDataException&) {
    }
    if (engine::Object::LiveCount() != before) std::abort();
    return 0;
}
