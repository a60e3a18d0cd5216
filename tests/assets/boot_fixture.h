#pragma once

// Content for the loading flow (load configurations, scripts, a main scene) on the loopback server,
// and a loader booted the way the start-up component boots it.

#include <functional>
#include <string>
#include <vector>

#include "assets/base_loader.h"
#include "assets/game_load_config.h"
#include "loading_fixture.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/package.h"
#include "runtime/ui/ui_panel.h"

namespace loading_test {

// A data asset that is not a load configuration.
class OtherData : public engine::DataAsset {};

// A panel on `object` showing the one component of a bare package, as a loading UI.
inline engine::Ref<ui::UIPanel> AddLoadingPanel(engine::SceneObject& object) {
    if (!ui::Package::GetByName("BootLoad")) {
        const std::string d = R"({"name": "BootLoad", "id": "bl01", "items": [
            {"id": "c0", "name": "Native/Load", "type": 1, "size": [750, 1500]}]})";
        ui::Package::AddPackage(std::span(reinterpret_cast<const std::uint8_t*>(d.data()), d.size()), "", {});
    }
    auto panel = object.AddComponent<ui::UIPanel>();
    panel->PackageName = "BootLoad";
    panel->ComponentName = "Native/Load";
    return panel;
}

class BootTest : public LoadingTest {
protected:
    void SetUp() override {
        Tovik::GameLoadConfig::RegisterAuthoredType();
        engine::AuthoredData::Data<OtherData>("OtherData");
        LoadingTest::SetUp();
        server.Body("/Android/version.config",
                    Manifest(R"({"game_version": "1.2.0", "catalog_version": 15})"));
    }
    void TearDown() override {
        ui::Package::RemoveAllPackages();
        LoadingTest::TearDown();
    }
    void AddContent() override {
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"]},
            "addresses": {"Config/GameLoadConfig.asset": "GameLoadConfig"}})");
        Add("Scripts/tovik.js.txt", "var tovik = 1;");
        Add("Scripts/main.js.txt", "console.log('main');");
        Add("Texts/one.txt", "one");
        Add("Scenes/Main.scene", R"({"objects": [{"name": "MainRoot"}]})");
        Add("Config/GameLoadConfig.asset", R"({"type": "GameLoadConfig", "fields": {
            "Name": "Tovik", "SceneLabel": "Scenes/Main.scene",
            "LoadConfigs": [{"Label": "Texts/one.txt", "AssetType": 2, "MultiAsset": false}]}})");
        Add("Config/NoScene.asset", R"({"type": "GameLoadConfig", "fields": {"Name": "Tovik", "SceneLabel": "",
            "LoadConfigs": [{"Label": "Texts/one.txt", "AssetType": 2, "MultiAsset": false}]}})");
        Add("Config/NoEntries.asset", R"({"type": "GameLoadConfig", "fields": {"Name": "Tovik",
            "SceneLabel": "Scenes/Main.scene", "LoadConfigs": []}})");
        Add("Config/Other.asset", R"({"type": "OtherData", "fields": {}})");
    }

    // Makes the loader on its own object with its panel below it, then Init and Show with the
    // start-up component's two actions: the start action initialises the asset manager with
    // StartLoad as its completion.
    template <class L>
    engine::Ref<L> Boot(const std::function<void(L&)>& configure = {}) {
        auto object = engine::SceneObject::Create("Loader");
        auto loader = object->template AddComponent<L>();
        auto panel = engine::SceneObject::Create("LoadingPanel");
        panel->GetTransform()->SetParent(object->GetTransform());
        loader->LoadingPanel = AddLoadingPanel(*panel);
        loader->ReleaseVersionUrl = server.Url();
        if (configure) configure(*loader);
        loader->Init();
        L* raw = loader.Get();
        loader->Show(
            "Tovik", StartAction(raw),
            [this, raw] {
                ++completions;
                scriptsAtCompletion = raw->JsAssetRequest;
            });
        return loader;
    }
    // The start-up component's start action: the asset manager starts, then the loader's StartLoad.
    std::function<void()> StartAction(Tovik::BaseLoader* loader) {
        return [this, loader] {
            content::ContentOptions options;
            options.CachePath = (temp / "cache").string();
            AssetManager::Initialize("Tovik", "version.config", [loader] { loader->StartLoad(); }, options);
        };
    }
    // The names of the script text assets of a request.
    static std::vector<std::string> ScriptNames(const Tovik::AssetRequestPtr& request) {
        std::vector<std::string> names;
        if (!request) return names;
        if (const auto* list = std::any_cast<content::AssetList>(&request->Result()))
            for (const auto& asset : *list) names.push_back(asset->Name());
        return names;
    }

    int completions = 0;
    Tovik::AssetRequestPtr scriptsAtCompletion;
};

}  // namespace loading_test
