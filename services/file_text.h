#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/file_io.h"

namespace Tovik {

// A text writer whose every write reaches the file before the call returns, so the file is complete up
// to the last write even if the process dies before Close. UTF-8, no byte-order mark.
class FileText {
public:
    // Creates or truncates the file.
    explicit FileText(const std::string& fileName);

    // A second Close does nothing.
    void Close();
    // Nothing for no text.
    void WriteText(std::optional<std::string_view> text);
    void WriteLine(std::optional<std::string_view> text);
    void WriteInt(std::int32_t value);
    // "True" or "False".
    void WriteBool(bool value);
    // General format, at most 7 significant digits, '.' and '-' whatever the locale.
    void WriteFloat(float value);

    // The general format's text of a float, as WriteFloat writes it.
    static std::string FormatFloat(float value);

private:
    void write(std::string_view text);

    std::string _fileName;
    FileIO::Descriptor _writer;
};

}  // namespace Tovik
