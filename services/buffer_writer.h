#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/buffer_format.h"

namespace Tovik {

// Writes the typed binary format into a growing buffer. Texts over 65,535 UTF-8 bytes and text tables
// over 65,535 entries are refused with TovikException, since their 16-bit fields cannot hold them.
class BufferWriter {
public:
    // A capacity below 1 becomes 1.
    explicit BufferWriter(std::int32_t capacity = 64, bool littleEndian = false);

    std::int32_t Pos() const { return _pos; }
    // Taken only within 0 .. buffer length - 1; any other value is ignored.
    void SetPos(std::int32_t pos) {
        if (pos >= 0 && pos < _bufferLength) _pos = pos;
    }
    std::int32_t BufferLength() const { return _bufferLength; }

    // A copy of the first Pos bytes.
    std::vector<std::uint8_t> GetBytes() const;

    // The table itself; read-only so that its index stays true.
    const std::vector<std::string>& GetStrings() const { return _strings; }
    // An empty list leaves the table as it is.
    void SetStrings(std::span<const std::string> strings);
    // Index of the first equal entry, appending the text when there is none.
    std::uint16_t AddString(std::string_view str);
    void ClearStrings();

    BufferWriter& WriteStringList();
    void WriteIndexString(std::string_view value) { WriteUInt16(AddString(value)); }
    void WriteValueType(ValueType valueType) { WriteUByte(static_cast<std::uint8_t>(valueType)); }

    // With writeLength, the length as a 32-bit integer first.
    void WriteBytes(std::span<const std::uint8_t> bytes, bool writeLength = true);
    void Append(std::span<const std::uint8_t> bytes) { WriteBytes(bytes, false); }
    // In front of everything written so far.
    void PreAppend(std::span<const std::uint8_t> bytes);

    void WriteUByte(std::uint8_t value) { write(value); }
    void WriteSByte(std::int8_t value) { write(static_cast<std::uint8_t>(value)); }
    void WriteBool(bool value) { write(std::uint8_t(value ? 1 : 0)); }
    void WriteChar(char16_t value) { write(static_cast<std::uint16_t>(value)); }
    void WriteInt16(std::int16_t value) { write(static_cast<std::uint16_t>(value)); }
    void WriteUInt16(std::uint16_t value) { write(value); }
    void WriteInt32(std::int32_t value) { write(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value) { write(value); }
    void WriteInt64(std::int64_t value) { write(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value) { write(value); }
    void WriteFloat(float value) { write(std::bit_cast<std::uint32_t>(value)); }
    void WriteDouble(double value) { write(std::bit_cast<std::uint64_t>(value)); }
    void WriteVec2(engine::Vector2 value);
    void WriteVec3(engine::Vector3 value);
    void WriteColor(engine::Color value) { WriteColor32(BufferFormat::ToColor8(value)); }
    void WriteColor32(engine::Color8 value) { write(BufferFormat::Pack(value)); }
    void WriteString(std::string_view value);

    void WriteValue(std::span<const std::uint8_t> value) { WriteBytes(value, true); }
    void WriteValue(const std::vector<std::uint8_t>& value) { WriteBytes(value, true); }
    void WriteValue(bool value) { WriteBool(value); }
    void WriteValue(std::uint8_t value) { WriteUByte(value); }
    void WriteValue(char16_t value) { WriteChar(value); }
    void WriteValue(std::int16_t value) { WriteInt16(value); }
    void WriteValue(std::uint16_t value) { WriteUInt16(value); }
    void WriteValue(std::int32_t value) { WriteInt32(value); }
    void WriteValue(std::uint32_t value) { WriteUInt32(value); }
    void WriteValue(std::int64_t value) { WriteInt64(value); }
    void WriteValue(std::uint64_t value) { WriteUInt64(value); }
    void WriteValue(float value) { WriteFloat(value); }
    void WriteValue(engine::Vector2 value) { WriteVec2(value); }
    void WriteValue(engine::Vector3 value) { WriteVec3(value); }
    void WriteValue(engine::Color value) { WriteColor(value); }
    void WriteValue(engine::Color8 value) { WriteColor32(value); }
    void WriteValue(double value) { WriteDouble(value); }
    void WriteValue(std::string_view value) { WriteString(value); }
    void WriteValue(const std::string& value) { WriteString(value); }
    void WriteValue(const char* value) { WriteString(value); }
    void WriteSValue(std::int8_t value) { WriteSByte(value); }

private:
    // Doubles the buffer until n more bytes fit.
    void checkAllocMemory(std::int64_t n) {
        if (_bufferLength < _pos + n) grow(_pos + n);
    }
    void grow(std::int64_t needed);
    static void requireStringFits(std::string_view value);

    template <typename U>
    void write(U value) {
        checkAllocMemory(sizeof(U));
        value = BufferFormat::ByteSwapIf(value, BufferFormat::NeedsSwap(_littleEndian));
        std::memcpy(_buffer.get() + _pos, &value, sizeof(U));
        _pos += static_cast<std::int32_t>(sizeof(U));
    }

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    bool _littleEndian = false;
    std::unique_ptr<std::uint8_t[]> _buffer;
    std::int32_t _bufferLength = 0;
    std::int32_t _pos = 0;
    std::vector<std::string> _strings;
    // First index of each text, so AddString stays constant time on large tables.
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>> _stringIndex;
};

}  // namespace Tovik
