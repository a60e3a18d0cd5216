/*
 * Checks that scripts and host share one view of materials, renderers, textures and frame input.
 * State set on one side is read on the other: a script sets a sorting layer and C++ reads it, or
 * the host presses a key, steps the player and the script asks for it. Enum values cross the
 * border as plain numbers, so the scripts write texture formats, filter modes, touch phases and
 * key codes as integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/input.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/system_info.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using engine::Object;
using engine::Ref;

// Tests share objects with scripts through the globals m, c, r and t. TearDown clears just these
// names, so a test that stores a host object under another name has to add it there.
class EngineBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
    }
    void TearDown() override {
        Run("globalThis.m = globalThis.c = globalThis.r = globalThis.t = null;");
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
};

TEST_F(EngineBindingTest, ScriptsMakeCopyAndSetMaterials) {
    auto texture = Object::Make<engine::Texture2D>(4, 2);
    script::SetGlobal(*env, "t", texture);
    // The copy is taken after both floats and the texture are set, and before its own write. It
    // therefore inherits 2 and the texture, while 0.75 stays in the copy and the source keeps 0.5.
    // Properties are addressed both by name and by numeric id, which must reach the same value.
    Run("const E = Host.Engine;"
        "globalThis.m = new E.Material(E.Shader.Find('Skeleton'));"
        "m.SetFloat('_ClipPosition', 0.5);"
        "m.SetFloat(E.Shader.PropertyToID('_ClipDistance'), 2);"
        "m.mainTexture = t;"
        "globalThis.c = new E.Material(m);"
        "c.SetFloat('_ClipPosition', 0.75);");
    // Rows run from top to bottom: the one that destroys the copy has to follow those that read
    // it. The source must survive that, and a later read of the copy must throw.
    Check({
        {"m.GetFloat('_ClipPosition')", "0.5"},
        {"c.GetFloat('_ClipPosition')", "0.75"},
        {"c.GetFloat(Host.Engine.Shader.PropertyToID('_ClipDistance'))", "2"},
        {"c.mainTexture.width", "4"},
        {"c.GetTexture('_MainTex') === c.mainTexture", "true"},
        {"c.shader.name", "Skeleton"},
        {"c.HasProperty(Host.Engine.Shader.PropertyToID('_Nothing'))", "false"},
        {"(Host.Engine.Object.DestroyImmediate(c), m.GetFloat('_ClipPosition'))", "0.5"},
        {"Host.Engine.Shader.Find('') === null", "true"},
    });
    // Just the leading '!' is checked, so it does not matter which layer refuses the null.
    EXPECT_TRUE(StartsWith(Eval("new Host.Engine.Material(null)"), "!"));
    EXPECT_TRUE(StartsWith(Eval("c.GetFloat('_ClipPosition')"), "!c# exception:"));
}

TEST_F(EngineBindingTest, RenderersShowTheirSortingLayerAndOrder) {
    auto renderer = engine::SceneObject::Create("Icon")->AddComponent<engine::MeshRenderer>();
    // Handed over as the base type, so the script's access does not depend on a mesh renderer
    // binding.
    script::SetGlobal(*env, "r", Ref<engine::Renderer>(renderer));
    Run("const R = Host.Engine.Renderer;"
        "r.sortingLayerID = R.SortingLayerNameToID('Grid');"
        "r.sortingOrder = 10;");
    EXPECT_EQ(renderer->SortingLayerID(), engine::SortingLayer::NameToID("Grid"));
    EXPECT_EQ(renderer->SortingOrder(), 10);
    // Layer name and layer id are two views of one setting: writing the name must change the id as
    // well.
    Check({
        {"r.sortingLayerName", "Grid"},
        {"(r.sortingLayerName = 'GridIcon', r.sortingLayerID === Host.Engine.Renderer.SortingLayerNameToID('GridIcon'))", "true"},
        {"Host.Engine.Renderer.SortingLayerIDToName(0)", "Default"},
        {"r.sharedMaterial", "null"},
        {"(r.sharedMaterial = new Host.Engine.Material(Host.Engine.Shader.Find('Sprite')), r.sharedMaterial.shader.name)",
         "Sprite"},
        {"r.enabled", "true"},
        {"new Host.Engine.Mesh().vertexCount", "0"},
    });
}

}  // namespace

namespace {

TEST_F(EngineBindingTest, ScriptsAskForFormatsAndPaintPointFilteredTextures) {
    // The script picks format 3 if it is supported and 1 otherwise; the R8 check below proves that
    // the first branch was taken.
    Run("const E = Host.Engine;"
        "const r8 = E.SystemInfo.SupportsTextureFormat(3);"
        "globalThis.t = new E.Texture2D(8, 6, r8 ? 3 : 1, false);"
        "t.filterMode = 0;"
        "t.SetPixel(2, 1, new E.Color(1, 0.5, 0, 1));"
        "t.Apply();");
    auto texture = script::GetGlobal<Ref<engine::Texture2D>>(*env, "t");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::R8);
    EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Point);
    // A single-channel format keeps red alone: the green of 0.5 that was written reads back as 0,
    // and alpha reads as full.
    EXPECT_EQ(texture->GetPixel(2, 1), (engine::Color8{255, 0, 0, 255}));
    Check({{"t.GetPixel(2, 1).r", "1"}, {"t.width + 'x' + t.height", "8x6"}, {"new Host.Engine.Texture2D(2, 2).format", "0"}});
    // With support withdrawn, the script's query turns false and a constructor call with the
    // format that worked above must throw.
    engine::SystemInfo::SetTextureFormatSupported(engine::TextureFormat::R8, false);
    Check({{"Host.Engine.SystemInfo.SupportsTextureFormat(3)", "false"}});
    EXPECT_TRUE(StartsWith(Eval("new Host.Engine.Texture2D(2, 2, 3, false)"), "!c# exception:"));
}

}  // namespace

namespace {

TEST_F(EngineBindingTest, ScriptsReadTouchesAndKeysOfTheFrame) {
    engine::Input::BeginTouch(4, {120, 340});
    engine::Input::PressKey(engine::KeyCode::Escape);
    // The step makes the touch and the key press part of the current frame, so the checks come
    // after it. The touch also serves as mouse button 0 and as the mouse position.
    engine::Player::Step(1 / 60.0f);
    Check({
        {"Host.Engine.Input.touchCount", "1"},
        {"Host.Engine.Input.GetTouch(0).fingerId", "4"},
        {"Host.Engine.Input.GetTouch(0).position.y", "340"},
        {"Host.Engine.Input.GetTouch(0).phase", "0"},
        {"Host.Engine.Input.GetMouseButtonDown(0)", "true"},
        {"Host.Engine.Input.mousePosition.x", "120"},
        {"Host.Engine.Input.GetKeyDown(27)", "true"},
        {"Host.Engine.Input.GetKeyDown(32)", "false"},
    });
    // GetTouch takes a place in the list, from 0 to touchCount - 1, and not a finger id: one touch
    // with finger 4 is touch 0.
    EXPECT_TRUE(StartsWith(Eval("Host.Engine.Input.GetTouch(1)"), "!c# exception:there is no touch 1"));
    engine::Input::MoveTouch(4, {150, 300});
    // In the second frame the touch has moved 150 - 120 = 30 in x. The key is still held, so
    // GetKey stays true, while GetKeyDown held for the frame of the press alone.
    engine::Player::Step(1 / 60.0f);
    Check({{"Host.Engine.Input.GetTouch(0).phase", "1"},
           {"Host.Engine.Input.GetTouch(0).deltaPosition.x", "30"},
           {"Host.Engine.Input.GetKeyDown(27)", "false"},
           {"Host.Engine.Input.GetKey(27)", "true"}});
}

}  // namespace
