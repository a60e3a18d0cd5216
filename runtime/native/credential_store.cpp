#include "runtime/native/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/script/script_cipher.h"

namespace native {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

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
    volatile char* p = reinterpret_cast<volatile char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

std::string dataFolder() {
    const Store& s = store();
    return s.dataFolder.empty() ? engine::Application::PersistentDataPath() : s.dataFolder;
}

std::string keyFolder() {
    const Store& s = store();
    if (!s.keyFolder.empty()) return s.keyFolder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/tovik";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tovik";
    return dataFolder();
}

std::optional<Bytes> readAll(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Owner-only file, written beside and renamed over the old one.
bool writePrivate(const std::string& path, const Bytes& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = ::fchmod(fd, 0600) == 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) fs::remove(temp, ec);
    return ok;
}

// The sealing key, made on first need.
std::optional<Bytes> sealKey(bool create) {
    const std::string path = CredentialStore::KeyPath();
    if (auto key = readAll(path)) {
        if (key->size() == script::ScriptCipher::KeySize) return key;
        engine::Log::Warning(std::string(LogPrefix) + "key file " + path + " has the wrong size");
        return std::nullopt;
    }
    if (!create) return std::nullopt;
    Bytes key(script::ScriptCipher::KeySize);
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
    s.loaded = true;
    s.entries.clear();
    const std::string path = CredentialStore::FilePath();
    if (path.empty()) return;
    auto sealed = readAll(path);
    if (!sealed) return;
    auto key = sealKey(false);
    if (!key) {
        engine::Log::Warning(std::string(LogPrefix) + "no key for " + path + "; starting empty");
        return;
    }
    try {
        Bytes plain = script::ScriptCipher::Decipher(SealName, *sealed, *key);
        wipe(*key);
        auto doc = nlohmann::json::parse(plain.begin(), plain.end());
        wipe(plain);
        for (auto& [name, value] : doc.items())
            if (value.is_string()) s.entries[name] = value.get<std::string>();
    } catch (const std::exception&) {
        // The cause may quote deciphered text; it is not logged.
        engine::Log::Warning(std::string(LogPrefix) + path + " cannot be opened (tampered, or another key); starting empty");
        s.entries.clear();
    }
}

bool save() {
    const std::string path = CredentialStore::FilePath();
    if (path.empty()) return true;
    auto key = sealKey(true);
    if (!key) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, value] : store().entries) doc[name] = value;
    std::string text = doc.dump();
    Bytes sealed;
    try {
        sealed = script::ScriptCipher::Encipher(SealName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), *key);
    } catch (const std::exception&) {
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
    wipe(slot);
    slot = value;
    return save();
}

bool CredentialStore::Delete(const std::string& key) {
    load();
    auto it = store().entries.find(key);
    if (it == store().entries.end()) return true;
    wipe(it->second);
    store().entries.erase(it);
    return save();
}

void CredentialStore::SetLocation(std::string dataFolder, std::string keyFolder) {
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
    return folder.empty() ? std::string() : folder + "/credentials.key";
}

}  // namespace native
