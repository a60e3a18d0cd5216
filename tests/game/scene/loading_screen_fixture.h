/*
 * Builds a loading screen for a test and offers short ways to look at it and click it. SetUp
 * points the process-wide services (screen size, fonts, resource root, start-up component) at test
 * values, and TearDown puts them back, since they outlive a single test. Make creates the screen
 * and runs Init; Boot goes on to Show, which sets the loading going. From then on a test advances
 * frames, and Until also writes down the status lines it meets, for Seen to search. The helpers
 * work on the latest screen made, because Make replaces both `loading` and `ui`.
 */
#pragma once

// The game's loading screen booted the way the start-up component boots it, on the runner's built-in
// "Load" package (or a variant of it without some of its children), against the loopback content
// server of the loading-flow tests.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scene/loading.h"
#include "game/scene/loading_host.h"
#include "game/scene/ui_panel_load.h"
#include "game/scene/wx_input.h"
#include "host/bootstrap/bootstrap.h"
#include "host/js_runner.h"
#include "platform/sdk_helper.h"
#include "runtime/content/built_in_resources.h"
#include "runtime/engine/application.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/font.h"
#include "runtime/engine/screen.h"
#include "runtime/native/native_layer.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/ui/button.h"
#include "runtime/ui/group.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"
#include "tests/assets/boot_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace loading_screen_test {

using Game::Loading;

inline std::string ResourcesDir() { return std::string(TOVIK_SOURCE_DIR) + "/apps/tovik/resources"; }

// The built-in description of the loading UI.
inline nlohmann::json LoadDescription() {
    // The package is JSON text despite its extension. A missing file reads as an empty string, on
    // which parse throws, so the test fails here and not later with an empty screen.
    std::ifstream in(ResourcesDir() + "/Load/Load_fui.bytes");
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The loading UI without the named children (and their members, for groups).
inline nlohmann::json Without(nlohmann::json description, const std::set<std::string>& names) {
    // Works on its own copy, as the description is passed by value. Membership is looked up one
    // level deep: {"group_update"} drops that group and the children whose "group" is
    // "group_update", but not the members of a group nested inside it.
    for (auto& item : description["items"]) {
        if (item["name"] != "Native/Load") continue;
        auto& children = item["children"];
        // The children to keep are gathered in a new array, in their old order, so nothing is
        // erased from the array being walked.
        nlohmann::json kept = nlohmann::json::array();
        for (auto& child : children)
            if (!names.count(child["name"].get<std::string>()) &&
                !(child.contains("group") && names.count(child["group"].get<std::string>())))
                kept.push_back(child);
        children = kept;
    }
    return description;
}

class LoadingScreenTest : public loading_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        Game::Loading::RegisterAuthoredTypes();
        // The log is echoed when the variable ECHO exists in the environment, whatever its value.
        engine::Log::SetEcho(getenv("ECHO") != nullptr);
        content::BuiltInResources::SetRoot(ResourcesDir());
        engine::Screen::SetSize(750, 1500);
        auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
        // Glyphs the first font lacks are looked up in the second one.
        font->SetFallback(engine::Font::Create("DejaVu", enginetest::TestLatinFontBytes()));
        ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Droid", font));
        const std::string version = "/" + engine::Application::Version() + "/vondra";
        // Both addresses start with the prefix VersionPath() builds; change one and the other has
        // to follow, or hit counts and planned failures would apply to addresses the screen does
        // not ask for.
        server.Root(version, Out());
        server.Body(version + "/Android/version.config", Manifest(R"({"game_version": "1.2.0", "catalog_version": 15})"));
        // The start-up component's object as the screen finds it; the component itself stays idle.
        auto object = engine::SceneObject::Create("Bootstrap");
        // Has to come before AddComponent: on an active object the added component would start its
        // own work.
        object->SetActive(false);
        startUp = object->AddComponent<Tovik::Bootstrap>();
        startUp->JsRunner = object->AddComponent<Tovik::JsRunner>();
        engine::SceneManager::KeepAlive(object.Get());
        Tovik::Bootstrap::Instance = startUp;
        // Takes the version down only when it is set on the start-up component's own runner, so a
        // test that finds `gameVersion` filled knows the right runner was used. The hook captures
        // this fixture, which is why TearDown clears it.
        Game::LoadingHost::SetGameVersion = [this](Tovik::JsRunner& runner, const std::string& v) {
            if (&runner == startUp->JsRunner.Get()) gameVersion = v;
        };
    }
    void TearDown() override {
        Tovik::Bootstrap::Instance = {};
        Game::LoadingHost::SetGameVersion = nullptr;
        Tovik::SDKHelper::Reset();
        native::NativeLayer::ClearAnswers();
        // Init leaves the default at false, so it is turned on again for tests that follow.
        tween::TweenManager::SetDefaultAutoPlay(true);
        ui::FontManager::Reset();
        content::BuiltInResources::UnloadAll();
        content::BuiltInResources::SetRoot({});
        BootTest::TearDown();
    }
    std::string VersionPath(const std::string& file = "version.config") const {
        return "/" + engine::Application::Version() + "/vondra/Android/" + file;
    }

    // The screen on its object with the panel below it, Init run; `description` replaces the built-in
    // package when given.
    engine::Ref<Loading> Make(const nlohmann::json& description = {},
                              const std::function<void(Loading&)>& configure = {}) {
        // The default argument is a null JSON value, which leaves the built-in package in use. The
        // bytes handed over belong to `text`, which lives until the end of this block.
        if (!description.is_null()) {
            const std::string text = description.dump();
            ui::UIPanel::AddPackage(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "Load/Load");
        }
        auto object = engine::SceneObject::Create("Loading");
        loading = object->AddComponent<Loading>();
        auto panelObject = engine::SceneObject::Create("LoadingUI");
        panelObject->GetTransform()->SetParent(object->GetTransform());
        loading->LoadingPanel = panelObject->AddComponent<UIPanelLoad>();
        loading->ReleaseVersionUrl = server.Url();
        loading->Tips = content::BuiltInResources::Load<LoadingTip>("Load/LoadingTips");
        // Runs after the defaults are filled in and before Init, so a test can replace any of
        // them, such as the tips or clearWaitSecond, in time for Init to see the change.
        if (configure) configure(*loading);
        loading->Init();
        // Read after Init and kept as a shared pointer, so a test can still ask whether the UI is
        // disposed once the screen itself is gone.
        ui = loading->LoadingPanel->UI();
        return loading;
    }
    // Make, then Show with the start-up component's two actions.
    engine::Ref<Loading> Boot(const nlohmann::json& description = {},
                              const std::function<void(Loading&)>& configure = {}) {
        Make(description, configure);
        Loading* raw = loading.Get();
        loading->Show("Tovik", StartAction(raw), [this] { ++completions; });
        return loading;
    }

    template <class T = ui::Object>
    std::shared_ptr<T> Child(const std::string& name) const {
        // Gives null when the child is missing or of another type. The helpers below use the
        // result unchecked, so they need a package that still has the child they name.
        return std::dynamic_pointer_cast<T>(ui->GetChild(name));
    }
    std::string Status() const {
        // The status line is a child of the progress bar, not of the screen's root component.
        return std::dynamic_pointer_cast<ui::TextField>(Child<ui::ProgressBar>("bar_load")->GetChild("txt_load_tip"))->Text();
    }
    double Bar() const { return Child<ui::ProgressBar>("bar_load")->Value(); }
    std::string Text(const std::string& name) const { return Child<ui::TextField>(name)->Text(); }
    bool Shown(const std::string& name) const { return Child(name)->Visible(); }
    void Click(const std::string& name) const { Child<ui::Button>(name)->FireClick(); }
    std::string CurtainAnimation() const {
        // Looks at track 0, the one the tests also play on; an empty string means nothing is
        // playing there.
        auto state = Child<ui::Loader3D>("sp_curtain")->SkeletonAnimation()->GetAnimationState();
        auto* entry = state->GetCurrent(0);
        return entry ? entry->Name() : std::string();
    }

    // Frames until `done`, writing down every new status line.
    bool Until(const std::function<bool()>& done, int bound = 3000) {
        // The line is noted before `done` is asked, so the one showing when the wait ends is in
        // the list too. A line that is replaced between two looks is missed, and frames run
        // without Until record nothing.
        return loading_test::FrameUntil([&] {
            // Hide can end the screen during the wait, and Status would then read a disposed UI.
            if (loading.Alive() && !ui->IsDisposed()) {
                const std::string line = Status();
                if (statuses.empty() || statuses.back() != line) statuses.push_back(line);
            }
            return done();
        }, bound);
    }
    bool Seen(const std::string& line) const {
        // Compares whole lines, so a text that is merely part of a longer line does not count as
        // seen.
        return std::find(statuses.begin(), statuses.end(), line) != statuses.end();
    }
    // The input component appearing on the start-up object serves as the sign that the resources
    // are in.
    bool ResourcesLoaded() const { return !startUp->GetSceneObject()->GetComponent<Game::WXInput>().IsNull(); }

    engine::Ref<Tovik::Bootstrap> startUp;
    engine::Ref<Loading> loading;
    std::shared_ptr<ui::Component> ui;
    std::string gameVersion;
    // Lines in the order met, without immediate repeats; a test that boots several screens clears
    // it itself.
    std::vector<std::string> statuses;
};

}  // namespace loading_screen_test
