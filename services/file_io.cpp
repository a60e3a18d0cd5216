/*
 * Wraps POSIX file calls so that failures come out as IOException and descriptors are closed on
 * all paths out. The open functions return an owning Descriptor, while the read and write loops
 * take the plain number and leave ownership with the caller. ReplaceAtomically joins these pieces
 * in a fixed order: write a temporary file, sync it, close it, then rename it over the target.
 */
#include "services/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tovik {

IOException IOException::FromErrno(std::string_view what, std::string_view path) {
    // Saved before the message is built, since the allocations there may change errno.
    int error = errno;
    std::string message(what);
    message += " '";
    message += path;
    message += "': ";
    message += std::strerror(error);
    return IOException(std::move(message));
}

namespace FileIO {

Descriptor::~Descriptor() {
    // The result is ignored because a destructor must not throw; callers that need it use Close
    // first.
    if (_fd >= 0) ::close(_fd);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far, which would otherwise leak when overwritten.
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

void Descriptor::Close(std::string_view path) {
    if (_fd < 0) return;
    int fd = _fd;
    // Given up before the call, so the destructor does not close the same number again if this
    // throws. By then the number may belong to another file.
    _fd = -1;
    if (::close(fd) != 0 && errno != EINTR) throw IOException::FromErrno("Could not close", path);
}

bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

void CheckPath(const std::string& path) {
    if (HasNul(path)) throw IOException("Illegal characters in path.");
}

Descriptor OpenForRead(const std::string& path) {
    CheckPath(path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IOException::FromErrno("Could not open", path);
    // Owned from here on, so the throws below also close it.
    Descriptor d(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) throw IOException::FromErrno("Could not read", path);
    // The system lets a folder be opened for reading, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        throw IOException::FromErrno("Could not open", path);
    }
    return d;
}

Descriptor OpenForWrite(const std::string& path) {
    CheckPath(path);
    // The mode applies only when the file is created, and the process umask may narrow it further;
    // an existing file keeps its own.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IOException::FromErrno("Could not open", path);
    return Descriptor(fd);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A call may take fewer bytes than asked. If 4 of 10 are written, the next one starts at
        // offset 4 and asks for 6.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException::FromErrno("Could not write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

void ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string tempPattern,
                       bool privateFile) {
    std::string temp = tempPattern.empty() ? path + ".part.XXXXXX" : std::move(tempPattern);
    // Replaces the X characters in temp itself with the chosen name, which the later rename and
    // unlink rely on.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw IOException::FromErrno("Could not create", temp);
    try {
        Descriptor file(fd);
        // The temporary is owner-only; a file that is not private gets the usual mode of a new one.
        if (!privateFile) {
            // The umask can be read only by setting it, so the next call puts the old one back. A
            // mask of 022 gives the file mode 0644.
            const mode_t mask = ::umask(022);
            ::umask(mask);
            if (::fchmod(fd, 0666 & ~mask) != 0) throw IOException::FromErrno("Could not write", path);
        }
        WriteAll(fd, bytes, path);
        // Must precede the rename, or after a crash the final name could point to data that never
        // reached the disk.
        if (::fsync(fd) != 0) throw IOException::FromErrno("Could not sync", path);
        // Closing before the rename lets a late write error stop the replacement.
        file.Close(path);
        if (::rename(temp.c_str(), path.c_str()) != 0) throw IOException::FromErrno("Could not replace", path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

void ReadExactly(int fd, std::span<std::uint8_t> bytes, std::string_view path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException::FromErrno("Could not read", path);
        }
        // Zero means end of file; without this test the loop would never finish on a file shorter
        // than expected.
        if (n == 0) throw IOException("Could not read '" + std::string(path) + "': the file ended early");
        done += static_cast<std::size_t>(n);
    }
}

std::int64_t Size(int fd, std::string_view path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) throw IOException::FromErrno("Could not read", path);
    return static_cast<std::int64_t>(st.st_size);
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    Descriptor d = OpenForRead(path);
    // The size is taken once: a file that shrinks before the read ends throws, and bytes appended
    // after this point are left out.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Size(d.Get(), path)));
    ReadExactly(d.Get(), bytes, path);
    return bytes;
}

}  // namespace FileIO

}  // namespace Tovik
