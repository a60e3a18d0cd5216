#include "bindings/runtime/engine/engine_object_wraps.h"

namespace ScriptBindings {

engine::Ref<engine::Component> EngineBindingOps::GetComponent(engine::SceneObject& object, script::HostTypeRef type) {
    if (type.Id == 0) return {};
    for (const auto& c : object.Components()) {
        if (!c.Alive()) continue;
        auto [ptr, dynamic] = script::DynamicTypeOf(c.Get());
        (void)ptr;
        if (script::HostTypes::IsAssignable(dynamic, type.Id)) return c;
    }
    return {};
}

}  // namespace ScriptBindings
