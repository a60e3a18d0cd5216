#include "runtime/engine/operations.h"

#include <map>
#include <vector>

#include "runtime/engine/lifecycle.h"
#include "runtime/engine/scene_object.h"

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    std::function<bool(const Component&)> is;
    std::function<void(Component&)> run;
};

// Declared once per class while the program sets up; read on the main thread.
std::map<std::string, std::vector<Entry>, std::less<>>& table() {
    static std::map<std::string, std::vector<Entry>, std::less<>> t;
    return t;
}

// The entry of the component's own class first, so an operation a subclass declares again wins.
const Entry* find(const Component& component, std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    const Entry* base = nullptr;
    for (const auto& e : it->second) {
        if (e.type == typeid(component)) return &e;
        if (!base && e.is(component)) base = &e;
    }
    return base;
}

}  // namespace

void Operations::add(std::string name, std::type_index type, std::function<bool(const Component&)> is,
                     std::function<void(Component&)> run) {
    auto& entries = table()[std::move(name)];
    for (auto& e : entries)
        if (e.type == type) {
            e.is = std::move(is);
            e.run = std::move(run);
            return;
        }
    entries.push_back(Entry{type, std::move(is), std::move(run)});
}

bool Operations::Has(const Component& component, std::string_view name) { return find(component, name) != nullptr; }

bool Operations::Call(Component& component, std::string_view name) {
    const Entry* entry = find(component, name);
    if (!entry) return false;
    // The entry may be replaced by what the operation runs.
    auto run = entry->run;
    Ref<Component> keep(&component);
    Lifecycle::Guarded(component, [&] { run(component); });
    return true;
}

int Operations::CallOnObject(const SceneObject& object, std::string_view name) {
    // A copy: the operation may add or remove components.
    std::vector<Ref<Component>> components = object.Components();
    int ran = 0;
    for (auto& c : components)
        if (c.Alive() && Call(*c.Get(), name)) ++ran;
    return ran;
}

}  // namespace engine
