/*
 * Checks the key length, leaves the sealing to SealedBox, and turns each reason for a failed
 * opening into an exception that names the script.
 */
#include "runtime/script/script_cipher.h"

#include <string>

#include "runtime/engine/exception.h"

namespace script {
namespace {

using crypto::SealedBox;

[[noreturn]] void refuse(std::string_view name, std::string_view why) {
    throw engine::Exception("script " + std::string(name) + " refused: " + std::string(why));
}

void checkKey(std::span<const uint8_t> key) {
    // Checked before both directions, so a key of the wrong length gets its own message instead of
    // an authentication failure.
    if (key.size() != ScriptCipher::KeySize)
        throw engine::Exception("script key must be 16 bytes, got " + std::to_string(key.size()));
}

}  // namespace

std::vector<uint8_t> ScriptCipher::Encipher(std::string_view name, std::span<const uint8_t> plain,
                                            std::span<const uint8_t> key) {
    checkKey(key);
    return SealedBox::Seal(name, plain, key);
}

std::vector<uint8_t> ScriptCipher::Decipher(std::string_view name, std::span<const uint8_t> bytes,
                                            std::span<const uint8_t> key) {
    checkKey(key);
    SealedBox::Failure failure = SealedBox::Failure::None;
    auto plain = SealedBox::Open(name, bytes, key, &failure);
    // Plain bytes leave only through this line, after SealedBox::Open accepted them.
    if (plain) return std::move(*plain);
    // refuse does not return, so the cases need no break and nothing follows the switch.
    switch (failure) {
        case SealedBox::Failure::NoHeader: refuse(name, "not enciphered with the script key");
        case SealedBox::Failure::UnknownFormat: refuse(name, "unknown cipher format " + std::to_string(bytes[4]));
        case SealedBox::Failure::Truncated: refuse(name, "truncated");
        default: refuse(name, "authentication failed (tampered, renamed, or enciphered with another key)");
    }
}

}  // namespace script
