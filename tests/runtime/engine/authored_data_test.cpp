/*
 * Checks that JSON text becomes templates, scenes and data assets with the right field values,
 * references and lifecycle calls. The fixture registers its own component, struct and data types,
 * whose lifecycle methods write to a shared journal; the tests read the journal to see what ran
 * and in which order. Templates are loaded first and run nothing, and instances copied from them
 * come alive. Refused input must name the place of the error and leave no objects behind.
 */
#include "runtime/engine/authored_data.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/scene_manager.h"

namespace {

using namespace engine;

// Filled by Look's lifecycle methods and shared by all tests here, so the fixture empties it
// before each one.
std::vector<std::string> journal;

// Gives a view of the string and copies nothing, so the string must outlive the span. A literal
// passed here becomes a temporary string that lives until the end of the whole statement, which
// covers the load call it is an argument of.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A plain struct inside a field: it is registered with its own field list, so vectors of it can be
// read and errors can name an inner place such as Slots[0].Count.
struct Slot {
    std::string Label;
    int Count = 0;
    std::vector<Vector2> Points;
};

// A type narrower than Object, so that a field can accept some objects and refuse others.
class TestTexture : public Object {
public:
    TestTexture() : Object("texture") {}
};

// Has a field for each kind of value the tests read, and notes its lifecycle calls in the journal
// under its object's name.
class Look : public Behaviour {
public:
    int Speed = 0;
    float Ratio = 0;
    std::string Label;
    bool Flag = false;
    std::vector<int> Numbers;
    Color Tint;
    Color8 Tint8;
    Vector3 Offset;
    Quaternion Turn;
    Rect Area;
    Int2 Cell;
    AssetAddress Picture;
    // Target, Anchor and Peer take the same kind of "ref" but resolve it by field type: the id of
    // an object gives the object itself, its transform, or a component on it that fits.
    Ref<SceneObject> Target;
    Ref<Transform> Anchor;
    Ref<Look> Peer;
    std::vector<Ref<SceneObject>> KeepAlive;
    // Icon accepts any Object and Skin only a TestTexture, so a ref to a scene object of the file
    // fits the first and is refused for the second.
    Ref<Object> Icon;
    Ref<TestTexture> Skin;
    std::vector<Slot> Slots;
    // Stores twice the value, so 4 in the file gives 8 only if the reader went through this
    // setter.
    void SetScaled(float value) { scaled = value * 2; }
    float scaled = 0;

protected:
    // Writes Speed and Peer at creation, which proves that fields and references were set before
    // this call. A missing peer is written as none.
    void OnCreate() override {
        journal.push_back("create " + Name() + " speed " + std::to_string(Speed) + " peer " +
                          (Peer.IsNull() ? "none" : Peer->Name()));
    }
    void OnEnabled() override { journal.push_back("enable " + Name()); }
    void OnStart() override { journal.push_back("start " + Name()); }
};

// Derives from Component and not from Behaviour, and has no fields: the smallest component that
// can be registered.
class Marker : public Component {};

// A data asset that uses the same struct and asset references as Look but belongs to no scene
// object.
class Config : public DataAsset {
public:
    std::string GameName;
    std::vector<Slot> Slots;
    Ref<Object> Icon;
};

class AuthoredDataTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is global and would otherwise still hold the lines of the test before.
        journal.clear();
        // Registered ahead of Look and Config, whose Slots fields contain it.
        AuthoredData::Struct<Slot>("Slot").Field("Label", &Slot::Label).Field("Count", &Slot::Count).Field("Points", &Slot::Points);
        // The strings are the names the JSON uses, so they need not match the members: "Scaled" is
        // bound to a setter and has no public field of its own type behind it.
        AuthoredData::Component<Look>("Look")
            .Field("Speed", &Look::Speed)
            .Field("Ratio", &Look::Ratio)
            .Field("Label", &Look::Label)
            .Field("Flag", &Look::Flag)
            .Field("Numbers", &Look::Numbers)
            .Field("Tint", &Look::Tint)
            .Field("Tint8", &Look::Tint8)
            .Field("Offset", &Look::Offset)
            .Field("Turn", &Look::Turn)
            .Field("Area", &Look::Area)
            .Field("Cell", &Look::Cell)
            .Field("Picture", &Look::Picture)
            .Field("Target", &Look::Target)
            .Field("Anchor", &Look::Anchor)
            .Field("Peer", &Look::Peer)
            .Field("KeepAlive", &Look::KeepAlive)
            .Field("Icon", &Look::Icon)
            .Field("Skin", &Look::Skin)
            .Field("Slots", &Look::Slots)
            .Field("Scaled", &Look::SetScaled);
        AuthoredData::Component<Marker>("Marker");
        AuthoredData::Data<Config>("Config").Field("GameName", &Config::GameName).Field("Slots", &Config::Slots).Field("Icon", &Config::Icon);
    }

    // Knows one address and throws for others, so a test can check that the thrown text ends up in
    // the load error. The texture is made on first use and kept, so repeated requests give the
    // same object and tests can compare against it.
    AuthoredAssetResolver resolver = [this](const std::string& address, std::type_index) -> Ref<Object> {
        if (address != "Textures/icon.png") throw std::runtime_error("no such asset");
        if (texture.IsNull()) texture = Object::Make<TestTexture>();
        return texture;
    };
    Ref<Object> texture;
};

// One object with a child, covering the value kinds at once. The references point forward, to a
// child and a component that come later in the text, so they can be resolved only after the whole
// tree is known. Tint leaves out its alpha and Turn is not of unit length.
const char* HeroTemplate = R"({"objects": [{
    "id": "hero", "name": "Hero", "layer": 3,
    "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"id": "look", "type": "Look", "fields": {
        "Speed": 7, "Ratio": 0.5, "Label": "hi", "Flag": true, "Numbers": [1, 2, 3],
        "Tint": [1, 0, 0], "Tint8": "#00FF0080", "Offset": {"x": 1, "y": 2, "z": 3}, "Turn": [0, 0, 0, 2],
        "Area": [0, 0, 10, 20], "Cell": [4, 5], "Picture": {"asset": "Textures/icon.png"},
        "Target": {"ref": "body"}, "Anchor": {"ref": "body"}, "Peer": {"ref": "bodyLook"},
        "KeepAlive": [{"ref": "hero"}, null, {"ref": "body"}], "Icon": {"asset": "Textures/icon.png"},
        "Skin": {"asset": "Textures/icon.png"},
        "Slots": [{"Label": "a", "Count": 2, "Points": [[1, 2]]}], "Scaled": 4}}],
    "children": [{"id": "body", "name": "Body", "active": false,
                  "components": [{"id": "bodyLook", "type": "Look", "enabled": false, "fields": {"Speed": 1}},
                                 {"type": "Marker"}]}]
}]})";

TEST_F(AuthoredDataTest, TemplateHoldsEveryValueKindAndRunsNoLifecycle) {
    auto shell = AuthoredData::LoadTemplate(bytesOf(HeroTemplate), "Prefabs/Hero.template", resolver);
    EXPECT_TRUE(AuthoredData::IsTemplate(*shell.Get()));
    // The text does not ask for an inactive root; the template is held inactive, while its
    // instances are active.
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_EQ(shell->GetScene(), SceneManager::KeptScene());
    // A step gives any pending start its chance to run, so the empty journal covers OnStart as
    // well.
    Player::Step(0.02f);
    EXPECT_TRUE(journal.empty());

    auto look = shell->GetComponent<Look>();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Speed, 7);
    EXPECT_FLOAT_EQ(look->Ratio, 0.5f);
    EXPECT_EQ(look->Label, "hi");
    EXPECT_TRUE(look->Flag);
    EXPECT_EQ(look->Numbers, (std::vector<int>{1, 2, 3}));
    // The file gives three numbers for Tint, and the alpha left out becomes 1.
    EXPECT_FLOAT_EQ(look->Tint.a, 1.0f);
    // The digits are read as red, green, blue, alpha, and 0x80 is 128.
    EXPECT_EQ(look->Tint8, (Color8{0, 255, 0, 128}));
    EXPECT_FLOAT_EQ(look->Offset.z, 3.0f);
    // The file gives (0, 0, 0, 2), which is normalised to length 1.
    EXPECT_FLOAT_EQ(look->Turn.w, 1.0f);
    EXPECT_FLOAT_EQ(look->Area.height, 20.0f);
    EXPECT_EQ(look->Cell.y, 5);
    // An AssetAddress field keeps the address as text, while Icon and Skin with the same address
    // hold the resolved object.
    EXPECT_EQ(look->Picture.Address, "Textures/icon.png");
    EXPECT_EQ(look->Icon, texture);
    EXPECT_EQ(look->Skin, texture);
    EXPECT_FLOAT_EQ(look->scaled, 8.0f);
    ASSERT_EQ(look->Slots.size(), 1u);
    EXPECT_EQ(look->Slots[0].Count, 2);
    EXPECT_FLOAT_EQ(look->Slots[0].Points[0].y, 2.0f);

    auto body = shell->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_EQ(look->Target, body);
    // Anchor names the same id as Target but gets the transform, because that is the field's type.
    EXPECT_EQ(look->Anchor, body->GetTransform());
    EXPECT_EQ(look->Peer, body->GetComponent<Look>());
    EXPECT_FALSE(body->GetComponent<Look>()->Enabled());
    EXPECT_TRUE(body->GetComponent<Marker>());
    // The null in the list keeps its place, so the entries after it do not move up.
    ASSERT_EQ(look->KeepAlive.size(), 3u);
    EXPECT_EQ(look->KeepAlive[0], shell);
    EXPECT_TRUE(look->KeepAlive[1].IsNull());
    EXPECT_EQ(shell->Layer(), 3);
    EXPECT_FLOAT_EQ(shell->GetTransform()->LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(shell->GetTransform()->LocalScale().x, 2.0f);

    // A scene load does not take the template away.
    SceneManager::LoadScene("Other", SceneLoadMode::Single, [](Scene&) {});
    EXPECT_TRUE(shell.Alive());
}

TEST_F(AuthoredDataTest, InstancesAreIndependentTreesWhoseComponentsRunTheirLifecycle) {
    auto shell = AuthoredData::LoadTemplate(bytesOf(HeroTemplate), "Prefabs/Hero.template", resolver);
    auto parent = SceneObject::Create("Parent");
    // One copy goes under a parent and one without, to check that the second lands at the root of
    // the current scene.
    auto first = AuthoredData::Instantiate(shell, parent->GetTransform());
    auto second = AuthoredData::Instantiate(shell);

    // Fields are in place before creation; the inactive child's component is not created.
    EXPECT_EQ(journal, (std::vector<std::string>{"create Hero speed 7 peer Body", "enable Hero",
                                                 "create Hero speed 7 peer Body", "enable Hero"}));
    Player::Step(0.02f);
    // Creation and enabling happened inside Instantiate, but the start waits for the next step and
    // then comes once for each copy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start Hero"), 2);

    EXPECT_EQ(first->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_TRUE(second->GetTransform()->Parent().IsNull());
    EXPECT_EQ(second->GetScene(), SceneManager::CurrentScene());
    EXPECT_TRUE(first->ActiveSelf());
    auto firstLook = first->GetComponent<Look>();
    auto secondLook = second->GetComponent<Look>();
    EXPECT_NE(firstLook, secondLook);
    // References inside the template must point to the copy's own child, not to the template's or
    // the other copy's.
    EXPECT_EQ(firstLook->Target, first->GetTransform()->GetChild(0)->GetSceneObject());
    EXPECT_EQ(secondLook->Peer, second->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Look>());
    // Changes one copy, then reads the other and the template to show that they share no field
    // storage.
    firstLook->Speed = 99;
    EXPECT_EQ(secondLook->Speed, 7);
    EXPECT_EQ(shell->GetComponent<Look>()->Speed, 7);

    Object::DestroyImmediate(first);
    EXPECT_TRUE(second.Alive());
    EXPECT_TRUE(shell.Alive());
    // The parent is an ordinary scene object that no template load produced, so it is refused.
    EXPECT_THROW(AuthoredData::Instantiate(parent), AuthoredDataException);
}

TEST_F(AuthoredDataTest, BrokenFilesAreRefusedNamingFileObjectAndFieldAndLeaveNothing) {
    // The message is the part the error must contain. Some cases spell out file, object, component
    // and field; the others give just the end of the text.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Bad.template: object 'A', component 'Nope': unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Target": {"ref": "ghost"}}}]}]})",
         "Bad.template: object 'A', component 'Look', field 'Target': refers to 'ghost', which is not in this file"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Look", "fields": {"Speedy": 1}}]}]}]})",
         "Bad.template: object 'A/B', component 'Look', field 'Speedy': unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Speed": "fast"}}]}]})",
         "field 'Speed': expected a whole number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Tint": [1, "x", 0]}}]}]})",
         "field 'Tint': expected a colour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Slots": [{"Count": 1.5}]}}]}]})",
         "field 'Slots[0].Count': expected a whole number"},
        {R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Marker"}],
             "children": [{"name": "B", "components": [{"type": "Look", "fields": {"Peer": {"ref": "a"}}}]}]}]})",
         "the object 'a' has no component that serves this field"},
        {R"({"objects": [{"name": "A", "components": [{"id": "m", "type": "Marker"}, {"type": "Look", "fields": {"Target": {"ref": "m"}}}]}]})",
         "'m' names a component, not a scene object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Icon": {"asset": "Textures/none.png"}}}]}]})",
         "refers to the asset 'Textures/none.png', which cannot be loaded: no such asset"},
        {R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Look", "fields": {"Icon": {"ref": "a"}, "Skin": {"ref": "a"}}}]}]})",
         "field 'Skin': 'a' is an object of this file, which cannot serve this field"},
        {R"({"objects": [{"id": "x", "name": "A", "children": [{"id": "x"}]}]})", "object 'A/SceneObject': the id 'x' is used twice"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "object 'A': expected a whole number from 0 to 31, got 40"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown member 'colour'"},
        {R"({"objects": [{"name": "A"}, {"name": "B"}]})", "an object template has exactly one root object"},
        {R"({"objects": 3})", "Bad.template: expected \"objects\""},
        {"[1, 2", "Bad.template: not valid JSON"},
    };
    // Counted before the first load, so that anything left over from any case shows up as a
    // difference.
    auto before = Object::LiveCount();
    for (const auto& c : cases) {
        try {
            AuthoredData::LoadTemplate(bytesOf(c.text), "Bad.template", resolver);
            ADD_FAILURE() << c.text;
        } catch (const AuthoredDataException& e) {
            // On a mismatch the real message is printed, not just the fact that the expected part
            // is not in it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A refused load must destroy whatever it had built. The resolver's texture is allowed
        // for, because the fixture keeps it alive.
        EXPECT_EQ(Object::LiveCount(), before + (texture.IsNull() ? 0 : 1)) << c.text;
    }
    std::string deep = R"({"name": "n")";
    // Each round wraps the text in one more object and one more array, so 300 rounds nest the JSON
    // about 600 deep, past the limit of 512 named below.
    for (int i = 0; i < 300; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    EXPECT_THROW(AuthoredData::LoadTemplate(bytesOf(R"({"objects": [)" + deep + "]}"), "Deep.template"),
                 AuthoredDataException);
    // Nesting far past any reader's own limits, in a field value: refused by the parse itself.
    std::string nested = std::string(200000, '[') + std::string(200000, ']');
    try {
        // Speed takes a number, yet the error is about nesting: the parse fails before the type of
        // the field is looked at.
        AuthoredData::LoadTemplate(bytesOf(R"({"objects": [{"name": "A", "components": [{"type": "Look", "fields": {"Speed": )" +
                                           nested + "}}]}]}"),
                                   "Nested.template");
        ADD_FAILURE() << "the nested template was read";
    } catch (const AuthoredDataException& e) {
        EXPECT_EQ(std::string(e.what()), "Nested.template: not valid JSON: JSON nesting deeper than 512");
    }
    // Templates live in the kept scene, so a half built one would still be a root there.
    EXPECT_TRUE(SceneManager::KeptScene()->RootObjects().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AuthoredDataTest, SceneIsCheckedBeforeItIsBuiltAndBuildsIntoTheLoadingScene) {
    const char* text = R"({"objects": [
        {"name": "Start", "components": [{"type": "Look", "fields": {"Speed": 3, "Peer": {"ref": "other"}}}]},
        {"name": "Other", "components": [{"id": "other", "type": "Look"}]}]})";
    // The first object refers to an id that the second defines, so ids must be gathered from the
    // whole file before references are checked. The string behind the bytes is gone after this
    // statement, while the parsed data is used in the next one.
    auto data = AuthoredData::ParseScene(bytesOf(text), "Scenes/Main.scene");
    EXPECT_TRUE(journal.empty());
    // The build runs inside the load's callback, which is how its objects end up in the scene
    // being loaded.
    auto scene = SceneManager::LoadScene("Main", SceneLoadMode::Single, [&](Scene&) { AuthoredData::BuildScene(*data); });
    auto roots = scene->RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Look>()->Peer, roots[1]->GetComponent<Look>());
    // Other comes later in the file, yet Start already sees it at creation: the whole scene is
    // built and linked before the first OnCreate.
    EXPECT_EQ(journal.front(), "create Start speed 3 peer Other");

    // A bad reference is found while parsing, before a scene load has begun that would have to be
    // undone.
    EXPECT_THROW(AuthoredData::ParseScene(bytesOf(R"({"objects": [{"components": [{"type": "Look", "fields": {"Peer": {"ref": "none"}}}]}]})"),
                                          "Scenes/Bad.scene"),
                 AuthoredDataException);
}

TEST_F(AuthoredDataTest, DataAssetReadsItsTypeAndFields) {
    // The path serves the error messages, while the separate name becomes the asset's own name.
    auto asset = AuthoredData::LoadDataAsset(
        bytesOf(R"({"type": "Config", "fields": {"GameName": "Game", "Slots": [{"Label": "x"}], "Icon": {"asset": "Textures/icon.png"}}})"),
        "Data/GameLoadConfig.asset", "GameLoadConfig", resolver);
    // The load returns a general reference, and the cast succeeds only if the "type" in the file
    // chose Config.
    auto config = asset.As<Config>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Name(), "GameLoadConfig");
    EXPECT_EQ(config->GameName, "Game");
    EXPECT_EQ(config->Slots.at(0).Label, "x");
    EXPECT_EQ(config->Icon, texture);

    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"type": "Unknown"})", "Data/X.asset: data asset 'Unknown': unknown data type"},
        {R"({"type": "Config", "fields": {"Game": 1}})", "Data/X.asset: data asset 'Config', field 'Game': unknown field"},
        {R"({"type": "Config", "fields": {"GameName": 5}})", "field 'GameName': expected a string, got a number"},
        {R"({"fields": {}})", "Data/X.asset: expected \"type\""},
    };
    for (const auto& c : cases) {
        try {
            // No resolver is passed, since none of these cases refers to an asset.
            AuthoredData::LoadDataAsset(bytesOf(c.text), "Data/X.asset", "X");
            ADD_FAILURE() << c.text;
        } catch (const AuthoredDataException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
