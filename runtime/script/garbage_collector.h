#pragma once

#include <cstdint>

namespace script {

// The script engine's collector as scripts reach it. It works on every script heap of the calling
// thread (the environments there share them).
class GarbageCollector {
public:
    GarbageCollector() = delete;

    // A full collection now, not incremental. Host objects whose wrappers it frees are given back on
    // the environments' next tick.
    static void Collect();
    // Bytes the script heaps hold; with `forceFullCollection`, measured after a collection.
    static std::int64_t GetTotalMemory(bool forceFullCollection);
    // Full collections run so far, by Collect or by the engine itself.
    static int CollectionCount();
};

}  // namespace script
