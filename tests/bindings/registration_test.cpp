#include <gtest/gtest.h>

#include "bindings/register_bindings.h"
#include "bindings/runtime/engine/engine_object_wraps.h"
#include "bindings/runtime/engine/engine_value_wraps.h"
#include "runtime/engine/player.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

// A framework extension operation over the transform, as the binding exposes such operations.
void SetLocalXY(engine::Transform& transform, float x, float y) {
    auto p = transform.LocalPosition();
    transform.SetLocalPosition({x, y, p.z});
}

}  // namespace

namespace ScriptBindings {
// The transform's binding with one extension operation joined in.
struct Test_ExtendedTransform_Wrap : Engine_Transform_Wrap {
    using M_SetLocalXY = script::Method<"SetLocalXY", script::Fn<&SetLocalXY>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        auto info = Engine_Transform_Wrap::GetRegisterInfo();
        M_SetLocalXY::Register(info);
        return info;
    }
};
}  // namespace ScriptBindings

namespace {

using namespace script;
using script::testing::ScriptFixture;

class RegistrationTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    void TearDown() override { engine::Object::DestroyAll(); }
    std::string Eval(ScriptEnv& env, const std::string& expression) {
        fx.Run(env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return GetGlobal<std::string>(env, "__out");
    }
};

TEST_F(RegistrationTest, FirstReferenceBuildsABindingOnceAndRawCopyTypesAreEager) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    const TypeId sceneObject = TypeIdOf<engine::SceneObject>();
    EXPECT_EQ(env->LoadCount(sceneObject), 0);
    EXPECT_TRUE(env->IsBlittable(TypeIdOf<engine::Vector3>()));
    EXPECT_TRUE(env->IsBlittable(TypeIdOf<engine::IntRect>()));
    EXPECT_EQ(env->LoadCount(TypeIdOf<engine::Vector3>()), 0);
    EXPECT_EQ(Eval(*env, "Host.Engine.SceneObject === Host.Engine.SceneObject"), "true");
    EXPECT_EQ(env->LoadCount(sceneObject), 1);
    EXPECT_EQ(env->LoadCount(TypeIdOf<engine::Object>()), 1);  // its base, built with it
    fx.Run(*env, "new Host.Engine.SceneObject('x');");
    EXPECT_EQ(env->LoadCount(sceneObject), 1);
}

TEST_F(RegistrationTest, PlainRunnerRegistersNothing) {
    auto env = fx.Make([](ScriptEnv&) {});
    EXPECT_EQ(Eval(*env, "typeof Host.Engine + ',' + Object.keys(Host).length"), "undefined,0");
}

TEST_F(RegistrationTest, Vector3RoundTripsByByteCopy) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("holder");
    SetGlobal(*env, "t", object->GetTransform());
    SetGlobal(*env, "v", engine::Vector3{1.5f, -2.25f, 1e-7f});
    std::size_t handles = env->ObjectCount();
    fx.Run(*env, "t.localPosition = v; globalThis.back = t.localPosition;"
                 "globalThis.same = [back.x === v.x, back.y === v.y, back.z === v.z].join();"
                 "const w = new Host.Engine.Vector3(); w.z = 4; globalThis.w = w;");
    EXPECT_EQ(GetGlobal<std::string>(*env, "same"), "true,true,true");
    EXPECT_EQ(env->ObjectCount(), handles);  // no boxed value took a handle
    auto back = GetGlobal<engine::Vector3>(*env, "back");
    EXPECT_EQ(back, (engine::Vector3{1.5f, -2.25f, 1e-7f}));
    EXPECT_EQ(object->GetTransform()->LocalPosition(), back);
    EXPECT_EQ(GetGlobal<engine::Vector3>(*env, "w"), (engine::Vector3{0, 0, 4}));
    // Zero construction ignores the record's own defaults.
    EXPECT_EQ(Eval(*env, "new Host.Engine.Quaternion().w + ',' + new Host.Engine.Color().a"), "0,0");
}

TEST_F(RegistrationTest, ExtensionOperationIsAMethodOfTheTransform) {
    auto env = fx.Make([](ScriptEnv& e) {
        ScriptBindings::RegisterGameBindings(e);
        AddLazy<ScriptBindings::Test_ExtendedTransform_Wrap>(e);  // replaces the transform's loader
    });
    auto object = engine::SceneObject::Create("moved");
    object->GetTransform()->SetLocalPosition({0, 0, 7});
    SetGlobal(*env, "o", object);
    EXPECT_EQ(Eval(*env, "o.transform.SetLocalXY(1, 2)"), "undefined");
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 7}));
    EXPECT_EQ(Eval(*env, "o.transform.SetLocalXY('a', 2, 3) === undefined"), "true");  // unchecked: one signature
}

TEST_F(RegistrationTest, EngineObjectsThroughTheirBindings) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("hero");
    SetGlobal(*env, "o", object);
    EXPECT_EQ(Eval(*env, "o.name + ':' + (o.GetComponent(Host.Engine.Transform) === o.transform)"), "hero:true");
    EXPECT_EQ(Eval(*env, "o.transform instanceof Host.Engine.Component"), "true");
    EXPECT_EQ(Eval(*env, "(o.name = 'renamed', o.name)"), "renamed");
    EXPECT_EQ(Eval(*env, "new Host.Engine.Transform()"), "!invalid arguments to Engine.Transform constructor");
    engine::Object::DestroyImmediate(object);
    std::string error = Eval(*env, "o.SetActive(false)");
    EXPECT_EQ(error.rfind("!c# exception:the SceneObject \"renamed\" was destroyed", 0), 0u) << error;
}

TEST_F(RegistrationTest, HostCallbackOfIntAndSceneObjectHasInvoke) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("target");
    int seen = 0;
    std::string name;
    ScriptBindings::IntSceneObjectCallback cb = [&](int v, engine::Ref<engine::SceneObject> o) {
        seen = v;
        name = o.Get() ? o->Name() : "";
    };
    SetGlobal(*env, "cb", cb);
    SetGlobal(*env, "o", object);
    fx.Run(*env, "cb.Invoke(3, o);");
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(name, "target");
}

}  // namespace
