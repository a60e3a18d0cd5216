/*
 * Keeps bundle files in a list of cache folders held in one process-wide state. Writes go to the
 * single current folder, while lookups and clearing go through the whole list. Names and hashes
 * become path parts, so the functions that build paths from them check them first. A lookup hashes
 * the file again before returning it. Setting the default path comes first in practice, because it
 * empties the list and until then there is nothing to write to.
 */
#include "runtime/content/bundle_cache.h"

#include <algorithm>

#include "runtime/content/file_io.h"
#include "runtime/content/sha256.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// defaultPath and current are either empty or present in paths; RemoveCache refuses both to keep
// it so. The paths are stored in the form normal() gives, since they are compared as plain
// strings.
struct State {
    std::string defaultPath;
    std::vector<std::string> paths;
    std::string current;
    bool compression = true;
};

State& state() {
    static State s;
    return s;
}

// Gives different spellings of a folder one form, so that "/a/b/../c/" and "/a/c" count as the
// same cache. The root "/" keeps its slash, and an empty path stays empty, meaning no cache.
std::string normal(const std::string& path) {
    if (path.empty()) return path;
    std::string text = fs::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Bundle names come from catalogues, which may be remote: keep them inside the cache folder.
bool safeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

void BundleCache::SetDefaultPath(const std::string& path) {
    auto& s = state();
    s.defaultPath = normal(path);
    s.paths.clear();
    s.current.clear();
    if (s.defaultPath.empty()) return;
    std::error_code ec;
    // A failure here is not reported; the folder is listed and made current all the same.
    fs::create_directories(s.defaultPath, ec);
    s.paths.push_back(s.defaultPath);
    s.current = s.defaultPath;
}

BundleCache::Cache BundleCache::DefaultCache() { return Cache{state().defaultPath}; }
BundleCache::Cache BundleCache::CurrentCacheForWriting() { return Cache{state().current}; }

bool BundleCache::SetCurrentCacheForWriting(const Cache& cache) {
    auto& s = state();
    // The path is compared as it stands, without normal(), so use a Cache obtained from AddCache
    // or GetCacheByPath rather than one filled in by hand.
    if (std::find(s.paths.begin(), s.paths.end(), cache.Path) == s.paths.end()) return false;
    s.current = cache.Path;
    return true;
}

BundleCache::Cache BundleCache::GetCacheByPath(const std::string& path) {
    auto& s = state();
    auto wanted = normal(path);
    return std::find(s.paths.begin(), s.paths.end(), wanted) == s.paths.end() ? Cache{} : Cache{wanted};
}

BundleCache::Cache BundleCache::AddCache(const std::string& path) {
    auto wanted = normal(path);
    if (wanted.empty()) return {};
    auto& s = state();
    if (std::find(s.paths.begin(), s.paths.end(), wanted) == s.paths.end()) {
        std::error_code ec;
        fs::create_directories(wanted, ec);
        // An existing folder is not an error. When creation fails the list is left unchanged and
        // the caller gets an invalid cache.
        if (ec) return {};
        s.paths.push_back(wanted);
    }
    return Cache{wanted};
}

bool BundleCache::RemoveCache(const Cache& cache) {
    auto& s = state();
    if (cache.Path == s.defaultPath || cache.Path == s.current) return false;
    auto it = std::find(s.paths.begin(), s.paths.end(), cache.Path);
    if (it == s.paths.end()) return false;
    s.paths.erase(it);
    return true;
}

std::vector<std::string> BundleCache::GetAllCachePaths() { return state().paths; }

bool BundleCache::CompressionEnabled() { return state().compression; }
void BundleCache::SetCompressionEnabled(bool enabled) { state().compression = enabled; }

// Caches are tried in list order, the default one first. The whole file is hashed on each call,
// IsCached included, so the cost grows with the bundle's size. After a mismatch the search goes
// on, as a later cache may hold a good copy.
std::optional<fs::path> BundleCache::FindCached(const std::string& bundleName, const std::string& hash) {
    if (!safeName(bundleName) || !safeName(hash)) return std::nullopt;
    for (const auto& cache : state().paths) {
        fs::path file = fs::path(cache) / bundleName / hash;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        if (Sha256HexOfFile(file) == hash) return file;
        fs::remove(file, ec);
    }
    return std::nullopt;
}

// Does not compute the hash itself: the caller must have checked that the bytes match it, or the
// next FindCached will delete the file.
bool BundleCache::Store(const std::string& bundleName, const std::string& hash, std::span<const std::uint8_t> bytes,
                        std::string* error) {
    const auto& current = state().current;
    if (current.empty() || !safeName(bundleName) || !safeName(hash)) {
        if (error != nullptr) *error = current.empty() ? "there is no bundle cache to write to" : "the bundle name is not a file name";
        return false;
    }
    return WriteFileAtomically(fs::path(current) / bundleName / hash, bytes, error);
}

bool BundleCache::ClearAllCachedVersions(const std::string& bundleName) {
    if (!safeName(bundleName)) return false;
    bool removed = false;
    for (const auto& cache : state().paths) {
        std::error_code ec;
        // The removal stands left of || so that it still runs for the remaining caches once
        // removed is true.
        removed = fs::remove_all(fs::path(cache) / bundleName, ec) > 0 || removed;
    }
    return removed;
}

bool BundleCache::ClearOtherCachedVersions(const std::string& bundleName, const std::string& keepHash) {
    if (!safeName(bundleName)) return false;
    bool removed = false;
    for (const auto& cache : state().paths) {
        std::error_code ec;
        // With the error code given, a cache that has no folder for this bundle yields an empty
        // range and the loop is skipped.
        for (const auto& entry : fs::directory_iterator(fs::path(cache) / bundleName, ec)) {
            if (entry.path().filename() == keepHash) continue;
            std::error_code removeError;
            removed = fs::remove_all(entry.path(), removeError) > 0 || removed;
        }
    }
    return removed;
}

bool BundleCache::ClearCache() {
    bool ok = true;
    for (const auto& cache : state().paths) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cache, ec)) {
            std::error_code removeError;
            fs::remove_all(entry.path(), removeError);
            // One failure makes the result false for good, but the remaining entries and caches
            // are still cleared.
            ok = ok && !removeError;
        }
    }
    return ok;
}

}  // namespace content
