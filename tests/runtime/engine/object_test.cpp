/*
 * Checks the life of engine objects and of the handles that point to them, from creation and
 * naming to destruction. Object::Destroy only marks an object and Player::Step carries it out,
 * while DestroyImmediate finishes inside the call. A destroyed object can still be reached through
 * its handle, so dead and null are separate states, asked about with Alive and IsNull.
 */
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/layers.h"
#include "runtime/engine/object.h"
#include "runtime/engine/transform.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::ObjectDestroyedException;
using engine::Player;
using engine::Ref;
using engine::SceneObject;

using ObjectTest = EngineTest;

TEST_F(ObjectTest, NamesAndUniqueIds) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create();
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(b->Name(), "SceneObject");
    b->SetName("b");
    // A transform answers with the name of its scene object, so a rename shows through both.
    EXPECT_EQ(b->GetTransform()->Name(), "b");
    EXPECT_NE(a->GetInstanceId(), b->GetInstanceId());
    EXPECT_NE(a->GetInstanceId(), a->GetTransform()->GetInstanceId());
    EXPECT_EQ(Object::Find(a->GetInstanceId()), a);
    EXPECT_EQ(a->TypeName(), "SceneObject");
}

TEST_F(ObjectTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    auto o = SceneObject::Create("o");
    Object::Destroy(o);
    EXPECT_TRUE(o.Alive());
    EXPECT_TRUE(o->IsDestroyPending());
    Player::Step(0.1f);
    EXPECT_FALSE(o.Alive());
    EXPECT_FALSE(o.IsNull());  // still addressable
    // Look-up by id forgets the object at once, even though a handle held from before can still
    // read its id.
    EXPECT_TRUE(Object::Find(o.Get()->GetInstanceId()).IsNull());
}

TEST_F(ObjectTest, ImmediateDestroyIsDoneInTheCall) {
    auto o = SceneObject::Create("o");
    auto child = SceneObject::Create("child");
    child->GetTransform()->SetParent(o->GetTransform());
    const auto before = Object::LiveCount();
    Object::DestroyImmediate(o);
    EXPECT_FALSE(o.Alive());
    // The child was never passed to DestroyImmediate; it goes because its transform hangs under
    // that of the destroyed object.
    EXPECT_FALSE(child.Alive());
    EXPECT_FALSE(child.Get()->GetTransform().Alive());
    EXPECT_EQ(Object::LiveCount(), before - 4);  // two objects, two transforms
    // Asking again, either way, is harmless.
    Object::DestroyImmediate(o);
    Object::Destroy(o);
    Player::Step(0.1f);
}

TEST_F(ObjectTest, UseAfterDestroyRaisesTheEngineError) {
    auto o = SceneObject::Create("o");
    // Taken while the object is alive, to show that a component handle kept elsewhere fails as
    // well.
    auto t = o->GetTransform();
    Object::DestroyImmediate(o);
    EXPECT_THROW(o->SetActive(false), ObjectDestroyedException);
    EXPECT_THROW(t->Position(), ObjectDestroyedException);
    EXPECT_THROW(o.Get()->AddComponent<engine::Behaviour>(), ObjectDestroyedException);
    EXPECT_THROW(o.Get()->CheckAlive(), ObjectDestroyedException);
    try {
        o->Name();
        FAIL();
    } catch (const ObjectDestroyedException& e) {
        EXPECT_STREQ(e.TypeName(), "ObjectDestroyedException");
        // The message names the dead object, so its name has to stay readable after destruction.
        EXPECT_NE(std::string(e.what()).find("SceneObject \"o\""), std::string::npos);
    }
    // A handle that was never set raises a different exception from one whose object was
    // destroyed.
    Ref<SceneObject> none;
    EXPECT_THROW(none->Name(), engine::NullReferenceException);
}

TEST_F(ObjectTest, HandlesCompareHashAndCast) {
    auto o = SceneObject::Create("o");
    auto b = o->AddComponent<engine::Behaviour>();
    Ref<engine::Component> asComponent = b;
    EXPECT_EQ(asComponent, b);
    EXPECT_EQ(asComponent.As<engine::Behaviour>(), b);
    EXPECT_TRUE(asComponent.As<engine::Transform>().IsNull());
    std::unordered_set<Ref<engine::Component>> set{asComponent, o->GetTransform()};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.count(b));
    EXPECT_TRUE(static_cast<bool>(b));
    Object::DestroyImmediate(b);
    EXPECT_FALSE(static_cast<bool>(b));
    // The bool test asks whether the object is alive, the comparison whether the handle is unset;
    // a destroyed object answers false to both.
    EXPECT_FALSE(b == nullptr);
}

TEST_F(ObjectTest, TransformCannotBeDestroyedAlone) {
    engine::LogCapture capture;
    auto o = SceneObject::Create("o");
    Object::DestroyImmediate(o->GetTransform());
    Object::Destroy(o->GetTransform());
    Player::Step(0.1f);
    EXPECT_TRUE(o->GetTransform().Alive());
    // Both requests are refused with a logged error instead of an exception, one for each call.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 2u);
}

TEST_F(ObjectTest, LayersByName) {
    auto o = SceneObject::Create("o");
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_EQ(engine::Layers::Find("UI"), 5);
    EXPECT_EQ(engine::Layers::Find("Nope"), -1);
    engine::Layers::SetLayerName(8, "Board");
    o->SetLayer(engine::Layers::Find("Board"));
    EXPECT_EQ(engine::Layers::Name(o->Layer()), "Board");
    EXPECT_THROW(o->SetLayer(32), engine::Exception);
}

}  // namespace
}  // namespace enginetest
