/*
 * Checks the object that holds one logged message: its defaults, its two cached one-line previews,
 * its copying and its comparison. The previews are read after the public text fields have been
 * assigned, so the tests cover both the cutting rule and the cache behind it. The table-driven
 * tests run each row on a fresh entry or a fresh copy, and put the row's name in the trace so that
 * a failure tells which one broke.
 */
#include "presentation/console/console_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogType;
using Tovik::ConsoleEntry;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(ConsoleEntryTest, NewEntryCountsOneAndHoldsNothing) {
    ConsoleEntry entry;
    EXPECT_EQ(entry.Count, 1);
    EXPECT_EQ(entry.LogType, LogType::Error);
    EXPECT_EQ(entry.Message, "");
    EXPECT_EQ(entry.MessagePreview(), "");
    EXPECT_EQ(entry.StackTracePreview(), "");
}

TEST(ConsoleEntryTest, PreviewsAreTheFirstLineCutToTheirLengthInUtf16Units) {
    const std::string cjk = "\xE4\xB8\xAD";        // one unit
    const std::string astral = "\xF0\x9F\x98\x80";  // two units
    struct Case {
        const char* what;
        std::string text;
        std::string message, stack;  // previews of the text as message (180) and as stack trace (120)
    };
    // The limits count UTF-16 units, while the strings hold UTF-8 bytes. 100 astral characters are
    // 200 units, so the limit of 180 keeps 90 of them and the limit of 120 keeps 60. After 179
    // letters an astral character would end at unit 181, so it is dropped whole and the preview
    // stops at 179.
    const std::vector<Case> cases{
        {"two lines", "first\nsecond", "first", "first"},
        {"line feed first", "\nsecond", "", ""},
        {"300 characters", std::string(300, 'a'), std::string(180, 'a'), std::string(120, 'a')},
        {"130 characters", std::string(130, 'b'), std::string(130, 'b'), std::string(120, 'b')},
        {"exactly 180", std::string(180, 'c'), std::string(180, 'c'), std::string(120, 'c')},
        {"CJK counts one unit each", repeat(cjk, 200), repeat(cjk, 180), repeat(cjk, 120)},
        {"astral counts two", repeat(astral, 100), repeat(astral, 90), repeat(astral, 60)},
        {"an astral character is not split", std::string(179, 'd') + astral, std::string(179, 'd'),
         std::string(120, 'd')},
        {"a truncated sequence ends the text", "ab\xE4\xB8", "ab\xE4\xB8", "ab\xE4\xB8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleEntry entry;
        entry.Message = c.text;
        entry.StackTrace = c.text;
        EXPECT_EQ(entry.MessagePreview(), c.message);
        EXPECT_EQ(entry.StackTracePreview(), c.stack);
    }
}

TEST(ConsoleEntryTest, PreviewIsComputedOnceAndFollowsAChangedText) {
    ConsoleEntry entry;
    entry.Message = "one\ntwo";
    const std::string* first = &entry.MessagePreview();
    EXPECT_EQ(&entry.MessagePreview(), first);  // the cached string, not a new one
    // The text is assigned straight to the field, with no call that could announce it, so the
    // entry has to notice by itself that its cached preview is out of date.
    entry.Message = "three\nfour";
    EXPECT_EQ(entry.MessagePreview(), "three");
    entry.Message.clear();
    EXPECT_EQ(entry.MessagePreview(), "");
}

TEST(ConsoleEntryTest, CopyTakesTheLoggedFieldsOnly) {
    ConsoleEntry original;
    original.Count = 4;
    original.LogType = LogType::Warning;
    original.Message = "m\nx";
    original.StackTrace = "s";
    // Reading the preview first fills the original's cache, so the copy is taken from an entry
    // that already has one.
    EXPECT_EQ(original.MessagePreview(), "m");
    ConsoleEntry copy(original);
    EXPECT_EQ(copy.Count, 4);
    EXPECT_EQ(copy.LogType, LogType::Warning);
    EXPECT_EQ(copy.Message, "m\nx");
    EXPECT_EQ(copy.StackTrace, "s");
    EXPECT_EQ(copy.MessagePreview(), "m");
}

TEST(ConsoleEntryTest, MatchesComparesMessageStackTraceAndTypeButNotCount) {
    ConsoleEntry base;
    base.Message = "m";
    base.StackTrace = "s";
    base.LogType = LogType::Log;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(ConsoleEntry&);
        bool matches;
    };
    const std::vector<Case> cases{
        {"equal", [](ConsoleEntry&) {}, true},
        {"other count", [](ConsoleEntry& e) { e.Count = 9; }, true},
        {"other message", [](ConsoleEntry& e) { e.Message = "M"; }, false},
        {"other stack trace", [](ConsoleEntry& e) { e.StackTrace = ""; }, false},
        {"other type", [](ConsoleEntry& e) { e.LogType = LogType::Warning; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleEntry other(base);
        c.change(other);
        // Asked both ways round, since the result must not depend on which entry is the receiver.
        EXPECT_EQ(base.Matches(&other), c.matches);
        EXPECT_EQ(other.Matches(&base), c.matches);
    }
    EXPECT_FALSE(base.Matches(nullptr));
    EXPECT_TRUE(base.Matches(&base));
}

}  // namespace
