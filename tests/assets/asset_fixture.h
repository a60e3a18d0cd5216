#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/asset_manager.h"
#include "runtime/content/asset_kinds.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/player.h"
#include "tests/runtime/content/content_fixture.h"

namespace assets_test {

using Tovik::AssetManager;
using Tovik::AssetRequest;
using Tovik::AssetRequestPtr;

// A second kind that text entries decode into, so one address can be loaded under two types.
class Note : public engine::Object {
public:
    explicit Note(std::string text) : engine::Object("note"), Text(std::move(text)) {}
    std::string Text;
};

inline void RegisterNoteKind() {
    content::AssetKinds::Register<Note>(
        "Note", std::nullopt,
        [](const content::DecodeContext& context) -> content::AssetRef {
            return engine::Object::Make<Note>(std::string(context.Bytes.begin(), context.Bytes.end()));
        },
        {}, {"TextAsset"});
}

// A small packed catalogue with the asset manager started on it. A frame is one engine step (the
// content system's frame update) followed by the manager's own update, as the start-up component
// runs it.
class AssetTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        engine::Player::Reset();
        ContentTest::SetUp();
        AssetManager::Reset();
        RegisterNoteKind();
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"]}})");
        Add("Scripts/a.js.txt", "alpha");
        Add("Scripts/b.js.txt", "beta");
        Add("Texts/one.txt", "one");
        Add("Texts/two.txt", "two");
        Add("Scenes/Main.scene", R"({"objects": [{"name": "Root"}]})");
        AddContent();
        auto packed = Pack();
        content::ContentOptions options;
        options.BuiltInCatalogPath = packed.CatalogPath;
        options.CachePath = (temp / "cache").string();
        bool started = false;
        AssetManager::Initialize("Tovik", "version.config", [&] { started = true; }, options);
        Frame();
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        AssetManager::Reset();
        ContentTest::TearDown();
        engine::Player::Reset();
    }
    // More files before packing.
    virtual void AddContent() {}

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Player::Step(1.0f / 60.0f);
            AssetManager::Update();
        }
    }
    // Loads and runs frames until the request's load finished and was dispatched.
    static AssetRequestPtr Loaded(const std::string& key, Tovik::TypeKey type = typeid(content::TextAsset),
                                  bool releasable = true) {
        auto request = AssetManager::LoadAsset(key, type, releasable);
        for (int i = 0; i < 10 && !request->IsDone(); ++i) Frame();
        return request;
    }
    // References the load handle holds.
    static int HandleRefs(const AssetRequestPtr& request) { return request->Handle.ReferenceCount(); }
};

}  // namespace assets_test
