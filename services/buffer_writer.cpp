/*
 * Builds a binary message in one growing byte array and keeps a table of strings beside it, so
 * that repeated texts can be written as 16-bit indexes. Each write makes room first, copies its
 * bytes at _pos and moves _pos on, so the message is whatever lies before _pos. WriteStringList
 * puts out the table as it stands at that call; strings added later are not in it.
 */
#include "services/buffer_writer.h"

#include <limits>

#include "host/core/tovik_exception.h"

namespace Tovik {

namespace {
// Positions and lengths are kept as 32-bit signed integers, so the buffer may not outgrow that
// type.
constexpr std::int64_t kMaxBuffer = std::numeric_limits<std::int32_t>::max();
}

BufferWriter::BufferWriter(std::int32_t capacity, bool littleEndian) : _littleEndian(littleEndian) {
    // At least one byte, because grow doubles this length and zero would never get larger.
    _bufferLength = capacity < 1 ? 1 : capacity;
    _buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(_bufferLength));
}

void BufferWriter::grow(std::int64_t needed) {
    if (needed > kMaxBuffer)
        throw TovikException("写入（" + std::to_string(needed) + "字节）超出buffer上限（" + std::to_string(kMaxBuffer) + "）");
    // Doubling is done in 64 bits so it can pass the limit without overflow and be cut back below.
    // A 64-byte buffer that needs 200 goes to 128, then 256.
    std::int64_t length = _bufferLength;
    while (length < needed) length *= 2;
    if (length > kMaxBuffer) length = kMaxBuffer;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(length));
    // Copies the whole old buffer, not just _pos bytes, since Pos may have been moved back over
    // data already written.
    std::memcpy(buffer.get(), _buffer.get(), static_cast<std::size_t>(_bufferLength));
    // Bytes past Pos can be reached by moving Pos forward; they never hold leftovers of the heap.
    std::memset(buffer.get() + _bufferLength, 0, static_cast<std::size_t>(length - _bufferLength));
    _buffer = std::move(buffer);
    _bufferLength = static_cast<std::int32_t>(length);
}

std::vector<std::uint8_t> BufferWriter::GetBytes() const { return {_buffer.get(), _buffer.get() + _pos}; }

void BufferWriter::SetStrings(std::span<const std::string> strings) {
    if (strings.empty()) return;
    if (strings.size() > static_cast<std::size_t>(BufferFormat::kMaxStringTableEntries))
        throw TovikException("字符串表条目数（" + std::to_string(strings.size()) + "）超出上限（65535）");
    // Checked before the old table is cleared, so a refused list leaves it unchanged.
    for (const std::string& text : strings) requireStringFits(text);
    ClearStrings();
    _strings.assign(strings.begin(), strings.end());
    // try_emplace keeps the first index of a repeated text: for "a", "b", "a" the table holds
    // three entries, but "a" maps to 0.
    for (std::size_t i = 0; i < _strings.size(); ++i)
        _stringIndex.try_emplace(_strings[i], static_cast<std::uint16_t>(i));
}

std::uint16_t BufferWriter::AddString(std::string_view str) {
    if (auto found = _stringIndex.find(str); found != _stringIndex.end()) return found->second;
    requireStringFits(str);
    if (_strings.size() >= static_cast<std::size_t>(BufferFormat::kMaxStringTableEntries))
        throw TovikException("字符串表条目数超出上限（65535），无法加入新字符串");
    auto index = static_cast<std::uint16_t>(_strings.size());
    _strings.emplace_back(str);
    _stringIndex.emplace(_strings.back(), index);
    return index;
}

void BufferWriter::ClearStrings() {
    _strings.clear();
    _stringIndex.clear();
}

// Writes a 0 byte for an empty table, else a 1 byte, a 16-bit count and the length-prefixed texts.
// "ab" and "c" take 1 + 2 + 4 + 3 = 10 bytes.
BufferWriter& BufferWriter::WriteStringList() {
    if (_strings.empty()) {
        WriteUByte(0);
        return *this;
    }
    WriteUByte(1);
    WriteUInt16(static_cast<std::uint16_t>(_strings.size()));
    for (const std::string& text : _strings) WriteString(text);
    return *this;
}

void BufferWriter::WriteBytes(std::span<const std::uint8_t> bytes, bool writeLength) {
    if (bytes.size() > static_cast<std::size_t>(kMaxBuffer))
        throw TovikException("写入字节块长度（" + std::to_string(bytes.size()) + "）超出上限");
    if (writeLength) WriteInt32(static_cast<std::int32_t>(bytes.size()));
    if (bytes.empty()) return;
    checkAllocMemory(static_cast<std::int64_t>(bytes.size()));
    std::memcpy(_buffer.get() + _pos, bytes.data(), bytes.size());
    _pos += static_cast<std::int32_t>(bytes.size());
}

void BufferWriter::PreAppend(std::span<const std::uint8_t> bytes) {
    auto n = static_cast<std::int64_t>(bytes.size());
    if (n == 0) return;
    if (_pos + n > kMaxBuffer) throw TovikException("写入（" + std::to_string(_pos + n) + "字节）超出buffer上限");
    if (_bufferLength < _pos + n) {
        // Grows to the exact size, so the two copies fill the new buffer completely and nothing
        // needs zeroing. With Pos 10, 4 new bytes and a length of 12, it becomes 14.
        auto length = static_cast<std::size_t>(_pos + n);
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(length);
        std::memcpy(buffer.get() + n, _buffer.get(), static_cast<std::size_t>(_pos));
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
        _buffer = std::move(buffer);
        _bufferLength = static_cast<std::int32_t>(length);
    } else {
        // The old and new ranges can overlap, which memmove allows and memcpy does not.
        std::memmove(_buffer.get() + n, _buffer.get(), static_cast<std::size_t>(_pos));
        std::memcpy(_buffer.get(), bytes.data(), bytes.size());
    }
    _pos += static_cast<std::int32_t>(n);
}

void BufferWriter::WriteVec2(engine::Vector2 value) {
    // Room for both floats is made up front, so a failed growth leaves neither of them written.
    checkAllocMemory(8);
    WriteFloat(value.x);
    WriteFloat(value.y);
}

void BufferWriter::WriteVec3(engine::Vector3 value) {
    checkAllocMemory(12);
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void BufferWriter::requireStringFits(std::string_view value) {
    if (value.size() > static_cast<std::size_t>(BufferFormat::kMaxStringBytes))
        throw TovikException("写入字符串长度（" + std::to_string(value.size()) + "字节）超出上限（65535）");
}

void BufferWriter::WriteString(std::string_view value) {
    requireStringFits(value);
    WriteUInt16(static_cast<std::uint16_t>(value.size()));
    if (value.empty()) return;
    checkAllocMemory(static_cast<std::int64_t>(value.size()));
    std::memcpy(_buffer.get() + _pos, value.data(), value.size());
    _pos += static_cast<std::int32_t>(value.size());
}

}  // namespace Tovik
