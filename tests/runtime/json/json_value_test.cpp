/*
 * Covers the JSON tree type: the kind a number takes, conversions out of it, member order,
 * printing, copying and limits on depth. A value's kind drives the rest, since conversions check
 * it and printing preserves it where JSON can. Refusals raise json::Error and leave the tree
 * unchanged.
 */
#include <gtest/gtest.h>

#include "runtime/json/json_value.h"

namespace {

using json::Kind;
using json::Value;

// Whole numbers become Int if they fit 32 bits, Long if they fit 64 and Double beyond that, hence
// the pairs on either side of each limit. A point or an exponent makes a Double even when the
// value is whole, as with 1e2.
TEST(JsonValueTest, ParsedNumbersTakeTheNarrowestKind) {
    struct Case {
        const char* text;
        Kind kind;
    } cases[] = {
        {"0", Kind::Int},
        {"-2147483648", Kind::Int},
        {"2147483647", Kind::Int},
        {"2147483648", Kind::Long},
        {"-2147483649", Kind::Long},
        {"9223372036854775807", Kind::Long},
        {"18446744073709551615", Kind::Double},
        {"1.0", Kind::Double},
        {"1e2", Kind::Double},
        {"true", Kind::Boolean},
        {"null", Kind::None},
        {"\"x\"", Kind::String},
        {"[]", Kind::Array},
        {"{}", Kind::Object},
    };
    for (const Case& c : cases) EXPECT_EQ(Value::Parse(c.text).GetKind(), c.kind) << c.text;
}

TEST(JsonValueTest, ConversionsAreStrictAndRefusalsChangeNothing) {
    Value v = Value::Parse(R"([7, 4294967297, 1.5, "s", true])");
    EXPECT_EQ(v[0].ToInt(), 7);
    // 4294967297 is 2^32 + 1, so the low half is 1. Narrowing a long is allowed, whereas a
    // fraction, string or boolean is refused.
    EXPECT_EQ(v[1].ToInt(), 1);  // low 32 bits of a long
    EXPECT_EQ(v[1].ToLong(), 4294967297);
    EXPECT_EQ(v[2].ToDouble(), 1.5);
    EXPECT_THROW(v[2].ToFloat(), json::Error);  // parsed fractions are doubles, not floats
    EXPECT_THROW(v[2].ToInt(), json::Error);
    EXPECT_THROW(v[0].ToString(), json::Error);
    EXPECT_THROW(v[3].ToInt(), json::Error);
    EXPECT_THROW(v[4].ToInt(), json::Error);
    EXPECT_TRUE(v[4].ToBool());
    EXPECT_EQ(Value(2.5f).ToFloat(), 2.5f);
    EXPECT_THROW(v[5], json::Error);
    EXPECT_THROW(v["key"], json::Error);
    // Printed after all the refused calls, to show that neither the bad index nor the key lookup
    // added anything or turned the array into an object.
    EXPECT_EQ(v.ToJson(), R"([7,4294967297,1.5,"s",true])");
}

TEST(JsonValueTest, ObjectsKeepMemberOrderAndLastRepeatWins) {
    Value v = Value::Parse(R"({"b":1,"a":{"x":[null]},"b":2})");
    ASSERT_EQ(v.Count(), 2u);
    EXPECT_EQ(v.Key(0), "b");
    // The repeated key keeps its first position but takes the later value.
    EXPECT_EQ(v["b"].ToInt(), 2);
    ASSERT_NE(v.Find("a"), nullptr);
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_EQ(v.ToJson(), R"({"b":2,"a":{"x":[null]}})");
    // Indexing an object by an absent key appends a member; Find above looks without adding.
    v["c"] = Value("new");
    EXPECT_EQ(v.Key(2), "c");
}

TEST(JsonValueTest, FractionalKindsReadBackAsFractions) {
    // A value with no kind yet becomes an array at the first Add.
    Value v;
    v.Add(Value(1.0));
    v.Add(Value(2.0f));
    v.Add(Value(0.1f));
    v.Add(Value(1e300));
    v.Add(Value(std::numeric_limits<double>::quiet_NaN()));
    // Whole fractions print with ".0" so that they parse as Double again and not as Int. NaN has
    // no JSON form and prints as null.
    EXPECT_EQ(v.ToJson(), "[1.0,2.0,0.1,1e+300,null]");
    Value back = Value::Parse(v.ToJson());
    EXPECT_EQ(back[0].ToDouble(), 1.0);
    EXPECT_EQ(back[2].ToDouble(), 0.1);  // float text is the float's shortest form
}

TEST(JsonValueTest, SetKindKeepsSameKindAndResetsOthers) {
    Value v = Value::Parse("[1,2]");
    // Asking for the kind it already has is a no-op. Changing the kind drops the contents and
    // starts from empty or zero.
    v.SetKind(Kind::Array);
    EXPECT_EQ(v.Count(), 2u);
    v.SetKind(Kind::Object);
    EXPECT_EQ(v.Count(), 0u);
    v.SetKind(Kind::Int);
    EXPECT_EQ(v.ToInt(), 0);
}

TEST(JsonValueTest, CopiesAreDeepAndSelfAssignmentFromChildIsSafe) {
    Value a = Value::Parse(R"({"list":[1,{"k":"v"}]})");
    Value b = a;
    b["list"][1]["k"] = Value("changed");
    EXPECT_EQ(a["list"][1]["k"].ToString(), "v");
    EXPECT_FALSE(a == b);
    // The source lives inside the destination, so it must be taken out before the old tree is
    // released. The copy from a[1] below has the same hazard.
    a = std::move(a["list"]);  // replacing a tree by its own child
    EXPECT_EQ(a.ToJson(), R"([1,{"k":"v"}])");
    a = a[1];
    EXPECT_EQ(a.ToJson(), R"({"k":"v"})");
}

TEST(JsonValueTest, BadTextRaises) {
    // The last text holds the byte 0xff, which is never valid UTF-8.
    for (const char* text : {"", "[1,", "{\"a\" 1}", "[1] 2", "nul", "\"\xff\""})
        EXPECT_THROW(Value::Parse(text), json::Error) << text;
}

TEST(JsonValueTest, NestingBeyondTheLimitRaisesInsteadOfOverflowing) {
    // Exactly MaxDepth levels must pass. A recursive parser without a limit would exhaust the
    // stack on 200000, and that cannot be caught as an exception.
    std::string ok(Value::MaxDepth, '['), tooDeep(200000, '[');
    ok += std::string(Value::MaxDepth, ']');
    EXPECT_NO_THROW(Value::Parse(ok));
    EXPECT_THROW(Value::Parse(tooDeep), json::Error);
}

TEST(JsonValueTest, PrintedTextOfEveryKind) {
    Value v = Value::Parse(R"(["a", 1, 5000000000, 1.5, true, null, [], {}])");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < v.Count(); ++i) texts.push_back(v[i].Text());
    // Null prints as empty text, and containers give a fixed placeholder each instead of their
    // contents.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "1", "5000000000", "1.5", "true", "",
                                               std::string(Value::ArrayText), std::string(Value::ObjectText)}));
}

TEST(JsonValueTest, WrappingHostIntegers) {
    EXPECT_EQ(Value(std::uint8_t{200}).GetKind(), Kind::Int);
    EXPECT_EQ(Value(std::uint32_t{4000000000u}).GetKind(), Kind::Long);
    // Wrapping goes by the host type, unlike parsing: an int64 of 1 is a Long. Unsigned 32-bit
    // values also need Long, since 4000000000 is above 2147483647.
    EXPECT_EQ(Value(std::int64_t{1}).GetKind(), Kind::Long);
    EXPECT_EQ(Value(std::uint64_t{1} << 62).ToLong(), std::int64_t{1} << 62);
    // 2^63 is one more than the largest signed 64-bit value, so it is refused instead of turning
    // negative.
    EXPECT_THROW(Value(std::uint64_t{1} << 63), json::Error);
    EXPECT_TRUE(Value(nullptr).IsNone());
}

}  // namespace
