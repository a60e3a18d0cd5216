#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"

namespace engine {

// Callbacks called in registration order, removable by token, also from inside a call. An error
// raised by one callback is logged and the others still run.
template <class... Args>
class HookList {
public:
    int Add(std::function<void(Args...)> hook) {
        const int token = _nextToken++;
        _hooks.push_back({token, std::move(hook)});
        return token;
    }

    bool Remove(int token) {
        for (auto& h : _hooks)
            if (h.token == token && h.fn) {
                h.fn = nullptr;
                _dirty = true;
                return true;
            }
        return false;
    }

    // Removes every hook the predicate picks; the number removed.
    template <class Pred>
    int RemoveIf(Pred pred) {
        int removed = 0;
        for (auto& h : _hooks)
            if (h.fn && pred(h.fn)) {
                h.fn = nullptr;
                _dirty = true;
                ++removed;
            }
        if (_depth == 0 && _dirty) {
            std::erase_if(_hooks, [](const Entry& e) { return !e.fn; });
            _dirty = false;
        }
        return removed;
    }

    // Hooks added during the call wait for the next one.
    void Call(Args... args) {
        ++_depth;
        const std::size_t count = _hooks.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_hooks[i].fn) continue;
            auto fn = _hooks[i].fn;  // a copy: the hook may remove itself
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Error("unknown error raised by a frame hook");
            }
        }
        if (--_depth == 0 && _dirty) {
            std::erase_if(_hooks, [](const Entry& h) { return !h.fn; });
            _dirty = false;
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& h : _hooks) n += h.fn ? 1 : 0;
        return n;
    }

    void Clear() {
        if (_depth > 0) {
            for (auto& h : _hooks) h.fn = nullptr;
            _dirty = true;
        } else {
            _hooks.clear();
        }
    }

private:
    struct Entry {
        int token;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> _hooks;
    int _nextToken = 1;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace engine
