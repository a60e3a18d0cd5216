#pragma once

#include <typeindex>

#include "runtime/engine/object.h"
#include "runtime/script/binding.h"
#include "services/object_helper.h"

namespace ScriptBindings {

struct Tovik_ObjectHelper_Wrap {
    using Class = Tovik::ObjectHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ObjectHelper";

    // Any script value: the engine object behind it, or null for everything else.
    static const engine::Object* EngineObjectOf(const script::Variant& obj) {
        if (obj.Kind != script::NativeObject || !obj.Pointer) return nullptr;
        return static_cast<const engine::Object*>(
            script::HostTypes::Upcast(obj.Pointer, obj.Type, script::TypeIdOf<engine::Object>()));
    }
    static bool IsSceneObject(const script::Variant& obj) { return Class::IsSceneObject(EngineObjectOf(obj)); }
    static bool IsType(const script::Variant& obj, script::HostTypeRef type) {
        if (obj.IsNull()) return Class::IsType(nullptr, typeid(void));  // raises
        const engine::Object* object = EngineObjectOf(obj);
        if (type.Id == 0) return false;  // not a host type
        if (object) return Class::IsType(object, script::HostTypes::Get(type.Id).cpp);
        // Other host objects and values: the most derived type they crossed as.
        return obj.Kind == script::NativeObject && obj.Type == type.Id;
    }

    using Constructor = script::NoConstructor;  // static class
    using F_IsSceneObject = script::Static<"IsSceneObject", script::Fn<&IsSceneObject>>;
    using F_IsType = script::Static<"IsType", script::Fn<&IsType>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ObjectHelper_Wrap, Constructor, F_IsSceneObject, F_IsType>();
    }
};

}  // namespace ScriptBindings
