/*
 * Tests the store that keeps each key in its own .bin file in the Archives folder: scrambled text
 * items, raw buffers, and cache buffers that carry two headers before their payload. Most tests
 * write through the helper and then compare both the bytes on disk and what the helper reads back;
 * some plant damaged files directly. Bad files, keys and writes are expected to be logged rather
 * than thrown, so the captured log is checked as closely as the results. The data path has to be
 * set before the helper's first use, and the folder is emptied before each test.
 */
#include "services/archive_helper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"

namespace Tovik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// How logged read and write failures begin. Tests match these starts and leave the rest of the
// message open.
constexpr const char* kRead = "读取存储数据异常：";
constexpr const char* kWrite = "写入存储数据异常：";

// Gives each test an empty archive folder and its own log capture, with helpers that reach the
// files without going through ArchiveHelper.
class ArchiveHelperTest : public ::testing::Test {
protected:
    // The folder is fixed at the archive's first use, so the whole suite shares one.
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's folders;
        // leftovers of an earlier process with the same id are deleted next.
        _data = fs::temp_directory_path() / ("tovik-archive-" + std::to_string(::getpid()));
        fs::remove_all(_data);
        fs::create_directories(_data);
        // Must come before the GetArchivePath call in SetUp, which would otherwise settle the
        // folder somewhere else.
        engine::Application::SetPersistentDataPath(_data.string());
        engine::Log::SetEcho(false);
    }
    static void TearDownTestSuite() { fs::remove_all(_data); }

    void SetUp() override {
        // The suite creates just the parent folder. The iterator below throws on a missing
        // directory, so this relies on GetArchivePath having made Archives.
        _archives = ArchiveHelper::GetArchivePath();
        // remove_all also takes directories, which one test puts where an item's file would be.
        for (const auto& entry : fs::directory_iterator(_archives)) fs::remove_all(entry.path());
    }

    // Joins the key unchecked, so use it with plain keys.
    fs::path file(const std::string& key) const { return fs::path(_archives) / (key + ".bin"); }

    // A missing file gives no bytes, just like an empty one; where the difference matters, check
    // fs::exists as well.
    Bytes bytesOf(const std::string& key) const {
        std::ifstream in(file(key), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Replaces the whole file, bypassing the helper, to plant contents that it would not write
    // itself.
    void writeRaw(const std::string& key, const Bytes& bytes) const {
        std::ofstream out(file(key), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Sorted because directory order is unspecified. It lists whatever is in the folder, so a
    // stray temporary file shows up too.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_archives)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Static because gtest makes a new fixture object for each test, while the folder lasts for
    // the whole suite.
    static inline fs::path _data;
    std::string _archives;
    // Made anew with each fixture object, so a test counts its own entries.
    engine::LogCapture _log;
};

TEST_F(ArchiveHelperTest, ArchivePathEndsWithTheFolder) {
    std::string path = ArchiveHelper::GetArchivePath();
    EXPECT_EQ(path, _data.string() + "/Archives/");
    EXPECT_TRUE(fs::is_directory(path));
}

// Text items on disk, byte for byte: the scramble is a file-format constant.
TEST_F(ArchiveHelperTest, TextItemBytes) {
    // The text to store and the exact bytes expected in its file.
    struct Case {
        const char* name;
        std::string text;
        Bytes file;
    };
    // In "abc" the bytes at 0 and 2 change and the one at 1 stays. "two" is a single character of
    // two bytes with just the first changed, so the scramble goes by bytes, not characters.
    std::vector<Case> cases = {
        {"empty", "", {}},
        {"abc", "abc", {0x0A, 'b', 0x69}},
        {"two", "\xC3\xA9", {0xA8, 0xA9}},
    };
    // Every scrambled byte of a run of 'a' alternates 0A, 6B; the others stay plain.
    for (std::size_t n : {100, 101}) {
        Case c{n == 100 ? "100 bytes" : "101 bytes", std::string(n, 'a'), Bytes(n, 'a')};
        // The step between changed bytes grows from 2 to 4 once a text is longer than 100 bytes,
        // which is why both sides of that limit are tested.
        std::size_t step = n == 100 ? 2 : 4, changed = 0;
        for (std::size_t i = 0; i < n; i += step) c.file[i] = (changed++ % 2 == 0) ? 0x0A : 0x6B;
        // Checks the expected data itself: positions 0, 2 to 98 make 50, and positions 0, 4 to 100
        // make 26.
        EXPECT_EQ(changed, n == 100 ? 50u : 26u);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so two bytes are written over three here; a tail left from the
        // older item would show in the comparison.
        ArchiveHelper::SetItem("item", c.text);
        EXPECT_EQ(bytesOf("item"), c.file);
        EXPECT_EQ(ArchiveHelper::GetItem("item"), c.text);
    }
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(ArchiveHelperTest, LongTextsWithAstralCharactersRoundTrip) {
    // Characters of 1, 2, 3, 4 and 4 bytes, 14 for a round of five. The 65536 pieces make 13107
    // rounds and one more "a", 183499 bytes in all.
    const char* pieces[] = {"a", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x98\x80", "\xF0\x90\x8D\x88"};
    std::string text;
    for (int i = 0; i < 65536; ++i) text += pieces[i % 5];
    ArchiveHelper::SetItem("long", text);
    EXPECT_EQ(ArchiveHelper::GetItem("long"), text);
    std::string longer = text + text + text;  // beyond the scratch's first size
    ArchiveHelper::SetItem("longer", longer);
    EXPECT_EQ(ArchiveHelper::GetItem("longer"), longer);
    // Reads the shorter text after the longer one, so that bytes left over in a reused scratch
    // would be noticed.
    EXPECT_EQ(ArchiveHelper::GetItem("long"), text);
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(ArchiveHelperTest, MalformedTextIsStoredWithReplacements) {
    // 0xFF cannot occur in UTF-8. The literal is split because "b" would otherwise be read as
    // another digit of the hex escape.
    ArchiveHelper::SetItem("bad", std::string_view("a\xFF" "b", 3));
    // The bad byte comes back as U+FFFD, three bytes in UTF-8, and its neighbours are kept.
    EXPECT_EQ(ArchiveHelper::GetItem("bad"), "a\xEF\xBF\xBD" "b");
}

TEST_F(ArchiveHelperTest, MissingAndEmptyReadAlikeAndQuietly) {
    ArchiveHelper::SetItem("empty", "");
    EXPECT_TRUE(fs::exists(file("empty")));
    // Storing an empty text still creates a file, one of no bytes.
    EXPECT_EQ(fs::file_size(file("empty")), 0u);
    ArchiveHelper::SetBuffer("emptyBuffer", Bytes{});
    // A file of no bytes reads like a missing one in all three readers, so an empty buffer comes
    // back as nullopt, not as an empty vector. For the cache reader this is no truncation, and
    // nothing is logged.
    for (const char* key : {"empty", "emptyBuffer", "never"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ArchiveHelper::GetItem(key), "");
        EXPECT_EQ(ArchiveHelper::GetBuffer(key), std::nullopt);
        EXPECT_EQ(ArchiveHelper::GetCacheBuffer(key), nullptr);
    }
    // Removing a key that was never stored is no failure either.
    ArchiveHelper::RemoveItem("never");
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(ArchiveHelperTest, RawBuffersAreStoredUnchangedAndNeverShared) {
    // Includes 0 and 0xFF to show that raw buffers are neither scrambled nor handled as text.
    ArchiveHelper::SetBuffer("raw", Bytes{0, 1, 2, 0xFF});
    EXPECT_EQ(bytesOf("raw"), (Bytes{0, 1, 2, 0xFF}));
    ArchiveHelper::SetBuffer("short", Bytes{9});

    std::optional<Bytes> first = ArchiveHelper::GetBuffer("raw");
    std::optional<Bytes> second = ArchiveHelper::GetBuffer("short");
    // Both results are still held while more calls run. If they shared memory with the helper,
    // these calls could change them before the checks below.
    ArchiveHelper::SetItem("text", "zzzzzz");
    (void)ArchiveHelper::GetItem("text");
    (void)ArchiveHelper::GetCacheBuffer("raw");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, (Bytes{0, 1, 2, 0xFF}));
    EXPECT_EQ(*second, (Bytes{9}));

    ArchiveHelper::RemoveItem("raw");
    EXPECT_FALSE(fs::exists(file("raw")));
    EXPECT_EQ(ArchiveHelper::GetBuffer("raw"), std::nullopt);
}

// The layout is a two-byte length, high byte first, and the LastModified text, then the same for
// the ETag, then the payload up to the end of the file. Here that is 00 03 "abc", 00 01 "x", 01
// 02.
TEST_F(ArchiveHelperTest, CacheBufferLayout) {
    ArchiveHelper::SetCacheBuffer("c", "abc", "x", Bytes{1, 2});
    EXPECT_EQ(bytesOf("c"), (Bytes{0x00, 0x03, 0x61, 0x62, 0x63, 0x00, 0x01, 0x78, 0x01, 0x02}));
    std::shared_ptr<ArchiveHelper::BufferCache> cache = ArchiveHelper::GetCacheBuffer("c");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LastModified, "abc");
    EXPECT_EQ(cache->ETag, "x");
    EXPECT_EQ(cache->ArrayBuffer, (Bytes{1, 2}));

    ArchiveHelper::SetCacheBuffer("empty", "", "", Bytes{});
    // Two zero lengths still take four bytes. The file is therefore not empty, and it reads back
    // as an entry with empty fields instead of nullptr.
    EXPECT_EQ(bytesOf("empty"), (Bytes{0, 0, 0, 0}));
    cache = ArchiveHelper::GetCacheBuffer("empty");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LastModified, "");
    EXPECT_EQ(cache->ETag, "");
    EXPECT_TRUE(cache->ArrayBuffer.empty());

    const std::string date = "Wed, 21 Oct 2015 07:28:00 GMT", tag = "\"33a64df5\"";
    // The payload has no length of its own, so it may be larger than the 65535 that a header
    // length can express.
    Bytes payload(300000, 0x5A);
    ArchiveHelper::SetCacheBuffer("big", date, tag, payload);
    cache = ArchiveHelper::GetCacheBuffer("big");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LastModified, date);
    EXPECT_EQ(cache->ETag, tag);
    EXPECT_EQ(cache->ArrayBuffer, payload);
    EXPECT_TRUE(_log.Entries().empty());
}

// Unlike a missing or empty file, one that ends inside its headers gives nullptr and exactly one
// logged read failure.
TEST_F(ArchiveHelperTest, TruncatedCacheFilesAreReadFailures) {
    const Bytes cases[] = {
        {0x00},                          // not even the first length
        {0x00, 0x05, 'a', 'b'},          // first header cut
        {0x00, 0x01, 'a'},               // no second length
        {0x00, 0x01, 'a', 0x00},         // second length cut
        {0x00, 0x00, 0x00, 0x03, 'x'},   // second header cut
        {0xFF, 0xFF, 0x00, 0x00, 0x00},  // a length far beyond the file
    };
    for (const Bytes& bytes : cases) {
        // The capture lasts for the whole test, so it is cleared to count one entry for each case.
        _log.Clear();
        writeRaw("cut", bytes);
        EXPECT_EQ(ArchiveHelper::GetCacheBuffer("cut"), nullptr);
        ASSERT_EQ(_log.Entries().size(), 1u);
        EXPECT_TRUE(_log.Entries()[0].message.starts_with(kRead)) << _log.Entries()[0].message;
    }
}

TEST_F(ArchiveHelperTest, OverlongHeaderIsRefusedAndKeepsTheOldSave) {
    ArchiveHelper::SetCacheBuffer("c", "old", "tag", Bytes{1});
    // One byte more than a two-byte length can hold. The write is refused with a log entry, and
    // the entry stored before it stays readable.
    ArchiveHelper::SetCacheBuffer("c", std::string(65536, 'a'), "tag", Bytes{2});
    ASSERT_EQ(_log.Entries().size(), 1u);
    EXPECT_TRUE(_log.Entries()[0].message.starts_with(kWrite));
    EXPECT_EQ(ArchiveHelper::GetCacheBuffer("c")->LastModified, "old");

    // 65535 is the longest header that fits, tried in both places at once.
    ArchiveHelper::SetCacheBuffer("c", std::string(65535, 'a'), std::string(65535, 'b'), Bytes{3});
    auto cache = ArchiveHelper::GetCacheBuffer("c");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LastModified.size(), 65535u);
    EXPECT_EQ(cache->ETag, std::string(65535, 'b'));
    EXPECT_EQ(cache->ArrayBuffer, (Bytes{3}));
}

// The setters differ on a missing value: SetItem logs a write failure and returns, while SetBuffer
// and SetCacheBuffer throw. They all use the same key, so the last check shows that none of them
// touched the stored item.
TEST_F(ArchiveHelperTest, MissingValuesThrowOrAreLogged) {
    ArchiveHelper::SetItem("k", "kept");
    ArchiveHelper::SetItem("k", std::nullopt);
    ASSERT_EQ(_log.Entries().size(), 1u);
    EXPECT_TRUE(_log.Entries()[0].message.starts_with(kWrite));
    EXPECT_EQ(ArchiveHelper::GetItem("k"), "kept");

    EXPECT_THROW(ArchiveHelper::SetBuffer("k", std::nullopt), engine::NullReferenceException);
    EXPECT_THROW(ArchiveHelper::SetCacheBuffer("k", std::nullopt, "", Bytes{}), engine::NullReferenceException);
    EXPECT_THROW(ArchiveHelper::SetCacheBuffer("k", "", std::nullopt, Bytes{}), engine::NullReferenceException);
    EXPECT_THROW(ArchiveHelper::SetCacheBuffer("k", "", "", std::nullopt), engine::NullReferenceException);
    EXPECT_EQ(ArchiveHelper::GetItem("k"), "kept");
}

TEST_F(ArchiveHelperTest, HostileKeysReachNothingOutsideTheFolder) {
    // Lies beside the Archives folder, exactly where the key "../victim" would lead once ".bin" is
    // added.
    fs::path victim = _data / "victim.bin";
    std::ofstream(victim) << "precious";
    // Covers the empty key, separators of both kinds, double dots even without a separator, and
    // control characters. The key with a zero byte needs its explicit length, or it would end
    // after "a".
    const std::string keys[] = {"", "../victim", "..", "a/b", "/etc/passwd", "a\\b", "a..b",
                                std::string("a\0b", 3), "line\nbreak", "tab\t", "\x7F"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        _log.Clear();
        ArchiveHelper::SetItem(key, "x");
        ArchiveHelper::SetBuffer(key, Bytes{1});
        ArchiveHelper::SetCacheBuffer(key, "", "", Bytes{1});
        ArchiveHelper::RemoveItem(key);
        EXPECT_EQ(ArchiveHelper::GetItem(key), "");
        EXPECT_EQ(ArchiveHelper::GetBuffer(key), std::nullopt);
        EXPECT_EQ(ArchiveHelper::GetCacheBuffer(key), nullptr);
        // Each of the seven calls logs once, in call order. Removing counts as a write, so entries
        // 0 to 3 are write failures and 4 to 6 read failures; reordering the calls breaks the
        // index checks below.
        ASSERT_EQ(_log.Entries().size(), 7u);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(_log.Entries()[i].message.starts_with(kWrite));
        for (int i = 4; i < 7; ++i) EXPECT_TRUE(_log.Entries()[i].message.starts_with(kRead));
    }
    EXPECT_TRUE(folderNames().empty());
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_FALSE(fs::exists(_data / "Archives" / "b.bin"));
}

TEST_F(ArchiveHelperTest, UnreadableFileIsAReadFailure) {
    // A directory in the item's place exists but cannot be read as a file. The results equal those
    // for a missing key, and the log tells the two apart.
    fs::create_directories(file("folder"));
    EXPECT_EQ(ArchiveHelper::GetItem("folder"), "");
    EXPECT_EQ(ArchiveHelper::GetBuffer("folder"), std::nullopt);
    ASSERT_EQ(_log.Entries().size(), 2u);
    EXPECT_TRUE(_log.Entries()[0].message.starts_with(kRead));
    ArchiveHelper::SetItem("folder", "x");  // cannot replace a folder
    ASSERT_EQ(_log.Entries().size(), 3u);
    EXPECT_TRUE(_log.Entries()[2].message.starts_with(kWrite));
    // The failed write leaves the directory in place and no other file beside it.
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"folder.bin"}));
}

// A write that fails midway, here at the file-size limit, leaves the previous save whole.
TEST_F(ArchiveHelperTest, WriteFailingMidwayKeepsThePreviousSave) {
    const std::string previous = "the previous save";
    ArchiveHelper::SetItem("save", previous);
    ArchiveHelper::SetBuffer("raw", Bytes{7, 7, 7});

    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write call returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers just the soft limit, so the process may raise it again afterwards. Each item written
    // below is 1 MiB, 16 times this limit, and cannot be stored whole.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ArchiveHelper::SetItem("save", std::string(1 << 20, 'n'));
    ArchiveHelper::SetBuffer("raw", Bytes(1 << 20, 1));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler belong to the whole process, so both are put back before the checks, where
    // a failing ASSERT would leave the test early.
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(_log.Entries().size(), 2u);
    for (const auto& entry : _log.Entries()) EXPECT_TRUE(entry.message.starts_with(kWrite)) << entry.message;
    EXPECT_EQ(ArchiveHelper::GetItem("save"), previous);
    EXPECT_EQ(ArchiveHelper::GetBuffer("raw"), (Bytes{7, 7, 7}));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"raw.bin", "save.bin"}));  // no temporary left
}

}  // namespace
}  // namespace Tovik
