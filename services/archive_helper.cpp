#include "services/archive_helper.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "presentation/debug/debugger.h"
#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "services/file_io.h"
#include "services/utf8.h"

namespace Tovik {

namespace {

constexpr std::string_view kReadFailure = "读取存储数据异常：";
constexpr std::string_view kWriteFailure = "写入存储数据异常：";
constexpr std::size_t kMaxHeaderBytes = 65535;
// Keys cannot start with it: a key holds no "..".
constexpr std::string_view kTempPrefix = "..save.";

// An unset folder would put the saves under the file-system root.
std::string persistentDataPath() {
    const std::string& path = engine::Application::PersistentDataPath();
    return path.empty() ? engine::Application::DefaultPersistentDataPath() : path;
}

// The shared scratch; made at first use and only ever grown.
struct Store {
    std::string archivePath;
    std::vector<std::uint8_t> byteBuffer;

    Store() : archivePath(persistentDataPath() + "/Archives/"), byteBuffer(3 * (65536 + 1)) {
        std::error_code error;
        std::filesystem::create_directories(archivePath, error);  // a failure shows at the first write
        // Temporary files of saves cut short by a crash are never renamed into place: they are junk.
        for (std::filesystem::directory_iterator it(archivePath, error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with(kTempPrefix)) std::filesystem::remove(it->path(), error);
    }

    // Grows by a third at a time; the old contents are not kept.
    std::uint8_t* ensureByteBuffer(std::size_t needed) {
        std::size_t length = byteBuffer.size();
        while (length < needed) length += length < 3 ? length : length / 3;
        if (length != byteBuffer.size()) {
            byteBuffer = std::vector<std::uint8_t>();
            byteBuffer.resize(length);
        }
        return byteBuffer.data();
    }
};

Store& store() {
    static Store s;
    return s;
}

void logFailure(std::string_view prefix, std::string_view message) {
    std::string text(prefix);
    text += message;
    Debugger::Log(text);
}

std::string printable(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// Keys come from scripts and become file names: nothing in one may lead outside the folder.
bool validKey(std::string_view key, std::string_view prefix) {
    bool valid = !key.empty() && key.find("..") == std::string_view::npos;
    for (unsigned char c : key) valid = valid && c >= 0x20 && c != 0x7F && c != '/' && c != '\\';
    if (!valid) logFailure(prefix, "invalid archive key \"" + printable(key) + "\"");
    return valid;
}

std::string keyPath(std::string_view key) {
    std::string path = store().archivePath;
    path += '/';
    path += key;
    path += ArchiveHelper::SaveFileExtension;
    return path;
}

// Step s over the bytes with a running byte seeded by EncryptValue; s is 2 up to 100 bytes, else 4.
std::size_t scrambleStep(std::size_t n) { return n <= 100 ? 2 : 4; }

void scramble(std::span<std::uint8_t> bytes) {
    std::uint8_t r = ArchiveHelper::EncryptValue;
    for (std::size_t i = 0, s = scrambleStep(bytes.size()); i < bytes.size(); i += s) {
        r ^= bytes[i];
        bytes[i] = r;
    }
}

void unscramble(std::span<std::uint8_t> bytes) {
    std::uint8_t r = ArchiveHelper::EncryptValue;
    for (std::size_t i = 0, s = scrambleStep(bytes.size()); i < bytes.size(); i += s) {
        std::uint8_t c = bytes[i];
        bytes[i] = c ^ r;
        r = c;
    }
}

// Opens the key's file for reading; false when there is none. Throws on any other failure.
bool openKey(const std::string& path, FileIO::Descriptor& file) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw IOException::FromErrno("Could not open", path);
    }
    file = FileIO::Descriptor(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) throw IOException::FromErrno("Could not read", path);
    if (!S_ISREG(st.st_mode)) throw IOException("Could not read '" + path + "': not a file");
    return true;
}

// Reads the key's file into the scratch; its length, 0 for none or on a logged failure.
std::size_t readIntoScratch(std::string_view key) {
    if (!validKey(key, kReadFailure)) return 0;
    std::string path = keyPath(key);
    try {
        FileIO::Descriptor file;
        if (!openKey(path, file)) return 0;
        auto n = static_cast<std::size_t>(FileIO::Size(file.Get(), path));
        std::uint8_t* scratch = store().ensureByteBuffer(n);
        FileIO::ReadExactly(file.Get(), std::span(scratch, n), path);
        return n;
    } catch (const std::exception& e) {
        logFailure(kReadFailure, engine::ExceptionMessage(e));
        return 0;
    }
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IOException::FromErrno("Could not open", folder);
    FileIO::Descriptor dir(fd);
    if (::fsync(fd) != 0 && errno != EINVAL) throw IOException::FromErrno("Could not sync", folder);
}

// Replaces the key's file with these bytes without ever leaving it half-written: the bytes go to a
// temporary file in the same folder, reach the disk, and are renamed over the old file.
void writeKey(std::string_view key, std::span<const std::uint8_t> bytes) {
    if (!validKey(key, kWriteFailure)) return;
    std::string path = keyPath(key);
    try {
        FileIO::ReplaceAtomically(path, bytes, store().archivePath + std::string(kTempPrefix) + "XXXXXX", true);
    } catch (const std::exception& e) {
        logFailure(kWriteFailure, engine::ExceptionMessage(e));
        return;
    }
    try {
        syncFolder(store().archivePath);  // makes the rename itself durable
    } catch (const std::exception& e) {
        logFailure(kWriteFailure, engine::ExceptionMessage(e));
    }
}

// Text as stored: malformed UTF-8 is replaced, as the codec does for every text it handles.
std::string_view wellFormed(std::string_view text, std::string& holder) {
    if (Utf8::IsValid(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) return text;
    holder = Utf8::Decode(text);
    return holder;
}

std::string decode(const std::uint8_t* bytes, std::size_t n) { return Utf8::Decode(std::span(bytes, n)); }

std::size_t readLength(const std::uint8_t* bytes) { return std::size_t(bytes[0]) * 256 + bytes[1]; }

void writeLength(std::uint8_t* bytes, std::size_t length) {
    bytes[0] = static_cast<std::uint8_t>(length >> 8);
    bytes[1] = static_cast<std::uint8_t>(length);
}

}  // namespace

std::string ArchiveHelper::GetArchivePath() { return store().archivePath; }

void ArchiveHelper::RemoveItem(std::string_view saveKey) {
    if (!validKey(saveKey, kWriteFailure)) return;
    ::unlink(keyPath(saveKey).c_str());
}

std::optional<std::vector<std::uint8_t>> ArchiveHelper::GetBuffer(std::string_view saveKey) {
    if (!validKey(saveKey, kReadFailure)) return std::nullopt;
    std::string path = keyPath(saveKey);
    try {
        FileIO::Descriptor file;
        if (!openKey(path, file)) return std::nullopt;
        // Straight into the value handed out: a later call must not change what the caller holds.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileIO::Size(file.Get(), path)));
        if (bytes.empty()) return std::nullopt;
        FileIO::ReadExactly(file.Get(), bytes, path);
        return bytes;
    } catch (const std::exception& e) {
        logFailure(kReadFailure, engine::ExceptionMessage(e));
        return std::nullopt;
    }
}

void ArchiveHelper::SetBuffer(std::string_view saveKey, std::optional<std::span<const std::uint8_t>> arrayBuffer) {
    if (!arrayBuffer) throw engine::NullReferenceException("Value cannot be null. (Parameter 'arrayBuffer')");
    writeKey(saveKey, *arrayBuffer);
}

void ArchiveHelper::SetCacheBuffer(std::string_view saveKey, std::optional<std::string_view> lastModified,
                                   std::optional<std::string_view> etag,
                                   std::optional<std::span<const std::uint8_t>> arrayBuffer) {
    if (!lastModified) throw engine::NullReferenceException("Value cannot be null. (Parameter 'lastModified')");
    if (!etag) throw engine::NullReferenceException("Value cannot be null. (Parameter 'etag')");
    if (!arrayBuffer) throw engine::NullReferenceException("Value cannot be null. (Parameter 'arrayBuffer')");
    std::string lastModifiedHolder, etagHolder;
    std::string_view first = wellFormed(*lastModified, lastModifiedHolder);
    std::string_view second = wellFormed(*etag, etagHolder);
    // The 16-bit length fields hold no more; a wrapped length would corrupt the whole record.
    if (first.size() > kMaxHeaderBytes || second.size() > kMaxHeaderBytes) {
        logFailure(kWriteFailure, "cache buffer header of " + std::to_string(std::max(first.size(), second.size())) +
                                      " bytes exceeds 65535");
        return;
    }
    std::size_t total = first.size() + second.size() + 4 + arrayBuffer->size();
    std::uint8_t* bytes = store().ensureByteBuffer(total);
    writeLength(bytes, first.size());
    std::memcpy(bytes + 2, first.data(), first.size());
    writeLength(bytes + 2 + first.size(), second.size());
    std::memcpy(bytes + 4 + first.size(), second.data(), second.size());
    if (!arrayBuffer->empty()) std::memcpy(bytes + 4 + first.size() + second.size(), arrayBuffer->data(), arrayBuffer->size());
    writeKey(saveKey, std::span(bytes, total));
}

std::shared_ptr<ArchiveHelper::BufferCache> ArchiveHelper::GetCacheBuffer(std::string_view saveKey) {
    std::size_t n = readIntoScratch(saveKey);
    if (n == 0) return nullptr;
    const std::uint8_t* bytes = store().byteBuffer.data();
    // Each length is checked against the file before anything is read behind it.
    std::size_t first = n >= 2 ? readLength(bytes) : 0;
    std::size_t second = n >= 4 + first ? readLength(bytes + 2 + first) : 0;
    if (n < 4 + first || n < 4 + first + second) {
        logFailure(kReadFailure, "cache buffer '" + printable(saveKey) + "' is truncated: " + std::to_string(n) +
                                     " bytes do not hold its headers");
        return nullptr;
    }
    auto cache = std::make_shared<BufferCache>();
    cache->LastModified = decode(bytes + 2, first);
    cache->ETag = decode(bytes + 4 + first, second);
    cache->ArrayBuffer.assign(bytes + 4 + first + second, bytes + n);
    return cache;
}

std::string ArchiveHelper::GetItem(std::string_view saveKey) {
    std::size_t n = readIntoScratch(saveKey);
    if (n == 0) return std::string();
    try {
        std::span<std::uint8_t> bytes(store().byteBuffer.data(), n);
        unscramble(bytes);
        return Utf8::Decode(bytes);
    } catch (const std::exception& e) {
        logFailure(kReadFailure, engine::ExceptionMessage(e));
        return std::string();
    }
}

void ArchiveHelper::SetItem(std::string_view saveKey, std::optional<std::string_view> archiveData) {
    try {
        if (!archiveData) throw engine::NullReferenceException("Value cannot be null. (Parameter 'archiveData')");
        std::string holder;
        std::string_view text = wellFormed(*archiveData, holder);
        std::uint8_t* bytes = store().ensureByteBuffer(text.size());
        if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
        std::span<std::uint8_t> stored(bytes, text.size());
        scramble(stored);
        writeKey(saveKey, stored);
    } catch (const std::exception& e) {
        logFailure(kWriteFailure, engine::ExceptionMessage(e));
    }
}

}  // namespace Tovik
