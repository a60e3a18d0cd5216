#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/log.h"

namespace engine {

class FrameWalk;

// Runs the frame callbacks of some components itself, from one call for the whole frame instead of
// one call each (a script engine is far cheaper to enter once than ten thousand times). It sees the
// same walk in the same order as the engine and decides component by component, at its turn.
class FrameBatcher {
public:
    virtual ~FrameBatcher() = default;
    // Whether this batcher runs the component's frame callback; asked at the component's turn.
    virtual bool Batches(Component& component) = 0;
    // Steps `walk` with Next() and runs the frame callback of every component Next returns, logging
    // what they raise against walk.Current(). What it leaves of the walk the engine finishes.
    virtual void RunFrame(FrameWalk& walk) = 0;
};

// One pass of the frame phase over the components, in the order they were attached.
class FrameWalk {
public:
    // Runs the frame callbacks of the components due before the next one the batcher takes, and
    // returns that one; null at the end. Components attached during the pass wait for the next frame.
    // With `runOthers` false it runs none: it stops (null) ahead of one the batcher does not take.
    Component* Next(bool runOthers = true);
    // What Next returned last; null while Next runs and after the end.
    Component* Current() const { return _current; }
    // How far the pass has come; it grows with every component passed.
    std::size_t Position() const { return _next; }
    // Goes back to where the walk stood when Next returned `current` at `position`: the components
    // Next passed since then come again (none of them ran).
    void Rewind(std::size_t position, Component* current) {
        _next = position;
        _current = current;
    }

private:
    friend class Lifecycle;
    FrameWalk(const std::vector<Ref<Component>>& list, FrameBatcher* batcher, std::size_t count)
        : _list(list), _batcher(batcher), _count(count) {}

    const std::vector<Ref<Component>>& _list;
    FrameBatcher* _batcher;
    std::size_t _count;
    std::size_t _next = 0;
    Component* _current = nullptr;
};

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
    // Drops destroyed components; during a pass, after it.
    static void Compact();
    // Internal: a component was destroyed, so the next Compact has something to drop.
    static void NoteDestroyed();
    static std::size_t Count();
    static void Clear();

    // The frame phase's batcher, or null; the caller keeps it alive while it is set.
    static void SetFrameBatcher(FrameBatcher* batcher);
    static FrameBatcher* GetFrameBatcher();

    // Calls a component's callback, logging what it raises.
    template <class F>
    static void Guarded(Component& component, F&& callback);

private:
    friend class FrameWalk;
    static void runFrame(Component& component);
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
