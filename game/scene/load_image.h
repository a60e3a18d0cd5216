#pragma once

#include <memory>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/task.h"
#include "runtime/ui/loader.h"
#include "services/load_image_manager.h"

namespace Game {

// Shows remote pictures from the image cache in one UI image loader (the one whose scene object
// carries it). Only the last address asked for may show; anything else that arrives, or arrives
// after the loader, the component or a newer own address of the loader took over, goes straight
// back to the cache. A picture shown holds one cache reference until the loader lets go of it.
// The load tasks run on the start-up component (the capture task host), so that they outlive this
// component; without one they run on this component.
class LoadImage : public engine::Behaviour {
public:
    // Remembers the loader and the address; loads now once started, else at the start.
    void Load(const std::shared_ptr<ui::Loader>& loader, const std::string& url);
    // Runs the cache's image task to its end.
    static engine::Task LoadTexture(std::string url, Tovik::LoadImageManager::LoadEnd callback);
    // The loader was given an address of its own: a remote result still on its way must not replace it.
    void CancelLoad();

    const std::string& Url() const { return _url; }

protected:
    void OnStart() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    void load(const std::string& url);
    void onTexture(const std::string& url, const std::string& loaderUrl,
                   const std::shared_ptr<Tovik::TextureRef>& textureRef);

    std::string _url;
    std::weak_ptr<ui::Loader> _gLoader;
    bool _enableLoad = false;
    bool _needLoad = false;
};

}  // namespace Game
