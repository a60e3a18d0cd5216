#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Object;

// Objects kept for reuse by the package url they were made from: taking one gives a returned
// object of that url when there is one, else a new one from the packages. Returned objects leave
// their parent and wait, alive, until taken again or cleared.
class ObjectPool {
public:
    // Objects that wait per url at most; more are disposed on return.
    static constexpr std::size_t MaxPerUrl = 1000;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // Null when the url makes nothing (logged).
    std::shared_ptr<Object> GetObject(const std::string& url);
    // Objects of no known url (neither made here nor from a package item) are disposed.
    void ReturnObject(const std::shared_ptr<Object>& object);
    // Objects waiting.
    int Count() const;
    // Disposes every waiting object.
    void Clear();

    // Called with each object taken from the pool, new or reused.
    std::function<void(Object*)> InitCallback;
    // Makes new objects; by default the packages' object factory. For tests and tools.
    using Creator = std::function<std::shared_ptr<Object>(const std::string& url)>;
    void SetCreator(Creator creator) { _creator = std::move(creator); }

private:
    std::map<std::string, std::vector<std::shared_ptr<Object>>> _pool;
    std::map<std::weak_ptr<Object>, std::string, std::owner_less<>> _madeFrom;
    Creator _creator;
};

}  // namespace ui
