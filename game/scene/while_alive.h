#pragma once

#include <memory>
#include <utility>

#include "runtime/engine/object.h"

namespace Game {

// A callback for tweens and animation states that may outlive the component that made it: it calls
// `f(component, args...)` only while the component is alive, and keeps it from nothing.
template <class T, class F>
auto WhileAlive(T& component, F f) {
    std::weak_ptr<T> self = std::static_pointer_cast<T>(component.shared_from_this());
    return [self = std::move(self), f = std::move(f)](auto&&... args) {
        if (auto alive = self.lock(); alive && alive->IsAlive()) f(*alive, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace Game
