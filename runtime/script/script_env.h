#pragma once

// The scripting environment over SpiderMonkey. One JSContext per thread: every environment of a
// thread shares it, each with its own global (its own realm). Host classes never include this header;
// only runtime/script, bindings/ and host/ do.
//
// Typical use in a test:
//   auto list = std::make_shared<Tovik::ScriptTextAssetList>();
//   list->push_back(Tovik::JsLoader::Packed(script::BootstrapScriptName, script::BootstrapScriptSource()));
//   list->push_back(Tovik::JsLoader::Packed("main.js", "globalThis.answer = 6 * 7;"));
//   script::CtorInfo info;
//   info.loader = std::make_shared<Tovik::JsLoader>(list);
//   info.registerBindings = [](script::ScriptEnv& env) { script::AddLazy<ScriptBindings::Test_Foo_Wrap>(env); };
//   script::ScriptEnv env(info);
//   env.EvalBytes("main.js");
//   int answer = script::GetGlobal<int>(env, "answer");          // convert.h
//   auto cb = script::GetGlobal<std::function<void(int)>>(env, "cb");  // needs env.UsingAction<int>()

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <jsapi.h>
#include <js/Object.h>

#include "runtime/engine/exception.h"
#include "runtime/script/host_types.h"
#include "runtime/script/script_loader.h"
#include "runtime/script/type_binding_info.h"

namespace script {

class ScriptEnv;

// An invalid-program error of the environment ("can not find x.js", library version).
class InvalidProgramException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "InvalidProgramException"; }
};

// A script error seen by host code: the script's message; its stack is the script's own frames.
class ScriptError : public engine::Exception {
public:
    ScriptError(std::string message, std::string scriptStack)
        : engine::Exception(std::move(message), KnownStack{std::move(scriptStack)}) {}
    const char* TypeName() const noexcept override { return "ScriptError"; }
    const std::string& ScriptStack() const noexcept { return StackTrace(); }
};

// The frames of a saved script stack, youngest first, one "  at function (script:line:column)" a line.
std::string FormatScriptStack(JSContext* cx, JS::HandleObject savedFrame);
// The script frames of the current call (those that called the running native).
std::string CurrentScriptStack(JSContext* cx);
// setTimeout, setInterval, clearTimeout, clearInterval on a global (script_timers.cpp).
bool DefineTimerFunctions(JSContext* cx, JS::HandleObject global);

// Thrown inside entries when a script exception is already pending on the context.
struct PendingScriptException {};

using ObjectHandle = int32_t;  // 0 is no object

struct CtorInfo {
    std::shared_ptr<IScriptLoader> loader;
    int debugPort = -1;
    std::function<void(ScriptEnv&)> registerBindings;
    void* externalRuntime = nullptr;  // non-zero: run on externalContext (a JSContext* of this thread)
    void* externalContext = nullptr;
    int registerMode = 0;  // 0 mixed, 1 generated bindings first, 2 generated bindings only
};

// What the native layer reports; tests change these to see the construction failures.
struct NativeLayer {
    static constexpr int ExpectedVersion = 19;
    static inline int ReportedVersion = 19;
    static inline bool FailEngineCreation = false;
};

// The name of the package's own bootstrap script; it must be among the script assets.
inline constexpr const char* BootstrapScriptName = "tovik_script_bootstrap.js";
// The file name of the package's batch loop (CallBatch); its frames are left out of error stacks.
inline constexpr const char* BatchScriptName = "tovik_script_batch.js";

// The most functions one native step of a batch hands out.
inline constexpr std::size_t MaxBatchRun = 64;

// Every entry from scripts into the host counts itself here. A batch calls the functions of a run one
// after another only while the count stays put: host code run by one of them may change what comes
// next. The batch loop reads this through a typed array, hence the fixed layout.
struct HostEntries {
    int32_t count = 0;              // every entry adds one (wrapping); only compared for change
    int32_t at = 0;                 // the function of the run being called
    int32_t slots[MaxBatchRun] = {};  // the run: held slots of the running batch's environment
};
inline thread_local constinit HostEntries hostEntries{};
// Called first by every native the host defines for scripts.
inline void NoteHostEntry() {
    hostEntries.count = static_cast<int32_t>(static_cast<uint32_t>(hostEntries.count) + 1);
}

// The functions one CallBatch calls, handed out a run at a time.
class ScriptBatch {
public:
    virtual ~ScriptBatch() = default;
    // Puts the next functions to call into `slots` (at least one place) as held slots of the batch's
    // environment (HoldScriptObject) and returns how many, 0 at the end. More than one only where
    // nothing of the host has to run between them.
    virtual std::size_t Next(std::span<int32_t> slots) = 0;
    // Only the first `called` (at least one) of the functions the last Next handed out ran, because
    // the last of them entered the host or raised: the batch goes back to just after that one.
    virtual void Rewind(std::size_t called) = 0;
    // The function that ran last raised `error`; the batch goes on with the next one.
    virtual void Failed(ScriptError& error) = 0;
};
std::string_view BootstrapScriptSource();

// JSClasses of script-side host values.
extern const JSClass HostObjectClass;   // slots: handle, environment
extern const JSClass ValueObjectClass;  // slots: type id, then the value's bytes in 32-bit words
inline constexpr std::size_t MaxRawCopySize = 16;

class ScriptEnv {
public:
    explicit ScriptEnv(const CtorInfo& info);
    ~ScriptEnv();
    ScriptEnv(const ScriptEnv&) = delete;
    ScriptEnv& operator=(const ScriptEnv&) = delete;

    // The script key handed to every environment constructed afterwards (16 bytes). Empty: the
    // ScriptKey setting is used.
    static std::vector<uint8_t> EncryptKey;

    int Index() const { return _index; }
    int RegisterMode() const { return _registerMode; }
    JSContext* Context() const { return _cx; }
    JSObject* Global() const { return _global; }
    IScriptLoader* Loader() const { return _loader.get(); }

    // Evaluates the script `name` read through the loader; names ending in ".mjs" run as modules.
    void EvalBytes(const std::string& name);
    // Releases what the host dropped, runs pending promise jobs, lets the GC work a little.
    void Tick();
    // Calls the functions `batch` hands out, in turn and without arguments, from one entry into the
    // script engine: far cheaper than an entry per call, which reads the clock twice among other
    // things. The functions of a run are called without a step into the host between them until one
    // enters the host. A failure outside those functions is thrown as a ScriptError.
    void CallBatch(ScriptBatch& batch);

    // Timers of setTimeout/setInterval on the engine's frame time: due ones run from Tick, in due
    // order and then creation order; an error in one is logged like a per-frame error.
    // The new timer's id, 0 once the environment has used every id.
    int32_t SetTimer(JSObject* callbackAndArguments, double delaySeconds, bool repeat);
    void ClearTimer(int32_t id);
    std::size_t TimerCount() const { return _timers.size(); }
    // Logs the pending script exception the way a failed per-frame call is logged.
    void ReportPendingError();

    // Delegate kinds: a script function reaches the host as std::function of a declared kind only.
    template <class... A>
    void UsingAction() { _delegateKinds.insert(typeid(std::function<void(A...)>)); }
    template <class R, class... A>
    void UsingFunc() { _delegateKinds.insert(typeid(std::function<R(A...)>)); }
    bool IsDelegateKind(std::type_index kind) const { return _delegateKinds.count(kind) != 0; }

    // Lazy type registration: the loader runs at most once, when scripts first name the type or
    // receive an object of it. The type must have been declared (DeclareType) with its full name.
    void AddLazyStaticWrapLoader(TypeId type, std::function<TypeBindingInfo()> loader);
    bool HasLoader(TypeId type) const;
    int LoadCount(TypeId type) const;  // times the type's loader ran (0 or 1)
    // Every lazy registration and raw-copy registration, in the order they were made.
    struct Announcement {
        TypeId Type;
        bool RawCopy;
    };
    const std::vector<Announcement>& Announcements() const { return _announcements; }
    // Raw-copy marshalling of a value type in this environment (InitBlittableCopy).
    void RegisterBlittable(TypeId type, std::size_t size);
    bool IsBlittable(TypeId type) const {
        return static_cast<std::size_t>(type) < _types.size() && _types[static_cast<std::size_t>(type)].blittable;
    }

    // ---- object table ----
    // Registers a host object (one reference kept in `keep`) and returns its handle; the same object
    // yields the same handle while its wrapper lives. Boxed values pass identity = false.
    ObjectHandle AddObject(void* ptr, std::shared_ptr<void> keep, TypeId type, bool identity = true);
    // The wrapper of a handle (made on demand); false with a pending exception on failure.
    bool WrapHandle(ObjectHandle handle, JS::MutableHandleValue out);
    bool PushObject(void* ptr, std::shared_ptr<void> keep, TypeId type, bool identity, JS::MutableHandleValue out) {
        ObjectHandle h = AddObject(ptr, std::move(keep), type, identity);
        return WrapHandle(h, out);
    }
    // Replaces the object behind a handle (boxed value write-back).
    void ReplaceObject(ObjectHandle handle, void* ptr, std::shared_ptr<void> keep);
    // Self lookup: the host object behind `self` as a `type` pointer; throws NullReferenceException
    // for a missing, foreign or unrelated object.
    void* Self(JS::HandleValue self, TypeId type);
    // The handle of a wrapper of this environment, 0 for anything else.
    ObjectHandle HandleOf(JSObject* obj) const;
    TypeId TypeOfHandle(ObjectHandle h) const;
    void* PointerOf(ObjectHandle h) const;
    const std::shared_ptr<void>& KeepOf(ObjectHandle h) const;
    std::size_t ObjectCount() const { return _objects.size() - _freeObjects.size(); }

    // Raw-copy values: a script-side object holding the value's bytes.
    bool PushValueBytes(TypeId type, const void* bytes, std::size_t size, JS::MutableHandleValue out);
    static bool IsValueObjectOf(const JSObject* obj, TypeId type) {
        return JS::GetClass(obj) == &ValueObjectClass &&
               JS::GetReservedSlot(const_cast<JSObject*>(obj), 0).toInt32() == type;
    }
    static void ReadValueBytes(JSObject* obj, void* bytes, std::size_t size);
    static void WriteValueBytes(JSObject* obj, const void* bytes, std::size_t size);
    // The same with the size known where the type is: a few word moves, no generic copy.
    template <std::size_t Size>
    static void ReadValueBytes(JSObject* obj, void* bytes) {
        static_assert(Size <= MaxRawCopySize);
        uint32_t words[(Size + 3) / 4];
        for (std::size_t i = 0; i < (Size + 3) / 4; ++i)
            words[i] = static_cast<uint32_t>(JS::GetReservedSlot(obj, 1 + i).toInt32());
        std::memcpy(bytes, words, Size);
    }
    template <std::size_t Size>
    static void WriteValueBytes(JSObject* obj, const void* bytes) {
        static_assert(Size <= MaxRawCopySize);
        uint32_t words[(Size + 3) / 4] = {};
        std::memcpy(words, bytes, Size);
        for (std::size_t i = 0; i < (Size + 3) / 4; ++i)
            JS::SetReservedSlot(obj, 1 + i, JS::Int32Value(static_cast<int32_t>(words[i])));
    }

    // ---- script objects held by the host (delegates, `object` values) ----
    int32_t HoldScriptObject(JSObject* obj);   // rooted until ReleaseScriptObject's Tick
    JSObject* HeldScriptObject(int32_t slot) const { return _held[static_cast<std::size_t>(slot)].get(); }
    void ReleaseScriptObject(int32_t slot) { _droppedHeld.push_back(slot); }
    std::size_t HeldCount() const { return _held.size() - _freeHeld.size() - _droppedHeld.size(); }
    // Shared flag that outlives the environment: false once it is gone.
    const std::shared_ptr<std::atomic<bool>>& Alive() const { return _alive; }

    // The prototype (building the binding on first use) and constructor of a type; false when the
    // type has no registration (prototype then is the nearest registered base's or Object's).
    JSObject* PrototypeOf(TypeId type);
    JSObject* ConstructorOf(TypeId type);
    // The type whose constructor `ctor` is, 0 for any other object.
    TypeId TypeOfConstructor(JSObject* ctor) const;

    // Takes the pending script exception as a ScriptError (message, and file:line when known).
    ScriptError TakeScriptError();

    static ScriptEnv* FromContext(JSContext* cx) {
        JSObject* global = JS::CurrentGlobalOrNull(cx);
        return global ? static_cast<ScriptEnv*>(JS::GetReservedSlot(global, 0).toPrivate()) : nullptr;
    }
    static ScriptEnv* FromIndex(int index);  // nullptr for a free slot
    // The environments living on the calling thread, oldest first.
    static std::vector<ScriptEnv*> OnThisThread();

    // When no bindings callback is given, construction calls this (the generated register's place).
    static inline std::function<void(ScriptEnv&)> DefaultRegister;

    // ---- internals used by the package's natives ----
    struct ObjectEntry {
        void* ptr = nullptr;
        std::shared_ptr<void> keep;
        TypeId type = 0;
        JS::Heap<JSObject*> wrapper;  // weak: updated after GC, cleared when the wrapper dies
        bool identity = true;
        bool used = false;
    };
    struct TypeSlot {
        JS::Heap<JSObject*> proto;
        JS::Heap<JSObject*> ctor;
        std::function<TypeBindingInfo()> loader;
        bool built = false;
        bool blittable = false;
        std::size_t size = 0;
        int loads = 0;
    };
    void OnWrapperFinalized(ObjectHandle h) { _finalized.push_back(h); }
    void Trace(JSTracer* trc);
    void SweepWeak(JSTracer* trc);
    JSObject* HostRoot();
    // The module record a specifier names from the module (or script) `importer`: "./" and "../"
    // resolve against the importer's folder, a bare name is taken whole. One record per resolved name.
    JSObject* ResolveModule(const std::string& specifier, const std::string& importer);
    static std::string ResolveSpecifier(const std::string& specifier, const std::string& importer);
    const ObjectEntry& Entry(ObjectHandle h) const { return _objects[static_cast<std::size_t>(h - 1)]; }

private:
    void construct(const CtorInfo& info);
    void teardown();
    void installNatives();
    void buildType(TypeId type);
    void defineTypeAccessor(TypeId type);
    std::vector<uint8_t> readScript(const std::string& name, std::string& debugPath);
    void evalModule(const std::string& name, const std::vector<uint8_t>& source, const std::string& debugPath);
    TypeSlot& slot(TypeId type);
    void runTimers();
    static bool batchNext(JSContext* cx, unsigned argc, JS::Value* vp);
    void putInBatchTable(int32_t slot);
    friend struct EnvAccess;

    struct Timer {
        int32_t id = 0;
        double due = 0;
        double interval = -1;  // negative: runs once
        int32_t held = -1;     // [callback, ...arguments]
    };
    std::vector<Timer> _timers;
    std::vector<Timer> _dueTimers;
    int32_t _nextTimerId = 1;

    std::shared_ptr<IScriptLoader> _loader;
    int _registerMode = 0;
    int _index = -1;
    JSContext* _cx = nullptr;
    bool _ownsContext = false;
    JS::Heap<JSObject*> _global;
    JS::Heap<JSObject*> _hostRoot;
    JS::Heap<JSObject*> _batchLoop;
    JS::Heap<JSObject*> _batchNext;
    JS::Heap<JSObject*> _batchState;  // Int32Array over this thread's hostEntries
    JS::Heap<JSObject*> _batchTable;  // held functions by slot, for the batch loop
    std::vector<uint8_t> _inBatchTable;  // by held slot: the table holds that slot's object
    std::vector<uint8_t> _key;
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);

    std::vector<ObjectEntry> _objects;  // handle = index + 1
    std::vector<ObjectHandle> _freeObjects;
    std::vector<ObjectHandle> _finalized;
    std::unordered_map<void*, ObjectHandle> _identity;

    std::vector<JS::Heap<JSObject*>> _held;
    std::vector<int32_t> _freeHeld;
    std::vector<int32_t> _droppedHeld;

    std::vector<TypeSlot> _types;  // indexed by TypeId
    std::vector<TypeId> _lazyOrder;
    std::vector<Announcement> _announcements;
    std::unordered_set<std::type_index> _delegateKinds;
    std::unordered_map<std::string, JS::Heap<JSObject*>> _modules;
};

}  // namespace script
