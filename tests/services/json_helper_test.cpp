/*
 * Pins down how JSON values turn into typed vectors and dates and back. Text goes through ToObject
 * into a json::Value, which ReadArray or ReadList then copies into a vector; WriteList and ToJson
 * take the opposite way. ReadArray replaces the target with a new vector of the source's length,
 * while ReadList appends to what is there. Neither rolls back when an element is refused, so the
 * tests also check the half-filled targets.
 */
#include <gtest/gtest.h>

#include "runtime/engine/exception.h"
#include "services/json_helper.h"

namespace {

using Tovik::DateTime;
using Tovik::DateTimeKind;
using Tovik::JsonHelper;

TEST(JsonHelperTest, ReadArrayOfBytesKeepsLowEightBits) {
    std::vector<std::uint8_t> bytes{9, 9, 9, 9};
    // The result has three elements although the target had four. 256 is 0x100, whose low byte is
    // 0, and 300 - 256 leaves 44.
    JsonHelper::ReadArray(JsonHelper::ToObject("[1, 256, 300]"), bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 44}));

    std::vector<std::int32_t> ints;
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1; no range error is raised.
    JsonHelper::ReadArray(JsonHelper::ToObject("[-1, 4294967297]"), ints);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{-1, 1}));
}

TEST(JsonHelperTest, RefusedElementStopsAndKeepsWhatWasDone) {
    const json::Value mixed = JsonHelper::ToObject(R"([1, "a"])");

    std::vector<std::string> strings{"old"};
    EXPECT_THROW(JsonHelper::ReadArray(mixed, strings), json::Error);
    EXPECT_EQ(strings, (std::vector<std::string>{"", ""}));  // the new array, refused at its first element

    // Appending goes element by element: 1 lands behind the 5 before "a" is refused.
    std::vector<std::int32_t> ints{5};
    EXPECT_THROW(JsonHelper::ReadList(mixed, ints), json::Error);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{5, 1}));

    // Refusal at index 1 means 6 is never reached, so the last two slots keep the zeros of the new
    // array.
    std::vector<std::int32_t> partial;
    EXPECT_THROW(JsonHelper::ReadArray(JsonHelper::ToObject("[3, 4.5, 6]"), partial), json::Error);
    EXPECT_EQ(partial, (std::vector<std::int32_t>{3, 0, 0}));

    EXPECT_THROW(JsonHelper::ReadArray(JsonHelper::ToObject("{}"), partial), json::Error);  // not an array
}

TEST(JsonHelperTest, ReadListAppendsAndStringListTakesEveryElementsText) {
    std::vector<std::int32_t> ints{5};
    JsonHelper::ReadList(JsonHelper::ToObject("[6]"), ints);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(JsonHelper::ReadList(JsonHelper::ToObject("[7, 8]")), (std::vector<std::int32_t>{7, 8}));

    // Unlike ReadArray, which refuses the number 1 for a string, this overload takes the text of
    // whatever it finds; a nested array gives the fixed ArrayText, not its contents.
    std::vector<std::string> texts{"x"};
    JsonHelper::ReadList(JsonHelper::ToObject(R"([1, "a", true, [2]])"), texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "1", "a", "true", std::string(json::Value::ArrayText)}));
}

TEST(JsonHelperTest, FloatsConvertOnlyFromFloatElements) {
    json::Value written = JsonHelper::WriteList(std::vector<float>{0.5f, 2.0f});
    std::vector<float> floats;
    JsonHelper::ReadArray(written, floats);
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));
    // Text always parses fractions as doubles, which the float conversion refuses.
    EXPECT_THROW(JsonHelper::ReadList(JsonHelper::ToObject("[0.5]"), floats), json::Error);
    // The element was refused before anything was appended.
    EXPECT_EQ(floats.size(), 2u);
}

TEST(JsonHelperTest, WriteListMakesAnArrayAndAppends) {
    // The value starts as an object, and writing a list to it discards the "a" member.
    json::Value value = JsonHelper::ToObject(R"({"a":1})");
    JsonHelper::WriteList(std::vector<std::string>{"p", "q"}, value);
    EXPECT_EQ(JsonHelper::ToJson(value), R"(["p","q"])");
    JsonHelper::WriteList(std::vector<std::int64_t>{1}, value);  // already an array: appended to
    EXPECT_EQ(JsonHelper::ToJson(value), R"(["p","q",1])");
    EXPECT_EQ(JsonHelper::ToJson(JsonHelper::WriteList(std::vector<bool>{true, false})), "[true,false]");
    EXPECT_EQ(JsonHelper::ToJson(JsonHelper::WriteList(std::vector<double>{})), "[]");
}

TEST(JsonHelperTest, DateTimeRoundTripsTicksAndDropsKind) {
    // Both ends of the range, and an odd count above 2^53 that would lose its last digit if it
    // passed through a double.
    for (std::int64_t ticks : {std::int64_t{0}, DateTime::UnixEpochTicks + 1, DateTime::MaxTicks}) {
        json::Value value = JsonHelper::ToJson(DateTime(ticks, DateTimeKind::Local));
        EXPECT_TRUE(value.IsLong());
        // Goes through text on purpose: 0 is written as a long but parsed back as an int, so
        // ToDateTime has to accept both. The kind is not part of the number.
        DateTime back = JsonHelper::ToDateTime(JsonHelper::ToObject(JsonHelper::ToJson(value)));
        EXPECT_EQ(back.Ticks, ticks);
        EXPECT_EQ(back.Kind, DateTimeKind::Unspecified);
    }
    EXPECT_EQ(JsonHelper::ToDateTime(JsonHelper::ToObject("1000")).Ticks, 1000);  // a small count is an int
    EXPECT_THROW(JsonHelper::ToDateTime(JsonHelper::ToObject("1.5")), json::Error);
    // The number itself is valid JSON, so the refusal comes from the date's range and has a
    // different exception type.
    EXPECT_THROW(JsonHelper::ToDateTime(JsonHelper::ToObject("-1")), engine::Exception);
}

TEST(JsonHelperTest, TicksCountFromYearOne) {
    using namespace std::chrono;
    // 2000-01-01T00:00:00Z.
    DateTime y2k = DateTime::FromTimePoint(sys_days{year{2000} / 1 / 1});
    // A tick is 100 ns, so a day has 864,000,000,000 of them; 730,119 days lie between year 1 and
    // 2000. The 15 extra ticks below are 1500 ns.
    EXPECT_EQ(y2k.Ticks, 630'822'816'000'000'000);
    EXPECT_EQ(y2k.Kind, DateTimeKind::Universal);
    EXPECT_EQ(DateTime(y2k.Ticks + 15).ToTimePoint(), sys_days{year{2000} / 1 / 1} + nanoseconds(1500));
    EXPECT_EQ(DateTime::FromTimePoint(system_clock::time_point{}).Ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromTimePoint(sys_days{year{1} / 1 / 1}).Ticks, 0);
    // The last tick of year 9999 is far outside the clock's nanosecond range.
    EXPECT_EQ(DateTime(DateTime::MaxTicks).ToTimePoint(),
              sys_days{year{10000} / 1 / 1} - DateTime::TickDuration(1));
    // One day before tick 0, which would need a negative count.
    EXPECT_THROW(DateTime::FromTimePoint(sys_days{year{0} / 12 / 31}), engine::Exception);
}

TEST(JsonHelperTest, InvalidTextRaises) {
    EXPECT_THROW(JsonHelper::ToObject("{\"enable\":"), json::Error);
    json::Value notice = JsonHelper::ToObject(R"({"enable":true,"content":"维护中"})");
    EXPECT_TRUE(notice["enable"].ToBool());
    EXPECT_EQ(JsonHelper::ToJson(notice), R"({"enable":true,"content":"维护中"})");
}

}  // namespace
