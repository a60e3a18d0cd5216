/*
 * Resolves the 16-character script key afresh on every call: a non-empty environment variable
 * wins, then the value stored by Configure, then the built-in default. The stored value is shared
 * between threads under one lock.
 */
#include "runtime/script/script_key.h"

#include <cstdlib>
#include <mutex>

#include "runtime/engine/exception.h"

namespace script {
namespace {
std::mutex keyLock;
std::string configured;
}  // namespace

static_assert(std::string_view(ScriptKey::DefaultValue).size() == 16);

void ScriptKey::Validate(std::string_view key, std::string_view source) {
    bool ascii = true;
    for (char c : key) ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    if (key.size() != 16 || !ascii)
        throw engine::Exception("script key from " + std::string(source) + " must be 16 ASCII characters");
}

std::string ScriptKey::Value() {
    if (const char* env = std::getenv(EnvironmentVariable); env && *env) {
        Validate(env, EnvironmentVariable);
        return env;
    }
    std::lock_guard guard(keyLock);
    return configured.empty() ? std::string(DefaultValue) : configured;
}

std::vector<uint8_t> ScriptKey::Bytes() {
    std::string v = Value();
    return {v.begin(), v.end()};
}

void ScriptKey::Configure(std::string_view key) {
    // Validation comes before the store, so a rejected key throws and leaves the previous setting
    // in place.
    if (!key.empty()) Validate(key, "configuration");
    std::lock_guard guard(keyLock);
    configured = std::string(key);
}

}  // namespace script
