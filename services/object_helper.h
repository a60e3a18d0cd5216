#pragma once

#include <typeindex>

namespace engine {
class Object;
}

namespace Tovik {

// Two type questions scripts ask about host objects.
class ObjectHelper {
public:
    ObjectHelper() = delete;

    // True only for a scene object: null, components and every other object give false.
    static bool IsSceneObject(const engine::Object* obj);
    // True when the exact run-time type of `obj` is `type`; an object of a derived type gives false.
    // No object raises.
    static bool IsType(const engine::Object* obj, std::type_index type);
};

}  // namespace Tovik
