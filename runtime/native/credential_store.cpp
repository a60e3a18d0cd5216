/*
 * Keeps named secrets in a map in memory and mirrors them to one sealed JSON file. The first
 * lookup or change loads the file, and each change reseals and rewrites the whole map. Loading
 * never creates a key, while saving makes one if the key file is missing. A file that cannot be
 * opened leaves the store empty but usable, and a later successful save replaces it. All functions
 * share one static store without a lock.
 */
#include "runtime/native/credential_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/crypto/sealed_box.h"

namespace native {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Passed to both Seal and Open, so the two calls must stay in step.
constexpr const char* SealName = "tovik-credentials";
constexpr const char* LogPrefix = "credential store: ";

struct Store {
    std::string dataFolder;  // "" takes the defaults
    std::string keyFolder;
    bool loaded = false;
    std::map<std::string, std::string> entries;
};

Store& store() {
    static Store s;
    return s;
}

// Overwrites secrets before their memory goes back.
template <class C>
void wipe(C& bytes) {
    // Writing through volatile keeps the compiler from dropping these as dead stores just before
    // the memory is freed. The size does not change; callers clear or reassign the container
    // themselves.
    volatile char* p = reinterpret_cast<volatile char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

std::string dataFolder() {
    const Store& s = store();
    return s.dataFolder.empty() ? engine::Application::PersistentDataPath() : s.dataFolder;
}

// The key lives in a private folder of the user's configuration, never beside the sealed data:
// whoever can read the data folder must not find the key there too.
std::string keyFolder() {
    const Store& s = store();
    // An explicit folder wins, and a variable that is set but empty counts as unset. With
    // HOME=/home/a and no XDG_CONFIG_HOME, the result is /home/a/.config/tovik.
    if (!s.keyFolder.empty()) return s.keyFolder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/tovik";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tovik";
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir)
        return std::string(user->pw_dir) + "/.config/tovik";
    return {};
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Works on folders that do not exist yet, and resolves links and dots: /a/b/../c equals /a/c
    // when b is a plain folder. If both calls fail, both give an empty path and count as the same,
    // which leaves KeyPath empty.
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

enum class Read { Ok, Missing, Refused };

// Reads a regular file that is no link; `privateOnly` also refuses one that others may read or
// that another user owns.
Read readAll(const std::string& path, Bytes& bytes, bool privateOnly) {
    // With O_NOFOLLOW a link as the last path component fails with an error other than ENOENT, so
    // it is Refused rather than Missing.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Refused;
    struct stat st {};
    // The checks use the open descriptor, so the file examined is the very file read, even if the
    // path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The mask covers the group and other bits: mode 0600 passes, while 0640 leaves 040 and is
    // refused.
    if (ok && privateOnly) ok = (st.st_mode & 077) == 0 && st.st_uid == ::geteuid();
    bytes.clear();
    char chunk[4096];
    while (ok) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (!ok) wipe(bytes);
    return ok ? Read::Ok : Read::Refused;
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// An owner-only folder for the file; an existing one is left as it is.
bool makeFolder(const std::string& folder) {
    std::error_code ec;
    // An error here is not checked, because mkdir fails in turn when the parent is missing. Only
    // the last folder gets mode 0700; parents created here take the default permissions.
    fs::create_directories(fs::path(folder).parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST may also mean a plain file of that name, so the path must prove to be a folder.
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Owner-only file, written to a fresh temporary beside it (created exclusively, so a planted file
// or link there is never opened) and renamed over the old one. A link in place of the file is refused.
bool writePrivate(const std::string& path, const Bytes& bytes) {
    if (!makeFolder(fs::path(path).parent_path().string()) || isLink(path)) return false;
    // mkostemp replaces the X characters in place, so temp then holds the real name. Staying in
    // the same folder keeps the rename within one file system, where it replaces the old file in
    // one step.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = ::fchmod(fd, 0600) == 0;
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next call starts
    // at 4096 with 5904 left.
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename, so a crash should not leave the final name on
    // incomplete content. The calls stand left of && so that they run even after an earlier
    // failure.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = !isLink(path) && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// The sealing key, made on first need. A key file that others may read is refused, and never replaced.
std::optional<Bytes> sealKey(bool create) {
    const std::string path = CredentialStore::KeyPath();
    if (path.empty()) {
        engine::Log::Error(std::string(LogPrefix) + "no private folder for the key, apart from the data");
        return std::nullopt;
    }
    Bytes key;
    switch (readAll(path, key, true)) {
        case Read::Ok:
            if (key.size() == crypto::SealedBox::KeySize) return key;
            wipe(key);
            engine::Log::Warning(std::string(LogPrefix) + "key file " + path + " has the wrong size");
            // No new key is made here even when create is true, since replacing the file would
            // lose the key that existing data was sealed with.
            return std::nullopt;
        case Read::Refused:
            engine::Log::Error(std::string(LogPrefix) + "key file " + path +
                               " is refused: it must be a file of its owner, readable by nobody else");
            return std::nullopt;
        case Read::Missing: break;
    }
    // Loading passes false, because a fresh key could not open a file that is already sealed.
    if (!create) return std::nullopt;
    key.assign(crypto::SealedBox::KeySize, 0);
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(key.data()), static_cast<std::streamsize>(key.size()))) {
        engine::Log::Error(std::string(LogPrefix) + "no random source for a key");
        return std::nullopt;
    }
    if (!writePrivate(path, key)) {
        engine::Log::Error(std::string(LogPrefix) + "cannot write key file " + path);
        return std::nullopt;
    }
    return key;
}

void load() {
    Store& s = store();
    if (s.loaded) return;
    // Set before reading, so a failed load is not tried again, nor its warning repeated, until
    // Unload.
    s.loaded = true;
    s.entries.clear();
    const std::string path = CredentialStore::FilePath();
    if (path.empty()) return;
    Bytes sealed;
    // Permissions are not checked for this file, as its contents are sealed; a link or a
    // non-regular file is still refused.
    const Read read = readAll(path, sealed, false);
    if (read == Read::Missing) return;
    if (read == Read::Refused) {
        engine::Log::Warning(std::string(LogPrefix) + path + " is not a plain file; starting empty");
        return;
    }
    auto key = sealKey(false);
    if (!key) {
        engine::Log::Warning(std::string(LogPrefix) + "no key for " + path + "; starting empty");
        return;
    }
    try {
        auto opened = crypto::SealedBox::Open(SealName, sealed, *key);
        wipe(*key);
        if (!opened) throw std::runtime_error("not authentic");
        Bytes plain = std::move(*opened);
        auto doc = nlohmann::json::parse(plain.begin(), plain.end());
        wipe(plain);
        // Values that are not strings are skipped, and so disappear from the file at the next
        // save.
        for (auto& [name, value] : doc.items())
            if (value.is_string()) s.entries[name] = value.get<std::string>();
    } catch (const std::exception&) {
        // The cause may quote deciphered text; it is not logged.
        engine::Log::Warning(std::string(LogPrefix) + path + " cannot be opened (tampered, or another key); starting empty");
        // The exception may come after some entries were copied, so the partial result is dropped.
        s.entries.clear();
    }
}

bool save() {
    const std::string path = CredentialStore::FilePath();
    // Without a data folder the entries live in memory only, and that counts as success.
    if (path.empty()) return true;
    auto key = sealKey(true);
    if (!key) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, value] : store().entries) doc[name] = value;
    std::string text = doc.dump();
    Bytes sealed;
    try {
        sealed = crypto::SealedBox::Seal(SealName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), *key);
    } catch (const std::exception&) {
        // An empty result marks the failure, so the text and the key are wiped on both paths
        // before it is reported.
        sealed.clear();
    }
    wipe(text);
    wipe(*key);
    if (sealed.empty() || !writePrivate(path, sealed)) {
        engine::Log::Error(std::string(LogPrefix) + "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace

bool CredentialStore::Has(const std::string& key) {
    load();
    return store().entries.count(key) != 0;
}

std::optional<std::string> CredentialStore::Get(const std::string& key) {
    load();
    auto it = store().entries.find(key);
    if (it == store().entries.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
    load();
    auto& slot = store().entries[key];
    // The old value is overwritten first, because the assignment may free its buffer. A new key
    // starts with an empty slot, where this does nothing.
    wipe(slot);
    slot = value;
    return save();
}

bool CredentialStore::Delete(const std::string& key) {
    load();
    auto it = store().entries.find(key);
    // Deleting an absent key succeeds without writing the file.
    if (it == store().entries.end()) return true;
    wipe(it->second);
    store().entries.erase(it);
    return save();
}

void CredentialStore::SetLocation(std::string dataFolder, std::string keyFolder) {
    // Entries of the old location are dropped first, so they cannot be saved into the new one.
    Unload();
    store().dataFolder = std::move(dataFolder);
    store().keyFolder = std::move(keyFolder);
}

void CredentialStore::Unload() {
    Store& s = store();
    for (auto& [name, value] : s.entries) wipe(value);
    s.entries.clear();
    s.loaded = false;
}

std::string CredentialStore::FilePath() {
    const std::string folder = dataFolder();
    return folder.empty() ? std::string() : folder + "/credentials.sealed";
}

std::string CredentialStore::KeyPath() {
    const std::string folder = keyFolder();
    if (folder.empty() || sameFolder(folder, dataFolder())) return {};
    return folder + "/credentials.key";
}

}  // namespace native
