/*
 * Converts tweeners between native code and scripts: Test accepts null, undefined or a boxed
 * tweener, Read copies the tweener out, and Push puts a copy into a new box.
 */
#pragma once

// UI tweeners reach scripts as boxed handles (copies share the tween), a null handle as null.

#include <memory>

#include "runtime/script/convert.h"
#include "runtime/ui/tweener.h"

namespace script {

template <>
struct Conv<ui::Tweener> {
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) {
        return v.isNullOrUndefined() || IsHostObjectOf<ui::Tweener>(env, v);
    }
    static ui::Tweener Read(ScriptEnv& env, JS::HandleValue v) {
        ui::Tweener* p = ReadHostPointer<ui::Tweener>(env, v);
        return p ? *p : ui::Tweener{};
    }
    static bool Push(ScriptEnv& env, const ui::Tweener& t, JS::MutableHandleValue out) {
        if (t.IsNull()) {
            out.setNull();
            return true;
        }
        auto box = std::make_shared<ui::Tweener>(t);
        // Taken before the call, because arguments are evaluated in no fixed order and box could
        // already be moved from.
        ui::Tweener* raw = box.get();
        return env.PushObject(raw, std::move(box), TypeIdOf<ui::Tweener>(), false, out);
    }
};

}  // namespace script
