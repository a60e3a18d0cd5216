#include "runtime/engine/lifecycle.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Ref<Component>>& components() {
    static std::vector<Ref<Component>> list;
    return list;
}

}  // namespace

void Lifecycle::Register(Component& component) { components().push_back(Ref<Component>(&component)); }

void Lifecycle::RunStarts() {
    auto& list = components();
    // By index: a start may attach more components, which start in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Ref<Component> c = list[i];
        if (!c.Alive() || c->_started || !c->_enableCalled || c->goingAway()) continue;
        c->_started = true;
        Guarded(*c.Get(), [&] { c->OnStart(); });
    }
}

namespace {

// Components attached during the pass wait for the next frame.
template <class Call>
void eachAttached(bool updating, Call&& call) {
    auto& list = components();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Component> c = list[i];
        if (c.Alive() && (updating ? Lifecycle::Updates(*c.Get()) : c->IsCreated())) call(*c.Get());
    }
}

}  // namespace

bool Lifecycle::Updates(const Component& c) { return c._started && c._enableCalled && !c.goingAway(); }

void Lifecycle::RunFrame() {
    eachAttached(true, [](Component& c) { Guarded(c, [&] { c.OnFrame(); }); });
}

void Lifecycle::RunLateFrame() {
    eachAttached(true, [](Component& c) { Guarded(c, [&] { c.OnLateFrame(); }); });
}

void Lifecycle::SendFocus(bool focused) {
    eachAttached(false, [=](Component& c) { Guarded(c, [&] { c.OnFocusChange(focused); }); });
}

void Lifecycle::SendPause(bool paused) {
    eachAttached(false, [=](Component& c) { Guarded(c, [&] { c.OnPauseChange(paused); }); });
}

void Lifecycle::Compact() {
    std::erase_if(components(), [](const Ref<Component>& c) { return !c.Alive(); });
}

std::size_t Lifecycle::Count() { return components().size(); }

void Lifecycle::Clear() { components().clear(); }

}  // namespace engine
