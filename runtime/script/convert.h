#pragma once

// Conversions between script values and host values, the argument kinds (ScriptValueType masks),
// by-reference holders, and script functions held by the host as delegates. binding.h builds the
// entries on top of these.
//
//   script value            host parameter                          mask
//   number                  integers, floats, doubles, enums         Number
//   BigInt                  int64_t / uint64_t                       BigInt
//   boolean                 bool (std::optional<bool> also null)     Boolean
//   string / null           std::string (null reads as "")           String | NullOrUndefined
//   host object / null      T*, T&, std::shared_ptr<T> (classes)     NativeObject | NullOrUndefined + type test
//   value object            trivially copyable structs by value      NativeObject + type test
//   function / host / null  std::function<R(A...)> (declared kinds)  Function | NativeObject | NullOrUndefined
//   ArrayBuffer, view, null std::vector<uint8_t> (always tested)     ArrayBuffer | NullOrUndefined
//   anything                script::Variant                          Any
// A non-const T& of a non-class-object type is a by-reference parameter: the script passes a holder
// made by Host.ref(v) and reads the new value back from holder.value.

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/BigInt.h>
#include <js/CallAndConstruct.h>
#include <js/CharacterEncoding.h>
#include <js/Conversions.h>
#include <js/Date.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/String.h>
#include <js/experimental/TypedData.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/script/script_env.h"
#include "runtime/script/script_value_type.h"

namespace script {

// ---- kinds ----

inline uint32_t KindOf(JSContext* cx, JS::HandleValue v) {
    if (v.isNullOrUndefined()) return NullOrUndefined;
    if (v.isNumber()) return Number;
    if (v.isString()) return String;
    if (v.isBoolean()) return Boolean;
    if (v.isBigInt()) return BigInt;
    if (!v.isObject()) return Unknow;
    JSObject* o = &v.toObject();
    const JSClass* c = JS::GetClass(o);
    if (c == &HostObjectClass || c == &ValueObjectClass) return NativeObject;
    if (JS_ObjectIsFunction(o)) return Function;
    if (JS::IsArrayBufferObject(o) || JS_IsArrayBufferViewObject(o)) return ArrayBuffer;
    bool is = false;
    if (JS::IsArrayObject(cx, v, &is) && is) return Array;
    JS::RootedObject ro(cx, o);
    if (JS::ObjectIsDate(cx, ro, &is) && is) return Date;
    JS_ClearPendingException(cx);
    return JsObject;
}

inline bool KindFits(uint32_t kind, uint32_t mask) { return kind != Invalid && (kind & ~mask) == 0; }

// ---- strings ----

// By length both ways: a text holding U+0000 keeps every character.
inline std::string ToStdString(JSContext* cx, JSString* str) {
    JSLinearString* linear = JS_EnsureLinearString(cx, str);
    if (!linear) throw PendingScriptException{};
    std::string out(JS::GetDeflatedUTF8StringLength(linear), '\0');
    out.resize(JS::DeflateStringToUTF8Buffer(linear, mozilla::Span<char>(out.data(), out.size())));
    return out;
}

inline bool PushString(JSContext* cx, std::string_view text, JS::MutableHandleValue out) {
    JSString* s = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size()));
    if (!s) return false;
    out.setString(s);
    return true;
}

// ---- type classes ----

class Variant;

template <class T> struct IsStdFunction : std::false_type {};
template <class R, class... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Handle types of their own (an engine object's reference): Get() gives the pointer, Shared() the owner.
template <class R>
concept RefLike = std::is_class_v<R> && requires(const R& r) {
    r.Shared();
    { r.Get() } -> std::convertible_to<const volatile void*>;
} && std::is_constructible_v<R, decltype(std::declval<const R&>().Get())>;

struct HostTypeRef;

template <class T, class U = std::remove_cv_t<T>>
concept SpecialClass = RefLike<U> || std::is_same_v<U, HostTypeRef> || std::is_same_v<U, std::string> ||
                       std::is_same_v<U, std::string_view> || std::is_same_v<U, std::vector<uint8_t>> ||
                       IsStdFunction<U>::value || IsSharedPtr<U>::value || IsOptional<U>::value ||
                       std::is_same_v<U, Variant>;
// Plain value records (vectors, colours, rectangles): boxed by default, raw copy once registered.
template <class T>
concept ValueStruct = std::is_class_v<T> && !SpecialClass<T> && std::is_trivially_copyable_v<T> &&
                      !std::is_polymorphic_v<T>;
// Host classes: reach scripts by handle.
template <class T>
concept HostClass = std::is_class_v<T> && !SpecialClass<T> && !ValueStruct<T>;
// Anything that can sit behind a handle: host classes, and records held by pointer or shared_ptr.
template <class T>
concept ObjectClass = std::is_class_v<T> && !SpecialClass<T>;

template <class T>
concept Numeric = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// What keeps a host object alive while a script holds its handle. Objects owned by shared_ptr keep a
// reference; others are observed (the host guarantees their memory, e.g. singletons or engine objects
// through their own handle type). Specialise for types with their own handles.
template <class T>
struct ObjectKeep {
    static std::shared_ptr<void> Keep(T* p) {
        if constexpr (requires { p->weak_from_this(); }) {
            if (auto sp = p->weak_from_this().lock()) return std::const_pointer_cast<void>(std::shared_ptr<const void>(sp));
        }
        return {};
    }
};

// Engine objects report destruction; a destroyed one raises the engine's error when used as self.
template <class T>
void CheckAlive(T* p) {
    if constexpr (requires { p->CheckAlive(); }) p->CheckAlive();
}

template <class T>
bool PushHostPointer(ScriptEnv& env, T* p, std::shared_ptr<void> keep, JS::MutableHandleValue out) {
    if (!p) {
        out.setNull();
        return true;
    }
    auto [ptr, type] = DynamicTypeOf(p);
    return env.PushObject(ptr, std::move(keep), type, true, out);
}

// The host object behind an argument, as T*; nullptr for null/undefined.
template <class T>
T* ReadHostPointer(ScriptEnv& env, JS::HandleValue v) {
    if (v.isNullOrUndefined()) return nullptr;
    return static_cast<T*>(env.Self(v, TypeIdOf<T>()));
}

template <class T>
bool IsHostObjectOf(ScriptEnv& env, JS::HandleValue v) {
    ObjectHandle h = v.isObject() ? env.HandleOf(&v.toObject()) : 0;
    return h != 0 && HostTypes::IsAssignable(env.TypeOfHandle(h), TypeIdOf<T>());
}

// ---- converters: Mask, Test (beyond the mask), Read, Push ----

// Parameter types whose test runs even for a member with a single signature (where the other kinds
// are read unchecked): a wrong value there would otherwise read as nothing and lose data.
template <class T> struct AlwaysTested : std::false_type {};
template <> struct AlwaysTested<std::vector<uint8_t>> : std::true_type {};
template <class T> struct AlwaysTested<std::optional<T>> : AlwaysTested<T> {};

template <class T, class = void>
struct Conv {
    static_assert(sizeof(T) == 0, "no script conversion for this type");
};

template <Numeric T>
struct Conv<T> {
    static constexpr uint32_t Mask = std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
                                             std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>
                                         ? BigInt
                                         : Number;
    static bool Test(ScriptEnv&, JS::HandleValue) { return true; }
    static T Read(ScriptEnv& env, JS::HandleValue v) {
        if constexpr (Mask == BigInt) {
            if (v.isBigInt()) {
                if constexpr (std::is_signed_v<T>) return static_cast<T>(JS::ToBigInt64(v.toBigInt()));
                else return static_cast<T>(JS::ToBigUint64(v.toBigInt()));
            }
        }
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            if (v.isInt32()) return static_cast<T>(v.toInt32());
        }
        double d = 0;
        if (v.isDouble()) d = v.toDouble();
        else if (!v.isNullOrUndefined() && !JS::ToNumber(env.Context(), v, &d)) throw PendingScriptException{};
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(d);
        } else {
            if (!std::isfinite(d)) return static_cast<T>(0);
            return static_cast<T>(static_cast<int64_t>(std::trunc(d)));
        }
    }
    static bool Push(ScriptEnv& env, T value, JS::MutableHandleValue out) {
        if constexpr (Mask == BigInt) {
            JS::BigInt* b = JS::NumberToBigInt(env.Context(), value);
            if (!b) return false;
            out.setBigInt(b);
        } else if constexpr (std::is_floating_point_v<T>) {
            // A double either way for scripts; the engine would test for a whole number to box it as
            // an int32, which costs as much as the rest of a small call.
            out.setDouble(JS::CanonicalizeNaN(static_cast<double>(value)));
        } else {
            out.setNumber(static_cast<double>(value));  // int32 when it fits
        }
        return true;
    }
};

template <>
struct Conv<bool> {
    static constexpr uint32_t Mask = Boolean;
    static bool Test(ScriptEnv&, JS::HandleValue) { return true; }
    static bool Read(ScriptEnv&, JS::HandleValue v) { return v.isBoolean() ? v.toBoolean() : JS::ToBoolean(v); }
    static bool Push(ScriptEnv&, bool value, JS::MutableHandleValue out) {
        out.setBoolean(value);
        return true;
    }
};

template <>
struct Conv<std::string> {
    static constexpr uint32_t Mask = String | NullOrUndefined;
    static bool Test(ScriptEnv&, JS::HandleValue) { return true; }
    static std::string Read(ScriptEnv& env, JS::HandleValue v) {
        if (v.isNullOrUndefined()) return {};
        JSString* s = v.isString() ? v.toString() : JS::ToString(env.Context(), v);
        if (!s) throw PendingScriptException{};
        return ToStdString(env.Context(), s);
    }
    static bool Push(ScriptEnv& env, const std::string& value, JS::MutableHandleValue out) {
        return PushString(env.Context(), value, out);
    }
};

template <class T>
struct Conv<std::optional<T>> {
    static constexpr uint32_t Mask = Conv<T>::Mask | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return v.isNullOrUndefined() || Conv<T>::Test(env, v); }
    static std::optional<T> Read(ScriptEnv& env, JS::HandleValue v) {
        if (v.isNullOrUndefined()) return std::nullopt;
        return Conv<T>::Read(env, v);
    }
    static bool Push(ScriptEnv& env, const std::optional<T>& value, JS::MutableHandleValue out) {
        if (!value) {
            out.setNull();
            return true;
        }
        return Conv<T>::Push(env, *value, out);
    }
};

// The bytes of an ArrayBuffer, or of the range an ArrayBuffer view (typed array, DataView) covers.
inline bool IsBytesObject(JSObject* o) { return JS::IsArrayBufferObject(o) || JS_IsArrayBufferViewObject(o); }

template <>
struct Conv<std::vector<uint8_t>> {
    static constexpr uint32_t Mask = ArrayBuffer | NullOrUndefined;
    static bool Test(ScriptEnv&, JS::HandleValue v) { return !v.isObject() || IsBytesObject(&v.toObject()); }
    static std::vector<uint8_t> Read(ScriptEnv&, JS::HandleValue v) {
        if (v.isNullOrUndefined()) return {};
        if (!v.isObject() || !IsBytesObject(&v.toObject()))
            throw engine::Exception("an ArrayBuffer or a view of one is required");
        JSObject* o = &v.toObject();
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        const uint8_t* data = nullptr;
        std::size_t length = 0;
        if (JS::IsArrayBufferObject(o)) {
            length = JS::GetArrayBufferByteLength(o);
            data = JS::GetArrayBufferData(o, &shared, nogc);
        } else {
            length = JS_GetArrayBufferViewByteLength(o);
            data = static_cast<const uint8_t*>(JS_GetArrayBufferViewData(o, &shared, nogc));
        }
        return data && length ? std::vector<uint8_t>(data, data + length) : std::vector<uint8_t>();
    }
    static bool Push(ScriptEnv& env, const std::vector<uint8_t>& value, JS::MutableHandleValue out) {
        JSObject* buffer = JS::NewArrayBuffer(env.Context(), value.size());
        if (!buffer) return false;
        if (!value.empty()) {
            bool shared = false;
            JS::AutoCheckCannotGC nogc;
            std::memcpy(JS::GetArrayBufferData(buffer, &shared, nogc), value.data(), value.size());
        }
        out.setObject(*buffer);
        return true;
    }
};

template <ObjectClass T>
struct Conv<T*> {
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return v.isNullOrUndefined() || IsHostObjectOf<T>(env, v); }
    static T* Read(ScriptEnv& env, JS::HandleValue v) { return ReadHostPointer<T>(env, v); }
    static bool Push(ScriptEnv& env, T* p, JS::MutableHandleValue out) {
        return PushHostPointer(env, p, p ? ObjectKeep<T>::Keep(p) : nullptr, out);
    }
};

template <ObjectClass T>
struct Conv<std::shared_ptr<T>> {
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return Conv<T*>::Test(env, v); }
    static std::shared_ptr<T> Read(ScriptEnv& env, JS::HandleValue v) {
        T* p = ReadHostPointer<T>(env, v);
        if (!p) return nullptr;
        return std::shared_ptr<T>(env.KeepOf(env.HandleOf(&v.toObject())), p);
    }
    static bool Push(ScriptEnv& env, const std::shared_ptr<T>& p, JS::MutableHandleValue out) {
        return PushHostPointer(env, p.get(), std::const_pointer_cast<void>(std::shared_ptr<const void>(p)), out);
    }
};

template <RefLike R>
struct Conv<R> {
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const R&>().Get())>>;
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return Conv<T*>::Test(env, v); }
    static R Read(ScriptEnv& env, JS::HandleValue v) {
        T* p = ReadHostPointer<T>(env, v);
        return p ? R(p) : R();
    }
    static bool Push(ScriptEnv& env, const R& r, JS::MutableHandleValue out) {
        return PushHostPointer(env, r.Get(), std::const_pointer_cast<void>(std::shared_ptr<const void>(r.Shared())), out);
    }
};

// Host classes by value (lists and the like): a boxed copy.
template <HostClass T>
struct Conv<T> {
    static constexpr uint32_t Mask = NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return Conv<T*>::Test(env, v); }
    static T Read(ScriptEnv& env, JS::HandleValue v) {
        T* p = ReadHostPointer<T>(env, v);
        if (!p) throw engine::NullReferenceException("null passed for a " + HostTypes::NameOf(TypeIdOf<T>()));
        return *p;
    }
    static bool Push(ScriptEnv& env, const T& value, JS::MutableHandleValue out) {
        auto box = std::make_shared<T>(value);
        T* raw = box.get();
        return env.PushObject(raw, std::move(box), TypeIdOf<T>(), false, out);
    }
};

template <ValueStruct T>
struct Conv<T> {
    static constexpr uint32_t Mask = NativeObject;
    static bool Test(ScriptEnv& env, JS::HandleValue v) {
        if (!v.isObject()) return false;
        if (env.IsBlittable(TypeIdOf<T>())) return ScriptEnv::IsValueObjectOf(&v.toObject(), TypeIdOf<T>());
        return IsHostObjectOf<T>(env, v);
    }
    static T Read(ScriptEnv& env, JS::HandleValue v) {
        T value{};
        if (v.isObject() && ScriptEnv::IsValueObjectOf(&v.toObject(), TypeIdOf<T>())) {
            ScriptEnv::ReadValueBytes<sizeof(T)>(&v.toObject(), &value);
        } else if (T* p = ReadHostPointer<T>(env, v)) {
            value = *p;
        }
        return value;
    }
    static bool Push(ScriptEnv& env, const T& value, JS::MutableHandleValue out) {
        if (env.IsBlittable(TypeIdOf<T>())) return env.PushValueBytes(TypeIdOf<T>(), &value, sizeof(T), out);
        auto box = std::make_shared<T>(value);
        T* raw = box.get();
        return env.PushObject(raw, std::move(box), TypeIdOf<T>(), false, out);
    }
};

// A host type named by its constructor (Host.Engine.Transform), for operations taking a type.
struct HostTypeRef {
    TypeId Id = 0;
};

template <>
struct Conv<HostTypeRef> {
    static constexpr uint32_t Mask = Function | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) { return !v.isObject() || env.TypeOfConstructor(&v.toObject()) != 0; }
    static HostTypeRef Read(ScriptEnv& env, JS::HandleValue v) {
        return {v.isObject() ? env.TypeOfConstructor(&v.toObject()) : 0};
    }
    static bool Push(ScriptEnv& env, HostTypeRef t, JS::MutableHandleValue out) {
        JSObject* ctor = t.Id ? env.ConstructorOf(t.Id) : nullptr;
        if (ctor) out.setObject(*ctor);
        else out.setNull();
        return true;
    }
};

// ---- script objects held by the host ----

// Keeps a script object rooted while the host holds this; the slot is given back at the next Tick
// after the last holder drops it. Safe to outlive the environment.
class HeldObject {
public:
    HeldObject(ScriptEnv& env, JSObject* obj) : _env(&env), _alive(env.Alive()), _slot(env.HoldScriptObject(obj)) {}
    ~HeldObject() {
        if (*_alive) _env->ReleaseScriptObject(_slot);
    }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    ScriptEnv* Env() const { return *_alive ? _env : nullptr; }
    JSObject* Get() const { return _env->HeldScriptObject(_slot); }
    int32_t Slot() const { return _slot; }

private:
    ScriptEnv* _env;
    std::shared_ptr<std::atomic<bool>> _alive;
    int32_t _slot;
};

template <class R, class... A>
R CallScript(const HeldObject& fn, A... args);

// A script function handed to the host as a delegate. A call may outlive the thunk (the script
// replaces the callback that holds it): nothing of it is used after the script started.
template <class R, class... A>
struct DelegateThunk {
    std::shared_ptr<HeldObject> fn;
    R operator()(A... args) const { return CallScript<R, A...>(*fn, std::forward<A>(args)...); }
};

template <class R, class... A>
struct Conv<std::function<R(A...)>> {
    using F = std::function<R(A...)>;
    static constexpr uint32_t Mask = Function | NativeObject | NullOrUndefined;
    static bool Test(ScriptEnv& env, JS::HandleValue v) {
        return !v.isObject() || JS_ObjectIsFunction(&v.toObject()) || IsHostObjectOf<F>(env, v);
    }
    static F Read(ScriptEnv& env, JS::HandleValue v) {
        if (!v.isObject()) return nullptr;
        JSObject* o = &v.toObject();
        if (JS_ObjectIsFunction(o)) {
            if (!env.IsDelegateKind(typeid(F)))
                throw engine::Exception(std::string("no delegate kind declared for ") + typeid(F).name());
            return DelegateThunk<R, A...>{std::make_shared<HeldObject>(env, o)};
        }
        F* boxed = ReadHostPointer<F>(env, v);
        return boxed ? *boxed : nullptr;
    }
    static bool Push(ScriptEnv& env, const F& f, JS::MutableHandleValue out) {
        if (!f) {
            out.setNull();
            return true;
        }
        if (auto* thunk = f.template target<DelegateThunk<R, A...>>(); thunk && thunk->fn->Env() == &env) {
            out.setObject(*thunk->fn->Get());
            return true;
        }
        auto box = std::make_shared<F>(f);
        F* raw = box.get();
        return env.PushObject(raw, std::move(box), TypeIdOf<F>(), false, out);
    }
};

// True when both delegates are the same script function (event removal compares this way).
template <class R, class... A>
bool SameDelegate(const std::function<R(A...)>& a, const std::function<R(A...)>& b) {
    auto* x = a.template target<DelegateThunk<R, A...>>();
    auto* y = b.template target<DelegateThunk<R, A...>>();
    return x && y && x->fn->Env() && x->fn->Env() == y->fn->Env() && x->fn->Get() == y->fn->Get();
}

// ---- any value (an `object` parameter) ----

class Variant {
public:
    uint32_t Kind = NullOrUndefined;
    double NumberValue = 0;
    bool BoolValue = false;
    int64_t BigIntValue = 0;
    std::string Text;
    void* Pointer = nullptr;          // host object
    std::shared_ptr<void> Keep;
    TypeId Type = 0;
    uint8_t Bytes[MaxRawCopySize] = {};  // raw-copy value
    std::shared_ptr<HeldObject> Script;  // plain object, array, function, date, ArrayBuffer

    bool IsNull() const { return Kind == NullOrUndefined; }
};

template <>
struct Conv<Variant> {
    static constexpr uint32_t Mask = Any;
    static bool Test(ScriptEnv&, JS::HandleValue) { return true; }
    static Variant Read(ScriptEnv& env, JS::HandleValue v) {
        Variant r;
        r.Kind = KindOf(env.Context(), v);
        switch (r.Kind) {
            case Number: r.NumberValue = v.toNumber(); break;
            case Boolean: r.BoolValue = v.toBoolean(); break;
            case String: r.Text = ToStdString(env.Context(), v.toString()); break;
            case BigInt: r.BigIntValue = JS::ToBigInt64(v.toBigInt()); break;
            case NativeObject: {
                JSObject* o = &v.toObject();
                if (JS::GetClass(o) == &ValueObjectClass) {
                    r.Type = JS::GetReservedSlot(o, 0).toInt32();
                    ScriptEnv::ReadValueBytes(o, r.Bytes, MaxRawCopySize);
                } else if (ObjectHandle h = env.HandleOf(o)) {
                    r.Pointer = env.PointerOf(h);
                    r.Keep = env.KeepOf(h);
                    r.Type = env.TypeOfHandle(h);
                }
                break;
            }
            case NullOrUndefined: case Unknow: break;
            default: r.Script = std::make_shared<HeldObject>(env, &v.toObject()); break;
        }
        return r;
    }
    static bool Push(ScriptEnv& env, const Variant& value, JS::MutableHandleValue out) {
        switch (value.Kind) {
            case Number: out.setNumber(value.NumberValue); return true;
            case Boolean: out.setBoolean(value.BoolValue); return true;
            case String: return PushString(env.Context(), value.Text, out);
            case BigInt: return Conv<int64_t>::Push(env, value.BigIntValue, out);
            case NativeObject:
                if (!value.Pointer) return env.PushValueBytes(value.Type, value.Bytes, MaxRawCopySize, out);
                return env.PushObject(value.Pointer, value.Keep, value.Type, true, out);
            default:
                if (value.Script && value.Script->Env() == &env) {
                    out.setObject(*value.Script->Get());
                    return true;
                }
                out.setNull();
                return true;
        }
    }
};

// ---- calling script functions from host code ----

template <class T>
void PushOrThrow(ScriptEnv& env, const T& value, JS::MutableHandleValue out) {
    if (!Conv<std::remove_cvref_t<T>>::Push(env, value, out)) throw PendingScriptException{};
}

// `fn` is not touched once the script runs: the script may drop the last holder of it.
template <class R, class... A>
R CallScript(const HeldObject& fn, A... args) {
    ScriptEnv* env = fn.Env();
    if (!env) throw engine::Exception("script function called after its environment was destroyed");
    JSContext* cx = env->Context();
    JSAutoRealm realm(cx, env->Global());
    try {
        JS::RootedValueArray<sizeof...(A) + 1> argv(cx);  // one spare: arrays of zero are not allowed
        std::size_t i = 0;
        (PushOrThrow(*env, args, argv[i++]), ...);
        JS::RootedValue callee(cx, JS::ObjectValue(*fn.Get()));
        JS::RootedValue result(cx);
        JS::HandleValueArray passed = JS::HandleValueArray::subarray(argv, 0, sizeof...(A));
        if (!JS::Call(cx, JS::UndefinedHandleValue, callee, passed, &result)) throw PendingScriptException{};
        if constexpr (!std::is_void_v<R>) return Conv<std::remove_cvref_t<R>>::Read(*env, result);
    } catch (const PendingScriptException&) {
        throw env->TakeScriptError();
    }
}

// A global of the environment converted to a host value (a test's way in, and the runner's).
template <class T>
T GetGlobal(ScriptEnv& env, const char* name) {
    JSContext* cx = env.Context();
    JSAutoRealm realm(cx, env.Global());
    JS::RootedObject global(cx, env.Global());
    JS::RootedValue v(cx);
    try {
        if (!JS_GetProperty(cx, global, name, &v)) throw PendingScriptException{};
        return Conv<T>::Read(env, v);
    } catch (const PendingScriptException&) {
        throw env.TakeScriptError();
    }
}

template <class T>
void SetGlobal(ScriptEnv& env, const char* name, const T& value) {
    JSContext* cx = env.Context();
    JSAutoRealm realm(cx, env.Global());
    JS::RootedObject global(cx, env.Global());
    JS::RootedValue v(cx);
    try {
        PushOrThrow(env, value, &v);
        if (!JS_SetProperty(cx, global, name, v)) throw PendingScriptException{};
    } catch (const PendingScriptException&) {
        throw env.TakeScriptError();
    }
}

}  // namespace script
