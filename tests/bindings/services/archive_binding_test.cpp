/*
 * Drives the archive helper from script and compares what the script reads back, the raw bytes on
 * disk and the messages logged. The suite points the engine's data path at a folder of its own
 * before the first test; each test then empties the archive folder and defines the script helpers
 * its expressions use. Eval turns a thrown error into text starting with '!', so a plain string
 * comparison tells a value, an argument refusal and an exception apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "services/archive_helper.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ArchiveBindingTest : public svctest::ServicesScriptTest {
protected:
    // The archive fixes its folder at first use, so the suite shares one data folder.
    static void SetUpTestSuite() {
        // The process id keeps two runs on one machine from deleting each other's folder.
        _data = fs::temp_directory_path() / ("tovik-archive-binding-" + std::to_string(::getpid()));
        fs::create_directories(_data);
        engine::Application::SetPersistentDataPath(_data.string());
    }
    static void TearDownTestSuite() { fs::remove_all(_data); }

    void SetUp() override {
        // Suite set-up has already set the data path when this first asks for the folder. Emptying
        // it per test lets a test count the files it left behind.
        _archives = Tovik::ArchiveHelper::GetArchivePath();
        fs::remove_all(_archives);
        fs::create_directories(_archives);
        // Bytes of an ArrayBuffer, joined; an ArrayBuffer from numbers.
        Run("globalThis.bytes = (b) => b === null ? 'null' : Array.from(new Uint8Array(b)).join();"
            "globalThis.buffer = (...v) => new Uint8Array(v).buffer;"
            "globalThis.Archive = Host.Tovik.ArchiveHelper;");
    }

    // Reads the stored file without going through the helper, so the on-disk form can be pinned. A
    // file that cannot be opened gives an empty result, the same as a file of length zero.
    Bytes fileBytes(const std::string& key) const {
        std::ifstream in(fs::path(_archives) / (key + ".bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static inline fs::path _data;
    std::string _archives;
    engine::LogCapture _log;
};

TEST_F(ArchiveBindingTest, TextItemsRoundTripAndNullIsALoggedWriteFailure) {
    // Astral and CJK characters, and a text long enough for the wide scramble step.
    Run("globalThis.text = 'save \\u{1F600}\\u6C49 ' + 'x'.repeat(200);"
        "Archive.SetItem('slot', text); globalThis.back = Archive.GetItem('slot');");
    EXPECT_EQ(Eval("back === text"), "true");
    // Eval would print null as 'null', so the empty result rules that out; the type check below
    // also rules out values that merely print as nothing, such as an empty array.
    EXPECT_EQ(Eval("Archive.GetItem('never')"), "");
    EXPECT_EQ(Eval("typeof Archive.GetItem('never')"), "string");

    // A missing text is refused without touching the stored save.
    EXPECT_EQ(Eval("Archive.SetItem('slot', null)"), "undefined");
    EXPECT_TRUE(_log.Contains("写入存储数据异常："));
    EXPECT_EQ(Eval("Archive.GetItem('slot') === text"), "true");

    // The second removal finds no save and must pass quietly, since a throw would turn the result
    // into a '!' text.
    EXPECT_EQ(Eval("(Archive.RemoveItem('slot'), Archive.RemoveItem('slot'), Archive.GetItem('slot'))"), "");
    EXPECT_EQ(Eval("Archive.GetArchivePath().endsWith('/Archives/')"), "true");
    EXPECT_EQ(Eval("typeof new Host.Tovik.ArchiveHelper()"), "object");
}

TEST_F(ArchiveBindingTest, KeysThatLeaveTheFolderAreRefused) {
    _log.Clear();
    EXPECT_EQ(Eval("(Archive.SetItem('../outside', 'x'), Archive.GetItem('../outside'))"), "");
    EXPECT_EQ(Eval("Archive.GetBuffer('a/b')"), "null");
    EXPECT_FALSE(fs::exists(_data / "outside.bin"));
    EXPECT_TRUE(_log.Contains("写入存储数据异常："));
    EXPECT_TRUE(_log.Contains("读取存储数据异常："));
}

TEST_F(ArchiveBindingTest, BuffersCrossAsArrayBuffersOfTheirOwn) {
    Run("Archive.SetBuffer('long', buffer(1, 2, 3, 4)); Archive.SetBuffer('short', buffer(9));"
        "globalThis.first = Archive.GetBuffer('long'); globalThis.second = Archive.GetBuffer('short');");
    // Plain buffers are stored as they are, with no header and no scrambling.
    EXPECT_EQ(fileBytes("long"), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Eval("first instanceof ArrayBuffer"), "true");
    // A later read does not change what the script already holds.
    EXPECT_EQ(Eval("bytes(first) + '|' + bytes(second)"), "1,2,3,4|9");
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('never'))"), "null");
    // A saved buffer of length zero reads back as null, the same answer as for a key never saved.
    EXPECT_EQ(Eval("(Archive.SetBuffer('empty', buffer()), bytes(Archive.GetBuffer('empty')))"), "null");

    std::string missing = Eval("Archive.SetBuffer('long', null)");
    EXPECT_TRUE(StartsWith(missing, "!c# exception:")) << missing;
    EXPECT_EQ(fileBytes("long"), (Bytes{1, 2, 3, 4}));
}

TEST_F(ArchiveBindingTest, TextsKeepEveryCharacterAndKeysWithNulAreRefused) {
    Run("Archive.SetItem('k', 'ab\\u0000cd\\u0000'); globalThis.back = Archive.GetItem('k');");
    // The six characters are a, b, U+0000, c, d, U+0000; a text cut at the first zero would have
    // length 2. JSON.stringify writes the zeros as escapes, which keeps the compared text
    // printable.
    EXPECT_EQ(Eval("back.length + ':' + JSON.stringify(back)"), "6:\"ab\\u0000cd\\u0000\"");
    // A key holding U+0000 names no file: refused, the shorter key's save untouched.
    _log.Clear();
    EXPECT_EQ(Eval("(Archive.SetItem('k\\u0000x', 'other'), Archive.GetItem('k') === back)"), "true");
    EXPECT_TRUE(_log.Contains("写入存储数据异常："));
    // The one entry is the save under 'k', so the refused key left no file of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(_archives), fs::directory_iterator()), 1);
}

TEST_F(ArchiveBindingTest, BuffersTakeViewsByTheirOwnRangeAndRefuseOtherValues) {
    Run("Archive.SetBuffer('save', buffer(1, 2, 3));");
    // A typed array and a DataView give the bytes they cover, not their whole buffer.
    Run("Archive.SetBuffer('typed', new Uint8Array([4, 5]));"
        "Archive.SetBuffer('part', new Uint8Array([9, 8, 7, 6]).subarray(1, 3));"
        "Archive.SetBuffer('view', new DataView(new Uint8Array([1, 2, 3, 4]).buffer, 2, 2));"
        "Archive.SetBuffer('wide', new Uint16Array([0x0102]));");
    EXPECT_EQ(fileBytes("typed").size(), 2u);
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('typed'))"), "4,5");
    // subarray(1, 3) covers the 8 and 7 of 9, 8, 7, 6; the DataView below starts at offset 2 of 1,
    // 2, 3, 4 and so gives 3, 4.
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('part'))"), "8,7");
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('view'))"), "3,4");
    // The view's memory is copied, not its element values: 0x0102 lies low byte first on a
    // little-endian machine, hence 2 before 1.
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('wide'))"), "2,1");
    // Anything else is refused with the argument error, and the save stays.
    for (const char* value : {"'text'", "[1, 2]", "{}", "5", "Archive"}) {
        // This message comes from matching the arguments, without the exception prefix that a null
        // buffer produces.
        EXPECT_EQ(Eval(std::string("Archive.SetBuffer('save', ") + value + ")"), "!invalid arguments to SetBuffer") << value;
    }
    EXPECT_EQ(Eval("Archive.SetCacheBuffer('save', 'a', 'b', 'text')"), "!invalid arguments to SetCacheBuffer");
    EXPECT_EQ(Eval("bytes(Archive.GetBuffer('save'))"), "1,2,3");
}

TEST_F(ArchiveBindingTest, CacheBuffersKeepTheirValidatorsAndPayload) {
    Run("Archive.SetCacheBuffer('page', 'abc', 'x', buffer(1, 2));"
        "globalThis.cache = Archive.GetCacheBuffer('page');");
    // Each validator is preceded by its length in two bytes, high byte first: 0, 3 for 'abc' and
    // 0, 1 for 'x'. The payload follows without a length and runs to the end of the file.
    EXPECT_EQ(fileBytes("page"), (Bytes{0x00, 0x03, 'a', 'b', 'c', 0x00, 0x01, 'x', 0x01, 0x02}));
    EXPECT_EQ(Eval("cache instanceof Host.Tovik.ArchiveHelper.BufferCache"), "true");
    EXPECT_EQ(Eval("[cache.LastModified, cache.ETag, bytes(cache.ArrayBuffer)].join('|')"), "abc|x|1,2");
    EXPECT_EQ(Eval("cache.ArrayBuffer === cache.ArrayBuffer"), "false");  // a new buffer per read

    Run("Archive.SetCacheBuffer('blank', '', '', buffer()); globalThis.blank = Archive.GetCacheBuffer('blank');");
    // Two zero lengths and no payload. Unlike an empty plain buffer, this entry still reads back
    // as an object, with an ArrayBuffer of length 0.
    EXPECT_EQ(fileBytes("blank"), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Eval("[blank.LastModified, blank.ETag, blank.ArrayBuffer.byteLength].join('|')"), "||0");

    EXPECT_EQ(Eval("Archive.GetCacheBuffer('never')"), "null");
    for (const char* call : {"Archive.SetCacheBuffer('page', null, 'x', buffer(1))",
                             "Archive.SetCacheBuffer('page', 'a', undefined, buffer(1))",
                             "Archive.SetCacheBuffer('page', 'a', 'x', null)"}) {
        std::string error = Eval(call);
        EXPECT_TRUE(StartsWith(error, "!c# exception:")) << call << ": " << error;
    }
    // Had one of the refused calls written first, the old 'abc' would be gone.
    EXPECT_EQ(Eval("Archive.GetCacheBuffer('page').LastModified"), "abc");
}

TEST_F(ArchiveBindingTest, BufferCacheIsConstructibleAndWritable) {
    Run("globalThis.made = new Host.Tovik.ArchiveHelper.BufferCache();");
    EXPECT_EQ(Eval("[made.LastModified, made.ETag, made.ArrayBuffer.byteLength].join('|')"), "||0");
    Run("made.LastModified = 'Mon'; made.ETag = 'e1'; made.ArrayBuffer = buffer(5, 6);");
    // The global yields the native object behind the script's one, so the assignments made in
    // script must show in its fields.
    auto cache = script::GetGlobal<std::shared_ptr<Tovik::ArchiveHelper::BufferCache>>(*env, "made");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->LastModified, "Mon");
    EXPECT_EQ(cache->ETag, "e1");
    EXPECT_EQ(cache->ArrayBuffer, (Bytes{5, 6}));
}

}  // namespace
