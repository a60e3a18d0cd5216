#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/json/json_value.h"

namespace Tovik {

enum class DateTimeKind { Unspecified, Universal, Local };

// A calendar instant as a count of 100-nanosecond ticks since 0001-01-01 00:00 (proleptic
// Gregorian), with the kind of clock it was read from.
struct DateTime {
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // Wide enough for the whole range, unlike the clock's own nanoseconds.
    using TimePoint = std::chrono::sys_time<TickDuration>;

    DateTime() = default;
    // Ticks outside [0, MaxTicks] raise engine::Exception.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A system-clock time, rounded down to a tick; Universal.
    template <class Duration>
    static DateTime FromTimePoint(std::chrono::sys_time<Duration> time) {
        return DateTime(UnixEpochTicks + std::chrono::floor<TickDuration>(time).time_since_epoch().count(),
                        DateTimeKind::Universal);
    }
    TimePoint ToTimePoint() const { return TimePoint(TickDuration(Ticks - UnixEpochTicks)); }

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;
};

// Host-side bridge to the JSON value tree. Errors of the tree (invalid text, refused conversions)
// reach the caller as json::Error; work done before the error is kept.
class JsonHelper {
public:
    static std::string ToJson(const json::Value& value);
    static json::Value ToObject(std::string_view text);

    // `array` is replaced by a new array of data's length before filling, so on a refused element
    // it holds the converted prefix and default elements after it. Bytes keep the low 8 bits of the
    // 32-bit conversion.
    static void ReadArray(const json::Value& data, std::vector<std::uint8_t>& array);
    static void ReadArray(const json::Value& data, std::vector<std::int32_t>& array);
    static void ReadArray(const json::Value& data, std::vector<float>& array);
    static void ReadArray(const json::Value& data, std::vector<std::string>& array);

    // Appends to `list` without clearing it. The string form takes every element's printed text.
    static void ReadList(const json::Value& array, std::vector<std::uint8_t>& list);
    static void ReadList(const json::Value& array, std::vector<std::int32_t>& list);
    static void ReadList(const json::Value& array, std::vector<float>& list);
    static void ReadList(const json::Value& array, std::vector<std::string>& list);
    static std::vector<std::int32_t> ReadList(const json::Value& array);

    // Makes `value` an array (keeping elements it already holds as an array) and appends one wrapped
    // value per element.
    template <class T>
    static void WriteList(const std::vector<T>& list, json::Value& value) {
        value.SetKind(json::Kind::Array);
        for (const T& element : list) value.Add(json::Value(element));
    }
    template <class T>
    static json::Value WriteList(const std::vector<T>& list) {
        json::Value value;
        WriteList(list, value);
        return value;
    }

    static json::Value ToJson(const DateTime& dateTime);
    // The value's 64-bit integer conversion as ticks; the kind is Unspecified.
    static DateTime ToDateTime(const json::Value& value);
};

}  // namespace Tovik
