#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/content/file_io.h"

namespace content {

class BundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A content bundle: one file holding named entries.
// Layout (little-endian): "TVKB", u32 format version (1), u32 entry count, then per entry
// u32 name length, name bytes (UTF-8), u64 offset, u64 size; then the data area, offsets counted
// from its start.
class Bundle {
public:
    static constexpr std::uint32_t FormatVersion = 1;

    // Parses the bundle; the bytes are kept. Throws BundleFormatError naming what is wrong.
    static std::shared_ptr<Bundle> FromBytes(std::string name, Bytes bytes);

    const std::string& Name() const { return _name; }
    std::vector<std::string> EntryNames() const;
    bool Contains(const std::string& entry) const { return _entries.count(entry) != 0; }
    // None when the bundle has no such entry.
    std::optional<std::span<const std::uint8_t>> Entry(const std::string& entry) const;
    std::size_t ByteSize() const { return _bytes.size(); }
    // The whole file, as read.
    std::span<const std::uint8_t> FileBytes() const { return _bytes; }

private:
    struct Slice {
        std::uint64_t offset;
        std::uint64_t size;
    };
    std::string _name;
    Bytes _bytes;
    std::size_t _dataStart = 0;
    std::map<std::string, Slice> _entries;
};

// Builds bundle bytes; entries keep the order they were added in.
class BundleWriter {
public:
    // A second entry of the same name is refused.
    void Add(std::string name, Bytes data);
    Bytes Finish() const;
    std::size_t Count() const { return _entries.size(); }

private:
    std::vector<std::pair<std::string, Bytes>> _entries;
};

}  // namespace content
