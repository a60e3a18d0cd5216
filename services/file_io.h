#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/exception.h"

namespace Tovik {

// A failed file-system call; the message names the call's reason and the path.
class IOException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "IOException"; }

    // From the current errno.
    static IOException FromErrno(std::string_view what, std::string_view path);
};

namespace FileIO {

// An open POSIX descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now and reports a failed close (the last chance to see a deferred write error).
    void Close(std::string_view path);

private:
    int _fd = -1;
};

// A path holding U+0000 can never name a real file: the system would cut it there and reach another.
bool HasNul(std::string_view path);
void CheckPath(const std::string& path);

Descriptor OpenForRead(const std::string& path);
// Created or truncated.
Descriptor OpenForWrite(const std::string& path);

// Writes every byte, retrying short writes; throws on failure.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view path);
inline void WriteAll(int fd, std::string_view text, std::string_view path) {
    WriteAll(fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), path);
}

// Replaces the file with these bytes without ever leaving it half-written: they go to a temporary
// file in the same folder (`tempPattern`, ending in "XXXXXX"; empty: beside the file), reach the
// disk, and are renamed over it. On failure (thrown) the old file is whole and no temporary is left.
// A private file is readable by its owner only; otherwise it gets the usual mode of a new file.
void ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                       std::string tempPattern = {}, bool privateFile = false);

// Reads exactly bytes.size() bytes; throws when the file ends early.
void ReadExactly(int fd, std::span<std::uint8_t> bytes, std::string_view path);

// The size of an open file; throws on failure.
std::int64_t Size(int fd, std::string_view path);

std::vector<std::uint8_t> ReadAllBytes(const std::string& path);

}  // namespace FileIO

}  // namespace Tovik
