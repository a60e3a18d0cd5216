#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_request.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/sprite_renderer.h"

namespace Tovik {

using SpriteList = std::vector<engine::Ref<engine::Sprite>>;

// The body of a frame asset that carries no frames itself, loaded by address on demand.
class FrameAnimationDataAsset : public engine::DataAsset {
public:
    SpriteList Frames;
};

// The frames and timing of a frame animation. An asset without frames of its own waits in the
// manager's list until a loading batch fetches its data asset.
class FrameAnimationAsset : public engine::DataAsset {
public:
    static inline std::string AssetPrefix;

    std::int32_t FrameInterval = 2;
    std::int32_t FrameCount = 0;
    bool Loop = false;
    float Speed = 1;

    // An asset made in code; it is enabled at once, as a loaded one is.
    static engine::Ref<FrameAnimationAsset> Create(std::string name, SpriteList frames = {}, std::int32_t frameInterval = 2,
                                                   bool loop = false, float speed = 1);
    // The authored types "FrameAnimationAsset" and "FrameAnimationDataAsset".
    static void RegisterAuthoredTypes();

    const SpriteList& Frames() const { return *_frames; }
    // Starts loading the frame data asset; nothing when a load was started before.
    void Load();
    const AssetRequestPtr& Request() const { return _request; }

    void OnLoaded() override { onEnable(); }

protected:
    void destroyNow() override;

private:
    void onEnable();
    void setFrames(SpriteList frames) { _ownFrames = std::move(frames); }
    void onDataLoaded(const AssetRequestPtr& request);

    SpriteList _ownFrames;
    // Either _ownFrames or the loaded data asset's very array, kept in memory by _data.
    const SpriteList* _frames = &_ownFrames;
    engine::Ref<FrameAnimationDataAsset> _data;
    AssetRequestPtr _request;
    int _completedToken = 0;
};

}  // namespace Tovik
