/*
 * Tests a store that keeps named credentials in a sealed file, with its key in a separate folder.
 * Set updates the entry in memory and then writes the file, so an entry can be readable for the
 * run even though Set returned false. Unload forgets the loaded state, and the next access reads
 * the disk again, which is how these tests imitate a restart. The location is shared static state,
 * so the fixture points it at a fresh temporary folder and puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "runtime/engine/log.h"
#include "runtime/native/credential_store.h"

namespace {

namespace fs = std::filesystem;
using native::CredentialStore;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CredentialStoreTest : public ::testing::Test {
protected:
    std::string root;
    std::string data;
    std::string keys;

    void SetUp() override {
        engine::Log::SetEcho(false);
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
        // the string then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tovik-credentials-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Neither folder is created here; a first Set has to make them.
        data = root + "/data";
        keys = root + "/config";
        CredentialStore::SetLocation(data, keys);
    }
    void TearDown() override {
        // The location is cleared before the folder goes, so no later access reaches a path that
        // has been removed.
        CredentialStore::SetLocation("", "");
        fs::remove_all(root);
    }
    // Keeps only the permission bits. A missing file gives 0, which no expected mode matches, so
    // its absence fails the comparison.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
};

TEST_F(CredentialStoreTest, EntriesSurviveARestartSealedAndOwnerOnly) {
    const std::string secret = "eyJhbGciOiJSUzI1NiJ9.secret-token";
    EXPECT_TRUE(CredentialStore::Set("AppleToken", secret));
    EXPECT_TRUE(CredentialStore::Set("AppleUserId", "001234.abcd"));
    // Without this the reads below would be answered from memory and would prove nothing about the
    // file.
    CredentialStore::Unload();
    EXPECT_EQ(CredentialStore::Get("AppleToken"), secret);
    EXPECT_TRUE(CredentialStore::Has("AppleUserId"));
    EXPECT_FALSE(CredentialStore::Has("AppleAuthCode"));

    EXPECT_EQ(CredentialStore::FilePath(), data + "/credentials.sealed");
    EXPECT_EQ(CredentialStore::KeyPath(), keys + "/credentials.key");
    const std::string sealed = ReadAll(CredentialStore::FilePath());
    ASSERT_FALSE(sealed.empty());
    // The entry's name is checked as well as the values, since names also reveal what is kept.
    for (const char* clear : {"secret-token", "001234.abcd", "AppleToken"})
        EXPECT_EQ(sealed.find(clear), std::string::npos) << clear << " is stored in the clear";
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(Mode(CredentialStore::FilePath()), 0600u);
    EXPECT_EQ(Mode(CredentialStore::KeyPath()), 0600u);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename(), "credentials.sealed") << "no temporary left behind";
}

TEST_F(CredentialStoreTest, PlantedLinksAreNeverFollowed) {
    const std::string victim = root + "/victim";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // mode is set.
    std::ofstream(victim) << "keep me";
    ::chmod(victim.c_str(), 0644);
    fs::create_directories(data);
    // At the old fixed temporary name: the write must not open it.
    fs::create_symlink(victim, CredentialStore::FilePath() + ".tmp");
    EXPECT_TRUE(CredentialStore::Set("a", "1"));
    // Contents and mode are checked separately: writing through the link would change the first,
    // and a chmod through it the second.
    EXPECT_EQ(ReadAll(victim), "keep me");
    EXPECT_EQ(Mode(victim), 0644u);

    // In place of the sealed file itself: refused, reported, the link and its target left alone.
    fs::remove(CredentialStore::FilePath());
    fs::create_symlink(victim, CredentialStore::FilePath());
    // The entry is still in memory from the earlier Set, so it must be dropped to force a read
    // through the link.
    CredentialStore::Unload();
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Has("a")) << "a link is not read";
    EXPECT_FALSE(CredentialStore::Set("b", "2"));
    EXPECT_TRUE(fs::is_symlink(CredentialStore::FilePath()));
    EXPECT_EQ(ReadAll(victim), "keep me");
    // Two calls were refused but the error is reported once.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(CredentialStoreTest, AKeyFileOthersMayReadIsRefusedAndKept) {
    EXPECT_TRUE(CredentialStore::Set("AppleToken", "tok-1"));
    const std::string key = ReadAll(CredentialStore::KeyPath());
    // One mode lets the group read, the other lets everyone else; each alone is enough for a
    // refusal.
    for (unsigned mode : {0640u, 0604u}) {
        SCOPED_TRACE(mode);
        ::chmod(CredentialStore::KeyPath().c_str(), mode);
        CredentialStore::Unload();
        engine::LogCapture log;
        EXPECT_FALSE(CredentialStore::Has("AppleToken"));
        EXPECT_FALSE(CredentialStore::Set("AppleToken", "tok-2")) << "nothing is sealed under a key others can read";
        EXPECT_TRUE(log.Contains("is refused"));
        EXPECT_EQ(ReadAll(CredentialStore::KeyPath()), key) << "the key is not replaced";
    }
    ::chmod(CredentialStore::KeyPath().c_str(), 0600);
    // With the mode put right the first token comes back, so the refused writes changed neither
    // the key nor the sealed file.
    CredentialStore::Unload();
    EXPECT_EQ(CredentialStore::Get("AppleToken"), "tok-1");
}

TEST_F(CredentialStoreTest, TheKeyNeverLiesBesideTheData) {
    // Giving the same folder for both leaves the store without a key path, so nothing can be
    // sealed or written.
    CredentialStore::SetLocation(data, data);
    engine::LogCapture log;
    EXPECT_EQ(CredentialStore::KeyPath(), "");
    EXPECT_FALSE(CredentialStore::Set("a", "1"));
    EXPECT_EQ(CredentialStore::Get("a"), "1") << "kept in memory for the run";
    EXPECT_FALSE(fs::exists(data + "/credentials.key"));

    // Without XDG_CONFIG_HOME and HOME the user's own configuration folder is still found.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        // Copies the value into a string, because the pointer from getenv may not survive the
        // unsetenv calls below.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_CONFIG_HOME"), home = saved("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    CredentialStore::SetLocation(data, "");
    // The path is taken while the variables are unset, and they are restored before the checks so
    // that a failure cannot leave the process without them.
    const std::string path = CredentialStore::KeyPath();
    if (xdg) ::setenv("XDG_CONFIG_HOME", xdg->c_str(), 1);
    if (home) ::setenv("HOME", home->c_str(), 1);
    EXPECT_NE(fs::path(path).parent_path(), fs::path(data));
    EXPECT_TRUE(path.empty() || path.ends_with("/.config/tovik/credentials.key")) << path;
}

TEST_F(CredentialStoreTest, DeleteRemovesOneEntryForGood) {
    CredentialStore::Set("a", "1");
    CredentialStore::Set("b", "2");
    EXPECT_TRUE(CredentialStore::Delete("a"));
    // Deleting a name that is absent counts as success: the wanted state already holds.
    EXPECT_TRUE(CredentialStore::Delete("never-there"));
    // Reading from disk again shows that the deletion was saved and that the other entry survived
    // it.
    CredentialStore::Unload();
    EXPECT_FALSE(CredentialStore::Has("a"));
    EXPECT_EQ(CredentialStore::Get("b"), "2");
}

TEST_F(CredentialStoreTest, ATamperedFileOrALostKeyStartsEmptyWithAWarningThatQuotesNoSecret) {
    CredentialStore::Set("AppleToken", "tok-123");
    CredentialStore::Unload();
    {
        std::string sealed = ReadAll(CredentialStore::FilePath());
        // Flips a single bit in the middle and keeps the length, so only a check over the contents
        // can notice.
        sealed[sealed.size() / 2] ^= 0x40;
        std::ofstream(CredentialStore::FilePath(), std::ios::binary | std::ios::trunc) << sealed;
    }
    engine::LogCapture log;
    // This first access loads the file, and the unreadable contents count as an empty store with
    // one warning.
    EXPECT_FALSE(CredentialStore::Has("AppleToken"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("tok-123"), std::string::npos);

    EXPECT_TRUE(CredentialStore::Set("AppleToken", "tok-456")) << "a new write replaces what could not be read";
    // The sealed file is intact this time, but without its key it cannot be opened, so the entry
    // is gone.
    fs::remove(CredentialStore::KeyPath());
    CredentialStore::Unload();
    EXPECT_FALSE(CredentialStore::Get("AppleToken").has_value());
}

TEST_F(CredentialStoreTest, AnUnwritableFolderKeepsTheEntryForTheRunAndReportsTheFailure) {
    // A plain file where a folder is needed makes creation fail even for root, whom permission
    // bits would not stop.
    std::ofstream(root + "/blocked") << "a file where the folder should be";
    CredentialStore::SetLocation(root + "/blocked/data", keys);
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Set("AppleUserId", "u-9"));
    EXPECT_EQ(CredentialStore::Get("AppleUserId"), "u-9");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // The error may describe the failure but must not carry the value that could not be saved.
    EXPECT_FALSE(log.Contains("u-9"));
}

}  // namespace
