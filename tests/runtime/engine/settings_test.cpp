/*
 * Checks that Settings values survive a trip through settings.json, and what happens when the file
 * is damaged, cannot be written or has no folder. Each test works in a temporary folder of its
 * own, set as the persistent data path. The helpers go around Settings: write and read touch the
 * file directly, and reload drops the values in memory, so a value read after it must have come
 * from disk.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/application.h"
#include "runtime/engine/settings.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Settings;

class SettingsTest : public EngineTest {
protected:
    fs::path folder;
    void SetUp() override {
        EngineTest::SetUp();
        folder = fs::temp_directory_path() /
                 ("tovik-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left this folder behind, and its old file would be
        // loaded.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        // The base goes first, so whatever is written during its tear-down is removed with the
        // folder.
        EngineTest::TearDown();
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is complete before
    // anything reads it.
    void write(const std::string& text) { std::ofstream(folder / "settings.json") << text; }
    // A file that cannot be opened gives an empty string.
    std::string read(const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    }
    // Forgets what is in memory so the next read comes from the file.
    void reload() {
        Application::SetPersistentDataPath("");
        Application::SetPersistentDataPath(folder.string());
    }
};

TEST_F(SettingsTest, ValuesKeepTheirKindAcrossSaveAndLoad) {
    Settings::SetString("name", "小明");
    Settings::SetInt("level", 42);
    Settings::SetFloat("volume", 0.3f);
    // A whole number must come back as a float. Reading an int as a float gives the fallback, as
    // level shows below, so a plain 2 in the file would lose the value.
    Settings::SetFloat("whole", 2.0f);
    ASSERT_TRUE(Settings::Save());
    reload();
    EXPECT_EQ(Settings::GetString("name"), "小明");
    EXPECT_EQ(Settings::GetInt("level"), 42);
    // Compared exactly, so the file must carry enough digits to restore the same float.
    EXPECT_EQ(Settings::GetFloat("volume"), 0.3f);
    EXPECT_EQ(Settings::GetFloat("whole"), 2.0f);
    // Read as another kind, or missing: the fallback.
    EXPECT_EQ(Settings::GetInt("name", -1), -1);
    EXPECT_EQ(Settings::GetFloat("level", -1), -1.0f);
    EXPECT_EQ(Settings::GetString("nothing", "none"), "none");
    EXPECT_TRUE(Settings::HasKey("level"));
    Settings::DeleteKey("level");
    EXPECT_FALSE(Settings::HasKey("level"));
}

TEST_F(SettingsTest, UnsavedChangesAreWrittenAtTheEndOfTheRun) {
    Settings::SetInt("coins", 7);
    // Setting a value touches only memory; the file appears at Save or, as here, at Shutdown.
    EXPECT_FALSE(fs::exists(folder / "settings.json"));
    engine::Player::Shutdown();
    EXPECT_NE(read(folder / "settings.json").find("\"coins\": 7"), std::string::npos);
}

TEST_F(SettingsTest, CorruptFileIsReportedAndReplacedByEmptySettings) {
    // A cut-off object, valid JSON that is not an object and bytes that are not UTF-8 must all end
    // the same way.
    const std::string bad[] = {"{\"coins\": 7", "[1, 2]", "\xff\xfe garbage", ""};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        write(text);
        // Removes the copy from the round before, which could otherwise pass for this one's.
        fs::remove(folder / "settings.json.corrupt");
        reload();
        // Created after reload and still expected to see the warning: the file is read at the
        // first access, not when the path is set.
        engine::LogCapture capture;
        EXPECT_EQ(Settings::GetInt("coins", -1), -1);
        EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u);
        // The unreadable file is kept aside, not lost.
        EXPECT_EQ(read(folder / "settings.json.corrupt"), text);
        // The store must work normally again after the failure, including a save over the bad
        // file's place.
        Settings::SetInt("coins", 1);
        EXPECT_TRUE(Settings::Save());
        reload();
        EXPECT_EQ(Settings::GetInt("coins"), 1);
    }
}

TEST_F(SettingsTest, ValuesOfOtherKindsAreKeptButReadAsMissing) {
    write(R"({"ok": 3, "list": [1], "flag": true})");
    reload();
    EXPECT_EQ(Settings::GetInt("ok"), 3);
    EXPECT_EQ(Settings::GetInt("flag", -1), -1);
    EXPECT_EQ(Settings::GetString("list", "x"), "x");
    // Changing one value and saving rewrites the file, and flag must come through although no
    // getter can read it.
    Settings::SetInt("ok", 4);
    ASSERT_TRUE(Settings::Save());
    const auto saved = read(folder / "settings.json");
    EXPECT_NE(saved.find("\"flag\": true"), std::string::npos);
    EXPECT_NE(saved.find("\"ok\": 4"), std::string::npos);
}

TEST_F(SettingsTest, WithoutAFolderSettingsStayInMemory) {
    Application::SetPersistentDataPath("");
    Settings::SetInt("x", 1);
    // With nowhere to write, Save still reports success.
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(Settings::GetInt("x"), 1);
    EXPECT_EQ(Settings::FilePath(), "");
}

TEST_F(SettingsTest, UnwritableFolderIsAnErrorNotACrash) {
    write("{}");
    fs::remove(folder / "settings.json");
    // A directory of that name makes the write fail whatever rights the user has, which file
    // permissions would not guarantee.
    fs::create_directories(folder / "settings.json");  // a folder where the file should be
    reload();
    engine::LogCapture capture;
    Settings::SetInt("x", 1);
    EXPECT_FALSE(Settings::Save());
    EXPECT_GE(capture.Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace enginetest
