#pragma once

#include <filesystem>
#include <string>

#include "runtime/content/asset_kinds.h"
#include "runtime/engine/ref.h"

namespace content {

// The application's built-in resources: files below one root folder (the runner's resources next to
// its binary), loaded by path as assets of a type through the content asset kinds. Main thread only.
class BuiltInResources {
public:
    BuiltInResources() = delete;

    // A new root forgets what was loaded from the old one (the objects stay alive).
    static void SetRoot(std::filesystem::path dir);
    static const std::filesystem::path& Root();

    // The file at `path` below the root, or the one file whose name is the last part of `path` plus one
    // extension ("Load/Load_fui" finds "Load/Load_fui.bytes"), decoded as `type`; content::TextAsset
    // gives the raw bytes. The same object on every call while it lives. Null when there is no root, no
    // such file, a path that would leave the root, or no kind of that type; a file that does not decode
    // is logged as a warning and gives null.
    static engine::Ref<engine::Object> Load(const std::string& path, TypeKey type);
    template <class T>
    static engine::Ref<T> Load(const std::string& path) {
        return Load(path, typeid(T)).template As<T>();
    }
    // The file a Load of `path` would read; empty when there is none.
    static std::filesystem::path Find(const std::string& path);

    // Forgets what was loaded, destroying it; for tests.
    static void UnloadAll();
};

}  // namespace content
