/*
 * Generates, at compile time, the native functions through which scripts reach C++ members, and
 * the table that registers them. A call lands in Entry, which builds a CallInfo and runs the
 * Invoke of its entry type. There SelfAccess resolves the self, OverloadSet picks an OverloadCall,
 * and that reads the arguments through Param, calls the function, pushes the result and writes
 * by-reference arguments back. A raw-copy self is worked on as a local copy, so an entry that may
 * change it has to call Commit after the call. MakeRegisterInfo collects the entries of one
 * binding class.
 */
#pragma once

// The declarative binding layer. A binding class names its host class and lists one entry per member,
// in the order of the member table it implements; templates generate the entries (argument tests,
// overload choice by count and kinds, defaults, by-reference write-back, results, the error guard).
//
//   namespace ScriptBindings {
//   struct Tovik_AssetManager_Wrap {
//       using Class = Tovik::AssetManager;
//       using Base = void;                                   // nearest registered base class, or void
//       static constexpr script::FixedString FullName = "Tovik.AssetManager";
//
//       using Constructor = script::NoConstructor;           // static class: construction refused
//       using F_Release = script::Static<"Release",          // overloads in declaration order
//           script::Fn<script::Overload<void(const std::string&, bool)>(&Class::Release)>,
//           script::Fn<script::Overload<void(const std::string&, Tovik::AssetType, bool)>(&Class::Release), false>>;
//       using G_Count = script::Getter<"Count", &Class::Count>;
//
//       static script::TypeBindingInfo GetRegisterInfo() {
//           return script::MakeRegisterInfo<Tovik_AssetManager_Wrap, Constructor, F_Release, G_Count>();
//       }
//   };
//   }
//   // in the register, at the type's place in the order:
//   script::AddLazy<ScriptBindings::Tovik_AssetManager_Wrap>(env);
//
// Entries: Constructor<Wrap, Fn...> (Fn<&script::New<T, Args...>>, Fn<&script::Value<V, Args...>>),
// Method<"Name", Fn...> (member functions, or free functions whose first parameter is the self: the
// extension operations), Static<"Name", Fn...> (static functions), Getter/Setter/Field/Property<"Name", ...>
// over member data pointers, getter/setter member functions, static variables or free functions,
// EventAdd/EventRemove<"Name", &Add>. Fn<&F, defaults...> gives trailing defaults as values
// (numbers, bools, enums, nullptr, script::FixedString for text); FnOut<mask, &F, ...> marks output
// parameters (bit i: parameter i) so any holder matches them.
// Raw-copy value types add `static constexpr bool BlittableCopy = true;` and
// `static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<V>(env); }`.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/script/convert.h"

namespace script {

// Carries a string literal as a template argument, which needs the array to be public. N counts
// the terminating NUL: "Release" gives N = 8 and a string_view of length 7.
template <std::size_t N>
struct FixedString {
    char value[N];
    constexpr FixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) value[i] = s[i];
    }
    constexpr const char* c_str() const { return value; }
    operator std::string_view() const { return {value, N - 1}; }
};

template <class T> struct IsFixedString : std::false_type {};
template <std::size_t N> struct IsFixedString<FixedString<N>> : std::true_type {};

// Picks one overload of a member or function: script::Overload<int(int, float)>(&Class::Name).
template <class Sig, class C>
constexpr auto Overload(Sig C::*member) { return member; }
template <class Sig>
constexpr auto Overload(Sig* function) { return function; }

// What a binding entry receives: the context, the call's arguments, the environment.
struct CallInfo {
    JSContext* cx;
    JS::CallArgs args;
    ScriptEnv* env;
    CallInfo(JSContext* c, unsigned argc, JS::Value* vp)
        : cx(c), args(JS::CallArgsFromVp(argc, vp)), env(ScriptEnv::FromContext(c)) {
        NoteHostEntry();
    }
    int Argc() const { return static_cast<int>(args.length()); }
    // An index past the end gives undefined, so a missing argument can be read like any other.
    JS::HandleValue Arg(int i) const { return args.get(static_cast<unsigned>(i)); }
};

// Call inside a catch block: turns the exception into the script error "c# exception:...,stack:...".
bool RaiseHostError(JSContext* cx);
bool RaiseInvalidArguments(JSContext* cx, std::string_view member, std::string_view suffix = {});

// The one error guard of every entry.
template <class E>
bool Entry(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        return E::Invoke(c);
    } catch (...) {
        // RaiseHostError finds the exception type by rethrowing it with a bare throw, so it must
        // run while this handler is active.
        return RaiseHostError(cx);
    }
}

// ---- signatures ----

template <class... T> struct TypeList {
    static constexpr std::size_t Size = sizeof...(T);
};
template <class L> struct Tail;
// OverloadCall names Tail<Args>::Type for plain functions too, including those without parameters,
// so the empty list needs its own case to compile.
template <> struct Tail<TypeList<>> { using Type = TypeList<>; using Head = void; };
template <class H, class... T> struct Tail<TypeList<H, T...>> { using Type = TypeList<T...>; using Head = H; };
template <std::size_t I, class L> struct At;
template <std::size_t I, class... T> struct At<I, TypeList<T...>> { using Type = std::tuple_element_t<I, std::tuple<T...>>; };

// Takes a function pointer type apart. The const and noexcept forms are distinct types that the
// plain patterns do not match, so they inherit the result from them; a form not listed here fails
// to compile.
template <class F> struct FnTraits;
template <class R, class... A> struct FnTraits<R (*)(A...)> {
    using Self = void; using Ret = R; using Args = TypeList<A...>; static constexpr bool Member = false;
};
template <class R, class... A> struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...)> {
    using Self = C; using Ret = R; using Args = TypeList<A...>; static constexpr bool Member = true;
};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

template <class P> using SelfOf = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;

// ---- parameters ----

template <class P, bool Out = false>
struct Param {  // by value or const&
    using T = std::remove_cvref_t<P>;
    using Storage = T;
    // The kind mask comes first, so Conv<T>::Test only sees values whose kind fits.
    static bool Match(ScriptEnv& env, JS::HandleValue v) {
        return KindFits(KindOf(env.Context(), v), Conv<T>::Mask) && Conv<T>::Test(env, v);
    }
    static Storage Read(ScriptEnv& env, JS::HandleValue v) { return Conv<T>::Read(env, v); }
    // A by-value parameter is moved out of the storage, which must not be read again after the
    // call; a const& refers to the storage itself, kept alive by the tuple in CallAll.
    static P Pass(Storage& s) {
        if constexpr (std::is_reference_v<P>) return s;
        else return std::move(s);
    }
    static bool WriteBack(ScriptEnv&, JS::HandleValue, Storage&) { return true; }
};

// A view owns no text, so the characters are held in a std::string for the length of the call. A
// function that keeps the view beyond its return is left with a dangling one.
template <bool Out>
struct Param<std::string_view, Out> {
    using Storage = std::string;
    static bool Match(ScriptEnv& env, JS::HandleValue v) { return Param<std::string>::Match(env, v); }
    static Storage Read(ScriptEnv& env, JS::HandleValue v) { return Conv<std::string>::Read(env, v); }
    static std::string_view Pass(Storage& s) { return s; }
    static bool WriteBack(ScriptEnv&, JS::HandleValue, Storage&) { return true; }
};

template <ObjectClass T, bool Out>
struct Param<T*, Out> {
    using Storage = T*;
    static bool Match(ScriptEnv& env, JS::HandleValue v) {
        return KindFits(KindOf(env.Context(), v), Conv<T*>::Mask) && Conv<T*>::Test(env, v);
    }
    static Storage Read(ScriptEnv& env, JS::HandleValue v) { return ReadHostPointer<T>(env, v); }
    static T* Pass(Storage s) { return s; }
    static bool WriteBack(ScriptEnv&, JS::HandleValue, Storage&) { return true; }
};

// The last step before a pointer becomes a reference. Null is thrown here, because binding a
// reference to it would be undefined behaviour; Entry then reports it as a script error.
template <class T>
T& DerefArgument(T* p) {
    if (!p) throw engine::NullReferenceException("null passed where a " + HostTypes::NameOf(TypeIdOf<T>()) +
                                                 " is required");
    return *p;
}

// Matches and reads like the pointer form, so a script passes the host object itself and not a
// holder; the null check waits until Pass.
template <HostClass T, bool Out>
struct Param<T&, Out> : Param<std::remove_const_t<T>*> {
    using Storage = std::remove_const_t<T>*;
    static T& Pass(Storage s) { return DerefArgument(s); }
};
template <HostClass T, bool Out>
struct Param<const T&, Out> : Param<T&, Out> {};

// By reference: the script passes a holder object; its `value` is read before and written after.
template <class T, bool Out>
    requires(!HostClass<T> && !std::is_const_v<T>)
struct Param<T&, Out> {
    using Storage = T;
    static bool Holder(ScriptEnv& env, JS::HandleValue v) {
        return v.isObject() && KindOf(env.Context(), v) == JsObject;
    }
    static bool Inner(ScriptEnv& env, JS::HandleValue v, JS::MutableHandleValue inner) {
        JS::RootedObject holder(env.Context(), &v.toObject());
        return JS_GetProperty(env.Context(), holder, "value", inner);
    }
    static bool Match(ScriptEnv& env, JS::HandleValue v) {
        if (!Holder(env, v)) return false;
        // An output parameter accepts any holder without looking at its `value`, so overloads that
        // differ only in the type of an output parameter cannot be told apart and the first one
        // declared wins.
        if constexpr (Out) return true;
        JS::RootedValue inner(env.Context());
        // Reading `value` can run a script getter that throws. That error is already pending, and
        // this exception type makes RaiseHostError leave it as it is.
        if (!Inner(env, v, &inner)) throw PendingScriptException{};
        return Param<T>::Match(env, inner);
    }
    static Storage Read(ScriptEnv& env, JS::HandleValue v) {
        if constexpr (Out) return Storage{};
        // An unchecked call gets here without Match. Something other than a holder then gives a
        // value-initialised T, and WriteBack skips it in the same way.
        if (!Holder(env, v)) return Storage{};
        JS::RootedValue inner(env.Context());
        if (!Inner(env, v, &inner)) throw PendingScriptException{};
        return Conv<T>::Read(env, inner);
    }
    static T& Pass(Storage& s) { return s; }
    static bool WriteBack(ScriptEnv& env, JS::HandleValue v, Storage& s) {
        if (!Holder(env, v)) return true;
        JS::RootedObject holder(env.Context(), &v.toObject());
        JS::RootedValue value(env.Context());
        return Conv<T>::Push(env, s, &value) && JS_SetProperty(env.Context(), holder, "value", value);
    }
};

// ---- results ----

template <class R>
bool PushResult(ScriptEnv& env, R&& r, JS::MutableHandleValue out) {
    using T = std::remove_cvref_t<R>;
    // R keeps the value category of the result. A host class returned as T& goes out by the
    // address of that very object, while one returned by value goes through Conv<T>, since the
    // address of a temporary would dangle. Const is cast away on the pointer paths, so scripts get
    // the same type either way.
    if constexpr (std::is_pointer_v<T> && ObjectClass<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        return Conv<U*>::Push(env, const_cast<U*>(r), out);
    } else if constexpr (std::is_lvalue_reference_v<R> && HostClass<std::remove_cv_t<T>>) {
        return Conv<T*>::Push(env, const_cast<T*>(&r), out);
    } else if constexpr (std::is_same_v<T, const char*>) {
        return r ? PushString(env.Context(), r, out) : (out.setNull(), true);
    } else {
        return Conv<T>::Push(env, r, out);
    }
}

// ---- self ----

struct NoLocal {};

// Resolves the `this` of a script call to an S*. For a value struct registered as raw-copy, ptr
// points at `local`, so it is valid only while this object lives, and changes are lost without
// Commit. Otherwise ptr is the host object, and `value` stays null, which is how Commit knows
// there is nothing to write.
template <class S>
struct SelfAccess {
    S* ptr = nullptr;
    JS::Rooted<JSObject*> value;
    [[no_unique_address]] std::conditional_t<ValueStruct<S>, S, NoLocal> local{};

    explicit SelfAccess(CallInfo& c) : value(c.cx) {
        if constexpr (ValueStruct<S>) {
            if (c.env->IsBlittable(TypeIdOf<S>())) {
                JS::HandleValue self = c.args.thisv();
                // The type is checked before the bytes are read as an S; otherwise a method called
                // on an unrelated object would reinterpret that object's contents.
                if (!self.isObject() || !ScriptEnv::IsValueObjectOf(&self.toObject(), TypeIdOf<S>()))
                    throw engine::NullReferenceException("Object reference not set to an instance of " +
                                                         HostTypes::NameOf(TypeIdOf<S>()));
                value = &self.toObject();
                S read;  // a whole object: GCC takes &local for its first field
                ScriptEnv::ReadValueBytes<sizeof(S)>(value, &read);
                local = read;
                ptr = &local;
                return;
            }
        }
        ptr = static_cast<S*>(c.env->Self(c.args.thisv(), TypeIdOf<S>()));
        CheckAlive(ptr);
    }
    // Raw-copy values: the changed bytes go back in place.
    void Commit() {
        if constexpr (ValueStruct<S>) {
            if (value) ScriptEnv::WriteValueBytes<sizeof(S)>(value, &local);
        }
    }
};

// ---- overloads ----

template <class S, class V>
S MakeDefault(const V& v) {
    // Turns a default into the parameter's storage type. Text goes through std::string, which is
    // also the storage of a string_view parameter; nullptr becomes an empty S, such as a null
    // pointer; numbers, bools and enums are cast.
    if constexpr (IsFixedString<V>::value) return S(std::string(v.value));
    else if constexpr (std::is_same_v<V, std::nullptr_t>) return S{};
    else return static_cast<S>(v);
}

template <unsigned OutMask, auto F, auto... Defaults>
struct FnImpl {
    static constexpr auto Func = F;
    static constexpr unsigned Out = OutMask;
    static constexpr std::size_t DefaultCount = sizeof...(Defaults);
    template <std::size_t I>
    static constexpr auto Default() { return std::get<I>(std::make_tuple(Defaults...)); }
};
template <auto F, auto... Defaults> using Fn = FnImpl<0, F, Defaults...>;
template <unsigned OutMask, auto F, auto... Defaults> using FnOut = FnImpl<OutMask, F, Defaults...>;

// One function as seen by a script call. For an extension function the self is taken off the
// parameter list first, so N, the index I, the bits of the output mask and the script's argument
// positions all count from the parameter after the self.
template <bool Instance, class Tag>
struct OverloadCall {
    // Being constexpr makes F const, so the cv is stripped below before FnTraits can match it.
    static constexpr auto F = Tag::Func;
    using Traits = FnTraits<std::remove_cv_t<decltype(F)>>;
    static constexpr bool Ext = Instance && !Traits::Member;  // free function whose first parameter is the self
    using Params = std::conditional_t<Ext, typename Tail<typename Traits::Args>::Type, typename Traits::Args>;
    using Ret = typename Traits::Ret;
    static constexpr int N = static_cast<int>(Params::Size);
    static constexpr int D = static_cast<int>(Tag::DefaultCount);
    static_assert(D <= N, "more defaults than parameters");

    template <std::size_t I> using P = Param<typename At<I, Params>::Type, ((Tag::Out >> I) & 1u) != 0>;
    template <std::size_t I> using Storage = typename P<I>::Storage;

    // A static call has self type void and so a void* self, which lets Static and Constructor pass
    // nullptr through the same Dispatch and Call.
    static auto SelfType() {
        if constexpr (!Instance) return std::type_identity<void>{};
        else if constexpr (Ext) return std::type_identity<SelfOf<typename Tail<typename Traits::Args>::Head>>{};
        else return std::type_identity<typename Traits::Self>{};
    }
    using SelfT = typename decltype(SelfType())::type;
    using SelfPtr = std::conditional_t<std::is_void_v<SelfT>, void*, SelfT*>;

    // With N = 3 and D = 1, two or three arguments are accepted; fewer or more rule the overload
    // out.
    static bool Accepts(int argc) { return argc >= N - D && argc <= N; }
    static constexpr bool Tested = []<std::size_t... I>(std::index_sequence<I...>) {
        return (AlwaysTested<std::remove_cvref_t<typename At<I, Params>::Type>>::value || ...);
    }(std::make_index_sequence<N>{});

    static bool Matches(CallInfo& c) { return MatchAll(c, std::make_index_sequence<N>{}); }
    template <std::size_t... I>
    static bool MatchAll(CallInfo& c, std::index_sequence<I...>) {
        int argc = c.Argc();
        // A missing argument counts as a match because ReadArg fills in its default; Accepts has
        // already checked that only defaulted ones are missing.
        return ((static_cast<int>(I) >= argc || P<I>::Match(*c.env, c.Arg(static_cast<int>(I)))) && ...);
    }

    template <std::size_t I>
    static Storage<I> ReadArg(CallInfo& c) {
        // Only the last D parameters have a default to instantiate. With N = 3 and D = 1 that is I
        // = 2: a call with two arguments finds 2 >= 2 and takes Default<0>.
        if constexpr (static_cast<int>(I) >= N - D) {
            if (static_cast<int>(I) >= c.Argc())
                return MakeDefault<Storage<I>>(Tag::template Default<I - static_cast<std::size_t>(N - D)>());
        }
        return P<I>::Read(*c.env, c.Arg(static_cast<int>(I)));
    }

    static bool Call(CallInfo& c, SelfPtr self) { return CallAll(c, self, std::make_index_sequence<N>{}); }

    template <std::size_t... I>
    static bool CallAll(CallInfo& c, [[maybe_unused]] SelfPtr self, std::index_sequence<I...>) {
        // The tuple outlives both the call and the write-back, so the views and references made by
        // Pass stay valid, and WriteBack sees what the function stored.
        std::tuple<Storage<I>...> st{ReadArg<I>(c)...};  // braces: read left to right
        // decltype(auto) keeps a returned reference a reference; with plain auto the object would
        // be copied and PushResult would treat it as a value.
        auto invoke = [&]() -> decltype(auto) {
            if constexpr (!Instance) {
                return std::invoke(F, P<I>::Pass(std::get<I>(st))...);
            } else if constexpr (Ext) {
                using Head = typename Tail<typename Traits::Args>::Head;
                if constexpr (std::is_pointer_v<Head>) return std::invoke(F, self, P<I>::Pass(std::get<I>(st))...);
                else return std::invoke(F, *self, P<I>::Pass(std::get<I>(st))...);
            } else {
                return std::invoke(F, *self, P<I>::Pass(std::get<I>(st))...);
            }
        };
        if constexpr (std::is_void_v<Ret>) {
            invoke();
            c.args.rval().setUndefined();
        } else {
            decltype(auto) r = invoke();
            if (!PushResult<decltype(r)>(*c.env, std::forward<decltype(r)>(r), c.args.rval())) return false;
        }
        int argc = c.Argc();
        // Parameters filled from defaults have no script argument to write to and are skipped. The
        // fold stops at the first failed write and makes the whole call return false.
        return ((static_cast<int>(I) >= argc || P<I>::WriteBack(*c.env, c.Arg(static_cast<int>(I)), std::get<I>(st))) &&
                ...);
    }
};

// Tries the overloads in declaration order; a single one without defaults is called unchecked unless
// it takes bytes.
template <bool Instance, class... Fns>
struct OverloadSet {
    using First = OverloadCall<Instance, std::tuple_element_t<0, std::tuple<Fns...>>>;
    using SelfT = typename First::SelfT;
    using SelfPtr = typename First::SelfPtr;
    // Dispatch hands one self pointer, typed by the first overload, to all of them. An overload
    // declared in a base class has that base as its self type, so it cannot be listed beside one
    // declared in the derived class.
    static_assert((std::is_same_v<SelfT, typename OverloadCall<Instance, Fns>::SelfT> && ...),
                  "overloads of one member share their self type");
    // Unchecked also means that the argument count is not tested: missing arguments are read as
    // undefined and extra ones are ignored.
    static constexpr bool Unchecked = sizeof...(Fns) == 1 && First::D == 0 && !First::Tested;

    // -1: no overload fits.
    static int Dispatch(CallInfo& c, SelfPtr self) {
        if constexpr (Unchecked) {
            return First::Call(c, self) ? 1 : 0;
        } else {
            int argc = c.Argc();
            // Stays -1 until an overload is chosen. A failed call sets 0, which also ends the
            // search, so no second overload runs after a first one was called.
            int result = -1;
            ((result < 0 && OverloadCall<Instance, Fns>::Accepts(argc) && OverloadCall<Instance, Fns>::Matches(c)
                  ? (result = OverloadCall<Instance, Fns>::Call(c, self) ? 1 : 0)
                  : 0),
             ...);
            return result;
        }
    }
};

// ---- entries ----

template <FixedString Name, class... Fns>
struct Method {
    using Set = OverloadSet<true, Fns...>;
    static bool Invoke(CallInfo& c) {
        SelfAccess<typename Set::SelfT> self(c);
        int r = Set::Dispatch(c, self.ptr);
        if (r < 0) return RaiseInvalidArguments(c.cx, Name);
        // Runs for r == 0 too, where the function may have changed the copy before its result or
        // write-back failed. An exception skips it, so a raw-copy self then keeps its old bytes.
        self.Commit();
        return r == 1;
    }
    // The flag in the key marks an instance method, which keeps it apart from a static one of the
    // same name.
    static void Register(TypeBindingInfo& info) { info.Methods[MethodKey{std::string(Name), false}] = &Entry<Method>; }
};

template <FixedString Name, class... Fns>
struct Static {
    using Set = OverloadSet<false, Fns...>;
    static bool Invoke(CallInfo& c) {
        int r = Set::Dispatch(c, nullptr);
        if (r < 0) return RaiseInvalidArguments(c.cx, Name);
        return r == 1;
    }
    static void Register(TypeBindingInfo& info) { info.Methods[MethodKey{std::string(Name), true}] = &Entry<Static>; }
};

// Construction is a static call to a function that returns the new object, such as New or Value;
// the pushed result is what the script receives.
template <class Wrap, class... Fns>
struct Constructor {
    using Set = OverloadSet<false, Fns...>;
    static bool Invoke(CallInfo& c) {
        int r = Set::Dispatch(c, nullptr);
        if (r < 0) return RaiseInvalidArguments(c.cx, Wrap::FullName, " constructor");
        return r == 1;
    }
    static void Register(TypeBindingInfo& info) { info.Constructor = &Entry<Constructor>; }
};

// Static, abstract and unexposed classes: every construction is refused.
struct NoConstructor {
    static void Register(TypeBindingInfo& info) { info.Constructor = nullptr; }
};

// The argument types are spelled out, as in New<T, int>, so that &New<T, int> names one function
// whose signature FnTraits can read.
template <class T, class... A>
std::shared_ptr<T> New(A... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}
template <class V, class... A>
V Value(A... args) {
    if constexpr (sizeof...(A) == 0) {
        V zero;  // all fields zero, whatever the record's own defaults
        std::memset(static_cast<void*>(&zero), 0, sizeof(V));
        return zero;
    } else {
        // For an aggregate the arguments fill the fields in order, and fields left over take their
        // own defaults, unlike the zero-argument form. Braces also refuse narrowing, so A... must
        // suit the field types.
        return V{std::forward<A>(args)...};
    }
}

// Member kinds of getters and setters.
template <auto M>
constexpr bool IsInstanceMember = std::is_member_pointer_v<decltype(M)>;

template <class M> struct MemberClass;
template <class T, class C> struct MemberClass<T C::*> { using Class = C; using Type = T; };

template <FixedString Name, auto M>
struct Getter {
    using MT = decltype(M);
    static bool Invoke(CallInfo& c) {
        if constexpr (std::is_member_object_pointer_v<MT>) {
            SelfAccess<typename MemberClass<MT>::Class> self(c);
            // Naming the type as an lvalue reference makes PushResult hand out a host-class field
            // by its address instead of as a copy.
            return PushResult<typename MemberClass<MT>::Type&>(*c.env, self.ptr->*M, c.args.rval());
        } else if constexpr (std::is_member_function_pointer_v<MT>) {
            SelfAccess<typename FnTraits<MT>::Self> self(c);
            // No Commit follows, so whatever a getter changes in a raw-copy self stays in the
            // local copy.
            return OverloadCall<true, Fn<M>>::Call(c, self.ptr);
        } else if constexpr (std::is_pointer_v<MT> && std::is_function_v<std::remove_pointer_t<MT>>) {
            return OverloadCall<false, Fn<M>>::Call(c, nullptr);
        } else {  // a static variable
            return PushResult<std::remove_pointer_t<MT>&>(*c.env, *M, c.args.rval());
        }
    }
    static void Register(TypeBindingInfo& info) {
        // Getter and Setter fill the same record, found by name, so either may register first. A
        // free function counts as static here: unlike Method, these entries never take a self off
        // its parameters.
        auto& p = info.Properties[std::string(Name)];
        p.IsStatic = !IsInstanceMember<M>;
        p.Getter = &Entry<Getter>;
    }
};

template <FixedString Name, auto M>
struct Setter {
    using MT = decltype(M);
    static bool Invoke(CallInfo& c) {
        if constexpr (std::is_member_object_pointer_v<MT>) {
            using C = typename MemberClass<MT>::Class;
            using T = typename MemberClass<MT>::Type;
            SelfAccess<C> self(c);
            self.ptr->*M = Conv<T>::Read(*c.env, c.Arg(0));
            // For a raw-copy self the assignment only reached the local copy; this puts it into
            // the script's object.
            self.Commit();
        } else if constexpr (std::is_member_function_pointer_v<MT>) {
            SelfAccess<typename FnTraits<MT>::Self> self(c);
            if (!OverloadCall<true, Fn<M>>::Call(c, self.ptr)) return false;
            self.Commit();
        } else if constexpr (std::is_pointer_v<MT> && std::is_function_v<std::remove_pointer_t<MT>>) {
            if (!OverloadCall<false, Fn<M>>::Call(c, nullptr)) return false;
        } else {
            *M = Conv<std::remove_cv_t<std::remove_pointer_t<MT>>>::Read(*c.env, c.Arg(0));
        }
        // A setter function that returns something has had its result pushed by CallAll; undefined
        // replaces it.
        c.args.rval().setUndefined();
        return true;
    }
    static void Register(TypeBindingInfo& info) {
        auto& p = info.Properties[std::string(Name)];
        p.IsStatic = !IsInstanceMember<M>;
        p.Setter = &Entry<Setter>;
    }
};

// A public field, or a property with both accessors: one line of the member table.
template <FixedString Name, auto M>
struct Field {
    static void Register(TypeBindingInfo& info) {
        Getter<Name, M>::Register(info);
        Setter<Name, M>::Register(info);
    }
};
template <FixedString Name, auto G, auto S = nullptr>
struct Property {
    static void Register(TypeBindingInfo& info) {
        Getter<Name, G>::Register(info);
        // Decided at compile time, so a read-only property never instantiates Setter with nullptr.
        if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) Setter<Name, S>::Register(info);
    }
};

// An event appears to scripts as two ordinary methods: EventAdd<"Changed", F> registers
// "add_Changed" and EventRemove<"Changed", F> registers "remove_Changed".
template <FixedString Prefix, FixedString Name, auto F>
struct EventEntry {
    static constexpr bool Static = !std::is_member_function_pointer_v<decltype(F)>;
    static bool Invoke(CallInfo& c) {
        if constexpr (Static) {
            return OverloadCall<false, Fn<F>>::Call(c, nullptr);
        } else {
            SelfAccess<typename FnTraits<decltype(F)>::Self> self(c);
            return OverloadCall<true, Fn<F>>::Call(c, self.ptr);
        }
    }
    static void Register(TypeBindingInfo& info) {
        info.Methods[MethodKey{std::string(Prefix) + std::string(Name), Static}] = &Entry<EventEntry>;
    }
};
template <FixedString Name, auto F> using EventAdd = EventEntry<"add_", Name, F>;
template <FixedString Name, auto F> using EventRemove = EventEntry<"remove_", Name, F>;

// ---- registration ----

template <class Wrap, class... Entries>
TypeBindingInfo MakeRegisterInfo() {
    TypeBindingInfo info;
    // A binding class may leave BlittableCopy out, in which case the info keeps its own default.
    // The entries then register in the order listed.
    if constexpr (requires { Wrap::BlittableCopy; }) info.BlittableCopy = Wrap::BlittableCopy;
    (Entries::Register(info), ...);
    return info;
}

template <class Wrap>
auto WrapBase() {
    if constexpr (requires { typename Wrap::Base; }) return std::type_identity<typename Wrap::Base>{};
    else return std::type_identity<void>{};
}

// Declares the binding's host type (full name, base) without registering it.
template <class Wrap>
TypeId DeclareWrap() {
    return DeclareType<typename Wrap::Class, typename decltype(WrapBase<Wrap>())::type>(std::string_view(Wrap::FullName));
}

// The lazy registration of one binding class at its place in a register.
template <class Wrap>
void AddLazy(ScriptEnv& env) {
    // The type is declared at once to obtain its id, while GetRegisterInfo is passed as a pointer
    // and not called here.
    env.AddLazyStaticWrapLoader(DeclareWrap<Wrap>(), &Wrap::GetRegisterInfo);
}

// Registers V for the raw-copy path of SelfAccess; until this has run, a V self is resolved
// through ScriptEnv::Self instead.
template <ValueStruct V>
void InitBlittableCopy(ScriptEnv& env) {
    static_assert(sizeof(V) <= MaxRawCopySize, "raw-copy values are at most 16 bytes");
    env.RegisterBlittable(TypeIdOf<V>(), sizeof(V));
}

// A host delegate handed to scripts: an object with Invoke.
template <class R, class... A>
R InvokeDelegate(std::function<R(A...)>& f, A... args) {
    // Calling an empty std::function would throw std::bad_function_call; this gives scripts a null
    // reference error instead. The delegate is the first parameter, so Method treats it as the
    // self.
    if (!f) throw engine::NullReferenceException("delegate is null");
    return f(std::forward<A>(args)...);
}

// Class depends on the signature alone, so two wraps with the same R and A... bind the same host
// type whatever their Name. Scripts can invoke a delegate they are given but cannot construct one
// through this binding.
template <FixedString Name, class R, class... A>
struct DelegateWrap {
    using Class = std::function<R(A...)>;
    using Base = void;
    static constexpr FixedString FullName = Name;
    using M_Invoke = Method<"Invoke", Fn<&InvokeDelegate<R, A...>>>;
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<DelegateWrap, NoConstructor, M_Invoke>(); }
};

}  // namespace script
