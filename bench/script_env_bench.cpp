// A script calling a host static function with two numbers through a registered entry, and reading a
// host property, against a bare native; and the per-frame tick with nothing to release.
#include "bench/script_bench_util.h"

// Times the plainest crossings from script to C++, a static call with two numbers and a property
// read, beside a bare native, and separately the environment's tick called from C++. The three
// loops live in one environment built on first use and run 10,000 calls per iteration. main
// reports the two crossings as ratios; the tick appears only in the ordinary table.
BENCH_COUNT_ALLOCATIONS

namespace {

struct Target {
    // Not a whole number, so the property loop adds up fractions: two reads give 5.
    double value = 2.5;
    double Value() const { return value; }
    static double Add(double a, double b) { return a + b; }
};

}  // namespace

namespace ScriptBindings {
// Add is reached through the class, as T.Add, and Value through an instance, as t.Value, so the
// script needs the constructor entry too.
struct Bench_Target_Wrap {
    using Class = Target;
    static constexpr script::FixedString FullName = "Bench.Target";
    using Constructor = script::Constructor<Bench_Target_Wrap, script::Fn<&script::New<Class>>>;
    using F_Add = script::Static<"Add", script::Fn<&Class::Add>>;
    using G_Value = script::Getter<"Value", &Class::Value>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Bench_Target_Wrap, Constructor, F_Add, G_Value>();
    }
};
}  // namespace ScriptBindings

namespace {

// The source uses Host.Bench.Target at once, so the binding is handed over with the environment's
// setup, ahead of the loops.
scriptbench::Scripts& scripts() {
    return scriptbench::Prepared(
        [](script::ScriptEnv& env) { script::AddLazy<ScriptBindings::Bench_Target_Wrap>(env); },
        "const T = Host.Bench.Target; const t = new T();"
        "globalThis.runBare = (n) => { let s = 0; for (let i = 0; i < n; i++) s += bare(i, 1); return s; };"
        "globalThis.runStatic = (n) => { let s = 0; for (let i = 0; i < n; i++) s += T.Add(i, 1); return s; };"
        "globalThis.runProperty = (n) => { let s = 0; for (let i = 0; i < n; i++) s += t.Value; return s; };");
}

void BM_BareNative(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runBare")); }
// Passes the same (i, 1) as the bare loop and gets the same sums, so the gap between them is the
// cost of the registered entry.
void BM_StaticTwoNumbers(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runStatic")); }
void BM_PropertyGet(benchmark::State& state) { scriptbench::RunLoop(state, scripts().Loop("runProperty")); }

void BM_TickIdle(benchmark::State& state) {
    auto& env = *scripts().env;
    // One tick outside the measurement, so that work left over from setup or earlier loops is not
    // charged to the idle ticks.
    env.Tick();
    long before = scriptbench::allocations.load();
    for (auto _ : state) env.Tick();
    state.counters["allocs/tick"] =
        static_cast<double>(scriptbench::allocations.load() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_BareNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticTwoNumbers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertyGet)->Unit(benchmark::kMicrosecond);
// Keeps the default nanoseconds, since an iteration here is one tick and not 10,000 calls.
BENCHMARK(BM_TickIdle);

}  // namespace

int main(int argc, char** argv) {
    constexpr double per = scriptbench::CallsPerIteration;
    // Both rows allow up to twice the bare call: 8 ns against 4 ns is 2.00 and still passes.
    return scriptbench::Main(argc, argv,
                             {{"static (number, number) / a bare native call", "BM_StaticTwoNumbers", "BM_BareNative",
                               2, per},
                              {"property get / a bare native call", "BM_PropertyGet", "BM_BareNative", 2, per}});
}
