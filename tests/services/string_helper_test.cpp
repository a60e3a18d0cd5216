/*
 * Tests composite formatting, in which items such as {0,4:D2} name an argument, a width and a
 * format. Tables of format, arguments and expected text go through expectTable; the malformed ones
 * have their own loop that expects FormatException. Arguments become FormatArg values before any
 * output is written, and that order matters because the calls share one growing builder. Append
 * and GetFullName, which build text without a format string, are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/core/tovik_exception.h"
#include "services/string_helper.h"

namespace {

using Tovik::FormatArg;
using Tovik::FormatException;
using Tovik::StringHelper;

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Catches exceptions row by row, so one bad row is reported with its format and the rest of the
// table still runs.
void expectTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(StringHelper::Format(c.format, c.args), c.expected) << "format \"" << c.format << '"';
        } catch (const std::exception& e) {
            ADD_FAILURE() << "format \"" << c.format << "\" raised " << e.what();
        }
    }
}

TEST(StringHelperTest, CompositeItemsAlignmentAndEscapes) {
    // Braces pair up from the left: "{{{0}}}" is a literal brace, the item and another literal
    // brace. Only the first colon of an item separates, so "{0:00:00}" has the pattern "00:00" and
    // spreads the digits of 5 around the second colon. Width is applied after the format and never
    // cuts: 5 becomes "05", then "  05", while "long" stays whole at width 2.
    expectTable({
        {"{{{0}}}", {5}, "{5}"},
        {"{0}{0}{1}", {1, "x"}, "11x"},
        {"a{1}b{0}", {"x", "y"}, "aybx"},
        {"[{0,3}]", {7}, "[  7]"},
        {"[{0,-3}]", {7}, "[7  ]"},
        {"[{0 , -3 }]", {7}, "[7  ]"},
        {"[{0,4:D2}]", {5}, "[  05]"},
        {"[{0,-6:F1}]", {2.25}, "[2.3   ]"},
        {"[{0,2}]", {"long"}, "[long]"},
        {"[{0,4}]", {"中文"}, "[  中文]"},  // alignment counts characters, not bytes
        {"{0:00:00}", {5}, "00:05"},
        {"[{0}]", {nullptr}, "[]"},
        {"{0} {1}", {true, 'c'}, "true c"},
        {"{0:X}", {"text ignores formats"}, "text ignores formats"},
        {"no items", {}, "no items"},
        {"{0:0}}}", {1}, "1}"},  // a doubled brace inside a format part is a literal
    });
}

TEST(StringHelperTest, StandardIntegerFormats) {
    // Hex digits of a negative number follow the argument's own width: -1 gives 2 digits as
    // int8_t, 8 as int and 16 as int64_t. The 5 in D5 counts digits without the sign. The smallest
    // int is written as a subtraction because 2147483648 does not fit an int.
    expectTable({
        {"{0}", {-2147483647 - 1}, "-2147483648"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0:D}", {-42}, "-42"},
        {"{0:D5}", {-42}, "-00042"},
        {"{0:X4}", {255}, "00FF"},
        {"{0:x}", {255}, "ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", {std::int8_t{-1}}, "FF"},
        {"{0:X}", {std::int16_t{-2}}, "FFFE"},
        {"{0:N}", {1234567}, "1,234,567.00"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:F}", {3}, "3.00"},
        {"{0:E2}", {12345}, "1.23E+004"},
        {"{0:G}", {12345}, "12345"},
        {"{0:g2}", {12345}, "1.2e+04"},
        {"{0:P0}", {1}, "100 %"},
        {"{0:D0}", {0}, "0"},
    });
}

TEST(StringHelperTest, StandardFloatingFormats) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Without a format, the shortest text that identifies the value in its own type is used, so
    // 0.1f gives "0.1". Fixed formats work from the exact stored value instead, which is why F10
    // shows 0.1000000015. A negative number that rounds to zero loses its sign, and a precision
    // has no effect on NaN or the infinities.
    expectTable({
        {"{0}", {0.1}, "0.1"},
        {"{0}", {1.0 / 3}, "0.3333333333333333"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1e14}, "100000000000000"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {-60.0}, "-60"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0:G3}", {1234.5}, "1.23E+03"},
        {"{0:G4}", {123.456}, "123.5"},
        {"{0:F}", {3.14159}, "3.14"},
        {"{0:F3}", {2.0}, "2.000"},
        {"{0:F0}", {2.5}, "3"},     // exact ties round away from zero
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"},  // 1.005 is stored just below the tie
        {"{0:F1}", {0.05}, "0.1"},
        {"{0:F10}", {0.1f}, "0.1000000015"},
        {"{0:N1}", {-0.04}, "0.0"},
        {"{0:N2}", {-1234567.891}, "-1,234,567.89"},
        {"{0:E}", {1234.5678}, "1.234568E+003"},
        {"{0:e2}", {0.000123}, "1.23e-004"},
        {"{0:E0}", {0.0}, "0E+000"},
        {"{0:P}", {0.5}, "50.00 %"},
        {"{0:P1}", {0.12345}, "12.3 %"},
        {"{0} {1} {2:F2}", {nan, -inf, inf}, "NaN -Infinity Infinity"},
        {"{0:F2}", {1e20}, "100000000000000000000.00"},
    });
}

TEST(StringHelperTest, CustomNumericPatterns) {
    // A comma at the end of the digits divides by 1000: 12345678 becomes 12345.678 and rounds to
    // 12346. Sections stand for positive, negative and zero, and the choice takes rounding into
    // account: -0.01 under "0.0" rounds to zero and takes the third. An empty second section falls
    // back to the first and keeps the minus sign, giving "-2.0".
    expectTable({
        {"{0:00}", {5}, "05"},
        {"{0:0000}", {-12}, "-0012"},
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:#,##0.0}", {1234567.89}, "1,234,567.9"},
        {"{0:#,#}", {1234567}, "1,234,567"},
        {"{0:0,}", {12345678}, "12346"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0;(0.0);zero}", {-1.25}, "(1.3)"},
        {"{0:0.0;(0.0);zero}", {0}, "zero"},
        {"{0:0.0;(0.0);zero}", {-0.01}, "zero"},
        {"{0:0.0;;zero}", {-2}, "-2.0"},
        {"{0:'#'0}", {7}, "#7"},
        {"{0:\\#0}", {7}, "#7"},
        {"{0:0.00E+00}", {12345}, "1.23E+04"},
        {"{0:0.0e0}", {0.00123}, "1.2e-3"},
        {"{0:#.#################}", {0.1}, ".1"},  // 15 significant digits keep binary noise out
        {"{0:Lv 0}", {3}, "Lv 3"},
    });
}

// Three kinds of failure share one exception type: broken syntax, an index without an argument,
// and a format that does not suit the type, such as D for a fraction or R for an integer. A space
// before the index is refused, although the first table allows spaces after it. Very large
// indexes, widths and precisions are refused too, rather than producing huge padding.
TEST(StringHelperTest, MalformedFormatsAndMissingArgumentsRaise) {
    struct Bad {
        const char* format;
        std::vector<FormatArg> args;
    };
    const std::vector<Bad> cases = {
        {"{", {1}},        {"{0", {1}},       {"{0,}", {1}},      {"{x}", {1}},      {"}", {1}},
        {"a}b", {1}},      {"{0:N", {1}},     {"{1}", {1}},       {"{0}", {}},       {"{0,-}", {1}},
        {"{ 0}", {1}},     {"{0:{}", {1}},    {"{1000000}", {1}}, {"{0,1000001}", {1}},
        {"{0:D}", {1.5}},  {"{0:X}", {2.5f}}, {"{0:Q}", {5}},     {"{0:R}", {5}},    {"{0:F100}", {1}},
    };
    for (const Bad& c : cases)
        EXPECT_THROW(StringHelper::Format(c.format, c.args), FormatException) << "format \"" << c.format << '"';
}

TEST(StringHelperTest, FixedCountOverloadsAndAppend) {
    EXPECT_EQ(StringHelper::Format("{0}", 1), "1");
    EXPECT_EQ(StringHelper::Format("{1}{0}", 1, 2), "21");
    EXPECT_EQ(StringHelper::Format("{0}{1}{2:F1}", "a", 'b', 0.25f), "ab0.3");
    // Three arguments have the indexes 0 to 2, so 3 is out of range.
    EXPECT_THROW(StringHelper::Format("{3}", 1, 2, 3), FormatException);

    EXPECT_EQ(StringHelper::Append(nullptr, "x"), "x");
    // The cast makes this a typed null pointer, a different argument type from the bare nullptr
    // above; both give empty text.
    EXPECT_EQ(StringHelper::Append(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(StringHelper::Append(1, 2.5, true), "12.5true");
    EXPECT_EQ(StringHelper::Append(std::string("own"), std::string_view("view")), "ownview");
}

// Converted through its ToString member, whereas the next type has just a stream operator.
struct Named {
    std::string ToString() const { return "named"; }
};
struct Streamed {
    int v;
};
// Lives in the same namespace as Streamed, so argument-dependent lookup finds it from inside the
// helper's templates.
std::ostream& operator<<(std::ostream& os, const Streamed& s) { return os << "s" << s.v; }
// Its text is itself made by the helper; that must not disturb the call it is an argument of.
struct Nested {
    std::string ToString() const { return StringHelper::Format("<{0}>", 1); }
};

TEST(StringHelperTest, ObjectsGiveTheirTextBeforeFormattingStarts) {
    // The width applies to an object's text as to any other: "s2" is padded to four characters.
    EXPECT_EQ(StringHelper::Format("{0}/{1,4}", Named{}, Streamed{2}), "named/  s2");
    // Making the first argument's text runs a complete Format call. If that happened while the
    // outer call was writing, both would use the shared builder at once.
    EXPECT_EQ(StringHelper::Format("{0}-{1}", Nested{}, 2), "<1>-2");
    EXPECT_EQ(StringHelper::Append(Nested{}, Nested{}), "<1><1>");
}

TEST(StringHelperTest, SharedBuilderGrowsAndResultsAreIndependent) {
    EXPECT_GE(StringHelper::BuilderCapacity(), 1024u);
    std::string first = StringHelper::Format("{0}", "first");
    // Wider than the starting capacity may be, so the builder has to grow; the short result that
    // follows must show nothing left over from it.
    std::string big = StringHelper::Format("{0,5000}", "x");
    std::string second = StringHelper::Format("{0}", "second");
    EXPECT_EQ(first, "first");
    EXPECT_EQ(big.size(), 5000u);
    EXPECT_EQ(second, "second");
    // The builder keeps its larger capacity after the call.
    EXPECT_GE(StringHelper::BuilderCapacity(), 5000u);
}

TEST(StringHelperTest, GetFullName) {
    const Tovik::TypeDescription helper{"Tovik", "StringHelper"};
    EXPECT_EQ(StringHelper::GetFullName(&helper, "Cached"), "Tovik.StringHelper.Cached");
    // The dot is written only between parts that are present: an empty member name drops the last
    // one, and an empty namespace below drops the first.
    EXPECT_EQ(StringHelper::GetFullName(&helper, ""), "Tovik.StringHelper");
    const Tovik::TypeDescription bare{"", "Bare"};
    EXPECT_EQ(StringHelper::GetFullName(&bare, "x"), "Bare.x");
    // Written as a try block because the message is compared as well as the type; the ADD_FAILURE
    // is reached only if nothing was thrown.
    try {
        StringHelper::GetFullName(nullptr, "Cached");
        ADD_FAILURE() << "no exception";
    } catch (const Tovik::TovikException& e) {
        EXPECT_STREQ(e.what(), "type为空");
    }
}

}  // namespace
