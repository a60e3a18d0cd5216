/*
 * Shares loads between callers by address and type, counts their holders and gives unused ones
 * back after a delay. A load by type goes through the loader tables, which Initialize fills, to
 * shareLoad; that reuses a filed request, revives one waiting for release or starts a new one.
 * Releasable and static loads are filed in separate tables, and everything lives in one
 * process-wide State. Update has to be called regularly: it dispatches the listed completions,
 * advances the tick and destroys the queued requests that have come due.
 */
#include "assets/asset_manager.h"

#include <filesystem>
#include <unordered_map>

#include "presentation/debug/debugger.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"

namespace Tovik {
namespace {

// Address -> per-address entry, enumerated in the order addresses were first loaded. Entries are
// shared with the requests they file, so a request that outlives its table still has its entry.
class AssetTable {
public:
    using EntryPtr = std::shared_ptr<AssetRequestContainer>;

    AssetRequestContainer* Find(const std::string& key) const {
        auto it = _map.find(key);
        return it == _map.end() ? nullptr : it->second.get();
    }
    // One lookup both finds and inserts. `created` tells the caller that the entry is new and so
    // cannot hold a request to share yet.
    const EntryPtr& GetOrAdd(const std::string& key, bool& created) {
        auto [it, inserted] = _map.try_emplace(key);
        created = inserted;
        if (inserted) {
            it->second = std::make_shared<AssetRequestContainer>();
            // The pointer stays good because unordered_map does not move its elements when it
            // rehashes, and this table has no way to erase a single address. Moving the whole
            // table, as ReleaseAll does, keeps the elements in place too.
            _order.push_back(&*it);
        }
        return it->second;
    }
    template <class F>
    void ForEach(F&& f) const {
        // `f` must not add an address to this same table: growing _order would invalidate the
        // walk.
        for (const auto* entry : _order) f(entry->first, *entry->second);
    }
    bool Empty() const { return _map.empty(); }

private:
    std::unordered_map<std::string, EntryPtr> _map;
    std::vector<std::pair<const std::string, EntryPtr>*> _order;
};

struct State {
    AssetUpdaterFactory updaterFactory;
    std::unique_ptr<IAssetUpdater> assetUpdater;
    std::string currentGameName;
    // Recycled requests that shareLoad hands out again before it allocates a new one.
    std::vector<AssetRequestPtr> assetRequestPool;
    std::vector<AssetRequestPtr> releaseAssetRequests;
    // Requests whose completion handlers the next Update runs. While that list is being walked,
    // additions go to toAddCompleteRequests instead, so they wait for a later frame.
    std::vector<AssetRequestPtr> completeRequests;
    std::vector<AssetRequestPtr> toAddCompleteRequests;
    // The release queue, with the soonest ReleaseTick on top. A queued request is kept alive by
    // its own _queueHold, not by the heap.
    Heap<AssetRequest> heap{8};
    bool isDispatching = false;
    bool inUpdate = false;
    // 64 bits: at 60 frames a second it would take billions of years to wrap.
    std::int64_t currentTick = 0;
    AssetTable keyToDynamicAssets;
    AssetTable keyToStaticAssets;
    std::vector<TypeKey> assetTypeIndexToType;
    std::unordered_map<TypeKey, AssetManager::LoaderFunction> assetTypeToAssetsLoader;
    std::unordered_map<TypeKey, AssetManager::LoaderFunction> assetTypeToAssetLoader;

    State() {
        completeRequests.reserve(16);
        toAddCompleteRequests.reserve(16);
    }
};

State& state() {
    static State s;
    return s;
}

// Raises std::out_of_range for a type nobody registered; AnyType appears as "null" in the message.
const AssetManager::LoaderFunction& loaderOf(const std::unordered_map<TypeKey, AssetManager::LoaderFunction>& table,
                                             TypeKey type) {
    auto it = table.find(type);
    if (it == table.end())
        throw std::out_of_range("The given key '" + (type == content::AnyType() ? std::string("null") : TypeFullName(type)) +
                                "' was not present in the dictionary.");
    return it->second;
}

// The requests due at `tick` form a subtree at the top of the queue. Their memory (the request, its
// load, the entry that files it, its handlers) has usually gone cold during the delay; asking for it
// for all of them before the first is released lets the misses overlap instead of queueing up.
// In rounds, since each level of pointers is only known once the level above has arrived.
void prefetchDue(const Heap<AssetRequest>& heap, std::int64_t tick) {
    // Bounds both arrays and so the work done per frame. Requests beyond it are still released by
    // Update, just without the prefetch.
    constexpr std::int32_t Most = 32;
    std::int32_t pending[Most];
    const AssetRequest* due[Most];
    std::int32_t count = 0, next = 0, found = 0;
    if (!heap.Empty()) pending[count++] = 0;
    while (next < count) {
        const std::int32_t slot = pending[next++];
        const AssetRequest* request = heap.Get(slot);
        // A request that is not due ends its branch: its children in the heap cannot be due any
        // earlier.
        if (!request || request->ReleaseTick > tick) continue;
        request->PrefetchForRelease(0);
        due[found++] = request;
        // The children of slot s sit at 2s+1 and 2s+2, so slot 0 leads to 1 and 2, and slot 2 to 5
        // and 6. This visits the due part level by level from the top.
        for (std::int32_t child = 2 * slot + 1; child <= 2 * slot + 2 && count < Most; ++child) pending[count++] = child;
    }
    for (int round = 1; round <= 2; ++round)
        for (std::int32_t i = 0; i < found; ++i) due[i]->PrefetchForRelease(round);
}

std::string notLoadedMessage(const std::string& key, TypeKey type) {
    return "必须提前加载资源（" + key + "：" + TypeFullName(type) + "）";
}

}  // namespace

// --- set-up and the type index ---

void AssetManager::Initialize(const std::string& currentGameName, const std::string& versionConfig,
                              std::function<void()> complete, content::ContentOptions options) {
    auto& s = state();
    // A second start gives back what the first one holds instead of dropping it.
    if (!s.assetTypeIndexToType.empty()) ReleaseAll(true);
    s.assetRequestPool.clear();
    s.assetRequestPool.reserve(8);
    s.releaseAssetRequests.clear();
    s.releaseAssetRequests.reserve(16);
    s.keyToDynamicAssets = AssetTable();
    s.keyToStaticAssets = AssetTable();
    // Rebuilds the index and both loader tables from scratch, so types added by
    // registerAssetLoader must be registered again after another Initialize.
    initializeAssetTypes();
    s.currentGameName = currentGameName;
    // Without a factory there is no updater: CurrentGame then answers with the name stored above,
    // UpdateContents raises, and DownloadContents and RetryUpdate do nothing.
    s.assetUpdater = s.updaterFactory ? s.updaterFactory() : nullptr;
    if (s.assetUpdater) s.assetUpdater->Initialize(currentGameName, versionConfig);
    auto start = content::ContentSystem::Initialize(std::move(options));
    start.AddCompleted([complete = std::move(complete)](const content::OperationHandle& done) {
        done.Release();
        if (complete) complete();
    });
}

void AssetManager::SetUpdaterFactory(AssetUpdaterFactory factory) { state().updaterFactory = std::move(factory); }

IAssetUpdater* AssetManager::Updater() { return state().assetUpdater.get(); }

std::string AssetManager::CurrentGame() {
    auto& s = state();
    return s.assetUpdater ? s.assetUpdater->GameName() : s.currentGameName;
}

void AssetManager::initializeAssetTypes() {
    auto& s = state();
    skeleton::RegisterSkeletonKinds();
    // The position in this list is the number GetAssetType takes, so reordering it changes what
    // callers' indices mean. Positions 0 and 1 are also treated specially below. The list has 16
    // entries, so the first type registered later gets index 16.
    s.assetTypeIndexToType = {
        typeid(content::SceneInstance), typeid(content::Bundle),        typeid(content::TextAsset),
        typeid(kinds::Texture),         typeid(engine::Texture2D),      typeid(kinds::Texture3D),
        typeid(engine::AudioClip),      typeid(engine::AnimationClip),  typeid(kinds::Font),
        typeid(kinds::Mesh),            typeid(engine::Sprite),         typeid(kinds::Material),
        typeid(kinds::Shader),          typeid(engine::SceneObject),    typeid(engine::DataAsset),
        typeid(kinds::AnimatorController),
    };
    s.assetTypeToAssetsLoader.clear();
    s.assetTypeToAssetLoader.clear();
    // Scenes use one loader for both tables, and unlike the other types they keep the releasable
    // flag even when asked for as a list.
    auto scene = [](const std::string& key, bool releasable) { return LoadScene(key, releasable); };
    s.assetTypeToAssetsLoader.emplace(s.assetTypeIndexToType[0], scene);
    s.assetTypeToAssetLoader.emplace(s.assetTypeIndexToType[0], scene);
    auto add = [&s](TypeKey indexType, TypeKey filedType) {
        // The flag is dropped and the list is filed in the static table. Release by address
        // searches only the dynamic table, so it does not find these.
        s.assetTypeToAssetsLoader.emplace(indexType, [filedType](const std::string& key, bool) {
            return loadAssets(key, filedType, true, false);
        });
        s.assetTypeToAssetLoader.emplace(indexType, [filedType](const std::string& key, bool releasable) {
            return loadAssets(key, filedType, false, releasable);
        });
    };
    // Asked for as Bundle but filed as BundleResource, which is the type ReleaseAssetBundle looks
    // for.
    add(s.assetTypeIndexToType[1], typeid(content::BundleResource));
    for (std::size_t i = 2; i < s.assetTypeIndexToType.size(); ++i)
        add(s.assetTypeIndexToType[i], s.assetTypeIndexToType[i]);
    // Gets loaders but no position in the index, so GetAssetType never returns it.
    add(typeid(SkeletonDataType), typeid(SkeletonDataType));
}

const std::vector<TypeKey>& AssetManager::GetPresetAssetTypes() { return state().assetTypeIndexToType; }

std::optional<TypeKey> AssetManager::GetAssetType(std::int32_t typeIndex) {
    const auto& index = state().assetTypeIndexToType;
    // A negative index or one past the end gives no type rather than an error; with the preset
    // list alone, 0 to 15 are valid.
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= index.size()) return std::nullopt;
    return index[static_cast<std::size_t>(typeIndex)];
}

std::int32_t AssetManager::registerAssetLoader(TypeKey type) {
    auto& s = state();
    // Checked before anything is changed, so a refused registration leaves the tables and the
    // index as they were. Looking in one table is enough because both are filled together.
    if (s.assetTypeToAssetLoader.contains(type))
        throw TovikException("资源类型（" + TypeShortName(type) + "）加载已经被注册");
    s.assetTypeToAssetLoader.emplace(type, [type](const std::string& key, bool releasable) {
        return loadAssets(key, type, false, releasable);
    });
    s.assetTypeToAssetsLoader.emplace(type,
                                      [type](const std::string& key, bool) { return loadAssets(key, type, true, false); });
    s.assetTypeIndexToType.push_back(type);
    return static_cast<std::int32_t>(s.assetTypeIndexToType.size()) - 1;
}

// --- loads ---

AssetRequestPtr AssetManager::LoadAsset(const std::string& key, TypeKey type, bool releasable) {
    return loaderOf(state().assetTypeToAssetLoader, type)(key, releasable);
}

AssetRequestPtr AssetManager::LoadAssets(const std::string& key, TypeKey type, bool releasable) {
    return loaderOf(state().assetTypeToAssetsLoader, type)(key, releasable);
}

AssetRequestPtr AssetManager::LoadAssetBundle(const std::string& key, bool releasable) {
    return LoadAsset<content::BundleResource>(key, releasable);
}

AssetRequestPtr AssetManager::LoadTemplate(const std::string& key) { return LoadAsset<engine::SceneObject>(key, true); }

AssetRequestPtr AssetManager::LoadSkeleton(const std::string& key) { return LoadAsset(key, typeid(SkeletonDataType), true); }

// Takes a request out before its time and returns the reference the queue held, or null when it
// was not queued. That reference may be the last one, so the caller needs its own or must keep the
// result.
AssetRequestPtr AssetManager::takeFromQueue(AssetRequest& request) {
    if (!state().heap.Remove(request)) return nullptr;
    return std::move(request._queueHold);
}

AssetRequestPtr AssetManager::popQueue() {
    AssetRequest* top = state().heap.Pop();
    return top ? std::move(top->_queueHold) : nullptr;
}

void AssetManager::processLoadAssetRequestRef(AssetRequest& request, bool revived) {
    // A revival turns the queue's handle reference into the caller's.
    if (revived) ++request._ref;
    else request.AddRef();
    // An already loaded request is listed for the dispatch in Update instead of being reported
    // here, so the caller can still add its handler after the load returns.
    if (request.Succeed()) AddCompleteRequest(request);
}

// The common path of asset, list and scene loads. `start` runs only when there is no request to
// share, so callers put the actual content call in it.
template <class Start>
AssetRequestPtr AssetManager::shareLoad(const std::string& key, TypeKey type, bool releasable, Start&& start) {
    auto& s = state();
    // The two tables do not share: one address loaded both as releasable and as not releasable has
    // two separate requests.
    AssetTable& table = releasable ? s.keyToDynamicAssets : s.keyToStaticAssets;
    bool created = false;
    const auto& container = table.GetOrAdd(key, created);
    AssetRequestPtr existing;
    bool revived = false;
    if (!created) {
        if (auto* filed = container->Find(type)) {
            existing = *filed;
            // Looked up in the queue at once, because a request waiting for release must not
            // expire while it gets a new holder.
            revived = takeFromQueue(*existing) != nullptr;
        }
    }
    // Loads that are still running are shared as well as finished ones. A failed one is not, so
    // asking again for its address starts a fresh load.
    if (existing && existing->Handle.Status() != content::OperationStatus::Failed) {
        processLoadAssetRequestRef(*existing, revived);
        return existing;
    }
    if (existing && revived) {
        // A failed request taken out of the queue has no holder left: give back the queue's
        // reference and pool it rather than leave it filed nowhere with its handle held.
        if (existing->Handle.IsValid()) existing->Handle.Release();
        DestroyAssetRequest(*existing);
    }
    AssetRequestPtr request;
    if (!s.assetRequestPool.empty()) {
        request = std::move(s.assetRequestPool.back());
        s.assetRequestPool.pop_back();
    } else {
        request = std::make_shared<AssetRequest>();
    }
    content::OperationHandle handle;
    try {
        handle = start();
    } catch (...) {
        // Nothing has been filed for this request yet, so it can go straight back to the pool
        // before the error travels on. The address keeps its table entry, which may be empty;
        // Release allows for that.
        s.assetRequestPool.push_back(std::move(request));
        throw;
    }
    request->SetHandle(container, key, type, std::move(handle));
    return request;
}

AssetRequestPtr AssetManager::loadAssets(const std::string& key, TypeKey type, bool multiAssets, bool releasable) {
    return shareLoad(key, type, releasable, [&] {
        return multiAssets ? content::ContentSystem::LoadAssets(key, type) : content::ContentSystem::LoadAsset(key, type);
    });
}

AssetRequestPtr AssetManager::LoadScene(const std::string& key, bool releasable, engine::SceneLoadMode loadMode,
                                        bool activateOnLoad, std::int32_t priority) {
    // Filed under engine::Scene whichever way the scene was asked for, and ReleaseScene looks
    // there. When the scene is shared, `start` does not run, so the mode, activation and priority
    // of the first load stand.
    return shareLoad(key, typeid(engine::Scene), releasable,
                     [&] { return content::ContentSystem::LoadScene(key, loadMode, activateOnLoad, priority); });
}

// --- lookups ---

AssetRequestPtr AssetManager::getLoadedAssetRequest(const std::string& key, TypeKey type, bool throwException) {
    auto& s = state();
    // An address the static table knows hides its dynamic entry.
    AssetRequestContainer* container = s.keyToStaticAssets.Find(key);
    if (!container) container = s.keyToDynamicAssets.Find(key);
    if (!container) return nullptr;
    auto* filed = container->Find(type);
    if (!filed) return nullptr;
    AssetRequestPtr request = *filed;
    // Filed but still loading: there is no result to hand out yet, so this raises or returns null,
    // as the caller chose.
    if (!request->Handle.IsDone()) {
        if (throwException) throw TovikException(notLoadedMessage(key, request->Type));
        return nullptr;
    }
    // A successful lookup counts as a hold, so two of them need two releases. A queued request
    // still carries the queue's handle reference, which passes to the caller; hence only the count
    // rises, without AddRef.
    if (takeFromQueue(*request)) ++request->_ref;
    else request->AddRef();
    return request;
}

// Tries a request already filed under the key, then asks the content system where the key leads
// and loads the first location by its primary key. The flag decides between raising and returning
// an empty value when neither gives a finished asset.
std::any AssetManager::findAsset(const std::string& key, TypeKey assetType, bool throwException) {
    if (auto request = getLoadedAssetRequest(key, assetType, throwException)) return request->Result();
    auto lookup = content::ContentSystem::LoadResourceLocations(key, assetType);
    auto locations = lookup.ResultAs<content::LocationList>();
    // The answer is there on return; nothing waits for the lookup's completion.
    lookup.Release();
    if (!locations.empty() && locations.front()) {
        auto request = LoadAsset(locations.front()->PrimaryKey, assetType, true);
        // Usable only if the load finished inside the call, since this function does not wait.
        if (request->Handle.IsDone()) return request->Result();
        if (throwException) throw TovikException(notLoadedMessage(key, assetType));
        return {};
    }
    if (throwException) throw TovikException("未找到资源（" + key + "：" + TypeFullName(assetType) + "）");
    return {};
}

std::any AssetManager::GetAsset(const std::string& key, TypeKey assetType) { return findAsset(key, assetType, true); }

std::any AssetManager::TryGetAsset(const std::string& key, TypeKey assetType) { return findAsset(key, assetType, false); }

// Only looks at what is already filed; unlike TryGetAsset it never starts a load.
std::any AssetManager::TryGetAssets(const std::string& key, TypeKey assetType) {
    if (auto request = getLoadedAssetRequest(key, assetType, false)) return request->Result();
    return {};
}

engine::Ref<engine::SceneObject> AssetManager::GetTemplate(const std::string& key) {
    return GetAsset<engine::SceneObject>(key);
}

content::AssetRef AssetManager::GetSkeleton(const std::string& key) {
    return castAsset<engine::Object>(GetAsset(key, typeid(SkeletonDataType)), key);
}

void AssetManager::throwCast(const std::string& key, TypeKey type) {
    throw engine::Exception("the asset at " + key + " is not a " + TypeFullName(type));
}

// --- content update ---

void AssetManager::UpdateContents(const AssetUpdateConfig& config, std::function<void(IAssetUpdater&)> onStart) {
    auto& s = state();
    if (!s.assetUpdater) throw TovikException("没有资源更新器，无法更新游戏资源（" + config.GameName + "）");
    // A refused update (one is running) must leave every holder's assets alone; the updater raises.
    if (!IsUpdateRunning(s.assetUpdater->CurrentStatus())) ReleaseAll(true);
    s.assetUpdater->UpdateContents(config, std::move(onStart));
}

void AssetManager::DownloadContents() {
    auto& s = state();
    // Acts only while the updater waits for permission to download; in any other state the call is
    // ignored.
    if (s.assetUpdater && s.assetUpdater->CurrentStatus() == AssetUpdateStatus::WaitDownload)
        s.assetUpdater->DownloadContents();
}

void AssetManager::RetryUpdate() {
    if (auto* updater = state().assetUpdater.get()) updater->RetryUpdate();
}

void AssetManager::SwitchCache(const std::string& gameName) {
    using content::BundleCache;
    const std::string defaultPath = BundleCache::DefaultCache().Path;
    // A default path of /data/cache and a game named abc give /data/cache/abc. If writing already
    // goes there, nothing is changed.
    const std::string cachePath = defaultPath + "/" + gameName;
    if (BundleCache::CurrentCacheForWriting().Path == cachePath) return;
    std::error_code ec;
    std::filesystem::create_directories(cachePath, ec);
    // A cache already known at this path is reused; it is added only when the lookup finds none.
    auto cache = BundleCache::GetCacheByPath(cachePath);
    if (!cache.Valid()) cache = BundleCache::AddCache(cachePath);
    // Writing moves to the new cache before the others are removed, because the one used so far
    // may be among them.
    BundleCache::SetCurrentCacheForWriting(cache);
    // Collected first, so that removing caches does not disturb the walk over their paths.
    std::vector<std::string> others;
    for (const auto& path : BundleCache::GetAllCachePaths())
        if (path != defaultPath && path != cachePath) others.push_back(path);
    for (const auto& path : others) BundleCache::RemoveCache(BundleCache::GetCacheByPath(path));
    Debugger::Log("默认缓存目录：" + defaultPath);
    Debugger::Log("当前缓存目录：" + cachePath);
}

void AssetManager::DebugInfo() {
    auto& s = state();
    std::string text = "当前游戏：" + CurrentGame() + "\n";
    auto table = [&text](const char* heading, const AssetTable& assets) {
        text += heading;
        text += '\n';
        assets.ForEach([&text](const std::string& key, const AssetRequestContainer& container) {
            text += "  资源路径：" + key + "\n";
            for (const auto& [type, request] : container.Entries()) {
                text += "    Type: " + TypeShortName(type) + "\n";
                request->DebugInfo(text);
            }
        });
    };
    table("加载的【动态资源】", s.keyToDynamicAssets);
    table("加载的【静态资源】", s.keyToStaticAssets);
    // Drops the final line break. The text starts with the game's line, so it is never empty here.
    text.pop_back();
    Debugger::Log(text);
}

// --- frame update, delayed release and releases ---

void AssetManager::Update() {
    auto& s = state();
    // A handler that runs the frame update itself would dispatch inside the dispatch.
    if (s.inUpdate) return;
    s.inUpdate = true;
    // An error escaping a release must not leave the manager believing it is still updating.
    struct Done {
        State& s;
        ~Done() {
            s.inUpdate = false;
            // Needed when a completion handler raises: processCompleteRequests is then left before
            // its own reset, and later completions would keep going to the waiting list.
            s.isDispatching = false;
        }
    } done{s};
    // Dispatch comes before expiry, so a handler that loads a queued asset in this frame revives
    // it before it can be destroyed.
    processCompleteRequests();
    ++s.currentTick;
    prefetchDue(s.heap, s.currentTick);
    while (AssetRequest* top = s.heap.Top()) {
        // The top is the soonest, so once it is not due nothing below it is either.
        if (top->ReleaseTick > s.currentTick) break;
        // Off the queue first: giving the handle back may run callbacks that touch the queue.
        AssetRequestPtr due = popQueue();
        if (due->Handle.IsValid()) due->Handle.Release();
        // Taken up by an AddRef while queued: its holder keeps it, and its last DecRef queues it again.
        if (due->_ref > 0) continue;
        DestroyAssetRequest(*due);
    }
}

void AssetManager::processCompleteRequests() {
    auto& s = state();
    if (!s.completeRequests.empty()) {
        s.isDispatching = true;
        // By index and re-read each step: a release of everything empties the list meanwhile.
        for (std::size_t i = 0; i < s.completeRequests.size(); ++i) {
            // Holds the request through its handlers, which may empty the list it was read from.
            AssetRequestPtr request = s.completeRequests[i];
            if (request->Handle.IsDone()) request->InvokeComplete();
        }
        for (auto& request : s.completeRequests) request->_listed = false;
        s.completeRequests.clear();
        s.isDispatching = false;
    }
    // Moved over only after the dispatch, so a handler that loads the same finished asset again is
    // served in the next Update instead of keeping this loop running.
    if (!s.toAddCompleteRequests.empty()) {
        for (auto& request : s.toAddCompleteRequests) {
            request->_toAdd = false;
            if (request->Index == -1) {
                request->_listed = true;
                s.completeRequests.push_back(std::move(request));
            }
        }
        s.toAddCompleteRequests.clear();
    }
}

// Puts the request on one of the two lists at most once each, using flags instead of a search.
// They are separate flags because a request being dispatched now can also be listed for the next
// round.
void AssetManager::AddCompleteRequest(AssetRequest& request) {
    auto& s = state();
    if (s.isDispatching) {
        if (request._toAdd) return;
        request._toAdd = true;
        s.toAddCompleteRequests.push_back(request.shared_from_this());
    } else {
        if (request._listed) return;
        request._listed = true;
        s.completeRequests.push_back(request.shared_from_this());
    }
}

void AssetManager::AddNeedReleaseRequest(AssetRequest& request) {
    auto& s = state();
    // With a delay of 3 at tick 10 the request is due at 13, in the third Update from now, unless
    // a load or lookup takes it out before.
    request.ReleaseTick = static_cast<std::int64_t>(request.DelayReleaseTick) + s.currentTick;
    if (s.heap.Contains(request)) {
        // Queued already, and taken up meanwhile by an AddRef that does not revive: it stays where it
        // is, due from now, and keeps the one handle reference the queue holds.
        if (request.Handle.IsValid()) request.Handle.Release();
        // Its tick has changed, so its place in the heap must be worked out again.
        s.heap.Update(request);
        return;
    }
    // The request owns itself while it is queued, so dropping every outside pointer cannot destroy
    // it under the heap. takeFromQueue and popQueue move the hold out again, which ends the cycle.
    request._queueHold = request.shared_from_this();
    s.heap.Push(request);
}

void AssetManager::DestroyAssetRequest(AssetRequest& assetRequest) {
    // Keeps the request alive past the erase below, which may drop the last other reference.
    AssetRequestPtr request = assetRequest.shared_from_this();
    if (request->Container) {
        // A newer request filed after a failed load stays.
        auto* filed = request->Container->Find(request->Type);
        if (filed && filed->get() == request.get()) request->Container->Erase(request->Type);
    }
    // Cleared before it enters the pool, since shareLoad takes pooled requests as ready for a new
    // handle.
    request->Recycle();
    state().assetRequestPool.push_back(std::move(request));
}

// Forced: destroyed at once, unless it waits in the release queue (it expires as usual then).
void AssetManager::releaseOne(AssetRequestPtr request, bool force) {
    if (force) {
        if (request->_ref > 0) DestroyAssetRequest(*request);
    } else {
        // An ordinary release gives up one hold only; other holders keep the asset.
        request->DecRef();
    }
}

void AssetManager::Release(const std::string& key, bool force) {
    auto& s = state();
    // Static loads are not searched, so releasing one by address does nothing, without a warning.
    AssetRequestContainer* container = s.keyToDynamicAssets.Find(key);
    if (!container || container->Empty()) return;
    // The scratch list is used as a stack: a release run from inside this one appends above it.
    auto& scratch = s.releaseAssetRequests;
    const std::size_t base = scratch.size();
    // Copied out first, because a forced release erases entries from this container while they are
    // being released.
    for (const auto& entry : container->Entries()) scratch.push_back(entry.second);
    for (std::size_t i = base; i < scratch.size(); ++i) {
        releaseOne(scratch[i], force);
    }
    // Cuts the stack back to its height at entry. If an outer call has 3 requests on it, a nested
    // one starts at base 3 and leaves those 3 untouched.
    scratch.resize(base);
}

void AssetManager::Release(const std::string& key, TypeKey type, bool force) {
    auto& s = state();
    AssetRequestContainer* container = s.keyToDynamicAssets.Find(key);
    if (!container) return;
    if (auto* filed = container->Find(type)) {
        // Passed by value, so the request survives the erasing of the entry `filed` points to.
        releaseOne(*filed, force);
        return;
    }
    Debugger::LogWarning("未找到要释放的资源（" + key + "【" + TypeShortName(type) +
                         "】），卸载的资源类型传入错误，或者资源已被删除");
    // Lists the types that are loaded at this address, so a wrong type argument can be told from
    // an asset already gone.
    for (const auto& entry : container->Entries())
        Debugger::LogWarning("    此地址（" + key + "）加载的资源类型：" + TypeShortName(entry.first));
}

void AssetManager::clearCompleteLists() {
    auto& s = state();
    // The flags must fall together with the lists; a request left marked would be taken as listed
    // and its completion never dispatched again.
    for (auto& request : s.completeRequests) request->_listed = false;
    for (auto& request : s.toAddCompleteRequests) request->_toAdd = false;
    s.completeRequests.clear();
    s.toAddCompleteRequests.clear();
}

void AssetManager::ReleaseAll(bool includeStatic) {
    auto& s = state();
    // Emptied first, so no completion that was waiting is dispatched for an asset released below.
    clearCompleteLists();
    // Drains the whole queue whatever its ticks, static requests included. It asks for the top
    // anew each time, so requests queued during the loop are drained too.
    while (AssetRequestPtr queued = popQueue()) {
        if (queued->Handle.IsValid()) queued->Handle.Release();
        DestroyAssetRequest(*queued);
    }
    // The table is taken out before its requests are recycled: giving handles back may run
    // callbacks that load again, and those loads file into the fresh table.
    auto recycleAll = [](AssetTable& table) {
        AssetTable old = std::move(table);
        table = AssetTable();
        old.ForEach([](const std::string&, AssetRequestContainer& container) {
            // Copied because the container is cleared before the requests are recycled, so a
            // callback never finds a half-released entry.
            std::vector<AssetRequestContainer::Entry> entries(container.Entries().begin(), container.Entries().end());
            container.Clear();
            for (const auto& entry : entries) entry.second->Recycle();
        });
    };
    recycleAll(s.keyToDynamicAssets);
    if (includeStatic) recycleAll(s.keyToStaticAssets);
}

void AssetManager::ReleaseAssetBundle(const std::string& label) { Release(label, typeid(content::BundleResource), false); }

void AssetManager::ReleaseTemplate(const std::string& key) { Release<engine::SceneObject>(key, false); }

void AssetManager::ReleaseSkeleton(const std::string& key) { Release<SkeletonDataType>(key, false); }

void AssetManager::ReleaseScene(const std::string& key, SceneHandler onUnloaded) {
    // The subscription's id is known only after AddSceneUnloaded returns, yet the handler needs it
    // to remove itself; the shared box carries it there.
    auto token = std::make_shared<int>(0);
    *token = engine::SceneManager::AddSceneUnloaded([token, onUnloaded = std::move(onUnloaded)](const engine::Scene& scene) {
        // Off first, so a handler that raises is still called only once.
        engine::SceneManager::RemoveSceneUnloaded(*token);
        if (onUnloaded) onUnloaded(scene);
    });
    // Released only after subscribing, so an unload that happens within this call is still
    // reported.
    Release(key, typeid(engine::Scene), false);
}

// --- for tests and benchmarks ---

std::int64_t AssetManager::CurrentTick() { return state().currentTick; }
std::int32_t AssetManager::QueuedCount() { return state().heap.Count(); }
std::size_t AssetManager::PoolCount() { return state().assetRequestPool.size(); }
// A request that is on both lists counts twice.
std::size_t AssetManager::CompleteCount() { return state().completeRequests.size() + state().toAddCompleteRequests.size(); }

const AssetRequestContainer* AssetManager::FindEntry(const std::string& key, bool releasable) {
    auto& s = state();
    return (releasable ? s.keyToDynamicAssets : s.keyToStaticAssets).Find(key);
}

void AssetManager::Reset() {
    auto& s = state();
    clearCompleteLists();
    // Popping drops the hold each queued request has on itself; otherwise they would stay alive
    // with nothing left to reach them.
    while (popQueue()) {
    }
    // A filed request and its entry refer to each other.
    auto unfile = [](const std::string&, AssetRequestContainer& container) {
        for (const auto& entry : container.Entries()) entry.second->Container.reset();
        container.Clear();
    };
    s.keyToDynamicAssets.ForEach(unfile);
    s.keyToStaticAssets.ForEach(unfile);
    s.keyToDynamicAssets = AssetTable();
    s.keyToStaticAssets = AssetTable();
    s.assetRequestPool.clear();
    s.releaseAssetRequests.clear();
    s.isDispatching = false;
    s.inUpdate = false;
    s.currentTick = 0;
    s.assetTypeIndexToType.clear();
    s.assetTypeToAssetsLoader.clear();
    s.assetTypeToAssetLoader.clear();
    // Only the updater goes. The factory given to SetUpdaterFactory stays and serves the next
    // Initialize.
    s.assetUpdater.reset();
    s.currentGameName.clear();
}

}  // namespace Tovik
