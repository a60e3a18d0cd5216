#include "runtime/engine/lifecycle.h"

#include <algorithm>

namespace engine {

namespace {

struct Registry {
    std::vector<Ref<Component>> list;
    // Of those, the ones whose class has a late frame callback of its own (few have), in order.
    std::vector<Ref<Component>> late;
    // Attached and not started yet, in attach order: the start pass walks only these.
    std::vector<Ref<Component>> unstarted;
    // Passes hold bare pointers: the lists only let go of a component when no pass runs.
    int passes = 0;
    std::vector<Ref<Component>> retired;
    bool compactDue = false;
    bool startsDue = false;
    // Components destroyed since the last compaction; none, and compacting has nothing to do.
    std::size_t destroyed = 0;
    FrameBatcher* batcher = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The walks go through components spread over the heap; asking for one a few places ahead hides
// most of the wait for its memory.
constexpr std::size_t Ahead = 8;
inline void prefetchAhead(const std::vector<Ref<Component>>& list, std::size_t i) {
    if (i + Ahead < list.size()) {
        const char* at = reinterpret_cast<const char*>(list[i + Ahead].Get());
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
    }
}

void dropStarted(Registry& r) {
    std::erase_if(r.unstarted, [](const Ref<Component>& c) { return !c.Alive() || c.Get()->IsStarted(); });
}

void compactNow(Registry& r) {
    if (r.destroyed == 0) return;
    r.destroyed = 0;
    std::erase_if(r.list, [](const Ref<Component>& c) { return !c.Alive(); });
    std::erase_if(r.late, [](const Ref<Component>& c) { return !c.Alive(); });
    dropStarted(r);
}

// Marks a pass over the lists; the last one to end lets go of what was dropped meanwhile.
struct Pass {
    Registry& r = registry();
    Pass() { ++r.passes; }
    ~Pass() {
        if (--r.passes > 0) return;
        if (r.startsDue) {
            r.startsDue = false;
            dropStarted(r);
        }
        if (r.compactDue) {
            r.compactDue = false;
            compactNow(r);
        }
        r.retired.clear();
    }
};

}  // namespace

void Lifecycle::Register(Component& component) {
    auto& r = registry();
    r.unstarted.push_back(Ref<Component>(&component));
    if (!component.takesFrameCallbacks()) return;
    r.list.push_back(r.unstarted.back());
#if defined(__GNUC__) && !defined(__clang__)
    // GCC gives the function a virtual call reaches; the class is complete once it is attached.
    using LateFrame = void (*)(Component*);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    const bool ownLateFrame = (LateFrame)(component.*(&Component::OnLateFrame)) != (LateFrame)(&Component::OnLateFrame);
#pragma GCC diagnostic pop
#else
    // Other compilers cannot tell: every component takes the late pass, where the base does nothing.
    constexpr bool ownLateFrame = true;
#endif
    if (ownLateFrame) r.late.push_back(r.list.back());
}

void Lifecycle::RunStarts() {
    auto& r = registry();
    {
        Pass pass;
        // By index: a start may attach more components, which start in the same pass.
        for (std::size_t i = 0; i < r.unstarted.size(); ++i) {
            Component* c = r.unstarted[i].Get();
            if (!c->IsAlive() || c->_started || !c->_enableCalled || c->goingAway()) continue;
            c->_started = true;
            Guarded(*c, [c] { c->OnStart(); });
        }
        r.startsDue = true;
    }
}

namespace {

// Components attached during the pass wait for the next frame.
template <class Call>
void eachAttached(const std::vector<Ref<Component>>& list, bool updating, Call&& call) {
    Pass pass;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        prefetchAhead(list, i);
        Component* c = list[i].Get();
        if (c->IsAlive() && (updating ? Lifecycle::Updates(*c) : c->IsCreated())) call(*c);
    }
}

}  // namespace

bool Lifecycle::Updates(const Component& c) { return c._started && c._enableCalled && !c.goingAway(); }

Component* FrameWalk::Next(bool runOthers) {
    auto& list = _list;
    _current = nullptr;
    while (_next < _count && _next < list.size()) {
        prefetchAhead(list, _next);
        Component* c = list[_next].Get();
        if (!c->IsAlive() || !Lifecycle::Updates(*c)) {
            ++_next;
            continue;
        }
        if (_batcher && _batcher->Batches(*c)) {
            ++_next;
            return _current = c;
        }
        if (!runOthers) return nullptr;
        ++_next;
        Lifecycle::runFrame(*c);
    }
    return nullptr;
}

void Lifecycle::runFrame(Component& c) {
    Guarded(c, [&] { c.OnFrame(); });
}

void Lifecycle::RunFrame() {
    auto& r = registry();
    Pass pass;
    FrameWalk walk(r.list, r.batcher, r.list.size());
    if (FrameBatcher* batcher = r.batcher) {
        try {
            batcher->RunFrame(walk);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("unknown error raised by the frame batcher");
        }
    }
    // What the batcher left, each component called on its own.
    walk._batcher = nullptr;
    while (Component* c = walk.Next()) runFrame(*c);
}

void Lifecycle::RunLateFrame() {
    eachAttached(registry().late, true, [](Component& c) { Guarded(c, [&] { c.OnLateFrame(); }); });
}

void Lifecycle::SendFocus(bool focused) {
    eachAttached(registry().list, false, [=](Component& c) { Guarded(c, [&] { c.OnFocusChange(focused); }); });
}

void Lifecycle::SendPause(bool paused) {
    eachAttached(registry().list, false, [=](Component& c) { Guarded(c, [&] { c.OnPauseChange(paused); }); });
}

void Lifecycle::NoteDestroyed() { ++registry().destroyed; }

void Lifecycle::Compact() {
    auto& r = registry();
    if (r.passes > 0) r.compactDue = true;
    else compactNow(r);
}

std::size_t Lifecycle::Count() { return registry().list.size(); }

void Lifecycle::Clear() {
    auto& r = registry();
    if (r.passes > 0) {
        r.retired.insert(r.retired.end(), std::make_move_iterator(r.list.begin()), std::make_move_iterator(r.list.end()));
        r.retired.insert(r.retired.end(), std::make_move_iterator(r.late.begin()), std::make_move_iterator(r.late.end()));
    }
    r.list.clear();
    r.late.clear();
    r.unstarted.clear();
    r.destroyed = 0;
}

void Lifecycle::SetFrameBatcher(FrameBatcher* batcher) { registry().batcher = batcher; }

FrameBatcher* Lifecycle::GetFrameBatcher() { return registry().batcher; }

}  // namespace engine
