/*
 * Pins the JSON text of engine values, floats and run-time types once JsonValueRegister has
 * installed its converters. The converters are static state shared between tests, so the fixture
 * empties them before and after each one, and a test calls Register itself when it wants the
 * special forms. One test starts without that call to show the default rules.
 */
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "host/json_value_register.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/vector.h"
#include "runtime/json/converters.h"
#include "runtime/script/host_types.h"

namespace {

using Tovik::JsonValueRegister;

// A type of this test's own, so giving it a script name does not touch a real one.
struct JsonTypeProbe {};

class JsonValueRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        json::Converters::Clear();
    }
    void TearDown() override {
        json::Converters::Clear();
        engine::Player::Reset();
    }
};

TEST_F(JsonValueRegisterTest, WritesEngineValuesInMemberOrderWithSinglePrecision) {
    JsonValueRegister::Register();
    EXPECT_EQ(json::Serialize(engine::Vector3{1, 2, 3}), R"({"x":1,"y":2,"z":3})");
    EXPECT_EQ(json::Serialize(engine::Vector2{0.1f, -2.5f}), R"({"x":0.1,"y":-2.5})");
    EXPECT_EQ(json::Serialize(engine::Rect{1, 2, 30, 40.5f}), R"({"x":1,"y":2,"width":30,"height":40.5})");
    EXPECT_EQ(json::Serialize(engine::Quaternion{0, 0, 0.70710677f, 0.70710677f}),
              R"({"x":0,"y":0,"z":0.70710677,"w":0.70710677})");
    // Written with just enough digits to give back the same float. Under the default rules the
    // same value is written as 0.10000000149011612.
    EXPECT_EQ(json::Serialize(0.1f), "0.1");
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16777216 before it is written.
    EXPECT_EQ(json::Serialize(16777217.0f), "16777216");
}

TEST_F(JsonValueRegisterTest, SceneObjectWritesItsNameOnlyWhileAlive) {
    JsonValueRegister::Register();
    auto object = engine::SceneObject::Create("Chef");
    using Handle = engine::Ref<engine::SceneObject>;
    EXPECT_EQ(json::Serialize(object), R"({"name":"Chef"})");
    engine::Object::DestroyImmediate(object);
    // A destroyed object and an empty handle write the same placeholder name, so the output stays
    // a valid record and nothing throws.
    EXPECT_EQ(json::Serialize(object), R"({"name":"Prefab为Null"})");
    EXPECT_EQ(json::Serialize(Handle()), R"({"name":"Prefab为Null"})");
}

TEST_F(JsonValueRegisterTest, RunTimeTypeByFullNameBothWays) {
    JsonValueRegister::Register();
    script::DeclareType<JsonTypeProbe>("Test.JsonTypeProbe");
    const std::type_index probe = typeid(JsonTypeProbe);
    EXPECT_EQ(json::Serialize(probe), R"("Test.JsonTypeProbe")");
    EXPECT_EQ(json::Deserialize<std::type_index>(R"("Test.JsonTypeProbe")"), probe);
    // void means "no type" here: an unknown name or a value that is not a string reads as void,
    // and void is written as null.
    EXPECT_EQ(json::Deserialize<std::type_index>(R"("Test.NoSuchType")"), std::type_index(typeid(void)));
    EXPECT_EQ(json::Deserialize<std::type_index>("42"), std::type_index(typeid(void)));
    EXPECT_EQ(json::Serialize(std::type_index(typeid(void))), "null");
    EXPECT_EQ(json::Serialize(std::type_index(typeid(JsonValueRegisterTest))), "null");  // never named
}

TEST_F(JsonValueRegisterTest, FloatReadsANumberAsDoubleThenNarrows) {
    JsonValueRegister::Register();
    EXPECT_EQ(json::Deserialize<float>("0.1"), 0.1f);
    EXPECT_EQ(json::Deserialize<float>("3"), 3.0f);
    // 1e39 is above the largest float, about 3.4e38. The read does not throw but gives what the
    // same narrowing gives in C++.
    EXPECT_EQ(json::Deserialize<float>("1e39"), static_cast<float>(1e39));
    // A number inside quotes is a string and is refused, not parsed.
    EXPECT_THROW(json::Deserialize<float>(R"("1.5")"), json::Error);
}

TEST_F(JsonValueRegisterTest, WithoutRegisterTheDefaultRulesApply) {
    EXPECT_EQ(json::Serialize(0.1f), "0.10000000149011612");
    // Vector3 has no default form, so writing one without its converter throws.
    EXPECT_THROW(json::Serialize(engine::Vector3{1, 2, 3}), json::Error);
    JsonValueRegister::Register();
    JsonValueRegister::Register();  // again: the same converters under the same keys
    EXPECT_EQ(json::Serialize(engine::Vector3{1, 2, 3}), R"({"x":1,"y":2,"z":3})");
}

TEST_F(JsonValueRegisterTest, RecordsNestInsideOtherValues) {
    JsonValueRegister::Register();
    json::Writer writer;
    writer.BeginArray();
    // The converters write into the writer they are handed, so a record or a float takes its place
    // in the open array with the commas right.
    json::Write(writer, engine::Vector2{1, 2});
    json::Write(writer, 0.5f);
    writer.EndArray();
    EXPECT_EQ(writer.Text(), R"([{"x":1,"y":2},0.5])");
}

}  // namespace
