/*
 * Pins down how script calls are matched to C++ functions and how values, errors and objects cross
 * between the two. The fixture namespace holds plain C++ classes, the wrap structs describe them
 * to scripts, and registerFixture adds those descriptions to an environment. The tests then mostly
 * run tables of script expressions through Check, which evaluates each one and compares its text.
 * Many fixture methods return strings that spell out which overload ran and what it received, so a
 * wrong choice shows up in the result.
 */
#include <gtest/gtest.h>

#include "host/core/tovik_exception.h"
#include "runtime/script/binding.h"
#include "tests/runtime/script/script_fixture.h"

namespace fixture {

// The numeric values matter to the tests: scripts pass plain numbers for this enum, and Release
// prints them back as integers.
enum class AssetType { Text = 2, Sprite = 10 };

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Kind is virtual so that the tests can tell which class's override a script call reached,
// whatever type the object was handed over as.
class Thing : public std::enable_shared_from_this<Thing> {
public:
    virtual ~Thing() = default;
    int Id = 7;
    virtual std::string Kind() const { return "thing"; }
};

class Fixture : public Thing {
public:
    Fixture() = default;
    Fixture(int id, const std::string& name) : _name(name) { Id = id; }

    std::string Release(const std::string& key, bool force) { return "key,force:" + key + (force ? "1" : "0"); }
    // The force digit follows the type with no separator, so type 10 with force false ends in "10"
    // and "0", giving "key,type,force:a,100".
    std::string Release(const std::string& key, AssetType type, bool force) {
        return "key,type,force:" + key + "," + std::to_string(static_cast<int>(type)) + (force ? "1" : "0");
    }
    // The old name is copied out before the new one is stored; in the other order the caller would
    // get the new name back.
    bool Rename(const std::string& name, std::string& previous) {
        previous = _name;
        _name = name;
        return true;
    }
    // The output is written whatever the result: key 4 gives 40 and true, while key 0 gives 0 and
    // false.
    bool TryGet(int key, int& value) {
        value = key * 10;
        return key > 0;
    }
    // Returns the kind as a decimal number, so tests can compare it without access to the variant
    // itself.
    static std::string Describe(const script::Variant& v) { return "kind " + std::to_string(v.Kind); }
    static std::string Describe(const script::Variant& v, int extra) { return Describe(v) + "+" + std::to_string(extra); }
    void Fail(const std::string& message) { throw Tovik::TovikException(message); }
    void AddChanged(std::function<void(int)> h) { _changed.push_back(std::move(h)); }
    // std::function cannot compare two callables for equality, so SameDelegate decides whether
    // both wrap the same script function. Every matching entry is erased, not just the first.
    void RemoveChanged(std::function<void(int)> h) {
        std::erase_if(_changed, [&](const auto& x) { return script::SameDelegate(x, h); });
    }
    void Notify(int v) {
        // Iterates over a copy, so a handler may add or remove handlers while it runs without
        // invalidating the loop. Such changes take effect from the next Notify.
        for (auto& h : std::vector(_changed)) h(v);
    }
    std::string Kind() const override { return "fixture"; }
    int64_t Big(int64_t v) { return v * 2; }
    // The float part is scaled by ten and truncated, so a fraction that was lost on the way in
    // would show: 3 and 0.5 give 3 + 5 = 8.
    int Mix(int a, float b) { return a + static_cast<int>(b * 10); }
    static int Sum(int a, int b) { return a + b; }
    static int Sum(int a, int b, int c) { return a + b + c; }
    static std::string Sum(const std::string& a, const std::string& b) { return a + b; }
    // The braces pick the iterator-range constructor, because reverse iterators cannot convert to
    // uint8_t elements.
    static std::vector<uint8_t> Reversed(std::vector<uint8_t> bytes) { return {bytes.rbegin(), bytes.rend()}; }
    // An empty optional gives "none", which keeps a null from script distinguishable from the
    // number 0.
    static std::string Nullable(std::optional<int> v) { return v ? std::to_string(*v) : "none"; }
    static std::string Nullable(const std::string& s, int n) { return s + std::to_string(n); }
    static float LengthSquared(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static Vec3 Scaled(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    int Count() const { return _count; }
    void SetCount(int c) { _count = c; }
    const std::string& Name() const { return _name; }

    Vec3 Position;
    // One owning reference shared by the whole class; it keeps the assigned object alive until
    // another value replaces it.
    static inline std::shared_ptr<Fixture> Instance;

private:
    std::string _name = "initial";
    int _count = 0;
    std::vector<std::function<void(int)>> _changed;
};

// Has no binding of its own: scripts see it through Fixture's.
class Unlisted : public Fixture {
public:
    std::string Kind() const override { return "unlisted"; }
};

// Unrelated to Thing, so an instance serves as a wrong "this" for Fixture's methods.
class Other : public std::enable_shared_from_this<Other> {};

// A base without binding between two classes that have one, as a host field may be declared.
class Hidden : public Thing {};
// Its direct base has no wrap, so the wrap for this class names Thing, the nearest ancestor that
// has one, as its base.
class Shown : public Hidden {
public:
    std::string Kind() const override { return "shown"; }
};

struct Helper {};

// Never declared to scripts: errors still name it.
struct Unnamed {
    int value = 0;
    virtual ~Unnamed() = default;
};
// Takes a reference, so the binding has no way to pass null on and must raise an error before the
// call.
inline int ValueOf(Unnamed& u) { return u.value; }

}  // namespace fixture

namespace ScriptBindings {

using namespace script;
using fixture::AssetType;

struct Test_Thing_Wrap {
    using Class = fixture::Thing;
    // The dotted name is both the path under Host where scripts find the class, here
    // Host.Test.Thing, and the name used in error messages.
    static constexpr FixedString FullName = "Test.Thing";
    using Constructor = NoConstructor;  // abstract here
    using P_Id = Field<"Id", &Class::Id>;
    using M_Kind = Method<"Kind", Fn<&Class::Kind>>;
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<Test_Thing_Wrap, Constructor, P_Id, M_Kind>(); }
};

struct Test_Shown_Wrap {
    using Class = fixture::Shown;
    using Base = fixture::Thing;
    static constexpr FixedString FullName = "Test.Shown";
    using Constructor = NoConstructor;
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<Test_Shown_Wrap, Constructor>(); }
};

// Overloads are tried in the order they are listed. The trailing false on the second Release form
// is the default for its last parameter, force, which lets that form accept two arguments. In
// FnOut the mask 0b10 has bit 1 set, marking TryGet's second parameter as an output, so the
// holder's earlier content is not checked. ValueOf is a free function bound as a static member,
// which needs no method on the class.
struct Test_Fixture_Wrap {
    using Class = fixture::Fixture;
    using Base = fixture::Thing;
    static constexpr FixedString FullName = "Test.Fixture";
    using Constructor = script::Constructor<Test_Fixture_Wrap, Fn<&New<Class>>, Fn<&New<Class, int, const std::string&>>>;
    using M_Release = Method<"Release", Fn<Overload<std::string(const std::string&, bool)>(&Class::Release)>,
                             Fn<Overload<std::string(const std::string&, AssetType, bool)>(&Class::Release), false>>;
    using M_Rename = Method<"Rename", Fn<&Class::Rename>>;
    using M_TryGet = Method<"TryGet", FnOut<0b10, &Class::TryGet>>;
    using F_Describe = Static<"Describe", Fn<Overload<std::string(const Variant&)>(&Class::Describe)>,
                              Fn<Overload<std::string(const Variant&, int)>(&Class::Describe)>>;
    using M_Fail = Method<"Fail", Fn<&Class::Fail>>;
    using A_Changed = EventAdd<"Changed", &Class::AddChanged>;
    using R_Changed = EventRemove<"Changed", &Class::RemoveChanged>;
    using M_Notify = Method<"Notify", Fn<&Class::Notify>>;
    using M_Kind = Method<"Kind", Fn<&Class::Kind>>;
    using M_Big = Method<"Big", Fn<&Class::Big>>;
    using M_Mix = Method<"Mix", Fn<&Class::Mix>>;
    using F_Sum = Static<"Sum", Fn<Overload<int(int, int)>(&Class::Sum)>, Fn<Overload<int(int, int, int)>(&Class::Sum)>,
                         Fn<Overload<std::string(const std::string&, const std::string&)>(&Class::Sum)>>;
    using F_LengthSquared = Static<"LengthSquared", Fn<&Class::LengthSquared>>;
    using F_Reversed = Static<"Reversed", Fn<&Class::Reversed>>;
    using F_Nullable = Static<"Nullable", Fn<Overload<std::string(std::optional<int>)>(&Class::Nullable)>,
                              Fn<Overload<std::string(const std::string&, int)>(&Class::Nullable)>>;
    using F_Scaled = Static<"Scaled", Fn<&Class::Scaled>>;
    using F_ValueOf = Static<"ValueOf", Fn<&fixture::ValueOf>>;
    using P_Count = Property<"Count", &Class::Count, &Class::SetCount>;
    using G_Name = Getter<"Name", &Class::Name>;
    using P_Position = Field<"Position", &Class::Position>;
    using P_Instance = Field<"Instance", &Class::Instance>;
    // A member alias has no effect until it is listed here; a new one left out of the list would
    // stay invisible to scripts.
    static TypeBindingInfo GetRegisterInfo() {
        return MakeRegisterInfo<Test_Fixture_Wrap, Constructor, M_Release, M_Rename, M_TryGet, F_Describe, M_Fail,
                                A_Changed, R_Changed, M_Notify, M_Kind, M_Big, M_Mix, F_Sum, F_LengthSquared, F_Scaled, F_Reversed, F_Nullable,
                                F_ValueOf, P_Count, G_Name, P_Position, P_Instance>();
    }
};

// Constructors use Value rather than New, since this type is passed by value and not through a
// shared pointer. The form without arguments yields the zero defaults of the fields.
struct Test_Vec3_Wrap {
    using Class = fixture::Vec3;
    static constexpr FixedString FullName = "Test.Vec3";
    using Constructor = script::Constructor<Test_Vec3_Wrap, Fn<&Value<Class>>, Fn<&Value<Class, float, float, float>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_z = Field<"z", &Class::z>;
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<Test_Vec3_Wrap, Constructor, P_x, P_y, P_z>(); }
};

// With no constructor declared, "new" on this class fails with the same invalid-arguments message
// as a call that fits no overload.
struct Test_Helper_Wrap {
    using Class = fixture::Helper;
    static constexpr FixedString FullName = "Test.Helper";
    using Constructor = NoConstructor;  // a static class
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<Test_Helper_Wrap, Constructor>(); }
};

struct Test_Other_Wrap {
    using Class = fixture::Other;
    static constexpr FixedString FullName = "Test.Other";
    using Constructor = script::Constructor<Test_Other_Wrap, Fn<&New<Class>>>;
    static TypeBindingInfo GetRegisterInfo() { return MakeRegisterInfo<Test_Other_Wrap, Constructor>(); }
};

}  // namespace ScriptBindings

namespace {

using namespace script;
using script::testing::ScriptFixture;

// Classes are added lazily, so a wrap is only set up when it is first needed; the inheritance test
// touches Host.Test.Shown by name for that reason.
void registerFixture(ScriptEnv& env) {
    AddLazy<ScriptBindings::Test_Thing_Wrap>(env);
    AddLazy<ScriptBindings::Test_Fixture_Wrap>(env);
    AddLazy<ScriptBindings::Test_Shown_Wrap>(env);
    AddLazy<ScriptBindings::Test_Vec3_Wrap>(env);
    AddLazy<ScriptBindings::Test_Helper_Wrap>(env);
    AddLazy<ScriptBindings::Test_Other_Wrap>(env);
    // Handlers of the Changed event take an int, so this action signature must be known before a
    // script function can be added as one.
    env.UsingAction<int>();
}

// Runs again for every evaluated expression, so each case starts with a fresh f and other. Changes
// that one case makes to f, such as a new Count, do not reach the next.
const char* prelude =
    "const F = Host.Test.Fixture, V = Host.Test.Vec3;"
    "const f = new F(); const other = new Host.Test.Other();";

struct Case {
    const char* what;
    const char* expression;
    const char* expected;  // result as String(...), or "!" + error message prefix
};

class BindingRulesTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    // The initializer uses fx, so fx has to stay declared above this member. That order also
    // destroys the environment before the fixture that made it.
    std::unique_ptr<ScriptEnv> env = fx.Make(registerFixture);

    // String(expression), or "!" + the message of what it threw.
    std::string Eval(const std::string& expression) {
        // The outer braces give the prelude's const names their own block, so they can be declared
        // again on the next call. The result leaves through a global because a block has no value
        // that C++ could read.
        fx.Run(*env, std::string("{") + prelude +
                         "try { globalThis.__out = String(" + expression + "); }"
                         " catch (e) { globalThis.__out = '!' + e.message; } }");
        return GetGlobal<std::string>(*env, "__out");
    }
    void Check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            // Adds the case's description to any failure message, since all cases share the same
            // comparison lines.
            SCOPED_TRACE(c.what);
            std::string got = Eval(c.expression);
            std::string expected = c.expected;
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. It lets an expected error leave out the stack text that follows the message.
            if (expected[0] == '!') EXPECT_EQ(got.rfind(expected, 0), 0u) << got;
            else EXPECT_EQ(got, expected);
        }
    }
};

// In Release('a', 10) the first overload has the right count but 10 is not a boolean, so the
// second is taken with force defaulting to false. A null string arrives as an empty one, hence
// "key,force:0". Mix has a single signature and skips the checks: with no arguments both numbers
// become 0, and the string '3' is converted to 3.
TEST_F(BindingRulesTest, OverloadsPickByCountThenKindsInDeclarationOrder) {
    Check({
        {"(key, force)", "f.Release('a', true)", "key,force:a1"},
        {"(key, type) takes force's default", "f.Release('a', 10)", "key,type,force:a,100"},
        {"(key, type, force)", "f.Release('a', 2, true)", "key,type,force:a,21"},
        {"four arguments", "f.Release('a', 2, true, 1)", "!invalid arguments to Release"},
        {"one argument", "f.Release('a')", "!invalid arguments to Release"},
        {"no kind fits", "f.Release('a', 'b')", "!invalid arguments to Release"},
        {"string for a number", "f.Release('a', '2', true)", "!invalid arguments to Release"},
        {"null string is accepted", "f.Release(null, false)", "key,force:0"},
        {"static overloads by count", "[F.Sum(1, 2), F.Sum(1, 2, 3)].join()", "3,6"},
        {"static overloads by kind", "F.Sum('a', 'b')", "ab"},
        {"no static overload", "F.Sum(1)", "!invalid arguments to Sum"},
        // One signature, no defaults: no checks at all; missing arguments read as undefined.
        {"unchecked single signature", "f.Mix()", "0"},
        {"unchecked converts", "f.Mix('3', 0.5)", "8"},
    });
}

TEST_F(BindingRulesTest, SelfErrorsAndHostExceptionsAreTranslated) {
    // The method is taken off the prototype and called with an unsuitable "this". Each such call
    // must end in an error that a script can catch, never in C++ code running on the wrong object.
    Check({
        {"foreign self", "F.prototype.Release.call(other, 'a', true)",
         "!c# exception:Object reference not set to an instance of Test.Fixture,stack:"},
        {"plain object as self", "F.prototype.Kind.call({})", "!c# exception:Object reference not set"},
        {"missing self", "F.prototype.Kind.call(undefined)", "!c# exception:Object reference not set"},
        {"TovikException", "f.Fail('资源未加载！')", "!c# exception:资源未加载！,stack:"},
    });
    // The stack part holds the script frames that made the call: function, script and line.
    fx.Run(*env, "globalThis.failing = function failing(x) {\n  return x.Fail('m');\n};");
    std::string got = Eval("failing(f)");
    // Eval runs a snippet of its own after the one that defined the function, so the name wanted
    // is one behind the current counter. The expected line is 2 because the call to Fail follows
    // the first line break.
    std::string script = "snippet" + std::to_string(fx.snippets - 1) + ".js";
    EXPECT_EQ(got.rfind("!c# exception:m,stack:  at failing (" + script + ":2:", 0), 0u) << got;
    // A frame without a function name must not leave a gap after "at", nor may a frame be printed
    // with nothing after it.
    EXPECT_EQ(got.find("at  "), std::string::npos) << got;
    EXPECT_EQ(got.find("at \n"), std::string::npos) << got;
    // A host type without a script name is named by its own name.
    Check({
        {"unnamed type as argument", "F.ValueOf(f)",
         "!c# exception:Object reference not set to an instance of fixture.Unnamed,stack:"},
        {"null for an unnamed type", "F.ValueOf(null)", "!c# exception:null passed where a fixture.Unnamed is required"},
    });
}

// A failed construction names the full class, as in "Test.Fixture constructor", where a failed
// method call gives only the method name. The two-argument case joins Id 3 and name 'n' into "3n",
// and the vector (1, 2, 3) has squared length 1 + 4 + 9 = 14.
TEST_F(BindingRulesTest, ConstructorsFollowTheSameRules) {
    Check({
        {"no arguments", "new F().Name", "initial"},
        {"two arguments", "(() => { const x = new F(3, 'n'); return x.Id + x.Name; })()", "3n"},
        {"no overload", "new F('x')", "!invalid arguments to Test.Fixture constructor"},
        {"static class", "new Host.Test.Helper()", "!invalid arguments to Test.Helper constructor"},
        {"abstract class", "new Host.Test.Thing()", "!invalid arguments to Test.Thing constructor"},
        {"value type without arguments is zero", "(() => { const v = new V(); return [v.x, v.y, v.z].join(); })()",
         "0,0,0"},
        {"value type with arguments", "(() => { const v = new V(1, 2, 3); return F.LengthSquared(v); })()", "14"},
    });
}

// By-reference parameters travel in a holder from Host.ref, whose value is replaced after the
// call. Rename puts the previous name "initial" over 'old', and TryGet(4) stores 40 in a holder
// that was created empty. To change a value field, a script has to assign a whole value back,
// because reading the field gives a copy.
TEST_F(BindingRulesTest, ReferencesOutputsAndValueFields) {
    Check({
        {"by-ref string written back",
         "(() => { const r = Host.ref('old'); const ok = f.Rename('new', r); return ok + ':' + r.value + ':' + f.Name; })()",
         "true:initial:new"},
        {"output takes any holder", "(() => { const r = Host.ref(); return f.TryGet(4, r) + ':' + r.value; })()",
         "true:40"},
        // The field's value comes out as a boxed copy: setting through that handle changes it alone.
        {"value field through its handle",
         "(() => { const p = f.Position; p.x = 5; const q = f.Position; return [p.x, q.x].join(); })()", "5,0"},
        {"value field set back", "(() => { const p = new V(1, 2, 3); f.Position = p; return f.Position.y; })()", "2"},
        {"value type result", "(() => { const v = F.Scaled(new V(1, 2, 3), 2); return [v.x, v.y, v.z].join(); })()",
         "2,4,6"},
        {"64-bit integers as BigInt", "(() => { const r = f.Big(21n); return typeof r + r; })()", "bigint42"},
        {"property get and set", "(() => { f.Count = 4; return f.Count; })()", "4"},
        {"bytes as ArrayBuffer",
         "(() => { const r = F.Reversed(new Uint8Array([1, 2, 3]).buffer); return (r instanceof ArrayBuffer) + ':' +"
         " Array.from(new Uint8Array(r)).join(); })()",
         "true:3,2,1"},
        {"nullable number takes null", "F.Nullable(null)", "none"},
        {"nullable number takes a number", "F.Nullable(5)", "5"},
        {"nullable number refuses a string", "F.Nullable('5')", "!invalid arguments to Nullable"},
        {"static field", "(() => { F.Instance = f; return F.Instance === f; })()", "true"},
    });
}

// Each kind is a separate power of two, with null and undefined sharing 1. A symbol has no
// accepted kind, so it is refused even by a parameter that takes anything else in this table. The
// two-argument form calls the first one and appends its number, giving "kind 8+2".
TEST_F(BindingRulesTest, ObjectParameterAcceptsEveryKindButUnknow) {
    Check({
        {"null", "F.Describe(null)", "kind 1"},
        {"undefined", "F.Describe(undefined)", "kind 1"},
        {"bigint", "F.Describe(1n)", "kind 2"},
        {"number", "F.Describe(1.5)", "kind 4"},
        {"string", "F.Describe('s')", "kind 8"},
        {"boolean", "F.Describe(true)", "kind 16"},
        {"host object", "F.Describe(f)", "kind 32"},
        {"script object", "F.Describe({})", "kind 64"},
        {"array", "F.Describe([1])", "kind 128"},
        {"function", "F.Describe(() => 1)", "kind 256"},
        {"date", "F.Describe(new Date(0))", "kind 512"},
        {"array buffer", "F.Describe(new ArrayBuffer(2))", "kind 1024"},
        {"symbol is Unknow", "F.Describe(Symbol('s'))", "!invalid arguments to Describe"},
        {"second overload", "F.Describe('s', 2)", "kind 8+2"},
    });
}

// The handler is removed between the two notifications, so only the first value, 1, is recorded.
// Removal works only if the same script function is recognised when it is passed a second time.
TEST_F(BindingRulesTest, EventsInheritanceAndVirtualDispatch) {
    Check({
        {"event add and remove",
         "(() => { const seen = []; const h = (v) => seen.push(v);"
         " f.add_Changed(h); f.Notify(1); f.remove_Changed(h); f.Notify(2); return seen.join(); })()",
         "1"},
        {"inherited field through the registered base", "f.Id", "7"},
        {"own member hides the base's, virtual override runs", "f.Kind()", "fixture"},
        {"instanceof both", "(f instanceof F) && (f instanceof Host.Test.Thing)", "true"},
    });
    // An object of a class without binding carries its registered base's members.
    SetGlobal(*env, "u", std::shared_ptr<fixture::Fixture>(std::make_shared<fixture::Unlisted>()));
    EXPECT_EQ(Eval("u.Kind() + (u instanceof Host.Test.Fixture)"), "unlistedtrue");
    // Handed over as a base without binding, an object still shows as its own registered class.
    Eval("Host.Test.Shown");
    // The static type here is Hidden, which has no wrap, so the binding has to go by the object's
    // actual class. The lookup just above makes sure that class is already registered.
    SetGlobal(*env, "h", std::shared_ptr<fixture::Hidden>(std::make_shared<fixture::Shown>()));
    EXPECT_EQ(Eval("h.Kind() + (h instanceof Host.Test.Shown)"), "showntrue");
}

TEST_F(BindingRulesTest, RawCopyValuesCrossByBytes) {
    // Uses its own environment because the raw-copy setting would change how Vec3 behaves in the
    // shared one.
    ScriptFixture raw;
    auto rawEnv = raw.Make([](ScriptEnv& e) {
        registerFixture(e);
        // Applied after the wraps are added; the class keeps its constructors and fields, and only
        // the way its values cross changes.
        InitBlittableCopy<fixture::Vec3>(e);
    });
    raw.Run(*rawEnv,
            "const F = Host.Test.Fixture, V = Host.Test.Vec3; const f = new F();"
            "const v = new V(1, 2, 3); v.y = 5;"
            "globalThis.len = F.LengthSquared(v);"
            "const s = F.Scaled(v, 2); globalThis.scaled = [s.x, s.y, s.z].join();"
            "f.Position = v; const p = f.Position; p.x = 9;"
            "globalThis.pos = [p.x, f.Position.x].join();"
            "globalThis.kind = F.Describe(v);");
    // y was changed to 5 in script before the call, so the sum is 1 + 25 + 9 = 35; a value of 14
    // would mean the change had not reached C++.
    EXPECT_EQ(GetGlobal<double>(*rawEnv, "len"), 35);
    EXPECT_EQ(GetGlobal<std::string>(*rawEnv, "scaled"), "2,10,6");
    // Setting p.x to 9 alters only the script's copy, and a second read of the field still gives
    // 1.
    EXPECT_EQ(GetGlobal<std::string>(*rawEnv, "pos"), "9,1");
    EXPECT_EQ(GetGlobal<std::string>(*rawEnv, "kind"), "kind 32");
    EXPECT_EQ(rawEnv->ObjectCount(), 1u);  // only f: raw-copy values take no handle
}

}  // namespace
