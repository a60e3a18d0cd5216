/*
 * Tests how native types become visible to scripts, from the registration calls to the finished
 * members under `Host`. Each test makes a fresh script environment with a chosen registration
 * function, passes objects in and out through globals, and compares results mostly as text through
 * Eval. The early tests look at single bindings and their behaviour. The later ones compare the
 * full, ordered list of announcements against tables kept here, so adding, removing or moving a
 * registration means changing those tables too. The last test goes through the script runner
 * instead and expects no announcements at all.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bindings/auto_static_code_register.h"
#include "bindings/game_static_code_register.h"
#include "bindings/register_bindings.h"
#include "bindings/runtime/engine/engine_object_wraps.h"
#include "bindings/runtime/engine/engine_value_wraps.h"
#include "host/js_behaviour_update.h"
#include "host/js_engine.h"
#include "host/js_runner.h"
#include "runtime/script/host_types.h"
#include "runtime/script/js_loader.h"
#include "runtime/engine/player.h"
#include "runtime/engine/sprite_renderer.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using namespace script;
using script::testing::ScriptFixture;

// Environments are local to the tests, while engine objects are registered globally. TearDown
// therefore destroys them all, so that none is carried over into the next test.
class RegistrationTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    void TearDown() override { engine::Object::DestroyAll(); }
    // Wraps the text in String(...) inside a try block and reads the result back through the
    // global `__out`. A thrown error comes back as '!' plus its message, so failures can be
    // compared like values. The argument must be an expression, which is why longer scripts appear
    // as comma expressions or functions called on the spot. String() joins an array with commas
    // and leaves null or undefined elements empty.
    std::string Eval(ScriptEnv& env, const std::string& expression) {
        fx.Run(env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return GetGlobal<std::string>(env, "__out");
    }
};

TEST_F(RegistrationTest, FirstReferenceBuildsABindingOnceAndRawCopyTypesAreEager) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    const TypeId sceneObject = TypeIdOf<engine::SceneObject>();
    EXPECT_EQ(env->LoadCount(sceneObject), 0);
    // The raw-copy mark is set at registration, yet the load count below is still 0: knowing that
    // a type can be copied as bytes does not require building its binding.
    EXPECT_TRUE(env->IsBlittable(TypeIdOf<engine::Vector3>()));
    EXPECT_TRUE(env->IsBlittable(TypeIdOf<engine::IntRect>()));
    EXPECT_EQ(env->LoadCount(TypeIdOf<engine::Vector3>()), 0);
    // Two references in one expression, but the count below is 1, so the second one found the
    // binding that the first had built.
    EXPECT_EQ(Eval(*env, "Host.Engine.SceneObject === Host.Engine.SceneObject"), "true");
    EXPECT_EQ(env->LoadCount(sceneObject), 1);
    EXPECT_EQ(env->LoadCount(TypeIdOf<engine::Object>()), 1);  // its base, built with it
    fx.Run(*env, "new Host.Engine.SceneObject('x');");
    EXPECT_EQ(env->LoadCount(sceneObject), 1);
}

TEST_F(RegistrationTest, PlainRunnerRegistersNothing) {
    // An empty registration function adds nothing, so `Host` itself exists but has no keys.
    auto env = fx.Make([](ScriptEnv&) {});
    EXPECT_EQ(Eval(*env, "typeof Host.Engine + ',' + Object.keys(Host).length"), "undefined,0");
}

TEST_F(RegistrationTest, Vector3RoundTripsByByteCopy) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("holder");
    SetGlobal(*env, "t", object->GetTransform());
    // 1e-7 is small enough that any detour through rounding or text with few digits would show up
    // as a difference.
    SetGlobal(*env, "v", engine::Vector3{1.5f, -2.25f, 1e-7f});
    // Counted after the globals are set, since the transform may take a handle of its own. From
    // here on, a change could come only from the vectors handled by the script.
    std::size_t handles = env->ObjectCount();
    fx.Run(*env, "t.localPosition = v; globalThis.back = t.localPosition;"
                 "globalThis.same = [back.x === v.x, back.y === v.y, back.z === v.z].join();"
                 "const w = new Host.Engine.Vector3(); w.z = 4; globalThis.w = w;");
    EXPECT_EQ(GetGlobal<std::string>(*env, "same"), "true,true,true");
    EXPECT_EQ(env->ObjectCount(), handles);  // no boxed value took a handle
    auto back = GetGlobal<engine::Vector3>(*env, "back");
    // The value is compared at three places: in script, as read back into C++, and on the
    // transform itself. A copy lost in either direction would therefore show.
    EXPECT_EQ(back, (engine::Vector3{1.5f, -2.25f, 1e-7f}));
    EXPECT_EQ(object->GetTransform()->LocalPosition(), back);
    EXPECT_EQ(GetGlobal<engine::Vector3>(*env, "w"), (engine::Vector3{0, 0, 4}));
    // Zero construction ignores the record's own defaults.
    EXPECT_EQ(Eval(*env, "new Host.Engine.Quaternion().w + ',' + new Host.Engine.Color().a"), "0,0");
}

TEST_F(RegistrationTest, ExtensionOperationIsAMethodOfTheTransform) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("moved");
    // The z of 7 shows that SetLocalXY(1, 2) leaves the third coordinate alone.
    object->GetTransform()->SetLocalPosition({0, 0, 7});
    SetGlobal(*env, "o", object);
    EXPECT_EQ(Eval(*env, "o.transform.SetLocalXY(1, 2)"), "undefined");
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 7}));
    // A member of the transform's own binding, not of the scene object's or of every component's.
    EXPECT_EQ(Eval(*env, "[typeof o.transform.SetLocalXY, typeof o.SetLocalXY,"
                         " typeof o.AddComponent(Host.Tovik.JsBehaviourUpdate).SetLocalXY].join()"),
              "function,undefined,undefined");
}

TEST_F(RegistrationTest, EngineObjectsThroughTheirBindings) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("hero");
    SetGlobal(*env, "o", object);
    EXPECT_EQ(Eval(*env, "o.name + ':' + (o.GetComponent(Host.Engine.Transform) === o.transform)"), "hero:true");
    EXPECT_EQ(Eval(*env, "o.transform instanceof Host.Engine.Component"), "true");
    // The comma expression assigns first and then reads, so the answer comes from the object and
    // not from the assignment.
    EXPECT_EQ(Eval(*env, "(o.name = 'renamed', o.name)"), "renamed");
    EXPECT_EQ(Eval(*env, "new Host.Engine.Transform()"), "!invalid arguments to Engine.Transform constructor");
    // The script still holds `o` after the native object is gone. Using it must raise a script
    // error that carries the last name, "renamed", instead of touching the destroyed object.
    engine::Object::DestroyImmediate(object);
    std::string error = Eval(*env, "o.SetActive(false)");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // the message may go on after it.
    EXPECT_EQ(error.rfind("!c# exception:the SceneObject \"renamed\" was destroyed", 0), 0u) << error;
}

TEST_F(RegistrationTest, ScriptGivesASceneObjectAnUpdatedScriptComponent) {
    auto env = fx.Make([](ScriptEnv& e) {
        ScriptBindings::RegisterGameBindings(e);
        // Prepares the action without arguments, the shape of the function that the script assigns
        // to OnScriptUpdate below.
        e.UsingAction<>();
    });
    fx.Run(*env,
           "globalThis.updates = 0;"
           "globalThis.o = new Host.Engine.SceneObject('cook');"
           "globalThis.child = new Host.Engine.SceneObject('pan'); child.transform.SetParent(o.transform);"
           "globalThis.c = o.AddComponent(Host.Tovik.JsBehaviourUpdate);"
           "c.OnScriptUpdate = () => { updates++; };");
    auto cook = GetGlobal<engine::Ref<engine::SceneObject>>(*env, "o");
    ASSERT_TRUE(cook.Get());
    EXPECT_TRUE(cook->GetComponent<Tovik::JsBehaviourUpdate>().Get());
    // One update is expected for each step, so two steps give a count of 2.
    engine::Player::Step(0.1f);
    engine::Player::Step(0.1f);
    EXPECT_EQ(GetGlobal<int>(*env, "updates"), 2);
    EXPECT_EQ(Eval(*env, "c instanceof Host.Tovik.JsBehaviour"), "true");
    // Asking for the base type finds the derived component, and returns the very object the script
    // already holds.
    EXPECT_EQ(Eval(*env, "o.GetComponent(Host.Tovik.JsBehaviour) === c"), "true");
    EXPECT_EQ(Eval(*env, "o.GetComponents(Host.Engine.Behaviour).Length"), "1");
    EXPECT_EQ(Eval(*env, "o.GetComponents(Host.Engine.Component).Length"), "2");  // and the transform
    // The renderer sits on the child, so a search from the parent has to descend to find it, and
    // it has to accept SpriteRenderer for the base type Renderer.
    EXPECT_EQ(Eval(*env, "(child.AddComponent(Host.Engine.SpriteRenderer),"
                         " o.GetComponentInSubtree(Host.Engine.Renderer).sceneObject === child)"),
              "true");
    // With the child inactive the plain search skips it and gives null. The `true` in the next
    // check includes inactive objects and finds the renderer again.
    EXPECT_EQ(Eval(*env, "(child.SetActive(false), o.GetComponentInSubtree(Host.Engine.Renderer))"), "null");
    EXPECT_EQ(Eval(*env, "o.GetComponentInSubtree(Host.Engine.SpriteRenderer, true) !== null"), "true");
    EXPECT_EQ(Eval(*env, "o.transform.Find('pan') === child.transform"), "true");

    // Switched off it is not updated; removed it is gone after the frame, and the transform stays.
    fx.Run(*env, "o.SetActive(false);");
    engine::Player::Step(0.1f);
    fx.Run(*env, "o.SetActive(true);");
    // The first call removes the component through its base type and answers true. The second
    // finds none left, and the transform cannot be removed, so both answer false.
    EXPECT_EQ(Eval(*env, "[o.RemoveComponent(Host.Tovik.JsBehaviour), o.RemoveComponent(Host.Tovik.JsBehaviour),"
                         " o.RemoveComponent(Host.Engine.Transform)].join()"),
              "true,false,false");
    // The object is active again here, so a count that stays at 2 below shows that the removed
    // component is not updated in this frame either.
    engine::Player::Step(0.1f);
    EXPECT_EQ(GetGlobal<int>(*env, "updates"), 2);
    EXPECT_EQ(Eval(*env, "o.GetComponent(Host.Tovik.JsBehaviourUpdate)"), "null");
    EXPECT_EQ(Eval(*env, "o.transform !== null"), "true");

    // Types a script cannot add are refused by name.
    for (const auto& [expression, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"o.AddComponent(Host.Engine.Transform)", "!c# exception:AddComponent: Engine.Transform is not a component type"},
             {"o.AddComponent(Host.Engine.Renderer)", "!c# exception:AddComponent: Engine.Renderer is not a component type"},
             {"o.AddComponent(null)", "!c# exception:AddComponent: no type is not a component type"},
             {"o.AddComponent({})", "!c# exception:AddComponent: no type is not a component type"},
         }) {
        // Each refusal is compared as a prefix. Null and a plain object carry no type, so both are
        // reported as "no type", while the other two rows name the type that was refused.
        std::string got = Eval(*env, expression);
        EXPECT_EQ(got.rfind(expected, 0), 0u) << expression << ": " << got;
    }
}

TEST_F(RegistrationTest, EngineAndBaseLibraryTypesScriptsReach) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    // Evaluating `typeof` on a name is itself a reference, so this loop also builds each listed
    // binding and would show a failure in doing so.
    for (const char* name :
         {"Engine.LayerMask", "Engine.SceneInstance", "Engine.AssetBundle", "Engine.AnimationClip", "Engine.Sprite",
          "Engine.DataAsset", "Engine.AnimatorController", "Engine.Renderer", "Engine.SpriteRenderer", "Engine.Type",
          "Tovik.BoolList", "Engine.SceneInstanceList", "Engine.AssetBundleList", "Engine.TextAssetList",
          "Engine.TextureList", "Engine.Texture2DList", "Engine.AnimationClipList", "Engine.MeshList",
          "Engine.SpriteList", "Engine.MaterialList", "Engine.ShaderList", "Engine.SceneObjectList",
          "Engine.DataAssetList", "Engine.AnimatorControllerList"})
        EXPECT_EQ(Eval(*env, std::string("typeof Host.") + name), "function") << name;

    // The size of 8 x 4 pixels is what the sprite's rectangle and its expected size below are
    // based on.
    auto texture = engine::Object::Make<engine::Texture2D>(8, 4);
    SetGlobal(*env, "tex", texture);
    fx.Run(*env,
           "globalThis.o = new Host.Engine.SceneObject('plate');"
           "globalThis.r = o.AddComponent(Host.Engine.SpriteRenderer);"
           "globalThis.s = Host.Engine.Sprite.Create(tex, new Host.Engine.Rect(0, 0, 8, 4));"
           "r.sprite = s; r.sortingOrder = 3; r.color = new Host.Engine.Color(1, 0, 0, 1);");
    // The rest is read from C++, to show that the script's assignments reached the native renderer
    // and not just a script-side property.
    auto plate = GetGlobal<engine::Ref<engine::SceneObject>>(*env, "o");
    auto renderer = plate->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer.Get());
    EXPECT_EQ(renderer->SortingOrder(), 3);
    EXPECT_EQ(renderer->GetSprite()->Texture().Get(), texture.Get());
    EXPECT_FLOAT_EQ(renderer->GetColor().g, 0.0f);
    // The sprite's width is 8 pixels at 100 pixels a unit, hence 0.08. toFixed(2) hides the float
    // error that the widened value would otherwise print. The pivot is a fraction of the size, so
    // 0.5 means the middle.
    EXPECT_EQ(Eval(*env, "[r instanceof Host.Engine.Renderer, r.sortingOrder, s.size.x.toFixed(2), s.pivot.y, s.texture === tex]"),
              "true,3,0.08,0.5,true");

    EXPECT_EQ(Eval(*env, "[Host.Engine.LayerMask.Find('UI'), Host.Engine.LayerMask.Name(0), Host.Engine.LayerMask.Count]"),
              "5,Default,32");
    // Shortens the expression below, which names the type helper several times.
    const auto* T = "Host.Engine.Type";
    // An unknown name gives no type, which join() turns into the empty field between the first two
    // commas of the expected text. The last two fields show that assignability runs from derived
    // to base and not back.
    EXPECT_EQ(Eval(*env, std::string("[") + T + ".Find('Engine.Transform') === Host.Engine.Transform, " + T +
                             ".Find('No.Such'), " + T + ".NameOf(Host.Tovik.JsBehaviourUpdate), " + T +
                             ".IsAssignable(Host.Tovik.JsBehaviourUpdate, Host.Engine.Behaviour), " + T +
                             ".IsAssignable(Host.Engine.Behaviour, Host.Tovik.JsBehaviourUpdate)].join()"),
              "true,,Tovik.JsBehaviourUpdate,true,false");

    // Containers scripts build, for the assets' fields and the bool list.
    EXPECT_EQ(Eval(*env, "(() => { const b = new Host.Tovik.BoolList(); b.Add(true); b.Add(false);"
                         " return [b.Count, b.get(0), b.get(1)].join(); })()"),
              "2,true,false");
    // Only slot 0 of the two is filled. Slot 1 stays empty and therefore ends the expected text
    // with a bare comma.
    EXPECT_EQ(Eval(*env, "(() => { const a = new Host.Tovik.EntityAsset(); const refs = new Host.Engine.ObjectArray(2);"
                         " refs.set(0, o); a.Refs = refs;"
                         " return [a instanceof Host.Engine.DataAsset, a.Refs.Length, a.Refs.get(0) === o, a.Refs.get(1)]; })()"),
              "true,2,true,");
    // Goes through three levels: an asset holds an array, whose element holds a string. Reading
    // "x" back through the asset shows that the array and its element survive both assignments.
    EXPECT_EQ(Eval(*env, "(() => { const m = new Host.Tovik.EntityMergeAsset();"
                         " const configs = new Host.Tovik.EntityAssetDataArray(1); const d = new Host.Tovik.EntityAssetData();"
                         " d.Config = 'x'; configs.set(0, d); m.Configs = configs; return m.Configs.get(0).Config; })()"),
              "x");
    EXPECT_EQ(Eval(*env, "(() => { const l = new Host.Engine.SpriteList(); l.Add(s); return l.get(0) === s; })()"), "true");
    // A negative length passes the argument check, since it is a number, and is refused later by
    // the array's creation. The error is thus a native exception, unlike the next check, where no
    // constructor of IntArray accepts a length and the arguments themselves are rejected.
    std::string tooLong = Eval(*env, "new Host.Engine.ObjectArray(-1)");
    EXPECT_EQ(tooLong.rfind("!c# exception:Array length -1 is out of range.", 0), 0u) << tooLong;
    EXPECT_EQ(Eval(*env, "new Host.Tovik.IntArray(2)"), "!invalid arguments to Tovik.IntArray constructor");
}

TEST_F(RegistrationTest, HostCallbackOfIntAndSceneObjectHasInvoke) {
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    auto object = engine::SceneObject::Create("target");
    int seen = 0;
    std::string name;
    // The lambda copies what it receives into locals, so the checks can run after the script call.
    // It tests the reference first, so an absent object would give an empty name instead of a
    // failed access.
    ScriptBindings::IntSceneObjectCallback cb = [&](int v, engine::Ref<engine::SceneObject> o) {
        seen = v;
        name = o.Get() ? o->Name() : "";
    };
    SetGlobal(*env, "cb", cb);
    SetGlobal(*env, "o", object);
    // A native callback reaches the script as an object, and is called through its Invoke method.
    fx.Run(*env, "cb.Invoke(3, o);");
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(name, "target");
}

// The two registers as a whole. Each row of their tables gives its kinds by the names our bindings use.
struct Row {
    // A label for readers of the table. Flatten ignores it, so changing it cannot affect a test.
    const char* kind;
    std::vector<std::string> names;
};

// Joins the rows into one list, keeping the order of the rows and of the names inside them. That
// order counts, because the result is compared with the announcements element by element.
std::vector<std::string> Flatten(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.insert(names.end(), row.names.begin(), row.names.end());
    return names;
}

// Puts the namespace in front of each name: "Tween." and "Sequence" give "Tween.Sequence". A
// nested type is written with its own dot, as in "SDKHelper.SDKParams".
std::vector<std::string> Prefixed(const char* prefix, std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string(prefix) + n);
    return out;
}

const std::vector<Row>& FrameworkAndPlatformRows() {
    // Built on the first call and kept, so the returned reference stays valid. Rows and names
    // follow the order of registration: moving an entry here without moving its registration
    // breaks the comparison.
    static const std::vector<Row> rows = {
        {"framework: platform services",
         Prefixed("Tovik.", {"SDKHelper", "Maruvi", "AdManager", "Thinking", "ReYun", "AppleLogin", "TovikMobile",
                             "RangersAppLog", "AndroidSDK", "SDKHelper.SDKParams"})},
        {"tweening package", Prefixed("Tween.", {"TweenManager", "Tweener", "Sequence", "Tween"})},
        {"framework: sprite bar", {"Tovik.SpriteBar"}},
        {"skeletal animation runtime",
         Prefixed("Skeleton.", {"SkeletonAnimation", "SkeletonDataAsset", "AnimationState", "TrackEntry", "Animation"})},
        {"base library: garbage collector", {"Engine.GarbageCollector"}},
        {"base library: array (the typed arrays scripts get and build)",
         {"Tovik.IntArray", "Tovik.StringArray", "Tovik.FloatArray", "Engine.ObjectArray", "Tovik.EntityAssetDataArray"}},
        {"base library: delegate, run-time type", {"Engine.Delegate", "Engine.Type"}},
        {"base library: lists of string, int, bool, float",
         Prefixed("Tovik.", {"StringList", "IntList", "BoolList", "FloatList"})},
        {"base library: lists of scenes and assets",
         Prefixed("Engine.", {"SceneInstanceList", "AssetBundleList", "TextAssetList", "TextureList", "Texture2DList",
                              "Texture3DList", "AudioClipList", "AnimationClipList", "FontList", "MeshList", "SpriteList",
                              "MaterialList", "ShaderList", "SceneObjectList", "DataAssetList", "AnimatorControllerList"})},
        {"framework: UI, animation, assets, host, services",
         Prefixed("Tovik.", {"UIPackageLoader", "UiToolkitHelper", "HighlightNode", "AssetUiLoader", "AssetUiLoader3D",
                             "FrameAnimation", "FrameAnimationManager", "EntityAsset", "EntityAssetData",
                             "EntityMergeAsset", "JsBehaviour", "JsBehaviourUpdate", "SpriteLoader", "SkeletonLoader",
                             "Bootstrap", "JsEngine", "JsLoader", "HttpRequest", "ArchiveHelper",
                             "ArchiveHelper.BufferCache", "AssetManager", "AssetRequest", "ArrayHelper", "ListHelper",
                             "ObjectHelper", "ApplicationHelper", "RTHelper", "TextureHelper"})},
        // The scene is the loaded scene and its manager; the legacy animation comes with its clip states.
        {"engine",
         Prefixed("Engine.", {"Log", "Time", "Object", "SceneObject", "Input", "Touch", "Scene", "SceneManager", "Screen",
                              "SystemInfo", "Application", "LayerMask", "Quaternion", "Vector2", "Vector3", "Rect",
                              "Color", "Int2", "Int3", "IntRect", "SceneInstance", "AssetBundle", "TextAsset", "Texture",
                              "Texture2D", "Texture3D", "AudioClip", "AnimationClip", "Font", "Mesh", "Sprite",
                              "Material", "Shader", "DataAsset", "AnimatorController", "Renderer", "Component",
                              "Behaviour", "Transform", "Camera", "Animator", "AudioListener", "AudioSource",
                              "SpriteRenderer", "LegacyAnimation", "AnimationState", "ParticleSystem"})},
        {"framework: camera, capture, files, console",
         Prefixed("Tovik.", {"CameraSimulator", "CaptureHelper", "FileText", "FileHelper", "ConsoleService",
                             "ConsoleEntry"})},
        // The UI toolkit's row in its order; a display-level image, movie clip and text field stand beside
        // the UI objects of those names.
        {"UI toolkit: stage, display objects, textures",
         Prefixed("UI.", {"Stage", "StageCamera", "StageEngine", "Statistics", "UpdateContext", "CaptureCamera", "Container",
                          "DisplayObject", "ContentWrapper", "ImageDisplay", "ShapeDisplay", "DisplayMovieClip", "Graphics",
                          "Texture", "AudioClip", "MaterialManager", "ShaderSettings", "BlendModeUtils"})},
        {"UI toolkit: hit tests, meshes",
         Prefixed("UI.", {"RectHitTest", "PixelHitTest", "ShapeHitTest", "HitTestContext", "PixelHitTestData",
                          "RectMesh", "RoundedRectMesh", "EllipseMesh", "PolygonMesh", "RegularPolygonMesh", "LineMesh",
                          "FillAmountMesh", "StraightLineMesh", "CompositeMesh", "PlaneMesh", "VertexBuffer"})},
        {"UI toolkit: fonts and text",
         Prefixed("UI.", {"BaseFont", "BitmapFont", "DynamicFont", "FontManager", "Emoji", "TextRenderer",
                          "RichTextField", "InputTextField", "TextFormat", "SelectionShape", "TypingEffect",
                          "RightToLeft", "ScreenKeyboard"})},
        {"UI toolkit: events, gestures, filters",
         Prefixed("UI.", {"EventContext", "EventDispatcher", "EventListener", "InputEvent", "LongPressGesture",
                          "PinchGesture", "RotationGesture", "SwipeGesture", "BlurFilter", "ColorFilter"})},
        {"UI toolkit: tweens",
         Prefixed("UI.", {"EaseManager", "CustomEase", "Path", "PathPoint", "Tween", "Tweener", "TweenValue"})},
        {"UI toolkit: UI objects",
         Prefixed("UI.", {"Object", "Component", "Root", "Button", "ComboBox", "Graph", "Group", "Image", "Label", "List",
                          "Loader", "Loader3D", "MovieClip", "ProgressBar", "RichText", "ScrollBar", "Slider",
                          "TextField", "TextInput", "Tree", "TreeNode", "ObjectPool", "PopupMenu", "Window"})},
        {"UI toolkit: scroll pane, margin, relations, transition, controller and its actions",
         Prefixed("UI.", {"ScrollPane", "Margin", "Relations", "Transition", "Controller", "ControllerAction",
                          "PlayTransitionAction", "ChangePageAction"})},
        {"UI toolkit: gears",
         Prefixed("UI.", {"Gear", "GearTweenSettings", "DisplayGear", "PositionGear", "SizeGear", "LookGear",
                          "ColorGear", "AnimationGear", "TextGear", "IconGear", "SecondDisplayGear", "FontSizeGear"})},
        {"UI toolkit: packages and services",
         Prefixed("UI.", {"Package", "PackageItem", "Settings", "ContentScaler", "ObjectFactory", "Painter",
                          "TranslationHelper", "DragDropManager", "AsyncCreationHelper", "RenderSupport", "Timers"})},
    };
    return rows;
}

// The types announced a second time as raw copies, in the same relative order as in the engine row
// above. A type that joins them must be added at the matching position.
const std::vector<std::string> RawCopyTypes = {"Engine.Quaternion", "Engine.Vector2", "Engine.Vector3", "Engine.Rect",
                                               "Engine.Color",      "Engine.Int2",    "Engine.Int3",    "Engine.IntRect"};

// These names follow the game register's order and are compared with its complete announcements,
// so a raw copy added there would also show as a difference.
const std::vector<std::string> GameClasses = Prefixed(
    "Game.", {"DebugGridName", "Loading", "UIGame", "UIGameEx", "DestroyControl", "GridSelector", "EffectAnimEndRecycle",
              "EffectAnimHandlerRecycle", "CatHandControl", "FunctionUnlock", "EffectAnim", "GlobalSpeed", "AssistorSpeed",
              "SpecialEffect", "WebView", "MergeNode", "MergeProducerNode", "MergeNodeSkeleton",
              "MergeNodeProducerSkeleton", "MergeNodeSpInOut", "MergeCD", "BoxMergeCdProducer", "ProducerEffect",
              "ProducerEffectWithFrame", "AutoProducerEffectWithFrame", "SkeletonAlpha", "TaskAnim", "TaskAnimOrder",
              "FitmentGrid", "FitmentShadow", "MergeSpAssistorNode", "TaskNode", "FlyEffect", "TaskBg", "Bubble",
              "NormalTip", "InOutTip", "AnimationController", "ParticleSystemStopped", "Surprise", "CDSpeed", "NPCNode",
              "Leaflet", "SkeletonCookingAsset", "MenuDevelopAsset", "FitmentNode", "FitmentSprite", "FitmentTemplate",
              "FitmentSkeleton", "AreaAnimator", "FitmentTemplateTrigger", "BallNode"});

// Two views of the same announcements: `lazy` for comparing with the tables of names, `all` for
// checking where the raw copies stand.
struct Announced {
    std::vector<std::string> lazy;
    std::vector<std::string> all;  // raw copies marked with a leading '='
};

// Keeps the order of the announcements. A type with a raw copy, such as Engine.Vector3, appears in
// `all` as "Engine.Vector3" followed by "=Engine.Vector3", but just once in `lazy`.
Announced AnnouncementsOf(const ScriptEnv& env) {
    Announced a;
    for (const auto& entry : env.Announcements()) {
        const std::string name = HostTypes::NameOf(entry.Type);
        a.all.push_back(entry.RawCopy ? "=" + name : name);
        if (!entry.RawCopy) a.lazy.push_back(name);
    }
    return a;
}

TEST_F(RegistrationTest, TheRegistersAnnounceEveryTableKindInOrderEachReachableByName) {
    // Each register runs in an environment of its own, so that its list can be checked without the
    // entries of the other.
    auto framework = fx.Make([](ScriptEnv& e) { ScriptBindings::AutoStaticCodeRegister::Register(e); });
    auto game = fx.Make([](ScriptEnv& e) { ScriptBindings::GameStaticCodeRegister::Register(e); });
    const auto frameworkNames = Flatten(FrameworkAndPlatformRows());
    // 242 kinds: the array kind stands as five typed arrays, the scene as scene and manager, the legacy
    // animation with its clip states.
    EXPECT_EQ(frameworkNames.size(), 242u + 4 + 1 + 1);
    // Guards the table itself, so that dropping a name from both the register and the table still
    // fails here.
    EXPECT_EQ(GameClasses.size(), 52u);

    const Announced f = AnnouncementsOf(*framework);
    // Comparing whole lists catches a missing, additional, repeated or misplaced announcement at
    // once.
    EXPECT_EQ(f.lazy, frameworkNames);
    // Each raw copy right after its own lazy registration, and only the eight.
    std::vector<std::string> rawCopies;
    for (std::size_t i = 0; i < f.all.size(); ++i) {
        // Only marked entries are of interest. The mark is cut off before the name is collected,
        // so the list can be compared with the plain type names.
        if (f.all[i][0] != '=') continue;
        rawCopies.push_back(f.all[i].substr(1));
        // Must stop the test and not merely record a failure: with i at 0, the next line would
        // read the element before the first.
        ASSERT_GT(i, 0u);
        EXPECT_EQ("=" + f.all[i - 1], f.all[i]) << "raw copy not right after its lazy registration";
    }
    EXPECT_EQ(rawCopies, RawCopyTypes);

    const Announced g = AnnouncementsOf(*game);
    EXPECT_EQ(g.all, GameClasses);

    // The game's runner: both registers, then the callback of (int, scene object); each by its name.
    auto env = fx.Make(ScriptBindings::RegisterGameBindings);
    const Announced all = AnnouncementsOf(*env);
    // The expected list is put together from what the two registers announced separately, so this
    // part checks their order and the one addition at the end, not the names once more.
    std::vector<std::string> expected = f.lazy;
    expected.insert(expected.end(), g.lazy.begin(), g.lazy.end());
    // The callback has no row in either table, because it is announced by the combined
    // registration after both registers.
    expected.push_back("Engine.Action_Int32_SceneObject");
    EXPECT_EQ(all.lazy, expected);
    // Being announced does not prove that a binding can be built. Referring to each name forces
    // that, and the name is printed if one fails.
    for (const auto& name : all.lazy) EXPECT_EQ(Eval(*env, "typeof Host." + name), "function") << name;
}

TEST_F(RegistrationTest, APlainRunnerAnnouncesNothing) {
    auto list = std::make_shared<Tovik::ScriptTextAssetList>();
    // The bootstrap script goes first, ahead of the other scripts in the list.
    list->push_back(Tovik::JsLoader::Packed(script::BootstrapScriptName, std::string(script::BootstrapScriptSource())));
    // These are packed with empty text, so they cannot add anything to `Host` that would disturb
    // the count.
    for (const char* name : {"tovik.js", "transaction.js", "social.js"}) list->push_back(Tovik::JsLoader::Packed(name, ""));
    // Records the number of keys from inside the run, so the check below sees what a script sees
    // and not just the native list.
    list->push_back(Tovik::JsLoader::Packed("main.js", "globalThis.kinds = Object.keys(Host).length;"));
    auto runner = engine::SceneObject::Create("Plain")->AddComponent<Tovik::JsRunner>();
    runner->Run(list);
    // Stops here if the runner made no engine, since the following lines dereference it.
    ASSERT_TRUE(runner->Engine());
    EXPECT_TRUE(runner->Engine()->Env().Announcements().empty());
    EXPECT_EQ(GetGlobal<int>(runner->Engine()->Env(), "kinds"), 0);
    // The engine is also held by a static member. Releasing it here ends that hold before TearDown
    // destroys the engine objects, and keeps it out of later tests.
    Tovik::JsEngine::Instance.reset();
}

}  // namespace
