/*
 * Keeps one shared record of the loaded scenes, the current one, the kept one and the builders
 * known by name. A load enters the new scene in the list, makes it current, unloads the old scenes
 * in Single mode, runs the builder and then calls the loaded hooks. The kept scene is never put in
 * the loaded list, which is why loads and unloads pass it by. Functions that need a scene to exist
 * call ensureScenes first.
 */
#include "runtime/engine/scene_manager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/hook_list.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

struct Scenes {
    std::vector<std::shared_ptr<Scene>> loaded;
    std::shared_ptr<Scene> current;
    std::shared_ptr<Scene> kept;
    std::map<std::string, SceneBuilder> builders;
    HookList<const Scene&> unloaded;
    HookList<const Scene&> loadedHooks;
    int nextHandle = 1;
};

Scenes& scenes() {
    static Scenes s;
    return s;
}

std::shared_ptr<Scene> makeScene(const std::string& name) {
    return std::make_shared<Scene>(name, scenes().nextHandle++);
}

// Creates the kept and first scenes on demand. The current scene also goes into the loaded list,
// because the rest of the code expects it to be a member. On first use the kept scene takes handle
// 1 and "Untitled" 2, so the first scene loaded by name gets 3.
void ensureScenes() {
    auto& s = scenes();
    if (!s.kept) s.kept = makeScene("KeptAcrossLoads");
    if (!s.current) {
        s.current = makeScene("Untitled");
        s.loaded.push_back(s.current);
    }
}

}  // namespace

// Callers take the scene out of the loaded list before calling this. The hooks run last, so
// handlers see a scene with IsLoaded() false and its roots already destroyed.
void SceneManager::unload(const std::shared_ptr<Scene>& scene) {
    for (auto& root : scene->RootObjects()) Object::DestroyImmediate(root);
    scene->_loaded = false;
    scenes().unloaded.Call(*scene);
}

std::shared_ptr<Scene> SceneManager::CurrentScene() {
    ensureScenes();
    return scenes().current;
}

void SceneManager::SetCurrentScene(const std::shared_ptr<Scene>& scene) {
    auto& s = scenes();
    // The list search also turns away the kept scene, whose IsLoaded() is true although it is not
    // in the list.
    if (!scene || !scene->IsLoaded() || std::find(s.loaded.begin(), s.loaded.end(), scene) == s.loaded.end())
        throw Exception("only a loaded scene can be made current");
    s.current = scene;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return scenes().builders.count(name) > 0; }

std::shared_ptr<Scene> SceneManager::LoadScene(const std::string& name, SceneLoadMode mode) {
    auto& builders = scenes().builders;
    auto it = builders.find(name);
    if (it == builders.end()) throw Exception("no scene named \"" + name + "\" is known");
    // Copied because the builder may register the same name again while it runs, which would
    // replace the map entry being executed.
    const SceneBuilder builder = it->second;
    return LoadScene(name, mode, builder);
}

std::shared_ptr<Scene> SceneManager::LoadScene(const std::string& name, SceneLoadMode mode, const SceneBuilder& builder) {
    ensureScenes();
    auto& s = scenes();
    auto scene = makeScene(name);
    std::vector<std::shared_ptr<Scene>> old;
    // Swapping empties the loaded list while the old scenes stay owned by the local vector. With A
    // and B loaded, the list holds only the new scene by the time A and B are unloaded.
    if (mode == SceneLoadMode::Single) old.swap(s.loaded);
    s.loaded.push_back(scene);
    // Current before the old scenes go, so that objects made while they go land in the new one.
    s.current = scene;
    for (auto& o : old) unload(o);
    if (builder) {
        try {
            builder(*scene);
        } catch (const std::exception& e) {
            // A builder that throws does not undo the load: the scene stays loaded and current
            // with whatever was built so far, and the loaded hooks still run.
            Log::Exception(e);
        }
    }
    s.loadedHooks.Call(*scene);
    return scene;
}

bool SceneManager::UnloadScene(const std::shared_ptr<Scene>& scene) {
    auto& s = scenes();
    auto it = std::find(s.loaded.begin(), s.loaded.end(), scene);
    if (!scene || it == s.loaded.end()) {
        Log::Error("the scene to unload is not loaded");
        return false;
    }
    // Refusing the last scene guarantees that front() below has an element once this one is
    // erased.
    if (s.loaded.size() == 1) {
        Log::Error("the scene \"" + scene->Name() + "\" is the last loaded scene and cannot be unloaded");
        return false;
    }
    s.loaded.erase(it);
    // Current moves on before the teardown, so objects created while the scene is dying go to a
    // scene that remains.
    if (s.current == scene) s.current = s.loaded.front();
    unload(scene);
    return true;
}

int SceneManager::LoadedSceneCount() {
    ensureScenes();
    return static_cast<int>(scenes().loaded.size());
}

std::shared_ptr<Scene> SceneManager::LoadedScene(int index) {
    ensureScenes();
    auto& loaded = scenes().loaded;
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[index] : nullptr;
}

void SceneManager::KeepAlive(Object* object) {
    if (!object) ThrowNullReference();
    object->CheckAlive();
    SceneObject* target = dynamic_cast<SceneObject*>(object);
    // A component stands for the object it sits on; anything that is neither leaves target null.
    if (auto* component = dynamic_cast<Component*>(object)) target = component->GetSceneObject().Get();
    if (!target) {
        Log::Warning("only scene objects and their components can be kept across scene loads");
        return;
    }
    ensureScenes();
    // Scene membership is kept on the root, so keeping a child moves its whole tree.
    target = target->GetTransform()->Root()->GetSceneObject().Get();
    auto from = target->GetScene();
    auto& kept = scenes().kept;
    if (from == kept) return;
    if (from) from->removeRoot(*target);
    kept->addRoot(*target);
    // GetScene() reads this field from the root, so this one assignment changes the answer for
    // every object below it too.
    target->_scene = kept;
}

std::shared_ptr<Scene> SceneManager::KeptScene() {
    ensureScenes();
    return scenes().kept;
}

int SceneManager::AddSceneUnloaded(std::function<void(const Scene&)> handler) {
    return scenes().unloaded.Add(std::move(handler));
}
void SceneManager::RemoveSceneUnloaded(int token) { scenes().unloaded.Remove(token); }
int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> handler) {
    return scenes().loadedHooks.Add(std::move(handler));
}
void SceneManager::RemoveSceneLoaded(int token) { scenes().loadedHooks.Remove(token); }

// Drops the records without going through unload, so no unloaded hooks run. The handle counter is
// left alone, so scenes made afterwards do not reuse earlier handles.
void SceneManager::Reset() {
    auto& s = scenes();
    s.loaded.clear();
    s.current.reset();
    s.kept.reset();
    s.builders.clear();
    s.unloaded.Clear();
    s.loadedHooks.Clear();
}

}  // namespace engine
