#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/engine/object.h"

namespace content {

// A text or binary file of the content: its name (the file name without its last extension), its
// text (the bytes as UTF-8) and its raw bytes.
class TextAsset : public engine::Object {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : engine::Object(std::move(name)), _bytes(std::move(bytes)) {}

    std::string Text() const { return std::string(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()); }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace content
