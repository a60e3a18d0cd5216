/*
 * Reads, writes and deletes whole files and creates folders, on top of the FileIO functions and a
 * few direct system calls. Most operations first refuse an empty path or one with a NUL in it,
 * then let the failing call's errno become the exception text. Where a failure is found without a
 * failing system call, errno is set by hand first, because IOException::FromErrno reads it.
 */
#include "services/file_helper.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "services/file_io.h"
#include "services/file_text.h"
#include "services/utf8.h"

namespace Tovik {

namespace {

constexpr std::array<std::uint8_t, 3> kUtf8Mark{0xEF, 0xBB, 0xBF};

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

void requirePath(const std::string& path) {
    if (path.empty()) throw IOException("The path is empty.");
    FileIO::CheckPath(path);
}

}  // namespace

bool FileHelper::Exists(const std::string& fileName) {
    struct stat st;
    // stat follows symbolic links, so a link counts by its target and a dangling one gives false.
    return !fileName.empty() && !FileIO::HasNul(fileName) && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileHelper::Delete(const std::string& fileName) {
    requirePath(fileName);
    struct stat st;
    // lstat looks at the link itself, so a symbolic link to a folder is not taken for a folder and
    // can be unlinked.
    if (::lstat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        throw IOException::FromErrno("Could not delete", fileName);
    }
    if (::unlink(fileName.c_str()) == 0) return;
    if (errno != ENOENT) throw IOException::FromErrno("Could not delete", fileName);
    // A missing file is fine, a missing folder is not.
    std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
    std::error_code error;
    // A bare file name has no parent part and refers to the current folder, so its absence is
    // accepted without this test.
    if (!parent.empty() && !std::filesystem::is_directory(parent, error))
        throw IOException::FromErrno("Could not find a part of the path", fileName);
}

std::string FileHelper::ReadAllText(const std::string& fileName) {
    requirePath(fileName);
    std::vector<std::uint8_t> bytes = FileIO::ReadAllBytes(fileName);
    std::span<const std::uint8_t> all(bytes);
    // UTF-32 LE before UTF-16 LE: its mark starts with the same two bytes.
    if (startsWith(all, {0xEF, 0xBB, 0xBF})) return Utf8::Decode(all.subspan(3));
    if (startsWith(all, {0xFF, 0xFE, 0x00, 0x00})) return Utf8::FromUtf32(all.subspan(4), false);
    if (startsWith(all, {0x00, 0x00, 0xFE, 0xFF})) return Utf8::FromUtf32(all.subspan(4), true);
    if (startsWith(all, {0xFF, 0xFE})) return Utf8::FromUtf16(all.subspan(2), false);
    if (startsWith(all, {0xFE, 0xFF})) return Utf8::FromUtf16(all.subspan(2), true);
    return Utf8::Decode(all);
}

void FileHelper::WriteAllText(const std::string& fileName, std::string_view content) {
    requirePath(fileName);
    // Opening already empties an existing file, so its old text is gone before the first write.
    FileIO::Descriptor file = FileIO::OpenForWrite(fileName);
    FileIO::WriteAll(file.Get(), kUtf8Mark, fileName);
    FileIO::WriteAll(file.Get(), content, fileName);
    // Closed explicitly because the descriptor's destructor drops a close error instead of
    // throwing it.
    file.Close(fileName);
}

void FileHelper::WriteAllBytes(const std::string& fileName, std::optional<std::span<const std::uint8_t>> content) {
    // Tested before the file is opened, so a missing array does not truncate it. An empty array is
    // allowed and leaves an empty file.
    if (!content) throw engine::NullReferenceException("Value cannot be null. (Parameter 'bytes')");
    requirePath(fileName);
    FileIO::Descriptor file = FileIO::OpenForWrite(fileName);
    FileIO::WriteAll(file.Get(), *content, fileName);
    file.Close(fileName);
}

void FileHelper::CreateDirectory(const std::string& pathName) {
    requirePath(pathName);
    std::error_code error;
    std::filesystem::create_directories(pathName, error);
    if (error) {
        // The library reports through error_code, so its value is carried over to errno for the
        // message.
        errno = error.value();
        throw IOException::FromErrno("Could not create the folder", pathName);
    }
    // Confirms that a folder really stands at the path, not something else with that name.
    if (!std::filesystem::is_directory(pathName, error)) {
        errno = EEXIST;
        throw IOException::FromErrno("Could not create the folder", pathName);
    }
}

std::shared_ptr<FileText> FileHelper::CreateText(const std::string& fileName) {
    return std::make_shared<FileText>(fileName);
}

}  // namespace Tovik
