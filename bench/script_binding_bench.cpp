// Generated entries against a bare native: an instance method (int, float) -> int, a static with
// three overloads, a property get, and a 3D vector argument by byte copy; and a static of two vectors
// against the same function in script, inlined by the JIT and called.
#include "bench/script_bench_util.h"
#include "bindings/register_bindings.h"
#include "runtime/engine/vector.h"

// Registers a small native class with the script engine and times script loops over its generated
// entries. Each benchmark fetches one global loop function by name and hands it to RunLoop, which
// asks it for 10,000 calls per iteration. The first benchmark to ask for the environment builds it
// and evaluates the loop source; later ones reuse it. main pairs benchmarks into ratios by name,
// and a pair whose names have no recorded time is left out of the printout.
BENCH_COUNT_ALLOCATIONS

namespace {

// The bodies do next to nothing, so the time measured is mostly the crossing from script to C++
// and back.
struct Target {
    int count = 3;
    // The cast drops the fraction: the loop's Mix(7, 1.5) gives 7 + 1 = 8.
    int Mix(int a, float b) { return a + static_cast<int>(b); }
    int Count() const { return count; }
    // The loop calls Pick(i, 1). The argument count rules out this overload, but the string
    // overload also takes two, so only the type of the first argument separates it from (int,
    // int).
    static int Pick(int a) { return a; }
    static int Pick(int a, int b) { return a + b; }
    static int Pick(const std::string& a, int b) { return static_cast<int>(a.size()) + b; }
    static float Length2(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    // The script's v and w give 1*4 + 2*5 + 3*6 = 32, the same sum the script-side dot makes, so
    // the two loops differ in how the function is reached and not in its arithmetic.
    static float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

}  // namespace

namespace ScriptBindings {
// Describes Target at compile time: each alias ties a script name to the C++ members behind it.
// Overload names a signature because &Class::Pick alone would be ambiguous among the three.
struct Bench_Target_Wrap {
    using Class = Target;
    // The dotted name is the path the loop source uses below Host: Host.Bench.Target.
    static constexpr script::FixedString FullName = "Bench.Target";
    using Constructor = script::Constructor<Bench_Target_Wrap, script::Fn<&script::New<Class>>>;
    using M_Mix = script::Method<"Mix", script::Fn<&Class::Mix>>;
    using G_Count = script::Getter<"Count", &Class::Count>;
    using F_Pick = script::Static<"Pick", script::Fn<script::Overload<int(int)>(&Class::Pick)>,
                                  script::Fn<script::Overload<int(int, int)>(&Class::Pick)>,
                                  script::Fn<script::Overload<int(const std::string&, int)>(&Class::Pick)>>;
    using F_Length2 = script::Static<"Length2", script::Fn<&Class::Length2>>;
    using F_Dot = script::Static<"Dot", script::Fn<&Class::Dot>>;
    // An alias takes part in the registration only by being listed here, so a new member needs
    // both its alias and a place in this list.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Bench_Target_Wrap, Constructor, M_Mix, G_Count, F_Pick, F_Length2, F_Dot>();
    }
};
}  // namespace ScriptBindings

namespace {

// Prepared uses these arguments only while no environment exists, so later calls just return the
// first one. The source creates t, v and w once, outside the loops, which keeps construction out
// of the timed calls. Each loop returns its sum, so the results are used.
scriptbench::Scripts& scripts() {
    return scriptbench::Prepared(
        [](script::ScriptEnv& env) {
            // The source constructs Host.Engine.Vector3 as it is evaluated, and the Target entry
            // below does not declare that type.
            ScriptBindings::RegisterGameBindings(env);
            script::AddLazy<ScriptBindings::Bench_Target_Wrap>(env);
        },
        "const T = Host.Bench.Target; const t = new T(); const v = new Host.Engine.Vector3(1, 2, 3);"
        "globalThis.runBare = (n) => { let s = 0; for (let i = 0; i < n; i++) s += bare(i, 1.5); return s; };"
        "globalThis.runMethod = (n) => { let s = 0; for (let i = 0; i < n; i++) s += t.Mix(i, 1.5); return s; };"
        "globalThis.runOverload = (n) => { let s = 0; for (let i = 0; i < n; i++) s += T.Pick(i, 1); return s; };"
        "globalThis.runProperty = (n) => { let s = 0; for (let i = 0; i < n; i++) s += t.Count; return s; };"
        "globalThis.runVector = (n) => { let s = 0; for (let i = 0; i < n; i++) s += T.Length2(v); return s; };"
        "const w = new Host.Engine.Vector3(4, 5, 6);"
        "globalThis.runDot = (n) => { let s = 0; for (let i = 0; i < n; i++) s += T.Dot(v, w); return s; };"
        // The same function written in script, over plain objects with the same fields.
        "const jv = { x: 1, y: 2, z: 3 }, jw = { x: 4, y: 5, z: 6 };"
        "const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;"
        "globalThis.runScriptDot = (n) => { let s = 0; for (let i = 0; i < n; i++) s += dot(jv, jw); return s; };"
        // The same again, with a branch never taken that makes it too long for the JIT to inline:
        // what a call from script to a script function costs.
        "const bigDot = (a, b) => {"
        "  if (a === null) { let s = 0;"
        "    for (let i = 0; i < 10; i++) { s += i * 3 + (i % 2 ? 1 : 2); s ^= i << 2; s += Math.floor(s / 7); }"
        "    for (let i = 0; i < 10; i++) { s += i * 5 + (i % 3 ? 4 : 7); s ^= i << 3; s += Math.floor(s / 9); }"
        "    return s; }"
        "  return a.x * b.x + a.y * b.y + a.z * b.z; };"
        "globalThis.runScriptDotCalled = (n) => { let s = 0; for (let i = 0; i < n; i++) s += bigDot(jv, jw); return s; };");
}

// The baseline of most ratios. Its time includes the script loop and the addition to s, which the
// other loops also pay. The environment is built while the arguments are evaluated, before RunLoop
// starts its timed loop.
void BM_BareNative(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runBare")); }
void BM_InstanceMethodIntFloat(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runMethod")); }
void BM_StaticThreeOverloads(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runOverload")); }
void BM_PropertyGet(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runProperty")); }
void BM_Vector3ByteCopy(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runVector")); }
void BM_StaticTwoVector3(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runDot")); }
void BM_ScriptTwoVector3(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runScriptDot")); }
void BM_ScriptTwoVector3NotInlined(benchmark::State& state) {
    scriptbench::RunLoop(state, scripts().Loop("runScriptDotCalled"));
}

// An iteration is 10,000 calls, so 50 us in the table means 5 ns per call.
BENCHMARK(BM_BareNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstanceMethodIntFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticThreeOverloads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertyGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vector3ByteCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticTwoVector3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptTwoVector3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptTwoVector3NotInlined)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Turns a time per iteration into a time per call in the ratio lines: 50,000 ns / 10,000
    // prints as 5.0 ns. The ratio itself is taken before this division.
    constexpr double per = scriptbench::CallsPerIteration;
    // The last two numbers of a row are the target and the items per iteration. A ratio equal to
    // its target still passes, and the target of 0 in the last row prints the figure without a
    // verdict. The names must match the registered functions exactly.
    return scriptbench::Main(argc, argv,
                             {{"instance method (int, float) / a bare native call", "BM_InstanceMethodIntFloat",
                               "BM_BareNative", 2, per},
                              {"static of three overloads / a bare native call", "BM_StaticThreeOverloads",
                               "BM_BareNative", 2, per},
                              {"property get / a bare native call", "BM_PropertyGet", "BM_BareNative", 2, per},
                              {"static (Vector3) by byte copy / a bare native call", "BM_Vector3ByteCopy",
                               "BM_BareNative", 2, per},
                              {"static (Vector3, Vector3) -> float / the same function in script",
                               "BM_StaticTwoVector3", "BM_ScriptTwoVector3", 4, per},
                              {"static (Vector3, Vector3) -> float / a bare native call", "BM_StaticTwoVector3",
                               "BM_BareNative", 1.3, per},
                              {"static (Vector3, Vector3) -> float / the script function, not inlined",
                               "BM_StaticTwoVector3", "BM_ScriptTwoVector3NotInlined", 0, per}});
}
