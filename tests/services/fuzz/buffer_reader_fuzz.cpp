// A mixed record read from arbitrary bytes: every read either succeeds inside the buffer or throws
// TovikException.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/core/tovik_exception.h"
#include "services/buffer_reader.h"

namespace {

using Tovik::BufferReader;
using Tovik::ValueType;

void readTagged(BufferReader& reader) {
    ValueType tag = reader.ReadType();
    switch (tag) {
    case ValueType::Null: break;
    case ValueType::Bool: (void)reader.ReadBool(); break;
    case ValueType::SByte:
    case ValueType::Int16:
    case ValueType::Int32: (void)reader.ReadIntByType(tag); break;
    case ValueType::UByte:
    case ValueType::UInt16:
    case ValueType::UInt32: (void)reader.ReadUIntByType(tag); break;
    case ValueType::Float: (void)reader.ReadFloat(); break;
    case ValueType::Double: (void)reader.ReadDouble(); break;
    case ValueType::String: (void)reader.ReadIndexString(); break;
    case ValueType::Array1: {
        std::vector<std::string> texts;
        reader.ReadArray1(texts);
        std::vector<engine::Color8> colours;
        reader.ReadArray1(colours);
        break;
    }
    case ValueType::Array2: {
        std::vector<std::vector<std::int64_t>> longs;
        reader.ReadArray2(longs);
        std::vector<std::vector<bool>> flags;
        reader.ReadArray2(flags);
        break;
    }
    case ValueType::Vec2: (void)reader.ReadVec2(); break;
    case ValueType::Color: (void)reader.ReadColor(); break;
    default: {
        // Untagged reads, and jumps to positions the data names.
        std::vector<std::uint8_t> block;
        reader.ReadValue(block);
        (void)reader.ReadVec3();
        (void)reader.ReadString();
        reader.Skip(reader.ReadInt16());
        if (reader.ReadBool()) {
            reader.SetPos(reader.ReadInt32());
            (void)reader.IsEnd();
            (void)reader.GetRemainByteSize();
        }
        (void)reader.ReadUIntByType(reader.ReadType());
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    BufferReader reader(bytes, (data[0] & 1) != 0);
    for (int record = 0; record < 64 && !reader.IsEnd(); ++record) {
        try {
            if (record == 0 || (data[0] & 2)) reader.ReadStringList();
            readTagged(reader);
        } catch (const Tovik::TovikException&) {
            // A refused read leaves the reader usable; carry on from past the failure, or from the
            // start when the data jumped outside the buffer.
            std::int32_t pos = reader.Pos();
            reader.SetPos(pos < 0 || pos >= static_cast<std::int32_t>(bytes.size()) ? 0 : pos + 1);
        }
    }
    return 0;
}
