/*
 * Turns addresses and labels into loaded assets, scenes and cached bundles. A request becomes an
 * Operation that does nothing until its first Update, which runs once per frame through the player
 * hook. The operation asks the locators for locations, takes references on the bundles it needs
 * through Holdings, polls them until they are loaded, then decodes. Bundle slots and decoded
 * records live in one process-wide State keyed by text, so concurrent loads share them by
 * reference count. Initialize must come first, since it registers the decoders, the cache path and
 * the frame hook; Shutdown undoes the shared state.
 */
#include "runtime/content/content_system.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/content/builtin_kinds.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/http_transfer.h"
#include "runtime/content/sha256.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

namespace content {
namespace {

// One bundle, shared by every operation that needs it while any holds it.
struct BundleSlot {
    // Idle moves to Fetching, or straight to Loaded or Failed when a cached copy is read. Loaded
    // and Failed are final for a slot, so a retry needs a new slot, made once every holder of the
    // failed one has let go.
    enum class State { Idle, Fetching, Loaded, Failed };
    LocationPtr location;
    std::string key;
    State state = State::Idle;
    // Counts the Holdings that keep this slot, one each however many of their assets need it.
    int refs = 0;
    std::unique_ptr<Transfer> transfer;
    std::shared_ptr<Bundle> bundle;
    std::string error;
};
using SlotPtr = std::shared_ptr<BundleSlot>;

// One decoded asset, shared by every load of it; unloaded when the last load lets go. It holds
// the assets its authored data refers to.
struct AssetRecord;
using RecordPtr = std::shared_ptr<AssetRecord>;
struct AssetRecord {
    std::string key;
    // Null for a record that wraps a whole bundle; unload then destroys the object directly.
    const AssetKind* kind = nullptr;
    AssetRef asset;
    int refs = 0;
    // One entry for each reference made while decoding, so an asset that refers to the same
    // texture twice appears here with two entries and adds two to that texture's refs.
    std::vector<RecordPtr> deps;
};

struct State {
    bool initialized = false;
    ContentOptions options;
    std::vector<std::shared_ptr<ResourceLocator>> locators;
    ContentCatalogProvider catalogProvider;
    BundleProvider bundleProvider;
    AssetProvider assetProvider;
    // Points at the three provider members of this same object, so State must stay where it was
    // built and not be copied or moved.
    std::vector<ResourceProvider*> providers;
    std::map<std::string, SlotPtr> slots;
    std::map<std::string, RecordPtr> records;
    // Token of the per-frame hook; 0 means none is registered.
    int frameUpdate = 0;

    State() { providers = {&bundleProvider, &assetProvider, &catalogProvider}; }
};

State& state() {
    static State s;
    return s;
}

// A bundle's fetch is held to its catalogued size, so an endless body stops as soon as it passes it.
std::unique_ptr<Transfer> fetch(const std::string& address, std::optional<std::uint64_t> maxBytes = std::nullopt) {
    auto& s = state();
    // A supplied transfer factory takes over completely: when it gives null the result is a failed
    // transfer, with no fallback to HTTP or disk. The size limit reaches only HttpGet.
    if (s.options.Transfers) {
        auto transfer = s.options.Transfers(address);
        if (transfer) return transfer;
        return FailedTransfer("no transfer for '" + address + "'");
    }
    if (IsUrl(address)) return HttpGet(address, maxBytes);
    return ReadLocalFile(address);
}

// Joins address and hash, so "x.bundle" catalogued with hash ab and later with hash cd gives two
// slots, "x.bundle#ab" and "x.bundle#cd", which can be loaded side by side. The location must be a
// bundle, as Data is read without a test.
std::string slotKey(const ResourceLocation& location) { return location.InternalId + "#" + location.Data->Hash; }

SlotPtr acquireSlot(const LocationPtr& location) {
    auto& s = state();
    auto key = slotKey(*location);
    // The lookup inserts an empty entry for an unknown key, and the reference then fills that
    // entry in place.
    auto& slot = s.slots[key];
    if (!slot) {
        slot = std::make_shared<BundleSlot>();
        slot->location = location;
        slot->key = key;
    }
    ++slot->refs;
    return slot;
}

void releaseSlot(const SlotPtr& slot) {
    if (--slot->refs > 0) return;
    auto& slots = state().slots;
    auto it = slots.find(slot->key);
    // The entry is removed only if it is this very slot: Shutdown may have emptied the map, and a
    // later load may have put a new slot under the same key. Erasing by key alone would drop a
    // slot others still use.
    if (it != slots.end() && it->second == slot) slots.erase(it);
}

// Does nothing the second time, because the reference is reset at the end. Shutdown relies on
// this: it unloads records that holders may still release later. Standard exceptions are logged
// and not passed on, since this also runs from the Holdings destructor.
void unload(AssetRecord& record) {
    if (record.asset.IsNull()) return;
    try {
        if (record.kind && record.kind->Unload) record.kind->Unload(record.asset);
        else engine::Object::DestroyImmediate(record.asset);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    record.asset.Reset();
}

// On the last release the record leaves the map before it is unloaded, so a lookup made during the
// unload cannot find a dying asset. Its dependencies go afterwards, so they still exist while the
// asset that uses them is torn down. If a scene is the sole holder of a material that is the sole
// holder of a texture, one release unloads scene, material and texture in that order.
void releaseRecord(const RecordPtr& record) {
    if (--record->refs > 0) return;
    auto& records = state().records;
    auto it = records.find(record->key);
    if (it != records.end() && it->second == record) records.erase(it);
    unload(*record);
    auto deps = std::move(record->deps);
    for (const auto& dep : deps) releaseRecord(dep);
}

void failSlot(BundleSlot& slot, std::string error) {
    slot.state = BundleSlot::State::Failed;
    slot.error = std::move(error);
    slot.transfer.reset();
}

// A bundle that cannot be parsed becomes a failed slot instead of an exception, so each operation
// that shares the slot sees the same error from its own Poll.
void openSlot(BundleSlot& slot, Bytes bytes) {
    try {
        slot.bundle = Bundle::FromBytes(slot.location->Data->BundleName, std::move(bytes));
        slot.state = BundleSlot::State::Loaded;
        slot.transfer.reset();
    } catch (const std::exception& e) {
        failSlot(slot, e.what());
    }
}

// Advances a bundle towards loaded: cache, then fetch, then verify and store.
void pollSlot(BundleSlot& slot) {
    const ResourceLocation& location = *slot.location;
    const BundleInfo& info = *location.Data;
    if (slot.state == BundleSlot::State::Idle) {
        // Only remote bundles use the cache. A cached file that cannot be read falls through to
        // the fetch below.
        if (location.IsRemote()) {
            if (auto cached = BundleCache::FindCached(info.BundleName, info.Hash)) {
                if (auto bytes = ReadFileBytes(*cached)) {
                    openSlot(slot, std::move(*bytes));
                    return;
                }
            }
        }
        // A negative size is raised to 0 before the cast, since -1 as an unsigned value would
        // become an enormous limit.
        slot.transfer = fetch(location.InternalId, static_cast<std::uint64_t>(std::max<std::int64_t>(info.BundleSize, 0)));
        slot.state = BundleSlot::State::Fetching;
    }
    // Also the exit for slots that are already Loaded or Failed, which makes it harmless for
    // several operations to poll one slot in the same frame. A transfer that is done at once is
    // handled in this same call.
    if (slot.state != BundleSlot::State::Fetching || !slot.transfer->IsDone()) return;
    const std::string what = "bundle '" + info.BundleName + "' from '" + location.InternalId + "'";
    if (!slot.transfer->Succeeded()) return failSlot(slot, "download of " + what + " failed: " + slot.transfer->Error());
    Bytes bytes = slot.transfer->TakeBody();
    // Size is compared first because it is cheap and gives a clearer message than a hash mismatch
    // for a truncated body.
    if (static_cast<std::int64_t>(bytes.size()) != info.BundleSize)
        return failSlot(slot, what + " has " + std::to_string(bytes.size()) + " bytes where its catalogue gives " +
                                  std::to_string(info.BundleSize) + "; it was not used");
    auto hash = Sha256Hex(bytes);
    // Compared as text, so the catalogue's hash must use the same letter case as Sha256Hex.
    if (hash != info.Hash)
        return failSlot(slot, what + " does not match the SHA-256 of its catalogue (expected " + info.Hash + ", got " +
                                  hash + "); it was not used");
    std::string error;
    // Storing comes before openSlot, which takes the bytes away. A failed store is only a warning
    // here because the bundle can still be used from memory; DependencyDownload checks the cache
    // itself and treats the same problem as a failure.
    if (location.IsRemote() && !BundleCache::Store(info.BundleName, info.Hash, bytes, &error))
        engine::Log::Warning(what + " could not be stored in the bundle cache: " + error);
    openSlot(slot, std::move(bytes));
}

std::string describe(const std::string& key, TypeKey type) {
    return "'" + key + "' of type " + AssetKinds::ShortName(type);
}

// Locators are asked in the order they were added, so the earliest one that knows the key wins.
LocationPtr firstLocation(const std::string& key, TypeKey type) {
    LocationList found;
    ContentSystem::Locate(key, type, found);
    return found.empty() ? nullptr : found.front();
}

// Holds the bundles and decoded assets one load needs.
class Holdings {
public:
    ~Holdings() { Clear(); }

    // An asset location contributes the bundles it depends on, a bundle location itself. Call this
    // for each location before Poll and Decode, which work only with slots already held.
    void Need(const LocationPtr& location) {
        if (location->IsBundle()) return add(location);
        for (const auto& dep : location->Dependencies) add(dep);
    }
    // True when every bundle is loaded; throws the first failure.
    bool Poll() {
        bool ready = true;
        // The loop goes on past slots that are not ready, so all the fetches start in the first
        // call and run side by side instead of one after another.
        for (const auto& slot : _slots) {
            pollSlot(*slot);
            if (slot->state == BundleSlot::State::Failed) throw ContentException(slot->error);
            ready = ready && slot->state == BundleSlot::State::Loaded;
        }
        return ready;
    }
    const std::vector<SlotPtr>& Slots() const { return _slots; }

    // Returns the shared record if the entry is already decoded, otherwise decodes it now and
    // registers it. Decoding is synchronous and recursive: the decoder's callback leads through
    // resolve back to here for each asset referred to. Poll must have returned true beforehand.
    AssetRef Decode(const LocationPtr& location, TypeKey type) {
        if (location->IsBundle()) return bundleResource(location);
        const AssetKind* kind = AssetKinds::DecodeKindFor(location->ResourceType, type);
        // A caller that accepts any type gets the decoder of the stored type.
        if (!kind && type == AnyType()) kind = AssetKinds::FindByName(location->ResourceType);
        if (!kind || !kind->Decode)
            throw ContentException("no decoder for " + describe(location->PrimaryKey, type) + " (stored as " +
                                   location->ResourceType + ")");
        auto& records = state().records;
        // The owning slot of the entry is its first dependency.
        SlotPtr slot = location->Dependencies.empty() ? nullptr : slotOf(*location->Dependencies.front());
        // The kind is part of the key, so one entry requested as two kinds gives two records.
        // Entry "ui/a.png" in slot "x#ab" read as Texture2D has the key "x#ab|ui/a.png|Texture2D".
        std::string key = (slot ? slot->key : std::string()) + "|" + location->EntryName + "|" + kind->Name;
        if (auto it = records.find(key); it != records.end()) return hold(it->second);
        if (!slot || !slot->bundle) throw ContentException("the bundle of " + describe(location->PrimaryKey, type) + " is not loaded");
        auto bytes = slot->bundle->Entry(location->EntryName);
        if (!bytes)
            throw ContentException("bundle '" + location->BundleName + "' has no entry '" + location->EntryName + "'");
        // A record is registered only after its decoder returns, so when A refers to B and B back
        // to A, the lookup above misses A. Its key is still in this set, and the load fails here
        // instead of recursing without end.
        if (_decoding.count(key)) throw ContentException("'" + location->PrimaryKey + "' refers to itself");
        _decoding.insert(key);
        // Opens a list that collects the records this decode refers to; hold adds to the innermost
        // list.
        _nested.emplace_back();
        DecodeContext context{*bytes, AssetNameOf(location->EntryName), location->PrimaryKey, location->EntryName,
                              [this, address = location->PrimaryKey](const std::string& other, TypeKey otherType) {
                                  return resolve(address, other, otherType);
                              }};
        AssetRef asset;
        try {
            asset = kind->Decode(context);
            if (asset.IsNull()) throw ContentException("the decoder gave no object");
        } catch (...) {
            _decoding.erase(key);
            auto nested = std::move(_nested.back());
            _nested.pop_back();
            // References taken before the failure are given back, since no record will exist to
            // own them.
            for (const auto& dep : nested) releaseRecord(dep);
            throw;
        }
        _decoding.erase(key);
        auto record = std::make_shared<AssetRecord>();
        record->key = key;
        record->kind = kind;
        record->asset = std::move(asset);
        record->deps = std::move(_nested.back());
        // The list must be closed before hold runs. Otherwise the new record would be added to its
        // own finished list and not to that of the asset, or the load, that asked for it.
        _nested.pop_back();
        records[key] = record;
        return hold(record);
    }

    void PrefetchClear() const {
        // Only hints to the processor that the arrays are about to be written; no state changes.
        if (!_records.empty()) __builtin_prefetch(_records.data(), 1);
        if (!_slots.empty()) __builtin_prefetch(_slots.data(), 1);
    }

    // Records are released before slots, so assets are unloaded while this load still keeps their
    // bundles. The list is moved out first, which leaves the members consistent during the
    // releases and makes a second call do nothing.
    void Clear() {
        auto records = std::move(_records);
        _records.clear();
        for (const auto& record : records) releaseRecord(record);
        for (const auto& slot : _slots) releaseSlot(slot);
        _slots.clear();
    }

private:
    void add(const LocationPtr& bundle) {
        // One reference per slot and load: ten assets from the same bundle add 1 to its refs,
        // matching the single release in Clear.
        for (const auto& slot : _slots)
            if (slot->key == slotKey(*bundle)) return;
        _slots.push_back(acquireSlot(bundle));
    }
    SlotPtr slotOf(const ResourceLocation& bundle) const {
        auto key = slotKey(bundle);
        for (const auto& slot : _slots)
            if (slot->key == key) return slot;
        return nullptr;
    }
    // Wraps the loaded bundle as an object, shared through the same record map as decoded assets.
    // The slot must already be held and loaded; Poll ensures this for direct loads and resolve
    // checks it for references.
    AssetRef bundleResource(const LocationPtr& location) {
        auto slot = slotOf(*location);
        auto& records = state().records;
        std::string key = slot->key + "|" + BundleTypeName;
        if (auto it = records.find(key); it != records.end()) return hold(it->second);
        auto record = std::make_shared<AssetRecord>();
        record->key = key;
        record->asset = engine::Object::Make<BundleResource>(slot->bundle);
        records[key] = record;
        return hold(record);
    }
    // Held by the load, or by the asset being decoded when it is one that asset refers to.
    AssetRef hold(const RecordPtr& record) {
        ++record->refs;
        (_nested.empty() ? _records : _nested.back()).push_back(record);
        return record->asset;
    }
    // A reference cannot start a download in the middle of a decode, so every bundle of the target
    // must already be held by this load and loaded. The catalogue therefore has to list those
    // bundles among the dependencies of the asset that refers to it.
    AssetRef resolve(const std::string& from, const std::string& address, TypeKey type) {
        auto location = firstLocation(address, type);
        if (!location) throw ContentException("'" + from + "' refers to " + describe(address, type) + ", which is not in any catalogue");
        for (const auto& dep : location->IsBundle() ? std::vector<LocationPtr>{location} : location->Dependencies)
            if (!slotOf(*dep) || slotOf(*dep)->state != BundleSlot::State::Loaded)
                throw ContentException("'" + from + "' refers to " + describe(address, type) +
                                       ", whose bundle is not among its dependencies");
        return Decode(location, type);
    }

    std::vector<SlotPtr> _slots;
    std::vector<RecordPtr> _records;
    // One list per decode in progress, innermost last; empty outside Decode, when records belong
    // to the load itself.
    std::vector<std::vector<RecordPtr>> _nested;
    std::set<std::string> _decoding;
};

// Loads one asset or all that match a key. With a null location the lookup waits for the first
// Update, so a catalogue added between the request and that update is still taken into account.
class AssetLoad : public Operation {
public:
    AssetLoad(std::string key, LocationPtr location, TypeKey type, bool list)
        : Operation((list ? "LoadAssets " : "LoadAsset ") + key + " (" + AssetKinds::ShortName(type) + ")"),
          _key(std::move(key)), _location(std::move(location)), _type(type), _list(list) {}

    float PercentComplete() const override {
        if (IsDone()) return 1.0f;
        if (_holdings.Slots().empty()) return 0.0f;
        float loaded = 0;
        for (const auto& slot : _holdings.Slots()) loaded += slot->state == BundleSlot::State::Loaded ? 1.0f : 0.0f;
        // The extra 1 stands for decoding: with 3 of 3 bundles loaded the value is 0.75, and it
        // reaches 1 only when the operation is done.
        return loaded / static_cast<float>(_holdings.Slots().size() + 1);
    }

    void Update() override {
        if (!_started) {
            _started = true;
            if (_location) {
                _locations.push_back(_location);
            } else {
                ContentSystem::Locate(_key, _type, _locations);
                // A single load keeps the first match, so bundles of the other matches are not
                // fetched.
                if (!_list && _locations.size() > 1) _locations.resize(1);
            }
            if (_locations.empty()) return Fail("no content at the key " + describe(_key, _type));
            for (const auto& location : _locations) _holdings.Need(location);
        }
        try {
            if (!_holdings.Poll()) return;
            if (!_list) return Succeed(_holdings.Decode(_locations.front(), _type));
            // The list is all or nothing, in the order of the locations: one asset that fails to
            // decode fails the whole load, and the catch block releases those decoded before it.
            AssetList assets;
            for (const auto& location : _locations) assets.push_back(_holdings.Decode(location, _type));
            Succeed(std::move(assets));
        } catch (const std::exception& e) {
            _holdings.Clear();
            Fail("cannot load " + describe(_key, _type) + ": " + e.what());
        }
    }

    void PrefetchRelease() const override {
        Operation::PrefetchRelease();
        _holdings.PrefetchClear();
        // The pointer form of any_cast gives null when the result is a list or empty, so only
        // single-asset results are touched.
        if (const auto* asset = std::any_cast<AssetRef>(&Result())) __builtin_prefetch(asset, 1);
    }

protected:
    void OnRelease() override { _holdings.Clear(); }

private:
    std::string _key;
    LocationPtr _location;
    TypeKey _type;
    bool _list;
    bool _started = false;
    LocationList _locations;
    Holdings _holdings;
};

}  // namespace

// Shared by the SceneLoad and the copies of its SceneInstance, so a copy kept after the release
// can still see that it was released.
struct SceneInstance::State {
    engine::Ref<engine::SceneAsset> asset;
    engine::SceneLoadMode mode = engine::SceneLoadMode::Single;
    std::shared_ptr<engine::Scene> scene;
    bool released = false;
};

std::shared_ptr<engine::Scene> SceneInstance::Scene() const {
    return _state && _state->scene && _state->scene->IsLoaded() ? _state->scene : nullptr;
}

std::shared_ptr<engine::Scene> SceneInstance::Activate() const {
    // After a release the load no longer holds the scene's assets, so building from them is
    // refused.
    if (!_state || _state->released) throw ContentException("the scene load was released; it cannot be activated");
    // Repeated calls do not load the scene again. Once it has been unloaded elsewhere, the stored
    // scene remains and the result is null.
    if (!_state->scene) {
        auto asset = _state->asset;
        // The callback keeps its own reference to the asset, so it does not depend on this
        // instance being alive when the scene is built.
        _state->scene = engine::SceneManager::LoadScene(asset->Name(), _state->mode, [asset](engine::Scene&) {
            engine::AuthoredData::BuildScene(asset->Data());
        });
    }
    return Scene();
}

namespace {

class SceneLoad : public Operation {
public:
    SceneLoad(std::string key, engine::SceneLoadMode mode, bool activate)
        : Operation("LoadScene " + key), _key(std::move(key)), _activate(activate) {
        _state->mode = mode;
    }
    void Update() override {
        if (!_started) {
            _started = true;
            _location = firstLocation(_key, typeid(engine::SceneAsset));
            if (!_location) return Fail("no content at the key " + describe(_key, typeid(engine::SceneAsset)));
            _holdings.Need(_location);
        }
        try {
            if (!_holdings.Poll()) return;
            _state->asset = _holdings.Decode(_location, typeid(engine::SceneAsset)).As<engine::SceneAsset>();
            SceneInstance instance(_state);
            // Activation comes before Succeed, so an exception from it fails the load.
            if (_activate) instance.Activate();
            Succeed(instance);
        } catch (const std::exception& e) {
            _holdings.Clear();
            Fail("cannot load the scene '" + _key + "': " + e.what());
        }
    }

protected:
    void OnRelease() override {
        // Marked first, so instances still held by callers can no longer activate.
        _state->released = true;
        auto scene = _state->scene;
        _state->scene.reset();
        // The last loaded scene is left in place, so releasing its load frees the holdings but
        // does not unload it. With two scenes loaded, the released one is unloaded.
        if (scene && scene->IsLoaded() && engine::SceneManager::LoadedSceneCount() > 1)
            engine::SceneManager::UnloadScene(scene);
        // Let go after the unload request, as the scene's objects may use these assets.
        _holdings.Clear();
    }

private:
    std::string _key;
    bool _activate;
    bool _started = false;
    LocationPtr _location;
    std::shared_ptr<SceneInstance::State> _state = std::make_shared<SceneInstance::State>();
    Holdings _holdings;
};

// Fetches and parses a catalogue, then adds it as a locator. This class undoes nothing on release:
// the locator stays until it is removed, the list is cleared or Shutdown runs.
class CatalogLoad : public Operation {
public:
    CatalogLoad(std::string name, std::string address) : Operation(std::move(name)), _address(std::move(address)) {}
    void Update() override {
        if (!_transfer) _transfer = fetch(_address);
        if (!_transfer->IsDone()) return;
        if (!_transfer->Succeeded())
            return Fail("cannot load the catalogue '" + _address + "': " + _transfer->Error());
        auto body = _transfer->TakeBody();
        _bytes = static_cast<std::int64_t>(body.size());
        try {
            auto catalog = ContentCatalog::Parse(BytesToString(body), _address);
            // Added before Succeed, so whoever reacts to completion can already find the new
            // content.
            ContentSystem::AddResourceLocator(catalog);
            // Converted to the base pointer because std::any gives a value back only under the
            // exact type stored.
            Succeed(std::shared_ptr<ResourceLocator>(catalog));
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }
    DownloadStatus GetDownloadStatus() const override {
        // The transfer has given up its body by now, so the recorded count serves as both total
        // and downloaded; it is 0 if the transfer failed.
        if (IsDone()) return DownloadStatus{_bytes, _bytes, true};
        if (!_transfer) return {};
        return DownloadStatus{_transfer->TotalBytes(), _transfer->DownloadedBytes(), false};
    }
    float PercentComplete() const override { return GetDownloadStatus().Percent(); }

private:
    std::string _address;
    std::unique_ptr<Transfer> _transfer;
    std::int64_t _bytes = 0;
};

// An operation that is complete on construction, for results known at the time of the call.
class Answer : public Operation {
public:
    Answer(std::string name, std::any result) : Operation(std::move(name)) { Succeed(std::move(result)); }
};

class DownloadSize : public Operation {
public:
    explicit DownloadSize(std::vector<std::string> keys) : Operation("GetDownloadSize"), _keys(std::move(keys)) {}
    void Update() override {
        // Keyed by address, so a bundle shared by several assets or keys counts once: two assets
        // in one 5 MB bundle give 5 MB. Keys that match nothing add 0.
        std::map<std::string, LocationPtr> bundles;
        for (const auto& key : _keys) {
            LocationList found;
            ContentSystem::Locate(key, AnyType(), found);
            for (const auto& location : found) {
                if (location->IsBundle()) bundles[location->InternalId] = location;
                for (const auto& dep : location->Dependencies) bundles[dep->InternalId] = dep;
            }
        }
        std::int64_t total = 0;
        for (const auto& [id, bundle] : bundles) total = AddSizes(total, ContentSystem::ComputeDownloadSize(*bundle));
        Succeed(total);
    }

private:
    std::vector<std::string> _keys;
};

// Brings bundles into the cache without decoding anything. They are let go at the end, so they
// remain in memory only if another operation holds them.
class DependencyDownload : public Operation {
public:
    explicit DependencyDownload(LocationList locations)
        : Operation("DownloadDependencies"), _locations(std::move(locations)) {}
    void Update() override {
        if (!_started) {
            _started = true;
            std::set<std::string> seen;
            auto consider = [&](const LocationPtr& bundle) {
                if (!seen.insert(slotKey(*bundle)).second) return;
                auto size = ContentSystem::ComputeDownloadSize(*bundle);
                // Local and already cached bundles are neither held nor counted, so the total
                // covers just what has to be fetched.
                if (size == 0) return;
                _total = AddSizes(_total, size);
                _holdings.Need(bundle);
            };
            for (const auto& location : _locations) {
                if (location->IsBundle()) consider(location);
                for (const auto& dep : location->Dependencies) consider(dep);
            }
        }
        try {
            if (!_holdings.Poll()) return;
        } catch (const std::exception& e) {
            // The byte count is taken before Clear, because it is summed over the slots that Clear
            // drops. The store failure below keeps the same order.
            _downloaded = downloaded();
            _holdings.Clear();
            return Fail(e.what());
        }
        // A download is for the cache: a bundle that is not there (its store failed, or it was already
        // loaded when its cached copy went) is stored from memory, and a failure fails the download.
        for (const auto& slot : _holdings.Slots()) {
            const auto& info = *slot->location->Data;
            if (!slot->bundle || !slot->location->IsRemote() || BundleCache::IsCached(info.BundleName, info.Hash)) continue;
            std::string error;
            if (!BundleCache::Store(info.BundleName, info.Hash, slot->bundle->FileBytes(), &error)) {
                _downloaded = downloaded();
                _holdings.Clear();
                return Fail("bundle '" + info.BundleName + "' could not be stored in the bundle cache: " + error);
            }
        }
        _downloaded = _total;
        _holdings.Clear();
        Succeed(std::any());
    }
    DownloadStatus GetDownloadStatus() const override {
        // While running, the count comes live from the slots; afterwards from the value saved at
        // the end.
        return DownloadStatus{_total, IsDone() ? _downloaded : downloaded(), IsDone()};
    }
    float PercentComplete() const override { return GetDownloadStatus().Percent(); }

protected:
    void OnRelease() override { _holdings.Clear(); }

private:
    std::int64_t downloaded() const {
        std::int64_t sum = 0;
        for (const auto& slot : _holdings.Slots()) {
            // A loaded slot has no transfer left, so its catalogued size stands in.
            if (slot->state == BundleSlot::State::Loaded) sum = AddSizes(sum, slot->location->Data->BundleSize);
            else if (slot->transfer)
                sum = AddSizes(sum, std::min(slot->transfer->DownloadedBytes(), slot->location->Data->BundleSize));
        }
        return sum;
    }
    LocationList _locations;
    bool _started = false;
    std::int64_t _total = 0;
    std::int64_t _downloaded = 0;
    Holdings _holdings;
};

}  // namespace

OperationHandle ContentSystem::Initialize(ContentOptions options) {
    auto& s = state();
    // A second Initialize starts from an empty system; catalogues, assets and hook of the first
    // are dropped.
    if (s.initialized) Shutdown();
    s.options = std::move(options);
    s.initialized = true;
    RegisterBuiltInKinds();
    if (s.options.CachePath.empty()) {
        std::string root = engine::Application::PersistentDataPath();
        if (root.empty()) root = engine::Application::DefaultPersistentDataPath();
        s.options.CachePath = root + "/BundleCache";
    }
    BundleCache::SetDefaultPath(s.options.CachePath);
    s.frameUpdate = engine::Player::AddFrameUpdate([] { ContentSystem::Update(); });
    // Without a built-in catalogue the returned handle is already complete. Otherwise it completes
    // once the catalogue is loaded, and lookups that rely on it must wait for that.
    if (s.options.BuiltInCatalogPath.empty()) return Operations::Start(std::make_shared<Answer>("Initialize", std::any()));
    return Operations::Start(std::make_shared<CatalogLoad>("Initialize", s.options.BuiltInCatalogPath));
}

bool ContentSystem::IsInitialized() { return state().initialized; }

void ContentSystem::Shutdown() {
    auto& s = state();
    // Operations go first, while the slots and records they refer to are still in place.
    Operations::Reset();
    s.slots.clear();
    // Whatever is left is unloaded regardless of its count. The map is emptied beforehand, so an
    // unload that leads back here finds no record; holders that release later meet an asset
    // already reset.
    auto records = std::move(s.records);
    s.records.clear();
    for (auto& [key, record] : records) unload(*record);
    s.locators.clear();
    s.initialized = false;
    // Tokens are never reused, so removing one a player reset already dropped is harmless.
    if (s.frameUpdate != 0) engine::Player::RemoveFrameUpdate(s.frameUpdate);
    s.frameUpdate = 0;
}

void ContentSystem::Update() { Operations::Update(); }

OperationHandle ContentSystem::LoadCatalog(const std::string& address, bool autoRelease) {
    return Operations::Start(std::make_shared<CatalogLoad>("LoadCatalog " + address, address), autoRelease);
}

// Null is ignored. The order of addition is the order of precedence for single loads.
void ContentSystem::AddResourceLocator(std::shared_ptr<ResourceLocator> locator) {
    if (locator) state().locators.push_back(std::move(locator));
}

bool ContentSystem::RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator) {
    auto& locators = state().locators;
    auto it = std::find(locators.begin(), locators.end(), locator);
    if (it == locators.end()) return false;
    locators.erase(it);
    return true;
}

void ContentSystem::ClearResourceLocators() { state().locators.clear(); }

const std::vector<std::shared_ptr<ResourceLocator>>& ContentSystem::ResourceLocators() { return state().locators; }

bool ContentSystem::Locate(const std::string& key, TypeKey type, LocationList& locations) {
    bool found = false;
    // The locator is called before the test of found. Written the other way round, the first match
    // would stop later locators from adding theirs.
    for (const auto& locator : state().locators) found = locator->Locate(key, type, locations) || found;
    return found;
}

const std::vector<ResourceProvider*>& ContentSystem::ResourceProviders() { return state().providers; }

OperationHandle ContentSystem::LoadAsset(const std::string& address, TypeKey type) {
    return Operations::Start(std::make_shared<AssetLoad>(address, nullptr, type, false));
}

OperationHandle ContentSystem::LoadAsset(const LocationPtr& location, TypeKey type) {
    if (!location) throw ContentException("LoadAsset needs a location");
    return Operations::Start(std::make_shared<AssetLoad>(location->PrimaryKey, location, type, false));
}

OperationHandle ContentSystem::LoadAssets(const std::string& key, TypeKey type) {
    return Operations::Start(std::make_shared<AssetLoad>(key, nullptr, type, true));
}

OperationHandle ContentSystem::LoadScene(const std::string& address, engine::SceneLoadMode mode, bool activateOnLoad,
                                         int priority) {
    (void)priority;
    return Operations::Start(std::make_shared<SceneLoad>(address, mode, activateOnLoad));
}

// The lookup happens at the call, not at the first Update, and an unknown key succeeds with an
// empty list.
OperationHandle ContentSystem::LoadResourceLocations(const std::string& key, TypeKey type) {
    LocationList found;
    Locate(key, type, found);
    return Operations::Start(std::make_shared<Answer>("LoadResourceLocations " + key, std::move(found)));
}

// Gives 0 for a location without bundle data, a local bundle or one already in the cache, and the
// whole catalogued size otherwise; a partly finished fetch is not deducted.
std::int64_t ContentSystem::ComputeDownloadSize(const ResourceLocation& location) {
    if (!location.Data || !location.IsRemote()) return 0;
    if (BundleCache::IsCached(location.Data->BundleName, location.Data->Hash)) return 0;
    return location.Data->BundleSize;
}

OperationHandle ContentSystem::GetDownloadSize(const std::vector<std::string>& keys) {
    return Operations::Start(std::make_shared<DownloadSize>(keys));
}

OperationHandle ContentSystem::DownloadDependencies(const LocationList& locations, bool autoRelease) {
    return Operations::Start(std::make_shared<DependencyDownload>(locations), autoRelease);
}

// Locations are looked up now, so catalogues added later do not count. A key without matches gives
// an operation that succeeds with nothing to fetch.
OperationHandle ContentSystem::DownloadDependencies(const std::string& key, bool autoRelease) {
    LocationList found;
    Locate(key, AnyType(), found);
    return DownloadDependencies(found, autoRelease);
}

std::size_t ContentSystem::LoadedBundleCount() {
    std::size_t count = 0;
    // Slots still fetching or failed are in the map too, hence the test.
    for (const auto& [key, slot] : state().slots) count += slot->state == BundleSlot::State::Loaded ? 1 : 0;
    return count;
}

// Includes records that wrap whole bundles, as well as assets held only by other assets.
std::size_t ContentSystem::LoadedAssetCount() { return state().records.size(); }

}  // namespace content
