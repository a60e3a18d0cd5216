#pragma once

#include <cstdint>

namespace Tovik {

// An element of a Heap<T>; it carries its own slot so the heap can find it without searching.
class HeapNode {
public:
    virtual ~HeapNode() = default;

    // True when this node must leave the heap before other.
    virtual bool LessThan(const HeapNode& other) const = 0;

    // The node's slot in the heap that holds it; -1 once it left by Pop or Remove.
    std::int32_t Index = 0;
};

}  // namespace Tovik
