#pragma once

// What a script passes as a UI tween's target: the host object behind it, kept alive while tied.
// Anything else (numbers, plain script objects) ties to nothing.

#include "runtime/engine/object.h"
#include "runtime/script/convert.h"
#include "runtime/script/host_types.h"
#include "runtime/tween/target.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_tweens.h"

namespace ScriptBindings {

struct UiTweenTarget {
    static tween::Target Of(const script::Variant& v) {
        tween::Target t;
        if (v.Kind != script::NativeObject || !v.Pointer) return t;
        if (auto* o = static_cast<const engine::Object*>(
                script::HostTypes::Upcast(v.Pointer, v.Type, script::TypeIdOf<engine::Object>())))
            return tween::Target::Of(o);
        // UI objects: their disposal stops the tween, and disposing kills it by this identity.
        if (auto* o = static_cast<ui::Object*>(
                script::HostTypes::Upcast(v.Pointer, v.Type, script::TypeIdOf<ui::Object>())))
            return ui::ObjectTweens::TargetOf(o->shared_from_this());
        t.Key = v.Pointer;
        t.Keep = v.Keep;
        return t;
    }
};

}  // namespace ScriptBindings
