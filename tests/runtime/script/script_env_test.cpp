/*
 * Drives a script environment from construction to teardown: loading and authenticating scripts,
 * resolving modules, binding a host type, passing callbacks both ways, timers and the console. A
 * typical test builds an environment through ScriptFixture, runs script text that leaves its
 * outcome in a global, and reads that global back in C++. Counter and its hand-written entries are
 * the bound type; its count of live instances shows when script wrappers have given their
 * references back. Promise jobs, timers and the release of collected handles wait for Tick, so
 * tests call it before looking. The native layer's switches, the key and engine time are
 * process-wide and are reset around the tests that change them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/engine/time.h"
#include "runtime/script/binding.h"
#include "runtime/script/script_cipher.h"
#include "runtime/script/script_key.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using namespace script;
using script::testing::CollectGarbage;
using script::testing::ScriptFixture;

// A small hand-written binding over the raw machinery: what generated entries do, spelled out.
struct Counter : std::enable_shared_from_this<Counter> {
    // Live instances in the whole process. Shared() keeps one for good once called, so tests
    // compare with a count taken beforehand, not with zero.
    static inline int Alive = 0;
    // Stands for an engine object that was destroyed while C++ references to it remain: the memory
    // is still valid, but CheckAlive refuses its use.
    bool destroyed = false;
    // Empty until Hold fills it. Firing before that makes std::function throw
    // std::bad_function_call, which the catch in Counter_M_Fire hands to RaiseHostError.
    std::function<int(int)> callback;
    Counter() { ++Alive; }
    ~Counter() { --Alive; }
    // The destroyed-object test compares this text after the "c# exception:" prefix, so the two
    // must change together.
    void CheckAlive() const {
        if (destroyed) throw engine::ObjectDestroyedException("The object of type 'Counter' has been destroyed");
    }
    // Built on the first call and then held by the function-local static, so each call gives the
    // same object and identity can be compared from script.
    static std::shared_ptr<Counter>& Shared() {
        static auto shared = std::make_shared<Counter>();
        return shared;
    }
};

// C++ exceptions must not unwind through the engine's own frames, so each entry catches everything
// and lets RaiseHostError turn it into a script exception; returning false tells the engine that
// one is pending. The shared_ptr made here is a temporary, so after the return it is the
// environment's handle for the wrapper that keeps the Counter alive.
bool Counter_Constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        return Conv<std::shared_ptr<Counter>>::Push(*c.env, std::make_shared<Counter>(), c.args.rval());
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// setNumber stores an int32 when the sum is integral and fits, and a double otherwise: Add(2, 3.5)
// leaves 5.5.
bool Counter_F_Add(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        double a = Conv<double>::Read(*c.env, c.Arg(0));
        double b = Conv<double>::Read(*c.env, c.Arg(1));
        c.args.rval().setNumber(a + b);
        return true;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// Pushes one and the same host object each time, which is what lets a script check that C.Shared()
// === C.Shared().
bool Counter_F_Shared(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        return Conv<std::shared_ptr<Counter>>::Push(*c.env, Counter::Shared(), c.args.rval());
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// Turns the `this` of a call into a Counter or throws: a plain {} ends as "Object reference not
// set to an instance of Test.Counter", a destroyed Counter as the engine's error. It must
// therefore be called inside the entry's try block. The pointer is borrowed from the wrapper's
// handle.
Counter* counterSelf(CallInfo& c) {
    auto* self = static_cast<Counter*>(c.env->Self(c.args.thisv(), TypeIdOf<Counter>()));
    CheckAlive(self);
    return self;
}

// Reading the argument needs the int(int) delegate kind, which registerCounter declares with
// UsingFunc. The right side of the assignment is evaluated first, so a function that cannot be
// converted throws before `this` is looked at and leaves the old callback in place.
bool Counter_M_Hold(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        counterSelf(c)->callback = Conv<std::function<int(int)>>::Read(*c.env, c.Arg(0));
        c.args.rval().setUndefined();
        return true;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// The receiver is resolved before the argument is read, so a bad `this` is reported first. When
// the held script function throws, the error leaves the std::function as a ScriptError, crosses
// this C++ frame and is raised again in the calling script as a host error.
bool Counter_M_Fire(JSContext* cx, unsigned argc, JS::Value* vp) {
    CallInfo c(cx, argc, vp);
    try {
        Counter* self = counterSelf(c);
        c.args.rval().setInt32(self->callback(Conv<int>::Read(*c.env, c.Arg(0))));
        return true;
    } catch (...) {
        return RaiseHostError(cx);
    }
}

// Shared by all environments, so a test that reads it sets it to 0 first.
int registerInfoCalls = 0;

// The bool in each key marks a static member: Add and Shared are called on the type itself, Hold
// and Fire on an instance. This runs when an environment first needs the type, not when the type
// is registered.
TypeBindingInfo CounterRegisterInfo() {
    ++registerInfoCalls;
    TypeBindingInfo info;
    info.Constructor = &Counter_Constructor;
    info.Methods[{"Add", true}] = &Counter_F_Add;
    info.Methods[{"Shared", true}] = &Counter_F_Shared;
    info.Methods[{"Hold", false}] = &Counter_M_Hold;
    info.Methods[{"Fire", false}] = &Counter_M_Fire;
    return info;
}

// Passed to ScriptFixture::Make as the bindings callback, so it runs during construction. It only
// stores the name and the loader; UsingFunc is needed both by Hold and by tests that read a script
// function as std::function<int(int)>.
void registerCounter(ScriptEnv& env) {
    DeclareType<Counter>("Test.Counter");
    env.AddLazyStaticWrapLoader(TypeIdOf<Counter>(), &CounterRegisterInfo);
    env.UsingFunc<int, int>();
}

class ScriptEnvTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    // These statics outlive a test, so a forced failure left in place would break the construction
    // of the next environment. The construction test also calls this by hand between its cases.
    void TearDown() override {
        NativeLayer::ReportedVersion = NativeLayer::ExpectedVersion;
        NativeLayer::FailEngineCreation = false;
        ScriptEnv::EncryptKey.clear();
    }
};

// ---- construction ----

TEST_F(ScriptEnvTest, ConstructionFailuresKeepNoSlotAndSkipLaterSteps) {
    // bindingsCalled tells how far construction got: the first three failures come before the
    // bindings callback, the missing bootstrap after it.
    struct Case {
        const char* what;
        std::function<void(ScriptFixture&)> arrange;
        std::string message;
        bool bindingsCalled;
    };
    const std::vector<Case> cases = {
        {"library version", [](ScriptFixture&) { NativeLayer::ReportedVersion = 18; },
         "expect lib version 19, but got 18", false},
        {"engine creation", [](ScriptFixture&) { NativeLayer::FailEngineCreation = true; }, "create jsengine fail", false},
        {"key length", [](ScriptFixture&) { ScriptEnv::EncryptKey = {1, 2, 3, 4, 5}; },
         "script key must be 16 bytes, got 5", false},
        {"bootstrap missing", [](ScriptFixture& f) { f.list->erase(f.list->begin()); },
         std::string("can not find ") + BootstrapScriptName, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture for each case, since the last one erases the bootstrap script from its list.
        ScriptFixture f;
        c.arrange(f);
        bool called = false;
        try {
            ScriptEnv env(f.Info([&](ScriptEnv&) { called = true; }));
            FAIL() << "constructed";
        } catch (const engine::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(called, c.bindingsCalled);
        // No other environment is alive here, so the failed one would have had slot 0; an entry
        // left there would point to an object that was never completed.
        EXPECT_EQ(ScriptEnv::FromIndex(0), nullptr);
        // Without this the wrong version from the first case would still be set in the second and
        // hide its message.
        TearDown();
    }
}

// Writes lookups into the same list as the bindings callback and the log handler, so that their
// order can be compared. The list is borrowed and must outlive the loader.
struct RecordingLoader : Tovik::JsLoader {
    std::vector<std::string>* events;
    RecordingLoader(std::shared_ptr<const Tovik::ScriptTextAssetList> list, std::vector<std::string>* e)
        : JsLoader(std::move(list)), events(e) {}
    bool FileExists(const std::string& name) override {
        events->push_back("exists " + name);
        return JsLoader::FileExists(name);
    }
};

TEST_F(ScriptEnvTest, ConstructionRunsBindingsThenDebugPortThenBootstrap) {
    std::vector<std::string> events;
    int token = engine::Log::AddMessageHandler([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Warning) events.push_back("warning " + m);
    });
    CtorInfo info = fx.Info([&](ScriptEnv& env) {
        // The slot is taken before the bindings run.
        EXPECT_EQ(ScriptEnv::FromIndex(env.Index()), &env);
        events.push_back("bindings");
    });
    info.loader = std::make_shared<RecordingLoader>(fx.list, &events);
    info.debugPort = 9229;
    {
        // The block ends the environment's life before the handler is removed, so a lookup or
        // warning during its destruction would show up as a fourth event.
        ScriptEnv env(info);
        EXPECT_EQ(env.Index(), 0);
    }
    // The handler captures the local `events` by reference, so it has to go before this function
    // returns.
    engine::Log::RemoveHandler(token);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "bindings");
    EXPECT_EQ(events[1], "warning script debugger not available: debug port 9229 ignored");
    EXPECT_EQ(events[2], std::string("exists ") + BootstrapScriptName);
}

// The index is a slot number, not a lasting identity: a takes 0 and b takes 1, and once a is gone
// c gets 0 again while b stays at 1.
TEST_F(ScriptEnvTest, EnvironmentsTakeFirstFreeSlotAndKeepSeparateGlobals) {
    auto a = fx.Make();
    auto b = fx.Make();
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(b->Index(), 1);
    fx.Run(*a, "globalThis.only = 'a';");
    EXPECT_EQ(GetGlobal<std::string>(*b, "only"), "");
    a.reset();
    EXPECT_EQ(ScriptEnv::FromIndex(0), nullptr);
    auto c = fx.Make();
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(ScriptEnv::FromIndex(1), b.get());
}

// ---- evaluation ----

TEST_F(ScriptEnvTest, NamedScriptsRunInOrderAfterTheBootstrap) {
    // typeof is evaluated while a.js runs, so "object" in the result shows that Host existed by
    // then; an undeclared Host would give "undefined" without throwing.
    fx.Add("a.js", "globalThis.order = [typeof Host, 'a'];");
    fx.Add("b.js", "order.push('b');");
    fx.Add("main.js", "order.push('main');");
    auto env = fx.Make();
    for (const char* name : {"a.js", "b.js", "main.js"}) env->EvalBytes(name);
    fx.Run(*env, "globalThis.joined = order.join(',');");
    EXPECT_EQ(GetGlobal<std::string>(*env, "joined"), "object,a,b,main");
}

// A missing name is an InvalidProgramException raised before anything runs, while a script that
// throws or does not parse gives a ScriptError.
TEST_F(ScriptEnvTest, MissingScriptAndScriptErrorsAreReported) {
    auto env = fx.Make();
    try {
        env->EvalBytes("x.js");
        FAIL();
    } catch (const InvalidProgramException& e) {
        EXPECT_EQ(e.Message(), "can not find x.js");
    }
    fx.Add("bad.js", "var ok = 1;\nthrow new Error('boom');");
    try {
        env->EvalBytes("bad.js");
        FAIL();
    } catch (const ScriptError& e) {
        // The message is file, line, then the error's own text; the throw stands on the second
        // line of bad.js, hence the 2.
        EXPECT_EQ(e.Message(), "bad.js:2: Error: boom");
    }
    fx.Add("syntax.js", "let = = 3;");
    EXPECT_THROW(env->EvalBytes("syntax.js"), ScriptError);
}

TEST_F(ScriptEnvTest, UnauthenticatedScriptsAreRefusedAndNeverRun) {
    const std::string source = "globalThis.ran = true;";
    std::vector<uint8_t> plain(source.begin(), source.end());
    // Has the accepted length of 16 bytes, so the refusal comes from authentication and not from
    // the length check.
    std::vector<uint8_t> otherKey(16, 'k');
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    auto tampered = Tovik::JsLoader::Packed("tampered.js", source)->Bytes;
    // One flipped bit with the length unchanged, so the refusal has to come from authentication.
    tampered[tampered.size() / 2] ^= 0x01;
    auto truncated = Tovik::JsLoader::Packed("truncated.js", source)->Bytes;
    // Short enough to be refused for its size, with a message of its own.
    truncated.resize(20);
    const std::vector<Case> cases = {
        {"plain.js", plain, "not enciphered with the script key"},
        {"tampered.js", tampered, "authentication failed"},
        {"otherkey.js", ScriptCipher::Encipher("otherkey.js", plain, otherKey), "authentication failed"},
        // Packed under another name: the name is authenticated too.
        {"renamed.js", Tovik::JsLoader::Packed("original.js", source)->Bytes, "authentication failed"},
        {"truncated.js", truncated, "truncated"},
    };
    auto env = fx.Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes into the list as raw bytes, and after the environment was made: this works because
        // the loader shares the fixture's list and searches it at each call.
        fx.list->push_back(std::make_shared<Tovik::ScriptTextAsset>(Tovik::ScriptTextAsset{c.name, c.bytes}));
        try {
            env->EvalBytes(c.name);
            FAIL() << "ran";
        } catch (const engine::Exception& e) {
            // rfind with position 0 can match only at the start, so a result of 0 means the
            // message begins with this text. Other checks below use the same form.
            EXPECT_EQ(e.Message().rfind(std::string("script ") + c.name + " refused: ", 0), 0u) << e.Message();
            EXPECT_NE(e.Message().find(c.why), std::string::npos) << e.Message();
        }
    }
    // Had one of the five scripts been executed, `ran` would exist and its type would be
    // "boolean".
    fx.Run(*env, "globalThis.ranType = typeof globalThis.ran;");
    EXPECT_EQ(GetGlobal<std::string>(*env, "ranType"), "undefined");
}

TEST_F(ScriptEnvTest, ModulesImportThroughTheLoader) {
    fx.Add("lib.mjs", "export const twice = (x) => x * 2;");
    fx.Add("main.mjs", "import { twice } from 'lib.mjs'; globalThis.fromModule = twice(21);");
    fx.Add("late.mjs", "export default 'late';");
    fx.Add("broken.mjs", "import { nothing } from 'nope.mjs';");
    auto env = fx.Make();
    env->EvalBytes("main.mjs");
    EXPECT_EQ(GetGlobal<int>(*env, "fromModule"), 42);

    // Late.mjs differs from late.mjs only in case. Names are matched exactly, so the first import
    // resolves and the second is rejected.
    fx.Run(*env,
           "import('late.mjs').then((m) => { globalThis.dynamic = m.default; });"
           "import('Late.mjs').catch((e) => { globalThis.dynamicError = e.message; });");
    env->Tick();  // promise jobs run from the tick
    EXPECT_EQ(GetGlobal<std::string>(*env, "dynamic"), "late");
    EXPECT_EQ(GetGlobal<std::string>(*env, "dynamicError").rfind("can not find Late.mjs (imported by snippet", 0), 0u);

    try {
        // A static import that cannot be found makes EvalBytes itself throw, whereas a failed
        // import() only rejects its promise.
        env->EvalBytes("broken.mjs");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(e.Message().find("can not find nope.mjs"), std::string::npos) << e.Message();
    }
}

// ---- types, objects and handles ----

TEST_F(ScriptEnvTest, RelativeModuleTreesResolveAgainstTheImporter) {
    // The tree is reached through import(), so its results are there only after Tick. The
    // rejection handler writes the reason into `url`, where the comparison below would show it.
    fx.Add("game/main.js", "import('./app/start.mjs').then((m) => { globalThis.url = m.url; },"
                           " (e) => { globalThis.url = 'failed: ' + e.message; });");
    // The expected "abA,u,cfg,true" follows from a() = 'a' + b() = 'a' + 'b' + 'A', then util,
    // then the configuration. The last part is true only if both spellings of b.mjs lead to one
    // module record.
    fx.Add("game/app/start.mjs",
           "import { a } from './a.mjs';\n"
           "import { b } from './sub/b.mjs';\n"
           "import { util, utilB } from '../lib/util.mjs';\n"
           "import cfg from 'config.mjs';\n"
           "export const url = import.meta.url;\n"
           "globalThis.result = [a(), util, cfg, utilB === b].join();");
    // A cycle: a and b import each other under different spellings of the same name.
    fx.Add("game/app/a.mjs", "import { b } from './sub/b.mjs';\nexport const fromA = 'A';\n"
                             "export function a() { return 'a' + b(); }");
    // In the cycle this module is evaluated before a.mjs, so fromA has no value yet. It is read
    // inside b(), which is called only after both have finished; reading it at the top level would
    // throw.
    fx.Add("game/app/sub/b.mjs", "import { fromA } from '../a.mjs';\nexport function b() { return 'b' + fromA; }");
    // From game/lib this reduces to game/app/sub/b.mjs: "." and empty parts are dropped, and ".."
    // removes the part before it.
    fx.Add("game/lib/util.mjs", "export const util = 'u';\nexport { b as utilB } from '../app/./sub/../sub//b.mjs';");
    // A bare name is not taken relative to the importer, so start.mjs in game/app gets this one
    // from the top.
    fx.Add("config.mjs", "export default 'cfg';");
    fx.Add("game/app/broken.mjs", "import { gone } from './gone.mjs';");
    fx.Add("x.mjs", "export const x = import.meta.url;");
    auto env = fx.Make();
    env->EvalBytes("game/main.js");
    env->Tick();
    EXPECT_EQ(GetGlobal<std::string>(*env, "result"), "abA,u,cfg,true");
    EXPECT_EQ(GetGlobal<std::string>(*env, "url"), "game/app/start.mjs");

    // The missing module is named as resolved, with the module that imported it.
    try {
        env->EvalBytes("game/app/broken.mjs");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(e.Message().find("can not find game/app/gone.mjs (imported by game/app/broken.mjs)"), std::string::npos)
            << e.Message();
    }
    // An entry module already imported is the same record, not a second evaluation.
    fx.Run(*env, "globalThis.evaluations = 0;");
    fx.Add("counted.mjs", "globalThis.evaluations++;");
    fx.Run(*env, "import('./counted.mjs');");
    // './counted.mjs' from a snippet and 'counted.mjs' resolve to the same name, so both lead to
    // one module record and its body runs once.
    env->EvalBytes("counted.mjs");
    EXPECT_EQ(GetGlobal<int>(*env, "evaluations"), 1);

    // Covers the edges of resolution: "../../../up.mjs" from a/c.mjs has one directory to climb,
    // and the surplus ".." parts are dropped; a leading "/" means the top; a bare name is kept as
    // written, even with "./" inside.
    struct Case {
        const char* specifier;
        const char* importer;
        const char* resolved;
    };
    for (const Case& c : std::initializer_list<Case>{{"./x.mjs", "a/b/c.mjs", "a/b/x.mjs"},
                                                      {"../y/z.js", "a/b/c.mjs", "a/y/z.js"},
                                                      {"../../../up.mjs", "a/c.mjs", "up.mjs"},
                                                      {"./x.mjs", "", "x.mjs"},
                                                      {"/top.mjs", "a/c.mjs", "top.mjs"},
                                                      {"bare/./name.mjs", "a/c.mjs", "bare/./name.mjs"}})
        EXPECT_EQ(ScriptEnv::ResolveSpecifier(c.specifier, c.importer), c.resolved) << c.specifier << " from " << c.importer;
}

TEST_F(ScriptEnvTest, TypesLoadOnFirstUseOnlyAndUnregisteredNamesAreUndefined) {
    registerInfoCalls = 0;
    auto env = fx.Make(registerCounter);
    EXPECT_EQ(registerInfoCalls, 0);
    // Naming Test.Counter twice and then calling Add still leaves one call of the loader, so later
    // uses find the binding already built.
    fx.Run(*env,
           "globalThis.kinds = [typeof Host.Test.Counter, typeof Host.Test.Counter, typeof Host.Test.Missing,"
           " typeof Host.Missing].join(',');"
           "globalThis.sum = Host.Test.Counter.Add(2, 3.5);");
    EXPECT_EQ(GetGlobal<std::string>(*env, "kinds"), "function,function,undefined,undefined");
    EXPECT_EQ(GetGlobal<double>(*env, "sum"), 5.5);
    EXPECT_EQ(registerInfoCalls, 1);
    EXPECT_EQ(env->LoadCount(TypeIdOf<Counter>()), 1);

    // Receiving an object of a registered type builds its binding too.
    auto other = fx.Make(registerCounter);
    // This environment has not touched the type yet, so the count of 1 can come only from passing
    // the object in.
    SetGlobal(*other, "c", std::make_shared<Counter>());
    EXPECT_EQ(other->LoadCount(TypeIdOf<Counter>()), 1);
    fx.Run(*other, "globalThis.isCounter = c instanceof Host.Test.Counter;");
    EXPECT_TRUE(GetGlobal<bool>(*other, "isCounter"));
}

// Empty on purpose: only the type ids and the declared names matter here.
struct Outer {};
struct Inner {};

TEST_F(ScriptEnvTest, NestedTypesAreReachedThroughTheirOuterType) {
    auto env = fx.Make([](ScriptEnv& e) {
        // Registered inner first: the order of registration does not matter.
        DeclareType<Inner>("Test.Outer.Inner");
        // A binding without a Constructor gives a type that script can name but not create, which
        // is the error checked at the end.
        e.AddLazyStaticWrapLoader(TypeIdOf<Inner>(), [] { return TypeBindingInfo{}; });
        DeclareType<Outer>("Test.Outer");
        e.AddLazyStaticWrapLoader(TypeIdOf<Outer>(), [] { return TypeBindingInfo{}; });
    });
    fx.Run(*env, "globalThis.kinds = [typeof Host.Test.Outer, typeof Host.Test.Outer.Inner, typeof Host.Test.Inner,"
                 " Host.Test.Outer.Inner.name].join();");
    EXPECT_EQ(GetGlobal<std::string>(*env, "kinds"), "function,function,undefined,Inner");
    EXPECT_EQ(fx.ErrorOf(*env, "new Host.Test.Outer.Inner();"), "invalid arguments to Test.Outer.Inner constructor");
}

TEST_F(ScriptEnvTest, WrappersKeepIdentityAndCollectedOnesGiveTheirReferenceBackInTick) {
    auto env = fx.Make(registerCounter);
    // Creates the shared object now; if the script did so first, Alive would rise by 11 instead of
    // 10.
    Counter::Shared();
    const int before = Counter::Alive;
    fx.Run(*env,
           "const C = Host.Test.Counter;"
           "globalThis.same = C.Shared() === C.Shared();"
           "globalThis.kept = C.Shared();"
           "for (let i = 0; i < 10; i++) new C();");
    EXPECT_TRUE(GetGlobal<bool>(*env, "same"));
    EXPECT_EQ(Counter::Alive, before + 10);
    std::size_t withGarbage = env->ObjectCount();
    // Ten unreferenced wrappers plus the one in `kept`.
    EXPECT_GE(withGarbage, 11u);

    // Collects without a tick, to show the two steps apart: the collection finds dead wrappers,
    // and the next Tick releases the host references.
    JS_GC(env->Context());
    EXPECT_EQ(Counter::Alive, before + 10);  // collected wrappers only queue their handles
    env->Tick();
    EXPECT_EQ(Counter::Alive, before);
    EXPECT_EQ(env->ObjectCount(), 1u);
    fx.Run(*env, "globalThis.stillSame = kept === Host.Test.Counter.Shared();");
    EXPECT_TRUE(GetGlobal<bool>(*env, "stillSame"));

    // The same host object after its wrapper died gets a fresh wrapper, and its handle works.
    fx.Run(*env, "globalThis.kept = undefined;");
    CollectGarbage(*env);
    // Only the environment's entry is gone; the Counter itself lives on in the static of Shared().
    EXPECT_EQ(env->ObjectCount(), 0u);
    fx.Run(*env, "globalThis.ok = Host.Test.Counter.Shared() instanceof Host.Test.Counter;");
    EXPECT_TRUE(GetGlobal<bool>(*env, "ok"));
}

TEST_F(ScriptEnvTest, DestroyedEngineObjectRaisesTheEngineError) {
    auto env = fx.Make(registerCounter);
    auto counter = std::make_shared<Counter>();
    SetGlobal(*env, "c", counter);
    // Set after the wrapper was made, so the check has to happen at each call. No callback was set
    // either, which shows that the check comes before the callback is used.
    counter->destroyed = true;
    std::string message = fx.ErrorOf(*env, "c.Fire(1);");
    EXPECT_EQ(message.rfind("c# exception:The object of type 'Counter' has been destroyed,stack:", 0), 0u) << message;
    // A foreign object as self is a null reference, not a crash.
    message = fx.ErrorOf(*env, "Host.Test.Counter.prototype.Fire.call({}, 1);");
    EXPECT_EQ(message.rfind("c# exception:Object reference not set to an instance of Test.Counter", 0), 0u) << message;
}

// ---- delegates ----

TEST_F(ScriptEnvTest, CallbackStaysRootedUntilTheHostDropsIt) {
    auto env = fx.Make(registerCounter);
    fx.Run(*env, "globalThis.cb = ((k) => (x) => x * k)(3);");
    auto cb = GetGlobal<std::function<int(int)>>(*env, "cb");
    // From here on only the C++ function keeps the closure with k = 3 reachable; 7 * 3 gives the
    // 21 below.
    fx.Run(*env, "globalThis.cb = undefined;");
    CollectGarbage(*env);
    CollectGarbage(*env);
    EXPECT_EQ(cb(7), 21);
    EXPECT_EQ(env->HeldCount(), 1u);
    // Dropping the last copy lowers HeldCount at once, without waiting for a tick.
    cb = nullptr;
    EXPECT_EQ(env->HeldCount(), 0u);
    env->Tick();
    // A function held through a host object lives as long as that object holds it.
    fx.Run(*env, "globalThis.c = new Host.Test.Counter(); c.Hold((x) => x + 1); globalThis.r = c.Fire(41);");
    EXPECT_EQ(GetGlobal<int>(*env, "r"), 42);
}

TEST_F(ScriptEnvTest, DroppedCallbackLetsWhatItClosesOverGo) {
    auto env = fx.Make(registerCounter);
    const int before = Counter::Alive;
    // The closure holds the sole reference to a new Counter, so Alive tells whether the closure is
    // still reachable.
    fx.Run(*env, "globalThis.cb = ((c) => (x) => x + (c instanceof Host.Test.Counter ? 1 : 0))(new Host.Test.Counter());");
    auto cb = GetGlobal<std::function<int(int)>>(*env, "cb");
    fx.Run(*env, "globalThis.cb = undefined;");
    CollectGarbage(*env);
    CollectGarbage(*env);
    EXPECT_EQ(Counter::Alive, before + 1);  // the host's callback keeps its closure
    EXPECT_EQ(cb(1), 2);
    cb = nullptr;
    // The tick has to come before the collection: while the root exists the collector still
    // reaches the closure, and the Counter would stay.
    env->Tick();             // the function's root goes
    CollectGarbage(*env);    // the closure and the wrapper die; the wrapper's handle is given back
    EXPECT_EQ(Counter::Alive, before);
}

TEST_F(ScriptEnvTest, UndeclaredDelegateKindIsRefused) {
    // The same registration as registerCounter but without UsingFunc, so Hold has no delegate kind
    // to convert to.
    auto env = fx.Make([](ScriptEnv& e) {
        DeclareType<Counter>("Test.Counter");
        e.AddLazyStaticWrapLoader(TypeIdOf<Counter>(), &CounterRegisterInfo);
    });
    std::string message = fx.ErrorOf(*env, "new Host.Test.Counter().Hold((x) => x);");
    EXPECT_EQ(message.rfind("c# exception:no delegate kind declared for ", 0), 0u) << message;
}

TEST_F(ScriptEnvTest, ScriptErrorInCallbackReachesTheHostCaller) {
    auto env = fx.Make(registerCounter);
    fx.Add("cb.js", "globalThis.cb = function (x) {\n  throw new Error('bad ' + x);\n};");
    env->EvalBytes("cb.js");
    auto cb = GetGlobal<std::function<int(int)>>(*env, "cb");
    try {
        cb(3);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.Message(), "cb.js:2: Error: bad 3");
        // Column 9 is the `new` after two spaces and "throw "; columns count from 1.
        EXPECT_EQ(e.ScriptStack().rfind("  at globalThis.cb (cb.js:2:9)\n", 0), 0u) << e.ScriptStack();
        EXPECT_EQ(engine::ExceptionStack(e), e.ScriptStack());  // what the log shows of it
    }
    // Through a host entry the script sees it as a host error.
    std::string message = fx.ErrorOf(*env, "const c = new Host.Test.Counter(); c.Hold(cb); c.Fire(4);");
    EXPECT_EQ(message.rfind("c# exception:cb.js:2: Error: bad 4,stack:", 0), 0u) << message;
}

TEST_F(ScriptEnvTest, CallbackOutlivingItsEnvironmentRaises) {
    auto env = fx.Make(registerCounter);
    fx.Run(*env, "globalThis.cb = (x) => x;");
    auto cb = GetGlobal<std::function<int(int)>>(*env, "cb");
    // The callback is kept past its environment on purpose: calling it must raise an error rather
    // than enter an engine context that no longer exists.
    env.reset();
    EXPECT_THROW(cb(1), engine::Exception);
    cb = nullptr;  // dropping it afterwards is harmless
}

// ---- bootstrap ----

// Frames of 1/8 s, exact in binary, so due times compare exactly.
void frame(ScriptEnv& env) {
    // Time moves before the tick, so a timer due exactly at the new time, such as 125 ms in the
    // first frame, runs in this frame.
    engine::Time::BeginFrame(0.125f);
    env.Tick();
}

TEST_F(ScriptEnvTest, TimersRunFromTheTickInDueThenCreationOrder) {
    // Engine time is process-wide and other tests advance it, so due times are made to count from
    // a known start.
    engine::Time::Reset();
    auto env = fx.Make();
    engine::LogCapture log;
    fx.Run(*env,
           "globalThis.log = []; let n = 0;\n"
           "setTimeout(() => log.push('late'), 300);\n"
           "setTimeout(() => log.push('b'), 125);\n"
           "setTimeout(() => log.push('c'), 125);\n"
           "const iv = setInterval((x) => { log.push('i' + x); if (++n === 3) clearInterval(iv); }, 125, 'x');\n"
           "setTimeout(() => log.push('zero'));\n"
           "clearTimeout(setTimeout(() => log.push('never'), 0));\n"
           "setTimeout(() => { setTimeout(() => log.push('nested'), 0); log.push('outer');"
           " queueMicrotask(() => log.push('micro')); }, 0);\n"
           "setTimeout(function burning() {\n  throw new Error('boom');\n}, 125);\n"
           "log.push('set');");
    EXPECT_EQ(GetGlobal<std::string>(*env, "log"), "set");  // never inside the call that set them
    // Eight timers were set by the script and one was cleared at once; the nested one does not
    // exist yet.
    EXPECT_EQ(env->TimerCount(), 7u);
    std::vector<std::string> seen;
    // First frame, 125 ms: the two timers due at 0, then those due at 125 in creation order.
    // Second, 250 ms: nested was set at 125 with delay 0, so it is due before the interval. Third,
    // 375 ms: late, due at 300, precedes the interval's third run, which clears it. Two quiet
    // frames follow.
    for (int i = 0; i < 5; ++i) {
        frame(*env);
        // Emptying the log gives each entry of `seen` one frame's calls; "set" is in the first
        // because nothing cleared it earlier.
        fx.Run(*env, "globalThis.seen = log.join(); log.length = 0;");
        seen.push_back(GetGlobal<std::string>(*env, "seen"));
    }
    // A timer set by a timer waits for the next tick, then goes by its due time before older ones; an
    // error in one stops none of the others.
    EXPECT_EQ(seen, (std::vector<std::string>{"set,zero,outer,micro,b,c,ix", "nested,ix", "late,ix", "", ""}));
    EXPECT_EQ(env->TimerCount(), 0u);
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
    const auto& error = log.Entries().back();
    EXPECT_NE(error.message.find("Error: boom"), std::string::npos) << error.message;
    EXPECT_NE(error.stack.find("at burning (snippet"), std::string::npos) << error.stack;
}

TEST_F(ScriptEnvTest, TimerMisuseAndMicrotaskErrorsAndTimersDieWithTheEnvironment) {
    engine::Time::Reset();
    auto env = fx.Make();
    engine::LogCapture log;
    EXPECT_EQ(fx.ErrorOf(*env, "setTimeout('code', 0);"), "setTimeout: the callback must be a function");
    EXPECT_EQ(fx.ErrorOf(*env, "setInterval(null);"), "setInterval: the callback must be a function");
    EXPECT_EQ(fx.ErrorOf(*env, "queueMicrotask(1);"), "queueMicrotask: the callback must be a function");
    // Clearing a string, nothing or an unknown id is ignored. A NaN delay runs at the next tick,
    // while 1e9 ms, over eleven days, does not come due in this test.
    fx.Run(*env, "globalThis.ran = [];"
                 "queueMicrotask(() => { throw new Error('first'); }); queueMicrotask(() => ran.push('second'));"
                 "clearTimeout('x'); clearTimeout(); clearInterval(12345);"
                 "setTimeout(() => ran.push('odd delay'), NaN); setTimeout(() => ran.push('never'), 1e9);");
    frame(*env);
    EXPECT_EQ(GetGlobal<std::string>(*env, "ran"), "second,odd delay");
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("Error: first"));
    // Pending timers go with their environment; a new one starts empty.
    fx.Run(*env, "setInterval(() => {}, 0);");
    env.reset();
    env = fx.Make();
    EXPECT_EQ(env->TimerCount(), 0u);
}

TEST_F(ScriptEnvTest, ConsoleWritesToTheEngineLogAndRefHoldsAValue) {
    auto env = fx.Make();
    // Starts after construction, so that only the script's three lines are counted.
    engine::LogCapture capture;
    fx.Run(*env, "console.log('hello', 1, {a: 2}); console.warn('careful'); console.error('bad');"
                 "const r = Host.ref(5); r.value++; globalThis.refValue = r.value;");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].message, "hello 1 {\"a\":2}");
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Log);
    EXPECT_EQ(capture.Entries()[1].type, engine::LogType::Warning);
    EXPECT_EQ(capture.Entries()[2].type, engine::LogType::Error);
    EXPECT_EQ(GetGlobal<int>(*env, "refValue"), 6);
}

// ---- loader, cipher, key ----

TEST(JsLoaderTest, ExactFirstMatchAndDebugPath) {
    auto list = std::make_shared<Tovik::ScriptTextAssetList>();
    list->push_back(std::make_shared<Tovik::ScriptTextAsset>(Tovik::ScriptTextAsset{"main.js", {'1'}}));
    // A second entry under the same name with other content: the earlier one wins.
    list->push_back(std::make_shared<Tovik::ScriptTextAsset>(Tovik::ScriptTextAsset{"main.js", {'2'}}));
    Tovik::JsLoader loader(list);
    std::string debug;
    EXPECT_EQ(loader.ReadBytes("main.js", debug), std::vector<uint8_t>{'1'});
    EXPECT_EQ(debug, "main.js");
    EXPECT_FALSE(loader.FileExists("Main.js"));
    EXPECT_FALSE(loader.FileExists("main.js "));
    EXPECT_FALSE(loader.FileExists("main"));
    // The debug path is filled in even when nothing is found.
    EXPECT_EQ(loader.ReadFile("missing.js", debug), std::nullopt);
    EXPECT_EQ(debug, "missing.js");

    // A loader made without a list acts as if it had an empty one.
    Tovik::JsLoader empty;
    EXPECT_FALSE(empty.FileExists("main.js"));
    EXPECT_EQ(empty.ReadBytes("main.js", debug), std::nullopt);
    EXPECT_EQ(debug, "main.js");
}

TEST(ScriptCipherTest, RoundTripUsesFreshNonces) {
    std::vector<uint8_t> key(16, 7), plain = {'a', 'b', 'c'};
    // Same name, text and key, so a difference between the two results can come only from the
    // nonce.
    auto one = ScriptCipher::Encipher("x.js", plain, key);
    auto two = ScriptCipher::Encipher("x.js", plain, key);
    EXPECT_NE(one, two);
    EXPECT_EQ(ScriptCipher::Decipher("x.js", one, key), plain);
    // The enciphered text is as long as the plain text; header, nonce and tag are the whole
    // overhead.
    EXPECT_EQ(one.size(), ScriptCipher::HeaderSize + ScriptCipher::NonceSize + plain.size() + ScriptCipher::TagSize);
    // Altered after a good round trip, so the exception can come only from this byte.
    one[4] = 9;
    EXPECT_THROW(ScriptCipher::Decipher("x.js", one, key), engine::Exception);
}

TEST(ScriptKeyTest, EnvironmentOverridesConfigurationOverridesDefault) {
    const char* outer = std::getenv(ScriptKey::EnvironmentVariable);
    // Copied because changing the environment may invalidate the pointer from getenv.
    std::string saved = outer ? outer : "";
    unsetenv(ScriptKey::EnvironmentVariable);
    EXPECT_EQ(ScriptKey::Value(), ScriptKey::DefaultValue);
    ScriptKey::Configure("0123456789abcdef");
    EXPECT_EQ(ScriptKey::Value(), "0123456789abcdef");
    setenv(ScriptKey::EnvironmentVariable, "fedcba9876543210", 1);
    EXPECT_EQ(ScriptKey::Value(), "fedcba9876543210");
    // A bad value in the variable is an error; it does not fall back to the configured key.
    setenv(ScriptKey::EnvironmentVariable, "short", 1);
    EXPECT_THROW(ScriptKey::Value(), engine::Exception);
    EXPECT_THROW(ScriptKey::Configure("non-ascii-é-12345"), engine::Exception);
    // The environment and the configuration both outlive this test, so both are cleared and the
    // default must show again.
    unsetenv(ScriptKey::EnvironmentVariable);
    ScriptKey::Configure("");
    EXPECT_EQ(ScriptKey::Value(), ScriptKey::DefaultValue);
    if (!saved.empty()) setenv(ScriptKey::EnvironmentVariable, saved.c_str(), 1);
}

}  // namespace
