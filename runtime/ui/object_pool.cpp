/*
 * Hands out objects by url, reusing the one returned last before making a new one. GetObject notes
 * in _madeFrom which url each new object came from, and ReturnObject looks there first, so that
 * the object waits in _pool under the key it was asked for by. Objects now in use are not touched
 * by Clear.
 */
#include "runtime/ui/object_pool.h"

#include "runtime/engine/log.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package_item.h"

namespace ui {

ObjectPool::~ObjectPool() { Clear(); }

std::shared_ptr<Object> ObjectPool::GetObject(const std::string& url) {
    std::shared_ptr<Object> object;
    if (auto it = _pool.find(url); it != _pool.end()) {
        while (!it->second.empty() && !object) {
            object = std::move(it->second.back());
            it->second.pop_back();
            // An object may have been disposed while it waited; it is dropped and the next one
            // tried.
            if (object && object->IsDisposed()) object.reset();
        }
    }
    if (!object) {
        object = _creator ? _creator(url) : ObjectFactory::CreateObjectFromURL(url);
        if (!object) {
            engine::Log::Warning("object pool: cannot make an object from '" + url + "'");
            return nullptr;
        }
        // The weak keys keep no object alive, so entries of vanished objects are swept here.
        std::erase_if(_madeFrom, [](const auto& e) { return e.first.expired(); });
        _madeFrom[object] = url;
    }
    if (InitCallback) {
        // A copy, so that the callback may replace InitCallback while it runs.
        auto callback = InitCallback;
        callback(object.get());
    }
    return object;
}

void ObjectPool::ReturnObject(const std::shared_ptr<Object>& object) {
    if (!object || object->IsDisposed()) return;
    std::string url;
    if (auto it = _madeFrom.find(object); it != _madeFrom.end()) url = it->second;
    else if (const auto& item = object->GetPackageItem()) url = item->URL();
    if (url.empty()) {
        engine::Log::Warning("object pool: '" + object->Name() + "' comes from no package item; disposed instead");
        object->Dispose();
        return;
    }
    auto& waiting = _pool[url];
    for (auto& o : waiting)
        if (o == object) return;
    object->RemoveFromParent();
    if (waiting.size() >= MaxPerUrl) {
        object->Dispose();
        return;
    }
    waiting.push_back(object);
}

int ObjectPool::Count() const {
    std::size_t n = 0;
    for (const auto& [url, objects] : _pool) n += objects.size();
    return static_cast<int>(n);
}

void ObjectPool::Clear() {
    // Emptied first, so that a Dispose that reaches back into the pool cannot change the map being
    // walked.
    auto pool = std::move(_pool);
    _pool.clear();
    for (auto& [url, objects] : pool)
        for (auto& o : objects)
            if (o) o->Dispose();
}

}  // namespace ui
