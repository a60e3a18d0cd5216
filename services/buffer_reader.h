#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <span>
#include <string>
#include <vector>

#include "services/buffer_format.h"

namespace Tovik {

// Reads the typed binary format from bytes it does not own or copy: the caller keeps them alive while
// reading. No read ever reaches outside the buffer; a read that would throws TovikException and leaves
// the position where it was (a length prefix read before it stays consumed).
class BufferReader {
public:
    explicit BufferReader(std::span<const std::uint8_t> buffer = {}, bool littleEndian = false) {
        SetBuffer(buffer, littleEndian);
    }

    // The text table stays.
    void SetBuffer(std::span<const std::uint8_t> buffer, bool littleEndian = false);
    void Reset() { _pos = 0; }

    // Set without a check; a negative position makes the next read fail.
    std::int32_t Pos() const { return _pos; }
    void SetPos(std::int32_t pos) { _pos = pos; }

    // Clamped, so a position set far outside the buffer cannot overflow the difference.
    std::int32_t GetRemainByteSize() const {
        std::int64_t remain = std::int64_t(_bufferLength) - _pos;
        return remain > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(remain);
    }
    void Skip(std::int32_t byteCount) {
        Validate(byteCount);
        _pos += byteCount;
    }
    // True when at most one unread byte remains.
    bool IsEnd() const { return std::int64_t(_pos) + 1 >= _bufferLength; }

    void Validate(std::int64_t size) const {
        // A negative position reads as a huge unsigned one, so one comparison covers both ends.
        if (size < 0 || std::uint64_t(std::uint32_t(_pos)) + std::uint64_t(size) > std::uint64_t(_bufferLength))
            throwOutOfRange(size);
    }

    bool ReadBool() { return ReadUByte() != 0; }
    std::uint8_t ReadUByte() { return read<std::uint8_t>(); }
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(read<std::uint8_t>()); }
    char16_t ReadChar() { return static_cast<char16_t>(read<std::uint16_t>()); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(read<std::uint16_t>()); }
    std::uint16_t ReadUInt16() { return read<std::uint16_t>(); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(read<std::uint32_t>()); }
    std::uint32_t ReadUInt32() { return read<std::uint32_t>(); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(read<std::uint64_t>()); }
    std::uint64_t ReadUInt64() { return read<std::uint64_t>(); }
    float ReadFloat() { return std::bit_cast<float>(read<std::uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(read<std::uint64_t>()); }
    engine::Vector2 ReadVec2();
    engine::Vector3 ReadVec3();
    engine::Color ReadColor() { return BufferFormat::ToColor(ReadColor32()); }
    engine::Color8 ReadColor32() { return BufferFormat::Unpack8(read<std::uint32_t>()); }
    ValueType ReadType() { return static_cast<ValueType>(ReadUByte()); }

    // Unsigned 16-bit byte count, then UTF-8; malformed bytes become U+FFFD.
    std::string ReadString();
    // Unsigned 32-bit length, then the bytes, as the writer writes a block.
    std::vector<std::uint8_t> ReadBytes();
    // Replaces the text table once the whole table was read.
    void ReadStringList();
    // An entry of the text table last read; the reference holds until the next ReadStringList.
    const std::string& ReadIndexString();

    std::uint32_t ReadUIntByType(ValueType valueType);
    std::int32_t ReadIntByType(ValueType valueType);

    // The typed family: one element, an array (8-bit count), an array of arrays. The output is left
    // as it was when the read fails.
    template <typename T>
    void ReadValue(T& v) {
        v = readOne<T>();
    }
    void ReadValue(std::vector<std::uint8_t>& v) { v = ReadBytes(); }

    template <typename T>
    void ReadArray1(std::vector<T>& v) {
        std::uint8_t count = ReadUByte();
        Validate(std::int64_t(count) * minimumSize<T>());
        std::vector<T> values(count);
        for (std::size_t i = 0; i < count; ++i) values[i] = readOne<T>();
        v = std::move(values);
    }

    template <typename T>
    void ReadArray2(std::vector<std::vector<T>>& v) {
        std::uint8_t count = ReadUByte();
        Validate(count);  // each inner array has at least its count byte
        std::vector<std::vector<T>> values(count);
        for (auto& inner : values) ReadArray1(inner);
        v = std::move(values);
    }

private:
    [[noreturn]] void throwOutOfRange(std::int64_t size) const;

    template <typename U>
    U read() {
        Validate(sizeof(U));
        U value;
        std::memcpy(&value, _buffer + _pos, sizeof(U));
        _pos += static_cast<std::int32_t>(sizeof(U));
        return BufferFormat::ByteSwapIf(value, BufferFormat::NeedsSwap(_littleEndian));
    }

    template <typename T>
    T readOne();

    // Fewest bytes one element can take, to refuse a count the buffer cannot hold before allocating.
    template <typename T>
    static constexpr std::int64_t minimumSize() {
        if constexpr (std::is_same_v<T, std::string>) {
            return 2;
        } else if constexpr (std::is_same_v<T, engine::Color>) {
            return 4;  // stored as four bytes, whatever the host colour's size
        } else {
            return sizeof(T);
        }
    }

    const std::uint8_t* _buffer = nullptr;
    std::int32_t _bufferLength = 0;
    std::int32_t _pos = 0;
    bool _littleEndian = false;
    std::optional<std::vector<std::string>> _strings;
};

template <> inline bool BufferReader::readOne<bool>() { return ReadBool(); }
template <> inline std::uint8_t BufferReader::readOne<std::uint8_t>() { return ReadUByte(); }
template <> inline std::int8_t BufferReader::readOne<std::int8_t>() { return ReadSByte(); }
template <> inline char16_t BufferReader::readOne<char16_t>() { return ReadChar(); }
template <> inline std::int16_t BufferReader::readOne<std::int16_t>() { return ReadInt16(); }
template <> inline std::uint16_t BufferReader::readOne<std::uint16_t>() { return ReadUInt16(); }
template <> inline std::int32_t BufferReader::readOne<std::int32_t>() { return ReadInt32(); }
template <> inline std::uint32_t BufferReader::readOne<std::uint32_t>() { return ReadUInt32(); }
template <> inline std::int64_t BufferReader::readOne<std::int64_t>() { return ReadInt64(); }
template <> inline std::uint64_t BufferReader::readOne<std::uint64_t>() { return ReadUInt64(); }
template <> inline float BufferReader::readOne<float>() { return ReadFloat(); }
template <> inline double BufferReader::readOne<double>() { return ReadDouble(); }
template <> inline engine::Vector2 BufferReader::readOne<engine::Vector2>() { return ReadVec2(); }
template <> inline engine::Vector3 BufferReader::readOne<engine::Vector3>() { return ReadVec3(); }
template <> inline engine::Color BufferReader::readOne<engine::Color>() { return ReadColor(); }
// An 8-bit colour element comes back byte for byte, as its trip through four numbers would give.
template <> inline engine::Color8 BufferReader::readOne<engine::Color8>() { return ReadColor32(); }
template <> inline std::string BufferReader::readOne<std::string>() { return ReadString(); }

}  // namespace Tovik
