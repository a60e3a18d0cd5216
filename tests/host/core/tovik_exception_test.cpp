/*
 * Checks that a TovikException keeps its text, type name, stack trace and inner exception,
 * including when it is caught as the engine's base exception.
 */
#include "host/core/tovik_exception.h"

#include <gtest/gtest.h>

namespace {

// Kept out of line so that the throw happens in a function frame of its own.
[[gnu::noinline]] void raiseFromHere() { throw Tovik::TovikException("BufferReader的位置不正确！"); }

TEST(TovikExceptionTest, KeepsMessageAndCapturesStack) {
    try {
        raiseFromHere();
        FAIL();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "BufferReader的位置不正确！");
        EXPECT_STREQ(e.TypeName(), "TovikException");
        EXPECT_EQ(engine::ExceptionTypeName(e), "TovikException");
        EXPECT_FALSE(e.StackTrace().empty());
    }
}

TEST(TovikExceptionTest, CarriesInnerException) {
    auto inner = std::make_exception_ptr(std::runtime_error("inner"));
    Tovik::TovikException e("outer", inner);
    ASSERT_TRUE(e.InnerException());
    EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
}

}  // namespace
