#include "game/scene/load_image.h"

#include <utility>

#include "presentation/capture/capture_task_host.h"
#include "runtime/ui/texture.h"

namespace Game {

void LoadImage::Load(const std::shared_ptr<ui::Loader>& loader, const std::string& url) {
    _gLoader = loader;
    _url = url;
    if (_enableLoad) load(_url);
    else _needLoad = true;
}

void LoadImage::OnStart() {
    _enableLoad = true;
    if (_needLoad) load(_url);
}

void LoadImage::CancelLoad() {
    _url.clear();
    _needLoad = false;
}

engine::Task LoadImage::LoadTexture(std::string url, Tovik::LoadImageManager::LoadEnd callback) {
    co_await Tovik::LoadImageManager::Instance().LoadImage(std::move(url), std::move(callback));
}

void LoadImage::load(const std::string& url) {
    _needLoad = false;
    if (url.empty()) return;
    _url = url;
    // The loader's own address now: should it change before the picture arrives, the newer one wins.
    std::string loaderUrl;
    if (auto loader = _gLoader.lock()) loaderUrl = loader->Url();
    const engine::Ref<LoadImage> self(this);
    auto callback = [self, url, loaderUrl](const std::shared_ptr<Tovik::TextureRef>& textureRef) {
        // The task outlives this component: a destroyed one only gives the reference back.
        if (!self.Alive()) {
            textureRef->DecRef();
            return;
        }
        self.Get()->onTexture(url, loaderUrl, textureRef);
    };
    const auto& startUp = Tovik::CaptureTaskHost::Instance;
    engine::Component* host = startUp.Alive() ? startUp.Get() : this;
    host->StartTask(LoadTexture(url, std::move(callback)));
}

void LoadImage::onTexture(const std::string& url, const std::string& loaderUrl,
                          const std::shared_ptr<Tovik::TextureRef>& textureRef) {
    auto loader = _gLoader.lock();
    if (!loader || loader->IsDisposed() || _url != url || loader->Url() != loaderUrl || !textureRef->Texture.Alive()) {
        textureRef->DecRef();
        return;
    }
    auto texture = ui::Texture::Create(textureRef->Texture);
    texture->SetDestroyMethod(ui::DestroyMethod::None);  // the cache owns the picture
    // Released once, however often the wrapper is shown and let go of again.
    auto held = std::make_shared<std::shared_ptr<Tovik::TextureRef>>(textureRef);
    texture->OnRelease().Add([held](ui::Texture&) {
        if (auto ref = std::exchange(*held, nullptr)) ref->DecRef();
    });
    loader->SetTexture(texture);
}

}  // namespace Game
