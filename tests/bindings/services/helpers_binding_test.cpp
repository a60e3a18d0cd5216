/*
 * Checks the script helpers that create host arrays and lists and those that ask about an object's
 * type. Most tests are tables of script expressions with the text each must give, evaluated in
 * order in one environment. Some also fetch the native container behind a script global, to show
 * that script writes reach it. Overload choice is tested with a small host type registered here,
 * whose two functions give different results for the same numbers.
 */
#include <gtest/gtest.h>

#include "bindings/services/tovik_host_container_wraps.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/scene_object.h"
#include "services/array_helper.h"
#include "services/list_helper.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// A host operation overloaded on typed arrays and lists: the container's own type picks the overload.
struct Summer {
    // Adds the values as they are, while the list version below counts each a hundredfold, so 1,
    // 2, 3 gives 6 or 600 and the result names the overload that ran.
    static int SumArray(const Tovik::IntArray& a) {
        int s = 0;
        for (int v : a.Items()) s += v;
        return s;
    }
    static int SumList(const Tovik::IntList& l) {
        int s = 0;
        for (int v : l.Items()) s += 100 * v;
        return s;
    }
};

// A component type the registry has never heard of: it crosses as its registered base.
struct Spinner : engine::Behaviour {};

}  // namespace

namespace ScriptBindings {
// Describes Summer to the script side: a single static Sum backed by two C++ functions, and no
// constructor.
struct Test_Summer_Wrap {
    using Class = Summer;
    // The dotted name is the path under Host, so scripts reach the type as Host.Test.Summer.
    static constexpr script::FixedString FullName = "Test.Summer";
    using Constructor = script::NoConstructor;
    using F_Sum = script::Static<"Sum", script::Fn<&Summer::SumArray>, script::Fn<&Summer::SumList>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Test_Summer_Wrap, Constructor, F_Sum>();
    }
};
}  // namespace ScriptBindings

namespace {

using svctest::EvalCase;

class HelpersBindingTest : public svctest::ServicesScriptTest {
protected:
    // Only defines globals in the current environment and builds none, so a test that replaces
    // `env` can call it again.
    void SetUp() override {
        // Elements of a host array or list, joined.
        Run("globalThis.items = (c) => { const n = c.Length !== undefined ? c.Length : c.Count; const r = [];"
            "  for (let i = 0; i < n; i++) r.push(String(c.get(i))); return r.join(); };"
            "globalThis.A = Host.Tovik.ArrayHelper; globalThis.L = Host.Tovik.ListHelper;"
            "globalThis.O = Host.Tovik.ObjectHelper;");
    }
    // Hides the base class's Check, which takes a vector. The expression is streamed into the
    // failure message, since all cases share this one line.
    void Check(std::initializer_list<EvalCase> cases) {
        for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    }
};

TEST_F(HelpersBindingTest, CreatorsPickTheirOverloadByCountAndKind) {
    // A refusal means that no overload fits both the number of arguments and the kind of each.
    // Null is accepted where a string is expected but not where a number is, and neither '1' nor
    // true is converted. 2.9 loses its fraction and becomes 2. The float case compares with
    // Math.fround because 0.1 stored in 32 bits reads back as a slightly different number.
    Check({
        // Arrays take up to six strings, lists five.
        {"items(A.CreateString('a', 'b', 'c', 'd', 'e', 'f'))", "a,b,c,d,e,f"},
        {"A.CreateString('a', 'b', 'c', 'd', 'e', 'f', 'g')", "!invalid arguments to CreateString"},
        {"items(L.CreateString('a', 'b', 'c', 'd', 'e'))", "a,b,c,d,e"},
        {"L.CreateString('a', 'b', 'c', 'd', 'e', 'f')", "!invalid arguments to CreateString"},
        {"items(A.CreateString(null, undefined, 'x'))", "null,null,x"},
        {"A.CreateString('a', 1)", "!invalid arguments to CreateString"},
        // Numbers only, read as 32-bit integers or floats.
        {"items(A.CreateInt(1, 2.9, -3, 4, 5))", "1,2,-3,4,5"},
        {"A.CreateInt(1, 'two')", "!invalid arguments to CreateInt"},
        {"L.CreateInt('1')", "!invalid arguments to CreateInt"},
        {"A.CreateInt()", "!invalid arguments to CreateInt"},
        {"A.CreateInt(1, 2, 3, 4, 5, 6)", "!invalid arguments to CreateInt"},
        {"L.CreateInt(1, 2, 3, 4, 5, 6)", "!invalid arguments to CreateInt"},
        {"items(L.CreateInt(7))", "7"},
        {"A.CreateFloat(0.1).get(0) === Math.fround(0.1)", "true"},
        {"items(L.CreateFloat(0.5, -2, 3, 4, 5))", "0.5,-2,3,4,5"},
        {"A.CreateFloat(0.5, null)", "!invalid arguments to CreateFloat"},
        {"L.CreateFloat(true)", "!invalid arguments to CreateFloat"},
        {"L.CreateFloat()", "!invalid arguments to CreateFloat"},
    });
}

TEST_F(HelpersBindingTest, SizedArraysStartEmptyValuedAndRefuseNegativeLengths) {
    // Length 0 is valid; number elements start as 0 and string elements as null, which `items`
    // prints as 'null'.
    Check({
        {"A.CreatIntArray(0).Length", "0"},
        {"items(A.CreatIntArray(3))", "0,0,0"},
        {"items(A.CreatStringArray(2))", "null,null"},
        {"items(A.CreatFloatArray(2))", "0,0"},
        {"A.CreatIntArray('2').Length", "2"},  // read as a number without a kind check
    });
    for (const char* e : {"A.CreatIntArray(-1)", "A.CreatStringArray(-1)", "A.CreatFloatArray(-5)"})
        EXPECT_TRUE(StartsWith(Eval(e), "!c# exception:An array length cannot be negative")) << e << ": " << Eval(e);
    // An empty array has no valid index, so even 0 is refused.
    std::string outside = Eval("A.CreatIntArray(0).get(0)");
    EXPECT_TRUE(StartsWith(outside, "!c# exception:Index 0 is out of range")) << outside;
}

TEST_F(HelpersBindingTest, ContainersAreHostObjectsOfTheirOwnTypes) {
    // Leaves 1, 5 in the array. The list goes from 3 to 3, 4 and then to 6, 4.
    Run("globalThis.arr = A.CreateInt(1, 2); arr.set(1, 5);"
        "globalThis.list = L.CreateInt(3); list.Add(4); list.set(0, 6);"
        "globalThis.names = L.CreateString('a'); names.Add(null);");
    auto arr = script::GetGlobal<std::shared_ptr<Tovik::IntArray>>(*env, "arr");
    ASSERT_TRUE(arr);
    EXPECT_EQ(std::vector<int>(arr->Items().begin(), arr->Items().end()), (std::vector<int>{1, 5}));
    auto list = script::GetGlobal<std::shared_ptr<Tovik::IntList>>(*env, "list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Items(), (std::vector<int>{6, 4}));
    auto names = script::GetGlobal<std::shared_ptr<Tovik::StringList>>(*env, "names");
    ASSERT_TRUE(names);
    // A null added by the script is kept as an absent value, distinct from an empty string.
    EXPECT_EQ(names->Items(), (std::vector<std::optional<std::string>>{"a", std::nullopt}));

    Check({
        {"arr instanceof Host.Tovik.IntArray", "true"},
        {"list instanceof Host.Tovik.IntList", "true"},
        {"typeof arr.Add", "undefined"},  // arrays keep their length
        {"A.CreateInt(1) === A.CreateInt(1)", "false"},  // a new container every call
        {"new Host.Tovik.IntArray()", "!invalid arguments to Tovik.IntArray constructor"},
    });
    // Index 2 equals the length, the first one past the end: set does not grow an array.
    EXPECT_TRUE(StartsWith(Eval("arr.set(2, 1)"), "!c# exception:Index 2 is out of range")) << Eval("arr.set(2, 1)");
}

TEST_F(HelpersBindingTest, HostOperationsTellArraysFromLists) {
    // Builds a new environment with the game's registers plus Summer; the assignment destroys the
    // one the fixture made.
    env = fx.Make([](script::ScriptEnv& e) {
        ScriptBindings::RegisterGameBindings(e);
        script::AddLazy<ScriptBindings::Test_Summer_Wrap>(e);
    });
    // The new environment has none of the globals that the expressions use, such as A and L, so
    // they are defined again.
    SetUp();
    // A float array and a string list match neither overload, even though they are containers too.
    Check({
        {"Host.Test.Summer.Sum(A.CreateInt(1, 2, 3))", "6"},
        {"Host.Test.Summer.Sum(L.CreateInt(1, 2, 3))", "600"},
        {"Host.Test.Summer.Sum(A.CreateFloat(1))", "!invalid arguments to Sum"},
        {"Host.Test.Summer.Sum(L.CreateString('1'))", "!invalid arguments to Sum"},
    });
}

TEST_F(HelpersBindingTest, StaticHelpersRefuseConstruction) {
    // The message names the type in full, and since it is the argument error no exception prefix
    // appears.
    Check({
        {"new Host.Tovik.ArrayHelper()", "!invalid arguments to Tovik.ArrayHelper constructor"},
        {"new Host.Tovik.ListHelper()", "!invalid arguments to Tovik.ListHelper constructor"},
        {"new Host.Tovik.ObjectHelper()", "!invalid arguments to Tovik.ObjectHelper constructor"},
    });
}

TEST_F(HelpersBindingTest, IsSceneObjectOnlyForSceneObjects) {
    auto object = engine::SceneObject::Create("hero");
    script::SetGlobal(*env, "o", object);
    // Anything that is not a scene object gives false instead of an exception, including null,
    // plain script values and the SceneObject type itself.
    Check({
        {"O.IsSceneObject(o)", "true"},
        {"O.IsSceneObject(o.transform)", "false"},  // a component of it
        {"O.IsSceneObject(null)", "false"},
        {"O.IsSceneObject(undefined)", "false"},
        {"O.IsSceneObject(3)", "false"},
        {"O.IsSceneObject({})", "false"},
        {"O.IsSceneObject(A.CreateInt(1))", "false"},
        {"O.IsSceneObject(Host.Engine.SceneObject)", "false"},
    });
}

TEST_F(HelpersBindingTest, IsTypeIsTheExactRunTimeType) {
    auto object = engine::SceneObject::Create("hero");
    // Spinner is not registered with the script side, so it is handed over through a reference to
    // its base. The script then sees a Behaviour, while the native object is still a Spinner.
    auto spinner = object->AddComponent<Spinner>();
    script::SetGlobal(*env, "o", object);
    script::SetGlobal(*env, "spinner", engine::Ref<engine::Behaviour>(spinner));
    // IsType asks for equality, not descent: o is an Engine.Object by inheritance, yet that
    // question gives false. A number in place of the object or of the type also gives false.
    Check({
        {"O.IsType(o, Host.Engine.SceneObject)", "true"},
        {"O.IsType(o, Host.Engine.Object)", "false"},
        {"O.IsType(o.transform, Host.Engine.Transform)", "true"},
        {"O.IsType(o.transform, Host.Engine.Component)", "false"},  // a derived type's object
        {"O.IsType(o.transform, Host.Engine.SceneObject)", "false"},
        // It reached the script as a behaviour, yet its own type is not that.
        {"spinner instanceof Host.Engine.Behaviour", "true"},
        {"O.IsType(spinner, Host.Engine.Behaviour)", "false"},
        {"O.IsType(A.CreateInt(1), Host.Tovik.IntArray)", "true"},
        {"O.IsType(L.CreateInt(1), Host.Tovik.IntArray)", "false"},
        {"O.IsType(new Host.Engine.Vector3(), Host.Engine.Vector3)", "true"},
        {"O.IsType(o, 5)", "false"},
        {"O.IsType(7, Host.Engine.SceneObject)", "false"},
    });
    // A missing object is an error here, unlike in IsSceneObject, where null and undefined give
    // false.
    for (const char* e : {"O.IsType(null, Host.Engine.Transform)", "O.IsType(undefined, Host.Engine.Transform)"})
        EXPECT_TRUE(StartsWith(Eval(e), "!c# exception:IsType needs an object")) << e << ": " << Eval(e);
}

}  // namespace
