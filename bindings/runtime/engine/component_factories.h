#pragma once

#include "runtime/engine/component.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "runtime/script/host_types.h"
#include "runtime/script/type_binding_info.h"

namespace ScriptBindings {

// The component types scripts may add to a scene object by type: a binding lists
// `AddableComponent<Class>` among its entries, and building its registration files the maker.
class ComponentFactories {
public:
    using Maker = engine::Ref<engine::Component> (*)(engine::SceneObject&);
    static void Set(script::TypeId type, Maker maker);
    // Null for a type scripts cannot add.
    static Maker Find(script::TypeId type);
};

template <class T>
struct AddableComponent {
    static engine::Ref<engine::Component> Make(engine::SceneObject& object) {
        return engine::Ref<engine::Component>(object.AddComponent<T>().Get());
    }
    static void Register(script::TypeBindingInfo&) { ComponentFactories::Set(script::TypeIdOf<T>(), &Make); }
};

// What a component's script constructor makes, whatever its arguments: one on no scene object.
template <class T>
engine::Ref<T> NewBareComponent() {
    return engine::Object::Make<T>();
}

}  // namespace ScriptBindings
