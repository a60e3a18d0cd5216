/*
 * Checks the bundle format by writing entries in memory and reading the finished bytes back, then
 * by feeding the reader damaged copies, which must raise BundleFormatError.
 */
#include "runtime/content/bundle.h"

#include <gtest/gtest.h>

namespace content {
namespace {

Bytes bytesOf(const std::string& text) { return StringToBytes(text); }

TEST(Bundle, EntriesReadBackAsWritten) {
    BundleWriter writer;
    writer.Add("a/one.txt", bytesOf("first"));
    writer.Add("empty", {});
    writer.Add("b/two.bin", Bytes{0, 1, 2, 255});
    auto bundle = Bundle::FromBytes("test", writer.Finish());

    // Names come back sorted, not in the order added.
    EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"a/one.txt", "b/two.bin", "empty"}));
    EXPECT_EQ(BytesToString(*bundle->Entry("a/one.txt")), "first");
    // An entry without bytes is present with empty content, unlike a missing one, which gives no
    // value.
    EXPECT_TRUE(bundle->Entry("empty")->empty());
    auto two = *bundle->Entry("b/two.bin");
    EXPECT_EQ(Bytes(two.begin(), two.end()), (Bytes{0, 1, 2, 255}));
    EXPECT_FALSE(bundle->Entry("missing").has_value());
}

TEST(Bundle, DamagedBytesAreRefusedAtEveryCut) {
    BundleWriter writer;
    writer.Add("text", bytesOf("some content that is long enough"));
    writer.Add("more", bytesOf("x"));
    Bytes whole = writer.Finish();
    // Runs from zero bytes to one short of the whole, so a cut at any point must be detected.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Bundle::FromBytes("cut", part), BundleFormatError) << "cut at " << cut;
    }
    Bytes other = whole;
    // The first byte belongs to the format's magic.
    other[0] = 'X';
    EXPECT_THROW(Bundle::FromBytes("magic", other), BundleFormatError);
    Bytes version = whole;
    // Byte 4 holds the version, and the error must name the 9 found there.
    version[4] = 9;
    try {
        Bundle::FromBytes("version", version);
        FAIL();
    } catch (const BundleFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("format version 9"), std::string::npos);
    }
}

TEST(Bundle, WriterRefusesDuplicateEntries) {
    BundleWriter writer;
    writer.Add("same", {});
    EXPECT_THROW(writer.Add("same", {}), BundleFormatError);
}

}  // namespace
}  // namespace content
