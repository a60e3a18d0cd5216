#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// The script key setting: 16 ASCII characters. Its default is compiled in; the host's configuration may
// set it, and the environment variable TOVIK_SCRIPT_KEY overrides both (packing and running must agree).
class ScriptKey {
public:
    static constexpr const char* DefaultValue = "Tv9#kQ2m!Lr7Wx4Z";
    static constexpr const char* EnvironmentVariable = "TOVIK_SCRIPT_KEY";

    // Throws engine::Exception when the configured or overriding value is not 16 ASCII characters.
    static std::string Value();
    static std::vector<uint8_t> Bytes();
    static void Configure(std::string_view key);  // empty restores the default
    static void Validate(std::string_view key, std::string_view source);
};

}  // namespace script
