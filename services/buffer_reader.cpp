/*
 * Decodes the variable-length and composite values of the binary format on top of the header's
 * fixed-size reads. Each read checks the remaining bytes through Validate, then moves the shared
 * position forward. Indexed strings need ReadStringList to have run first, since ReadIndexString
 * looks them up in the table it stores.
 */
#include "services/buffer_reader.h"

#include <limits>

#include "host/core/tovik_exception.h"
#include "services/utf8.h"

namespace Tovik {

std::string ValueTypeName(ValueType type) {
    static const char* const names[] = {"Null",   "Bool",  "SByte",  "UByte",  "Int16", "UInt16",
                                        "Int32",  "UInt32", "Float", "Double", "String", "Array1",
                                        "Array2", "Vec2",  "Color",  "Size"};
    auto n = static_cast<std::size_t>(type);
    // A tag byte of 16 or more has no name, so 16 gives "16".
    return n < std::size(names) ? names[n] : std::to_string(n);
}

void BufferReader::SetBuffer(std::span<const std::uint8_t> buffer, bool littleEndian) {
    // Length and position are 32-bit signed; a larger size would wrap in the cast below. Throwing
    // here keeps the previous buffer in place.
    if (buffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw TovikException("buffer长度（" + std::to_string(buffer.size()) + "）超出上限");
    _buffer = buffer.data();
    _bufferLength = static_cast<std::int32_t>(buffer.size());
    _pos = 0;
    _littleEndian = littleEndian;
}

void BufferReader::throwOutOfRange(std::int64_t size) const {
    // Validate fails for a bad position as well as a bad size, so the negative position is
    // reported first.
    if (_pos < 0) throw TovikException("读取位置（" + std::to_string(_pos) + "）不能为负数");
    throw TovikException("读取（pos + size = " + std::to_string(_pos) + " + " + std::to_string(size) + " = " +
                         std::to_string(_pos + size) + "）超出buffer(" + std::to_string(_bufferLength) + ")范围");
}

engine::Vector2 BufferReader::ReadVec2() {
    // Checks both floats at once, so a buffer ending after x fails before the position moves.
    Validate(8);
    float x = ReadFloat();
    return {x, ReadFloat()};
}

engine::Vector3 BufferReader::ReadVec3() {
    Validate(12);
    float x = ReadFloat();
    float y = ReadFloat();
    return {x, y, ReadFloat()};
}

std::string BufferReader::ReadString() {
    std::uint16_t n = ReadUInt16();
    Validate(n);
    std::string text = Utf8::Decode(std::span(_buffer + _pos, n));
    _pos += n;
    return text;
}

std::vector<std::uint8_t> BufferReader::ReadBytes() {
    std::uint32_t n = ReadUInt32();
    // Widened to 64 bits, even 4294967295 stays positive and is refused; a count that passes fits
    // the signed cast below.
    Validate(n);
    std::vector<std::uint8_t> bytes(_buffer + _pos, _buffer + _pos + n);
    _pos += static_cast<std::int32_t>(n);
    return bytes;
}

void BufferReader::ReadStringList() {
    // A zero flag stores an empty table, which differs from none: a later index is then out of
    // range, not read too early.
    if (ReadUByte() == 0) {
        _strings.emplace();
        return;
    }
    std::uint16_t count = ReadUInt16();
    // Every string has at least its 2-byte length, so a count of 1000 needs 2000 bytes left before
    // anything is reserved.
    Validate(std::int64_t(count) * 2);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) strings.push_back(ReadString());
    // Assigned last, so a string that fails midway leaves the old table intact, though the
    // position has advanced.
    _strings = std::move(strings);
}

const std::string& BufferReader::ReadIndexString() {
    std::uint16_t index = ReadUInt16();
    if (!_strings) throw TovikException("读取索引字符串（" + std::to_string(index) + "）前未读取字符串表");
    if (index >= _strings->size())
        throw TovikException("索引字符串的索引（" + std::to_string(index) + "）超出字符串表（" +
                             std::to_string(_strings->size()) + "）范围");
    return (*_strings)[index];
}

std::uint32_t BufferReader::ReadUIntByType(ValueType valueType) {
    switch (valueType) {
    case ValueType::UByte: return ReadUByte();
    case ValueType::UInt16: return ReadUInt16();
    case ValueType::UInt32: return ReadUInt32();
    // Signed and non-integer tags throw before a byte is consumed.
    default: throw TovikException("ReadUIntByType不支持此类型（" + ValueTypeName(valueType) + "）读取");
    }
}

std::int32_t BufferReader::ReadIntByType(ValueType valueType) {
    switch (valueType) {
    // Sign-extends: byte 0xFF gives -1.
    case ValueType::SByte: return ReadSByte();
    case ValueType::Int16: return ReadInt16();
    case ValueType::Int32: return ReadInt32();
    default: throw TovikException("ReadIntByType不支持此类型（" + ValueTypeName(valueType) + "）读取");
    }
}

}  // namespace Tovik
