#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/scene.h"

namespace engine {

class Object;

enum class SceneLoadMode { Single, Additive };

// Fills a scene being loaded; scene objects it creates land in that scene.
using SceneBuilder = std::function<void(Scene& scene)>;

// The loaded scenes, the current one, and the objects kept alive across scene loads.
class SceneManager {
public:
    // The scene new scene objects go to. There always is one.
    static std::shared_ptr<Scene> CurrentScene();
    static void SetCurrentScene(const std::shared_ptr<Scene>& scene);

    // Makes a scene known by name; registering a name again replaces its builder.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Loads a known scene now and makes it current. Single mode first unloads every other scene,
    // destroying what it holds; objects kept alive stay. An unknown name raises an engine Exception.
    static std::shared_ptr<Scene> LoadScene(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    // Loads with this builder, known or not.
    static std::shared_ptr<Scene> LoadScene(const std::string& name, SceneLoadMode mode, const SceneBuilder& builder);
    // Unloads one scene, destroying its objects. The last loaded scene cannot be unloaded.
    static bool UnloadScene(const std::shared_ptr<Scene>& scene);
    static int LoadedSceneCount();
    static std::shared_ptr<Scene> LoadedScene(int index);

    // Keeps a scene object (for a component, its scene object; for a child, its root) alive across
    // scene loads by moving it to the scene of kept objects.
    static void KeepAlive(Object* object);
    static std::shared_ptr<Scene> KeptScene();

    // Raised after a scene was unloaded and its objects destroyed.
    static int AddSceneUnloaded(std::function<void(const Scene&)> handler);
    static void RemoveSceneUnloaded(int token);
    // Raised after a scene was loaded and built.
    static int AddSceneLoaded(std::function<void(const Scene&)> handler);
    static void RemoveSceneLoaded(int token);

    // Forgets every scene and builder and starts over with one empty scene; objects must be gone.
    static void Reset();

private:
    static void unload(const std::shared_ptr<Scene>& scene);
};

}  // namespace engine
