/*
 * Stores handlers by dispatcher and event type and runs them, either on one object or along its
 * chain of parents. A listener may be changed by the handlers it is running, so removal only
 * blanks an entry's callback, and compact erases blanked entries once no Invoke is on the stack.
 * BubbleEvent fixes the chain first, then passes one context through the capture handlers and the
 * bubbling ones, so a stop or a prevented default set by one handler is seen by the rest.
 */
#include "runtime/ui/events.h"

#include <algorithm>

#include "runtime/engine/log.h"

namespace ui {

// Tokens start at 1, so 0 can stand for "nothing added" and matches no entry.
int EventListener::add(EventCallback callback, bool capture) {
    if (!callback) return 0;
    const int token = _nextToken++;
    _entries.push_back({token, capture, std::move(callback)});
    return token;
}

// Erasing shifts the entries that Invoke walks by index, so it waits until the outermost call has
// returned.
void EventListener::compact() {
    if (_depth == 0 && _dirty) {
        std::erase_if(_entries, [](const Entry& e) { return !e.fn; });
        _dirty = false;
    }
}

bool EventListener::Remove(int token) {
    for (auto& e : _entries)
        if (e.token == token && e.fn) {
            e.fn = nullptr;
            _dirty = true;
            compact();
            return true;
        }
    return false;
}

int EventListener::RemoveIf(const std::function<bool(const EventCallback&)>& matches) {
    int removed = 0;
    for (auto& e : _entries)
        if (e.fn && matches(e.fn)) {
            e.fn = nullptr;
            _dirty = true;
            ++removed;
        }
    compact();
    return removed;
}

// Capture handlers stay. With a null callback add does nothing, which leaves no bubbling handler.
void EventListener::Set(EventCallback callback) {
    for (auto& e : _entries)
        if (!e.capture && e.fn) {
            e.fn = nullptr;
            _dirty = true;
        }
    compact();
    add(std::move(callback), false);
}

void EventListener::Clear() {
    for (auto& e : _entries) e.fn = nullptr;
    _dirty = !_entries.empty();
    compact();
}

// Looks at the callbacks rather than the size, because blanked entries can linger during a call.
bool EventListener::IsEmpty() const {
    return std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.fn != nullptr; });
}

bool EventListener::HasCapture() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.fn && e.capture; });
}

bool EventListener::Call() { return Call({}); }

bool EventListener::Call(const std::shared_ptr<void>& data) {
    EventContext context(_type, _owner);
    context.Data = data;
    Invoke(context, false);
    return context.IsDefaultPrevented();
}

void EventListener::Invoke(EventContext& context, bool capture) {
    context.SetSender(_owner);
    ++_depth;
    // The count is fixed up front: with 3 entries, one added by a handler lands at index 3 and is
    // not reached in this call.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && !context.IsPropagationStopped(); ++i) {
        if (!_entries[i].fn || _entries[i].capture != capture) continue;
        auto fn = _entries[i].fn;  // a copy: the handler may remove itself
        // An exception is logged and goes no further, so the remaining handlers still run and
        // _depth is lowered again.
        try {
            fn(context);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Error("unknown error raised by a UI event handler");
        }
    }
    --_depth;
    compact();
}

EventDispatcher::~EventDispatcher() = default;

EventListener& EventDispatcher::Listener(const std::string& type) {
    if (!_listeners) _listeners = std::make_unique<std::unordered_map<std::string, std::unique_ptr<EventListener>>>();
    auto& slot = (*_listeners)[type];
    // Held by pointer, so references handed out earlier stay valid when the map grows.
    if (!slot) slot = std::make_unique<EventListener>(this, type);
    return *slot;
}

EventListener* EventDispatcher::FindListener(const std::string& type) const {
    if (!_listeners) return nullptr;
    auto it = _listeners->find(type);
    return it == _listeners->end() ? nullptr : it->second.get();
}

std::shared_ptr<EventListener> EventDispatcher::sharedListener(const std::string& type) {
    EventListener& listener = Listener(type);
    auto owner = SharedDispatcher();
    // The handle points at the listener but shares ownership of the dispatcher; without a shared
    // owner it is non-null yet keeps nothing alive.
    return std::shared_ptr<EventListener>(owner ? std::shared_ptr<void>(owner) : std::shared_ptr<void>(), &listener);
}

bool EventDispatcher::HasListeners(const std::string& type) const {
    auto* l = FindListener(type);
    return l && !l->IsEmpty();
}

bool EventDispatcher::DispatchEvent(const std::string& type, const std::shared_ptr<void>& data) {
    auto* l = FindListener(type);
    if (!l || l->IsEmpty()) return false;
    return l->Call(data);
}

void EventDispatcher::DispatchEvent(EventContext& context) {
    if (auto* l = FindListener(context.Type()); l && !l->IsEmpty()) l->Invoke(context, false);
}

bool EventDispatcher::BubbleEvent(const std::string& type, const InputEvent* input, const std::shared_ptr<void>& data,
                                  std::vector<std::weak_ptr<EventDispatcher>>* capturers) {
    // The chain is taken before any handler runs: handlers may move or dispose objects on it.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = d->BubbleParent()) {
        chain.push_back(d);
        // Strong handles keep the shared dispatchers, and thus the raw pointers in chain, alive
        // until the event is done.
        if (auto sp = d->SharedDispatcher()) keep.push_back(std::move(sp));
    }
    EventContext context(type, this, input);
    context.Data = data;
    auto run = [&](EventDispatcher* d, bool capture) {
        auto* l = d->FindListener(type);
        if (!l || l->IsEmpty()) return;
        // Cleared for each run, so a capture is credited only to the dispatcher whose handler
        // asked for it.
        context.ResetCapture();
        l->Invoke(context, capture);
        if (capturers && context.TouchCaptured()) {
            if (auto sp = d->SharedDispatcher()) capturers->push_back(sp);
        }
    };
    // For a button in a panel in a root, capture runs root, panel, button; bubbling then runs
    // button, panel, root.
    for (auto it = chain.rbegin(); it != chain.rend() && !context.IsPropagationStopped(); ++it) run(*it, true);
    for (auto* d : chain) {
        if (context.IsPropagationStopped()) break;
        run(d, false);
    }
    return context.IsDefaultPrevented();
}

// Listeners stay allocated: one of them may be running the handler that asked for this.
void EventDispatcher::RemoveEventListeners() {
    if (!_listeners) return;
    for (auto& [type, listener] : *_listeners) listener->Clear();
}

}  // namespace ui
