#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        std::string pattern = (fs::temp_directory_path() / "tovik-credentials-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root + "/data";
        keys = root + "/config";
        CredentialStore::SetLocation(data, keys);
    }
    void TearDown() override {
        CredentialStore::SetLocation("", "");
        fs::remove_all(root);
    }
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
};

TEST_F(CredentialStoreTest, EntriesSurviveARestartSealedAndOwnerOnly) {
    const std::string secret = "eyJhbGciOiJSUzI1NiJ9.secret-token";
    EXPECT_TRUE(CredentialStore::Set("AppleToken", secret));
    EXPECT_TRUE(CredentialStore::Set("AppleUserId", "001234.abcd"));
    CredentialStore::Unload();
    EXPECT_EQ(CredentialStore::Get("AppleToken"), secret);
    EXPECT_TRUE(CredentialStore::Has("AppleUserId"));
    EXPECT_FALSE(CredentialStore::Has("AppleAuthCode"));

    EXPECT_EQ(CredentialStore::FilePath(), data + "/credentials.sealed");
    EXPECT_EQ(CredentialStore::KeyPath(), keys + "/credentials.key");
    const std::string sealed = ReadAll(CredentialStore::FilePath());
    ASSERT_FALSE(sealed.empty());
    for (const char* clear : {"secret-token", "001234.abcd", "AppleToken"})
        EXPECT_EQ(sealed.find(clear), std::string::npos) << clear << " is stored in the clear";
    EXPECT_EQ(Mode(CredentialStore::FilePath()), 0600u);
    EXPECT_EQ(Mode(CredentialStore::KeyPath()), 0600u);
    EXPECT_FALSE(fs::exists(CredentialStore::FilePath() + ".tmp"));
}

TEST_F(CredentialStoreTest, DeleteRemovesOneEntryForGood) {
    CredentialStore::Set("a", "1");
    CredentialStore::Set("b", "2");
    EXPECT_TRUE(CredentialStore::Delete("a"));
    EXPECT_TRUE(CredentialStore::Delete("never-there"));
    CredentialStore::Unload();
    EXPECT_FALSE(CredentialStore::Has("a"));
    EXPECT_EQ(CredentialStore::Get("b"), "2");
}

TEST_F(CredentialStoreTest, ATamperedFileOrALostKeyStartsEmptyWithAWarningThatQuotesNoSecret) {
    CredentialStore::Set("AppleToken", "tok-123");
    CredentialStore::Unload();
    {
        std::string sealed = ReadAll(CredentialStore::FilePath());
        sealed[sealed.size() / 2] ^= 0x40;
        std::ofstream(CredentialStore::FilePath(), std::ios::binary | std::ios::trunc) << sealed;
    }
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Has("AppleToken"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("tok-123"), std::string::npos);

    EXPECT_TRUE(CredentialStore::Set("AppleToken", "tok-456")) << "a new write replaces what could not be read";
    fs::remove(CredentialStore::KeyPath());
    CredentialStore::Unload();
    EXPECT_FALSE(CredentialStore::Get("AppleToken").has_value());
}

TEST_F(CredentialStoreTest, AnUnwritableFolderKeepsTheEntryForTheRunAndReportsTheFailure) {
    std::ofstream(root + "/blocked") << "a file where the folder should be";
    CredentialStore::SetLocation(root + "/blocked/data", keys);
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Set("AppleUserId", "u-9"));
    EXPECT_EQ(CredentialStore::Get("AppleUserId"), "u-9");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(log.Contains("u-9"));
}

}  // namespace
