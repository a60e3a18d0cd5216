/*
 * Carries out the component calls that scripts make with a type argument. Adding goes through one
 * process-wide table from type id to maker, written by Set and read by Find under the same mutex,
 * so a type must be registered before AddComponent asks for it. Searching and removing do not use
 * the table: they walk the object's components and compare run-time types.
 */
#include "bindings/runtime/engine/engine_object_wraps.h"

#include <mutex>
#include <unordered_map>

#include "bindings/runtime/engine/component_factories.h"

namespace ScriptBindings {

namespace {
struct FactoryTable {
    std::mutex lock;
    std::unordered_map<script::TypeId, ComponentFactories::Maker> makers;
};
// A local static is built on first use, and thread-safely, so Set can run during another source
// file's static initialisation and still find a working table.
FactoryTable& factories() {
    static FactoryTable table;
    return table;
}

bool isOfType(const engine::Ref<engine::Component>& c, script::TypeId type) {
    if (!c.Alive()) return false;
    // The run-time type is compared, not the declared engine::Component, so a request for a base
    // type also matches components derived from it.
    auto [ptr, dynamic] = script::DynamicTypeOf(c.Get());
    (void)ptr;
    return script::HostTypes::IsAssignable(dynamic, type);
}

[[noreturn]] void refuseType(const char* what, script::HostTypeRef type) {
    throw engine::Exception(std::string(what) + ": " +
                            (type.Id ? script::HostTypes::NameOf(type.Id) : std::string("no type")) +
                            " is not a component type scripts can add");
}
}  // namespace

void ComponentFactories::Set(script::TypeId type, Maker maker) {
    auto& t = factories();
    std::lock_guard guard(t.lock);
    // Registering a type again replaces its earlier maker.
    t.makers[type] = maker;
}

ComponentFactories::Maker ComponentFactories::Find(script::TypeId type) {
    auto& t = factories();
    std::lock_guard guard(t.lock);
    auto it = t.makers.find(type);
    return it == t.makers.end() ? nullptr : it->second;
}

engine::Ref<engine::Component> EngineBindingOps::AddComponent(engine::SceneObject& object, script::HostTypeRef type) {
    ComponentFactories::Maker make = type.Id ? ComponentFactories::Find(type.Id) : nullptr;
    if (!make) refuseType("AddComponent", type);
    // Find has released the lock by now, so a maker may itself call Set or Find without
    // deadlocking.
    return make(object);
}

bool EngineBindingOps::RemoveComponent(engine::SceneObject& object, script::HostTypeRef type) {
    if (type.Id == 0) return false;
    for (const auto& c : object.Components()) {
        // Passing over pending components lets repeated calls advance: with matches A and B, the
        // first call destroys A, and while A is pending the second destroys B.
        if (c.Get() == object.GetTransform().Get() || c.Get()->IsDestroyPending() || !isOfType(c, type.Id)) continue;
        engine::Object::Destroy(c);
        return true;
    }
    return false;
}

std::shared_ptr<Tovik::ObjectArray> EngineBindingOps::GetComponents(engine::SceneObject& object, script::HostTypeRef type) {
    std::vector<engine::Ref<engine::Object>> found;
    for (const auto& c : object.Components())
        if (type.Id != 0 && isOfType(c, type.Id)) found.emplace_back(c.Get());
    return std::make_shared<Tovik::ObjectArray>(std::move(found));
}

engine::Ref<engine::Component> EngineBindingOps::GetComponentInSubtree(engine::SceneObject& object,
                                                                        script::HostTypeRef type, bool includeInactive) {
    if (type.Id == 0) return {};
    if (!includeInactive && !object.ActiveInHierarchy()) return {};
    if (auto found = GetComponent(object, type); found) return found;
    auto transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        auto child = transform->GetChild(i);
        if (!child) continue;
        if (auto found = GetComponentInSubtree(*child->GetSceneObject(), type, includeInactive)) return found;
    }
    return {};
}

engine::Ref<engine::Component> EngineBindingOps::GetComponent(engine::SceneObject& object, script::HostTypeRef type) {
    if (type.Id == 0) return {};
    for (const auto& c : object.Components())
        if (isOfType(c, type.Id)) return c;
    return {};
}

}  // namespace ScriptBindings
