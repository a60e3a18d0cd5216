/*
 * Holds ParseText and Value::Parse to the same nesting limit and the same error type. Deep input
 * comes from a generator that mixes arrays and objects, so both kinds of nesting count.
 */
#include "runtime/json/parse.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/json/json_value.h"

namespace json {
namespace {

// Arrays and objects alternating, `levels` deep.
std::string nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        // Three levels open as [ then {"k": then [ and give [{"k":[1]}]. The closers are collected
        // in opening order and reversed at the end.
        open += i % 2 ? "{\"k\":" : "[";
        close += i % 2 ? "}" : "]";
    }
    return open + "1" + std::string(close.rbegin(), close.rend());
}

TEST(ParseTextTest, BothParsesAllowTheSameDepthAndRefuseDeeper) {
    // The generated text has no spaces, so a compact dump of the whole tree has the same length.
    EXPECT_EQ(ParseText(nested(MaxDepth)).dump().size(), nested(MaxDepth).size());
    EXPECT_NO_THROW(Value::Parse(nested(MaxDepth)));
    for (int levels : {MaxDepth + 1, 200000}) {
        std::string text = nested(levels);
        try {
            ParseText(text);
            ADD_FAILURE() << levels << " levels were accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "JSON nesting deeper than 512");
        }
        EXPECT_THROW(Value::Parse(text), Error);
    }
}

TEST(ParseTextTest, BadTextRaisesTheJsonError) {
    for (const char* text : {"", "[1,", "{\"a\" 1}", "[1] 2", "nul", "\"\xff\""})
        EXPECT_THROW(ParseText(std::string_view(text)), Error) << text;
    // Raw bytes with no terminating zero, so the parser must stop at the span's length.
    const std::uint8_t bytes[] = {'{', '"', 'a', '"', ':', '2', '}'};
    EXPECT_EQ(ParseText(std::span<const std::uint8_t>(bytes)).at("a"), 2);
}

}  // namespace
}  // namespace json
