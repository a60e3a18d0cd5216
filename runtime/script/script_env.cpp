/*
 * Runs scripts in SpiderMonkey: each ScriptEnv owns one global, on a context that the environments
 * of a thread can share. Host objects go to scripts as handles into _objects, where keep holds the
 * C++ side and the wrapper pointer is weak; script objects held by C++ sit in _held, which Trace
 * keeps alive. Tick releases what _finalized and _droppedHeld queued, then runs promise jobs and
 * timers. Types get their prototype and constructor on first use, and CallBatch calls many held
 * functions with few crossings between C++ and script.
 */
#include "runtime/script/script_env.h"

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/experimental/TypedData.h>
#include <js/CharacterEncoding.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Modules.h>
#include <js/Object.h>
#include <js/Promise.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/SavedFrameAPI.h>
#include <js/ScriptPrivate.h>
#include <js/Stack.h>
#include <jsfriendapi.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "runtime/engine/log.h"
#include "runtime/script/binding.h"
#include "runtime/script/convert.h"
#include "runtime/script/script_cipher.h"
#include "runtime/script/script_key.h"

namespace script {

// Each environment copies this key when it is built, so a change affects only environments built
// afterwards. While it is empty, ScriptKey::Bytes() is used instead.
std::vector<uint8_t> ScriptEnv::EncryptKey;

namespace {

// ---- process and thread state ----

std::once_flag jsInitOnce;
// Written inside call_once and read after it, so every thread sees the outcome of the one JS_Init.
bool jsInitOk = false;
std::atomic<int> liveContexts{0};

// The engine's helper threads and locks must be shut down before static destruction.
void shutDownAtExit() {
    // The engine may be shut down only when no context is left. If a context made by
    // acquireThreadContext still lives at exit, the shutdown is skipped.
    if (liveContexts.load() == 0) JS_ShutDown();
}

// Guards envList, which all threads share. The lists in ThreadContext belong to one thread and
// need no lock.
std::mutex envListLock;
std::vector<ScriptEnv*> envList;  // the slot is the environment index

// One per thread. `users` counts the environments on the owned context, which is destroyed when
// the last one releases it; `envs` also lists environments that were handed an external context.
struct ThreadContext {
    JSContext* owned = nullptr;
    int users = 0;
    std::vector<ScriptEnv*> envs;          // every environment living on this thread
    std::vector<JSContext*> hooked;        // contexts with our hooks installed
};
// Never destroyed: an environment that outlives thread-local destruction at exit still finds it.
thread_local ThreadContext* threadContext = nullptr;
ThreadContext& currentThread() {
    if (!threadContext) threadContext = new ThreadContext;
    return *threadContext;
}

// Returns "" for a null string or a failed conversion, and clears the pending exception so the
// caller can go on using the context.
std::string toUtf8(JSContext* cx, JSString* str) {
    if (!str) return {};
    try {
        return ToStdString(cx, str);
    } catch (const PendingScriptException&) {
        JS_ClearPendingException(cx);
        return {};
    }
}

std::string valueToString(JSContext* cx, JS::HandleValue v) {
    // ToString can run a script's own toString and so can raise; the error is dropped and the text
    // is then empty.
    JSString* s = JS::ToString(cx, v);
    if (!s) {
        JS_ClearPendingException(cx);
        return {};
    }
    return toUtf8(cx, s);
}

// Runs during a collection, when wrappers may have moved or died. It is registered once per
// context, so it visits each environment of the thread itself.
void weakZones(JSTracer* trc, void*) {
    for (ScriptEnv* env : currentThread().envs) env->SweepWeak(trc);
}

void traceEnv(JSTracer* trc, void* data) { static_cast<ScriptEnv*>(data)->Trace(trc); }

void finalizeHost(JS::GCContext*, JSObject* obj) {
    // Slot 1 holds the environment and slot 0 the handle, as WrapHandle stored them; teardown sets
    // slot 1 to undefined to cut this path off.
    JS::Value env = JS::GetReservedSlot(obj, 1);
    if (env.isUndefined()) return;  // its environment is gone
    static_cast<ScriptEnv*>(env.toPrivate())->OnWrapperFinalized(JS::GetReservedSlot(obj, 0).toInt32());
}

// The entries are positional: finalize is the seventh, and the rest keep the engine's default
// behaviour.
const JSClassOps hostObjectOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, finalizeHost, nullptr, nullptr, nullptr};

const JSClass globalClass = {"TovikGlobal", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

JSObject* resolveHook(JSContext* cx, JS::HandleValue, JS::HandleObject request);
bool dynamicImportHook(JSContext* cx, JS::HandleValue referencingPrivate, JS::HandleObject request,
                       JS::HandleObject promise);
bool metadataHook(JSContext* cx, JS::HandleValue privateValue, JS::HandleObject meta);

void installContextHooks(JSContext* cx) {
    auto& hooked = currentThread().hooked;
    // A context shared by several environments gets its hooks once; a second weak pointer callback
    // would only repeat the sweep of the same environments.
    if (std::find(hooked.begin(), hooked.end(), cx) != hooked.end()) return;
    JS::SetModuleResolveHook(JS_GetRuntime(cx), resolveHook);
    JS::SetModuleDynamicImportHook(JS_GetRuntime(cx), dynamicImportHook);
    JS::SetModuleMetadataHook(JS_GetRuntime(cx), metadataHook);
    JS_AddWeakPointerZonesCallback(cx, weakZones, nullptr);
    // The engine fences every call from compiled script into native code against speculative reads,
    // which costs more than the call itself. It keeps untrusted page scripts from reading process
    // memory; ours are authenticated game scripts that reach the host through their bindings anyway.
    JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_SPECTRE_JIT_TO_CXX_CALLS, 0);
    hooked.push_back(cx);
}

// Returns the thread's context, made on first use, or null when the engine cannot start. Each
// successful call must be matched by one releaseThreadContext.
JSContext* acquireThreadContext() {
    std::call_once(jsInitOnce, [] {
        jsInitOk = JS_Init();
        if (jsInitOk) std::atexit(shutDownAtExit);
    });
    if (!jsInitOk || NativeLayer::FailEngineCreation) return nullptr;
    ThreadContext& thread = currentThread();
    if (!thread.owned) {
        JSContext* cx = JS_NewContext(JS::DefaultHeapMaxBytes);
        if (!cx) return nullptr;
        // The internal job queue is what js::RunJobs drains, and self-hosted code must be loaded
        // before the first global is made. If either fails, the context is destroyed before it is
        // published in thread.owned.
        if (!js::UseInternalJobQueues(cx) || !JS::InitSelfHostedCode(cx)) {
            JS_DestroyContext(cx);
            return nullptr;
        }
        thread.owned = cx;
        liveContexts++;
    }
    // Counted only after success, so a caller that got null has nothing to release.
    thread.users++;
    return thread.owned;
}

void releaseThreadContext() {
    ThreadContext& thread = currentThread();
    if (--thread.users > 0 || !thread.owned) return;
    JSContext* cx = thread.owned;
    thread.owned = nullptr;
    // A later context may be allocated at the same address; left in the list, the old entry would
    // make it look hooked and its modules would not resolve.
    std::erase(thread.hooked, cx);
    JS_DestroyContext(cx);
    liveContexts--;
}

// ---- the package's natives ----

std::string lastSegment(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Getter behind each type name under the host root or an outer type. The first read builds the
// type and replaces the getter with the constructor, so the cost of a binding is paid only when a
// script uses it.
bool lazyTypeGetter(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TypeId type = js::GetFunctionNativeReserved(&args.callee(), 0).toInt32();
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    try {
        JS::RootedObject ctor(cx, env->ConstructorOf(type));
        // A null constructor with an exception pending is a failed build and raises; without one
        // the type has no loader and reads as undefined.
        if (!ctor) {
            if (JS_IsExceptionPending(cx)) return false;
            args.rval().setUndefined();
            return true;
        }
        // Later reads find a plain data property.
        if (args.thisv().isObject()) {
            JS::RootedObject holder(cx, &args.thisv().toObject());
            std::string simple = lastSegment(HostTypes::Get(type).fullName);
            // The accessor was defined without the permanent flag, which is why it can be
            // redefined here. The property lands on the object that was read, which may be a
            // derived constructor that inherits the accessor.
            if (!JS_DefineProperty(cx, holder, simple.c_str(), ctor, JSPROP_ENUMERATE)) return false;
        }
        args.rval().setObject(*ctor);
        return true;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// Used by buildType when a binding offers no constructor: the function still carries statics and
// works with instanceof, but calling it or using new raises.
bool refuseConstruct(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    TypeId type = js::GetFunctionNativeReserved(&args.callee(), 0).toInt32();
    JS_ReportErrorUTF8(cx, "invalid arguments to %s constructor", HostTypes::NameOf(type).c_str());
    return false;
}

bool nativeHost(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    try {
        JSObject* root = ScriptEnv::FromContext(cx)->HostRoot();
        if (!root) return false;
        args.rval().setObject(*root);
        return true;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

bool nativeLog(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // A missing or non-integer level becomes 3, which the switch logs as Info, like 1 or any other
    // number without a case.
    int level = args.get(0).isInt32() ? args.get(0).toInt32() : 3;
    try {
        std::string text = valueToString(cx, args.get(1));
        switch (level) {
            case 0: engine::Log::Error(text); break;
            case 2: engine::Log::Warning(text); break;
            default: engine::Log::Info(text); break;
        }
    } catch (...) {
        return RaiseHostError(cx);  // a log handler that throws must not unwind through the engine
    }
    args.rval().setUndefined();
    return true;
}

bool nativeLoadType(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    TypeId type = HostTypes::FindByName(valueToString(cx, args.get(0)));
    args.rval().setUndefined();
    // An unknown name, or a known type without a loader here, gives undefined and no error, so a
    // script can test for a type.
    if (type == 0 || !env->HasLoader(type)) return true;
    try {
        JSObject* ctor = env->ConstructorOf(type);
        if (ctor) args.rval().setObject(*ctor);
        // An engine native may return false only for a failure, so a null constructor without a
        // pending exception still counts as success and leaves undefined.
        return ctor || !JS_IsExceptionPending(cx);
    } catch (...) {
        return RaiseHostError(cx);
    }
}

bool nativeNestedTypes(JSContext* cx, unsigned argc, JS::Value* vp);

bool nativeReportError(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The value becomes the pending exception, so an error reported by a script goes through the
    // same path as one that was thrown.
    JS_SetPendingException(cx, args.get(0));
    try {
        ScriptEnv::FromContext(cx)->ReportPendingError();
    } catch (...) {
        JS_ClearPendingException(cx);  // a log handler that throws must not unwind through the engine
    }
    args.rval().setUndefined();
    return true;
}

const JSFunctionSpec nativeFunctions[] = {
    JS_FN("reportError", nativeReportError, 1, 0),
    JS_FN("host", nativeHost, 0, 0),
    JS_FN("log", nativeLog, 2, 0),
    JS_FN("loadType", nativeLoadType, 1, 0),
    JS_FN("nestedTypes", nativeNestedTypes, 1, 0),
    JS_FS_END,
};

}  // namespace

// Slot 0 holds the handle and slot 1 the environment. Foreground finalization keeps finalizeHost
// on the context's own thread, so it can reach the environment's tables without a lock.
const JSClass HostObjectClass = {"HostObject", JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE,
                                 &hostObjectOps, nullptr, nullptr, nullptr};
// Slot 0 holds the type id and each further slot four bytes of the value: with a MaxRawCopySize of
// 16 that makes 1 + 4 = 5 slots. The value lives wholly in the object, so no finalizer is needed.
const JSClass ValueObjectClass = {"HostValue", JSCLASS_HAS_RESERVED_SLOTS(1 + MaxRawCopySize / 4), nullptr,
                                  nullptr, nullptr, nullptr};

// ---- construction, in the order the runner relies on ----

ScriptEnv::ScriptEnv(const CtorInfo& info) {
    // 1. The native layer's version.
    if (NativeLayer::ReportedVersion != NativeLayer::ExpectedVersion)
        throw InvalidProgramException("expect lib version " + std::to_string(NativeLayer::ExpectedVersion) +
                                      ", but got " + std::to_string(NativeLayer::ReportedVersion));
    // 2. Loader, mode and the engine (this thread's context, or the one handed in).
    _loader = info.loader;
    _registerMode = info.registerMode;
    if (info.externalRuntime) {
        _cx = static_cast<JSContext*>(info.externalContext);
        if (NativeLayer::FailEngineCreation) _cx = nullptr;
    } else {
        _cx = acquireThreadContext();
        // Set only for a context taken from the thread, so teardown leaves an external one to
        // whoever handed it in.
        _ownsContext = _cx != nullptr;
    }
    if (!_cx) throw InvalidProgramException("create jsengine fail");
    try {
        construct(info);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so what construct
        // already did is undone here. Teardown therefore has to cope with every stage, such as a
        // null _global or an _index below 0.
        teardown();
        throw;
    }
}

void ScriptEnv::construct(const CtorInfo& info) {
    installContextHooks(_cx);
    {
        JS::RealmOptions options;
        JS::RootedObject global(_cx, JS_NewGlobalObject(_cx, &globalClass, nullptr, JS::FireOnNewGlobalHook, options));
        if (!global) throw InvalidProgramException("create jsengine fail");
        // Leads from the realm's global back to this environment; teardown replaces it with null
        // before the environment goes.
        JS::SetReservedSlot(global, 0, JS::PrivateValue(this));
        _global = global;
        // From here on the tracer keeps _global alive; until then the rooted local does.
        JS_AddExtraGCRootsTracer(_cx, traceEnv, this);
        // weakZones finds environments through this list, so the entry must exist before the first
        // wrapper is made.
        currentThread().envs.push_back(this);
    }
    // 3. The slot in the environment list.
    {
        std::lock_guard guard(envListLock);
        // The lowest free slot is reused: with 0, 1 and 2 taken and 1 destroyed, the next
        // environment gets index 1 and the others keep theirs.
        auto free = std::find(envList.begin(), envList.end(), nullptr);
        if (free != envList.end()) {
            *free = this;
            _index = static_cast<int>(free - envList.begin());
        } else {
            envList.push_back(this);
            _index = static_cast<int>(envList.size() - 1);
        }
    }
    // 4. Per-environment tables; reserved so the steady state allocates nothing.
    _objects.reserve(256);
    _freeObjects.reserve(256);
    _finalized.reserve(256);
    _held.reserve(64);
    _freeHeld.reserve(64);
    _droppedHeld.reserve(64);
    // 5. The key, before any evaluation.
    _key = EncryptKey.empty() ? ScriptKey::Bytes() : EncryptKey;
    // Checked at construction, so a key of the wrong length stops here with a clear message and
    // not at the first script.
    if (_key.size() != ScriptCipher::KeySize)
        throw InvalidProgramException("script key must be 16 bytes, got " + std::to_string(_key.size()));
    // 6. Native hooks: wrapper finalizer (class), module resolver (context), the package's natives.
    installNatives();
    // 7. Bindings.
    if (info.registerBindings)
        info.registerBindings(*this);
    else if (DefaultRegister)
        DefaultRegister(*this);
    // 8. No inspector exists here; a port is reported and nothing is opened.
    if (info.debugPort != -1)
        engine::Log::Warning("script debugger not available: debug port " + std::to_string(info.debugPort) +
                             " ignored");
    // 9. The package's own bootstrap script.
    EvalBytes(BootstrapScriptName);
}

void ScriptEnv::installNatives() {
    JSAutoRealm realm(_cx, _global);
    JS::RootedObject global(_cx, _global);
    JS::RootedObject natives(_cx, JS_NewPlainObject(_cx));
    // A single failing step abandons the environment. Attributes 0 keep __tovik_native out of
    // enumeration of the global.
    if (!natives || !JS::InitRealmStandardClasses(_cx) || !JS_DefineFunctions(_cx, natives, nativeFunctions) ||
        !JS_DefineProperty(_cx, global, "__tovik_native", natives, 0) || !DefineTimerFunctions(_cx, global))
        throw InvalidProgramException("create jsengine fail");
}

ScriptEnv::~ScriptEnv() { teardown(); }

// Serves the destructor and a failed constructor. The order matters: finalizers are cut off first,
// host objects go while the context still works, the tables and the tracer follow, and the context
// is released last because the earlier steps use it.
void ScriptEnv::teardown() {
    _alive->store(false);
    if (_global) {
        // Finalizers that run later must not find this environment.
        for (auto& e : _objects)
            if (e.wrapper) JS::SetReservedSlot(e.wrapper, 1, JS::UndefinedValue());
        JS::SetReservedSlot(_global, 0, JS::PrivateValue(nullptr));
    }
    // Host objects may drop script functions while they go; those slots die with the tables.
    std::vector<ObjectEntry> objects;
    // The entries move to a local vector first: a host destructor that calls back finds an empty
    // table, not one that is half destroyed.
    objects.swap(_objects);
    objects.clear();
    _identity.clear();
    _timers.clear();
    _dueTimers.clear();
    _held.clear();
    _types.clear();
    _modules.clear();
    _hostRoot = nullptr;
    if (_batchState && _cx) {
        // The buffer's memory is not the engine's: it must let go of it first.
        JSAutoRealm realm(_cx, _batchState);
        JS::RootedObject state(_cx, _batchState);
        bool shared = false;
        JS::RootedObject buffer(_cx, JS_GetArrayBufferViewBuffer(_cx, state, &shared));
        // Teardown has no script caller to report to, so an error from detaching is dropped.
        if (!buffer || !JS::DetachArrayBuffer(_cx, buffer)) JS_ClearPendingException(_cx);
    }
    _batchLoop = nullptr;
    _batchNext = nullptr;
    _batchState = nullptr;
    _batchTable = nullptr;
    _inBatchTable.clear();
    _global = nullptr;
    if (_cx) {
        // The engine identifies a tracer by function and data together, so both must match what
        // construct registered.
        JS_RemoveExtraGCRootsTracer(_cx, traceEnv, this);
        std::erase(currentThread().envs, this);
    }
    if (_index >= 0) {
        std::lock_guard guard(envListLock);
        // The slot becomes null instead of being erased, because the other environments' indices
        // must not shift. Empty slots at the end are trimmed: [A, null, C] without C shrinks to
        // [A].
        envList[static_cast<std::size_t>(_index)] = nullptr;
        while (!envList.empty() && envList.back() == nullptr) envList.pop_back();
        _index = -1;
    }
    if (_ownsContext) {
        _ownsContext = false;
        releaseThreadContext();
    }
    _cx = nullptr;
}

// Returned by value, so a caller can walk it while environments come and go.
std::vector<ScriptEnv*> ScriptEnv::OnThisThread() { return currentThread().envs; }

ScriptEnv* ScriptEnv::FromIndex(int index) {
    std::lock_guard guard(envListLock);
    // An index below 0 or past the end gives null, as does the slot of a destroyed environment.
    if (index < 0 || static_cast<std::size_t>(index) >= envList.size()) return nullptr;
    return envList[static_cast<std::size_t>(index)];
}

// ---- GC ----

void ScriptEnv::Trace(JSTracer* trc) {
    // The wrappers in _objects are not traced here: that would keep each wrapper, and through its
    // handle the host object, alive as long as the environment. SweepWeak looks after them
    // instead.
    JS::TraceEdge(trc, &_global, "tovik global");
    JS::TraceEdge(trc, &_hostRoot, "tovik Host");
    JS::TraceEdge(trc, &_batchLoop, "tovik batch loop");
    JS::TraceEdge(trc, &_batchNext, "tovik batch next");
    JS::TraceEdge(trc, &_batchState, "tovik batch state");
    JS::TraceEdge(trc, &_batchTable, "tovik batch table");
    for (auto& h : _held) JS::TraceEdge(trc, &h, "tovik held");
    for (auto& t : _types) {
        JS::TraceEdge(trc, &t.proto, "tovik proto");
        JS::TraceEdge(trc, &t.ctor, "tovik ctor");
    }
    for (auto& [name, m] : _modules) JS::TraceEdge(trc, &m, "tovik module");
}

// For each wrapper the engine either stores its new address or sets the pointer to null when it
// died. Tick and WrapHandle rely on that null to tell that no wrapper exists.
void ScriptEnv::SweepWeak(JSTracer* trc) {
    for (auto& e : _objects)
        if (e.wrapper) JS_UpdateWeakPointerAfterGC(trc, &e.wrapper);
}

// ---- evaluation ----

std::vector<uint8_t> ScriptEnv::readScript(const std::string& name, std::string& debugPath) {
    if (!_loader || !_loader->FileExists(name)) throw InvalidProgramException("can not find " + name);
    auto bytes = _loader->ReadBytes(name, debugPath);
    // Checked again because a loader may report the file and still fail to deliver its bytes.
    if (!bytes) throw InvalidProgramException("can not find " + name);
    // Nothing that fails to authenticate reaches the compiler.
    return ScriptCipher::Decipher(name, *bytes, _key);
}

void ScriptEnv::EvalBytes(const std::string& name) {
    // The name serves as path unless the loader sets another, so messages have a file to show in
    // either case.
    std::string debugPath = name;
    std::vector<uint8_t> source = readScript(name, debugPath);
    JSAutoRealm realm(_cx, _global);
    // The length test leaves a script called just ".mjs" to the classic path; "a.mjs", with five
    // characters, is a module.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mjs") == 0) {
        evalModule(name, source, debugPath);
        return;
    }
    JS::CompileOptions options(_cx);
    options.setFileAndLine(debugPath.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    // Borrowed means the engine does not copy or free the text, so `source` must stay alive until
    // the compile below is done.
    if (!text.init(_cx, reinterpret_cast<const char*>(source.data()), source.size(), JS::SourceOwnership::Borrowed))
        throw TakeScriptError();
    JS::RootedScript script(_cx, JS::Compile(_cx, options, text));
    if (!script) throw TakeScriptError();
    // import() from a classic script resolves against the script's own name.
    JSString* key = JS_NewStringCopyN(_cx, name.data(), name.size());
    if (!key) throw TakeScriptError();
    JS::SetScriptPrivate(script, JS::StringValue(key));
    JS::RootedValue result(_cx);
    // Runs only the script body. Promise jobs it queues wait for the next Tick or for a module
    // evaluation that drains the queue.
    if (!JS_ExecuteScript(_cx, script, &result)) throw TakeScriptError();
}

namespace {
// Compiles without linking or running, and returns null with an exception pending on failure. The
// module name is stored as its private value, from which the hooks later learn who is importing.
JSObject* compileModule(JSContext* cx, const std::string& name, const std::vector<uint8_t>& source,
                        const std::string& debugPath) {
    JS::CompileOptions options(cx);
    options.setFileAndLine(debugPath.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, reinterpret_cast<const char*>(source.data()), source.size(), JS::SourceOwnership::Borrowed))
        return nullptr;
    JS::RootedObject module(cx, JS::CompileModule(cx, options, text));
    if (!module) return nullptr;
    JSString* key = JS_NewStringCopyN(cx, name.data(), name.size());
    if (!key) return nullptr;
    JS::SetModulePrivate(module, JS::StringValue(key));
    return module;
}

// A module's evaluation promise, settled after the jobs ran: false with the rejection pending.
bool settleEvaluation(JSContext* cx, JS::HandleValue evaluation) {
    if (!evaluation.isObject()) return true;
    JS::RootedObject promise(cx, &evaluation.toObject());
    if (!JS::IsPromiseObject(promise)) return true;
    js::RunJobs(cx);
    // A promise still pending once the jobs are done, for example one that awaits a timer, counts
    // as success; a later rejection is not seen here.
    if (JS::GetPromiseState(promise) != JS::PromiseState::Rejected) return true;
    JS::RootedValue reason(cx, JS::GetPromiseResult(promise));
    JS_SetPendingException(cx, reason);
    return false;
}
}  // namespace

void ScriptEnv::evalModule(const std::string& name, const std::vector<uint8_t>& source, const std::string& debugPath) {
    auto cached = _modules.find(name);  // one record per name, imported first or not
    JS::RootedObject module(_cx, cached != _modules.end() ? cached->second.get()
                                                          : compileModule(_cx, name, source, debugPath));
    if (!module) throw TakeScriptError();
    // Recorded before linking, so an import cycle that leads back to this name finds this record
    // through ResolveModule instead of compiling a second one. Evaluating a module that already
    // ran does not run its body again.
    _modules[name] = module;
    JS::RootedValue evaluation(_cx);
    if (!JS::ModuleInstantiate(_cx, module) || !JS::ModuleEvaluate(_cx, module, &evaluation) ||
        !settleEvaluation(_cx, evaluation))
        throw TakeScriptError();
}

// Turns an import specifier into a loader name. From "game/ui/main.mjs", "./list.mjs" gives
// "game/ui/list.mjs" and "../app.mjs" gives "game/app.mjs"; "/lib/a.mjs" gives "lib/a.mjs" from
// anywhere. A bare name such as "core" comes back unchanged.
std::string ScriptEnv::ResolveSpecifier(const std::string& specifier, const std::string& importer) {
    bool relative = specifier.rfind("./", 0) == 0 || specifier.rfind("../", 0) == 0;
    bool rooted = specifier.rfind('/', 0) == 0;
    if (!relative && !rooted) return specifier;
    std::string path = specifier;
    if (relative) {
        auto slash = importer.rfind('/');
        // An importer without a slash sits in the top folder, so its relative imports get no
        // prefix.
        path = (slash == std::string::npos ? std::string() : importer.substr(0, slash + 1)) + specifier;
    }
    // Segments: "." stays, ".." leaves a folder (never above the top), empty ones go.
    std::vector<std::string_view> segments;
    // The segments are views into `path`, which therefore must not change until they are joined
    // below.
    std::string_view rest(path);
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // At the top there is nothing to leave, and the step is ignored: "../../a.mjs"
            // imported by "ui/b.mjs" ends as "a.mjs".
            if (!segments.empty()) segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string resolved;
    for (std::string_view segment : segments) {
        if (!resolved.empty()) resolved += '/';
        resolved += segment;
    }
    return resolved;
}

JSObject* ScriptEnv::ResolveModule(const std::string& specifier, const std::string& importer) {
    std::string name = ResolveSpecifier(specifier, importer);
    // Looked up by the resolved name, so different spellings of one path share one module and its
    // state.
    auto cached = _modules.find(name);
    if (cached != _modules.end()) return cached->second;
    std::string debugPath = name;
    std::vector<uint8_t> source;
    // The caller is an engine hook, and C++ exceptions must not cross engine frames; failures
    // become script errors that name the importer.
    try {
        source = readScript(name, debugPath);
    } catch (const std::exception& e) {
        std::string message = e.what();
        if (!importer.empty()) message += " (imported by " + importer + ")";
        JS_ReportErrorUTF8(_cx, "%s", message.c_str());
        return nullptr;
    } catch (...) {
        JS_ReportErrorUTF8(_cx, "can not read %s", name.c_str());
        return nullptr;
    }
    JS::RootedObject module(_cx, compileModule(_cx, name, source, debugPath));
    // Only a compiled module is cached, so after a failure the next import tries again.
    if (module) _modules[name] = module;
    return module;
}

namespace {
// The name of the module or script that a private value belongs to ("" for code without one).
std::string importerName(JSContext* cx, JS::HandleValue referencingPrivate) {
    return referencingPrivate.isString() ? toUtf8(cx, referencingPrivate.toString()) : std::string();
}

// The engine calls this for the imports of a module while ModuleInstantiate links it; the private
// value names the importing module.
JSObject* resolveHook(JSContext* cx, JS::HandleValue referencingPrivate, JS::HandleObject request) {
    NoteHostEntry();
    JS::RootedString spec(cx, JS::GetModuleRequestSpecifier(cx, request));
    if (!spec) return nullptr;
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    return env ? env->ResolveModule(toUtf8(cx, spec), importerName(cx, referencingPrivate)) : nullptr;
}

bool metadataHook(JSContext* cx, JS::HandleValue privateValue, JS::HandleObject meta) {
    // import.meta.url is the module's loader name as compileModule stored it, or undefined for
    // code without one.
    JS::RootedValue url(cx, privateValue.isString() ? privateValue : JS::UndefinedValue());
    return JS_DefineProperty(cx, meta, "url", url, JSPROP_ENUMERATE);
}

// Handles import(). A module that cannot be found, compiled or linked rejects the script's
// promise, so the hook itself still reports success.
bool dynamicImportHook(JSContext* cx, JS::HandleValue referencingPrivate, JS::HandleObject request,
                       JS::HandleObject promise) {
    NoteHostEntry();
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    JS::RootedString spec(cx, JS::GetModuleRequestSpecifier(cx, request));
    JS::RootedObject module(
        cx, spec && env ? env->ResolveModule(toUtf8(cx, spec), importerName(cx, referencingPrivate)) : nullptr);
    JS::RootedValue evaluation(cx);
    if (module && JS::ModuleInstantiate(cx, module) && JS::ModuleEvaluate(cx, module, &evaluation) &&
        evaluation.isObject()) {
        JS::RootedObject evaluationPromise(cx, &evaluation.toObject());
        // The engine settles the import's promise once the evaluation promise settles, so a module
        // with top-level await is waited for.
        return JS::FinishDynamicModuleImport(cx, evaluationPromise, referencingPrivate, request, promise);
    }
    // Reject the import with the failure instead of throwing out of import().
    JS::RootedValue reason(cx);
    // No pending exception means a termination that scripts cannot catch; false passes it on.
    if (!JS_GetPendingException(cx, &reason)) return false;
    JS_ClearPendingException(cx);
    JS::RootedObject rejected(cx, JS::CallOriginalPromiseReject(cx, reason));
    if (!rejected) return false;
    return JS::FinishDynamicModuleImport(cx, rejected, referencingPrivate, request, promise);
}

bool nativeNestedTypes(JSContext* cx, unsigned argc, JS::Value* vp);
}  // namespace

// Writes one line per frame, innermost first, such as "at update (main.js:12:5)". A null frame
// gives an empty string.
std::string FormatScriptStack(JSContext* cx, JS::HandleObject savedFrame) {
    std::string out;
    JS::RootedObject frame(cx, savedFrame);
    JS::RootedString text(cx);
    // The limit bounds the text for deep recursion; frames left out below still count towards the
    // 64.
    for (int depth = 0; frame && depth < 64; ++depth) {
        std::string function = "<top level>";
        if (JS::GetSavedFrameFunctionDisplayName(cx, nullptr, frame, &text) == JS::SavedFrameResult::Ok && text)
            function = toUtf8(cx, text);
        std::string source;
        if (JS::GetSavedFrameSource(cx, nullptr, frame, &text) == JS::SavedFrameResult::Ok && text)
            source = toUtf8(cx, text);
        // Start at 0, so a frame whose position cannot be read prints 0 instead of an undefined
        // number.
        uint32_t line = 0, column = 0;
        JS::GetSavedFrameLine(cx, nullptr, frame, &line);
        JS::GetSavedFrameColumn(cx, nullptr, frame, &column);
        // The package's own plumbing is not the scripts' business.
        if (source != "self-hosted" && source != BatchScriptName)
            out += "  at " + function + " (" + source + ":" + std::to_string(line) + ":" + std::to_string(column) + ")\n";
        JS::RootedObject parent(cx);
        if (JS::GetSavedFrameParent(cx, nullptr, frame, &parent) != JS::SavedFrameResult::Ok) break;
        frame = parent;
    }
    return out;
}

std::string CurrentScriptStack(JSContext* cx) {
    JS::RootedObject stack(cx);
    if (!JS::CaptureCurrentStack(cx, &stack, JS::StackCapture(JS::MaxFrames(64)))) {
        // The stack is extra information, so failing to capture it gives an empty text and leaves
        // no exception behind.
        JS_ClearPendingException(cx);
        return {};
    }
    return FormatScriptStack(cx, stack);
}

// Turns the pending exception into a C++ ScriptError and leaves none pending, so the context can
// be used again at once. The text reads like "main.js:12: TypeError: ..." when the report knows a
// file.
ScriptError ScriptEnv::TakeScriptError() {
    JS::ExceptionStack stack(_cx);
    // A call that failed with nothing pending was terminated by the engine, and there is no value
    // to describe.
    if (!JS_IsExceptionPending(_cx) || !JS::StealPendingExceptionStack(_cx, &stack))
        return ScriptError("script terminated (uncatchable error or out of memory)", "");
    std::string text, where, trace;
    {
        JS::ErrorReportBuilder report(_cx);
        // NoSideEffects builds the message without running script code such as a custom toString,
        // which could raise again here.
        if (report.init(_cx, stack, JS::ErrorReportBuilder::NoSideEffects)) {
            if (report.toStringResult()) text = report.toStringResult().c_str();
            if (JSErrorReport* r = report.report(); r && r->filename)
                where = std::string(r->filename) + ":" + std::to_string(r->lineno);
        }
    }
    // Clears whatever building the report may itself have raised.
    JS_ClearPendingException(_cx);
    // An error object keeps the stack where it was made; a rethrown or reported one still shows it.
    JS::RootedObject frames(_cx, stack.stack());
    if (stack.exception().isObject()) {
        JS::RootedObject error(_cx, &stack.exception().toObject());
        if (JSObject* own = JS::ExceptionStackOrNull(error)) frames = own;
    }
    if (frames) trace = FormatScriptStack(_cx, frames);
    return ScriptError(where.empty() ? text : where + ": " + text, trace);
}

// ---- tick ----

void ScriptEnv::Tick() {
    // Handles whose wrapper died, or could not be made, are released here and not during the
    // collection, since host destructors must not run inside the garbage collector.
    for (ObjectHandle h : _finalized) {
        auto& e = _objects[static_cast<std::size_t>(h - 1)];
        if (!e.used || e.wrapper) continue;  // freed already, or wrapped again since
        if (e.identity) {
            auto it = _identity.find(e.ptr);
            // Erased only while the address still maps to this handle.
            if (it != _identity.end() && it->second == h) _identity.erase(it);
        }
        // The reference moves to a local so the entry can be emptied and queued for reuse before
        // the object is destroyed. A destructor that adds objects may take this very handle or
        // grow _objects, so `e` must not be touched after the reset.
        std::shared_ptr<void> keep = std::move(e.keep);
        e.ptr = nullptr;
        e.type = 0;
        e.used = false;
        _freeObjects.push_back(h);
        keep.reset();  // host destructors may call back into this environment
    }
    _finalized.clear();
    JSAutoRealm realm(_cx, _global);
    for (int32_t s : _droppedHeld) {
        const auto i = static_cast<std::size_t>(s);
        // The slot is emptied before its number is offered again, so the next holder starts from
        // null.
        _held[i] = nullptr;
        _freeHeld.push_back(s);
        if (i < _inBatchTable.size() && _inBatchTable[i]) {
            // The batch table must not keep the function alive.
            _inBatchTable[i] = 0;
            JS::RootedObject table(_cx, _batchTable);
            if (!JS_SetElement(_cx, table, static_cast<uint32_t>(i), JS::NullHandleValue)) JS_ClearPendingException(_cx);
        }
    }
    _droppedHeld.clear();
    // Promise jobs go before timers, so a timer callback sees the effects of promises that settled
    // earlier.
    js::RunJobs(_cx);
    if (!_timers.empty()) runTimers();
    // Lets the engine collect if it sees a need. Handles queued by this collection are released on
    // the next Tick, as the queue was worked off above.
    JS_MaybeGC(_cx);
}

// ---- batches ----

namespace {

// The batch being run on this thread; batches nest when a batched function starts another.
struct RunningBatch {
    ScriptEnv* env = nullptr;
    ScriptBatch* batch = nullptr;
    std::size_t handed = 0;  // functions of the current run; 0 while none runs
    std::size_t want = 1;    // the next run's length: grows while runs leave the host alone
    int32_t entries = 0;     // hostEntries.count when the run was handed out
};
// Points into the stack frame of the innermost CallBatch and is null outside one; batchNext gets
// its batch from here, as its script arguments cannot carry C++ state.
thread_local RunningBatch* runningBatch = nullptr;

// Hands out runs of functions as slots of `table`, into s[2...] (s is hostEntries); a run stops early
// once a call entered the host, and next learns how many of it ran.
constexpr char batchLoopSource[] =
    "(next, table, s) => {\n"
    "  for (let n = next(0); n > 0; ) {\n"
    "    const entries = s[0];\n"
    "    let i = 0;\n"
    "    do {\n"
    "      s[1] = i;\n"
    "      const f = table[s[2 + i]];\n"
    "      f();\n"
    "    } while (++i < n && s[0] === entries);\n"
    "    n = next(i);\n"
    "  }\n"
    "}";

}  // namespace

// Called by the loop with the number of functions that ran, 0 on entry, and returns the length of
// the next run, 0 to finish. Quiet runs double, 1, 2, 4 and so on up to MaxBatchRun. If the third
// of 8 functions enters the host, the loop reports 3, the batch is rewound to go on after those
// three, and the next run has length 1.
bool ScriptEnv::batchNext(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    RunningBatch* running = runningBatch;
    args.rval().setInt32(0);
    if (!running) return true;
    try {
        const std::size_t called = args.get(0).isInt32() ? static_cast<std::size_t>(std::max(0, args.get(0).toInt32())) : 0;
        if (running->handed > 0) {
            const bool quiet = hostEntries.count == running->entries;
            if (called < running->handed) running->batch->Rewind(std::max<std::size_t>(called, 1));
            running->want = quiet ? std::min(running->want * 2, MaxBatchRun) : 1;
            // Cleared until the next run is ready, so an exception from here on is not blamed on a
            // batched function: CallBatch sees 0 and throws the error on.
            running->handed = 0;
        }
        const std::size_t n = running->batch->Next(std::span<int32_t>(hostEntries.slots, running->want));
        ScriptEnv& env = *running->env;
        for (std::size_t k = 0; k < n; ++k) {
            const int32_t slot = hostEntries.slots[k];
            // Must come before putInBatchTable, which dereferences the slot. unbarrieredGet is
            // enough for a null test, as the pointer is not kept.
            if (slot < 0 || static_cast<std::size_t>(slot) >= env._held.size() || !env._held[static_cast<std::size_t>(slot)].unbarrieredGet())
                throw engine::Exception("batch handed out an empty slot");
            // A function is copied to the script table the first time its slot is used; later runs
            // find it there and skip the engine call.
            if (static_cast<std::size_t>(slot) >= env._inBatchTable.size() || !env._inBatchTable[static_cast<std::size_t>(slot)])
                env.putInBatchTable(slot);
        }
        running->handed = n;
        running->entries = hostEntries.count;
        args.rval().setInt32(static_cast<int32_t>(n));
        return true;
    } catch (const PendingScriptException&) {
        return false;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// The table stays dense (filled up to the slot) so the loop's reads of it stay fast.
void ScriptEnv::putInBatchTable(int32_t slot) {
    const auto s = static_cast<std::size_t>(slot);
    JS::RootedObject table(_cx, _batchTable);
    JS::RootedValue fn(_cx, JS::ObjectValue(*_held[s]));
    // With two entries so far and slot 5, entries 2, 3 and 4 are set to null and the loop stops
    // before 5.
    for (uint32_t i = static_cast<uint32_t>(_inBatchTable.size()); i < s; ++i)
        if (!JS_SetElement(_cx, table, i, JS::NullHandleValue)) throw PendingScriptException();
    if (!JS_SetElement(_cx, table, static_cast<uint32_t>(s), fn)) throw PendingScriptException();
    // Updated after the engine calls, so a failed store leaves the slot marked as missing and it
    // is tried again.
    if (_inBatchTable.size() <= s) _inBatchTable.resize(s + 1, 0);
    _inBatchTable[s] = 1;
}

// Runs all functions of the batch through one script loop, so the engine can keep the calls inside
// compiled script. A function that raises is reported through Failed and the rest still run, as
// long as Failed returns.
void ScriptEnv::CallBatch(ScriptBatch& batch) {
    JSAutoRealm realm(_cx, _global);
    if (!_batchLoop) {
        JS::CompileOptions options(_cx);
        options.setFileAndLine(BatchScriptName, 1);
        JS::SourceText<mozilla::Utf8Unit> text;
        JS::RootedValue loop(_cx);
        if (!text.init(_cx, batchLoopSource, sizeof(batchLoopSource) - 1, JS::SourceOwnership::Borrowed) ||
            !JS::Evaluate(_cx, options, text, &loop) || !loop.isObject())
            throw TakeScriptError();
        JSFunction* next = JS_NewFunction(_cx, batchNext, 1, 0, "next");
        // The typed array lies directly over hostEntries, so the loop reads the entry count as
        // s[0], writes its position to s[1] and reads slots from s[2] on, all without calling into
        // C++.
        JS::RootedObject buffer(_cx, next ? JS::NewArrayBufferWithUserOwnedContents(_cx, sizeof(HostEntries), &hostEntries) : nullptr);
        JS::RootedObject state(_cx, buffer ? JS_NewInt32ArrayWithBuffer(_cx, buffer, 0, -1) : nullptr);
        JS::RootedObject table(_cx, state ? JS::NewArrayObject(_cx, 0) : nullptr);
        if (!table) throw TakeScriptError();
        // Stored only after every part exists, so a failure above leaves _batchLoop null and the
        // next batch builds it afresh.
        _batchLoop = &loop.toObject();
        _batchNext = JS_GetFunctionObject(next);
        _batchState = state;
        _batchTable = table;
    }
    RunningBatch running{this, &batch};
    // A batch started by a batched function leaves the outer run as it found it.
    struct Restore {
        RunningBatch* saved = runningBatch;
        HostEntries entries = hostEntries;
        ~Restore() {
            runningBatch = saved;
            const int32_t count = hostEntries.count;
            hostEntries = entries;
            // The count is not put back: host entries made by the inner batch must stay visible,
            // since the outer loop ends its run when the count has changed.
            hostEntries.count = count;
        }
    } restore;
    runningBatch = &running;
    JS::RootedValue loop(_cx, JS::ObjectValue(*_batchLoop));
    JS::RootedValueArray<3> argv(_cx);
    argv[0].setObject(*_batchNext);
    argv[1].setObject(*_batchTable);
    argv[2].setObject(*_batchState);
    JS::RootedValue result(_cx);
    // A function that raises leaves the loop; the next entry goes on after it.
    while (!JS::Call(_cx, JS::UndefinedHandleValue, loop, argv, &result)) {
        ScriptError error = TakeScriptError();
        // No run was out, so the error came from batchNext or the engine and not from one
        // function; going on could repeat it forever.
        if (running.handed == 0) throw error;
        // The loop wrote the position before the call. If the second of four functions raises, at
        // is 1, the batch is rewound to 2, and the third comes next. The clamp keeps the result
        // inside the run.
        const auto at = static_cast<std::size_t>(std::clamp<int32_t>(hostEntries.at, 0, static_cast<int32_t>(running.handed) - 1));
        // The run is accounted for here, so batchNext must not rewind it a second time when the
        // loop is entered again.
        running.handed = 0;
        running.want = 1;
        batch.Rewind(at + 1);
        batch.Failed(error);
    }
}

// ---- object table ----

ObjectHandle ScriptEnv::AddObject(void* ptr, std::shared_ptr<void> keep, TypeId type, bool identity) {
    // A null pointer has no entry: it becomes handle 0, which WrapHandle turns into script null.
    if (!ptr) return 0;
    // With identity, one address gives one handle and so one wrapper, which lets scripts compare
    // host objects with ===.
    if (identity) {
        auto it = _identity.find(ptr);
        if (it != _identity.end()) {
            auto& e = _objects[static_cast<std::size_t>(it->second - 1)];
            // The entry already has this type or a more derived one, so it stays as it is; its own
            // reference keeps the object, and the one passed in is dropped.
            if (e.type == type || HostTypes::IsAssignable(e.type, type)) return it->second;
            if (HostTypes::IsAssignable(type, e.type)) {
                e.type = type;  // now known as a more derived type
                return it->second;
            }
            // The newcomer gets an entry of its own, and the address goes on mapping to the older
            // one.
            identity = false;  // an unrelated object at the same address (a member at offset 0)
        }
    }
    ObjectHandle h;
    if (!_freeObjects.empty()) {
        h = _freeObjects.back();
        _freeObjects.pop_back();
    } else {
        _objects.emplace_back();
        // A handle is the index plus 1, so the first entry is handle 1 and 0 stays free for null.
        h = static_cast<ObjectHandle>(_objects.size());
    }
    auto& e = _objects[static_cast<std::size_t>(h - 1)];
    e.ptr = ptr;
    e.keep = std::move(keep);
    e.type = type;
    e.identity = identity;
    e.used = true;
    if (identity) _identity[ptr] = h;
    return h;
}

bool ScriptEnv::WrapHandle(ObjectHandle h, JS::MutableHandleValue out) {
    if (h == 0) {
        out.setNull();
        return true;
    }
    auto& entry = _objects[static_cast<std::size_t>(h - 1)];
    // While the wrapper lives it is handed out again, with whatever properties scripts have put on
    // it.
    if (JSObject* existing = entry.wrapper) {
        out.setObject(*existing);
        return true;
    }
    JS::RootedObject proto(_cx, PrototypeOf(entry.type));
    JSObject* obj = proto ? JS_NewObjectWithGivenProto(_cx, &HostObjectClass, proto) : nullptr;
    auto& e = _objects[static_cast<std::size_t>(h - 1)];  // building the type may have grown the table
    if (!obj) {
        // No wrapper will ever be finalized for it: give the reference back now.
        if (e.wrapper == nullptr) {
            // Queued like a dead wrapper, so Tick frees the entry and its reference in the usual
            // way.
            _finalized.push_back(h);
        }
        return false;
    }
    // finalizeHost needs both slots: without the environment in slot 1 it returns early, and the
    // entry would not be queued.
    JS::SetReservedSlot(obj, 0, JS::Int32Value(h));
    JS::SetReservedSlot(obj, 1, JS::PrivateValue(this));
    e.wrapper = obj;
    out.setObject(*obj);
    return true;
}

// Swaps the host object behind a handle while the wrapper stays, so script variables that hold it
// see the new object. The type is left alone, so `ptr` must point to an object of the entry's
// type.
void ScriptEnv::ReplaceObject(ObjectHandle h, void* ptr, std::shared_ptr<void> keep) {
    auto& e = _objects.at(static_cast<std::size_t>(h - 1));
    e.ptr = ptr;
    e.keep = std::move(keep);
}

// Gives 0 for null, for other kinds of object, and for a wrapper whose environment is gone or is
// not this one. Handles index one environment's table, so a foreign number would name an unrelated
// object.
ObjectHandle ScriptEnv::HandleOf(JSObject* obj) const {
    if (!obj || JS::GetClass(obj) != &HostObjectClass) return 0;
    JS::Value env = JS::GetReservedSlot(obj, 1);
    if (env.isUndefined() || env.toPrivate() != this) return 0;
    return JS::GetReservedSlot(obj, 0).toInt32();
}

TypeId ScriptEnv::TypeOfHandle(ObjectHandle h) const { return h ? Entry(h).type : 0; }
void* ScriptEnv::PointerOf(ObjectHandle h) const { return h ? Entry(h).ptr : nullptr; }
// Unlike the two above it has no case for 0, so `h` must be a real handle. The reference points
// into the table; copy it before adding objects.
const std::shared_ptr<void>& ScriptEnv::KeepOf(ObjectHandle h) const { return Entry(h).keep; }

// Finds the C++ `this` for a bound member. An exact type match skips the walk; a derived object
// has its pointer converted to the base; anything else throws.
void* ScriptEnv::Self(JS::HandleValue self, TypeId type) {
    ObjectHandle h = self.isObject() ? HandleOf(&self.toObject()) : 0;
    if (h != 0) {
        const auto& e = Entry(h);
        if (e.type == type) return e.ptr;
        if (void* p = HostTypes::Upcast(e.ptr, e.type, type)) return p;
    }
    throw engine::NullReferenceException("Object reference not set to an instance of " + HostTypes::NameOf(type));
}

// ---- raw-copy values ----

bool ScriptEnv::PushValueBytes(TypeId type, const void* bytes, std::size_t size, JS::MutableHandleValue out) {
    JS::RootedObject proto(_cx, PrototypeOf(type));
    JSObject* obj = proto ? JS_NewObjectWithGivenProto(_cx, &ValueObjectClass, proto) : nullptr;
    if (!obj) return false;
    // The type id goes to slot 0 and the bytes from slot 1 on. The script object is a copy, so
    // changing it does not reach the C++ original.
    JS::SetReservedSlot(obj, 0, JS::Int32Value(type));
    WriteValueBytes(obj, bytes, size);
    out.setObject(*obj);
    return true;
}

void ScriptEnv::ReadValueBytes(JSObject* obj, void* bytes, std::size_t size) {
    uint32_t words[MaxRawCopySize / 4];
    // Rounds up to whole words: a value of 6 bytes reads two words, and the copy below takes just
    // 6 bytes of them.
    for (std::size_t i = 0; i < (size + 3) / 4; ++i)
        words[i] = static_cast<uint32_t>(JS::GetReservedSlot(obj, 1 + i).toInt32());
    std::memcpy(bytes, words, size);
}

void ScriptEnv::WriteValueBytes(JSObject* obj, const void* bytes, std::size_t size) {
    // Zeroed first, so the unused bytes of the last word have a fixed value: 6 bytes leave the top
    // two of the second word at 0.
    uint32_t words[MaxRawCopySize / 4] = {};
    std::memcpy(words, bytes, size);
    // Each word is stored as an int32 with the same bits, and ReadValueBytes casts it back, so
    // values above INT32_MAX survive.
    for (std::size_t i = 0; i < (size + 3) / 4; ++i)
        JS::SetReservedSlot(obj, 1 + i, JS::Int32Value(static_cast<int32_t>(words[i])));
}

// ---- held script objects ----

int32_t ScriptEnv::HoldScriptObject(JSObject* obj) {
    // Returns the slot that keeps `obj` alive until it is queued in _droppedHeld and Tick empties
    // it. Freed slots are used before the table grows.
    int32_t s;
    if (!_freeHeld.empty()) {
        s = _freeHeld.back();
        _freeHeld.pop_back();
        _held[static_cast<std::size_t>(s)] = obj;
        // The slot now stands for another object, so batchNext must copy it to the batch table
        // again.
        if (static_cast<std::size_t>(s) < _inBatchTable.size()) _inBatchTable[static_cast<std::size_t>(s)] = 0;
    } else {
        _held.emplace_back(obj);
        s = static_cast<int32_t>(_held.size() - 1);
    }
    return s;
}

// ---- types ----

ScriptEnv::TypeSlot& ScriptEnv::slot(TypeId type) {
    // Type ids index _types directly. It grows with 16 entries to spare: type 40 in a table of 30
    // resizes it to 56. Growth moves the entries, so a reference from here is stale after any call
    // that may add a type.
    if (static_cast<std::size_t>(type) >= _types.size()) _types.resize(static_cast<std::size_t>(type) + 16);
    return _types[static_cast<std::size_t>(type)];
}

void ScriptEnv::AddLazyStaticWrapLoader(TypeId type, std::function<TypeBindingInfo()> loader) {
    auto& s = slot(type);
    // A second loader for a type replaces the first without another announcement or accessor; once
    // the type is built, it has no effect.
    bool fresh = !s.loader;
    s.loader = std::move(loader);
    if (!fresh) return;
    _lazyOrder.push_back(type);
    _announcements.push_back({type, false});
    // Before the host root exists there is nowhere to put the accessor; HostRoot then defines all
    // of them from _lazyOrder.
    if (_hostRoot) defineTypeAccessor(type);
}

bool ScriptEnv::HasLoader(TypeId type) const {
    return static_cast<std::size_t>(type) < _types.size() && _types[static_cast<std::size_t>(type)].loader;
}

int ScriptEnv::LoadCount(TypeId type) const {
    return static_cast<std::size_t>(type) < _types.size() ? _types[static_cast<std::size_t>(type)].loads : 0;
}

void ScriptEnv::RegisterBlittable(TypeId type, std::size_t size) {
    // The bytes must fit the slots of ValueObjectClass and the fixed word arrays that read and
    // write them, neither of which checks the size.
    if (size > MaxRawCopySize) throw InvalidProgramException("raw-copy value larger than 16 bytes");
    auto& s = slot(type);
    s.blittable = true;
    s.size = size;
    _announcements.push_back({type, true});
}

// Null when the build failed. A type without a loader still has a prototype, which passes on the
// members of its registered bases.
JSObject* ScriptEnv::PrototypeOf(TypeId type) {
    buildType(type);
    return _types[static_cast<std::size_t>(type)].proto;
}

// Null also for a type without a loader, since such a type gets only a prototype.
JSObject* ScriptEnv::ConstructorOf(TypeId type) {
    buildType(type);
    return _types[static_cast<std::size_t>(type)].ctor;
}

TypeId ScriptEnv::TypeOfConstructor(JSObject* ctor) const {
    for (std::size_t t = 0; t < _types.size(); ++t)
        if (_types[t].ctor && _types[t].ctor.unbarrieredGet() == ctor) return static_cast<TypeId>(t);
    return 0;
}

namespace {
// The registered type that `name` is nested in, 0 when it sits in a namespace.
TypeId outerType(const ScriptEnv& env, const std::string& name) {
    // Tries the longest prefix first: for "Game.Ui.Panel.Item" that is "Game.Ui.Panel", then
    // "Game.Ui", then "Game", so the nearest outer type wins. The test for dot > 0 keeps dot - 1
    // from wrapping around on a leading dot.
    for (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0; dot = name.rfind('.', dot - 1)) {
        TypeId t = HostTypes::FindByName(name.substr(0, dot));
        if (t != 0 && env.HasLoader(t)) return t;
    }
    return 0;
}
}  // namespace

void ScriptEnv::buildType(TypeId type) {
    auto& s0 = slot(type);
    if (s0.built) return;
    // Set before the work, so a loader or base that comes back to this type returns at once
    // instead of recursing without end.
    s0.built = true;
    JSAutoRealm realm(_cx, _global);
    const HostTypeInfo& host = HostTypes::Get(type);
    // Building the base first gives the chain its upper part, and may grow _types, so the code
    // below indexes the table again instead of using s0.
    JS::RootedObject baseProto(_cx, host.base ? PrototypeOf(host.base) : JS::GetRealmObjectPrototype(_cx));
    JS::RootedObject baseCtor(_cx, host.base ? ConstructorOf(host.base) : nullptr);
    JS::RootedObject proto(_cx, baseProto ? JS_NewObjectWithGivenProto(_cx, nullptr, baseProto) : nullptr);
    if (!proto) {
        // Cleared so that the next use tries to build the type again.
        _types[static_cast<std::size_t>(type)].built = false;
        return;
    }
    // Copied, because the loader may register further types and so move the table entry while it
    // runs.
    auto loader = _types[static_cast<std::size_t>(type)].loader;
    if (!loader) {
        // Unregistered: only the members of registered bases.
        _types[static_cast<std::size_t>(type)].proto = proto;
        return;
    }
    TypeBindingInfo info = loader();
    _types[static_cast<std::size_t>(type)].loads++;
    std::string simple = lastSegment(host.fullName);
    JSFunction* fn = js::NewFunctionWithReserved(_cx, info.Constructor ? info.Constructor : refuseConstruct, 0,
                                                 JSFUN_CONSTRUCTOR, simple.c_str());
    if (!fn) throw TakeScriptError();
    JS::RootedObject ctor(_cx, JS_GetFunctionObject(fn));
    // refuseConstruct reads the type id from this slot, since one native serves many types.
    js::SetFunctionNativeReserved(ctor, 0, JS::Int32Value(type));
    // Linking the constructor to its base constructor lets scripts reach inherited statics through
    // the derived class.
    if (!JS_LinkConstructorAndPrototype(_cx, ctor, proto) || (baseCtor && !JS_SetPrototype(_cx, ctor, baseCtor)))
        throw TakeScriptError();
    for (const auto& [key, entry] : info.Methods) {
        JS::RootedObject target(_cx, key.IsStatic ? ctor : proto);
        if (!JS_DefineFunction(_cx, target, key.Name.c_str(), entry, 0, JSPROP_ENUMERATE)) throw TakeScriptError();
    }
    for (const auto& [name, prop] : info.Properties) {
        JS::RootedObject target(_cx, prop.IsStatic ? ctor : proto);
        if (!JS_DefineProperty(_cx, target, name.c_str(), prop.Getter, prop.Setter, JSPROP_ENUMERATE))
            throw TakeScriptError();
    }
    auto& s = _types[static_cast<std::size_t>(type)];
    s.proto = proto;
    s.ctor = ctor;
    // Types nested in this one could not be placed before, as defineTypeAccessor needs the outer
    // constructor stored above.
    for (TypeId nested : _lazyOrder)
        if (nested != type && outerType(*this, HostTypes::Get(nested).fullName) == type) defineTypeAccessor(nested);
}

JSObject* ScriptEnv::HostRoot() {
    if (_hostRoot) return _hostRoot;
    JSAutoRealm realm(_cx, _global);
    JSObject* root = JS_NewPlainObject(_cx);
    if (!root) return nullptr;
    // Stored before the loop, because defineTypeAccessor starts its walk from _hostRoot.
    _hostRoot = root;
    for (TypeId t : _lazyOrder) defineTypeAccessor(t);
    return _hostRoot;
}

void ScriptEnv::defineTypeAccessor(TypeId type) {
    const std::string& name = HostTypes::Get(type).fullName;
    // A type not yet declared has no name and so no place in the tree.
    if (name.empty()) return;
    JSAutoRealm realm(_cx, _global);
    JS::RootedObject holder(_cx);
    TypeId outer = outerType(*this, name);
    if (outer != 0) {
        auto& o = _types[static_cast<std::size_t>(outer)];
        if (!o.ctor) return;  // defined when the outer type is built
        holder = o.ctor;
    } else {
        holder = _hostRoot;
        std::size_t start = 0;
        // Walks the namespaces and creates missing ones: "Game.Ui.Panel" ensures Host.Game and
        // Host.Game.Ui, where the Panel getter is then put. Types in the same namespace share its
        // object.
        for (auto dot = name.find('.'); dot != std::string::npos; start = dot + 1, dot = name.find('.', start)) {
            std::string ns = name.substr(start, dot - start);
            JS::RootedValue v(_cx);
            if (!JS_GetProperty(_cx, holder, ns.c_str(), &v)) throw TakeScriptError();
            if (!v.isObject()) {
                JS::RootedObject created(_cx, JS_NewPlainObject(_cx));
                if (!created || !JS_DefineProperty(_cx, holder, ns.c_str(), created, JSPROP_ENUMERATE))
                    throw TakeScriptError();
                v.setObject(*created);
            }
            holder = &v.toObject();
        }
    }
    std::string simple = lastSegment(name);
    JSFunction* fn = js::NewFunctionWithReserved(_cx, lazyTypeGetter, 0, 0, simple.c_str());
    if (!fn) throw TakeScriptError();
    JS::RootedObject getter(_cx, JS_GetFunctionObject(fn));
    // lazyTypeGetter reads this id to learn which type to build.
    js::SetFunctionNativeReserved(getter, 0, JS::Int32Value(type));
    if (!JS_DefineProperty(_cx, holder, simple.c_str(), getter, nullptr, JSPROP_ENUMERATE)) throw TakeScriptError();
}

namespace {
bool nativeNestedTypes(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    JS::RootedValueVector names(cx);
    try {
        TypeId outerId = HostTypes::FindByName(valueToString(cx, args.get(0)));
        // Ids run from 1 without gaps, and Get returns an entry with id 0 past the last one, which
        // ends the loop. An unknown outer name skips it and gives an empty array.
        for (TypeId t = 1; outerId != 0 && HostTypes::Get(t).id != 0; ++t) {
            const auto& info = HostTypes::Get(t);
            // Compares the nearest outer type, so a type nested two levels down is listed under
            // its direct outer type only.
            if (!env->HasLoader(t) || outerType(*env, info.fullName) != outerId) continue;
            JSString* s = JS_NewStringCopyZ(cx, lastSegment(info.fullName).c_str());
            if (!s || !names.append(JS::StringValue(s))) return false;
        }
    } catch (...) {
        return RaiseHostError(cx);
    }
    JSObject* array = JS::NewArrayObject(cx, names);
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}
}  // namespace

}  // namespace script
