#pragma once

// Tweens reach scripts as boxed handles of their own kind (a sequence as a sequence, any other
// tween as a tweener), a null handle as null. Every binding that passes tweens includes this.

#include <memory>
#include <type_traits>

#include "runtime/script/convert.h"
#include "runtime/tween/tween.h"

namespace script {

template <class H>
struct TweenHandleConv {
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return v.isNullOrUndefined() || IsHostObjectOf<H>(env, v); }
    static H Read(ScriptEnv& env, JS::HandleValue v) {
        H* p = ReadHostPointer<H>(env, v);
        return p ? *p : H{};
    }
    static bool Push(ScriptEnv& env, const H& h, JS::MutableHandleValue out) {
        if (h.IsNull()) {
            out.setNull();
            return true;
        }
        if (h.IsSequence() || std::is_same_v<H, tween::Sequence>) return box(env, tween::Sequence(h.Id()), out);
        return box(env, tween::Tweener(h.Id()), out);
    }
    template <class K>
    static bool box(ScriptEnv& env, const K& k, JS::MutableHandleValue out) {
        auto b = std::make_shared<K>(k);
        K* raw = b.get();
        return env.PushObject(raw, std::move(b), TypeIdOf<K>(), false, out);
    }
};

template <> struct Conv<tween::Tween> : TweenHandleConv<tween::Tween> {};
template <> struct Conv<tween::Tweener> : TweenHandleConv<tween::Tweener> {};
template <> struct Conv<tween::Sequence> : TweenHandleConv<tween::Sequence> {};

}  // namespace script
