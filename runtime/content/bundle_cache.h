#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content {

// The folders downloaded bundles are kept in. Each cached version lives at
// <cache>/<bundle name>/<sha256>, so a bundle whose catalogue names a new hash is fetched again
// and older versions can be cleared by bundle name. Only bytes whose SHA-256 matched are stored.
class BundleCache {
public:
    struct Cache {
        std::string Path;
        bool Valid() const { return !Path.empty(); }
        bool operator==(const Cache&) const = default;
    };

    // The default cache's folder; set when the content system starts. Resets the list of caches to
    // the default one and makes it current for writing.
    static void SetDefaultPath(const std::string& path);

    static Cache DefaultCache();
    static Cache CurrentCacheForWriting();
    // Only a cache in the list can be made current; false otherwise.
    static bool SetCurrentCacheForWriting(const Cache& cache);
    // An invalid cache when no cache of that path is in the list.
    static Cache GetCacheByPath(const std::string& path);
    // Adds a cache for the folder (created when missing); the existing one when already listed.
    static Cache AddCache(const std::string& path);
    // Takes a cache out of the list (its files stay). The default and the current one cannot go.
    static bool RemoveCache(const Cache& cache);
    static std::vector<std::string> GetAllCachePaths();

    // Whether downloaded bundles are to be stored compressed. Bundles are kept exactly as downloaded
    // so that their SHA-256 can be checked again when read, whatever this says.
    static bool CompressionEnabled();
    static void SetCompressionEnabled(bool enabled);

    // The file of a cached version in any listed cache whose bytes still match the hash; a copy that
    // no longer matches (damaged on disk) is deleted.
    static std::optional<std::filesystem::path> FindCached(const std::string& bundleName, const std::string& hash);
    static bool IsCached(const std::string& bundleName, const std::string& hash) {
        return FindCached(bundleName, hash).has_value();
    }
    // Stores verified bytes in the current cache for writing; false when that fails, with the reason
    // in `error` when given.
    static bool Store(const std::string& bundleName, const std::string& hash, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    // Deletes every cached version of the bundle in every listed cache; true when any was removed.
    static bool ClearAllCachedVersions(const std::string& bundleName);
    // Deletes every cached version of the bundle except `keepHash`, in every listed cache; true when
    // any was removed. For replacing a bundle only once its new version is in the cache.
    static bool ClearOtherCachedVersions(const std::string& bundleName, const std::string& keepHash);
    // Deletes the content of every listed cache; the folders stay.
    static bool ClearCache();
};

}  // namespace content
