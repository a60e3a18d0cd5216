/*
 * Loads everything under a UI package's folder, registers the package with the UI toolkit and
 * keeps the loaded assets for the toolkit's look-ups. A load goes from start to onListed, which
 * issues the loads; _onLoadAsset collects their results, and finish runs when _remainLoadCount is
 * zero. UIPackageLoader files one loader per name, and a reload keeps the earlier loader in
 * Replaced until its own outcome is known. Pending handlers share ownership of their loader, so
 * one removed from the registry still lives long enough to give its references back.
 */
#include "assets/ui_package_loader.h"

#include <algorithm>
#include <span>

#include "assets/asset_manager.h"
#include "assets/asset_type.h"
#include "runtime/content/content_system.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/log.h"
#include "runtime/ui/package.h"

namespace Tovik {

std::vector<std::string> SinglePackageLoader::_skeletonAssetPrefix;

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A companion of the skeleton with this prefix: its skeleton file, atlas and atlas pages
// ("<prefix>.skeleton.json", "<prefix>.atlas.json", "<prefix>.png"), and the data asset itself.
bool isCompanion(const std::string& address, const std::string& prefix) {
    // The dot must follow the prefix directly: with prefix "ui/hero", "ui/hero.png" is a
    // companion, but "ui/hero2.png" and "ui/hero" itself are not.
    return address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0 && address[prefix.size()] == '.';
}

}  // namespace

std::shared_ptr<SinglePackageLoader> SinglePackageLoader::Create(const std::string& packageName, const std::string& assetPath) {
    auto loader = std::make_shared<SinglePackageLoader>(packageName, assetPath);
    // Starting is separate from construction because start calls shared_from_this, which works
    // only once a shared_ptr owns the object.
    loader->start();
    return loader;
}

// The keys are built once here. For package "shop" at "ui/shop", the package prefix is
// "ui/shop/shop_", the asset prefix "ui/shop/" and the description's key "ui/shop/shop_fui.bytes".
SinglePackageLoader::SinglePackageLoader(const std::string& packageName, const std::string& assetPath)
    : _packageName(packageName),
      _assetPath(assetPath),
      _packagePrefix(assetPath + "/" + packageName + "_"),
      _assetPrefix(assetPath + "/"),
      _packageConfigAssetKey(_packagePrefix + "fui.bytes") {}

SinglePackageLoader::~SinglePackageLoader() = default;

void SinglePackageLoader::start() {
    IsLoading = true;
    auto listing = content::ContentSystem::LoadResourceLocations(_assetPath);
    // The handler keeps the loader alive until the listing answers, also when it left the registry.
    listing.AddCompleted([self = shared_from_this()](const content::OperationHandle& handle) { self->onListed(handle); });
}

void SinglePackageLoader::onListed(const content::OperationHandle& handle) {
    _hasErr = false;
    content::LocationList locations;
    const bool listed = handle.Status() == content::OperationStatus::Succeeded;
    if (listed) locations = handle.ResultAs<content::LocationList>();
    else
        engine::Log::Warning("UI package \"" + _packageName + "\": the content under \"" + _assetPath +
                             "\" could not be listed: " + handle.Error());

    // Skeleton data assets are handled in a first pass, so all prefixes are known before other
    // addresses are tested and the order of the listing does not matter.
    for (const auto& location : locations) {
        if (location->ResourceTypeKey() != typeid(SkeletonDataType)) continue;
        const std::string& address = location->PrimaryKey;
        // Only an address with something before its suffix has companions to skip.
        if (static_cast<std::int32_t>(address.size()) > SkeletonSuffixLength && endsWith(address, skeleton::SkeletonDataAsset::Suffix))
            _skeletonAssetPrefix.push_back(address.substr(0, address.size() - SkeletonSuffixLength));
        issueLoad(address, location->ResourceTypeKey());
    }
    for (const auto& location : locations) {
        const std::string& address = location->PrimaryKey;
        // These were already issued in the first pass; without this test a skeleton asset whose
        // prefix was not recorded would be loaded twice.
        if (location->ResourceTypeKey() == typeid(SkeletonDataType)) continue;
        if (std::any_of(_skeletonAssetPrefix.begin(), _skeletonAssetPrefix.end(),
                        [&](const std::string& prefix) { return isCompanion(address, prefix); }))
            continue;
        issueLoad(address, location->ResourceTypeKey());
    }
    // The list is static and shared by all loaders, so prefixes left in it would make the next
    // listing skip assets of its own.
    _skeletonAssetPrefix.clear();
    handle.Release();

    if (listed && locations.empty()) {
        engine::Log::Warning("UI package \"" + _packageName + "\": no content under \"" + _assetPath + "\"");
        _hasErr = true;
    }
    if (!listed) _hasErr = true;
    // Nothing to wait for (an empty or unlisted folder, or loads refused at once): finish now, which
    // is already a frame after LoadPackage.
    if (_remainLoadCount == 0) finish();
}

void SinglePackageLoader::issueLoad(const std::string& address, TypeKey type) {
    AssetRequestPtr request;
    try {
        request = AssetManager::LoadAsset(address, type, true);
    } catch (const std::exception& e) {
        engine::Log::Warning("UI package \"" + _packageName + "\": \"" + address + "\" cannot be loaded: " + e.what());
        // A refused load marks the whole package as failed but is not counted, since no handler
        // will answer for it. The remaining addresses are still issued.
        _hasErr = true;
        return;
    }
    // Counted before the handler is attached, so that the handler's decrement has this load to
    // take off.
    ++_remainLoadCount;
    request->AddCompleted([self = shared_from_this()](const AssetRequestPtr& r) { self->_onLoadAsset(r); });
}

void SinglePackageLoader::_onLoadAsset(const AssetRequestPtr& request) {
    // The load's own reference is the package's: kept for a result, given back at once otherwise.
    if (request->Succeed() && !request->Asset().IsNull()) {
        _allRequest.push_back(request);
        auto text = request->Asset().As<content::TextAsset>();
        // The description is remembered only when it arrived as a text asset, because finish reads
        // its bytes through that type.
        if (!text.IsNull() && request->Key == _packageConfigAssetKey) _configRequest = request;
    } else {
        engine::Log::Warning("UI package \"" + _packageName + "\": \"" + request->Key + "\" brought nothing");
        _hasErr = true;
        request->DecRef();
    }
    // Results may arrive in any order; the one that brings the count to zero ends the load,
    // whether it succeeded or not.
    if (--_remainLoadCount != 0) return;
    finish();
}

void SinglePackageLoader::finish() {
    _finished = true;
    // This must be cleared before any Release below, which would otherwise only set _needRelease
    // and keep the references.
    IsLoading = false;
    if (_needRelease) {
        // Removed while loading: nothing is registered and no handler runs.
        Release();
        if (Replaced) Replaced->Release();
        Replaced.reset();
        return;
    }
    if (!_hasErr && _configRequest) {
        auto text = _configRequest->Asset().As<content::TextAsset>();
        // The package keeps the look-up callback, so a weak pointer stops it from owning the
        // loader. Once the loader is gone, look-ups return an empty reference.
        std::weak_ptr<SinglePackageLoader> weak = weak_from_this();
        try {
            ui::Package::AddPackage(std::span<const std::uint8_t>(text->Bytes()), "",
                                    [weak](const std::string& name, const std::string& extension, std::type_index type,
                                           ui::DestroyMethod& destroyMethod) -> engine::Ref<engine::Object> {
                                        // None is set before the loader is locked, so it holds on
                                        // both paths: the toolkit must not destroy assets whose
                                        // references belong to this loader.
                                        destroyMethod = ui::DestroyMethod::None;
                                        auto self = weak.lock();
                                        return self ? self->_loadResource(name, extension, type, destroyMethod)
                                                    : engine::Ref<engine::Object>();
                                    });
        } catch (const ui::PackageError& e) {
            engine::Log::Error(std::string(e.what()) + " (" + _packageConfigAssetKey + ")");
            _hasErr = true;
        }
    }
    if (_hasErr) {
        Release();
        // The package that was loaded before stays, with its assets.
        auto& loaders = UIPackageLoader::_packageLoaders();
        auto filed = loaders.find(_packageName);
        // The earlier loader goes back into the registry only if this one is still filed under the
        // name. Otherwise nobody could reach it there to release it, so its references are given
        // back at once.
        if (Replaced && filed != loaders.end() && filed->second.get() == this) filed->second = Replaced;
        else if (Replaced) Replaced->Release();
    } else if (Replaced) {
        // The earlier load's references are held until the new load has succeeded, so a failed
        // reload can still fall back on them.
        Replaced->Release();
    }
    Replaced.reset();
    complete(!_hasErr);
}

void SinglePackageLoader::complete(bool success) {
    // The handlers are moved out first, so a handler that changes Completed cannot disturb the
    // loop and none is called twice.
    auto handlers = std::move(Completed);
    Completed.clear();
    for (auto& handler : handlers) {
        if (!handler) continue;
        // An exception from one handler is logged and the handlers after it still run.
        try {
            handler(success);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

engine::Ref<engine::Object> SinglePackageLoader::_loadResource(const std::string& name, const std::string& extension,
                                                               std::type_index type, ui::DestroyMethod& destroyMethod) {
    destroyMethod = ui::DestroyMethod::None;
    // Textures and audio clips carry the package name in their address and other types do not. In
    // package "shop" at "ui/shop", texture "atlas0" with ".png" gives "ui/shop/shop_atlas0.png",
    // while another type gives "ui/shop/atlas0.png".
    _stringBuilder = type == typeid(engine::Texture2D) || type == typeid(engine::AudioClip) ? _packagePrefix : _assetPrefix;
    _stringBuilder += name;
    _stringBuilder += extension;
    engine::Ref<engine::Object> result;
    // Both the exact type and the key must match; when no held request does, the result is an
    // empty reference.
    for (const auto& request : _allRequest)
        if (request->Type == type && request->Key == _stringBuilder) {
            result = request->Asset();
            break;
        }
    _stringBuilder.clear();
    return result;
}

void SinglePackageLoader::Release() {
    if (IsLoading) {
        _needRelease = true;
        return;
    }
    // The list is emptied before the references are given back, so a second Release finds nothing
    // and no reference is returned twice.
    auto requests = std::move(_allRequest);
    _allRequest.clear();
    _configRequest.reset();
    for (const auto& request : requests) request->DecRef();
}

std::map<std::string, std::shared_ptr<SinglePackageLoader>>& UIPackageLoader::_packageLoaders() {
    static std::map<std::string, std::shared_ptr<SinglePackageLoader>> loaders;
    return loaders;
}

void UIPackageLoader::LoadPackage(const std::string& packageName, const std::string& assetPath,
                                  std::function<void(bool)> complete) {
    auto& loaders = _packageLoaders();
    auto it = loaders.find(packageName);
    // Only a load still running is joined. A finished loader is replaced by a new load, so calling
    // again for a loaded package reloads it.
    if (it != loaders.end() && it->second->IsLoading) {
        it->second->Completed.push_back(std::move(complete));
        return;
    }
    auto loader = std::make_shared<SinglePackageLoader>(packageName, assetPath);
    loader->Completed.push_back(std::move(complete));
    if (it != loaders.end()) loader->Replaced = std::move(it->second);
    // Filed before start, because a failing finish looks for itself in the registry to decide
    // whether to put Replaced back.
    loaders[packageName] = loader;
    loader->start();
}

void UIPackageLoader::RemovePackage(const std::string& packageName, const std::string& assetPath) {
    (void)assetPath;
    // The toolkit drops the package before its assets are given back. During a reload this removes
    // the earlier package, whose loader is released when the running load finishes.
    if (ui::Package::GetByName(packageName)) ui::Package::RemovePackage(packageName);
    auto& loaders = _packageLoaders();
    auto it = loaders.find(packageName);
    if (it == loaders.end()) return;
    // The pointer is moved out before the erase so that the loader is still alive for Release.
    auto loader = std::move(it->second);
    loaders.erase(it);
    loader->Release();
}

std::shared_ptr<SinglePackageLoader> UIPackageLoader::Find(const std::string& packageName) {
    auto it = _packageLoaders().find(packageName);
    return it == _packageLoaders().end() ? nullptr : it->second;
}

void UIPackageLoader::Reset() {
    // The registry is emptied before anything is released. Loaders still loading lose their
    // handlers, and give their references back when their loads end.
    auto loaders = std::move(_packageLoaders());
    _packageLoaders().clear();
    for (auto& [name, loader] : loaders) {
        loader->Completed.clear();
        loader->Release();
    }
}

}  // namespace Tovik
