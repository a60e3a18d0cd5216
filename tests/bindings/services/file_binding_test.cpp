/*
 * Exercises whole-file operations and the open text writer from script, checking results against
 * the bytes on disk. Each test gets a fresh folder, whose path the script sees as `dir`. Paths
 * with a zero character and unusable targets must raise an exception, while asking whether such a
 * path exists just answers false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "services/file_text.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        // The name is the same for each test of one process, so the folder is cleared before use
        // as well as after.
        _dir = fs::temp_directory_path() / ("tovik-file-binding-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        script::SetGlobal(*env, "dir", _dir.string());
        Run("globalThis.Files = Host.Tovik.FileHelper; globalThis.buffer = (...v) => new Uint8Array(v).buffer;");
    }
    void TearDown() override {
        fs::remove_all(_dir);
        // This override replaces the base version, which destroys the engine objects, so it has to
        // be called explicitly.
        ServicesScriptTest::TearDown();
    }
    // Shows the bytes without the decoding that ReadAllText does, which is how the byte-order mark
    // becomes visible.
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path _dir;
};

TEST_F(FileBindingTest, WholeFilesThroughFileHelper) {
    EXPECT_EQ(Eval("Files.WriteAllText(dir + '/empty.txt', '')"), "undefined");
    // Even an empty text is written with the three-byte UTF-8 mark, and ReadAllText drops it
    // again.
    EXPECT_EQ(fileBytes("empty.txt"), (Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(Eval("Files.ReadAllText(dir + '/empty.txt')"), "");
    EXPECT_EQ(Eval("(Files.WriteAllText(dir + '/t.txt', 'h\\u00e9 \\u{1F600}'), Files.ReadAllText(dir + '/t.txt'))"),
              "h\xC3\xA9 \xF0\x9F\x98\x80");

    EXPECT_EQ(Eval("Files.WriteAllBytes(dir + '/b.bin', buffer(0, 255, 10))"), "undefined");
    EXPECT_EQ(fileBytes("b.bin"), (Bytes{0, 255, 10}));
    std::string noBytes = Eval("Files.WriteAllBytes(dir + '/b.bin', null)");
    EXPECT_TRUE(StartsWith(noBytes, "!c# exception:")) << noBytes;
    // The null was refused before the existing file was truncated.
    EXPECT_EQ(fileBytes("b.bin"), (Bytes{0, 255, 10}));

    EXPECT_EQ(Eval("[Files.Exists(dir + '/b.bin'), Files.Exists(dir), Files.Exists('')].join()"), "true,false,false");
    // Deleting a file that is already gone is no error; the second call would otherwise give a '!'
    // text.
    EXPECT_EQ(Eval("(Files.Delete(dir + '/b.bin'), Files.Delete(dir + '/b.bin'), Files.Exists(dir + '/b.bin'))"), "false");
    EXPECT_EQ(Eval("(Files.CreateDirectory(dir + '/x/y/z'), Files.CreateDirectory(dir + '/x/y/z'))"), "undefined");
    EXPECT_TRUE(fs::is_directory(_dir / "x/y/z"));

    // '/x' is the directory made above, so this depends on that step: for a missing path Delete
    // would raise nothing.
    for (const char* call : {"Files.ReadAllText(dir + '/missing.txt')", "Files.Delete(dir + '/x')",
                             "Files.WriteAllText(dir + '/no/such/t.txt', 'a')"}) {
        std::string error = Eval(call);
        EXPECT_TRUE(StartsWith(error, "!c# exception:")) << call << ": " << error;
    }
    EXPECT_EQ(Eval("new Files()"), "!invalid arguments to Tovik.FileHelper constructor");
}

TEST_F(FileBindingTest, PathsWithNulAreRefusedAndTextsKeepIt) {
    Run("Files.WriteAllText(dir + '/victim.txt', 'kept');");
    // Cut at the zero character, each of these paths would name victim.txt, so a refusal has to
    // come before the file is touched.
    for (const char* call : {"Files.WriteAllText(dir + '/victim.txt\\u0000.x', 'lost')",
                             "Files.WriteAllBytes(dir + '/victim.txt\\u0000.x', buffer(1))",
                             "Files.ReadAllText(dir + '/victim.txt\\u0000.x')",
                             "Files.Delete(dir + '/victim.txt\\u0000.x')",
                             "Files.CreateText(dir + '/victim.txt\\u0000.x')"}) {
        std::string error = Eval(call);
        EXPECT_TRUE(StartsWith(error, "!c# exception:Illegal characters in path.,stack:")) << call << ": " << error;
    }
    EXPECT_EQ(Eval("Files.Exists(dir + '/victim.txt\\u0000.x')"), "false");
    EXPECT_EQ(Eval("Files.ReadAllText(dir + '/victim.txt')"), "kept");
    EXPECT_EQ(Eval("(Files.WriteAllText(dir + '/z.txt', 'a\\u0000b'), Files.ReadAllText(dir + '/z.txt').length)"), "3");
    // In contents a zero is ordinary data: the mark, then a, 0, b.
    EXPECT_EQ(fileBytes("z.txt"), (Bytes{0xEF, 0xBB, 0xBF, 'a', 0, 'b'}));
    EXPECT_EQ(Eval("(Files.WriteAllBytes(dir + '/v.bin', new Uint8Array([7, 8, 9]).subarray(1)), 1)"), "1");
    EXPECT_EQ(fileBytes("v.bin"), (Bytes{8, 9}));
}

TEST_F(FileBindingTest, FileTextWritesReachTheFileWhileOpen) {
    Run("globalThis.writer = Files.CreateText(dir + '/log.txt'); writer.WriteText('a');");
    EXPECT_EQ(Eval("writer instanceof Host.Tovik.FileText"), "true");
    EXPECT_EQ(fileBytes("log.txt"), (Bytes{'a'}));  // no byte-order mark, flushed before Close
    Run("writer.WriteText(null); writer.WriteLine('b'); writer.WriteInt(-3); writer.WriteBool(true);"
        "writer.WriteFloat(1 / 3); writer.WriteFloat(0.5);");
    // The null text adds nothing, the line ends in a bare newline, the boolean is capitalised, and
    // 1/3 is written with seven digits as 0.3333333, directly followed by 0.5.
    const std::string written = "ab\n-3True0.33333330.5";
    EXPECT_EQ(fileBytes("log.txt"), Bytes(written.begin(), written.end()));
    // Closing twice is allowed; writing after Close raises an exception.
    EXPECT_EQ(Eval("(writer.Close(), writer.Close())"), "undefined");
    std::string closed = Eval("writer.WriteText('c')");
    EXPECT_TRUE(StartsWith(closed, "!c# exception:")) << closed;

    // Constructed directly, on an existing file: truncated.
    Run("const w = new Host.Tovik.FileText(dir + '/log.txt'); w.WriteLine(null); w.Close();");
    // A null line is just its line end, and the 21 bytes written earlier are gone.
    EXPECT_EQ(fileBytes("log.txt"), (Bytes{'\n'}));
}

}  // namespace
