/*
 * Checks a fixed-capacity ring buffer by comparing its contents in logical order, front to back,
 * whatever slots they occupy. A push into a full buffer drops the element at the opposite end,
 * while reading or popping an empty one throws. Many sequences push the start or end index across
 * the edge of the storage. Constructor and misuse errors run from tables of callables, and each
 * one must throw the expected kind of exception.
 */
#include "services/circular_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tovik {
namespace {

// Copies through begin and end, so comparisons with it test iteration as well as contents; ToArray
// is checked on its own.
std::vector<int> items(const CircularBuffer<int>& buffer) { return {buffer.begin(), buffer.end()}; }

// Passing more values than the capacity leaves the buffer wrapped: 1, 2, 3, 4 into three slots
// puts 4 over 1 in slot 0 and leaves 2 at the front.
CircularBuffer<int> pushedBack(int capacity, std::initializer_list<int> values) {
    CircularBuffer<int> buffer(capacity);
    for (int v : values) buffer.PushBack(v);
    return buffer;
}

TEST(CircularBufferTest, PushBackOverwritesTheOldestWhenFull) {
    CircularBuffer<int> buffer = pushedBack(3, {1, 2, 3, 4});
    EXPECT_EQ(items(buffer), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(buffer.Front(), 2);
    EXPECT_EQ(buffer.Back(), 4);
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(buffer.Count(), 3);
    // Indexes count from the front, not from slot 0, which holds 4 by now.
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[2], 4);
}

TEST(CircularBufferTest, PushFrontOverwritesTheNewestWhenFull) {
    CircularBuffer<int> buffer = pushedBack(3, {1, 2, 3, 4});
    buffer.PushFront(9);
    EXPECT_EQ(items(buffer), (std::vector<int>{9, 2, 3}));
    EXPECT_EQ(buffer.Back(), 3);
    CircularBuffer<int> fronted(3);
    for (int v : {1, 2, 3, 4, 5}) fronted.PushFront(v);  // wraps below slot 0
    EXPECT_EQ(items(fronted), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(fronted.ToArray(), (std::vector<int>{5, 4, 3}));
}

TEST(CircularBufferTest, BackAfterEndWrappedToZero) {
    // Three pushes into three slots bring the end index back to 0, so Back has to step across the
    // edge to slot 2 instead of reading slot -1.
    CircularBuffer<int> buffer = pushedBack(3, {1, 2, 3});
    buffer.PopFront();
    EXPECT_EQ(buffer.Back(), 3);
    EXPECT_EQ(buffer.Count(), 2);
    EXPECT_EQ(buffer.Front(), 2);
    buffer.PopBack();
    EXPECT_EQ(buffer.Back(), 2);
}

TEST(CircularBufferTest, ToArrayAndEnumerationAcrossTheWrap) {
    CircularBuffer<int> full = pushedBack(4, {1, 2, 3, 4, 5, 6});  // oldest in slot 2
    EXPECT_EQ(full.ToArray(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(items(full), (std::vector<int>{3, 4, 5, 6}));

    // Three pushes, two pops in front and one at the back leave both start and end at slot 2. They
    // also coincide in a full buffer, so the indexes alone cannot tell the two states apart.
    CircularBuffer<int> emptied = pushedBack(4, {1, 2, 3});
    emptied.PopFront();
    emptied.PopFront();
    emptied.PopBack();
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_TRUE(emptied.ToArray().empty());
    EXPECT_TRUE(items(emptied).empty());
}

TEST(CircularBufferTest, IndexerWritesThroughTheWrap) {
    CircularBuffer<int> buffer = pushedBack(3, {1, 2, 3, 4});
    buffer[0] = 20;
    buffer[2] = 40;
    EXPECT_EQ(items(buffer), (std::vector<int>{20, 3, 40}));
}

TEST(CircularBufferTest, PushesAfterPopsFromBothEndsWrap) {
    CircularBuffer<std::string> buffer(2);
    buffer.PushBack("a");
    buffer.PushBack("b");
    buffer.PopFront();
    buffer.PopBack();
    buffer.PushBack("c");  // _start stands at slot 1 now
    buffer.PushFront("d");
    EXPECT_EQ(buffer.ToArray(), (std::vector<std::string>{"d", "c"}));
}

TEST(CircularBufferTest, ClearRestartsAtSlotZero) {
    CircularBuffer<int> buffer = pushedBack(3, {1, 2, 3, 4});
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    buffer.PushBack(7);
    EXPECT_EQ(buffer[0], 7);
    buffer.PushFront(6);  // lands in the last slot
    EXPECT_EQ(items(buffer), (std::vector<int>{6, 7}));
}

TEST(CircularBufferTest, ConstructorWithItems) {
    std::vector<int> three{1, 2, 3};
    // Filling all three slots must leave the end index at 0; a value of 3 would point past the
    // storage on the next push.
    CircularBuffer<int> full(3, three);
    EXPECT_TRUE(full.IsFull());
    full.PushBack(4);  // _end was 0
    EXPECT_EQ(items(full), (std::vector<int>{2, 3, 4}));

    std::vector<int> two{1, 2};
    CircularBuffer<int> partial(3, two);
    partial.PushBack(3);
    EXPECT_EQ(items(partial), (std::vector<int>{1, 2, 3}));
}

TEST(CircularBufferTest, ConstructorChecksInOrder) {
    std::vector<int> four{1, 2, 3, 4};
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string message;
        std::string param;
        bool missing;
    };
    // The first two cases break both rules at once and expect the capacity error, so capacity is
    // checked before the items. Missing items, passed as nullopt, are an error of their own,
    // unlike the one-argument form, which starts empty.
    const Case cases[] = {
        {"zero capacity, no items", [] { CircularBuffer<int>(0, std::nullopt); },
         "Circular buffer cannot have negative or zero capacity.", "capacity", false},
        {"negative capacity, too many", [&] { CircularBuffer<int>(-1, four); },
         "Circular buffer cannot have negative or zero capacity.", "capacity", false},
        {"zero capacity alone", [] { CircularBuffer<int>(0); },
         "Circular buffer cannot have negative or zero capacity.", "capacity", false},
        {"items missing", [] { CircularBuffer<int>(3, std::nullopt); }, "", "items", true},
        {"too many items", [&] { CircularBuffer<int>(3, four); }, "Too many items to fit circular buffer", "items",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.make();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentNullException& e) {
            EXPECT_TRUE(c.missing);
            EXPECT_EQ(e.ParamName(), c.param);
        } catch (const ArgumentException& e) {
            EXPECT_FALSE(c.missing);
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(CircularBufferTest, MisuseErrorsAndMessages) {
    // Shared by the cases through reference captures, so the checks after the loop can show that
    // the refused calls changed nothing.
    CircularBuffer<int> empty(3);
    CircularBuffer<int> three = pushedBack(3, {1, 2, 3});
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
        bool indexError;
    };
    // Index 0 on an empty buffer gets its own message instead of the one about the size. The
    // assignment fails inside the indexer, before a value is stored.
    const Case cases[] = {
        {"get on empty", [&] { (void)empty[0]; }, "Cannot access index 0. Buffer is empty", true},
        {"set on empty", [&] { empty[0] = 1; }, "Cannot access index 0. Buffer is empty", true},
        {"past the end", [&] { (void)three[3]; }, "Cannot access index 3. Buffer size is 3", true},
        {"negative", [&] { (void)three[-1]; }, "Cannot access index -1. Index must not be negative", true},
        {"front", [&] { (void)empty.Front(); }, "Cannot access an empty buffer.", false},
        {"back", [&] { (void)empty.Back(); }, "Cannot access an empty buffer.", false},
        {"pop front", [&] { empty.PopFront(); }, "Cannot take elements from an empty buffer.", false},
        {"pop back", [&] { empty.PopBack(); }, "Cannot take elements from an empty buffer.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // out_of_range derives from logic_error and handlers are tried in order, so it must be
        // caught first for the two kinds to be told apart.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.indexError);
            EXPECT_EQ(std::string(e.what()), c.message);
        } catch (const std::logic_error& e) {
            EXPECT_FALSE(c.indexError);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(items(three), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace Tovik
