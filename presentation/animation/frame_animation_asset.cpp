/*
 * Holds the sprites and timing of an animation and can fetch the sprites from a separate data
 * asset. onEnable counts the frames and puts an empty asset on the manager's waiting list; Load
 * requests the data, and onDataLoaded switches to the loaded list. destroyNow withdraws from both
 * the request and the list.
 */
#include "presentation/animation/frame_animation_asset.h"

#include "assets/asset_manager.h"
#include "presentation/animation/frame_animation_manager.h"

namespace Tovik {

engine::Ref<FrameAnimationAsset> FrameAnimationAsset::Create(std::string name, SpriteList frames,
                                                             std::int32_t frameInterval, bool loop, float speed) {
    auto asset = engine::Object::Make<FrameAnimationAsset>();
    asset->SetName(std::move(name));
    asset->_ownFrames = std::move(frames);
    asset->FrameInterval = frameInterval;
    asset->Loop = loop;
    asset->Speed = speed;
    // Comes last, so the count and the choice to wait are made on the filled asset.
    asset->onEnable();
    return asset;
}

void FrameAnimationAsset::RegisterAuthoredTypes() {
    static const bool registered = [] {
        engine::AuthoredData::Data<FrameAnimationDataAsset>("FrameAnimationDataAsset")
            .Field("Frames", &FrameAnimationDataAsset::Frames);
        engine::AuthoredData::Data<FrameAnimationAsset>("FrameAnimationAsset")
            .Field("FrameInterval", &FrameAnimationAsset::FrameInterval)
            .Field("_frames", &FrameAnimationAsset::setFrames)
            .Field("Loop", &FrameAnimationAsset::Loop)
            .Field("Speed", &FrameAnimationAsset::Speed);
        return true;
    }();
    (void)registered;
}

void FrameAnimationAsset::onEnable() {
    FrameCount = static_cast<std::int32_t>(_frames->size());
    if (FrameCount == 0) FrameAnimationManager::Instance()->AddWaitLoaded(engine::Ref<FrameAnimationAsset>(this));
}

void FrameAnimationAsset::Load() {
    // A request already held, finished or not, makes a further Load do nothing. If LoadAsset gives
    // none, the field stays empty and Load can be tried again.
    if (_request) return;
    _request = AssetManager::LoadAsset(AssetPrefix + Name(), typeid(engine::DataAsset), true);
    if (!_request) return;
    // The handler holds the asset weakly so as not to prolong its life, and IsAlive covers one
    // that was destroyed but is still referenced.
    std::weak_ptr<engine::Object> self = weak_from_this();
    _completedToken = _request->AddCompleted([self](const AssetRequestPtr& request) {
        auto alive = self.lock();
        if (!alive || !alive->IsAlive()) return;
        static_cast<FrameAnimationAsset*>(alive.get())->onDataLoaded(request);
    });
}

void FrameAnimationAsset::onDataLoaded(const AssetRequestPtr& request) {
    // A request that is no longer the current one, a failed load or data of another type leaves
    // the frames as they were.
    if (request != _request || !request->Succeed()) return;
    auto data = request->Asset().As<FrameAnimationDataAsset>();
    if (!data) return;
    // _frames points into the data asset's own list, so _data must hold that asset for as long as
    // the pointer is used.
    _data = data;
    _frames = &data->Frames;
    FrameCount = static_cast<std::int32_t>(_frames->size());
}

void FrameAnimationAsset::destroyNow() {
    if (_request) {
        // The field is emptied first, so a late completion would no longer match in onDataLoaded;
        // the handler is removed while the request is still held.
        auto request = std::move(_request);
        _request.reset();
        request->RemoveCompleted(_completedToken);
        request->DecRef();
    }
    // A waiting asset leaves the list as well, so the list does not keep it in memory.
    if (auto* manager = FrameAnimationManager::Existing()) manager->RemoveWaitLoaded(this);
    engine::DataAsset::destroyNow();
}

}  // namespace Tovik
