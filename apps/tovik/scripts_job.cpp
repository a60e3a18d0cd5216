/*
 * Runs a folder of scripts without content, in a scene built by code. LoadScriptFolder packs the
 * bootstrap script and the folder's files into one list; RunScriptsJob creates the scene, runs the
 * list, switches on a scripted object and then steps frames. A missing folder returns 2 and a
 * failure while loading or starting returns 1. After the frames, a quit returns the player's code;
 * otherwise logged exceptions decide between 1 and 0.
 */
#include "apps/tovik/scripts_job.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/runner/game_js_runner.h"
#include "host/js_behaviour.h"
#include "host/js_behaviour_update.h"
#include "host/js_engine.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/script/script_env.h"

namespace fs = std::filesystem;

namespace tovik {

namespace {

constexpr const char* kScene = "Scripts";

std::string readText(const fs::path& path) {
    // Binary mode keeps the bytes as they are in the file, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::Exception("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void reportFailure(const std::exception& e) {
    std::fprintf(stderr, "tovik: %s\n", engine::ExceptionMessage(e).c_str());
    // The cast gives null for other exceptions, so a stack is printed only for a script error that
    // has one.
    if (const auto* script = dynamic_cast<const script::ScriptError*>(&e); script && !script->ScriptStack().empty())
        std::fprintf(stderr, "%s", script->ScriptStack().c_str());
}

// The first scene's authored objects until the start-up component exists: the runner, and one
// scripted component, switched on once the scripts run so that their BehaviourInit sees it.
struct FirstScene {
    engine::Ref<Tovik::GameJsRunner> runner;
    engine::Ref<engine::SceneObject> scripted;

    void Build(engine::Scene&) {
        runner = engine::SceneObject::Create("Bootstrap")->AddComponent<Tovik::GameJsRunner>();
        scripted = engine::SceneObject::Create("Scripted");
        // Switched off before the component is added, so that the component does not meet an
        // active object ahead of the scripts.
        scripted->SetActive(false);
        scripted->AddComponent<Tovik::JsBehaviourUpdate>();
    }
};

// Lets go of the script engine while the script library is still up.
struct ScriptTeardown {
    ~ScriptTeardown() {
        engine::Player::Shutdown();
        // This callback is static and would outlive the script engine if it were left set.
        Tovik::JsBehaviour::BehaviourInit = nullptr;
        Tovik::JsEngine::Instance.reset();
    }
};

}  // namespace

// Throws when the folder cannot be walked or a file cannot be read; RunScriptsJob turns that into
// exit code 1.
std::shared_ptr<Tovik::ScriptTextAssetList> LoadScriptFolder(const fs::path& dir) {
    auto list = std::make_shared<Tovik::ScriptTextAssetList>();
    // The bootstrap script heads the list, outside the sort below, whatever the files are called.
    list->push_back(Tovik::JsLoader::Packed(script::BootstrapScriptName, script::BootstrapScriptSource()));
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".js" || ext == ".mjs")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());  // the same list whatever order the folder lists them in
    // Scripts are named relative to dir with forward slashes, so lib/a.js under dir is packed as
    // "lib/a.js" wherever dir lies.
    for (const auto& file : files)
        list->push_back(Tovik::JsLoader::Packed(fs::relative(file, dir).generic_string(), readText(file)));
    return list;
}

int RunScriptsJob(const RunnerOptions& options) {
    std::error_code ec;
    if (!fs::is_directory(options.scriptsDir, ec)) {
        std::fprintf(stderr, "tovik: the scripts folder %s does not exist\n", options.scriptsDir.c_str());
        return 2;
    }
    engine::Log::SetMainThread();
    engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultPersistentDataPath()
                                                                       : options.dataDir);
    // Declared outside the try block so that it runs on each return below, after the block's own
    // scene and script list are gone.
    ScriptTeardown teardown;
    try {
        auto scripts = LoadScriptFolder(options.scriptsDir);
        FirstScene scene;
        engine::SceneManager::LoadScene(kScene, engine::SceneLoadMode::Single,
                                        [&scene](engine::Scene& s) { scene.Build(s); });
        scene.runner->Run(scripts);
        scene.scripted->SetActive(true);
    } catch (const std::exception& e) {
        reportFailure(e);
        return 1;
    }

    // Errors raised by scripts during frames are logged (to stderr) and the frames go on.
    int failures = 0;
    // Added after start-up, so it counts only exceptions logged during the frames; a start-up
    // failure has already left through the catch.
    const int token = engine::Log::AddMessageHandler([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception) ++failures;
    });
    const int exitCode = engine::Player::Run(options.frames, options.frameTime);
    engine::Log::RemoveHandler(token);
    // A quit outranks the count: scripts that logged errors and then quit still return the code
    // from Run.
    if (engine::Application::QuitRequested()) return exitCode;
    return failures > 0 ? 1 : 0;
}

}  // namespace tovik
