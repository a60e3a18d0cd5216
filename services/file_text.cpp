/*
 * Opens one file and writes text, numbers and flags to it: the Write methods turn their value into
 * text and pass it to write, which refuses a closed descriptor before handing over the bytes.
 */
#include "services/file_text.h"

#include <charconv>
#include <cmath>

namespace Tovik {

FileText::FileText(const std::string& fileName) : _fileName(fileName) {
    if (fileName.empty()) throw IOException("The path is empty.");
    _writer = FileIO::OpenForWrite(fileName);
}

void FileText::Close() { _writer.Close(_fileName); }

// Straight to the descriptor: nothing waits in a buffer of ours.
void FileText::write(std::string_view text) {
    if (!_writer.IsOpen()) throw IOException("Cannot write to a closed TextWriter.");
    FileIO::WriteAll(_writer.Get(), text, _fileName);
}

void FileText::WriteText(std::optional<std::string_view> text) {
    // Checked here too, so that null text on a closed writer raises as well.
    if (!_writer.IsOpen()) throw IOException("Cannot write to a closed TextWriter.");
    if (text) write(*text);
}

void FileText::WriteLine(std::optional<std::string_view> text) {
    // Null text still gives a bare newline; text and newline go out in one write call.
    std::string line(text.value_or(std::string_view{}));
    line.push_back('\n');
    write(line);
}

void FileText::WriteInt(std::int32_t value) { write(std::to_string(value)); }

void FileText::WriteBool(bool value) { write(value ? "True" : "False"); }

void FileText::WriteFloat(float value) { write(FormatFloat(value)); }

std::string FileText::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // 12345678 comes out as 1.234568e+07 and 0.5 as 0.5, well within the 32 characters.
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    std::string out(text, result.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

}  // namespace Tovik
