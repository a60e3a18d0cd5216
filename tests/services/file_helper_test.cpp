/*
 * Runs FileHelper and FileText against real files in a temporary folder made for each fixture
 * test. Tests write through the helper, then look at the raw bytes through the fixture's own
 * stream reader, at the decoded text through ReadAllText, or at both. Reading the bytes separately
 * matters, because a mark wrongly written and then wrongly dropped would cancel out in a round
 * trip. Float formatting needs no file and is tested through a static method.
 */
#include "services/file_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "services/file_io.h"
#include "services/file_text.h"

namespace Tovik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileHelperTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart. Anything left under the same name
    // by an earlier run is removed first, since several tests rely on a path being absent.
    void SetUp() override {
        _root = fs::temp_directory_path() /
                ("tovik-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    std::string path(const std::string& name) const { return (_root / name).string(); }

    // Reads without the code under test. A file that can't be opened gives an empty vector, the
    // same as an empty file.
    static Bytes bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path _root;
};

TEST_F(FileHelperTest, WriteAllTextPutsTheMarkFirst) {
    FileHelper::WriteAllText(path("empty.txt"), "");
    EXPECT_EQ(bytesOf(path("empty.txt")), (Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(FileHelper::ReadAllText(path("empty.txt")), "");

    const std::string text = "h\xC3\xA9llo\n\xF0\x9F\x98\x80";
    FileHelper::WriteAllText(path("t.txt"), text);
    EXPECT_EQ(FileHelper::ReadAllText(path("t.txt")), text);
    // The new text is shorter than the old one, so any bytes left from a missing truncation would
    // show in the comparison.
    FileHelper::WriteAllText(path("t.txt"), "x");  // replaces
    EXPECT_EQ(bytesOf(path("t.txt")), (Bytes{0xEF, 0xBB, 0xBF, 'x'}));
}

TEST_F(FileHelperTest, ReadAllTextByByteOrderMark) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
    };
    // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer one has
    // to be matched first. In the UTF-16 LE case, 3D D8 00 DE are the units D83D and DE00, which
    // combine to U+1F600, or F0 9F 98 80 in UTF-8. Malformed input becomes U+FFFD (EF BF BD)
    // instead of an error.
    const Case cases[] = {
        {"no mark", {'a', 0xC3, 0xA9}, "a\xC3\xA9"},
        {"no mark, malformed", {'a', 0xFF}, "a\xEF\xBF\xBD"},
        {"UTF-8", {0xEF, 0xBB, 0xBF, 'a'}, "a"},
        {"UTF-16 LE", {0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}, "a\xF0\x9F\x98\x80"},
        {"UTF-16 BE", {0xFE, 0xFF, 0, 'a', 0x00, 0xE9}, "a\xC3\xA9"},
        {"UTF-16 lone surrogate", {0xFF, 0xFE, 0x3D, 0xD8, 'b', 0}, "\xEF\xBF\xBD" "b"},
        {"UTF-32 LE", {0xFF, 0xFE, 0, 0, 0x00, 0xF6, 0x01, 0x00}, "\xF0\x9F\x98\x80"},
        {"UTF-32 BE", {0, 0, 0xFE, 0xFF, 0, 0, 0, 'z'}, "z"},
        {"only a UTF-16 mark", {0xFE, 0xFF}, ""},
        {"empty file", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileHelper::WriteAllBytes(path("in.txt"), c.bytes);
        EXPECT_EQ(bytesOf(path("in.txt")), c.bytes);
        EXPECT_EQ(FileHelper::ReadAllText(path("in.txt")), c.text);
    }
}

TEST_F(FileHelperTest, ExistsIsForFilesOnly) {
    FileHelper::WriteAllBytes(path("f"), Bytes{1});
    EXPECT_TRUE(FileHelper::Exists(path("f")));
    EXPECT_FALSE(FileHelper::Exists(_root.string()));
    EXPECT_FALSE(FileHelper::Exists(path("missing")));
    EXPECT_FALSE(FileHelper::Exists(""));
    // The parent here is a regular file, so the lookup itself fails; the answer must still be
    // false and not an exception.
    EXPECT_FALSE(FileHelper::Exists(path("f/under-a-file")));
}

TEST_F(FileHelperTest, DeleteAndItsFailures) {
    FileHelper::WriteAllBytes(path("f"), Bytes{1});
    FileHelper::Delete(path("f"));
    EXPECT_FALSE(FileHelper::Exists(path("f")));
    FileHelper::Delete(path("f"));  // a missing file is fine
    // Only the file itself may be missing; a missing parent folder is an error.
    EXPECT_THROW(FileHelper::Delete(path("no-folder/f")), IOException);
    FileHelper::CreateDirectory(path("dir"));
    // An empty folder is the telling case, because std::filesystem::remove would delete it without
    // complaint.
    EXPECT_THROW(FileHelper::Delete(path("dir")), IOException);
    EXPECT_TRUE(fs::is_directory(path("dir")));
}

TEST_F(FileHelperTest, FailuresThrow) {
    EXPECT_THROW(FileHelper::ReadAllText(path("missing")), IOException);
    EXPECT_THROW(FileHelper::ReadAllText(_root.string()), IOException);
    EXPECT_THROW(FileHelper::WriteAllText(path("no-folder/f"), "x"), IOException);
    EXPECT_THROW(FileHelper::WriteAllBytes(_root.string(), Bytes{1}), IOException);
    EXPECT_THROW(FileHelper::WriteAllBytes(path("none"), std::nullopt), engine::NullReferenceException);
    // The null content is refused before the file is opened, so no empty file is left behind.
    EXPECT_FALSE(FileHelper::Exists(path("none")));
    FileHelper::WriteAllBytes(path("file"), Bytes{1});
    EXPECT_THROW(FileHelper::CreateDirectory(path("file")), IOException);
    EXPECT_THROW(FileHelper::CreateText(path("no-folder/f")), IOException);
}

TEST_F(FileHelperTest, CreateDirectoryMakesEveryParent) {
    FileHelper::CreateDirectory(path("a/b/c"));
    EXPECT_TRUE(fs::is_directory(path("a/b/c")));
    FileHelper::CreateDirectory(path("a/b/c"));  // already there
}

TEST_F(FileHelperTest, FileTextReachesTheFileAtEachWrite) {
    std::shared_ptr<FileText> text = FileHelper::CreateText(path("log.txt"));
    text->WriteText("a");
    EXPECT_EQ(bytesOf(path("log.txt")), (Bytes{'a'}));  // still open
    // Null text adds nothing, while a null line below still adds its line break, which gives the
    // two breaks in a row in the expected text.
    text->WriteText(std::nullopt);
    text->WriteLine("b");
    text->WriteLine(std::nullopt);
    text->WriteInt(-12);
    text->WriteBool(true);
    text->WriteBool(false);
    text->WriteFloat(0.5f);
    text->WriteText(" ");
    text->WriteFloat(1.0f / 3.0f);
    const std::string expected = "ab\n\n-12TrueFalse0.5 0.3333333";
    std::string written;
    for (std::uint8_t b : bytesOf(path("log.txt"))) written.push_back(static_cast<char>(b));
    EXPECT_EQ(written, expected);
    text->Close();
    text->Close();
    EXPECT_THROW(text->WriteText("c"), IOException);
    // The closed state is checked before the null text, which would otherwise be a write of
    // nothing.
    EXPECT_THROW(text->WriteText(std::nullopt), IOException);
    EXPECT_EQ(bytesOf(path("log.txt")).size(), expected.size());

    // Opening the existing path empties it: the 29 bytes written above give way to the two of this
    // write.
    FileText truncating(path("log.txt"));
    truncating.WriteText("\xC3\xA9");
    EXPECT_EQ(bytesOf(path("log.txt")), (Bytes{0xC3, 0xA9}));  // no mark
}

TEST(FileTextFormatTest, FloatsInTheGeneralFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are kept, so 1/3 ends after seven threes. The exponent form starts
    // at 1E+07 on the large side and below 0.0001 on the small side, with at least two exponent
    // digits.
    const Case cases[] = {
        {0.5f, "0.5"},       {1.0f / 3.0f, "0.3333333"}, {100.0f, "100"},   {-2.25f, "-2.25"},
        {1e7f, "1E+07"},     {1234567.0f, "1234567"},    {1e-5f, "1E-05"}, {0.0001f, "0.0001"},
        {0.0f, "0"},         {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileText::FormatFloat(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace Tovik
