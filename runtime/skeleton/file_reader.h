#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/engine/color.h"
#include "runtime/json/json_value.h"

namespace skeleton {

// Shared checks of the skeleton layer's JSON files: every error names the file and the item.
class FileReader {
public:
    explicit FileReader(std::string file) : _file(std::move(file)) {}
    const std::string& File() const { return _file; }

    // The whole document through the one depth-limited parse; it must be an object.
    json::Value Parse(std::span<const std::uint8_t> bytes) const;

    [[noreturn]] void Fail(const std::string& item, const std::string& what) const;

    // Members of `object` (which `item` names), checked for kind; optional ones return null when absent.
    const json::Value* Object(const json::Value& object, const char* key, const std::string& item, bool required) const;
    const json::Value* Array(const json::Value& object, const char* key, const std::string& item, bool required) const;
    std::string String(const json::Value& object, const char* key, const std::string& item, bool required) const;
    // A finite number; `fallback` when absent.
    float Number(const json::Value& object, const char* key, const std::string& item, float fallback) const;
    int Integer(const json::Value& object, const char* key, const std::string& item, int fallback) const;
    bool Boolean(const json::Value& object, const char* key, const std::string& item, bool fallback) const;
    // [r, g, b, a], each finite.
    engine::Color Color(const json::Value& object, const char* key, const std::string& item, engine::Color fallback) const;
    // The address of an {"asset": address} reference.
    std::string AssetAddress(const json::Value& object, const char* key, const std::string& item) const;
    // Refuses more than `limit` elements in a list.
    void Limit(const json::Value& list, std::size_t limit, const std::string& item) const;

private:
    std::string _file;
};

// Quotes a name for messages.
inline std::string Quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace skeleton
