#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace script {

// How an environment finds the scripts it evaluates or imports: by exact name. `debugpath` receives the
// name under which errors in that script are reported.
class IScriptLoader {
public:
    virtual ~IScriptLoader() = default;
    virtual bool FileExists(const std::string& filepath) = 0;
    virtual std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) = 0;
    virtual std::optional<std::vector<uint8_t>> ReadBytes(const std::string& filepath, std::string& debugpath) = 0;
};

}  // namespace script
