#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/log.h"

namespace engine {

// The components that get frame callbacks, in the order they were attached.
class Lifecycle {
public:
    static void Register(Component& component);
    static void RunStarts();
    // Started, enabled and not waiting for a destroy.
    static bool Updates(const Component& component);
    static void RunFrame();
    static void RunLateFrame();
    static void SendFocus(bool focused);
    static void SendPause(bool paused);
    // Drops destroyed components.
    static void Compact();
    static std::size_t Count();
    static void Clear();

    // Calls a component's callback, logging what it raises.
    template <class F>
    static void Guarded(Component& component, F&& callback);
};

template <class F>
void Lifecycle::Guarded(Component& component, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(e, &component);
    } catch (...) {
        Log::Error("unknown error raised by a callback of " + component.TypeName(), &component);
    }
}

}  // namespace engine
