/*
 * Checks a binary writer by the exact bytes it emits, the way its position and capacity move, and
 * the string table it collects. The position doubles as the output length: the bytes handed back
 * are those in front of it, so moving it back shortens the result and later writes overwrite.
 * Texts written by index go into a table held apart from the bytes, so a full record takes two
 * writers, one for the body and one that puts the table in front. The last two tests feed the
 * output back through BufferReader.
 */
#include "services/buffer_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/core/tovik_exception.h"
#include "services/buffer_reader.h"

namespace Tovik {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BufferWriterTest, GrowsByDoubling) {
    BufferWriter writer(64);
    for (int i = 0; i < 65; ++i) writer.WriteUByte(static_cast<std::uint8_t>(i));
    EXPECT_EQ(writer.BufferLength(), 128);
    EXPECT_EQ(writer.GetBytes().size(), 65u);
    EXPECT_EQ(writer.GetBytes()[64], 64);

    // Zero and negative capacities are raised to 1, because doubling could never grow a buffer
    // from zero.
    for (std::int32_t capacity : {0, -5}) {
        BufferWriter tiny(capacity);
        EXPECT_EQ(tiny.BufferLength(), 1);
        tiny.WriteInt64(1);  // 1 -> 2 -> 4 -> 8
        EXPECT_EQ(tiny.BufferLength(), 8);
        EXPECT_EQ(tiny.GetBytes(), (Bytes{0, 0, 0, 0, 0, 0, 0, 1}));
    }
}

TEST(BufferWriterTest, ByteOrder) {
    struct Case {
        const char* name;
        std::function<void(BufferWriter&)> write;
        Bytes big, little;
    };
    // Length prefixes follow the byte order, two bytes for text and four for a block, while single
    // bytes and appended data are the same in both. Append adds no length.
    const Case cases[] = {
        {"int32 1", [](BufferWriter& w) { w.WriteInt32(1); }, {0, 0, 0, 1}, {1, 0, 0, 0}},
        {"int16 -2", [](BufferWriter& w) { w.WriteInt16(-2); }, {0xFF, 0xFE}, {0xFE, 0xFF}},
        {"uint64", [](BufferWriter& w) { w.WriteUInt64(0x0102030405060708ULL); }, {1, 2, 3, 4, 5, 6, 7, 8},
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"char", [](BufferWriter& w) { w.WriteChar(u'\u20AC'); }, {0x20, 0xAC}, {0xAC, 0x20}},
        {"float 1", [](BufferWriter& w) { w.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}, {0, 0, 0x80, 0x3F}},
        {"bool", [](BufferWriter& w) { w.WriteBool(true); w.WriteBool(false); }, {1, 0}, {1, 0}},
        {"sbyte", [](BufferWriter& w) { w.WriteSValue(-1); }, {0xFF}, {0xFF}},
        {"text", [](BufferWriter& w) { w.WriteString("ab"); }, {0, 2, 'a', 'b'}, {2, 0, 'a', 'b'}},
        {"block", [](BufferWriter& w) { w.WriteBytes(Bytes{9}); }, {0, 0, 0, 1, 9}, {1, 0, 0, 0, 9}},
        {"append", [](BufferWriter& w) { w.Append(Bytes{9, 8}); }, {9, 8}, {9, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferWriter big(4), little(4, true);
        c.write(big);
        c.write(little);
        EXPECT_EQ(big.GetBytes(), c.big);
        EXPECT_EQ(little.GetBytes(), c.little);
    }
}

TEST(BufferWriterTest, ColourChannelsRoundHalfToEven) {
    struct Case {
        engine::Color colour;
        Bytes big;  // a, b, g, r
    };
    // In the last row red 1.5 and green 2.5 both round to 2, the even neighbour, and the NaN alpha
    // is written as 0.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, {0xFF, 0x00, 0x80, 0xFF}},  // 127.5 -> 128
        {{2, -1, 0, 0}, {0x00, 0x00, 0x00, 0xFF}},     // clamped
        {{0.5f / 255 * 1, 0, 0, 0}, {0, 0, 0, 0}},     // 0.5 -> 0
        {{1.5f / 255, 2.5f / 255, 0, std::numeric_limits<float>::quiet_NaN()}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        BufferWriter writer;
        writer.WriteColor(c.colour);
        EXPECT_EQ(writer.GetBytes(), c.big);
    }
}

TEST(BufferWriterTest, PreAppendWithAndWithoutGrowth) {
    // After three bytes the first buffer is full and must grow to prepend, while the second has
    // room to shift its contents.
    for (std::int32_t capacity : {3, 64}) {
        SCOPED_TRACE(capacity);
        BufferWriter writer(capacity);
        writer.Append(Bytes{1, 2, 3});
        writer.PreAppend(Bytes{0xAA, 0xBB});
        EXPECT_EQ(writer.GetBytes(), (Bytes{0xAA, 0xBB, 1, 2, 3}));
        EXPECT_EQ(writer.Pos(), 5);
        // Prepending grows to exactly the 3 + 2 bytes needed, where doubling would have given 6.
        EXPECT_EQ(writer.BufferLength(), capacity == 3 ? 5 : 64);
        writer.WriteUByte(4);
        EXPECT_EQ(writer.GetBytes(), (Bytes{0xAA, 0xBB, 1, 2, 3, 4}));
    }
}

TEST(BufferWriterTest, PositionIsTakenOnlyInsideTheBuffer) {
    BufferWriter writer(64);
    writer.Append(Bytes{1, 2, 3});
    // Positions outside 0 to capacity - 1 are ignored without an error, so the old position stays;
    // 64 is the first one refused above the range.
    for (std::int32_t pos : {200, 64, -1}) {
        writer.SetPos(pos);
        EXPECT_EQ(writer.Pos(), 3);
    }
    writer.SetPos(1);
    EXPECT_EQ(writer.GetBytes(), (Bytes{1}));
    writer.WriteUByte(9);
    // Moving forward again uncovers the old third byte: going back hid it from GetBytes but did
    // not erase it.
    writer.SetPos(3);
    EXPECT_EQ(writer.GetBytes(), (Bytes{1, 9, 3}));
    writer.SetPos(10);  // bytes never written read as zero
    EXPECT_EQ(writer.GetBytes(), (Bytes{1, 9, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BufferWriterTest, TextTable) {
    BufferWriter writer;
    writer.WriteStringList();
    EXPECT_EQ(writer.GetBytes(), (Bytes{0}));

    EXPECT_EQ(writer.AddString("a"), 0);
    EXPECT_EQ(writer.AddString("a"), 0);
    // Drops the flag byte from the output but keeps the table, so "b" is added as entry 1 and its
    // index is all that gets written.
    writer.SetPos(0);
    writer.WriteIndexString("b");
    EXPECT_EQ(writer.GetBytes(), (Bytes{0, 1}));
    EXPECT_EQ(writer.GetStrings(), (std::vector<std::string>{"a", "b"}));

    // An empty list leaves the table alone; emptying it takes ClearStrings.
    writer.SetStrings({});
    EXPECT_EQ(writer.GetStrings(), (std::vector<std::string>{"a", "b"}));
    // Duplicates in a replaced table are kept, since positions are what the indexes refer to.
    // Lookups return the first match, and the next new text takes index 3, after both copies of
    // "x".
    std::vector<std::string> replaced{"x", "y", "x"};
    writer.SetStrings(replaced);
    EXPECT_EQ(writer.GetStrings(), replaced);
    EXPECT_EQ(writer.AddString("x"), 0);  // the first equal entry
    EXPECT_EQ(writer.AddString("y"), 1);
    EXPECT_EQ(writer.AddString("a"), 3);
    writer.ClearStrings();
    EXPECT_EQ(writer.AddString("y"), 0);

    writer.SetPos(0);
    writer.WriteStringList();
    EXPECT_EQ(writer.GetBytes(), (Bytes{1, 0, 1, 0, 1, 'y'}));
}

TEST(BufferWriterTest, RefusesWhatSixteenBitFieldsCannotHold) {
    BufferWriter writer;
    std::string longest(65535, 'a');
    writer.WriteString(longest);
    EXPECT_EQ(writer.Pos(), 65537);

    writer.SetPos(0);
    // One byte more than a 16-bit length can express. Refusal leaves both the position and the
    // table untouched.
    std::string tooLong(65536, 'a');
    EXPECT_THROW(writer.WriteString(tooLong), TovikException);
    EXPECT_EQ(writer.Pos(), 0);
    EXPECT_THROW(writer.AddString(tooLong), TovikException);
    EXPECT_TRUE(writer.GetStrings().empty());

    for (int i = 0; i < 65535; ++i) writer.AddString(std::to_string(i));
    EXPECT_EQ(writer.AddString("0"), 0);  // existing entries are still found
    try {
        writer.AddString("one too many");
        ADD_FAILURE() << "no error";
    } catch (const TovikException& e) {
        EXPECT_EQ(e.Message(), "字符串表条目数超出上限（65535），无法加入新字符串");
    }
    EXPECT_EQ(writer.GetStrings().size(), 65535u);

    std::vector<std::string> many(65536, "x");
    EXPECT_THROW(writer.SetStrings(many), TovikException);
    EXPECT_EQ(writer.GetStrings().size(), 65535u);
}

// Every value tag written as tag + value, read back by tag.
TEST(BufferWriterTest, RoundTripOfEveryValueTag) {
    BufferWriter body;
    body.WriteValueType(ValueType::Null);
    // The comma operator evaluates left to right, so the tag is written before its value.
    body.WriteValueType(ValueType::Bool), body.WriteValue(true);
    body.WriteValueType(ValueType::SByte), body.WriteSValue(-128);
    body.WriteValueType(ValueType::UByte), body.WriteValue(std::uint8_t(255));
    body.WriteValueType(ValueType::Int16), body.WriteValue(std::int16_t(-32768));
    body.WriteValueType(ValueType::UInt16), body.WriteValue(std::uint16_t(65535));
    body.WriteValueType(ValueType::Int32), body.WriteValue(std::numeric_limits<std::int32_t>::min());
    body.WriteValueType(ValueType::UInt32), body.WriteValue(std::uint32_t(4294967294u));
    body.WriteValueType(ValueType::Float), body.WriteValue(-0.1f);
    body.WriteValueType(ValueType::Double), body.WriteValue(1e300);
    body.WriteValueType(ValueType::String), body.WriteIndexString("\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80");
    // Array tags are followed by a count byte and untagged elements. The second value is 1 << 63,
    // whose bits read back as the smallest int64.
    body.WriteValueType(ValueType::Array1), body.WriteUByte(2), body.WriteValue(std::int64_t(-1)),
        body.WriteValue(std::uint64_t(1) << 63);
    // One row of two texts, the first stored inline and the second as a table index. With two
    // encodings in a row, counts and elements have to be read back one by one.
    body.WriteValueType(ValueType::Array2), body.WriteUByte(1), body.WriteUByte(2), body.WriteValue("p"),
        body.WriteIndexString("q");
    body.WriteValueType(ValueType::Vec2), body.WriteValue(engine::Vector2{1.5f, -2});
    body.WriteValueType(ValueType::Color), body.WriteValue(engine::Color8{1, 2, 3, 4});
    // The four values from here on carry no tag, so they must be read back by type in this same
    // order.
    body.WriteValue(engine::Vector3{1, 2, 3});
    body.WriteValue(engine::Color{0, 1, 0.2f, 1});
    body.WriteValue(u'\xFF');
    body.WriteValue(Bytes{5, 6, 7});
    // The table is known only now; it must stand in front of the body.
    std::vector<std::uint8_t> bodyBytes = body.GetBytes();
    BufferWriter record;
    // Taking the table over in its original order keeps the indexes already written into the body
    // valid. Append then adds the body without a length, so its values follow the table directly.
    record.SetStrings(body.GetStrings());
    record.WriteStringList();
    record.Append(bodyBytes);

    Bytes bytes = record.GetBytes();
    BufferReader reader(bytes);
    reader.ReadStringList();
    EXPECT_EQ(reader.ReadType(), ValueType::Null);
    EXPECT_EQ(reader.ReadType(), ValueType::Bool); EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadType(), ValueType::SByte); EXPECT_EQ(reader.ReadIntByType(ValueType::SByte), -128);
    EXPECT_EQ(reader.ReadType(), ValueType::UByte); EXPECT_EQ(reader.ReadUIntByType(ValueType::UByte), 255u);
    EXPECT_EQ(reader.ReadType(), ValueType::Int16); EXPECT_EQ(reader.ReadIntByType(ValueType::Int16), -32768);
    EXPECT_EQ(reader.ReadType(), ValueType::UInt16); EXPECT_EQ(reader.ReadUIntByType(ValueType::UInt16), 65535u);
    EXPECT_EQ(reader.ReadType(), ValueType::Int32); EXPECT_EQ(reader.ReadIntByType(ValueType::Int32), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.ReadType(), ValueType::UInt32); EXPECT_EQ(reader.ReadUIntByType(ValueType::UInt32), 4294967294u);
    float f;
    EXPECT_EQ(reader.ReadType(), ValueType::Float); reader.ReadValue(f); EXPECT_EQ(f, -0.1f);
    double d;
    EXPECT_EQ(reader.ReadType(), ValueType::Double); reader.ReadValue(d); EXPECT_EQ(d, 1e300);
    EXPECT_EQ(reader.ReadType(), ValueType::String); EXPECT_EQ(reader.ReadIndexString(), "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80");
    std::vector<std::int64_t> longs;
    EXPECT_EQ(reader.ReadType(), ValueType::Array1); reader.ReadArray1(longs);
    EXPECT_EQ(longs, (std::vector<std::int64_t>{-1, std::numeric_limits<std::int64_t>::min()}));
    EXPECT_EQ(reader.ReadType(), ValueType::Array2);
    EXPECT_EQ(reader.ReadUByte(), 1); EXPECT_EQ(reader.ReadUByte(), 2);
    EXPECT_EQ(reader.ReadString(), "p"); EXPECT_EQ(reader.ReadIndexString(), "q");
    engine::Vector2 v2;
    EXPECT_EQ(reader.ReadType(), ValueType::Vec2); reader.ReadValue(v2); EXPECT_EQ(v2, (engine::Vector2{1.5f, -2}));
    engine::Color8 c8;
    EXPECT_EQ(reader.ReadType(), ValueType::Color); reader.ReadValue(c8); EXPECT_EQ(c8, (engine::Color8{1, 2, 3, 4}));
    engine::Vector3 v3;
    reader.ReadValue(v3); EXPECT_EQ(v3, (engine::Vector3{1, 2, 3}));
    engine::Color c;
    reader.ReadValue(c);
    // The colour was stored as bytes: 0.2 * 255 is 51, so green comes back as 51 / 255.0f.
    EXPECT_EQ(c, (engine::Color{0, 1, 51 / 255.0f, 1}));
    char16_t ch;
    reader.ReadValue(ch); EXPECT_EQ(ch, u'\xFF');
    Bytes block;
    reader.ReadValue(block); EXPECT_EQ(block, (Bytes{5, 6, 7}));
    EXPECT_EQ(reader.GetRemainByteSize(), 0);
}

TEST(BufferWriterTest, ArraysOfEightBitColoursComeBackByteForByte) {
    BufferWriter writer;
    writer.WriteUByte(3);
    for (engine::Color8 c : {engine::Color8{0, 1, 127, 128}, engine::Color8{129, 254, 255, 3}, engine::Color8{}})
        writer.WriteValue(c);
    Bytes bytes = writer.GetBytes();
    BufferReader reader(bytes);
    std::vector<engine::Color8> colours;
    reader.ReadArray1(colours);
    EXPECT_EQ(colours, (std::vector<engine::Color8>{{0, 1, 127, 128}, {129, 254, 255, 3}, {}}));
    // And through four numbers, as the format defines it.
    for (int v = 0; v < 256; ++v) {
        // The counter is an int because a uint8_t would wrap to 0 before reaching 256 and the loop
        // would never end.
        auto b = static_cast<std::uint8_t>(v);
        // Division by 255 may give a float slightly off the true quotient; rounding on the way
        // back recovers the byte, where cutting off the fraction could lose one.
        EXPECT_EQ(BufferFormat::ToColor8(BufferFormat::ToColor({b, b, b, b})), (engine::Color8{b, b, b, b}));
    }
}

}  // namespace
}  // namespace Tovik
