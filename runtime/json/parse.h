#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace json {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects any outside JSON text may have.
constexpr int MaxDepth = 512;

// Parses a whole JSON text into a tree. Invalid text, trailing content or nesting deeper than MaxDepth
// raises json::Error. Every reader of outside JSON parses through here (or Value::Parse), so the
// recursive walks, copies and dumps of the tree that follow stay within a bounded depth.
nlohmann::json ParseText(std::string_view text);
nlohmann::json ParseText(std::span<const std::uint8_t> bytes);

}  // namespace json
