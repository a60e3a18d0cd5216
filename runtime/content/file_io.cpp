/*
 * Reads whole files into memory, writes them back atomically and converts between text and bytes.
 * A write fills a temporary file beside the target and renames it as the last step, so a reader
 * opening the path finds the old content or the new, not a mix.
 */
#include "runtime/content/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace content {

std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes;
    auto size = std::filesystem::file_size(path, ec);
    // Only a hint: the bytes are read to the end of the stream, so an unknown size costs
    // reallocations, not the read.
    if (!ec) bytes.reserve(size);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* what, int code) {
        if (error != nullptr) *error = std::string(what) + " '" + path.string() + "': " + std::strerror(code);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail("cannot create the folder of", ec.value());
    // In the target's folder because rename cannot cross file systems; mkostemp overwrites the X's
    // in place, leaving the real name here.
    std::string temp = path.string() + ".part.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file for", errno);
    // The temporary is made owner-only; the file gets the usual mode (served content is read by others).
    static const mode_t mask = [] {
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022
        // the file gets 0644.
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    int code = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    std::size_t done = 0;
    // A write may take fewer bytes than offered, so each round resumes at `done`; an interrupted
    // call is simply repeated.
    while (code == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) code = n < 0 ? errno : ENOSPC;
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the target's name never refers to data still waiting to reach
    // the disk.
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    // Closes after a failure too, but keeps the first error code.
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return fail("cannot write", code);
    }
    return true;
}

std::string BytesToString(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes StringToBytes(std::string_view text) {
    return Bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                 reinterpret_cast<const std::uint8_t*>(text.data()) + text.size());
}

}  // namespace content
