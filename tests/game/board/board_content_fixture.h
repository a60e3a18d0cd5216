/*
 * Builds a small set of game content in memory and gives tests a script environment to create
 * items from it. The string helpers assemble template JSON, AddContent stores it under addresses
 * next to the pictures, clips and skeleton it refers to, and MakeItem loads a template and leaves
 * the new item in a script global. From there Eval and Check read it as text, and Item fetches it
 * as a typed C++ reference. Script globals and the environment are released before the assets and
 * engine objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bindings/register_bindings.h"
#include "game/board/merge_node.h"
#include "runtime/engine/log.h"
#include "runtime/engine/sorting_layer.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/script/script_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace boardtest {

// Both pointers are borrowed, so the text has to outlive the check, as string literals do.
struct Expect {
    const char* expression;
    const char* expected;
};

using imagetest::SolidPng;

// An item template: the item with its clips, the icon root, the icon with `iconParts`
// (components of the icon object, the loader with id "loader") and extra fields of the view.
inline std::string ItemTemplate(const std::string& view, const std::string& clips, const std::string& iconParts,
                                const std::string& extraFields = "", const std::string& extraChildren = "") {
    // The arguments are pasted in as raw JSON, without escaping. Both extra arguments follow an
    // existing element, so a non-empty one must begin with a comma, as in , "Status": {"ref":
    // "status"}.
    return R"({"objects": [{"id": "root", "name": "Item", "components": [
        {"id": "anim", "type": "LegacyAnimation", "fields": {"Clips": [)" + clips + R"(]}},
        {"type": ")" + view + R"(", "fields": {"Anim": {"ref": "anim"}, "IconRoot": {"ref": "iconRoot"},
                                 "Icon": {"ref": "loader"})" + extraFields + R"(}}],
      "children": [{"name": "Mark"}, {"id": "iconRoot", "name": "IconRoot", "children": [
        {"id": "icon", "name": "Icon", "components": [)" + iconParts + R"(]}]})" + extraChildren + R"(]}]})";
}

// Joins the references with commas but adds no brackets, since ItemTemplate supplies them; an
// empty list gives an empty string and so an empty Clips array.
inline std::string ClipRefs(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) out += std::string(out.empty() ? "" : ", ") + R"({"asset": "Clips/)" + n + R"(.anim"})";
    return out;
}

// A packed board content (pictures, a skeleton under two addresses, clips, item templates) with the
// asset manager and a script environment on it, stepped at 60 frames a second.
class BoardContentTest : public assets_test::AssetTest {
protected:
    void SetUp() override {
        // The templates name their view types as text, so the types are registered before any
        // template is loaded.
        Game::MergeNode::RegisterAuthoredTypes();
        AssetTest::SetUp();
        engine::SortingLayer::Reset();
        env = fx.Make(ScriptBindings::RegisterGameBindings);
        env->UsingAction<>();
        log = std::make_unique<engine::LogCapture>();
        Run("globalThis.log = [];");
    }
    void TearDown() override {
        // Object.keys lists only enumerable globals, so built-ins such as Math stay. Setting the
        // rest to null drops the script's references to items before the environment goes.
        Run("for (const k of Object.keys(globalThis)) if (k !== 'log') globalThis[k] = null;");
        env.reset();
        log.reset();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }
    void AddContent() override {
        Add("Pictures/bread.png", SolidPng(32, {230, 150, 40, 255}));
        Add("Pictures/cake.png", SolidPng(32, {60, 110, 230, 255}));
        Add("Pictures/lock.png", SolidPng(12, {240, 240, 240, 255}));
        Add("Hero/hero.png", SolidPng(16, {40, 200, 90, 255}));
        Add("Hero/hero.atlas.json", R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        // Both addresses hold the same data, so a switch between them changes the address but not
        // the skeleton or atlas.
        for (const char* name : {"Hero/hero.skeleton-data.json", "Hero/chef.skeleton-data.json"})
            Add(name, R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
        // Clips move parts the tests do not otherwise touch, so their poses tell which one applied.
        auto clip = [&](const char* name, const char* wrap, const char* path, float length) {
            // Each clip has one curve that takes the local x of the object at path from 0 to 1
            // over its length. For click the second key becomes [0.300000, 1], as to_string writes
            // six decimals.
            Add(std::string("Clips/") + name + ".anim",
                std::string(R"({"wrap": ")") + wrap + R"(", "curves": [{"path": ")" + path +
                    R"(", "channel": "LocalPositionX", "keys": [[0, 0], [)" + std::to_string(length) + R"(, 1]]}]})");
        };
        clip("click", "Once", "Mark", 0.3f);
        clip("merge_tip", "Loop", "Mark", 1);
        clip("inout_tip", "Loop", "Mark", 1);
        clip("idle", "Loop", "IconRoot/Icon", 1.5f);
        clip("idle_producer", "Loop", "IconRoot/Icon", 2);
        const std::string sprite = R"({"id": "sr", "type": "SpriteRenderer", "fields": {"SortingLayer": "GridIcon"}},
                                      {"id": "loader", "type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}})";
        // Uses the id "loader" just as the sprite parts do, so ItemTemplate can point Icon at
        // either kind.
        const std::string skeleton = R"({"id": "sk", "type": "SkeletonAnimation"}, {"type": "MeshRenderer"},
                                        {"id": "loader", "type": "SkeletonLoader", "fields": {"Skeleton": {"ref": "sk"}}})";
        Add("Items/sprite.template", ItemTemplate("MergeNodeSprite", ClipRefs({"click", "merge_tip"}), sprite));
        Add("Items/producer.template",
            ItemTemplate("MergeProducerNode", ClipRefs({"click", "merge_tip", "idle_producer"}), sprite));
        // The extra field and the extra child belong together: Status refers to the id that the
        // child declares.
        Add("Items/inout.template",
            ItemTemplate("MergeNodeSpInOut", ClipRefs({"click", "merge_tip", "inout_tip", "idle"}), sprite,
                         R"(, "Status": {"ref": "status"})",
                         R"(, {"id": "status", "name": "Status", "transform": {"position": [0.1, 0.1, -0.1]},
                               "components": [{"type": "SpriteRenderer", "fields": {"SortingLayer": "GridIcon",
                                              "Sprite": {"asset": "Pictures/lock.png"}}}]})"));
        Add("Items/inout_no_status.template",
            ItemTemplate("MergeNodeSpInOut", ClipRefs({"click", "merge_tip", "inout_tip", "idle"}), sprite));
        // Leaves out merge_tip, for an item whose animation lacks that clip.
        Add("Items/no_tip.template", ItemTemplate("MergeNodeSprite", ClipRefs({"click"}), sprite));
        Add("Items/hero.template", ItemTemplate("MergeNodeSkeleton", ClipRefs({"click", "merge_tip"}), skeleton));
        Add("Items/hero_producer.template",
            ItemTemplate("MergeNodeProducerSkeleton", ClipRefs({"click", "merge_tip", "idle_producer"}), skeleton));
    }

    void Run(const std::string& source) { fx.Run(*env, source); }
    // Goes through the global __out: a value becomes String(value), so undefined reads
    // "undefined", and a thrown error becomes "!" plus its message. A syntax error is not turned
    // into text, because the whole source, try included, then fails to parse.
    std::string Eval(const std::string& expression) {
        Run("try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    // The script's item `name` from the template at `address`, as the board scripts make one: loaded,
    // taken from the asset manager, instantiated under `parent` (a global) or at the root.
    void MakeItem(const std::string& name, const std::string& address, const std::string& parent = "null") {
        Run("Host.Tovik.AssetManager.LoadTemplate('" + address + "');");
        // The load is given two frames before GetTemplate asks for the result.
        Frame(2);
        // The parent is pasted in as script source, so it must be an expression such as a global's
        // name. Asking for the base type MergeNode lets one call serve the different views.
        Run("globalThis." + name + " = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('" + address +
            "'), " + parent + ").GetComponent(Host.Game.MergeNode);");
    }
    // Each expression's value as text, as Eval gives it.
    friend void Check(BoardContentTest& t, std::initializer_list<Expect> cases) {
        // A friend defined inside the class is found through its first argument, so tests call it
        // as Check(*this, ...). A mismatch does not stop the remaining cases.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(t.Eval(c.expression), c.expected);
        }
    }
    // The global must hold a MergeNode, which is then cast to the view type T.
    template <class T>
    engine::Ref<T> Item(const std::string& name) {
        return script::GetGlobal<engine::Ref<Game::MergeNode>>(*env, name.c_str()).template As<T>();
    }
    // Adding 0.5 rounds to the nearest frame: 0.07 s is 4.2 frames and steps 4. Without it, a
    // product just under a whole number would lose a frame.
    static void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    static void Frames(int count) { Frame(count); }

    // Declared before env, which it creates, so it is destroyed after it.
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
    // Captures the engine's log and is separate from the script array that is also called log.
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace boardtest
