/*
 * Checks a binary reader against hand-written byte sequences, so the layouts are pinned down by
 * literal bytes and not by a matching writer. Reads advance the reader's position, and tests that
 * keep one reader therefore depend on the order of their calls, while temporary readers start
 * again at zero. Failures arrive as TovikException, which a helper turns into text for comparison.
 * Several tests also check the position after a failure, since a refused read must not move it.
 */
#include "services/buffer_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/core/tovik_exception.h"

namespace Tovik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the message of the TovikException the call throws, or "no error" when it returns
// normally; other exception types pass through and fail the test. Comparing with EXPECT_NE
// therefore only proves that something was refused.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const TovikException& e) {
        return e.Message();
    }
    return "no error";
}

TEST(BufferReaderTest, ByteOrderAndSignedness) {
    Bytes one{0x00, 0x01};
    EXPECT_EQ(BufferReader(one).ReadInt16(), 1);
    EXPECT_EQ(BufferReader(one, true).ReadInt16(), 256);

    Bytes minusTwo{0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(BufferReader(minusTwo).ReadInt32(), -2);
    EXPECT_EQ(BufferReader(minusTwo).ReadUInt32(), 4294967294u);
    EXPECT_EQ(BufferReader(minusTwo).ReadUInt16(), 0xFFFF);
    EXPECT_EQ(BufferReader(minusTwo, true).ReadInt32(), static_cast<std::int32_t>(0xFEFFFFFF));

    // The low half is not sign-extended into the high one.
    Bytes wide{0x00, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00};
    EXPECT_EQ(BufferReader(wide).ReadInt64(), 0x0000000180000000LL);
    EXPECT_EQ(BufferReader(wide, true).ReadUInt64(), 0x0000008001000000ULL);

    // 1.0f takes the first four bytes and -2.0 the next eight, so the double starts at offset 4,
    // off its natural alignment.
    Bytes floats{0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    BufferReader reader(floats);
    EXPECT_EQ(reader.ReadFloat(), 1.0f);
    EXPECT_EQ(reader.ReadDouble(), -2.0);
}

TEST(BufferReaderTest, ColourChannels) {
    Bytes red{0xFF, 0x00, 0x00, 0xFF};  // a, b, g, r in big-endian order
    engine::Color c = BufferReader(red).ReadColor();
    EXPECT_EQ(c, (engine::Color{1, 0, 0, 1}));
    Bytes mixed{0x80, 0x40, 0x20, 0x10};
    EXPECT_EQ(BufferReader(mixed).ReadColor32(), (engine::Color8{0x10, 0x20, 0x40, 0x80}));
}

TEST(BufferReaderTest, TextsAndTables) {
    Bytes abc{0x00, 0x03, 'a', 'b', 'c'};
    BufferReader reader(abc);
    EXPECT_EQ(reader.ReadString(), "abc");
    EXPECT_EQ(reader.Pos(), 5);
    // The temporary byte vector lives until the end of the full expression, so the one-line form
    // works even if the reader only refers to its bytes.
    EXPECT_EQ(BufferReader(Bytes{0, 0}).ReadString(), "");
    // Malformed UTF-8 becomes U+FFFD.
    EXPECT_EQ(BufferReader(Bytes{0, 2, 'a', 0xFF}).ReadString(), "a\xEF\xBF\xBD");

    // A zero first byte means that no table follows, and it is the only byte consumed. The two
    // bytes left would form index 0, so the index read fails for want of a table, not of data.
    Bytes none{0x00, 0x00, 0x00};
    BufferReader noTable(none);
    noTable.ReadStringList();
    EXPECT_EQ(noTable.Pos(), 1);
    EXPECT_NE(errorOf([&] { noTable.ReadIndexString(); }), "no error");

    // Flag 1, count 2, then "x" and "yz" with two-byte lengths, followed by the indexes 1, 0 and
    // 2. The last equals the table size and is the first invalid index.
    Bytes two{0x01, 0x00, 0x02, 0x00, 0x01, 'x', 0x00, 0x02, 'y', 'z', 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    BufferReader table(two);
    table.ReadStringList();
    EXPECT_EQ(table.ReadIndexString(), "yz");
    EXPECT_EQ(table.ReadIndexString(), "x");
    EXPECT_EQ(errorOf([&] { table.ReadIndexString(); }), "索引字符串的索引（2）超出字符串表（2）范围");
}

TEST(BufferReaderTest, IndexTextBeforeAnyTableIsAnError) {
    Bytes zero{0, 0};
    BufferReader reader(zero);
    EXPECT_EQ(errorOf([&] { reader.ReadIndexString(); }), "读取索引字符串（0）前未读取字符串表");
}

TEST(BufferReaderTest, OutOfRangeReadsFailAndKeepThePosition) {
    Bytes three{1, 2, 3};
    BufferReader reader(three);
    EXPECT_EQ(errorOf([&] { reader.ReadInt32(); }), "读取（pos + size = 0 + 4 = 4）超出buffer(3)范围");
    EXPECT_EQ(reader.Pos(), 0);
    reader.SetPos(2);
    EXPECT_EQ(errorOf([&] { reader.ReadInt16(); }), "读取（pos + size = 2 + 2 = 4）超出buffer(3)范围");
    EXPECT_EQ(errorOf([&] { reader.Skip(2); }), "读取（pos + size = 2 + 2 = 4）超出buffer(3)范围");
    EXPECT_EQ(reader.Pos(), 2);
    // A backward skip is refused although the end, 1, would lie inside the buffer: the size itself
    // must not be negative.
    EXPECT_EQ(errorOf([&] { reader.Skip(-1); }), "读取（pos + size = 2 + -1 = 1）超出buffer(3)范围");
    EXPECT_EQ(reader.ReadUByte(), 3);

    // A negative position, or one far past the end, never reaches memory.
    for (std::int32_t pos : {-1, -2, INT32_MIN}) {
        reader.SetPos(pos);
        EXPECT_EQ(errorOf([&] { reader.ReadUByte(); }), "读取位置（" + std::to_string(pos) + "）不能为负数");
    }
    // The expected sum 2147483655 exceeds INT32_MAX, so the bounds check has to add in more than
    // 32 bits.
    reader.SetPos(INT32_MAX);
    EXPECT_EQ(errorOf([&] { reader.ReadInt64(); }),
              "读取（pos + size = 2147483647 + 8 = 2147483655）超出buffer(3)范围");

    BufferReader empty;
    EXPECT_EQ(errorOf([&] { empty.ReadBool(); }), "读取（pos + size = 0 + 1 = 1）超出buffer(0)范围");
}

TEST(BufferReaderTest, HostileLengthsFailBeforeAllocating) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(BufferReader&)> read;
        std::string message;
        int posAfter;  // the prefix stays consumed
    };
    // Array and table prefixes are checked against the smallest size their elements can take:
    // 65535 texts need at least a two-byte length each, 131070 bytes; 255 doubles need 255 * 8 =
    // 2040; 200 inner arrays need one count byte each. Claims that cannot fit are refused before
    // elements are read.
    const Case cases[] = {
        {"text longer than the buffer", {0xFF, 0xFF, 'a'}, [](BufferReader& r) { r.ReadString(); },
         "读取（pos + size = 2 + 65535 = 65537）超出buffer(3)范围", 2},
        {"block of 4 GiB", {0xFF, 0xFF, 0xFF, 0xFF, 1}, [](BufferReader& r) { r.ReadBytes(); },
         "读取（pos + size = 4 + 4294967295 = 4294967299）超出buffer(5)范围", 4},
        {"table of 65535 texts", {0x01, 0xFF, 0xFF, 0, 0}, [](BufferReader& r) { r.ReadStringList(); },
         "读取（pos + size = 3 + 131070 = 131073）超出buffer(5)范围", 3},
        {"array of 255 doubles", {0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
         [](BufferReader& r) {
             std::vector<double> v;
             r.ReadArray1(v);
         },
         "读取（pos + size = 1 + 2040 = 2041）超出buffer(9)范围", 1},
        {"array of 200 arrays", {200, 0},
         [](BufferReader& r) {
             std::vector<std::vector<int>> v;
             r.ReadArray2(v);
         },
         "读取（pos + size = 1 + 200 = 201）超出buffer(2)范围", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferReader reader(c.bytes);
        EXPECT_EQ(errorOf([&] { c.read(reader); }), c.message);
        EXPECT_EQ(reader.Pos(), c.posAfter);
    }
}

TEST(BufferReaderTest, BlocksUseAThirtyTwoBitLength) {
    Bytes block{0, 0, 0, 2, 0xAA, 0xBB, 0xCC};
    BufferReader reader(block);
    std::vector<std::uint8_t> bytes;
    // A byte vector is read as a block with a four-byte length, unlike ReadArray1, whose count is
    // one byte. The trailing 0xCC stays unread.
    reader.ReadValue(bytes);
    EXPECT_EQ(bytes, (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(reader.Pos(), 6);
}

TEST(BufferReaderTest, IsEndWithOneByteLeft) {
    Bytes ten(10);
    BufferReader reader(ten);
    reader.SetPos(8);
    EXPECT_FALSE(reader.IsEnd());
    EXPECT_EQ(reader.GetRemainByteSize(), 2);
    // IsEnd already answers true with one byte left, at 9 of 10, so callers cannot take it to mean
    // that nothing remains.
    reader.SetPos(9);
    EXPECT_TRUE(reader.IsEnd());

    // Positions the data can name anywhere in the 32-bit range.
    reader.SetPos(INT32_MAX);
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_LT(reader.GetRemainByteSize(), 0);
    reader.SetPos(INT32_MIN);
    EXPECT_FALSE(reader.IsEnd());
    // 10 - INT32_MIN is 2147483658, too large for a 32-bit result, so the answer stops at
    // INT32_MAX.
    EXPECT_EQ(reader.GetRemainByteSize(), INT32_MAX);
}

TEST(BufferReaderTest, Arrays) {
    std::vector<bool> flags{false};
    BufferReader(Bytes{0}).ReadArray1(flags);
    EXPECT_TRUE(flags.empty());
    // A byte other than 1, here 5, also reads as true.
    BufferReader(Bytes{3, 1, 0, 5}).ReadArray1(flags);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));

    std::vector<std::vector<std::int16_t>> nested;
    BufferReader(Bytes{2, 1, 0xFF, 0xFE, 0}).ReadArray2(nested);
    EXPECT_EQ(nested, (std::vector<std::vector<std::int16_t>>{{-2}, {}}));

    std::vector<std::string> texts;
    BufferReader(Bytes{2, 0, 1, 'a', 0, 0}).ReadArray1(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", ""}));

    // Colours take the four bytes the format stores, not the host colour's size.
    std::vector<engine::Color> colours;
    BufferReader(Bytes{2, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0}).ReadArray1(colours);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].r, 1.0f);
    EXPECT_FLOAT_EQ(colours[1].b, 1.0f);
    std::vector<std::vector<engine::Color>> colourRows;
    BufferReader(Bytes{2, 1, 0, 0xFF, 0xFF, 0, 0}).ReadArray2(colourRows);
    ASSERT_EQ(colourRows.size(), 2u);
    EXPECT_FLOAT_EQ(colourRows[0].at(0).g, 1.0f);
    EXPECT_TRUE(colourRows[1].empty());
    EXPECT_NE(errorOf([&] { BufferReader(Bytes{2, 0xFF, 0, 0, 0xFF, 0}).ReadArray1(colours); }), "no error");

    // A failed read leaves the output as it was.
    std::vector<std::int32_t> kept{7};
    EXPECT_NE(errorOf([&] { BufferReader(Bytes{2, 0, 0, 0, 1}).ReadArray1(kept); }), "no error");
    EXPECT_EQ(kept, (std::vector<std::int32_t>{7}));
}

TEST(BufferReaderTest, ReadsByTag) {
    Bytes bytes{0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD};
    BufferReader reader(bytes);
    EXPECT_EQ(reader.ReadUIntByType(ValueType::UByte), 255u);
    EXPECT_EQ(reader.ReadIntByType(ValueType::Int16), -2);
    EXPECT_EQ(reader.ReadIntByType(ValueType::Int32), -3);
    reader.Reset();
    EXPECT_EQ(reader.ReadIntByType(ValueType::SByte), -1);

    // An unsupported tag is refused before a byte is consumed, so the position stays at 1, where
    // the SByte read left it.
    EXPECT_EQ(errorOf([&] { reader.ReadUIntByType(ValueType::Float); }), "ReadUIntByType不支持此类型（Float）读取");
    EXPECT_EQ(errorOf([&] { reader.ReadIntByType(ValueType::UInt32); }), "ReadIntByType不支持此类型（UInt32）读取");
    EXPECT_EQ(errorOf([&] { reader.ReadUIntByType(static_cast<ValueType>(200)); }),
              "ReadUIntByType不支持此类型（200）读取");
    EXPECT_EQ(reader.Pos(), 1);
}

}  // namespace
}  // namespace Tovik
