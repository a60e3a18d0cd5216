/*
 * Reads and writes a flat archive of named byte blocks. A writer collects entries and lays them
 * out as header, entry table and data area in one pass; parsing walks the same layout with a
 * bounds-checked cursor and records an offset and size for each entry. All slices are checked
 * before the bundle is handed out, so lookups later index into the kept bytes without further
 * checks.
 */
#include "runtime/content/bundle.h"

#include <cstring>

namespace content {
namespace {

constexpr char Magic[4] = {'T', 'V', 'K', 'B'};

// A forward cursor that holds references, so the bytes and the name must outlive it. FromBytes
// builds it on the bundle's own members, after the arguments have been moved there.
class Reader {
public:
    Reader(const Bytes& bytes, const std::string& name) : _bytes(bytes), _name(name) {}
    // Assembles the value from the lowest byte up, whatever the host's byte order: bytes 01 02
    // with width 2 give 0x0201, or 513.
    std::uint64_t Number(int width) {
        need(static_cast<std::size_t>(width));
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) value |= std::uint64_t(_bytes[_at + i]) << (8 * i);
        _at += static_cast<std::size_t>(width);
        return value;
    }
    std::string Text(std::size_t length) {
        need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return text;
    }
    std::size_t Position() const { return _at; }

private:
    void need(std::size_t count) {
        // _at never passes the end, so this subtraction cannot wrap, whereas _at + count could
        // overflow for a huge length.
        if (_bytes.size() - _at < count)
            throw BundleFormatError("bundle '" + _name + "' is truncated: its entry table ends early");
    }
    const Bytes& _bytes;
    const std::string& _name;
    std::size_t _at = 0;
};

void putNumber(Bytes& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::shared_ptr<Bundle> Bundle::FromBytes(std::string name, Bytes bytes) {
    auto bundle = std::shared_ptr<Bundle>(new Bundle());
    bundle->_name = std::move(name);
    bundle->_bytes = std::move(bytes);
    const Bytes& data = bundle->_bytes;
    if (data.size() < 4 || std::memcmp(data.data(), Magic, 4) != 0)
        throw BundleFormatError("'" + bundle->_name + "' is not a content bundle");
    Reader reader(data, bundle->_name);
    reader.Text(4);
    auto version = reader.Number(4);
    if (version != FormatVersion)
        throw BundleFormatError("bundle '" + bundle->_name + "' has format version " + std::to_string(version) +
                                ", expected " + std::to_string(FormatVersion));
    auto count = reader.Number(4);
    // The count is not checked beforehand: each entry takes at least 20 bytes, so an exaggerated
    // count ends in the truncation error.
    for (std::uint64_t i = 0; i < count; ++i) {
        auto length = reader.Number(4);
        auto entry = reader.Text(static_cast<std::size_t>(length));
        // Braced initialisers run left to right, so the offset is read before the size, as the
        // layout requires.
        Slice slice{reader.Number(8), reader.Number(8)};
        if (!bundle->_entries.emplace(std::move(entry), slice).second)
            throw BundleFormatError("bundle '" + bundle->_name + "' holds an entry twice");
    }
    bundle->_dataStart = reader.Position();
    std::uint64_t area = data.size() - bundle->_dataStart;
    for (const auto& [entry, slice] : bundle->_entries) {
        // The offset is tested first so that area - offset cannot wrap. With an area of 10, offset
        // 8 and size 3 fail because 3 > 2, while offset 10 with size 0 passes.
        if (slice.offset > area || slice.size > area - slice.offset)
            throw BundleFormatError("bundle '" + bundle->_name + "' is truncated: entry '" + entry +
                                    "' lies beyond its end");
    }
    return bundle;
}

// Names come in the map's sorted order, not in the order of the file's table.
std::vector<std::string> Bundle::EntryNames() const {
    std::vector<std::string> names;
    for (const auto& [entry, slice] : _entries) names.push_back(entry);
    return names;
}

// The span points into the bundle's own bytes, so the bundle must be kept alive while it is used.
// An empty entry gives a span of size 0, not nullopt.
std::optional<std::span<const std::uint8_t>> Bundle::Entry(const std::string& entry) const {
    auto it = _entries.find(entry);
    if (it == _entries.end()) return std::nullopt;
    return std::span<const std::uint8_t>(_bytes.data() + _dataStart + it->second.offset, it->second.size);
}

void BundleWriter::Add(std::string name, Bytes data) {
    for (const auto& [existing, bytes] : _entries)
        if (existing == name) throw BundleFormatError("entry '" + name + "' is added to a bundle twice");
    _entries.emplace_back(std::move(name), std::move(data));
}

Bytes BundleWriter::Finish() const {
    Bytes out(Magic, Magic + 4);
    putNumber(out, Bundle::FormatVersion, 4);
    putNumber(out, _entries.size(), 4);
    std::uint64_t offset = 0;
    for (const auto& [name, data] : _entries) {
        putNumber(out, name.size(), 4);
        out.insert(out.end(), name.begin(), name.end());
        putNumber(out, offset, 8);
        putNumber(out, data.size(), 8);
        offset += data.size();
    }
    // Must visit the entries in the same order as the loop above, whose running sum fixed the
    // offsets: sizes 5 and 7 were given offsets 0 and 5.
    for (const auto& [name, data] : _entries) out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace content
