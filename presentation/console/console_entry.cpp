#include "presentation/console/console_entry.h"

#include <string_view>

namespace Tovik {

namespace {

const std::string Empty;

// The UTF-8 prefix of `text` before its first line feed that fits in `units` UTF-16 units. A
// character that needs two units is left out whole rather than split.
std::string_view previewOf(std::string_view text, std::int32_t units) {
    std::size_t i = 0;
    std::int32_t used = 0;
    while (i < text.size() && text[i] != '\n') {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF7) length = 4;
        else if (lead >= 0xE0) length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC0) length = 2;
        const std::int32_t need = length == 4 ? 2 : 1;
        if (used + need > units) break;
        // A truncated sequence at the end still ends the text.
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = k;
                break;
            }
        used += need;
        i += length;
    }
    return text.substr(0, i);
}

// The cached preview while it still is the preview of `text`; otherwise computed again.
const std::string& preview(std::optional<std::string>& cache, const std::string& text, std::int32_t units) {
    if (text.empty()) return Empty;
    const std::string_view fresh = previewOf(text, units);
    if (!cache || *cache != fresh) cache.emplace(fresh);
    return *cache;
}

}  // namespace

ConsoleEntry& ConsoleEntry::operator=(const ConsoleEntry& other) {
    Count = other.Count;
    LogType = other.LogType;
    Message = other.Message;
    StackTrace = other.StackTrace;
    _messagePreview.reset();
    _stackTracePreview.reset();
    return *this;
}

const std::string& ConsoleEntry::MessagePreview() const {
    return preview(_messagePreview, Message, MessagePreviewLength);
}

const std::string& ConsoleEntry::StackTracePreview() const {
    return preview(_stackTracePreview, StackTrace, StackTracePreviewLength);
}

bool ConsoleEntry::Matches(const ConsoleEntry* other) const {
    if (!other) return false;
    if (other == this) return true;
    return Message == other->Message && StackTrace == other->StackTrace && LogType == other->LogType;
}

}  // namespace Tovik
