/*
 * Guards the host arrays: an index or length that does not fit raises ArgumentOutOfRangeException
 * before any element is touched or memory allocated.
 */
#include "services/array_helper.h"

namespace Tovik {

std::size_t CheckedIndex(std::int32_t index, std::size_t count) {
    // With 3 elements, index 2 passes and 3 raises; an empty container refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw ArgumentOutOfRangeException("Index " + std::to_string(index) + " is out of range for " +
                                          std::to_string(count) + " elements.");
    return static_cast<std::size_t>(index);
}

namespace {

template <class A>
std::shared_ptr<A> zeroed(std::int32_t length) {
    // Must precede the cast: -1 as size_t would request an enormous array.
    if (length < 0)
        throw ArgumentOutOfRangeException("An array length cannot be negative: " + std::to_string(length) + ".");
    return std::make_shared<A>(static_cast<std::size_t>(length));
}

}  // namespace

std::shared_ptr<IntArray> ArrayHelper::CreatIntArray(std::int32_t length) { return zeroed<IntArray>(length); }
std::shared_ptr<StringArray> ArrayHelper::CreatStringArray(std::int32_t length) { return zeroed<StringArray>(length); }
std::shared_ptr<FloatArray> ArrayHelper::CreatFloatArray(std::int32_t length) { return zeroed<FloatArray>(length); }

}  // namespace Tovik
