/*
 * Exercises an on-disk cache that keeps bundle bytes under a name and their SHA-256 hash. The
 * cache is reached through static calls, so its list of folders and its current write folder are
 * shared state; the fixture points the default folder into a temporary one before each test. The
 * tests store bytes, look them up by the same name and hash, then damage, clear or redirect them
 * and check both the answers and the files on disk.
 */
#include "runtime/content/bundle_cache.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/content/sha256.h"

namespace content {
namespace {

using content_test::TempFolder;

class BundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override { BundleCache::SetDefaultPath((temp / "default").string()); }
    void TearDown() override { BundleCache::SetDefaultPath(""); }
    TempFolder temp;
};

TEST_F(BundleCacheTest, StoresVersionsByHashAndClearsThemByName) {
    Bytes one = StringToBytes("version one"), two = StringToBytes("version two");
    auto h1 = Sha256Hex(one), h2 = Sha256Hex(two);
    EXPECT_FALSE(BundleCache::IsCached("ui", h1));
    ASSERT_TRUE(BundleCache::Store("ui", h1, one));
    ASSERT_TRUE(BundleCache::Store("ui", h2, two));
    // Same hash as the first version but another name, which shows below that clearing goes by
    // name and leaves equal content elsewhere alone.
    ASSERT_TRUE(BundleCache::Store("other", h1, one));
    EXPECT_TRUE(BundleCache::IsCached("ui", h1));
    EXPECT_TRUE(BundleCache::IsCached("ui", h2));

    EXPECT_TRUE(BundleCache::ClearAllCachedVersions("ui"));
    EXPECT_FALSE(BundleCache::IsCached("ui", h1));
    EXPECT_FALSE(BundleCache::IsCached("ui", h2));
    EXPECT_TRUE(BundleCache::IsCached("other", h1));
    // Nothing is left under this name, so a second clear reports false.
    EXPECT_FALSE(BundleCache::ClearAllCachedVersions("ui"));

    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_FALSE(BundleCache::IsCached("other", h1));
    // Clearing empties the cache but keeps its folder.
    EXPECT_TRUE(std::filesystem::is_directory(temp / "default"));
}

TEST_F(BundleCacheTest, DamagedCopyIsNotServedAndIsRemoved) {
    Bytes bytes = StringToBytes("good bytes");
    auto hash = Sha256Hex(bytes);
    ASSERT_TRUE(BundleCache::Store("b", hash, bytes));
    auto file = *BundleCache::FindCached("b", hash);
    // The replacement is 10 bytes long, just like the original, so a size check would not notice
    // it; only hashing the content again does.
    content_test::WriteFile(file, "bad bytes!");
    EXPECT_FALSE(BundleCache::FindCached("b", hash).has_value());
    // The failed lookup itself deletes the damaged file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(BundleCacheTest, NamesThatLeaveTheFolderAreRefused) {
    Bytes bytes = StringToBytes("x");
    // Both slash kinds are refused inside a name. The hash is well formed here, so the name alone
    // causes the refusal.
    for (std::string name : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        EXPECT_FALSE(BundleCache::Store(name, Sha256Hex(bytes), bytes)) << name;
        EXPECT_FALSE(BundleCache::ClearAllCachedVersions(name)) << name;
    }
    EXPECT_FALSE(BundleCache::Store("ok", "../hash", bytes));
    // With the cache at temp/default, the name ../escape would have landed here.
    EXPECT_FALSE(std::filesystem::exists(temp / "escape"));
}

TEST_F(BundleCacheTest, CacheListAndCurrentCacheForWriting) {
    auto def = BundleCache::DefaultCache();
    EXPECT_EQ(BundleCache::CurrentCacheForWriting(), def);
    EXPECT_FALSE(BundleCache::GetCacheByPath((temp / "game").string()).Valid());

    // Added with a trailing slash and found below without one, so both spellings must lead to the
    // same cache.
    auto game = BundleCache::AddCache((temp / "game/").string());
    ASSERT_TRUE(game.Valid());
    EXPECT_EQ(BundleCache::GetCacheByPath((temp / "game").string()), game);
    EXPECT_EQ(BundleCache::GetAllCachePaths().size(), 2u);
    ASSERT_TRUE(BundleCache::SetCurrentCacheForWriting(game));

    Bytes bytes = StringToBytes("in game cache");
    ASSERT_TRUE(BundleCache::Store("b", Sha256Hex(bytes), bytes));
    // Files lie at cache folder, then name, then hash.
    EXPECT_TRUE(std::filesystem::exists(temp / "game" / "b" / Sha256Hex(bytes)));

    EXPECT_FALSE(BundleCache::RemoveCache(game));  // current
    // The game cache is the current one at this point, so the default is refused for being the
    // default, not for being written to.
    EXPECT_FALSE(BundleCache::RemoveCache(def));   // default
    ASSERT_TRUE(BundleCache::SetCurrentCacheForWriting(def));
    EXPECT_TRUE(BundleCache::RemoveCache(game));
    EXPECT_FALSE(BundleCache::IsCached("b", Sha256Hex(bytes)));  // not listed any more
    // A handle to a removed cache still exists but can no longer be chosen for writing.
    EXPECT_FALSE(BundleCache::SetCurrentCacheForWriting(game));
}

}  // namespace
}  // namespace content
