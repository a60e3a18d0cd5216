/*
 * Runs collections and sums the engine's heap figures over the distinct contexts behind the
 * calling thread's environments.
 */
#include "runtime/script/garbage_collector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <js/GCAPI.h>
#include <jsapi.h>

#include "runtime/script/script_env.h"

namespace script {

namespace {

std::vector<JSContext*> heaps() {
    std::vector<JSContext*> contexts;
    for (ScriptEnv* env : ScriptEnv::OnThisThread()) {
        JSContext* cx = env->Context();
        // Environments can share a context, and a context listed twice would be collected twice
        // and have its bytes and count added twice.
        if (cx && std::find(contexts.begin(), contexts.end(), cx) == contexts.end()) contexts.push_back(cx);
    }
    return contexts;
}

}  // namespace

void GarbageCollector::Collect() {
    for (JSContext* cx : heaps()) JS_GC(cx);
}

std::int64_t GarbageCollector::GetTotalMemory(bool forceFullCollection) {
    if (forceFullCollection) Collect();
    std::int64_t bytes = 0;
    for (JSContext* cx : heaps()) bytes += JS_GetGCParameter(cx, JSGC_BYTES);
    return bytes;
}

int GarbageCollector::CollectionCount() {
    std::uint64_t count = 0;
    for (JSContext* cx : heaps()) count += JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER);
    // Summed in 64 bits and capped, so a huge count stays at INT32_MAX instead of turning
    // negative.
    return static_cast<int>(std::min<std::uint64_t>(count, INT32_MAX));
}

}  // namespace script
