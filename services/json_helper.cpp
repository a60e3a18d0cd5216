/*
 * Fills typed vectors from JSON arrays and carries dates as plain tick counts. The ReadArray and
 * ReadList overloads choose an element converter and pass it to readArray or readList. Both of
 * these call arrayCount first, so data that is not an array raises before the target vector is
 * touched.
 */
#include "services/json_helper.h"

#include "runtime/engine/exception.h"

namespace Tovik {

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : Ticks(ticks), Kind(kind) {
    // Both ends are valid: 0 and MaxTicks pass, -1 raises.
    if (ticks < 0 || ticks > MaxTicks)
        throw engine::Exception("tick count " + std::to_string(ticks) + " is outside the date-time range");
}

std::string JsonHelper::ToJson(const json::Value& value) { return value.ToJson(); }

json::Value JsonHelper::ToObject(std::string_view text) { return json::Value::Parse(text); }

namespace {
std::size_t arrayCount(const json::Value& data) {
    if (!data.IsArray()) throw json::Error(std::string("JSON value of kind ") + json::KindName(data.GetKind()) + " is not an array");
    return data.Count();
}

template <class T, class Convert>
void readArray(const json::Value& data, std::vector<T>& array, Convert convert) {
    std::size_t count = arrayCount(data);
    array = std::vector<T>(count);
    for (std::size_t i = 0; i < count; ++i) array[i] = convert(data[i]);
}

template <class T, class Convert>
void readList(const json::Value& data, std::vector<T>& list, Convert convert) {
    std::size_t count = arrayCount(data);
    // A list holding 7 that reads [1, 2] ends as 7, 1, 2.
    for (std::size_t i = 0; i < count; ++i) list.push_back(convert(data[i]));
}

// The cast wraps instead of refusing: 300 becomes 44 and -1 becomes 255.
std::uint8_t toByte(const json::Value& v) { return static_cast<std::uint8_t>(v.ToInt()); }
std::int32_t toInt(const json::Value& v) { return v.ToInt(); }
float toFloat(const json::Value& v) { return v.ToFloat(); }
std::string toString(const json::Value& v) { return v.ToString(); }
// Serves the string ReadList, while the string ReadArray goes through ToString; swapping the
// converters could change what either accepts.
std::string toText(const json::Value& v) { return v.Text(); }
}  // namespace

void JsonHelper::ReadArray(const json::Value& data, std::vector<std::uint8_t>& array) { readArray(data, array, toByte); }
void JsonHelper::ReadArray(const json::Value& data, std::vector<std::int32_t>& array) { readArray(data, array, toInt); }
void JsonHelper::ReadArray(const json::Value& data, std::vector<float>& array) { readArray(data, array, toFloat); }
void JsonHelper::ReadArray(const json::Value& data, std::vector<std::string>& array) { readArray(data, array, toString); }

void JsonHelper::ReadList(const json::Value& array, std::vector<std::uint8_t>& list) { readList(array, list, toByte); }
void JsonHelper::ReadList(const json::Value& array, std::vector<std::int32_t>& list) { readList(array, list, toInt); }
void JsonHelper::ReadList(const json::Value& array, std::vector<float>& list) { readList(array, list, toFloat); }
void JsonHelper::ReadList(const json::Value& array, std::vector<std::string>& list) { readList(array, list, toText); }

std::vector<std::int32_t> JsonHelper::ReadList(const json::Value& array) {
    std::vector<std::int32_t> list;
    ReadList(array, list);
    return list;
}

// Kind is not written, so a Universal time comes back from ToDateTime as Unspecified.
json::Value JsonHelper::ToJson(const DateTime& dateTime) { return json::Value(dateTime.Ticks); }

// The constructor checks the range, so an integer outside it raises engine::Exception, not
// json::Error.
DateTime JsonHelper::ToDateTime(const json::Value& value) { return DateTime(value.ToLong()); }

}  // namespace Tovik
