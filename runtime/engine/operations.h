#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "runtime/engine/component.h"

namespace engine {

class SceneObject;

// Operations of component classes that content calls by name: the events of animation clips and
// delayed calls. A class declares each operation once; subclasses answer their bases' operations.
class Operations {
public:
    template <class T>
    static void Add(std::string name, void (T::*operation)()) {
        static_assert(std::is_base_of_v<Component, T>, "operations belong to components");
        add(std::move(name), typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [operation](Component& c) { (static_cast<T&>(c).*operation)(); });
    }

    static bool Has(const Component& component, std::string_view name);
    // Runs the operation on the component, logging what it raises; false when its class has none.
    static bool Call(Component& component, std::string_view name);
    // Runs it on every live component of the object that has it, in component order; returns how
    // many ran.
    static int CallOnObject(const SceneObject& object, std::string_view name);

private:
    static void add(std::string name, std::type_index type, std::function<bool(const Component&)> is,
                    std::function<void(Component&)> run);
};

}  // namespace engine
