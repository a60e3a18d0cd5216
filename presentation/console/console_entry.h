#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/engine/log.h"

namespace Tovik {

// One log message as the console keeps it.
class ConsoleEntry {
public:
    static constexpr std::int32_t MessagePreviewLength = 180;
    static constexpr std::int32_t StackTracePreviewLength = 120;

    ConsoleEntry() = default;
    // Copies the logged fields, not the previews.
    ConsoleEntry(const ConsoleEntry& other)
        : Count(other.Count), LogType(other.LogType), Message(other.Message), StackTrace(other.StackTrace) {}
    ConsoleEntry& operator=(const ConsoleEntry& other);

    // The text before the first line feed, at most the preview length in UTF-16 units; "" for an
    // empty text. Computed on first use and again only after the text changed.
    const std::string& MessagePreview() const;
    const std::string& StackTracePreview() const;

    // Same message, stack trace and type; Count is ignored. False for null.
    bool Matches(const ConsoleEntry* other) const;

private:
    mutable std::optional<std::string> _messagePreview;
    mutable std::optional<std::string> _stackTracePreview;

public:
    std::int32_t Count = 1;
    engine::LogType LogType = engine::LogType::Error;
    std::string Message;
    std::string StackTrace;
};

}  // namespace Tovik
